#pragma once

// Points, sizes, rects, insets and affine transforms in double-precision "points".
// Everything here is a plain value type; no allocation, no platform dependencies.

#include <cmath>

namespace gfx {

// Comparison tolerance for geometry that went through arithmetic (transforms, divisions).
inline constexpr double kGeometryEpsilon = 1e-9;

inline bool nearlyEqual(double a, double b, double tolerance = kGeometryEpsilon) {
  return std::fabs(a - b) <= tolerance;
}

struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  constexpr Point(double px, double py) : x(px), y(py) {}

  friend constexpr bool operator==(const Point&, const Point&) = default;
  constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  bool nearlyEquals(const Point& o, double tolerance = kGeometryEpsilon) const {
    return nearlyEqual(x, o.x, tolerance) && nearlyEqual(y, o.y, tolerance);
  }
};

struct Size {
  double width = 0;
  double height = 0;

  constexpr Size() = default;
  constexpr Size(double w, double h) : width(w), height(h) {}

  friend constexpr bool operator==(const Size&, const Size&) = default;
  // A size with no area (either side zero or negative).
  constexpr bool isEmpty() const { return !(width > 0) || !(height > 0); }
  bool nearlyEquals(const Size& o, double tolerance = kGeometryEpsilon) const {
    return nearlyEqual(width, o.width, tolerance) && nearlyEqual(height, o.height, tolerance);
  }
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  constexpr EdgeInsets() = default;
  constexpr EdgeInsets(double t, double l, double b, double r)
      : top(t), left(l), bottom(b), right(r) {}

  friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
  constexpr bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
};

// A rect is an origin plus a size. The size may be negative (as produced by arithmetic);
// the min/max accessors and every operation work on the standardized form. The "null" rect
// (infinite origin) is what an empty intersection returns, so callers can tell "no overlap"
// from "a zero-area rect at a place".
struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}

  static Rect null() { return Rect(INFINITY, INFINITY, 0, 0); }
  static constexpr Rect zero() { return Rect(); }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
  bool nearlyEquals(const Rect& o, double tolerance = kGeometryEpsilon) const {
    return origin.nearlyEquals(o.origin, tolerance) && size.nearlyEquals(o.size, tolerance);
  }

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return std::fabs(size.width); }
  double height() const { return std::fabs(size.height); }

  double minX() const { return size.width >= 0 ? origin.x : origin.x + size.width; }
  double maxX() const { return size.width >= 0 ? origin.x + size.width : origin.x; }
  double midX() const { return origin.x + size.width / 2; }
  double minY() const { return size.height >= 0 ? origin.y : origin.y + size.height; }
  double maxY() const { return size.height >= 0 ? origin.y + size.height : origin.y; }
  double midY() const { return origin.y + size.height / 2; }
  Point center() const { return {midX(), midY()}; }

  bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
  // Null, or zero width or zero height.
  bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

  // Positive width and height, same area.
  Rect standardized() const;
  // Floor the minimum, ceil the maximum.
  Rect integral() const;
  // Shrinks by dx on both horizontal sides and dy on both vertical sides (negative grows).
  // A result with negative width or height is the null rect.
  Rect insetBy(double dx, double dy) const;
  Rect insetBy(const EdgeInsets& insets) const;
  Rect offsetBy(double dx, double dy) const;
  // Smallest rect containing both; a null operand is ignored.
  Rect unionWith(const Rect& other) const;
  // Overlap of both; the null rect when they do not overlap (touching edges give a
  // zero-area rect, not null).
  Rect intersection(const Rect& other) const;
  bool intersects(const Rect& other) const;
  // Half-open: the min edges are inside, the max edges are not.
  bool contains(const Point& p) const;
  bool contains(const Rect& other) const;
};

// Returns true when both rects match to within `tolerance` in every component.
inline bool rectsNearlyEqual(const Rect& a, const Rect& b, double tolerance = 1e-6) {
  return a.nearlyEquals(b, tolerance);
}

// The affine matrix
//   | a  b  0 |
//   | c  d  0 |
//   | tx ty 1 |
// applied to row vectors: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// With y pointing down (screen coordinates), a positive rotation angle turns clockwise
// on screen, the same as the phone's z rotation.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(double pa, double pb, double pc, double pd, double ptx, double pty)
      : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

  static constexpr AffineTransform identity() { return {}; }
  static constexpr AffineTransform makeTranslation(double x, double y) {
    return {1, 0, 0, 1, x, y};
  }
  static constexpr AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Rotation about z by `radians`.
  static AffineTransform makeRotation(double radians);

  friend constexpr bool operator==(const AffineTransform&, const AffineTransform&) = default;
  bool nearlyEquals(const AffineTransform& o, double tolerance = 1e-9) const;
  bool isIdentity() const { return *this == identity(); }

  // `this` followed by `then`: applying the result equals applying this, then `then`.
  AffineTransform concat(const AffineTransform& then) const;
  // These prepend the operation, so it acts first on points (like the phone's
  // "transform = Translate(transform, ...)"): t.translate(x, y) == makeTranslation(x, y).concat(t).
  AffineTransform translate(double x, double y) const;
  AffineTransform scale(double sx, double sy) const;
  AffineTransform rotate(double radians) const;
  bool isInvertible() const;
  // The inverse; a singular transform is returned unchanged (the phone's rule).
  AffineTransform inverted() const;

  Point apply(const Point& p) const;
  // Sizes take the linear part only (no translation).
  Size apply(const Size& s) const;
  // The bounding box of the transformed corners.
  Rect apply(const Rect& r) const;
};

}  // namespace gfx
