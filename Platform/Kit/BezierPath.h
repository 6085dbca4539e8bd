// ui::BezierPath: a path kept as a value (move, line, curve, arc, rect, rounded rect, close),
// so a shape layer or a shadow can hold one and draw it later into any GraphicsContext.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class GraphicsContext;
}

namespace ui {

class BezierPath {
 public:
  BezierPath() = default;

  static std::shared_ptr<BezierPath> withRect(const gfx::Rect& rect);
  static std::shared_ptr<BezierPath> withOvalInRect(const gfx::Rect& rect);
  // `corners` is a gfx::RectCorner mask (all four by default).
  static std::shared_ptr<BezierPath> withRoundedRect(const gfx::Rect& rect, double radius,
                                                     unsigned corners = 0xfu);
  static std::shared_ptr<BezierPath> withArc(const gfx::Point& center, double radius,
                                             double startAngle, double endAngle,
                                             bool clockwise);

  void moveTo(const gfx::Point& p);
  void lineTo(const gfx::Point& p);
  void curveTo(const gfx::Point& end, const gfx::Point& cp1, const gfx::Point& cp2);
  void addArc(const gfx::Point& center, double radius, double startAngle, double endAngle,
              bool clockwise);
  void addRect(const gfx::Rect& rect);
  void addRoundedRect(const gfx::Rect& rect, double radius, unsigned corners = 0xfu);
  void addOval(const gfx::Rect& rect);
  void close();
  void append(const BezierPath& other);
  // Applies `t` to every point (arcs are kept as arcs only under translations; a general
  // transform turns them into their transformed bounding points, which is enough here).
  void applyTransform(const gfx::AffineTransform& t);

  bool isEmpty() const { return elements_.empty(); }
  // The control-point bounding box (the null rect when empty).
  gfx::Rect bounds() const;

  // Adds the path to the context's current path (it does not fill or stroke).
  void addToContext(gfx::GraphicsContext& context) const;

 private:
  enum class Kind { Move, Line, Curve, Arc, Rect, RoundedRect, Oval, Close };
  struct Element {
    Kind kind;
    gfx::Point p[3];
    gfx::Rect rect;
    double radius = 0;
    double start = 0;
    double end = 0;
    bool clockwise = false;
    unsigned corners = 0;
  };
  std::vector<Element> elements_;
};

}  // namespace ui
