/*
 * Draws shapes, gradients, images and text on a cairo context that it borrows. Cairo keeps the
 * transform, clip, path and line settings, while a parallel stack of State records keeps the
 * colours, alpha and font; save and restore move both together. Path methods add to cairo's
 * current path, and fillPath, strokePath and clip consume it. Images go through drawPart, directly
 * or as nine slices. Text is laid out by TextMeasurer, offered line by line to an optional
 * per-thread watcher that may change its colour, and then drawn by PangoSupport under the text
 * lock.
 */
#include "Platform/Graphics/GraphicsContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImagePixels.h"
#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace gfx {

// The part of the graphics state that cairo does not hold in this form: cairo has one current
// source, so separate fill and stroke colours are kept here and turned into a source just before
// each drawing call.
struct GraphicsContext::State {
  Color fill = Color::black();
  Color stroke = Color::black();
  double alpha = 1.0;
  Font font = Font::systemFont(12);
};

namespace {

cairo_t* asCairo(void* p) { return static_cast<cairo_t*>(p); }

cairo_pattern_t* patternForImage(const Image& image, cairo_extend_t extend) {
  cairo_pattern_t* p = cairo_pattern_create_for_surface(image.pixels()->drawingSurface());
  cairo_pattern_set_extend(p, extend);
  cairo_matrix_t m;
  // A pattern matrix maps user space to pattern space, so it scales up by the image's pixels per
  // point: at scale 2 a 20-pixel image covers 10 points. The caller owns the returned pattern and
  // must destroy it.
  cairo_matrix_init_scale(&m, image.scale(), image.scale());
  cairo_pattern_set_matrix(p, &m);
  return p;
}

// Paints pixel rect `src` of `surface` into point rect `dst`, stretched or tiled.
void drawPart(cairo_t* cr, cairo_surface_t* surface, double imageScale, const Rect& src,
              const Rect& dst, bool tile, double alpha) {
  // An empty part is normal here: a nine-slice image with a zero cap yields such slices. Returning
  // early also keeps the divisions by dst below away from zero.
  if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dst.minX(), dst.minY(), dst.width(), dst.height());
  cairo_clip(cr);
  // Moves the origin to the corner of dst, because the pattern starts at the user-space origin
  // when it is set as the source. Tiles therefore begin at that corner.
  cairo_translate(cr, dst.minX(), dst.minY());
  cairo_pattern_t* pattern;
  if (tile) {
    // The sub-surface limits the repeat to this part; repeating the whole surface would bring in
    // the other slices. The pattern holds its own reference, so the part can be released at once.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface, src.minX(), src.minY(), src.width(), src.height());
    pattern = cairo_pattern_create_for_surface(part);
    cairo_surface_destroy(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, imageScale, imageScale);
    cairo_pattern_set_matrix(pattern, &m);
  } else {
    // Pad past the part's edges with its own edge pixels, not the neighbouring slice.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface, src.minX(), src.minY(), src.width(), src.height());
    pattern = cairo_pattern_create_for_surface(part);
    cairo_surface_destroy(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    // Pixels per point along each axis, again from user space to pattern space: 10 source pixels
    // over 40 points give 0.25. The image scale plays no role when stretching.
    cairo_matrix_init_scale(&m, src.width() / dst.width(), src.height() / dst.height());
    cairo_pattern_set_matrix(pattern, &m);
  }
  cairo_set_source(cr, pattern);
  // The clip set above bounds the paint to dst, and the context's alpha applies to the part as a
  // whole.
  cairo_paint_with_alpha(cr, alpha);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

void drawNineSlice(cairo_t* cr, const Image& image, const Rect& rect, double alpha) {
  const double s = image.scale();
  const Size size = image.size();
  EdgeInsets caps = image.capInsets();
  // Caps larger than the target shrink proportionally.
  double fx = caps.left + caps.right > rect.width() && caps.left + caps.right > 0
                  ? rect.width() / (caps.left + caps.right)
                  : 1.0;
  double fy = caps.top + caps.bottom > rect.height() && caps.top + caps.bottom > 0
                  ? rect.height() / (caps.top + caps.bottom)
                  : 1.0;
  // Source edges are in pixels, hence the factor s; destination edges are in points. Entries i and
  // i + 1 bound slice i on both axes.
  double srcX[4] = {0, caps.left * s, (size.width - caps.right) * s, size.width * s};
  double srcY[4] = {0, caps.top * s, (size.height - caps.bottom) * s, size.height * s};
  double dstX[4] = {rect.minX(), rect.minX() + caps.left * fx, rect.maxX() - caps.right * fx,
                    rect.maxX()};
  double dstY[4] = {rect.minY(), rect.minY() + caps.top * fy, rect.maxY() - caps.bottom * fy,
                    rect.maxY()};
  // Where two parts meet inside a device pixel, each covers it only in part and the backdrop
  // shows through as a pale seam: the inner edges go to whole device pixels (when the drawing
  // is not rotated or skewed), so every pixel inside belongs to one part.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy == 0 && m.yx == 0 && m.xx != 0 && m.yy != 0) {
    for (int i = 1; i <= 2; ++i) {
      // Goes to device space, rounds and comes back: with a factor of 2 and no offset, 10.3
      // becomes 20.6, then 21, then 10.5. The clamp keeps the rounded edge inside the target,
      // whose outer edges are not moved.
      dstX[i] = std::clamp((std::round(dstX[i] * m.xx + m.x0) - m.x0) / m.xx, std::min(dstX[0], dstX[3]),
                           std::max(dstX[0], dstX[3]));
      dstY[i] = std::clamp((std::round(dstY[i] * m.yy + m.y0) - m.y0) / m.yy, std::min(dstY[0], dstY[3]),
                           std::max(dstY[0], dstY[3]));
    }
    // Rounding and clamping treat the two inner edges separately, so this keeps the second from
    // ending before the first, which would give the middle a negative size.
    dstX[2] = std::max(dstX[1], dstX[2]);
    dstY[2] = std::max(dstY[1], dstY[2]);
  }
  // Caps that meet leave the picture no middle to stretch (a pill whose caps are its two
  // halves): a target larger than the caps would show the backdrop through a gap between
  // them. The one pixel line where the caps meet stretches across that gap instead, as the
  // phone's layers do with an empty centre.
  auto middleOf = [](double (&src)[4], double pixels) {
    if (src[2] - src[1] >= 1) return std::pair{src[1], src[2]};
    // For a 20-pixel-wide image with caps of 10 and 10, both inner edges are 10, so the middle is
    // taken from pixels 10 to 11. The clamp keeps that line inside the picture when the left cap
    // takes its whole width.
    const double line = std::clamp(std::floor(src[1]), 0.0, std::max(0.0, pixels - 1));
    return std::pair{line, line + 1};
  };
  const auto [middleX0, middleX1] = middleOf(srcX, srcX[3]);
  const auto [middleY0, middleY1] = middleOf(srcY, srcY[3]);
  bool tile = image.resizingMode() == ImageResizingMode::Tile;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect src(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
      // Only the source of the middle column and row is replaced. The caps keep their own pixels,
      // so the borrowed line is drawn by its cap and also by the middle when there is a gap.
      if (col == 1) {
        src.origin.x = middleX0;
        src.size.width = middleX1 - middleX0;
      }
      if (row == 1) {
        src.origin.y = middleY0;
        src.size.height = middleY1 - middleY0;
      }
      Rect dst(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
      bool corner = row != 1 && col != 1;
      // Corners are always stretched to their destination, which at full cap size is their natural
      // size; tiling applies only to the edges and the centre.
      drawPart(cr, image.pixels()->drawingSurface(), s, src, dst, tile && !corner, alpha);
    }
  }
}

}  // namespace

