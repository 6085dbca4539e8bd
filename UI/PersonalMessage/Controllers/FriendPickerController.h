// "请选择好友": the user's confirmed friends with a search bar and a confirm button. The user
// ticks friends up to a maximum; confirming hands the ticked friends' rows to the delegate,
// which closes the picker.
//
// The ticks are user ids and outlive searching and re-reading the friends (700177, 700178,
// 700308). Every tick counts toward the maximum, also ticks hidden by the search and ids given
// at opening that belong to no current friend; the result holds only current friends, in list
// order. The search matches the name ignoring case and diacritics or the stored mobile
// exactly, always literally.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/PersonalMessage/Models/FriendSearchIndex.h"

namespace ui {
class Button;
}
class FriendPickerDelegate;

class FriendPickerController : public TabrinContainerController, public ui::SearchBarDelegate {
  BASE_DECLARE_CLASS(FriendPickerController)

 public:
  static constexpr const char* kTitle = "请选择好友";
  static constexpr const char* kPlaceholder = "搜索联系人";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kExceedFormat = "您最多只可以选择%d位好友~~";
  static constexpr double kRowHeight = 60;
  static constexpr double kSearchBarHeight = 44;
  // The table leaves 40 points under it for the confirm button.
  static constexpr double kTableHeightLess = 84;
  static constexpr double kConfirmWidth = 70;
  static constexpr double kConfirmHeight = 30;
  static constexpr double kConfirmFromBottom = 35;
  static constexpr int kNoLimit = 2147483647;

  FriendPickerController();
  ~FriendPickerController() override;

  // `ids` start ticked; a maximum below 1 means no practical limit. Before the view loads.
  void initWithIdList(const std::vector<std::string>& ids, int maxCount);

  FriendPickerDelegate* delegate() const;
  void setDelegate(std::weak_ptr<FriendPickerDelegate> delegate) { delegate_ = std::move(delegate); }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // Reads the confirmed friends (100024) and shows them.
  void refreshData();
  // The shown rows from the friends and the search text, then a reload.
  void updateDisplay();
  // Hands the ticked current friends to the delegate, also when there are none.
  void actionConfirm();
  void reportExceed();
  // Never consumes a result.
  bool handleMessage(int type, int result, base::Value arg) override;

  // The ticked rows of `friends`, in its order.
  static std::vector<base::Value> pickedRows(const std::vector<base::Value>& friends, const std::set<std::string>& ids);

  int maxCount() const { return maxCount_; }
  const std::set<std::string>& idSet() const { return idSet_; }
  const std::vector<base::Value>& friends() const { return friends_; }
  const std::vector<base::Value>& displayList() const { return displayList_; }
  const std::optional<std::string>& filterText() const { return filterText_; }
  ui::TableView* friendTable() const { return friendTable_.get(); }
  ui::SearchBar* searchBar() const { return searchBar_.get(); }
  ui::Button* confirmButton() const { return confirmButton_.get(); }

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
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

 private:
  std::set<std::string> idSet_;
  int maxCount_ = kNoLimit;
  std::vector<base::Value> friends_;
  FriendSearchIndex searchIndex_;
  std::vector<base::Value> displayList_;
  std::optional<std::string> filterText_;
  std::weak_ptr<FriendPickerDelegate> delegate_;
  std::shared_ptr<ui::TableView> friendTable_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> confirmButton_;
};
