// The searchable multi-select list of the signed-in user's friends: a search field heading the
// table, one row per friend with a chosen mark, and (unless hidden) a confirm button with a
// count of the chosen friends. The rows are the stored friend rows (read synchronously), less
// the ids in except(); they are read again each time the screen comes into view and whenever
// the friend list changes. The choice is selectedDic(): friend user id -> a value.
//
// Derived pickers replace the row tap (didSelectRowAtIndexPath) and confirm().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class InviteFriendDelegate;

class InviteFriendViewController : public TabrinContainerController, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(InviteFriendViewController)

 public:
  static constexpr double kRowHeight = 63;
  static constexpr double kSearchHeight = 44;
  static constexpr double kConfirmStripHeight = 50;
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
  // Empties the search field and shows every friend again.
  void cancelSearch();
  // Sets the count label to the number of chosen friends.
  void updateResultLabel(std::size_t count);

  // The confirm button's action: the choice to the delegate and the screen closes, when
  // something is chosen.
  virtual void confirm();

  // ---- Properties -----------------------------------------------------------------------
  base::Value& selectedDic() { return selectedDic_; }
  void setSelectedDic(base::Value dic);
  const std::vector<base::Value>& friends() const { return friends_; }
  void setFriends(std::vector<base::Value> rows) { friends_ = std::move(rows); }
  ui::TableView* friendList() const { return friendList_.get(); }
  ui::Label* resultLabel() const { return resultLabel_.get(); }
  ui::Button* confirmButton() const { return confirmButton_.get(); }
  ui::TextField* searchField() const { return searchField_.get(); }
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

  // ---- Table and search field -----------------------------------------------------------
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Toggles the tapped friend in selectedDic().
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  bool textFieldShouldClear(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

 protected:
  std::shared_ptr<ui::TableView> friendList_;
  std::shared_ptr<ui::Label> resultLabel_;

 private:
  std::vector<base::Value> allFriends_;
  std::vector<base::Value> friends_;
  base::Value selectedDic_;
  std::string btnTitle_;
  std::string searchText_;
  std::weak_ptr<InviteFriendDelegate> delegate_;
  std::vector<std::string> except_;
  bool hideInviteButton_ = false;
  std::shared_ptr<ui::TextField> searchField_;
  std::shared_ptr<ui::Button> confirmButton_;
};
