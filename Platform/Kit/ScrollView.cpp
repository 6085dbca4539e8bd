/*
 * Turns finger movement and timed motion into changes of the view's bounds origin. Pan reports
 * touches and drags to handlePan(), which on release works out a resting offset and hands it to
 * startMotion(); its timer then drives tick() until finishMotion() lands on the target. Drags,
 * timed motion and direct sets of the offset all pass through applyOffset(), which tells the
 * subclass hook and then the delegate. Motion::Animation and Motion::Deceleration share one timer
 * and one set of motion fields, so one motion runs at a time. Zooming goes through setZoomScale(),
 * which scales the delegate's view and resizes the content to match.
 */
#include "Platform/Kit/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/PinchGestureRecognizer.h"

namespace ui {

// The scroll view's own recognizers: they ask the scroll view whether they may begin and tell
// it when a finger lands or lifts (tracking).
class ScrollView::Pan : public PanGestureRecognizer {
 public:
  explicit Pan(ScrollView* owner) : owner_(owner) {}

 protected:
  bool canBegin() override {
    if (!owner_->scrollEnabled_) return false;
    // Movement mostly across an axis the content cannot scroll along is not ours (a row's
    // swipe, a page behind).
    gfx::Point t = translationInView(nullptr);
    // The larger component picks the axis: a translation of (3, -10) asks about vertical
    // scrolling, and a tie counts as vertical.
    bool horizontal = std::fabs(t.x) > std::fabs(t.y);
    return horizontal ? owner_->canScrollHorizontally() : owner_->canScrollVertically();
  }
  void touchesBegan(const TouchSet& touches) override {
    // Runs before the base class sees the touch, because a pan that begins calls stopMotion() and
    // would hide from beginTracking() that the content was moving.
    owner_->beginTracking();
    PanGestureRecognizer::touchesBegan(touches);
  }
  void touchesEnded(const TouchSet& touches) override {
    PanGestureRecognizer::touchesEnded(touches);
    // Counted after the base class has dealt with the lifted touches, so tracking lasts until the
    // last finger is up.
    if (activeTouchCount() == 0) owner_->endTracking();
  }
  void touchesCancelled(const TouchSet& touches) override {
    PanGestureRecognizer::touchesCancelled(touches);
    owner_->endTracking();
  }

 private:
  ScrollView* owner_;
};

class ScrollView::Pinch : public PinchGestureRecognizer {
 public:
  explicit Pinch(ScrollView* owner) : owner_(owner) {}

 protected:
  bool canBegin() override {
    // With the default scales, both 1, there is no range to zoom in and a pinch does not begin.
    return owner_->maximumZoomScale_ > owner_->minimumZoomScale_ && owner_->zoomView();
  }

