/*
 * Draws a track in three layers with a thumb image on it, and turns drags of the thumb into values
 * reported to a weakly held delegate. tracking_ decides which way data flows. While it is false,
 * update places the thumb from the value; during a drag, moveToPositionX computes the value from
 * the thumb and update does nothing, which also keeps the two from calling each other endlessly.
 */
#include "UI/Common/Views/TabrinBufferingSlider.h"

#include <algorithm>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Common/Views/TabrinBufferingSliderDelegate.h"

BASE_REGISTER_CLASS(TabrinBufferingSlider, ui::Control)

TabrinBufferingSlider::TabrinBufferingSlider() = default;

TabrinBufferingSlider::TabrinBufferingSlider(const gfx::Rect& frame) : ui::Control(frame) {}

TabrinBufferingSlider::~TabrinBufferingSlider() = default;

void TabrinBufferingSlider::didInit() {
  ui::Control::didInit();
  beforeColor_ = gfx::Color::fromRGB255(170, 215, 226);
  bufferedColor_ = gfx::Color::fromRGB255(211, 217, 211);
  unbufferedColor_ = gfx::Color::fromRGB255(240, 240, 240);
  setBackgroundColor(gfx::Color::clear());
  setEnabled(true);
  // A drag on the bar must never open the side menu.
  setIgnoreGlobalPanGesture(true);
  currentThumbView_ = ui::ImageView::create(gfx::Rect(0, 0, kThumbSize, kThumbSize));
  currentThumbView_->setImage(gfx::Image::named("common_music_btn_pointer"));
  // Touches must reach the slider itself, whose beginTracking tests them against the thumb.
  currentThumbView_->setUserInteractionEnabled(false);
  addSubview(currentThumbView_);
  update();
}

void TabrinBufferingSlider::setValue(float value) {
  // std::clamp needs its lower bound not to exceed the upper one, so a negative maximum counts as
  // 0. With a maximum of 100, a value of 120 becomes 100.
  value_ = std::clamp(value, 0.f, std::max(maximumValue_, 0.f));
  update();
}

void TabrinBufferingSlider::setBufferedValue(float value) {
  bufferedValue_ = value;
  setNeedsDisplay();
}

void TabrinBufferingSlider::setSliderLineWidth(float width) {
  sliderLineWidth_ = width;
  setNeedsLayout();
}

std::shared_ptr<gfx::Image> TabrinBufferingSlider::currentThumbImage() const { return currentThumbView_->image(); }

void TabrinBufferingSlider::setCurrentThumbImage(std::shared_ptr<gfx::Image> image) {
  currentThumbView_->setImage(std::move(image));
}

float TabrinBufferingSlider::trackWidth() const { return float(bounds().size.width) - 2 * marginX_; }

// With a track of 200 and a maximum of 120, a value of 30 gives 50. A maximum of 0 gives no width
// instead of a division by zero.
float TabrinBufferingSlider::currentWidth() const {
  return maximumValue_ > 0 ? value_ * trackWidth() / maximumValue_ : 0.f;
}

float TabrinBufferingSlider::bufferedWidth() const {
  return maximumValue_ > 0 ? bufferedValue_ * trackWidth() / maximumValue_ : 0.f;
}

void TabrinBufferingSlider::update() {
  // During a drag the finger owns the thumb, so a value set from outside, such as playback
  // progress, does not pull it away.
  if (tracking_) return;
  float x = marginX_;
  if (maximumValue_ > 0) x += currentWidth();
  moveToPositionX(x);
  setNeedsDisplay();
}