GraphicsContext::GraphicsContext(void* cairoContext) : cr_(cairoContext) {
  // The base record. restore never pops it, so states_.back() is valid throughout the object's
  // life.
  states_.emplace_back();
}

// Leaves cr_ alone: the cairo context is not destroyed here and must stay valid for as long as
// this object draws.
GraphicsContext::~GraphicsContext() = default;

void GraphicsContext::save() {
  // The two stacks must grow and shrink together; a cairo_save made elsewhere and left open would
  // put them out of step.
  cairo_save(asCairo(cr_));
  states_.push_back(states_.back());
}

void GraphicsContext::restore() {
  // The check also protects cairo, where a restore without a save puts the context into a lasting
  // error state.
  if (states_.size() <= 1) return;  // unbalanced restore: ignored, as the phone does
  cairo_restore(asCairo(cr_));
  states_.pop_back();
}

void GraphicsContext::translate(double tx, double ty) { cairo_translate(asCairo(cr_), tx, ty); }
void GraphicsContext::scale(double sx, double sy) { cairo_scale(asCairo(cr_), sx, sy); }
void GraphicsContext::rotate(double radians) { cairo_rotate(asCairo(cr_), radians); }

void GraphicsContext::concat(const AffineTransform& t) {
  cairo_matrix_t m;
  // Cairo takes its matrix as xx, yx, xy, yy, x0, y0, which matches a, b, c, d, tx, ty one for
  // one. cairo_transform makes t act on points before the transform already in place.
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(asCairo(cr_), &m);
}

