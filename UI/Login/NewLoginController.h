// The login and registration screen: a dimmed layer over the current screen with the login
// card (NewLoginView) in its middle. The card collects and checks input; this screen places
// the card for each form and for the keyboard, sends the requests, shows their progress and
// outcome, opens the password recovery screen, and hands a successful login over to the root
// screen, which completes the session on the same reply. It closes by broadcasting 700019 with
// itself, on which the root takes the login navigation down.
//
// Display types: 0 entry card, 1 login form, 2 entry card with the outside-account panel,
// 3 and 4 registration steps, 5 registration success, 7 password recovery.
//
// Registration: step one creates the account on the server (its credentials come back in the
// reply and become the engine's); step two's school comes from the pickers opened on this
// screen's navigation; then the student profile is created (700037, a multipart POST through
// the outbox) and the new user logs in, which shows the success page.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Login/NewLoginViewDelegate.h"

namespace base {
class Timer;
}
namespace ui {
class GestureRecognizerDelegate;
class ProgressHUD;
}  // namespace ui
class NewLoginView;
class DMCity;
class DMCollege;
class DMProvince;

class NewLoginController : public BaseViewController, public NewLoginViewDelegate {
  BASE_DECLARE_CLASS(NewLoginController)

 public:
  static constexpr double kStatusBar = 20;
  static constexpr double kSideInset = 15;
  static constexpr double kSuccessCloseDelay = 1.6;

  explicit NewLoginController(int displayType = 0);
  ~NewLoginController() override;

  void viewDidLoad() override;

  // The form heights the screen gives the card when it is created and when it switches.
  static double creationHeight(int type);
  static double switchHeight(int type);

  // ---- NewLoginViewDelegate ----
  void refreshNewLoginView(int type) override;
  void closeLoginRegisterView() override;
  void experience() override;
  void resetLoginViewWithKeyboards(const std::string& offsetName) override;
  void turnToControllerLoginWithAccount(const std::string& mobile, const std::string& password) override;
  void FetchMyPassword() override;
  void clickToRecoverView() override;
  void sendRegister() override;
  void enterRegisterViewAndSetCanDisapper() override;
  void turnToControllerRegisterWithData(const base::Value& data) override;
  void actionToSecectSchoolInfo() override;
  void actionToSelectMiddleSchool() override;
  void lookThePrivateAndItem() override;

  // Builds the student profile from the session and the choices, and sends it (700037).
  void createStudent();

  // Fades the screen out (only while nothing is pending), then removeView.
  void clickToDisappear();
  // Broadcasts 700019 with this screen: the root takes the login navigation down.
  void removeView();
  void reportLoginSuccess();
  void loginSuccess();
  void prepareToLogin();

  bool handleMessage(int type, int result, base::Value arg) override;

  int viewForType() const { return viewForType_; }
  void setViewForType(int type) { viewForType_ = type; }
  bool canDisappear() const { return canDisappear_; }
  bool didLoginSucceed() const { return loginSuccess_; }
  double yOffset() const { return yOffset_; }
  const std::shared_ptr<NewLoginView>& newLoginView() const { return newLoginView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  int selectType() const { return selectType_; }
  const std::string& collegeStr() const { return collegeStr_; }
  const std::shared_ptr<DMCollege>& collegeData() const { return collegeData_; }

 private:
  // The card's frame for a height, centred below the status bar, moved by `offset`.
  gfx::Rect formFrame(double height, double offset) const;
  void moveForm(double offset, double duration);
  void handleLoginReply(int type, int result, const base::Value& arg);
  void handleCodeReply(int result);
  void handleRegisterStepOne(int result, const base::Value& arg);
  void showSystemAlert(const std::string& message);
  void handleProfileCreated(int result, const base::Value& arg);
  void handlePickerChoice(const base::Value& arg);
  // Opens the picker of list `type` under `typeId` on this screen's navigation.
  void openPicker(int type, const std::string& typeId, const std::string& title);
  void popBack(bool animated);
  void showHud(const std::string& details);

  int viewForType_ = 0;
  int selectType_ = 4;
  int collegeType_ = -1;
  std::string collegeStr_;
  std::shared_ptr<DMCollege> collegeData_;
  std::shared_ptr<DMCity> cityData_;
  std::shared_ptr<DMProvince> provinceData_;
  double yOffset_ = 0;
  bool canDisappear_ = true;
  bool loginSuccess_ = false;
  std::shared_ptr<NewLoginView> newLoginView_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::GestureRecognizerDelegate> maskTapRule_;
  std::shared_ptr<base::Timer> successTimer_;
};
