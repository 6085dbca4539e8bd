// The login and registration screen: a dimmed layer over the current screen with the login
// card (NewLoginView) in its middle. The card collects and checks input; this screen places
// the card for each form and for the keyboard, sends the requests, shows their progress and
// outcome, opens the password recovery screen, and hands a successful login over to the root
// screen, which completes the session on the same reply. It closes by broadcasting 700019 with
// itself, on which the root takes the login navigation down.
//
// Display types: 0 entry card, 1 login form, 2 entry card with the outside-account panel,
// 3 and 4 registration steps, 5 registration success, 7 password recovery, 8 the school of a
// new outside account.
//
// Login with a QQ, Sina Weibo or Renren account: the outside-account manager authorises it
// (700004), the account logs in with "%02d_<open id>" and the token (700006); once the root
// saved it (700007) the authorisation is stored for the user; an account without a profile
// (700008) gets one made from the outside profile (700005) and logs in again.
//
// Registration: step one creates the account on the server (its credentials come back in the
// reply and become the engine's); step two's school comes from the pickers opened on this
// screen's navigation; then the student profile is created (700037, a multipart POST through
// the outbox) and the new user logs in, which shows the success page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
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
class DMDepartment;
class DMProvince;
class ThirdPartyProfile;

class NewLoginController : public BaseViewController,
                           public NewLoginViewDelegate,
                           public ui::MessageComposeViewControllerDelegate,
                           public VXDownloaderDelegate {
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
  void turnToControllerWithImproveSelectType(int schoolKind, const std::string& key) override;
  void improveMyCollegeInfo() override;
  void loginWithThirdPartyAccount(int kind) override;

  // ---- login with an outside account ----
  void loadProfile(const ThirdPartyProfile& profile);
  void loadThirdPartyAvatarWithURL(const std::string& url);
  // Creates the profile now, or first asks for the school on a type-8 screen.
  void profilePrepared();
  void downloadDidFinishWithRequest(net::HttpRequest& request) override;
  void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) override;
  const std::string& avararURL() const { return avararURL_; }
  bool thirdPartyLogin() const { return thirdPartyLogin_; }

  // ---- registration by an SMS sent from the phone ----
  static constexpr double kPollInterval = 2.0;
  static constexpr int kMaxPolls = 50;
  // The form's "发送短信": asks the server for a receiving number (700026).
  void displayNormalRegisterView(const base::Value& ignored) override;
  void sendInAppSMS(const std::string& text, const std::string& recipient);
  void didFinishWithResult(ui::MessageComposeViewController& controller, ui::MessageComposeResult result) override;
  // One poll (700028), every 2 s after the SMS went out; gives up after 50 or off the top.
  void sendRequest();
  // The poll counter all login screens share.
  static int maxRequest();
  const std::string& randomCode() const { return randomCode_; }
  const base::Value& user() const { return user_; }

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
  const std::shared_ptr<DMDepartment>& departmentData() const { return departmentData_; }
  const std::shared_ptr<DMProvince>& provinceData() const { return provinceData_; }
  const std::shared_ptr<DMCity>& cityData() const { return cityData_; }
  const std::string& hometownStr() const { return hometownStr_; }
  const std::string& enrollmentYearStr() const { return enrollmentYearStr_; }
  int collegeType() const { return collegeType_; }
  // The profile completion dictionary (700038) from the choices kept here.
  base::Value improveDictionary() const;

 private:
  // The card's frame for a height, centred below the status bar, moved by `offset`.
  gfx::Rect formFrame(double height, double offset) const;
  void moveForm(double offset, double duration);
  void handleLoginReply(int type, int result, const base::Value& arg);
  void handleCodeReply(int result);
  void handleRegisterStepOne(int result, const base::Value& arg);
  void showSystemAlert(const std::string& message);
  void handleProfileCreated(int result, const base::Value& arg);
  void handleProfileCompleted(int result);
  void handleReceivingNumber(int result, const base::Value& arg);
  void handlePollAnswer(int result, const base::Value& arg);
  void stopPolling();
  void failRegistration(const std::string& details, double hideAfter);
  // A school from a picker or the search: shown, kept, and the screen goes back to itself.
  void schoolChosen(const std::string& name);
  void handlePickerChoice(const base::Value& arg);
  // Opens the picker of list `type` under `typeId` on this screen's navigation.
  void openPicker(int type, const std::string& typeId, const std::string& title);
  void popBack(bool animated);
  void showHud(const std::string& details);
  // The per-device account limit: false (with its toast) when this device may not log in
  // with that account key.
  bool deviceAdmits(const std::string& accountKey);
  // The session account's and the request engine's login and password (and the account's
  // kind when given).
  void useLoginCredentials(const std::string& login, const std::string& password, std::optional<int> accountType);
  // 700004: the authorised outside account logs in.
  void outsideAccountAuthorised(int kind);
  // 700005: the outside profile, or nil.
  void outsideProfileAnswered(const base::Value& arg);
  void failOutsideProfile(const std::string& toast);

  int viewForType_ = 0;
  int selectType_ = 4;
  bool thirdPartyLogin_ = false;
  int collegeType_ = -1;
  std::string collegeStr_;
  // The downloaded picture of the outside profile (a local file).
  std::string avararURL_;
  std::shared_ptr<DMCollege> collegeData_;
  std::shared_ptr<DMDepartment> departmentData_;
  std::string hometownStr_;
  std::string enrollmentYearStr_;
  // The home town's province and city (the birth place of the profile).
  std::shared_ptr<DMCity> cityData_;
  std::shared_ptr<DMProvince> provinceData_;
  // The school's province and city on the high-school road.
  std::shared_ptr<DMCity> schoolCityData_;
  std::shared_ptr<DMProvince> schoolProvinceData_;
  double yOffset_ = 0;
  bool canDisappear_ = true;
  bool loginSuccess_ = false;
  std::shared_ptr<NewLoginView> newLoginView_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::GestureRecognizerDelegate> maskTapRule_;
  std::shared_ptr<base::Timer> successTimer_;
  std::string randomCode_;
  base::Value paddingUser_;
  base::Value user_;
  std::shared_ptr<base::Timer> timer_;
};