void GraphicsContext::setTransform(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  // Replaces the whole matrix, including any base scale the context came with; use concat to build
  // on it.
  cairo_set_matrix(asCairo(cr_), &m);
}

AffineTransform GraphicsContext::currentTransform() const {
  cairo_matrix_t m;
  cairo_get_matrix(asCairo(cr_), &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void GraphicsContext::setFillColor(const Color& color) { states_.back().fill = color; }
void GraphicsContext::setStrokeColor(const Color& color) { states_.back().stroke = color; }
void GraphicsContext::setAlpha(double alpha) {
  // Out-of-range values are clamped, so 1.5 becomes 1 and -0.2 becomes 0. NaN and both infinities
  // mean opaque.
  states_.back().alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
}
void GraphicsContext::setLineWidth(double width) {
  // A negative or non-finite width is ignored and the previous width stays. The width lives in
  // cairo's state, so save and restore cover it without a State field.
  if (std::isfinite(width) && width >= 0) cairo_set_line_width(asCairo(cr_), width);
}
void GraphicsContext::setLineCap(LineCap cap) {
  cairo_set_line_cap(asCairo(cr_), cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                   : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_BUTT);
}
void GraphicsContext::setLineJoin(LineJoin join) {
  cairo_set_line_join(asCairo(cr_), join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                    : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                              : CAIRO_LINE_JOIN_MITER);
}
void GraphicsContext::setLineDash(double phase, const std::vector<double>& lengths) {
  // One bad length rejects the whole list and selects a solid line. Passing a negative length on
  // would put the cairo context into an error state, after which it ignores further drawing.
  bool valid = !lengths.empty();
  for (double v : lengths) valid = valid && std::isfinite(v) && v >= 0;
  if (!valid) {
    cairo_set_dash(asCairo(cr_), nullptr, 0, 0);
    return;
  }
  cairo_set_dash(asCairo(cr_), lengths.data(), static_cast<int>(lengths.size()), phase);
}
void GraphicsContext::setFont(const Font& font) { states_.back().font = font; }
const Font& GraphicsContext::font() const { return states_.back().font; }
const Color& GraphicsContext::fillColor() const { return states_.back().fill; }
const Color& GraphicsContext::strokeColor() const { return states_.back().stroke; }
double GraphicsContext::alpha() const { return states_.back().alpha; }

void GraphicsContext::beginPath() { cairo_new_path(asCairo(cr_)); }
void GraphicsContext::moveTo(double x, double y) { cairo_move_to(asCairo(cr_), x, y); }
void GraphicsContext::lineTo(double x, double y) { cairo_line_to(asCairo(cr_), x, y); }

void GraphicsContext::addArc(double cx, double cy, double radius, double startAngle,
                             double endAngle, bool clockwise) {
  // Written as a negated comparison so that a NaN radius is rejected too.
  if (!(radius >= 0)) return;
  // Cairo's arc runs towards growing angles, which is clockwise on screen while y points down. If
  // the path has a current point, cairo first joins it to the start of the arc with a line.
  if (clockwise)
    cairo_arc(asCairo(cr_), cx, cy, radius, startAngle, endAngle);
  else
    cairo_arc_negative(asCairo(cr_), cx, cy, radius, startAngle, endAngle);
}

void GraphicsContext::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
  cairo_t* cr = asCairo(cr_);
  // With no current point the path starts at the corner itself. That makes la zero, so the
  // degenerate branch below handles it.
  if (!cairo_has_current_point(cr)) cairo_move_to(cr, x1, y1);
  double x0, y0;
  cairo_get_current_point(cr, &x0, &y0);
  // Vectors from the corner back to the current point and on to the second point. The sign of
  // their cross product tells which way the path turns.
  double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
  double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  double cross = ax * by - ay * bx;
  if (radius <= 0 || la == 0 || lb == 0 || std::fabs(cross) < 1e-12) {
    cairo_line_to(cr, x1, y1);  // degenerate corner: a straight line to the corner point
    return;
  }
  double cosTheta = (ax * bx + ay * by) / (la * lb);
  // The clamp matters because rounding can push the cosine just past 1, where acos returns NaN.
  double theta = std::acos(std::clamp(cosTheta, -1.0, 1.0));
  // Distance from the corner to each tangent point. From (0,0) round the corner (10,0) towards
  // (10,10) with radius 4, theta is pi/2 and the distance is 4, so the arc runs from (6,0) to
  // (10,4) about (6,4). A radius too large for the legs is not reduced.
  double tangent = radius / std::tan(theta / 2);
  double t0x = x1 + ax / la * tangent, t0y = y1 + ay / la * tangent;
  double t1x = x1 + bx / lb * tangent, t1y = y1 + by / lb * tangent;
  // The centre lies along the bisector, at radius from both tangent points.
  double bisx = ax / la + bx / lb, bisy = ay / la + by / lb;
  double bl = std::hypot(bisx, bisy);
  double dist = radius / std::sin(theta / 2);
  double cx = x1 + bisx / bl * dist, cy = y1 + bisy / bl * dist;
  double a0 = std::atan2(t0y - cy, t0x - cx), a1 = std::atan2(t1y - cy, t1x - cx);
  cairo_line_to(cr, t0x, t0y);
  // In that example the cross product is -100 and the angles go from -pi/2 to 0, a clockwise turn
  // on screen, so cairo_arc takes the short way. The other sign needs the opposite direction, or
  // the arc would go the long way round.
  if (cross < 0)
    cairo_arc(cr, cx, cy, radius, a0, a1);
  else
    cairo_arc_negative(cr, cx, cy, radius, a0, a1);
}

void GraphicsContext::addCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x,
                                 double y) {
  cairo_curve_to(asCairo(cr_), cp1x, cp1y, cp2x, cp2y, x, y);
}

