/*
 * Runs queued notices through a single strip view, with the end of each slide driving the next
 * step. showTipData queues a notice and markReady starts one if the strip is free. When the slide
 * in ends, animationDidStop arms the hide timer; when the slide out ends, it empties the strip and
 * asks markReady for the next notice. A tap or a screen change cancels the timer and hides early.
 * Content sitting on the strip marks it as busy, while floatingStatus_ guards against hiding
 * twice.
 */
#include "UI/Common/Views/FloatingTip/FloatingTip.h"

#include <algorithm>
#include <iterator>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Window.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/FloatingTip/FloatingTipData.h"

BASE_REGISTER_CLASS(FloatingTip, base::Object)

namespace {
constexpr const char* kAnimationID = "FloatingTip.animation";
// Names the delayed hide, so that a tap or a screen change can cancel it.
constexpr const char* kHideKey = "FloatingTip.hide";
constexpr int kContextSlideIn = 1;
constexpr int kContextSlideOut = 2;

// The strip lies over the title bar of the screen below: where a control of that screen (the
// bar's menu or back button) is under the finger, the tap is that control's, not the strip's.
class FloatingStrip : public ui::Control {
 public:
  using ui::Control::Control;

  // Answering false makes the hit test pass over the strip and go on to the views beneath it.
  bool pointInside(const gfx::Point& point) const override {
    return ui::Control::pointInside(point) && !controlBeneath(point);
  }

 private:
  bool controlBeneath(const gfx::Point& point) const {
    ui::View* parent = superview();
    if (!parent) return false;
    const gfx::Point there = convertPointToSuperview(point);
    const auto& siblings = parent->subviews();
    // Subviews are ordered back to front, so walking backwards from the strip visits just those
    // below it: in [A, B, strip, C] it asks B, then A, and C is left out.
    auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
    // The views laid before the strip, the topmost first: the first that takes the point decides.
    for (auto it = std::make_reverse_iterator(self); it != siblings.rend(); ++it) {
      ui::View* hit = (*it)->hitTest((*it)->convertPointFromSuperview(there));
      if (!hit) continue;
      // The hit may be a part inside a control, such as a button's label, so its ancestors are
      // checked up to the shared parent.
      for (ui::View* v = hit; v && v != parent; v = v->superview()) {
        if (dynamic_cast<ui::Control*>(v)) return true;
      }
      // A plain view that takes the point covers whatever lies under it, so the search ends here
      // and the strip keeps the tap.
      return false;
    }
    return false;
  }
};
}  // namespace

FloatingTip::FloatingTip() = default;
FloatingTip::~FloatingTip() {
  // The window holds the strip too, so letting go of our own reference would not take it off the
  // screen.
  if (floatingView_) floatingView_->removeFromSuperview();
}

gfx::Rect FloatingTip::frameShowing() { return gfx::Rect(0, 20, gfx::Screen::width(), 44); }

gfx::Rect FloatingTip::frameHiding() {
  // On a screen 320 wide the hidden strip spans 640 to 960, fully off the right edge.
  return gfx::Rect(2 * gfx::Screen::width(), 20, gfx::Screen::width(), 44);
}

void FloatingTip::didInit() {
  tipQueue_ = base::make<VXQueue>();
  floatingView_ = base::make<FloatingStrip>(frameHiding());
  floatingView_->setBackgroundColor(gfx::Color::gray());
  floatingView_->setAlpha(0);
  floatingView_->layer().setCornerRadius(8);
  floatingView_->layer().setBorderWidth(3);
  floatingView_->layer().setBorderColor(gfx::Color::fromRGB255(235, 167, 68));
  floatingView_->setUserInteractionEnabled(enabled_);
  // The strip belongs to the tip and stores this handler; a strong reference in it would form a
  // cycle and keep both alive.
  std::weak_ptr<FloatingTip> weak = std::static_pointer_cast<FloatingTip>(shared_from_this());
  floatingView_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto tip = weak.lock()) tip->actionPressed();
      },
      ui::kControlEventTouchUpInside);

  auto shadow = ui::Layer::create();
  shadow->setFrame(floatingView_->bounds());
  shadow->setCornerRadius(8);
  shadow->setBackgroundColor(gfx::Color::fromWhite(0, 0.7));
  shadow->setShadowColor(gfx::Color::black());
  shadow->setShadowOffset(gfx::Size(0, 3));
  shadow->setShadowOpacity(0.5);
  shadow->setShouldRasterize(true);
  floatingView_->layer().addSublayer(shadow);
  attachToKeyWindow();
  screenChange_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, TabrinNavigationController::kScreenChangeNotification, nullptr, [weak](const base::Notification&) {
        auto tip = weak.lock();
        if (!tip) return;
        // Without the cancel, the old notice's timer could fire later and cut short the notice
        // that follows it.
        base::MainLoop::current().cancelPreviousPerformRequests(tip, kHideKey);
        tip->hideTipView();
      });
}

