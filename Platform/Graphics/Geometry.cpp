/*
 * Implements the rect and affine-transform operations that are too long for the header. Rect
 * methods first deal with the null rect, whose infinite origin would spoil the arithmetic, then
 * work from the min/max edges so that negative sizes behave. Transform methods build on concat,
 * with the new operation on the left so that it acts first.
 */
#include "Platform/Graphics/Geometry.h"

#include <algorithm>

namespace gfx {

Rect Rect::standardized() const {
  if (isNull()) return *this;
  return Rect(minX(), minY(), width(), height());
}

Rect Rect::integral() const {
  if (isNull()) return *this;
  // Rounds the edges, not the size: x 0.5 with width 1.2 spans 0.5 to 1.7 and becomes 0 to 2.
  double x0 = std::floor(minX()), y0 = std::floor(minY());
  double x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::insetBy(double dx, double dy) const {
  if (isNull()) return *this;
  Rect r = standardized();
  r.origin.x += dx;
  r.origin.y += dy;
  r.size.width -= 2 * dx;
  r.size.height -= 2 * dy;
  // A width of 10 inset by 5 leaves a valid zero-width rect; inset by 6 it would be -2, so the
  // result is null.
  if (r.size.width < 0 || r.size.height < 0) return null();
  return r;
}

Rect Rect::insetBy(const EdgeInsets& e) const {
  if (isNull()) return *this;
  Rect r = standardized();
  r.origin.x += e.left;
  r.origin.y += e.top;
  r.size.width -= e.left + e.right;
  r.size.height -= e.top + e.bottom;
  if (r.size.width < 0 || r.size.height < 0) return null();
  return r;
}

Rect Rect::offsetBy(double dx, double dy) const {
  if (isNull()) return *this;
  Rect r = standardized();
  r.origin.x += dx;
  r.origin.y += dy;
  return r;
}

Rect Rect::unionWith(const Rect& other) const {
  // A null operand has to be dropped before the min/max below: its infinite edges would make the
  // union infinitely wide.
  if (isNull()) return other.standardized();
  if (other.isNull()) return standardized();
  double x0 = std::min(minX(), other.minX()), y0 = std::min(minY(), other.minY());
  double x1 = std::max(maxX(), other.maxX()), y1 = std::max(maxY(), other.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::intersection(const Rect& other) const {
  if (isNull() || other.isNull()) return null();
  double x0 = std::max(minX(), other.minX()), y0 = std::max(minY(), other.minY());
  double x1 = std::min(maxX(), other.maxX()), y1 = std::min(maxY(), other.maxY());
  if (x1 < x0 || y1 < y0) return null();
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Rect::intersects(const Rect& other) const {
  Rect r = intersection(other);
  // Stricter than a non-null intersection: rects that only share an edge overlap in a zero-area
  // rect and give false.
  return !r.isNull() && !r.isEmpty();
}

bool Rect::contains(const Point& p) const {
  if (isNull()) return false;
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& other) const {
  if (isNull() || other.isNull()) return false;
  // Closed on all four sides, unlike the point test, so a rect contains itself.
  return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
         other.maxY() <= maxY();
}

AffineTransform AffineTransform::makeRotation(double radians) {
  double s = std::sin(radians), c = std::cos(radians);
  // Snap the values of exact quarter turns, so rotating by pi/2 gives clean integers.
  auto snap = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
  s = snap(s);
  c = snap(c);
  // The x axis maps to (c, s) and the y axis to (-s, c).
  return {c, s, -s, c, 0, 0};
}

bool AffineTransform::nearlyEquals(const AffineTransform& o, double tolerance) const {
  return nearlyEqual(a, o.a, tolerance) && nearlyEqual(b, o.b, tolerance) &&
         nearlyEqual(c, o.c, tolerance) && nearlyEqual(d, o.d, tolerance) &&
         nearlyEqual(tx, o.tx, tolerance) && nearlyEqual(ty, o.ty, tolerance);
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  // Row-vector convention: p * this * t.
  return {a * t.a + b * t.c,          a * t.b + b * t.d,
          c * t.a + d * t.c,          c * t.b + d * t.d,
          tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translate(double x, double y) const {
  return makeTranslation(x, y).concat(*this);
}

AffineTransform AffineTransform::scale(double sx, double sy) const {
  return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotate(double radians) const {
  return makeRotation(radians).concat(*this);
}

bool AffineTransform::isInvertible() const {
  double det = a * d - b * c;
  // Only an exact zero, infinite or NaN determinant fails; a tiny one still counts as invertible.
  return std::isfinite(det) && det != 0;
}

AffineTransform AffineTransform::inverted() const {
  double det = a * d - b * c;
  // The same test as isInvertible, which callers can ask first, since the result alone doesn't
  // reveal a failure.
  if (!std::isfinite(det) || det == 0) return *this;
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone through the inverse linear part: scale 2 with tx 10 gives ia 0.5 and
  // tx -5, which takes 16 back to 3.
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(const Point& p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::apply(const Size& s) const {
  return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& r) const {
  // Infinity times a zero coefficient would give NaN corners.
  if (r.isNull()) return r;
  // All four corners are needed, since a rotation can make any of them the extreme. A 10 by 20
  // rect at the origin turned by pi/2 becomes x -20 to 0, y 0 to 10.
  Point p[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())),
                apply(Point(r.minX(), r.maxY())), apply(Point(r.maxX(), r.maxY()))};
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Point& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace gfx