void TabrinBufferingSlider::moveToPositionX(float x) {
  if (currentThumbView_) currentThumbView_->setCenter(gfx::Point(x, bounds().size.height / 2));
  // Calls from update end here: they only place the thumb and tell the delegate nothing.
  if (!tracking_) return;
  const float track = trackWidth();
  // The reverse of currentWidth: with a margin of 10, a track of 200 and a maximum of 120, x = 60
  // gives 120 * 50 / 200 = 30.
  float value = track > 0 ? maximumValue_ * (x - marginX_) / track : 0.f;
  value = std::clamp(value, 0.f, std::max(maximumValue_, 0.f));
  setValue(value);
  tellDelegate(&TabrinBufferingSliderDelegate::actionChangeProgress);
}

void TabrinBufferingSlider::handleTouches(const gfx::Point& point) {
  // The offset stored at the start of the drag keeps the thumb from jumping to the finger. Grabbed
  // at 65 with its centre at 60, it has an offset of -5, so a finger at 85 puts it at 80.
  float x = startDelt_ + float(point.x);
  if (x < marginX_) x = marginX_;
  // The thumb cannot pass the buffered part and stops 0.1 short of its end: with a margin of 10
  // and 100 buffered, anything beyond 110 becomes 109.9.
  if (x > marginX_ + bufferedWidth()) x = marginX_ + bufferedWidth() - 0.1f;
  // Nothing buffered keeps the thumb at the left end.
  if (x < marginX_) x = marginX_;
  moveToPositionX(x);
}

void TabrinBufferingSlider::layoutSubviews() {
  if (currentThumbView_) {
    // Keeps x and only centres the thumb vertically; this also works during a drag, when update
    // returns at once.
    currentThumbView_->setCenter(gfx::Point(currentThumbView_->center().x, bounds().size.height / 2));
  }
  update();
}

void TabrinBufferingSlider::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const double y = (bounds().size.height - sliderLineWidth_) / 2;
  // The order matters: all three layers start at the left margin, so the buffered part must cover
  // the full track and the played part must cover both.
  context.setFillColor(unbufferedColor_);
  context.fillRect(gfx::Rect(marginX_, y, trackWidth(), sliderLineWidth_));
  context.setFillColor(bufferedColor_);
  context.fillRect(gfx::Rect(marginX_, y, bufferedWidth(), sliderLineWidth_));
  context.setFillColor(beforeColor_);
  context.fillRect(gfx::Rect(marginX_, y, currentWidth(), sliderLineWidth_));
}

bool TabrinBufferingSlider::beginTracking(const gfx::Point& point) {
  // A negative inset enlarges the thumb's frame, so a touch slightly beside it still grabs it.
  // Touches further away are accepted but leave tracking_ false, and the later calls then move
  // nothing.
  const gfx::Rect grab = currentThumbView_->frame().insetBy(-kThumbSlop, -kThumbSlop);
  if (!grab.contains(point)) return true;
  tracking_ = true;
  startDelt_ = float(currentThumbView_->center().x - point.x);
  tellDelegate(&TabrinBufferingSliderDelegate::actionBeginChangingProgress);
  return true;
}

bool TabrinBufferingSlider::continueTracking(const gfx::Point& point) {
  if (tracking_) handleTouches(point);
  return true;
}

void TabrinBufferingSlider::endTracking(const gfx::Point& point) {
  (void)point;
  // A touch that did not start on the thumb moves nothing: the thumb keeps showing the value.
  if (!tracking_) return;
  // Cleared before update, which would otherwise return without placing the thumb. The delegate is
  // told in between, so a value it sets in the callback is already the one shown.
  tracking_ = false;
  tellDelegate(&TabrinBufferingSliderDelegate::actionEndChangingProgress);
  update();
}

void TabrinBufferingSlider::cancelTracking() {
  tracking_ = false;
  tellDelegate(&TabrinBufferingSliderDelegate::actionEndChangingProgress);
  update();
}

// Takes a pointer to a delegate method without arguments. The locked reference keeps the delegate
// alive during the call, and nothing happens once it is gone.
template <class Call>
void TabrinBufferingSlider::tellDelegate(Call call) {
  if (auto delegate = delegate_.lock()) ((*delegate).*call)();
}
