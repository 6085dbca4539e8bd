// The password recovery screen, pushed by the login screen on its own navigation: the login
// card showing only its recovery page over the dimmed layer. The card asks for the SMS code;
// this screen reports the code request's answer, sends the reset (700016) and shows its
// outcome, going back to the login screen a second after a success. Closing it (a tap on the
// dimmed layer or the card's close button) closes the whole login screen (700021).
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

class ModifyPwdController : public BaseViewController, public NewLoginViewDelegate {
  BASE_DECLARE_CLASS(ModifyPwdController)

 public:
  static constexpr double kFormHeight = 360;
  static constexpr double kKeyboardOffset = -155;

  ModifyPwdController();
  ~ModifyPwdController() override;

  void viewDidLoad() override;

  // ---- NewLoginViewDelegate (the operations the recovery page uses) ----
  void turnToControllerFetchPwdWithData(const std::string& password, const std::string& mobile,
                                        const std::string& code) override;
  void resetLoginViewWithKeyboards(const std::string& offsetName) override;
  void clickToRecoverView() override;
  void closeLoginRegisterView() override;

  void clickToDisappear();
  // Broadcasts 700021 and pops the login navigation to its root.
  void removeView();
  void popCurrentContr();

  // 700014 (the code request's answer) and 700016 (the reset's); neither is claimed.
  bool handleMessage(int type, int result, base::Value arg) override;

  double yOffset() const { return yOffset_; }
  const std::shared_ptr<NewLoginView>& fetchPwdView() const { return fetchPwdView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  gfx::Rect formFrame(double offset) const;
  void moveForm(double offset);

  double yOffset_ = 0;
  std::shared_ptr<NewLoginView> fetchPwdView_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::GestureRecognizerDelegate> maskTapRule_;
  std::shared_ptr<base::Timer> popTimer_;
};
