// The phone form of the binding screen: number, SMS code with "获取验证码" (a 60-second
// countdown after the server sent a code), password, and "绑定". Its checks report in an alert
// ("提示", the text, "确定") and stop the action; what passes goes to the delegate, which talks
// to the server. The Done key only closes the keyboard.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"

class TabrinTextField;
class ControlsKeepTheirTaps;
namespace base {
class Timer;
}
namespace ui {
class Button;
class Label;
}  // namespace ui

class MobileBindViewDelegate {
 public:
  virtual ~MobileBindViewDelegate() = default;
  virtual void requestValidCode() = 0;
  virtual void bindMobile() = 0;
};

class MobileBindView : public TabrinScrollableContainer, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(MobileBindView)

 public:
  static constexpr int kCodeCountdown = 60;
  static constexpr const char* kGetCodeTitle = "获取验证码";
  static constexpr const char* kBackground = "bg_campus_bind.jpg";

  MobileBindView();
  explicit MobileBindView(const gfx::Rect& frame);
  ~MobileBindView() override;

  void didInit() override;

  // Exactly 11 ASCII digits.
  static bool confirmPhoneNumber(const std::optional<std::string>& text);
  // The form's checks of the password and the code, in order; false after the alert.
  bool check();

  void actionRequestValidCode();
  void actionBind();
  void actionTap();

  void openCodeTimer();
  void refreshVildeCodeBtnTile();
  void resetCodeState();
  void closeCodeTimer();

  bool textFieldShouldReturn(ui::TextField& field) override;

  void setMobileBindDelegate(std::weak_ptr<MobileBindViewDelegate> delegate) { mobileBindDelegate_ = std::move(delegate); }

  const std::shared_ptr<TabrinTextField>& phoneField() const { return phoneField_; }
  const std::shared_ptr<TabrinTextField>& validCodeField() const { return validCodeField_; }
  const std::shared_ptr<TabrinTextField>& pwdField() const { return pwdField_; }
  const std::shared_ptr<ui::Button>& getValidCodeBtn() const { return getValidCodeBtn_; }
  const std::shared_ptr<ui::Button>& bindBtn() const { return bindBtn_; }
  const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
  int codeRecoderCount() const { return codeRecoderCount_; }

 private:
  std::shared_ptr<TabrinTextField> makeField(const gfx::Rect& frame, const char* placeholder);
  void setCodeBtnTitle(const std::string& title);
  // The phone check: true, or false after its alert.
  bool phoneChecked();

  std::shared_ptr<TabrinTextField> phoneField_;
  std::shared_ptr<TabrinTextField> validCodeField_;
  std::shared_ptr<TabrinTextField> pwdField_;
  std::shared_ptr<ui::Button> getValidCodeBtn_;
  std::shared_ptr<ui::Button> bindBtn_;
  std::shared_ptr<ui::Label> tipLabel_;
  std::shared_ptr<base::Timer> codeTimer_;
  std::shared_ptr<ControlsKeepTheirTaps> controlsKeepTheirTaps_;
  int codeRecoderCount_ = 0;
  std::weak_ptr<MobileBindViewDelegate> mobileBindDelegate_;
};
