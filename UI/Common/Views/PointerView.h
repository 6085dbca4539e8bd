// A coloured band along the bottom edge with an optional triangular pointer rising from the
// band to the top edge at a chosen x; band and pointer are one filled path of a shape layer.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

namespace ui {
class ShapeLayer;
}

class PointerView : public ui::View {
  BASE_DECLARE_CLASS(PointerView)

 public:
  PointerView();
  explicit PointerView(const gfx::Rect& frame);
  ~PointerView() override;
  static std::shared_ptr<PointerView> create(const gfx::Rect& frame);
  void didInit() override;

  // Draws the band and the pointer at x, and remembers x.
  void pointToPositionX(double x);
  // Draws the band alone; layout passes no longer bring the pointer back.
  void hidePointer();

  double pointX() const { return pointX_; }
  // Plain accessors; they do not redraw.
  double bottomHeight() const { return bottomHeight_; }
  void setBottomHeight(double height) { bottomHeight_ = height; }
  const gfx::Color& clipColor() const { return clipColor_; }
  void setClipColor(const gfx::Color& color) { clipColor_ = color; }

  // The layer holding the path (it covers the bounds).
  ui::ShapeLayer& shapeLayer() const { return *shapeLayer_; }

  void layoutSubviews() override;

 private:
  void draw(bool withPointer, double x);

  std::shared_ptr<ui::ShapeLayer> shapeLayer_;
  double pointX_ = 0;
  double bottomHeight_ = 0;
  gfx::Color clipColor_ = gfx::Color::black();
};