void FloatingTip::attachToKeyWindow() {
  if (auto window = ui::Application::sharedApplication().keyWindow()) {
    // There may be no key window yet during set-up, or a different one later, so this runs again
    // before each notice. Bringing the strip to the front puts it above views added since.
    if (floatingView_->superview() != window.get()) window->addSubview(floatingView_);
    window->bringSubviewToFront(floatingView_.get());
  }
}

void FloatingTip::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (!enabled) tipQueue_->clear();
  enabled_ = enabled;
  floatingView_->setUserInteractionEnabled(enabled);
}

void FloatingTip::showTipData(const std::shared_ptr<FloatingTipData>& data) {
  if (!enabled_ || !data) return;
  tipQueue_->push(base::Value(data));
  markReady();
}

bool FloatingTip::isShowing() const {
  return currentTipContentView_ && currentTipContentView_->superview() == floatingView_.get();
}

void FloatingTip::markReady() {
  if (isShowing() || tipQueue_->length() == 0) return;
  auto data = tipQueue_->peek().objectAs<FloatingTipData>();
  doShowTipData(data);
  // The notice leaves the queue whether or not it got any content, so one without content is not
  // offered again.
  tipQueue_->poll();
}

void FloatingTip::doShowTipData(const std::shared_ptr<FloatingTipData>& data) {
  attachToKeyWindow();
  currentTipData_ = data;
  auto d = delegate();
  // The delegate is held weakly; once it is gone there is no content and the notice is dropped.
  currentTipContentView_ = d && data ? d->contentForFloatingTip(*this, *data) : nullptr;
  if (!currentTipContentView_) return;
  currentTipContentView_->removeFromSuperview();
  // The 5 point inset keeps the content clear of the 3 point border: a strip of 320 by 44 leaves
  // 310 by 34.
  currentTipContentView_->setFrame(floatingView_->bounds().insetBy(5, 5));
  floatingView_->addSubview(currentTipContentView_);
  showTipView();
}

void FloatingTip::showTipView() {
  floatingStatus_ = kSlidingIn;
  slide(kContextSlideIn, ui::AnimationCurve::EaseIn, frameShowing(), 1);
}

void FloatingTip::hideTipView() {
  // Hiding from kSlidingIn is allowed, which lets a tap turn the strip back midway. When it is
  // idle or already leaving, a second slide out would only report a second end.
  if (floatingStatus_ != kSlidingIn && floatingStatus_ != kShown) return;
  floatingStatus_ = kSlidingOut;
  slide(kContextSlideOut, ui::AnimationCurve::EaseOut, frameHiding(), 0);
}

void FloatingTip::slide(int context, ui::AnimationCurve curve, const gfx::Rect& frame, double alpha) {
  ui::View::beginAnimations(kAnimationID, base::Value(context));
  // An early hide then starts from where the strip is on screen instead of jumping to its resting
  // place first.
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(std::static_pointer_cast<FloatingTip>(shared_from_this()));
  ui::View::setAnimationDuration(kSlideDuration);
  ui::View::setAnimationCurve(curve);
  floatingView_->setFrame(frame);
  floatingView_->setAlpha(alpha);
  ui::View::commitAnimations();
}

void FloatingTip::actionPressed() {
  // Keeps the tip alive to the end of this method, even if the delegate drops its last other
  // reference during the callback.
  auto self = std::static_pointer_cast<FloatingTip>(shared_from_this());
  if (auto d = delegate(); d && currentTipData_) d->didSelectWithTipData(*this, *currentTipData_);
  base::MainLoop::current().cancelPreviousPerformRequests(self, kHideKey);
  hideTipView();
}

void FloatingTip::animationDidStop(const std::string& animationID, bool finished,
                                   const base::Value& context) {
  (void)animationID;
  // A slide cut short changes nothing here; otherwise an interrupted slide in would set kShown and
  // arm the timer while the strip is already leaving.
  if (!finished) return;
  auto self = std::static_pointer_cast<FloatingTip>(shared_from_this());
  if (context.intValue() == kContextSlideIn) {
    floatingStatus_ = kShown;
    std::weak_ptr<FloatingTip> weak = self;
    base::MainLoop::current().performAfterDelay(
        weak, kShowDuration,
        [weak] {
          if (auto tip = weak.lock()) tip->hideTipView();
        },
        kHideKey);
  } else if (context.intValue() == kContextSlideOut) {
    floatingStatus_ = kIdle;
    if (currentTipContentView_) currentTipContentView_->removeFromSuperview();
    // The content must be gone before markReady runs: isShowing looks at it, and a leftover view
    // would hold up the queue.
    currentTipContentView_.reset();
    markReady();
  }
}
