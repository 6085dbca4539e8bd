#pragma once

// Text measurement and layout behind one interface. Layout code, class-side row-height rules
// and drawing all go through TextMeasurer::current(), so a height computed for a table row
// and the label that later shows the text agree exactly.
//
// Rules shared by every measurer (the line breaking lives here, only advances and font
// metrics differ per implementation):
//   - text is split into graphemes; an emoji sequence is one grapheme;
//   - line break opportunities follow the Unicode line breaking algorithm: CJK breaks
//     between any two ideographs (not before closing punctuation such as "，" "。"), Latin
//     at spaces; "\n" always breaks;
//   - trailing spaces at a break hang past the line and do not count toward its width;
//   - widths are ceil'd to 0.5 pt (the pixel grid at scale 2) and never exceed the
//     constraint; heights are whole lines: ceil_0.5(lines × lineHeight);
//   - a constraint width or height <= 0 means unbounded; a height limit admits
//     floor(height / lineHeight) lines, at least one;
//   - an empty text measures 0 × 0 and has no lines.
//
// Two implementations: PangoTextMeasurer (the app's, on the pinned bundled font) and
// FakeTextMeasurer (fixed advances, for geometry unit tests).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Graphics/TextTypes.h"

namespace gfx {

// Rounds up to the next multiple of 0.5 (tiny float noise below 1e-6 is ignored).
double ceilToHalfPoint(double value);

struct TextLayoutOptions {
  // <= 0 in either dimension means unbounded.
  Size constraint;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  // 0 = no limit.
  int maxLines = 0;
  TextAlignment alignment = TextAlignment::Left;
  // false: "\n" does not break (one-line measurement); lines never wrap either.
  bool multiline = true;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer();

  // The measurer every caller uses; a PangoTextMeasurer unless one was set.
  static TextMeasurer& current();
  static std::shared_ptr<TextMeasurer> currentShared();
  // Replaces the process-wide measurer (null restores the Pango one). Tests set a
  // FakeTextMeasurer in their set-up and restore in tear-down (see ScopedTextMeasurer).
  static void setCurrent(std::shared_ptr<TextMeasurer> measurer);

  // One line: "\n" does not break and nothing wraps.
  Size sizeOfText(std::string_view text, const Font& font);
  // Wrapped within `constrained`, lines past the height dropped.
  Size sizeOfText(std::string_view text, const Font& font, Size constrained,
                  LineBreakMode mode = LineBreakMode::WordWrap, int maxLines = 0);
  // Lines the text takes at `width` (<= 0: unbounded), before any limit.
  int numberOfLines(std::string_view text, const Font& font, double width,
                    LineBreakMode mode = LineBreakMode::WordWrap);
  TextLayout layout(std::string_view text, const Font& font, const TextLayoutOptions& options);

  // Run-level API for the styled-text layout.
  // Width of a one-line run (not rounded).
  double widthOfRun(std::string_view text, const Font& font);
  // Byte offset of the first grapheme that does not fit in `width` on one line (the end of
  // the text when everything fits). Always on a grapheme boundary.
  std::size_t breakPosition(std::string_view text, const Font& font, double width);

  // Font metrics as this measurer sees them; layout uses these, never Font's directly.
  virtual double lineHeight(const Font& font) = 0;
  virtual double ascender(const Font& font) = 0;
  virtual double descender(const Font& font) = 0;  // negative

  // Advances of the graphemes of one paragraph (no "\n"). `starts` holds the byte offset of
  // each grapheme; `advances` receives one value per grapheme.
  virtual void measureGraphemes(std::string_view paragraph, const std::vector<std::size_t>& starts,
                                const Font& font, std::vector<double>& advances) = 0;

 protected:
  TextMeasurer() = default;

  // The whole paragraph (no "\n") shaped as one line, so that a paragraph that fits on one
  // line is measured by one shaping and drawn from it; null when this measurer does not shape
  // text (then every paragraph is measured grapheme by grapheme).
  virtual std::shared_ptr<ShapedText> shapeParagraph(std::string_view paragraph,
                                                     const Font& font);
  // measureGraphemes() for a paragraph shapeParagraph() already shaped.
  virtual void measureShapedGraphemes(const ShapedText& shaped, std::string_view paragraph,
                                      const std::vector<std::size_t>& starts, const Font& font,
                                      std::vector<double>& advances);
};

// Sets a measurer for the lifetime of the object and restores the previous one.
class ScopedTextMeasurer {
 public:
  explicit ScopedTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
  ~ScopedTextMeasurer();
  ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
  ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

 private:
  std::shared_ptr<TextMeasurer> previous_;
};

}  // namespace gfx