 private:
  ScrollView* owner_;
};

BASE_REGISTER_CLASS(ScrollView, View)

ScrollView::ScrollView() : ScrollView(gfx::Rect()) {}

ScrollView::ScrollView(const gfx::Rect& frame) : View(frame) {
  setClipsToBounds(true);
  pan_ = std::make_shared<Pan>(this);
  pan_->addTarget({}, [this](GestureRecognizer&) { handlePan(); });
  addGestureRecognizer(pan_);
  pinch_ = std::make_shared<Pinch>(this);
  pinch_->addTarget({}, [this](GestureRecognizer&) { handlePinch(); });
  addGestureRecognizer(pinch_);
}

ScrollView::~ScrollView() {
  if (timer_) timer_->invalidate();
  // The mode belongs to the main loop, not to this view, so destroying the view in mid-drag or
  // mid-deceleration would otherwise leave the loop in Tracking mode.
  if (dragging_ || decelerating_) base::MainLoop::current().setMode(base::MainLoop::Mode::Default);
}

std::shared_ptr<ScrollView> ScrollView::create(const gfx::Rect& frame) {
  return base::make<ScrollView>(frame);
}

// ---- Geometry ------------------------------------------------------------------------------

void ScrollView::setContentSize(const gfx::Size& size) {
  if (contentSize_ == size) return;
  contentSize_ = size;
  // Only layout is requested; the offset stays where it is, even if the new size moves the maximum
  // below it.
  setNeedsLayout();
}

void ScrollView::setContentInset(const gfx::EdgeInsets& insets) {
  contentInset_ = insets;
  setNeedsLayout();
}

gfx::Point ScrollView::minContentOffset() const {
  return gfx::Point(-contentInset_.left, -contentInset_.top);
}

gfx::Point ScrollView::maxContentOffset() const {
  gfx::Size b = bounds().size;
  gfx::Point min = minContentOffset();
  // Content 500 high in bounds 300 high without insets gives a maximum y of 200. Content 100 high
  // would give -200, which is raised to the minimum of 0, so short content rests at its top edge.
  return gfx::Point(
      std::max(min.x, contentSize_.width + contentInset_.right - b.width),
      std::max(min.y, contentSize_.height + contentInset_.bottom - b.height));
}

gfx::Point ScrollView::clampOffset(const gfx::Point& p) const {
  gfx::Point lo = minContentOffset(), hi = maxContentOffset();
  // std::clamp needs lo <= hi, which maxContentOffset() ensures by never going below the minimum.
  return gfx::Point(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal_ ||
         contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::canScrollVertically() const {
  // Content that exactly fills the bounds cannot scroll unless it is set to bounce anyway.
  return alwaysBounceVertical_ ||
         contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

void ScrollView::setScrollEnabled(bool on) {
  scrollEnabled_ = on;
  // Clearing the flag only keeps new pans from beginning, through Pan::canBegin(); one already
  // under way has to be interrupted through the recognizer.
  if (!on && (pan_->state() == GestureRecognizerState::Began ||
              pan_->state() == GestureRecognizerState::Changed)) {
    pan_->setEnabled(false);
    pan_->setEnabled(true);
  }
}

void ScrollView::setDecelerationRate(double rate) {
  // The rate must stay below 1 because handlePan() divides by 1 - rate. At the upper limit of
  // 0.9999 a release projects about 10 seconds' worth of its velocity.
  decelerationRate_ = std::clamp(rate, 0.5, 0.9999);
}

void ScrollView::applyOffset(const gfx::Point& offset) {
  gfx::Rect b = bounds();
  if (b.origin == offset) return;
  b.origin = offset;
  // Holds the view alive through the hook and the delegate call, either of which may drop the last
  // other reference. The bounds are set first, so both read the new contentOffset().
  auto keep = weak_from_this().lock();
  setBounds(b);
  contentOffsetDidChange();
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(const gfx::Point& offset) {
  // Without this, the next tick() of a running motion would overwrite the offset set here.
  stopMotion();
  applyOffset(offset);
}

void ScrollView::setContentOffset(const gfx::Point& offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  stopMotion();
  if (contentOffset() == offset) return;
  startMotion(Motion::Animation, offset, kAnimationDuration);
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated) {
  gfx::Rect visible = bounds();
  gfx::Point target = visible.origin;
  auto axis = [](double lo, double hi, double vlo, double vhi, double current) {
    // With 100 to 300 visible, a rect from 280 to 340 moves the offset to 140 and one from 50 to
    // 90 moves it to 50. A rect longer than the visible span is aligned at its start.
    if (hi - lo > vhi - vlo || lo < vlo) return lo;
    if (hi > vhi) return current + (hi - vhi);
    return current;
  };
  target.x = axis(rect.minX(), rect.maxX(), visible.minX(), visible.maxX(), target.x);
  target.y = axis(rect.minY(), rect.maxY(), visible.minY(), visible.maxY(), target.y);
  setContentOffset(clampOffset(target), animated);
}

// ---- Motion --------------------------------------------------------------------------------

void ScrollView::startMotion(Motion kind, const gfx::Point& to, double duration) {
  motion_ = kind;
  motionFrom_ = contentOffset();
  motionTo_ = to;
  motionStart_ = base::Clock::monotonic();
  // At least one frame long, so tick() never divides by zero.
  motionDuration_ = std::max(duration, 1.0 / 60);
  if (timer_) timer_->invalidate();
  std::weak_ptr<base::Object> weak = weak_from_this();
  timer_ = base::Timer::create(1.0 / 60, true, [this, weak] {
    if (weak.lock()) tick();
  }, weak);
  // Deceleration runs while the loop is still in Tracking mode, so the timer is added for Common
  // rather than Default.
  base::MainLoop::current().addTimer(timer_, base::MainLoop::Mode::Common);
}

// Ends a motion where it stands, without moving to its target and without the delegate's end
// callbacks; finishMotion() is the path that sends those.
void ScrollView::stopMotion() {
  if (motion_ == Motion::None) return;
  if (timer_) timer_->invalidate();
  timer_.reset();
  bool wasDecelerating = motion_ == Motion::Deceleration;
  motion_ = Motion::None;
  if (wasDecelerating) {
    decelerating_ = false;
    if (!dragging_) base::MainLoop::current().setMode(base::MainLoop::Mode::Default);
  }
}

void ScrollView::tick() {
  // Progress comes from the clock, not from a count of ticks, so a late frame jumps ahead and the
  // motion still ends on time.
  double t = (base::Clock::monotonic() - motionStart_) / motionDuration_;
  if (t >= 1 - 1e-9) {
    finishMotion();
    return;
  }
  // Halfway through, at t = 0.5, deceleration has covered 0.75 of the distance and an animation
  // 0.5.
  double f = motion_ == Motion::Deceleration ? 1 - (1 - t) * (1 - t)  // ease out
                                              : t * t * (3 - 2 * t);   // ease in and out
  applyOffset(gfx::Point(motionFrom_.x + (motionTo_.x - motionFrom_.x) * f,
                         motionFrom_.y + (motionTo_.y - motionFrom_.y) * f));
}

void ScrollView::finishMotion() {
  auto keep = weak_from_this().lock();
  Motion kind = motion_;
  if (timer_) timer_->invalidate();
  timer_.reset();
  // Cleared before applyOffset(), so a delegate that starts a new motion from scrollViewDidScroll
  // does not have it wiped here.
  motion_ = Motion::None;
  applyOffset(motionTo_);
  if (kind == Motion::Deceleration) {
    decelerating_ = false;
    base::MainLoop::current().setMode(base::MainLoop::Mode::Default);
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
  } else if (kind == Motion::Animation) {
    if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
  }
}

// ---- Dragging ------------------------------------------------------------------------------

void ScrollView::beginTracking() {
  tracking_ = true;
  // A finger on moving content stops it where it is; that touch is not a tap on the content.
  touchStoppedMotion_ = motion_ != Motion::None;
  // Must follow the test of motion_, which this call resets.
  stopMotion();
}

void ScrollView::endTracking() { tracking_ = false; }

void ScrollView::handlePan() {
  auto keep = weak_from_this().lock();
  auto state = pan_->state();
  if (state == GestureRecognizerState::Began) {
    stopMotion();
    // Taken after the motion has stopped, as the fixed origin that each later translation is
    // measured from.
    dragStartOffset_ = contentOffset();
    dragging_ = true;
    base::MainLoop::current().setMode(base::MainLoop::Mode::Tracking);
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
  }
  if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
    gfx::Point t = pan_->translationInView(this);
    // Computed afresh from the drag's start on each event, so the halving past an edge does not
    // build up. With a maximum of 200, a finger position asking for 260 shows 230.
    gfx::Point target = dragStartOffset_;
    if (canScrollHorizontally()) target.x -= t.x;
    if (canScrollVertically()) target.y -= t.y;
    gfx::Point clamped = clampOffset(target);
    if (bounces_) {
      // Past an edge the content follows at half speed.
      target = gfx::Point(clamped.x + (target.x - clamped.x) / 2,
                          clamped.y + (target.y - clamped.y) / 2);
    } else {
      target = clamped;
    }
    applyOffset(target);
    return;
  }
  if (state != GestureRecognizerState::Ended && state != GestureRecognizerState::Cancelled) return;
  // An end without a matching Began has nothing to release.
  if (!dragging_) return;
  dragging_ = false;

  // A cancelled pan counts as released at rest, but it still settles back from an edge or onto a
  // page.
  gfx::Point v = state == GestureRecognizerState::Ended ? pan_->velocityInView(this) : gfx::Point();
  // Content velocity runs against the finger.
  gfx::Point velocity(canScrollHorizontally() ? -v.x : 0, canScrollVertically() ? -v.y : 0);
  gfx::Point offset = contentOffset();
  gfx::Point target;
  gfx::Point projected;
  bool settle = false;
  if (pagingEnabled_) {
    gfx::Size page = bounds().size;
    auto pick = [](double off, double vel, double start, double size) {
      if (size <= 0) return off;
      double ahead = off + vel * 0.15;
      double startPage = std::round(start / size);
      // With pages of 320, a drag from 320 released at 500 with velocity 900 looks ahead to 635
      // and picks page 2. At velocity 5000 it would reach page 4, but is held to page 2, one past
      // the start.
      double p = std::clamp(std::round(ahead / size), startPage - 1, startPage + 1);
      return p * size;
    };
    target = clampOffset(gfx::Point(pick(offset.x, velocity.x, dragStartOffset_.x, page.width),
                                    pick(offset.y, velocity.y, dragStartOffset_.y, page.height)));
    settle = true;
  } else {
    // At the normal rate of 0.998 this is 0.499, so a release at 1000 points per second projects
    // 499 points further.
    double k = decelerationRate_ / (1000 * (1 - decelerationRate_));
    projected = gfx::Point(offset.x + velocity.x * k, offset.y + velocity.y * k);
    target = clampOffset(projected);
    settle = clampOffset(offset) != offset;
  }
  // Kept to tell whether the delegate changed the target; a target of its own is not recomputed
  // below.
  const gfx::Point offered = target;
  if (auto d = delegate()) d->scrollViewWillEndDragging(*this, velocity, &target);
  const bool delegateChoseTarget = target != offered;
  double distance = std::hypot(target.x - offset.x, target.y - offset.y);
  bool willDecelerate = distance > 0.5;
  if (auto d = delegate()) d->scrollViewDidEndDragging(*this, willDecelerate);
  // Insets the delegate changed on release (a list's footer or header that stays in view
  // while it loads) move the edge the content comes to rest at.
  if (!pagingEnabled_ && !delegateChoseTarget && clampOffset(projected) != target) {
    // Released at y = -60 with no inset, the target was 0. If the delegate then sets a top inset
    // of 50, the content rests at -50 instead.
    target = clampOffset(projected);
    distance = std::hypot(target.x - offset.x, target.y - offset.y);
    willDecelerate = distance > 0.5;
  }
  if (!willDecelerate) {
    // A remainder of half a point or less is applied in one step, without a timer or the
    // deceleration callbacks.
    if (distance > 0) applyOffset(target);
    base::MainLoop::current().setMode(base::MainLoop::Mode::Default);
    return;
  }
  decelerating_ = true;
  if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
  if (!decelerating_) return;  // the delegate stopped it
  double speed = std::hypot(velocity.x, velocity.y);
  // The ease-out curve starts at twice its average speed, so 2 * distance / speed makes the
  // content leave at the finger's speed: 499 points at 1000 per second take 0.998 s. The limits
  // give up that match for very short or long travel.
  double duration = settle || speed < 1 ? kAnimationDuration
                                        : std::clamp(2 * distance / speed, 0.2, 2.5);
  startMotion(Motion::Deceleration, target, duration);
}

// ---- Zoom ----------------------------------------------------------------------------------

View* ScrollView::zoomView() {
  auto d = delegate();
  return d ? d->viewForZoomingInScrollView(*this) : nullptr;
}

void ScrollView::setMinimumZoomScale(double scale) {
  if (scale > 0) minimumZoomScale_ = scale;
}

void ScrollView::setMaximumZoomScale(double scale) {
  if (scale > 0) maximumZoomScale_ = scale;
}

void ScrollView::setZoomScale(double scale) {
  // Written as a negation so that NaN is refused too.
  if (!(scale > 0)) return;
  // The upper bound is raised to the minimum when the maximum lies below it, since std::clamp
  // needs ordered bounds.
  scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
  View* view = zoomView();
  if (!view) {
    zoomScale_ = scale;
    return;
  }
  zoomScale_ = scale;
  gfx::Size size = view->bounds().size;
  view->setTransform(gfx::AffineTransform::makeScale(scale, scale));
  // A 200 by 100 view at scale 2 gets its centre at (200, 100) and a content size of 400 by 200,
  // which keeps its top left corner at the content origin.
  view->setCenter(gfx::Point(size.width * scale / 2, size.height * scale / 2));
  setContentSize(gfx::Size(size.width * scale, size.height * scale));
  if (auto d = delegate()) d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated) {
  setZoomScale(scale);
  if (!animated) return;
  std::weak_ptr<base::Object> weak = weak_from_this();
  // The zoom has already been applied; only the end callback waits, and it reports the scale in
  // force by then.
  base::MainLoop::current().performAfterDelay(weak, kAnimationDuration, [this, weak] {
    if (!weak.lock()) return;
    if (auto d = delegate()) d->scrollViewDidEndZooming(*this, zoomView(), zoomScale_);
  });
}

void ScrollView::zoomToRect(const gfx::Rect& rect, bool animated) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  gfx::Size b = bounds().size;
  // The smaller ratio keeps the whole rect visible: 100 by 100 in bounds of 300 by 400 gives 3,
  // not 4.
  double scale = std::min(b.width / rect.width(), b.height / rect.height());
  setZoomScale(scale, animated);
  // Read back because setZoomScale() may have clamped the request. At scale 3 in those bounds, a
  // rect centred on (200, 200) asks for the offset (450, 400).
  double s = zoomScale_;
  setContentOffset(clampOffset(gfx::Point(rect.midX() * s - b.width / 2,
                                          rect.midY() * s - b.height / 2)));
}

void ScrollView::handlePinch() {
  auto state = pinch_->state();
  View* view = zoomView();
  if (state == GestureRecognizerState::Began) {
    zooming_ = true;
    zoomStartScale_ = zoomScale_;
    if (auto d = delegate()) d->scrollViewWillBeginZooming(*this, view);
  }
  if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
    // The recognizer's scale is applied to the scale at the pinch's start, not to the current one,
    // so it does not compound: starting at 2, a pinch of 1.5 gives 3.
    setZoomScale(zoomStartScale_ * pinch_->scale());
    return;
  }
  if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
    zooming_ = false;
    if (auto d = delegate()) d->scrollViewDidEndZooming(*this, view, zoomScale_);
  }
}

}  // namespace ui
