// The members of one group under a name filter; the group's leader removes members from it.
// Rows come only from the group's stored member rows (700165); the screen sends no request of
// its own. A removal is the member row's: a long press puts the rows in delete mode, where the
// leader's rows show no delete button and a leader sees one on every other row, and the button
// sends 700548 (the core's kick_members PUT). The screen reads the rows again on every 700164
// (a member list of a group was stored or a member removed), which drops the filter in force.
//
// Who leads is worked out on each appearance: the first stored row with the leader privilege
// (2147483647) whose user id is the signed-in user's. The filter keeps the rows whose name
// contains the typed text, ignoring case and diacritics, literally; an empty text shows all.
//
// Opened by class name with {"groupId": id}.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

// The container is already the table's data source and delegate.
class GroupMemberManageViewController : public TabrinContainerController, public ui::SearchBarDelegate {
  BASE_DECLARE_CLASS(GroupMemberManageViewController)

 public:
  static constexpr double kRowHeight = 63;
  static constexpr double kHeaderHeight = 44;
  static constexpr const char* kCellIdentifier = "FriendListCell";
  static constexpr std::int64_t kLeaderPrivilege = 2147483647;

  GroupMemberManageViewController();
  ~GroupMemberManageViewController() override;

  void initWithGroupId(std::string groupId);
  // {"groupId": id}
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Builds the search header in `header` and returns it.
  std::shared_ptr<ui::View> setHeaderView(std::shared_ptr<ui::View> header);
  // 700164 re-reads the rows; never claims a result.
  bool handleMessage(int type, int result, base::Value arg) override;

  // The rows of `rows` whose name contains `text` (see above), in order; all for an empty text.
  static std::vector<base::Value> filterByName(const std::vector<base::Value>& rows, std::string_view text);
  // Whether `rows` name `userId` as a leader.
  static bool isLeaderIn(const std::vector<base::Value>& rows, const std::string& userId);
  static bool isLeaderRow(const base::Value& row);

  const std::string& groupId() const { return groupId_; }
  bool isManager() const { return isManager_; }
  std::shared_ptr<ui::TableView> friendList() const { return friendList_.lock(); }
  const std::vector<base::Value>& friends() const { return friends_; }
  const std::vector<base::Value>& searchResult() const { return searchResult_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }

  // Table.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Search bar.
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const std::string& text) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;

 private:
  // The stored rows of the group (700165).
  std::vector<base::Value> readMembers();
  void reload();

  std::string groupId_;
  bool isManager_ = false;
  std::weak_ptr<ui::TableView> friendList_;
  std::vector<base::Value> searchResult_;
  std::vector<base::Value> friends_;
  std::shared_ptr<ui::SearchBar> searchBar_;
};
