#pragma once

// A drawing context on Cairo, in points. The current transform, clip, colours, line style,
// alpha and font live in a graphics state that save()/restore() push and pop.
//
// Paths are built with moveTo/lineTo/arc/... and consumed by fill/stroke/clip (which clear
// the path, as on the phone). Angles are radians; with y down, increasing angles turn
// clockwise on screen.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextTypes.h"

namespace gfx {

class Image;
class TextLayout;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class FillRule { NonZero, EvenOdd };

// Corners of a rounded rect.
enum RectCorner : unsigned {
  kCornerTopLeft = 1u << 0,
  kCornerTopRight = 1u << 1,
  kCornerBottomLeft = 1u << 2,
  kCornerBottomRight = 1u << 3,
  kCornerAll = 0xfu,
};

struct GradientStop {
  double location = 0;  // 0..1
  Color color;
};

// Told of every line of text drawn on its thread, with where it lands, and choosing the colour
// it is drawn in: how a check of a rendered screen finds each text's ink and the ground under
// it, whoever draws the text (a label, a styled text's runs, a cell drawing its own strings).
class TextInkWatcher {
 public:
  struct Line {
    std::string_view text;
    Rect box;      // in device pixels, cut by the clip; empty when the clip hides it all
    Color color;   // the colour the drawer asked for
    double alpha;  // the context's alpha it is drawn at
  };
  virtual ~TextInkWatcher() = default;
  // The colour to draw `line` in (clear draws nothing).
  virtual Color ink(const Line& line) = 0;
};

class GraphicsContext {
 public:
  struct State;  // private

  // The calling thread's watcher of text drawn (null: none, text is drawn as asked).
  static void setTextInkWatcher(TextInkWatcher* watcher);

  // Draws on a cairo context owned by the caller (a cairo_t*, typed void* to keep cairo out
  // of headers). The context's current transform is this context's base transform.
  explicit GraphicsContext(void* cairoContext);
  virtual ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  void* cairoContext() const { return cr_; }

  // State.
  void save();
  void restore();
  void translate(double tx, double ty);
  void scale(double sx, double sy);
  void rotate(double radians);
  void concat(const AffineTransform& transform);
  // The transform from this context's points to its base (device) space.
  AffineTransform currentTransform() const;
  // Puts back a transform currentTransform() gave: cheaper than save()/restore() around a
  // change of the transform alone.
  void setTransform(const AffineTransform& transform);

  void setFillColor(const Color& color);
  void setStrokeColor(const Color& color);
  void setAlpha(double alpha);
  void setLineWidth(double width);
  void setLineCap(LineCap cap);
  void setLineJoin(LineJoin join);
  // An empty pattern turns dashing off.
  void setLineDash(double phase, const std::vector<double>& lengths);
  void setFont(const Font& font);
  const Font& font() const;
  const Color& fillColor() const;
  const Color& strokeColor() const;
  double alpha() const;

  // Path building.
  void beginPath();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A circular arc about (cx, cy); clockwise on screen when `clockwise` is true.
  void addArc(double cx, double cy, double radius, double startAngle, double endAngle,
              bool clockwise);
  // A corner from the current point towards (x1, y1) then (x2, y2), rounded with `radius`.
  void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
  void addCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y);
  void addRect(const Rect& rect);
  void addEllipseInRect(const Rect& rect);
  // A rect whose chosen corners are rounded with `radius` (clamped to half the short side).
  void addRoundedRect(const Rect& rect, double radius, unsigned corners = kCornerAll);
  void closePath();
  bool isPathEmpty() const;

  // Path consumers.
  void fillPath(FillRule rule = FillRule::NonZero);
  void strokePath();
  // Intersects the clip with the path.
  void clip(FillRule rule = FillRule::NonZero);
  void clipToRect(const Rect& rect);

  // Conveniences.
  void fillRect(const Rect& rect);
  void strokeRect(const Rect& rect);
  void clearRect(const Rect& rect);
  void fillEllipseInRect(const Rect& rect);
  void strokeLine(Point from, Point to);

  // Gradients fill the current clip (use clip() first to limit them). Colours are
  // interpolated in device RGB.
  void drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end,
                          bool extendBefore = false, bool extendAfter = false);
  void drawRadialGradient(const std::vector<GradientStop>& stops, Point startCenter,
                          double startRadius, Point endCenter, double endRadius,
                          bool extendBefore = false, bool extendAfter = false);

  // Images. A resizable image is drawn nine-slice into the rect.
  void drawImage(const Image& image, const Rect& rect);
  // Tiles `rect` with the image at its own size in points, from the current origin.
  void drawTiledImage(const Image& image, const Rect& rect);

  // Text, through TextMeasurer::current() so it matches measurement. Returns the size used.
  Size drawText(std::string_view text, Point point, const Font& font, const Color& color);
  Size drawText(std::string_view text, const Rect& rect, const Font& font, const Color& color,
                TextAlignment alignment = TextAlignment::Left,
                LineBreakMode mode = LineBreakMode::WordWrap, int maxLines = 0);
  void drawLayout(const TextLayout& layout, Point origin, const Color& color);
  // Draws one line of text with its top-left at `point` (no wrapping, no measuring).
  void drawTextLine(std::string_view text, Point point, const Font& font, const Color& color);

 protected:
  void setCairoContext(void* cr) { cr_ = cr; }

 private:
  // The colour `text` in the box `box` (points) is drawn in: as asked, or the watcher's choice.
  Color inkFor(std::string_view text, const Rect& box, const Color& color) const;
  void applySource(const Color& color);
  void* cr_ = nullptr;
  std::vector<State> states_;
};

}  // namespace gfx
