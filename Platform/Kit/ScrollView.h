// ui::ScrollView: a view whose bounds origin (contentOffset) moves over a larger content area.
//
// Offsets run from minContentOffset() = (-inset.left, -inset.top) to maxContentOffset() =
// (content + inset - bounds, never below the minimum). A drag (the scroll view's own pan
// recognizer) moves the content with the finger along the axes that can scroll; past an edge
// it follows at half speed when `bounces`, and stops at the edge otherwise. Every offset
// change, from a finger or from code, calls scrollViewDidScroll and lays the view out.
//
// Drag: willBeginDragging when the pan begins; the main loop switches to Tracking mode until
// the content comes to rest; on release willEndDragging (velocity, target offset the delegate
// may change), didEndDragging(willDecelerate), and, when the content still has to move,
// willBeginDecelerating ... didEndDecelerating.
//
// Motion curves (on the main loop clock, a frame every 1/60 s, deterministic):
//   - deceleration keeps a constant deceleration: the content travels to
//     offset + velocity × r / (1000 × (1 − r)) (r = decelerationRate, 0.998 by default, so
//     about half a second's worth of the release velocity), clamped to the content, over
//     2 × distance / speed seconds (0.2 s to 2.5 s), easing out quadratically;
//   - a release past an edge with no velocity, or with paging, settles over 0.3 s;
//   - paging picks the page nearest to offset + velocity × 0.15 s, at most one page from the
//     page the drag began on;
//   - setContentOffset(animated) and scrollRectToVisible(animated) ease in and out over
//     0.3 s and end with didEndScrollingAnimation (nothing when already there).
// Touching moving content stops it where it is.
//
// Zoom: with a viewForZoomingInScrollView from the delegate and maximumZoomScale above
// minimumZoomScale, a pinch scales that view (a scale transform, its frame at the content
// origin) and contentSize follows (the view's bounds × scale); didZoom reports each change.
#pragma once

#include <memory>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace base {
class Timer;
}

namespace ui {

class ScrollView;
class PanGestureRecognizer;
class PinchGestureRecognizer;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
  // `targetContentOffset` is where the content will come to rest; the delegate may move it.
  virtual void scrollViewWillEndDragging(ScrollView& scrollView, const gfx::Point& velocity,
                                         gfx::Point* targetContentOffset) {
    (void)scrollView;
    (void)velocity;
    (void)targetContentOffset;
  }
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {
    (void)scrollView;
    (void)willDecelerate;
  }
  virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
  virtual View* viewForZoomingInScrollView(ScrollView& scrollView) {
    (void)scrollView;
    return nullptr;
  }
  virtual void scrollViewWillBeginZooming(ScrollView& scrollView, View* view) {
    (void)scrollView;
    (void)view;
  }
  virtual void scrollViewDidZoom(ScrollView& scrollView) { (void)scrollView; }
  virtual void scrollViewDidEndZooming(ScrollView& scrollView, View* view, double scale) {
    (void)scrollView;
    (void)view;
    (void)scale;
  }
};

enum class ScrollViewIndicatorStyle { Default, Black, White };

class ScrollView : public View {
  BASE_DECLARE_CLASS(ScrollView)

 public:
  static constexpr double kDecelerationRateNormal = 0.998;
  static constexpr double kDecelerationRateFast = 0.99;
  static constexpr double kAnimationDuration = 0.3;

  ScrollView();
  explicit ScrollView(const gfx::Rect& frame);
  ~ScrollView() override;

  static std::shared_ptr<ScrollView> create(const gfx::Rect& frame = gfx::Rect());

  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

  gfx::Size contentSize() const { return contentSize_; }
  void setContentSize(const gfx::Size& size);
  gfx::Point contentOffset() const { return bounds().origin; }
  // Stops any motion under way; then moves the content (didScroll when it moved).
  void setContentOffset(const gfx::Point& offset);
  void setContentOffset(const gfx::Point& offset, bool animated);
  gfx::EdgeInsets contentInset() const { return contentInset_; }
  // Inside a View::animate block the change animates with the block.
  void setContentInset(const gfx::EdgeInsets& insets);
  gfx::Point minContentOffset() const;
  gfx::Point maxContentOffset() const;

  gfx::EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(const gfx::EdgeInsets& insets) { indicatorInsets_ = insets; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
  ScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
  void setIndicatorStyle(ScrollViewIndicatorStyle style) { indicatorStyle_ = style; }

  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on);
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool on) { pagingEnabled_ = on; }
  double decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(double rate);
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool on) { scrollsToTop_ = on; }

  // A finger is on the content (from touch-down to lift).
  bool isTracking() const { return tracking_; }
  // True while the current touch is the one that stopped moving content.
  bool touchStoppedMotion() const { return tracking_ && touchStoppedMotion_; }
  // The content follows a finger (from the pan's begin to release).
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  bool isZooming() const { return zooming_; }

  // ---- Zoom ----------------------------------------------------------------------------
  double minimumZoomScale() const { return minimumZoomScale_; }
  void setMinimumZoomScale(double scale);
  double maximumZoomScale() const { return maximumZoomScale_; }
  void setMaximumZoomScale(double scale);
  double zoomScale() const { return zoomScale_; }
  // Clamped to [minimum, maximum]. Animated or not, the model changes at once; the animated
  // form ends with didEndZooming after 0.3 s.
  void setZoomScale(double scale);
  void setZoomScale(double scale, bool animated);
  // Zooms so that `rect` (in the zoomed view's coordinates) fills the bounds, centred.
  void zoomToRect(const gfx::Rect& rect, bool animated);

  // The least movement that brings `rect` (content coordinates) into view.
  void scrollRectToVisible(const gfx::Rect& rect, bool animated);

  PanGestureRecognizer& panGestureRecognizer() const { return *pan_; }
  PinchGestureRecognizer& pinchGestureRecognizer() const { return *pinch_; }

 protected:
  // After every offset change, before scrollViewDidScroll (lists realise rows here).
  virtual void contentOffsetDidChange() {}

 private:
  class Pan;
  class Pinch;
  friend class Pan;
  friend class Pinch;

  enum class Motion { None, Animation, Deceleration };

  void applyOffset(const gfx::Point& offset);
  void handlePan();
  void handlePinch();
  void beginTracking();
  void endTracking();
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  gfx::Point clampOffset(const gfx::Point& offset) const;
  void startMotion(Motion kind, const gfx::Point& to, double duration);
  void stopMotion();
  void tick();
  void finishMotion();
  View* zoomView();

  std::weak_ptr<ScrollViewDelegate> delegate_;
  gfx::Size contentSize_;
  gfx::EdgeInsets contentInset_;
  gfx::EdgeInsets indicatorInsets_;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  ScrollViewIndicatorStyle indicatorStyle_ = ScrollViewIndicatorStyle::Default;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool scrollsToTop_ = true;
  double decelerationRate_ = kDecelerationRateNormal;
  bool tracking_ = false;
  bool touchStoppedMotion_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  bool zooming_ = false;
  double minimumZoomScale_ = 1;
  double maximumZoomScale_ = 1;
  double zoomScale_ = 1;
  double zoomStartScale_ = 1;

  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<PinchGestureRecognizer> pinch_;
  gfx::Point dragStartOffset_;

  Motion motion_ = Motion::None;
  gfx::Point motionFrom_;
  gfx::Point motionTo_;
  double motionStart_ = 0;
  double motionDuration_ = 0;
  std::shared_ptr<base::Timer> timer_;
};

}  // namespace ui