void GraphicsContext::addRect(const Rect& r) {
  if (r.isNull()) return;
  cairo_rectangle(asCairo(cr_), r.minX(), r.minY(), r.width(), r.height());
}

void GraphicsContext::addEllipseInRect(const Rect& r) {
  if (r.isNull() || r.width() <= 0 || r.height() <= 0) return;
  cairo_t* cr = asCairo(cr_);
  // The scaled matrix is needed only while the unit circle is added. Cairo stores path points
  // already transformed and restore keeps the path, so a later stroke has an even width instead of
  // one stretched like the ellipse.
  cairo_save(cr);
  cairo_translate(cr, r.midX(), r.midY());
  cairo_scale(cr, r.width() / 2, r.height() / 2);
  // Keeps cairo from drawing a line from the previous current point to the start of the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void GraphicsContext::addRoundedRect(const Rect& rect, double radius, unsigned corners) {
  if (rect.isNull()) return;
  Rect r = rect.standardized();
  double maxR = std::min(r.width(), r.height()) / 2;
  // Limited to half the shorter side so that opposite arcs can't overlap: a 100 by 40 rect with
  // radius 30 gets 20, which makes its short ends semicircles. A non-finite radius gives square
  // corners.
  double rad = std::isfinite(radius) ? std::clamp(radius, 0.0, maxR) : 0.0;
  // `corners` is a bit mask; a corner whose bit is missing gets radius 0, and the two edges then
  // meet at a sharp point.
  auto rr = [&](unsigned corner) { return (corners & corner) ? rad : 0.0; };
  cairo_t* cr = asCairo(cr_);
  double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  cairo_new_sub_path(cr);
  double tl = rr(kCornerTopLeft), tr = rr(kCornerTopRight), br = rr(kCornerBottomRight),
         bl = rr(kCornerBottomLeft);
  // Runs clockwise on screen from the top edge. Each line stops one radius short of its corner and
  // the arc covers the rest, so the angles must follow this order.
  cairo_move_to(cr, x0 + tl, y0);
  cairo_line_to(cr, x1 - tr, y0);
  if (tr > 0) cairo_arc(cr, x1 - tr, y0 + tr, tr, -M_PI / 2, 0);
  cairo_line_to(cr, x1, y1 - br);
  if (br > 0) cairo_arc(cr, x1 - br, y1 - br, br, 0, M_PI / 2);
  cairo_line_to(cr, x0 + bl, y1);
  if (bl > 0) cairo_arc(cr, x0 + bl, y1 - bl, bl, M_PI / 2, M_PI);
  cairo_line_to(cr, x0, y0 + tl);
  if (tl > 0) cairo_arc(cr, x0 + tl, y0 + tl, tl, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void GraphicsContext::closePath() { cairo_close_path(asCairo(cr_)); }

bool GraphicsContext::isPathEmpty() const {
  // Cairo hands out a copy that has to be destroyed, so the cost grows with the length of the
  // path.
  cairo_path_t* path = cairo_copy_path(asCairo(cr_));
  bool empty = !path || path->num_data == 0;
  cairo_path_destroy(path);
  return empty;
}

void GraphicsContext::applySource(const Color& color) {
  cairo_t* cr = asCairo(cr_);
  // The context's alpha multiplies the colour's own, so 0.5 and 0.5 give 0.25. An image pattern
  // has no such factor to set, which is why fillPath treats that case separately.
  double alpha = states_.back().alpha;
  if (color.isPattern()) {
    cairo_pattern_t* p = patternForImage(*color.pattern(), CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the source, so ours can be dropped straight away.
    cairo_pattern_destroy(p);
    return;
  }
  cairo_set_source_rgba(cr, color.r(), color.g(), color.b(), color.a() * alpha);
}

void GraphicsContext::fillPath(FillRule rule) {
  cairo_t* cr = asCairo(cr_);
  cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                    : CAIRO_FILL_RULE_WINDING);
  applySource(states_.back().fill);
  // cairo_fill takes no alpha, so a translucent image fill turns the path into a temporary clip
  // and paints through it. The restore removes that clip again, and the path ends up empty just as
  // after cairo_fill.
  if (states_.back().fill.isPattern() && states_.back().alpha < 1) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, states_.back().alpha);
    cairo_restore(cr);
    cairo_new_path(cr);
    return;
  }
  cairo_fill(cr);
}

