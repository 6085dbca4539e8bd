// BlurOverlayView: a transparent veil of white over everything outside a round hole, with a
// 25-point soft edge fading to clear inside the hole's rim. It takes no touches.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class BlurOverlayView : public ui::View {
  BASE_DECLARE_CLASS(BlurOverlayView)

 public:
  static constexpr float kInitialRadius = 80;
  static constexpr float kSoftEdge = 25;

  BlurOverlayView();
  explicit BlurOverlayView(const gfx::Rect& frame);
  ~BlurOverlayView() override;
  static std::shared_ptr<BlurOverlayView> create(const gfx::Rect& frame);

  // Moves the hole, keeping its radius.
  void setCircleCenter(const gfx::Point& center);
  gfx::Point circleCenter() const { return _circleCenter; }
  // Changes the radius, keeping the hole's centre.
  void setRadius(float radius);
  float radius() const { return _radius; }
  // The square around the hole.
  const gfx::Rect& holeRect() const { return holeRect_; }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  float _radius = kInitialRadius;
  gfx::Point _circleCenter;
  gfx::Rect holeRect_;
};
