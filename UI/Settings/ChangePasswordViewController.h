// The password form: the current password, the new one twice, and "修改". The current
// password is checked against the secure store's, the two new entries against each other and
// the new one against the password rule; then the change goes to the core (700604) and an
// overlay that takes every touch shows until the answer: a check mark and the screen closes,
// or "密码修改失败" and the form stays.
#pragma once

#include <memory>

#include "Platform/Kit/TextField.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class TabrinTextField;
namespace ui {
class Button;
class ProgressHUD;
}

class ChangePasswordViewController : public BaseViewController,
                                     public ui::TextFieldDelegate,
                                     public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(ChangePasswordViewController)

 public:
  static constexpr double kFailureHideDelay = 1.0;
  static constexpr double kSuccessHideDelay = 0.7;

  ChangePasswordViewController();
  ~ChangePasswordViewController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  // The commit action of "修改".
  void modify();
  // 700272 closes the keyboard (consumed); 700604 is the change's answer (not consumed).
  bool handleMessage(int type, int result, base::Value arg) override;

  const std::shared_ptr<TabrinTextField>& orginPasswd() const { return orginPasswd_; }
  const std::shared_ptr<TabrinTextField>& psw1Field() const { return psw1Field_; }
  const std::shared_ptr<TabrinTextField>& psw2Field() const { return psw2Field_; }
  const std::shared_ptr<ui::Button>& commitButton() const { return commitButton_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  std::shared_ptr<TabrinTextField> passwordField(const char* placeholder, bool asciiKeyboard);

  std::shared_ptr<TabrinTextField> orginPasswd_;
  std::shared_ptr<TabrinTextField> psw1Field_;
  std::shared_ptr<TabrinTextField> psw2Field_;
  std::shared_ptr<ui::Button> commitButton_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
};
