#pragma once

// The result of laying text out: the lines (their text, their byte range in the source text
// and their rects) and the rounded overall size. Produced by a TextMeasurer; drawing it into
// a GraphicsContext draws exactly the lines that were measured.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextTypes.h"

namespace gfx {

class GraphicsContext;
struct ShapedText;
struct DrawnParts;

struct TextLine {
  // The text drawn on this line: the source bytes [start, end) without the trailing
  // spaces and newline, or the truncated form with an ellipsis.
  std::string text;
  std::size_t start = 0;  // byte offset in the source text
  std::size_t end = 0;    // byte offset one past the line's last byte (incl. trailing spaces)
  bool truncated = false;
  // The line box in layout coordinates: y = index × line height, height = line height,
  // x and width follow the alignment within the layout width.
  Rect rect;
  double baseline = 0;  // y of the baseline in layout coordinates
  // The line as shaped (when measuring it shaped this very text, or at its first drawing),
  // kept so that drawing does not shape it again at any scale (shared by copies of the line;
  // the text never changes).
  mutable std::shared_ptr<ShapedText> shaped;
  // A wrapped or cut line of a paragraph that measuring shaped whole is drawn from that shaping,
  // with nothing shaped again: the glyphs for the paragraph's bytes [headFrom, headTo), then an
  // ellipsis when `ellipsis`, then the glyphs for [tailFrom, tailTo). Null: drawn from `shaped`.
  std::shared_ptr<ShapedText> paragraphShaping;
  std::size_t headFrom = 0;
  std::size_t headTo = 0;
  std::size_t tailFrom = 0;
  std::size_t tailTo = 0;
  bool ellipsis = false;
  // Those parts as its first drawing made them, ready to be drawn again (shared by copies).
  mutable std::shared_ptr<DrawnParts> drawnParts;
};

class TextLayout {
 public:
  TextLayout() = default;

  const std::vector<TextLine>& lines() const { return lines_; }
  std::size_t lineCount() const { return lines_.size(); }
  // The measured size: the widest line (ceil'd to 0.5 pt, never wider than the constraint)
  // by line count × line height (ceil'd to 0.5 pt). An empty text is 0 × 0.
  Size size() const { return size_; }
  // The width the lines were aligned in (the constraint, or the measured width if unbounded).
  double layoutWidth() const { return layoutWidth_; }
  double lineHeight() const { return lineHeight_; }
  const Font& font() const { return font_; }
  TextAlignment alignment() const { return alignment_; }
  // True when some of the source text is not shown (lines dropped or truncated).
  bool isTruncated() const { return truncated_; }

  // The index of the line at y (clamped to the first/last line); -1 when there are none.
  int lineIndexAtY(double y) const;

  // Draws every line with its rect offset by `origin`, in `color`. The text is drawn with
  // Pango on the bundled font whatever measurer produced the layout.
  void draw(GraphicsContext& context, Point origin, const Color& color) const;

 private:
  friend class TextMeasurer;

  std::vector<TextLine> lines_;
  Size size_;
  double layoutWidth_ = 0;
  double lineHeight_ = 0;
  Font font_;
  TextAlignment alignment_ = TextAlignment::Left;
  bool truncated_ = false;
};

}  // namespace gfx
