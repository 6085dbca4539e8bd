// The searchable multi-select list of the signed-in user's friends: a search bar heading the
// table, one row per friend with a chosen mark, (unless hidden) a confirm button under the
// list, and the count of the chosen friends on the navigation bar. The rows are the stored
// friend rows (read synchronously), less the ids in except(); they are read again each time
// the screen comes into view and whenever the friend list changes. The choice is
// selectedDic(): friend user id -> a value; it outlives reloads, searches and cancels.
//
// The search: a name matches when it contains the typed text with case and accents ignored, a
// mobile number when it contains the text as typed. The names are folded once per reload, so
// a keystroke folds only the typed text. The text is only ever compared with the rows.
//
// Derived pickers replace the rows (cellForRowAtIndexPath), the tap (didSelectRowAtIndexPath)
// and confirm(), and may preset btnTitle() and hideInviteButton() before the view loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
class View;
}  // namespace ui

class InviteFriendDelegate;

class InviteFriendViewController : public TabrinContainerController, public ui::SearchBarDelegate {
  BASE_DECLARE_CLASS(InviteFriendViewController)

 public:
  static constexpr double kRowHeight = 63;
  static constexpr double kSearchHeight = 44;
  // The list leaves this much under it for the confirm button.
  static constexpr double kConfirmStripHeight = 40;
  static constexpr double kConfirmWidth = 160;
  static constexpr double kConfirmHeight = 40;
  static constexpr const char* kPlaceholderKey = "friend_search";
  static constexpr const char* kCellIdentifier = "FriendListCell";
  static constexpr const char* kDefaultButtonTitle = "邀请";
  static constexpr const char* kChosenMark = "setting_seeOrNot_yes";
  static constexpr const char* kUnchosenMark = "setting_seeOrNot_no";
  static constexpr const char* kConfirmPicture = "setting_sendmessage";
  static constexpr const char* kCountFormat = "%d 已选择";

  InviteFriendViewController();
  ~InviteFriendViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // 700177, 700178 and 700308 read the friends again; never consumed.
  bool handleMessage(int type, int result, base::Value arg) override;

  // Reads the stored friends, leaves out except(), applies the search in force, reloads.
  void reloadFriends();
  // Narrows the rows to names (case and accents ignored) or mobiles containing `text`; an
  // empty text shows every friend.
  void searchFriends(const std::string& text);
  // Empties the search bar, shows every friend again and gives up the keyboard.
  void cancelSearch();
  // Puts the search bar into `header`, filling it, and returns the header.
  std::shared_ptr<ui::View> setHeaderView(std::shared_ptr<ui::View> header);
  // Sets the count label to the number of chosen friends.
  void updateResultLabel(std::size_t count);

  // The confirm button's action: the choice to the delegate and the screen closes, when
  // something is chosen.
  virtual void confirm();

  // ---- Properties -----------------------------------------------------------------------
  base::Value& selectedDic() { return selectedDic_; }
  void setSelectedDic(base::Value dic);
  const std::vector<base::Value>& friends() const { return friends_; }
  void setFriends(std::vector<base::Value> rows) {
    friends_ = std::move(rows);
    shownRows_.clear();
  }
  ui::TableView* friendList() const { return friendList_.get(); }
  ui::Label* resultLabel() const { return resultLabel_.get(); }
  ui::Button* confirmButton() const { return confirmButton_.get(); }
  ui::SearchBar* searchBar() const { return searchBar_.get(); }
  ui::TextField* searchField() const { return searchBar_ ? searchBar_->searchField() : nullptr; }
  const gfx::Rect& searchBarFrame() const { return searchBarFrame_; }
  std::shared_ptr<ui::View> tmpSearchBarBackground() const { return tmpSearchBarBackground_.lock(); }
  // The whole list after the exclusions; searches filter it.
  const std::vector<base::Value>& searchResult() const { return allFriends_; }
  const std::string& btnTitle() const { return btnTitle_; }
  void setBtnTitle(std::string title);
  std::shared_ptr<InviteFriendDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<InviteFriendDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<std::string>& except() const { return except_; }
  void setExcept(std::vector<std::string> ids) { except_ = std::move(ids); }
  bool hideInviteButton() const { return hideInviteButton_; }
  void setHideInviteButton(bool hide) { hideInviteButton_ = hide; }

  // Whether the row's friend has a value in selectedDic().
  bool isChosen(const base::Value& row) const;
  // The chosen mark of a row this picker made (in place of the row's arrow), or null.
  static ui::ImageView* chosenMarkOf(ui::TableViewCell& cell);

  // ---- Table and search field -----------------------------------------------------------
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Toggles the tapped friend in selectedDic().
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

 protected:
  std::shared_ptr<ui::TableView> friendList_;
  std::shared_ptr<ui::Label> resultLabel_;

 private:
  std::vector<base::Value> allFriends_;
  // The names of allFriends_, case and accents folded, in the same order.
  std::vector<std::string> foldedNames_;
  // Their mobiles as they stand, each ended by a NUL, and where each one starts: a keystroke
  // looks through all of them in one pass.
  std::string mobiles_;
  std::vector<std::size_t> mobileStarts_;
  std::vector<base::Value> friends_;
  // Where each of friends_ stands in allFriends_, ascending, while the search made friends_;
  // empty otherwise. A keystroke keeps the rows still shown instead of copying them again.
  std::vector<std::size_t> shownRows_;
  base::Value selectedDic_;
  std::string btnTitle_;
  std::string searchText_;
  std::weak_ptr<InviteFriendDelegate> delegate_;
  std::vector<std::string> except_;
  bool hideInviteButton_ = false;
  std::shared_ptr<ui::SearchBar> searchBar_;
  gfx::Rect searchBarFrame_;
  std::weak_ptr<ui::View> tmpSearchBarBackground_;
  std::shared_ptr<ui::Button> confirmButton_;
};
