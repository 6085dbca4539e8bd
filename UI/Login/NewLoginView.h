// The card that carries the forms of the login screen: the entry card with its login and
// register tabs and the panel of outside-account logins, the login form, registration step
// one with its SMS code and countdown, and the password recovery page. It checks input
// locally (system alerts titled "提示") and hands every decision to its owner
// (NewLoginViewDelegate), which places the card, sends the requests and shows outcomes.
//
// View types: 0 entry card, 1 login, 2 entry card with the outside-account panel (told to the
// owner only), 3 registration step one, 4 registration step two, 5 registration success,
// 7 password recovery.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Login/NewLoginViewDelegate.h"

namespace base {
class Timer;
}
namespace ui {
class TapGestureRecognizer;
class Button;
class ImageView;
class Label;
}  // namespace ui
class TabrinTextField;
class ControlsKeepTheirTaps;

class NewLoginView : public ui::View,
                     public ui::TextFieldDelegate,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public SBTableAlertDataSource,
                     public SBTableAlertDelegate {
  BASE_DECLARE_CLASS(NewLoginView)

 public:
  static constexpr int kTypeEntry = 0;
  static constexpr int kTypeLogin = 1;
  static constexpr int kTypeEntryWithPanel = 2;
  static constexpr int kTypeRegisterFirst = 3;
  static constexpr int kTypeRegisterSecond = 4;
  static constexpr int kTypeRegisterSuccess = 5;
  static constexpr int kTypeImprove = 6;
  static constexpr int kTypeFetchPassword = 7;
  static constexpr double kHeadHeight = 134;
  // The width of the type button's title column.
  static constexpr double kLoginTypeTextWidth = 96;
  static constexpr int kCodeCountdown = 60;
  // Code kinds of the "/code" request.
  static constexpr int kCodeForRegistration = 0;
  static constexpr int kCodeForPasswordReset = 1;
  // Step two's choice buttons, by tag inside the registration form.
  static constexpr int kMaleTag = 11011;
  static constexpr int kFemaleTag = 22022;
  static constexpr int kCollegeTag = 11041;
  static constexpr int kHighSchoolTag = 22042;
  static constexpr const char* kSchoolPlaceholder = "请选择您就读的学校";

  NewLoginView() : NewLoginView(gfx::Rect(), kTypeEntry) {}
  NewLoginView(const gfx::Rect& frame, int type);
  ~NewLoginView() override;
  // Builds the card for its starting type (the controls need the card's own weak pointer).
  void didInit() override;

  // ---- switching forms ----
  void refreshLoginViewWithType(int type, bool backAction);
  void clickLoginAction();
  void clickRegisterAction();
  void commonOperation();
  void actionSwitchLoginType();
  void loginWithThirdPartyAccount(int kind);
  void clickCloseAction();
  void clickToRecover();

  // ---- login form ----
  void createLoginView(bool backAction);
  void actionLoginNow();
  bool confirmLoginInfo();
  void modifyMyPassword();

  // ---- registration step one and the SMS code ----
  void createRegisterFirstView();
  // Exactly eleven ASCII digits.
  static bool confirmPhoneNumber(const std::optional<std::string>& mobile);
  void getValidCodeForRegister();
  void getValidCodeForFecthPwd();
  void openCodeTimer();
  void refreshVildeCodeBtnTile();
  void resetCodeState();
  void closeCodeTimer();
  void refreshRegisterView();
  void sendMessageToRegister();
  void setMobile(const std::string& mobile, const std::string& code);
  bool isRegisterCodeCorrect() const;
  bool confirmRegisterInofFirst();
  void actionRegisterNext();

  // ---- registration step two and the success page ----
  void createRegisterView(bool backAction);
  void clickMaleAction();
  void clickFemaleAction();
  void clickCollegeAction();
  void clickHighSchoolAction();
  void clickSchool();
  void haveSelectedOrNot();
  void clickPrivateAndItem();
  bool confirmRegisterInfo();
  void actionRegisterNow();
  // The owner's answer after a school was picked.
  void setSchoolInfo(const std::string& school);
  void registerSuccessToDisplayview();
  void createRegisterSuccessView();
  void clickExperiencesAction();

  // ---- the profile completion page (school, department, year, home town) ----
  void clickImproveAction();
  void createImproveView();
  // The page's "确定": the owner submits the choices it keeps.
  void doneAction();
  // A picker answered for row `type` (0 school, 1 department, 2 home town, 3 year).
  void refreshImproveInfoWithSelectData(const std::string& text, int type);
  // The school-kind alert ("大学" or "高中").
  void fillSchoolField();
  const std::shared_ptr<ui::View>& improveView() const { return improveView_; }
  const std::shared_ptr<ui::TableView>& infoTableView() const { return infoTableView_; }
  const std::shared_ptr<ui::Button>& doneBtn() const { return doneBtn_; }
  const std::shared_ptr<SBTableAlert>& schoolKindAlert() const { return schoolKindAlert_; }
  const std::optional<std::string>& myCollege() const { return myCollege_; }
  const std::optional<std::string>& myDepartment() const { return myDepartment_; }
  void setMyDepartment(std::optional<std::string> department);
  const std::optional<std::string>& enrollYear() const { return enrollYear_; }
  const std::optional<std::string>& myHometown() const { return myHometown_; }

  // ui::TableViewDataSource / ui::TableViewDelegate of the completion page's table.
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // SBTableAlertDataSource / SBTableAlertDelegate of the school-kind alert.
  std::size_t numberOfSectionsInTableAlert(SBTableAlert& tableAlert) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  // ---- password recovery ----
  void createFetchPasswordView();
  bool isFetchPwdCodeCorrect() const;
  bool confirmFetchPwdInfo();
  void clickFetchPwdAction();
  void hiddenKeyboard();

  // ui::TextFieldDelegate: the keyboard flow shared by every form.
  void textFieldDidBeginEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  // A mobile number field takes digits up to the number's 11: typing a stored number again
  // over the one kept there cannot run it on into a longer one.
  bool shouldChangeCharactersInRange(ui::TextField& field, base::Utf16Range range,
                                     const std::string& replacement) override;
  static constexpr std::size_t kMobileDigits = 11;

  int viewType() const { return viewType_; }
  void setViewType(int type) { viewType_ = type; }
  std::shared_ptr<NewLoginViewDelegate> m_delegate() const { return m_delegate_.lock(); }
  void setM_delegate(std::weak_ptr<NewLoginViewDelegate> delegate) { m_delegate_ = std::move(delegate); }
  bool thirdPartyLogin() const { return thirdPartyLogin_; }
  void setThirdPartyLogin(bool on) { thirdPartyLogin_ = on; }
  bool isSuccessGetCode() const { return isSuccessGetCode_; }
  void setIsSuccessGetCode(bool on) { isSuccessGetCode_ = on; }
  bool useSendMsg() const { return useSendMsg_; }
  void setUseSendMsg(bool on) { useSendMsg_ = on; }
  int codeRecoderCount() const { return codeRecoderCount_; }
  int sexSelectedType() const { return sexSelectedType_; }
  int collegeType() const { return collegeType_; }

  // The controls, for the owner and for tests (null until their form is built).
  const std::shared_ptr<ui::ImageView>& headImage() const { return headImage_; }
  const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<ui::Button>& loginBtn() const { return loginBtn_; }
  const std::shared_ptr<ui::Button>& registerBtn() const { return registerBtn_; }
  const std::shared_ptr<TabrinHorizontalButton>& loginTypeBtn() const { return loginTypeBtn_; }
  const std::shared_ptr<ui::View>& tabrinLoginView() const { return tabrinLoginView_; }
  const std::shared_ptr<ui::View>& thirdLoginView() const { return thirdLoginView_; }
  const std::shared_ptr<ui::View>& loginBgView() const { return loginBgView_; }
  const std::shared_ptr<TabrinTextField>& phoneField() const { return phoneField_; }
  const std::shared_ptr<TabrinTextField>& pswField() const { return pswField_; }
  const std::shared_ptr<ui::Button>& loginNowBtn() const { return loginNowBtn_; }
  const std::shared_ptr<ui::Button>& forgetPwdBtn() const { return forgetPwdBtn_; }
  const std::shared_ptr<ui::View>& registerBgView() const { return registerBgView_; }
  const std::shared_ptr<TabrinTextField>& phoneForRegisterField() const { return phoneForRegisterField_; }
  const std::shared_ptr<TabrinTextField>& validCodeFieldForRegister() const { return validCodeFieldForRegister_; }
  const std::shared_ptr<TabrinTextField>& nameField() const { return nameField_; }
  const std::shared_ptr<TabrinTextField>& newPwdField() const { return newPwdField_; }
  const std::shared_ptr<ui::Button>& getValidCodeBtn() const { return getValidCodeBtn_; }
  const std::shared_ptr<ui::Button>& nextBtn() const { return nextBtn_; }
  const std::shared_ptr<ui::Label>& adviceLabel() const { return adviceLabel_; }
  const std::shared_ptr<ui::Button>& sendMsgBtn() const { return sendMsgBtn_; }
  // The button of step two with that tag (null when the form is not built).
  std::shared_ptr<ui::Button> choiceButton(int tag) const;
  const std::shared_ptr<ui::Button>& schoolBtn() const { return schoolBtn_; }
  const std::shared_ptr<ui::Label>& schoolLabel() const { return schoolLabel_; }
  const std::shared_ptr<ui::Button>& checkBtn() const { return checkBtn_; }
  const std::shared_ptr<ui::Button>& privateBtn() const { return privateBtn_; }
  const std::shared_ptr<ui::Button>& registerNowBtn() const { return registerNowBtn_; }
  const std::shared_ptr<ui::View>& registerSuccessView() const { return registerSuccessView_; }
  const std::shared_ptr<ui::Button>& experienceBtn() const { return experienceBtn_; }
  const std::shared_ptr<ui::View>& fetchPwdView() const { return fetchPwdView_; }
  const std::shared_ptr<TabrinTextField>& phoneFieldForFetchPwd() const { return phoneFieldForFetchPwd_; }
  const std::shared_ptr<TabrinTextField>& validCodeFieldForFetchPwd() const { return validCodeFieldForFetchPwd_; }
  const std::shared_ptr<ui::TextField>& fetchPwdField() const { return fetchPwdField_; }
  const std::shared_ptr<ui::Button>& fetchPwdBtn() const { return fetchPwdBtn_; }

 private:
  // A system alert with one button, as every local check of the card reports itself.
  static void alert(const std::string& title, const std::string& message, const std::string& button);
  // A tap that puts the card back and hides the keyboard (controls keep their own taps).
  std::shared_ptr<ui::TapGestureRecognizer> recoverTap();
  std::shared_ptr<TabrinTextField> makeField(const gfx::Rect& frame, const std::string& placeholder);
  std::shared_ptr<ui::TextFieldDelegate> asFieldDelegate();
  // Wires a control's touch-up to one of this card's operations.
  void onTap(ui::Button& button, void (NewLoginView::*action)());
  // The code request of either kind from the given mobile field.
  void requestCode(const TabrinTextField* mobileField, int kind, int messageType);
  // Lays out step one's rows from the top; `withAdvice` leaves the SMS alternative's band.
  void layoutRegisterRows(bool withAdvice);
  void tellKeyboard(const std::string& name);
  // Every text field of the forms built so far.
  std::vector<ui::TextField*> allFields() const;

  int viewType_ = kTypeEntry;
  std::shared_ptr<ControlsKeepTheirTaps> controlsKeepTheirTaps_;
  std::weak_ptr<NewLoginViewDelegate> m_delegate_;
  bool thirdPartyLogin_ = false;
  bool isSuccessGetCode_ = false;
  bool useSendMsg_ = false;
  int codeRecoderCount_ = 0;
  int sexSelectedType_ = 0;
  int collegeType_ = -1;
  std::shared_ptr<base::Timer> codeTimer_;
  bool loginHasOffset_ = false;
  bool registerHasOffset_ = false;
  bool fetchPwdOffset_ = false;

  std::shared_ptr<ui::ImageView> headImage_;
  std::shared_ptr<ui::Button> closeBtn_;
  std::shared_ptr<ui::Button> loginBtn_;
  std::shared_ptr<ui::Button> registerBtn_;
  std::shared_ptr<TabrinHorizontalButton> loginTypeBtn_;
  std::shared_ptr<ui::View> tabrinLoginView_;
  std::shared_ptr<ui::View> thirdLoginView_;
  std::shared_ptr<ui::Button> qqBtn_, sinaBtn_, renBtn_;
  std::shared_ptr<ui::View> loginBgView_;
  std::shared_ptr<TabrinTextField> phoneField_;
  std::shared_ptr<TabrinTextField> pswField_;
  std::shared_ptr<ui::Button> loginNowBtn_;
  std::shared_ptr<ui::Button> forgetPwdBtn_;
  std::shared_ptr<ui::View> registerBgView_;
  std::shared_ptr<TabrinTextField> phoneForRegisterField_;
  std::shared_ptr<TabrinTextField> validCodeFieldForRegister_;
  std::shared_ptr<TabrinTextField> nameField_;
  std::shared_ptr<TabrinTextField> newPwdField_;
  std::shared_ptr<ui::Button> getValidCodeBtn_;
  std::shared_ptr<ui::Button> nextBtn_;
  std::shared_ptr<ui::Label> adviceLabel_;
  std::shared_ptr<ui::Button> sendMsgBtn_;
  std::shared_ptr<ui::Button> schoolBtn_;
  std::shared_ptr<ui::Label> schoolLabel_;
  std::shared_ptr<ui::Button> checkBtn_;
  std::shared_ptr<ui::Button> privateBtn_;
  std::shared_ptr<ui::Button> registerNowBtn_;
  std::shared_ptr<ui::View> registerSuccessView_;
  std::shared_ptr<ui::Button> experienceBtn_;
  std::shared_ptr<ui::View> fetchPwdView_;
  std::shared_ptr<TabrinTextField> phoneFieldForFetchPwd_;
  std::shared_ptr<TabrinTextField> validCodeFieldForFetchPwd_;
  std::shared_ptr<ui::ImageView> fetchPwdBox_;
  std::shared_ptr<ui::TextField> fetchPwdField_;
  std::shared_ptr<ui::Button> fetchPwdBtn_;
  std::shared_ptr<ui::View> improveView_;
  std::shared_ptr<ui::TableView> infoTableView_;
  std::shared_ptr<ui::Button> doneBtn_;
  std::shared_ptr<SBTableAlert> schoolKindAlert_;
  std::optional<std::string> myCollege_;
  std::optional<std::string> myDepartment_;
  std::optional<std::string> enrollYear_;
  std::optional<std::string> myHometown_;
};
