// ui::ShapeLayer: a layer that draws a path: filled (black by default; clear for none), then
// stroked when a stroke colour is set.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/Layer.h"

namespace ui {

class BezierPath;

class ShapeLayer : public Layer {
  BASE_DECLARE_CLASS(ShapeLayer)

 public:
  ShapeLayer();
  ~ShapeLayer() override;

  static std::shared_ptr<ShapeLayer> create() { return base::make<ShapeLayer>(); }

  const std::shared_ptr<const BezierPath>& path() const { return path_; }
  void setPath(std::shared_ptr<const BezierPath> path) {
    path_ = std::move(path);
    setNeedsRedraw();
  }
  const gfx::Color& fillColor() const { return fillColor_; }
  void setFillColor(const gfx::Color& color) {
    fillColor_ = color;
    setNeedsRedraw();
  }
  const gfx::Color& strokeColor() const { return strokeColor_; }
  void setStrokeColor(const gfx::Color& color) {
    strokeColor_ = color;
    setNeedsRedraw();
  }
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) {
    lineWidth_ = width < 0 ? 0 : width;
    setNeedsRedraw();
  }
  const std::vector<double>& lineDashPattern() const { return dash_; }
  void setLineDashPattern(std::vector<double> dash) {
    dash_ = std::move(dash);
    setNeedsRedraw();
  }
  double lineDashPhase() const { return dashPhase_; }
  void setLineDashPhase(double phase) {
    dashPhase_ = phase;
    setNeedsRedraw();
  }
  // The visible part of the stroke, 0..1 (only whole-path values 0 and 1 are honoured).
  double strokeEnd() const { return strokeEnd_; }
  void setStrokeEnd(double end) {
    strokeEnd_ = end;
    setNeedsRedraw();
  }

  void drawInContext(gfx::GraphicsContext& context) override;

 private:
  std::shared_ptr<const BezierPath> path_;
  gfx::Color fillColor_ = gfx::Color::black();
  gfx::Color strokeColor_;
  double lineWidth_ = 1;
  std::vector<double> dash_;
  double dashPhase_ = 0;
  double strokeEnd_ = 1;
};

}  // namespace ui
