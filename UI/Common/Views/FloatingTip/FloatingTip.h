// FloatingTip: queued notices shown one at a time in a strip just below the status bar. Each
// slides in from the right (2 s), stays 4 s and slides out (2 s); a tap on the strip reports
// the notice and sends the strip away at once. The owner supplies each notice's content view
// through the delegate; a notice without content is dropped. Only an enabled tip accepts
// notices; disabling drops the waiting ones (the one on screen finishes). The strip lies over
// the top of the screen it came on (its title bar): when the app's navigation moves to another
// screen, the strip slides away at once, so the new screen's bar is free. While it shows, a tap
// where a control of the screen below lies (the bar's buttons) is that control's.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/ViewAnimation.h"

namespace ui {
class Control;
class View;
}  // namespace ui

class FloatingTip;
class FloatingTipData;
class VXQueue;

class FloatingTipDelegate {
 public:
  virtual ~FloatingTipDelegate() = default;
  // The content of the notice; null skips it.
  virtual std::shared_ptr<ui::View> contentForFloatingTip(FloatingTip& tip,
                                                          const FloatingTipData& data) = 0;
  virtual void didSelectWithTipData(FloatingTip& tip, const FloatingTipData& data) = 0;
};

class FloatingTip : public base::Object, public ui::ViewAnimationDelegate {
  BASE_DECLARE_CLASS(FloatingTip)

 public:
  enum Status { kIdle = 0, kSlidingIn = 1, kShown = 2, kSlidingOut = 3 };
  static constexpr double kSlideDuration = 2.0;
  static constexpr double kShowDuration = 4.0;

  FloatingTip();
  ~FloatingTip() override;

  void didInit() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  std::shared_ptr<FloatingTipDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<FloatingTipDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<ui::View>& currentTipContentView() const { return currentTipContentView_; }
  const std::shared_ptr<FloatingTipData>& currentTipData() const { return currentTipData_; }
  int floatingStatus() const { return floatingStatus_; }
  ui::Control& floatingView() const { return *floatingView_; }

  // Queues the notice (dropped while disabled).
  void showTipData(const std::shared_ptr<FloatingTipData>& data);
  bool isShowing() const;

  // The strip's places: just below the status bar, and two screen widths to the right.
  static gfx::Rect frameShowing();
  static gfx::Rect frameHiding();

  void animationDidStop(const std::string& animationID, bool finished,
                        const base::Value& context) override;

 private:
  void markReady();
  void doShowTipData(const std::shared_ptr<FloatingTipData>& data);
  void showTipView();
  void hideTipView();
  // One slide of the strip, told to animationDidStop with `context`.
  void slide(int context, ui::AnimationCurve curve, const gfx::Rect& frame, double alpha);
  void actionPressed();
  void attachToKeyWindow();

  std::shared_ptr<VXQueue> tipQueue_;
  std::shared_ptr<ui::Control> floatingView_;
  int floatingStatus_ = kIdle;
  bool enabled_ = false;
  std::weak_ptr<FloatingTipDelegate> delegate_;
  std::shared_ptr<ui::View> currentTipContentView_;
  std::shared_ptr<FloatingTipData> currentTipData_;
  base::NotificationCenter::ObserverToken screenChange_;
};
