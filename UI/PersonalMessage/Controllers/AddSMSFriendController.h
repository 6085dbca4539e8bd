// "添加密友": invites a friend, or a person of the phone's contacts, to become a close friend.
// The server sends the invitation SMS; the screen only posts the request through the outbox
// (700469): {"type": "1", "mobile": friend id} for a friend, {"type": "0", "mobile": 11 digits,
// "alias": name} for a contact, the latter refused on the phone unless the number is China
// Telecom's.
//
// The friend list opens it by name with initWithJS({"friends": [friend rows]}) and, while it is
// open, broadcasts the current rows with 700309 (argument the rows); updateFriends() is the same
// step. Secretary rows ("_friends_flag" set) are never offered. The search over the friends
// matches the name ignoring case and diacritics or the stored mobile exactly, always literally.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/PersonalMessage/Models/FriendSearchIndex.h"
#include "UI/PersonalMessage/Views/AddSMSFriendCellDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class AddSMSFriendController : public TabrinContainerController,
                               public ui::SearchBarDelegate,
                               public ui::PeoplePickerNavigationControllerDelegate,
                               public SBTableAlertDataSource,
                               public SBTableAlertDelegate,
                               public AddSMSFriendCellDelegate {
  BASE_DECLARE_CLASS(AddSMSFriendController)

 public:
  static constexpr const char* kTitle = "添加密友";
  static constexpr const char* kHelpTitle = "密友说明";
  static constexpr const char* kHelpPage = "/rules/sms.html";
  static constexpr const char* kFriendsTabTitle = "四方校园好友";
  static constexpr const char* kContactsTabTitle = "手机通讯录";
  static constexpr const char* kFriendsCountFormat = "全部%d个";
  static constexpr const char* kChooseNumberTitle = "选择手机号";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kNotTelecomToast = "只有对方是电信用户才能邀请！";
  static constexpr double kHeaderHeight = 103;
  static constexpr double kTabHeight = 58;
  static constexpr double kSearchBarWidth = 280;
  static constexpr double kSearchBarHeight = 45;
  static constexpr double kRowHeight = 58;
  static constexpr double kNumberRowHeight = 50;
  static constexpr double kKeyboardAnimation = 0.25;

  AddSMSFriendController();
  ~AddSMSFriendController() override;

  // The friend rows, secretary rows left out. Before the view loads.
  void initWithCampusArr(const base::Value& rows);
  // {"friends": [friend rows]}, as the friend list opens the screen by name.
  void initWithJS(const base::Value& argument) override;
  // The friend list's current rows (700309): the full list changes, the search results stay.
  void updateFriends(const base::Value& rows);

  void setUpTabrinContainer() override;
  // The help item: the close-friend rules page of the download host.
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The tabs: the friends are always shown; the contacts tab opens the contact picker.
  void showCampusFreinds();
  void showContactFriends();

  // A row's invitation button.
  void inviteSMSFriend(int index) override;
  // Invites the contact just picked at `number`.
  void composeContactSMSData(const std::string& number);
  // Posts the request (700469), or refuses a contact whose number is not China Telecom's.
  void sendSMSinvite(const base::Value& request);
  void searchHandle(const std::string& text);
  // Enables every button among the search bar's own subviews (its cancel button stays usable
  // without the keyboard).
  void enableCancelButton();

  // Middle, last and first name joined.
  static std::string contactNameOf(const base::AddressBookPerson& person);
  // The rows less the secretary ones.
  static std::vector<base::Value> withoutSecretary(const base::Value& rows);

  const std::vector<base::Value>& campusFriendArr() const { return campusFriendArr_; }
  const std::vector<base::Value>& searchFriendArr() const { return searchFriendArr_; }
  bool isSearchStatus() const { return isSearchStatus_; }
  const std::vector<std::string>& phoneArr() const { return phoneArr_; }
  const std::string& phoneStr() const { return phoneStr_; }
  const std::string& contactName() const { return contactName_; }
  ui::SearchBar* searchBar() const { return searchBar_.get(); }
  ui::TableView* table() const;
  ui::Button* friendsTab() const { return friendsTab_.get(); }
  ui::Button* contactsTab() const { return contactsTab_.get(); }
  ui::Label* friendsCountLabel() const { return friendsCountLabel_.get(); }
  const std::weak_ptr<SBTableAlert>& numberAlert() const { return numberAlert_; }

  // Table.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // Search bar.
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const std::string& text) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

  // Contact picker.
  bool shouldContinueAfterSelectingPerson(ui::PeoplePickerNavigationController& picker,
                                          const base::AddressBookPerson& person) override;
  void peoplePickerNavigationControllerDidCancel(ui::PeoplePickerNavigationController& picker) override;

  // The number chooser.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  using ui::TableViewDelegate::didSelectRowAtIndexPath;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

 private:
  const std::vector<base::Value>& shownRows() const { return isSearchStatus_ ? searchFriendArr_ : campusFriendArr_; }
  gfx::Rect contentFrame() const;
  void keyboardWillShow(const base::Notification& note);
  void keyboardWillHide();
  std::shared_ptr<ui::View> buildHeader(double width);

  std::vector<base::Value> campusFriendArr_;
  FriendSearchIndex searchIndex_;
  std::vector<base::Value> searchFriendArr_;
  bool isSearchStatus_ = false;
  std::vector<std::string> phoneArr_;
  std::string phoneStr_;
  std::string contactName_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> friendsTab_;
  std::shared_ptr<ui::Button> contactsTab_;
  std::shared_ptr<ui::Label> friendsCountLabel_;
  std::weak_ptr<SBTableAlert> numberAlert_;
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
