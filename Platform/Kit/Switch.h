// ui::Switch: an on/off control (51 x 31). A tap toggles it and sends
// kControlEventValueChanged; setOn() from code sends nothing.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"

namespace ui {

class Switch : public Control {
  BASE_DECLARE_CLASS(Switch)

 public:
  static constexpr double kWidth = 51;
  static constexpr double kHeight = 31;

  Switch();
  explicit Switch(const gfx::Rect& frame);  // the size is always 51 x 31
  ~Switch() override;
  static std::shared_ptr<Switch> create(const gfx::Rect& frame = gfx::Rect());

  bool isOn() const { return on_; }
  void setOn(bool on) { setOn(on, false); }
  // The knob's slide is not tweened: the state changes at once either way.
  void setOn(bool on, bool animated);
  const gfx::Color& onTintColor() const { return onTint_; }
  void setOnTintColor(const gfx::Color& color);

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  void endTracking(const gfx::Point& point) override;

 private:
  bool on_ = false;
  gfx::Color onTint_ = gfx::Color::fromRGB255(76, 217, 100);
};

}  // namespace ui
