/*
 * Records drawing steps as a flat list of elements, each tagged with a kind that decides which of
 * its fields are read. The factories make a fresh path and hand over to the matching add method,
 * so both ways of building give the same element. Transforming, measuring and drawing walk that
 * one list, and addToContext replays it in the order of the calls that filled it.
 */
#include "Platform/Kit/BezierPath.h"

#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"

namespace ui {

std::shared_ptr<BezierPath> BezierPath::withRect(const gfx::Rect& rect) {
  auto path = std::make_shared<BezierPath>();
  path->addRect(rect);
  return path;
}

std::shared_ptr<BezierPath> BezierPath::withOvalInRect(const gfx::Rect& rect) {
  auto path = std::make_shared<BezierPath>();
  path->addOval(rect);
  return path;
}

std::shared_ptr<BezierPath> BezierPath::withRoundedRect(const gfx::Rect& rect, double radius,
                                                        unsigned corners) {
  auto path = std::make_shared<BezierPath>();
  path->addRoundedRect(rect, radius, corners);
  return path;
}

std::shared_ptr<BezierPath> BezierPath::withArc(const gfx::Point& center, double radius,
                                                double startAngle, double endAngle,
                                                bool clockwise) {
  auto path = std::make_shared<BezierPath>();
  path->addArc(center, radius, startAngle, endAngle, clockwise);
  return path;
}

void BezierPath::moveTo(const gfx::Point& p) {
  Element e{Kind::Move, {p, {}, {}}, {}};
  elements_.push_back(e);
}

void BezierPath::lineTo(const gfx::Point& p) {
  Element e{Kind::Line, {p, {}, {}}, {}};
  elements_.push_back(e);
}

void BezierPath::curveTo(const gfx::Point& end, const gfx::Point& cp1, const gfx::Point& cp2) {
  // The end point comes first in the arguments but is stored last, as bounds and addToContext read
  // the slots as cp1, cp2, end.
  Element e{Kind::Curve, {cp1, cp2, end}, {}};
  elements_.push_back(e);
}

void BezierPath::addArc(const gfx::Point& center, double radius, double startAngle,
                        double endAngle, bool clockwise) {
  // The centre takes slot 0, and the angles are kept as given until the context receives them.
  Element e{Kind::Arc, {center, {}, {}}, {}};
  e.radius = radius;
  e.start = startAngle;
  e.end = endAngle;
  e.clockwise = clockwise;
  elements_.push_back(e);
}

void BezierPath::addRect(const gfx::Rect& rect) {
  Element e{Kind::Rect, {}, rect};
  elements_.push_back(e);
}

void BezierPath::addRoundedRect(const gfx::Rect& rect, double radius, unsigned corners) {
  Element e{Kind::RoundedRect, {}, rect};
  e.radius = radius;
  e.corners = corners;
  elements_.push_back(e);
}

void BezierPath::addOval(const gfx::Rect& rect) {
  Element e{Kind::Oval, {}, rect};
  elements_.push_back(e);
}

void BezierPath::close() {
  Element e{Kind::Close, {}, {}};
  elements_.push_back(e);
}

void BezierPath::append(const BezierPath& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

void BezierPath::applyTransform(const gfx::AffineTransform& t) {
  // The root of the determinant's size is the mean scale of both axes: a = 2, d = 8, b = c = 0
  // gives sqrt(16) = 4, and a pure rotation gives 1, which leaves radii alone.
  double scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
  for (auto& e : elements_) {
    // All three slots are transformed whatever the kind; those a kind does not use are not read
    // later.
    for (auto& p : e.p) p = t.apply(p);
    // Plain rects and ovals hold a radius of 0, so the scaling changes rounded rects alone.
    if (e.kind == Kind::Rect || e.kind == Kind::RoundedRect || e.kind == Kind::Oval) {
      e.rect = t.apply(e.rect);
      e.radius *= scale;
    }
    if (e.kind == Kind::Arc) e.radius *= scale;
  }
}

gfx::Rect BezierPath::bounds() const {
  // A path that is empty or holds nothing but closes returns this null rect unchanged.
  gfx::Rect box = gfx::Rect::null();
  auto addPoint = [&box](const gfx::Point& p) { box = box.unionWith(gfx::Rect(p.x, p.y, 0, 0)); };
  for (const auto& e : elements_) {
    switch (e.kind) {
      case Kind::Move:
      case Kind::Line:
        addPoint(e.p[0]);
        break;
      case Kind::Curve:
        // A Bezier curve stays within the hull of its end and control points, so the box contains
        // it but may be larger.
        for (const auto& p : e.p) addPoint(p);
        break;
      case Kind::Arc:
        // The whole circle counts, whatever the angles: centre (10, 10) and radius 5 give the rect
        // (5, 5, 10, 10).
        box = box.unionWith(gfx::Rect(e.p[0].x - e.radius, e.p[0].y - e.radius, 2 * e.radius,
                                      2 * e.radius));
        break;
      case Kind::Rect:
      case Kind::RoundedRect:
      case Kind::Oval:
        box = box.unionWith(e.rect.standardized());
        break;
      case Kind::Close:
        break;
    }
  }
  return box;
}

// No new path is begun here, so the elements join whatever the context's current path already
// holds.
void BezierPath::addToContext(gfx::GraphicsContext& context) const {
  for (const auto& e : elements_) {
    switch (e.kind) {
      case Kind::Move:
        context.moveTo(e.p[0].x, e.p[0].y);
        break;
      case Kind::Line:
        context.lineTo(e.p[0].x, e.p[0].y);
        break;
      case Kind::Curve:
        context.addCurveTo(e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        break;
      case Kind::Arc:
        context.addArc(e.p[0].x, e.p[0].y, e.radius, e.start, e.end, e.clockwise);
        break;
      case Kind::Rect:
        context.addRect(e.rect);
        break;
      case Kind::RoundedRect:
        context.addRoundedRect(e.rect, e.radius, e.corners);
        break;
      case Kind::Oval:
        context.addEllipseInRect(e.rect);
        break;
      case Kind::Close:
        context.closePath();
        break;
    }
  }
}

}  // namespace ui
