// ui::Slider: a value between a minimum and a maximum, dragged along a track. Continuous
// sliders send kControlEventValueChanged while the thumb moves; others once on release.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"

namespace ui {

class Slider : public Control {
  BASE_DECLARE_CLASS(Slider)

 public:
  Slider();
  explicit Slider(const gfx::Rect& frame);
  ~Slider() override;
  static std::shared_ptr<Slider> create(const gfx::Rect& frame = gfx::Rect());

  double value() const { return value_; }
  // Clamped to [minimum, maximum]; sends nothing.
  void setValue(double value) { setValue(value, false); }
  void setValue(double value, bool animated);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v);
  double maximumValue() const { return max_; }
  void setMaximumValue(double v);
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool on) { continuous_ = on; }
  const gfx::Color& minimumTrackTintColor() const { return minTint_; }
  void setMinimumTrackTintColor(const gfx::Color& c) { minTint_ = c; setNeedsDisplay(); }

  // The value a touch at `x` (bounds coordinates) selects.
  double valueForX(double x) const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  bool beginTracking(const gfx::Point& point) override;
  bool continueTracking(const gfx::Point& point) override;
  void endTracking(const gfx::Point& point) override;

 private:
  void trackTo(double x, bool send);

  double value_ = 0;
  double min_ = 0;
  double max_ = 1;
  bool continuous_ = true;
  bool changedWhileTracking_ = false;
  gfx::Color minTint_ = gfx::Color::fromRGB255(0, 122, 255);
};

}  // namespace ui
