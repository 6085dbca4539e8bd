// The entries of the menus of ways to find new friends (the add-friend screen and the
// around-me screen list some of them): each entry's title, icon and what a tap on it opens.
// The screens it opens belong to other features and are made by class name; a name that is not
// registered is logged and the tap does nothing.
#pragma once

#include <cstdint>
#include <memory>

class BaseViewController;
class FriendRecommendActionCell;
namespace ui {
struct IndexPath;
class TableView;
}

class FriendFinderEntries {
 public:
  enum class Entry { Schoolmates, Nearby, Search, CommonFriends, OutsideAccounts, Invitations };

  static constexpr const char* kCellIdentifier = "FriendRecommendActionCell";
  // The recommendation kinds of the recommended people's list.
  static constexpr int kRecommendCommonFriends = 2;
  static constexpr int kRecommendSchoolmates = 3;
  // The outside accounts whose friends are invited.
  static constexpr int kWeiBoTypeAll = 2;
  // The app components the entries launch.
  static constexpr std::uint16_t kComponentNearby = 30;
  static constexpr std::uint16_t kComponentSearch = 31;
  static constexpr std::uint16_t kComponentInvitations = 24;

  static const char* title(Entry entry);
  static const char* imageName(Entry entry);

  // A reused or new action row showing the entry, fitted to its place in the table.
  static std::shared_ptr<FriendRecommendActionCell> cell(ui::TableView& tableView, const ui::IndexPath& indexPath,
                                                         Entry entry);

  // What a tap on the entry does from `from`. The schoolmates entry first asks a student who
  // has not given a school yet (school group "0") to complete it: 700052 with result 0 and the
  // screen as argument, which the root screen answers with the registration flow.
  static void open(Entry entry, BaseViewController& from);
  // Pushes (animated) the list of recommended people of that kind.
  static void launchRecommandController(BaseViewController& from, int kind);
};
