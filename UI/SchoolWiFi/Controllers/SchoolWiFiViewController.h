// "天翼校园宽带": the campus-broadband dial-up. The student types the broadband account and
// password and taps the one button; the screen drives the dial-up kit (ESurfingSDK) and shows
// the link idle, connecting or connected, with the kit's status codes as the state values
// (the button's tag holds the state shown). The dial runs on a background queue; while it runs
// a one-second poll asks the kit's status and, on "connected", stores the account name under
// "SchoolWiFiAccountNameKey" (never the password) and shows the connected lines. A failed dial
// returns the screen to idle with an alert. A screen opened while an earlier visit's dial still
// runs shows it connecting and polls too, until the link is up or has gone. Without the kit on this device the screen says so
// and offers nothing to tap.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

namespace base {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class ESurfingSDK;
class SchoolWiFiTextField;

// The user default of the account name of the last connection that came up.
inline constexpr const char* kSchoolWiFiAccountNameKey = "SchoolWiFiAccountNameKey";

class SchoolWiFiViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SchoolWiFiViewController)

 public:
  // The states shown (the kit's status codes).
  static constexpr int kStateConnected = 0;
  static constexpr int kStateConnecting = 1;
  static constexpr int kStateIdle = 2;
  // The kit's "not connected", which the idle state shows.
  static constexpr int kStateNotConnected = kStateIdle;
  // The tag while the device has no kit.
  static constexpr int kStateUnavailable = -1;
  static constexpr double kPollInterval = 1.0;

  static constexpr const char* kTitle = "天翼校园宽带";
  static constexpr const char* kEmptyAccount = "帐号为空，请输入";
  static constexpr const char* kEmptyPassword = "密码为空，请输入";
  static constexpr const char* kDialFailed = "连接失败，请检查帐号和密码后重试";
  static constexpr const char* kConnectingText = "正在连接中...";
  static constexpr const char* kConnectedText = "连接成功！";
  static constexpr const char* kUnavailableText = "此设备不支持校园宽带拨号";

  SchoolWiFiViewController();
  ~SchoolWiFiViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Applies a row of the state table and sets the button's tag; other values set the tag only.
  void configureWithStatus(int status);
  void actionConnect();
  void checkOnStatus();
  void hideKeyBoard();

  // The kit the screen uses (the shared one unless a test set another before the view loads).
  void setKit(std::shared_ptr<ESurfingSDK> kit) { kit_ = std::move(kit); }

  const std::shared_ptr<SchoolWiFiTextField>& nameTextField();
  const std::shared_ptr<SchoolWiFiTextField>& pwdTextField();
  const std::shared_ptr<ui::Label>& nameLabel();
  const std::shared_ptr<ui::Label>& pwdLabel();
  const std::shared_ptr<ui::Label>& statusLabel();
  const std::shared_ptr<ui::Button>& connectButton();
  const std::shared_ptr<ui::Label>& noticeLabel();
  const std::shared_ptr<ui::ImageView>& logo() const { return logo_; }
  const std::shared_ptr<ui::Button>& deviceNote() const { return deviceNote_; }
  const std::shared_ptr<base::Timer>& timer() const { return timer_; }

 private:
  void startPolling();
  void stopTimer();
  // The answer of dial number `dial`, on the main thread.
  void dialFinished(int dial, int code);
  void showAlert(const char* title);
  void showUnavailable();

  std::shared_ptr<ESurfingSDK> kit_;
  std::shared_ptr<ui::Button> backgroundButton_;
  std::shared_ptr<ui::Button> deviceNote_;
  std::shared_ptr<ui::ImageView> logo_;
  std::shared_ptr<SchoolWiFiTextField> nameTextField_;
  std::shared_ptr<SchoolWiFiTextField> pwdTextField_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> pwdLabel_;
  std::shared_ptr<ui::Label> statusLabel_;
  std::shared_ptr<ui::Button> connectButton_;
  std::shared_ptr<ui::Label> noticeLabel_;
  std::shared_ptr<base::Timer> timer_;
  // A dial of this screen's runs on the background queue.
  bool dialing_ = false;
  int dialCount_ = 0;
};
