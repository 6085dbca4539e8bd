// One dashed line through the middle of the bounds, horizontal or vertical.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

class TabrinDashLineView : public ui::View {
  BASE_DECLARE_CLASS(TabrinDashLineView)

 public:
  TabrinDashLineView();
  explicit TabrinDashLineView(const gfx::Rect& frame);
  ~TabrinDashLineView() override;
  static std::shared_ptr<TabrinDashLineView> create(const gfx::Rect& frame = gfx::Rect());

  // An empty pattern draws a solid line; the pattern already stored changes nothing; another
  // one is copied in and the view redrawn.
  void setDashPattern(const std::vector<double>& pattern);
  const std::vector<double>& dashPattern() const { return dashPattern_; }

  // Plain accessors; they do not redraw by themselves.
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) { lineWidth_ = width; }
  const gfx::Color& lineColor() const { return lineColor_; }
  void setLineColor(const gfx::Color& color) { lineColor_ = color; }
  double dashPhase() const { return dashPhase_; }
  void setDashPhase(double phase) { dashPhase_ = phase; }
  bool vertical() const { return vertical_; }
  void setVertical(bool vertical) { vertical_ = vertical; }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  void setDefaults();

  double lineWidth_ = 1;
  gfx::Color lineColor_;
  double dashPhase_ = 0;
  std::vector<double> dashPattern_;
  bool vertical_ = false;
};
