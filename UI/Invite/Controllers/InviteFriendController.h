// The older invitation screen "邀请加入": one mobile number looked up (700302: a user who has it
// opens in their space; a number nobody has is offered an SMS invitation), or a contact of the
// address book invited by SMS. The text is fixed (invite::smsInviteText). A sent SMS is
// recorded by the core (700418), whose answer from the server gives the one toast; address-book
// numbers lose separators and "+86" before use. Only a mobile number is looked up.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class AddessBookInviter;
namespace ui {
class Button;
class TextField;
}  // namespace ui

class InviteFriendController : public TabrinContainerController,
                               public ui::AlertViewDelegate,
                               public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(InviteFriendController)

 public:
  static constexpr const char* kTitle = "邀请加入";
  static constexpr const char* kLookupPath = "/search/user?mobile=%@";
  static constexpr const char* kNotFoundTitle = "提示";
  static constexpr const char* kNotFoundMessage = "未发现你想找的Ta,快邀请Ta加入四方校园吧!";
  static constexpr const char* kCancel = "取消";
  static constexpr const char* kInvite = "好的";
  static constexpr const char* kBadNumberToast = "号码输入有误";

  InviteFriendController();
  ~InviteFriendController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void searchFriendByPhoneNumber();
  void inviteAddressbookPerson();
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void hiddenKeyBoard();
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  ui::TextField* numberField() const { return numberField_.get(); }
  ui::Button* searchButton() const { return searchButton_.get(); }
  ui::Button* contactsButton() const { return contactsButton_.get(); }
  const std::string& phoneStr() const { return phoneStr_; }

 private:
  std::shared_ptr<AddessBookInviter> makeInviter();

  std::shared_ptr<ui::TextField> numberField_;
  std::shared_ptr<ui::Button> searchButton_;
  std::shared_ptr<ui::Button> contactsButton_;
  std::string phoneStr_;
  bool lookupPending_ = false;
};
