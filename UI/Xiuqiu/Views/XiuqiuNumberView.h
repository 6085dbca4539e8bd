// The pop-up in which a thrower draws a ball's lucky number: the number rolls within the range
// sixty times a second until the ball is tapped, "确定" then hands the shown number to the
// delegate (not owned) and closes the pop-up. A tap outside closes it without a number.
#pragma once

#include <memory>

#include "UI/Common/Views/BaseAlertView.h"

namespace base {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class XiuqiuNumberViewDelegate;

class XiuqiuNumberView : public BaseAlertView {
  BASE_DECLARE_CLASS(XiuqiuNumberView)

 public:
  static constexpr const char* kRollingTip = "请猛戳绣球! 选择幸运数!";
  static constexpr const char* kStoppedTipFormat = "恭喜你! 你获得了你的幸运数%@!";
  static constexpr double kTickInterval = 1.0 / 60;

  XiuqiuNumberView();
  // initWithFrame:begin:end: — starts rolling at once. The caller passes begin <= end.
  XiuqiuNumberView(const gfx::Rect& frame, int begin, int end);
  ~XiuqiuNumberView() override;
  void didInit() override;

  void setM_delegate(const std::shared_ptr<XiuqiuNumberViewDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<XiuqiuNumberViewDelegate> m_delegate() const { return delegate_.lock(); }

  // The ball: stops the roll, or starts it again.
  void actionStopTimer();
  // "确定": delivers the shown number when it lies in the range, then dismisses.
  void actionDone();

  bool isLoading() const { return isLoading_; }
  int beginN() const { return beginN_; }
  int endN() const { return endN_; }
  ui::Label* numberLabel() const { return numberLabel_.get(); }
  ui::Label* tipsLabel() const { return tipsLabel_.get(); }
  ui::Button* doneBtn() const { return doneBtn_.get(); }
  ui::Button* ballButton() const { return ballButton_.get(); }
  ui::ImageView* mainImage() const { return mainImage_.get(); }

  // One tick of the roll: draws a number within the range and shows it.
  void xxx();
  bool isRolling() const;
  // Taps on the ball, on "确定" and on the pop-up itself never reach the background.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  void cancelView(ui::GestureRecognizer& recognizer) override;
  void willMoveToSuperview(ui::View* newSuperview) override;

 private:
  void startTimer();
  void stopTimer();

  std::shared_ptr<base::Timer> timer_;
  int beginN_ = 0;
  int endN_ = 0;
  bool isLoading_ = false;
  std::weak_ptr<XiuqiuNumberViewDelegate> delegate_;
  std::shared_ptr<ui::ImageView> mainImage_;
  std::shared_ptr<ui::Button> ballButton_;
  std::shared_ptr<ui::Label> numberLabel_;
  std::shared_ptr<ui::Label> tipsLabel_;
  std::shared_ptr<ui::Button> doneBtn_;
};
