// The progress bar of the audio and video controls: a thin track showing the played part, the
// buffered part and the rest, and a thumb the user drags within the buffered part only. It
// knows no player: its owner feeds it the position (value), the total (maximumValue) and the
// buffered length (bufferedValue), in one unit, and hears the drag through its delegate.
// While a drag runs, values from outside are stored but move nothing; the thumb stays under
// the finger until the drag ends.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
}
class TabrinBufferingSliderDelegate;

class TabrinBufferingSlider : public ui::Control {
  BASE_DECLARE_CLASS(TabrinBufferingSlider)

 public:
  void didInit() override;
  static constexpr double kThumbSize = 15;
  static constexpr double kThumbSlop = 10;  // a drag may start this far around the thumb

  TabrinBufferingSlider();
  explicit TabrinBufferingSlider(const gfx::Rect& frame);
  ~TabrinBufferingSlider() override;

  float value() const { return value_; }
  // Clamped to 0 ... maximumValue.
  void setValue(float value);
  float maximumValue() const { return maximumValue_; }
  // Stored as is; shown at the next update().
  void setMaximumValue(float value) { maximumValue_ = value; }
  float bufferedValue() const { return bufferedValue_; }
  void setBufferedValue(float value);
  float sliderLineWidth() const { return sliderLineWidth_; }
  void setSliderLineWidth(float width);
  float marginX() const { return marginX_; }
  void setMarginX(float margin) { marginX_ = margin; }
  std::shared_ptr<gfx::Image> currentThumbImage() const;
  void setCurrentThumbImage(std::shared_ptr<gfx::Image> image);
  const gfx::Color& beforeColor() const { return beforeColor_; }
  void setBeforeColor(const gfx::Color& color) { beforeColor_ = color; setNeedsDisplay(); }
  const gfx::Color& bufferedColor() const { return bufferedColor_; }
  void setBufferedColor(const gfx::Color& color) { bufferedColor_ = color; setNeedsDisplay(); }
  const gfx::Color& unbufferedColor() const { return unbufferedColor_; }
  void setUnbufferedColor(const gfx::Color& color) { unbufferedColor_ = color; setNeedsDisplay(); }
  std::weak_ptr<TabrinBufferingSliderDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<TabrinBufferingSliderDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<ui::ImageView>& currentThumbView() const { return currentThumbView_; }
  // A drag that began on the thumb is under way.
  bool tracking() const { return tracking_; }

  // Track lengths, in points, of the played and the buffered part.
  float currentWidth() const;
  float bufferedWidth() const;
  // Places the thumb for the value and redraws, unless a drag runs.
  void update();
  // Moves the thumb's centre to x; during a drag also sets the value and tells the delegate.
  void moveToPositionX(float x);
  // A touch at `point` becomes a thumb position within the buffered part.
  void handleTouches(const gfx::Point& point);

  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  bool beginTracking(const gfx::Point& point) override;
  bool continueTracking(const gfx::Point& point) override;
  void endTracking(const gfx::Point& point) override;
  void cancelTracking() override;

 private:
  float trackWidth() const;
  template <class Call>
  void tellDelegate(Call call);

  float value_ = 0;
  float maximumValue_ = 1;
  float bufferedValue_ = 0;
  float sliderLineWidth_ = 3;
  float marginX_ = 5;
  gfx::Color beforeColor_;
  gfx::Color bufferedColor_;
  gfx::Color unbufferedColor_;
  std::weak_ptr<TabrinBufferingSliderDelegate> delegate_;
  std::shared_ptr<ui::ImageView> currentThumbView_;
  bool tracking_ = false;
  float startDelt_ = 0;
};