void GraphicsContext::strokePath() {
  applySource(states_.back().stroke);
  cairo_stroke(asCairo(cr_));
}

void GraphicsContext::clip(FillRule rule) {
  cairo_t* cr = asCairo(cr_);
  cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                    : CAIRO_FILL_RULE_WINDING);
  // Intersects with the clip already in place and consumes the path. A clip can only get smaller;
  // to widen it, save beforehand and restore.
  cairo_clip(cr);
}

void GraphicsContext::clipToRect(const Rect& rect) {
  // Drops any path under construction, as the other rect, ellipse and line helpers do. A null rect
  // adds nothing, and clipping to an empty path hides all later drawing until a restore.
  cairo_new_path(asCairo(cr_));
  addRect(rect);
  clip();
}

void GraphicsContext::fillRect(const Rect& rect) {
  cairo_new_path(asCairo(cr_));
  addRect(rect);
  fillPath();
}

void GraphicsContext::strokeRect(const Rect& rect) {
  cairo_new_path(asCairo(cr_));
  addRect(rect);
  strokePath();
}

void GraphicsContext::clearRect(const Rect& rect) {
  cairo_t* cr = asCairo(cr_);
  cairo_save(cr);
  cairo_new_path(cr);
  addRect(rect);
  // Erases to transparent whatever the fill colour and alpha are. The surrounding save and restore
  // bring back the normal operator, without which later drawing would erase too.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
}

