// A piece of a rounded card: a shape filling the view, rounded at radius 6 on the top corners
// (closeTop), the bottom ones (closeBottom), both or neither, filled and outlined 1 point wide.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ShapeLayer;
}

class RoundRectCellBgView : public ui::View {
  BASE_DECLARE_CLASS(RoundRectCellBgView)

 public:
  static constexpr double kCornerRadius = 6;

  RoundRectCellBgView();
  explicit RoundRectCellBgView(const gfx::Rect& frame);
  ~RoundRectCellBgView() override;
  static std::shared_ptr<RoundRectCellBgView> create(const gfx::Rect& frame = gfx::Rect());

  bool closeTop() const { return closeTop_; }
  void setCloseTop(bool on) { closeTop_ = on; }
  bool closeBottom() const { return closeBottom_; }
  void setCloseBottom(bool on) { closeBottom_ = on; }

  // The view stays transparent; a colour becomes the shape's fill.
  void setBackgroundColor(const gfx::Color& color) override;
  // The colour becomes the outline's; the outline is always 1 point wide.
  void configureLineColor(const gfx::Color& color, double width);
  ui::ShapeLayer& shapeLayer() const { return *shape_; }

  void layoutSubviews() override;

 private:
  void setUp();

  std::shared_ptr<ui::ShapeLayer> shape_;
  bool closeTop_ = false;
  bool closeBottom_ = false;
};