void GraphicsContext::fillEllipseInRect(const Rect& rect) {
  cairo_new_path(asCairo(cr_));
  addEllipseInRect(rect);
  fillPath();
}

void GraphicsContext::strokeLine(Point from, Point to) {
  cairo_new_path(asCairo(cr_));
  moveTo(from.x, from.y);
  lineTo(to.x, to.y);
  strokePath();
}

namespace {
void addStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
  // Locations are clamped to 0 to 1. The context's alpha is left out here because the gradient
  // methods apply it when they paint, and it would otherwise count twice.
  for (const GradientStop& s : stops)
    cairo_pattern_add_color_stop_rgba(p, std::clamp(s.location, 0.0, 1.0), s.color.r(),
                                      s.color.g(), s.color.b(), s.color.a());
}
}  // namespace

void GraphicsContext::drawLinearGradient(const std::vector<GradientStop>& stops, Point start,
                                         Point end, bool extendBefore, bool extendAfter) {
  if (stops.empty()) return;
  cairo_t* cr = asCairo(cr_);
  cairo_pattern_t* p = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  addStops(p, stops);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_save(cr);
  // A leftover path would become part of the clip below. Saving does not keep it, so a path being
  // built is lost here.
  cairo_new_path(cr);
  // Without extension the gradient covers only the band between its ends.
  if (!extendBefore || !extendAfter) {
    double dx = end.x - start.x, dy = end.y - start.y;
    double len2 = dx * dx + dy * dy;
    if (len2 > 0) {
      // Clip to the half-planes through start/end perpendicular to the axis.
      double big = 1e6;
      double nx = -dy, ny = dx;
      double l = std::sqrt(len2);
      nx /= l;
      ny /= l;
      double ux = dx / l, uy = dy / l;
      // Distances along the axis where the painted band begins and ends. For a gradient from (0,0)
      // to (100,0) with no extension they are 0 and 100; with extendAfter the second becomes
      // 1000100. The band reaches 1e6 to either side of the axis.
      double a = extendBefore ? -big : 0, b = extendAfter ? l + big : l;
      cairo_move_to(cr, start.x + ux * a + nx * big, start.y + uy * a + ny * big);
      cairo_line_to(cr, start.x + ux * b + nx * big, start.y + uy * b + ny * big);
      cairo_line_to(cr, start.x + ux * b - nx * big, start.y + uy * b - ny * big);
      cairo_line_to(cr, start.x + ux * a - nx * big, start.y + uy * a - ny * big);
      cairo_close_path(cr);
      cairo_clip(cr);
    }
  }
  cairo_set_source(cr, p);
  // Paints all of the current clip, so callers who want a gradient inside a shape clip to it
  // first. On an extended side the pad mode continues the end colour.
  cairo_paint_with_alpha(cr, states_.back().alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void GraphicsContext::drawRadialGradient(const std::vector<GradientStop>& stops,
                                         Point startCenter, double startRadius, Point endCenter,
                                         double endRadius, bool extendBefore, bool extendAfter) {
  if (stops.empty()) return;
  cairo_t* cr = asCairo(cr_);
  cairo_pattern_t* p = cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius,
                                                   endCenter.x, endCenter.y, endRadius);
  addStops(p, stops);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_save(cr);
  cairo_new_path(cr);
  // Without extension after the end, nothing outside the end circle is painted.
  if (!extendAfter) {
    cairo_arc(cr, endCenter.x, endCenter.y, std::max(0.0, endRadius), 0, 2 * M_PI);
    cairo_clip(cr);
  }
  if (!extendBefore && startRadius > 0) {
    // With the even-odd rule the start circle becomes a hole in the huge rectangle, so its inside
    // is left unpainted. This clip adds to the one for the end circle, leaving just the ring when
    // neither side extends.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, -1e6, -1e6, 2e6, 2e6);
    cairo_arc(cr, startCenter.x, startCenter.y, startRadius, 0, 2 * M_PI);
    cairo_clip(cr);
  }
  cairo_set_source(cr, p);
  cairo_paint_with_alpha(cr, states_.back().alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
  if (!image.pixels() || rect.isNull() || rect.width() <= 0 || rect.height() <= 0) return;
  if (image.orientation() != ImageOrientation::Up) {
    // Draws an upright copy through this same method, which relies on uprightImage returning an
    // image whose orientation is Up. When there is no copy, nothing is drawn.
    if (auto upright = image.uprightImage()) drawImage(*upright, rect);
    return;
  }
  cairo_t* cr = asCairo(cr_);
  if (image.isResizable()) {
    drawNineSlice(cr, image, rect.standardized(), states_.back().alpha);
    return;
  }
  drawPart(cr, image.pixels()->drawingSurface(), image.scale(),
           Rect(0, 0, image.pixelWidth(), image.pixelHeight()), rect.standardized(), false,
           states_.back().alpha);
}

void GraphicsContext::drawTiledImage(const Image& image, const Rect& rect) {
  if (!image.pixels() || rect.isNull()) return;
  cairo_t* cr = asCairo(cr_);
  cairo_save(cr);
  cairo_new_path(cr);
  addRect(rect);
  cairo_clip(cr);
  // The tiles are anchored at the user-space origin, not at the rect: with tiles 20 points wide, a
  // rect starting at x = 5 begins 5 points into a tile. Neighbouring rects therefore continue one
  // pattern.
  cairo_pattern_t* p = patternForImage(image, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, p);
  cairo_paint_with_alpha(cr, states_.back().alpha);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

Size GraphicsContext::drawText(std::string_view text, Point point, const Font& font,
                               const Color& color) {
  TextLayoutOptions options;
  options.multiline = false;
  TextLayout layout = TextMeasurer::current().layout(text, font, options);
  // `point` is the top-left of the layout, not the baseline; drawLayout adds each line's own
  // offset. The size is returned even if a watcher hides the text.
  drawLayout(layout, point, color);
  return layout.size();
}

Size GraphicsContext::drawText(std::string_view text, const Rect& rect, const Font& font,
                               const Color& color, TextAlignment alignment, LineBreakMode mode,
                               int maxLines) {
  TextLayoutOptions options;
  // The rect only constrains the layout. No clip is set here, so ink that reaches past its edges
  // is not cut off.
  options.constraint = rect.size;
  options.lineBreakMode = mode;
  options.maxLines = maxLines;
  options.alignment = alignment;
  TextLayout layout = TextMeasurer::current().layout(text, font, options);
  drawLayout(layout, rect.origin, color);
  return layout.size();
}

namespace {
// Runs `draw` (which returns whether it drew) with no path and `color` at `alpha` as the
// source, both put back afterwards, holding the text lock throughout.
template <class Draw>
bool drawInColor(cairo_t* cr, const Color& color, double alpha, Draw draw) {
  std::lock_guard<TextLock> guard(PangoSupport::shared().lock());
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_source_rgba(cr, color.r(), color.g(), color.b(), color.a() * alpha);
  const bool drawn = draw(PangoSupport::shared());
  cairo_restore(cr);
  return drawn;
}

// Draws one line with its baseline at (x, baseline). `cache`, when given, holds the line's
// shaping (from measuring, or from the last drawing); a line not shaped yet is shaped here and
// kept there. The shaping is scale-independent, so it serves every transform.
void showLine(cairo_t* cr, std::string_view text, double x, double baseline, const Font& font,
              const Color& color, double alpha, std::shared_ptr<ShapedText>* cache) {
  if (text.empty()) return;
  drawInColor(cr, color, alpha, [&](PangoSupport& support) {
    // Runs inside drawInColor, so both the read and the write of the cached shaping happen under
    // the text lock.
    std::shared_ptr<ShapedText> shaped = cache ? *cache : nullptr;
    if (!shaped) {
      shaped = support.shapeLine(text, font);
      if (cache) *cache = shaped;
    }
    // The shaped text is placed by its top, so its own baseline is subtracted: a baseline at 30
    // with a shaped baseline of 12 puts the top at 18.
    support.drawShaped(cr, *shaped, x, baseline - shaped->baseline);
    return true;
  });
}

// Draws a line from the parts of its paragraph's shaping it shows; false when it cannot be.
bool showLineParts(cairo_t* cr, const TextLine& line, double x, double baseline, const Font& font,
                   const Color& color, double alpha) {
  return drawInColor(cr, color, alpha, [&](PangoSupport& support) {
    // Requires line.paragraphShaping to be set, which drawLayout checks. The line shows a head
    // range, an optional ellipsis and a tail range of that shared shaping, so the paragraph need
    // not be shaped again for each line.
    const ShapedText& shaped = *line.paragraphShaping;
    return support.drawParts(cr, shaped, line.headFrom, line.headTo, line.ellipsis, line.tailFrom,
                             line.tailTo, font, x, baseline - shaped.baseline, &line.drawnParts);
  });
}
}  // namespace

namespace {
// One watcher per thread, not owned: it must stay alive until it is replaced or set to null, and
// it does not see text drawn on other threads.
thread_local TextInkWatcher* t_textInkWatcher = nullptr;
}  // namespace

void GraphicsContext::setTextInkWatcher(TextInkWatcher* watcher) { t_textInkWatcher = watcher; }

Color GraphicsContext::inkFor(std::string_view text, const Rect& box, const Color& color) const {
  if (!t_textInkWatcher) return color;
  cairo_t* cr = asCairo(cr_);
  // The box and the clip on the device, each as the device rect around it.
  const auto onDevice = [cr](double x0, double y0, double x1, double y1) {
    // All four corners are converted, because under a rotation two opposite ones no longer give
    // the extremes.
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &xs[i], &ys[i]);
    const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    return Rect(minX, minY, maxX - minX, maxY - minY);
  };
  double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  // Cairo reports the clip in user space, so it goes through the same conversion as the box. Under
  // a rotation the result can be larger than the real clip.
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  Rect shown = onDevice(box.minX(), box.minY(), box.maxX(), box.maxY());
  shown = shown.intersection(onDevice(cx0, cy0, cx1, cy1));
  // Text wholly outside the clip is reported with a zero rect, so the watcher never gets the null
  // rect's infinite origin.
  if (shown.isNull()) shown = Rect();
  return t_textInkWatcher->ink({text, shown, color, states_.back().alpha});
}

void GraphicsContext::drawLayout(const TextLayout& layout, Point origin, const Color& color) {
  for (const TextLine& line : layout.lines()) {
    const double x = origin.x + line.rect.minX();
    const double baseline = origin.y + line.baseline;
    const double alpha = states_.back().alpha;
    const Color ink = inkFor(line.text, line.rect.offsetBy(origin.x, origin.y), color);
    // A clear ink skips the line before any shaping or locking. The watcher has been told about it
    // by then.
    if (ink.isClear()) continue;
    if (line.paragraphShaping &&
        showLineParts(asCairo(cr_), line, x, baseline, layout.font(), ink, alpha)) {
      continue;
    }
    // Hands over the line's own cache slot, so drawing the same layout again reuses the shaping.
    // This writes to the line although the layout is const.
    showLine(asCairo(cr_), line.text, x, baseline, layout.font(), ink, alpha, &line.shaped);
  }
}

void GraphicsContext::drawTextLine(std::string_view text, Point point, const Font& font,
                                   const Color& color) {
  TextMeasurer& measurer = TextMeasurer::current();
  const double ascender = measurer.ascender(font);
  Color ink = color;
  // The layout is needed only to give the watcher a box, so its cost is avoided when none is
  // installed.
  if (t_textInkWatcher) {
    TextLayoutOptions options;
    options.multiline = false;
    ink = inkFor(text, Rect(point, measurer.layout(text, font, options).size()), color);
    if (ink.isClear()) return;
  }
  // `point` is the top-left corner, so the ascender moves it down to the baseline. With no cache
  // to pass, the line is shaped anew on each call; text drawn repeatedly is cheaper through
  // drawLayout.
  showLine(asCairo(cr_), text, point.x, point.y + ascender, font, ink, states_.back().alpha, nullptr);
}

}  // namespace gfx
