#pragma once

// Private to the gfx module: the pinned font set and the Pango context every measurement and
// every text drawing uses, plus Unicode text segmentation. Pango and fontconfig are not
// thread-safe, so every call into them holds lock() (see TextLock).

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Graphics/TextLock.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoFont PangoFont;
typedef struct _PangoGlyphString PangoGlyphString;
typedef struct _PangoItem PangoItem;
typedef struct _PangoLayout PangoLayout;

namespace gfx {

class Font;

struct FontMetricsValues {
  double ascender = 0;   // positive
  double descender = 0;  // negative
  double capHeight = 0;
};

// Grapheme boundaries and line-break opportunities of one paragraph.
struct TextSegments {
  std::vector<std::size_t> starts;   // byte offset of each grapheme
  std::vector<bool> breakBefore;     // a line may break before grapheme i
  std::vector<bool> isSpace;         // grapheme i is white space (hangs at a line end)
};

// One line of text shaped once, on the measuring context: identity transform and unhinted
// metrics, so its glyph positions do not depend on the scale it is drawn at and the same
// shaping serves measuring and drawing at any transform. Freed under PangoSupport's lock.
struct ShapedText {
  ShapedText() = default;
  ~ShapedText();
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;

  // A line of one direction without tabs or other controls is its runs, each one item of one
  // face and its glyphs, left to right: itemized and shaped, with none of a paragraph layout's
  // line breaking and character classes, which one line does not need. Any other line is a
  // paragraph layout, which places tabs and orders the runs of both directions.
  struct Run {
    PangoItem* item = nullptr;
    PangoGlyphString* glyphs = nullptr;
    int width = 0;  // in Pango units
  };
  std::vector<Run> runs;
  PangoLayout* layout = nullptr;
  // The text as shaped (uncovered graphemes substituted) and, when something was substituted,
  // for each of its bytes the byte it came from in the source; empty when they are the same.
  std::string text;
  std::vector<std::size_t> sourceOfByte;
  double width = 0;     // the logical width of the line, in points
  double baseline = 0;  // from the top of the line, in points
  bool leftToRight = true;  // every run is left-to-right
};

// A line drawn from parts of a shaping, kept ready to be drawn again: each piece one face's
// glyphs, copied out of the shaping. A piece's x is the line's x plus its terms, added in order
// (the very sums the first drawing made, so every drawing puts each glyph where it did).
struct DrawnParts {
  DrawnParts() = default;
  ~DrawnParts();
  DrawnParts(const DrawnParts&) = delete;
  DrawnParts& operator=(const DrawnParts&) = delete;

  struct Piece {
    PangoFont* font = nullptr;  // a reference of the piece's own
    PangoGlyphString* glyphs = nullptr;
    double terms[4] = {0, 0, 0, 0};
    // A mark drawn on its own sits on (baseline - markBaseline) + markBaseline, as its drawing
    // from its top puts it.
    bool fromMarkTop = false;
    double markBaseline = 0;
    // The glyphs as cairo takes them, each placed from the pen as pango's cairo renderer places
    // it (the same sums), when cairo can draw them without pango: `scaledFont` (the font's own,
    // alive as long as `font`) is null when a glyph is one pango draws as a box of its own or
    // the font has no usable scaled font. Drawn so, a piece costs one cairo call, not a
    // renderer's set-up and undoing around it.
    struct Glyph {
      unsigned long index = 0;
      double x = 0;  // from the pen
      double y = 0;  // from the baseline
    };
    cairo_scaled_font_t* scaledFont = nullptr;
    std::vector<Glyph> direct;
  };
  std::vector<Piece> pieces;
};

class PangoSupport {
 public:
  static PangoSupport& shared();

  TextLock& lock() { return lock_; }
  // The context with the pinned font map and unhinted metrics (call under lock()).
  PangoContext* context() const { return context_; }
  bool hasBundledFont() const { return fontLoaded_; }
  const std::string& fontPath() const { return fontPath_; }
  // The fallback faces found installed, in the order they are tried after the bundled one.
  const std::vector<std::string>& fallbackFontPaths() const { return fallbackPaths_; }

  // A new description for `font` (caller frees with pango_font_description_free).
  PangoFontDescription* describe(const Font& font) const;
  FontMetricsValues metrics(const Font& font);

  // Replaces each grapheme whose first code point no face (the bundled one or a fallback) has
  // a glyph for with "〓" (the geta mark, one em wide in the face). `map`, when given, receives for each byte of the result
  // the byte offset it came from in `text`.
  std::string substituteUncovered(std::string_view text, std::vector<std::size_t>* map = nullptr);

  // A layout of one line of `text` (already substituted) in `font`, on `context`
  // (our context when null). Caller unrefs.
  PangoLayout* createLineLayout(std::string_view text, const Font& font,
                                PangoContext* context = nullptr);

  // `text` (source text, substituted here) shaped as one line in `font` on our context. The
  // last kShapedLinesKept lines shaped are kept and handed out again (a shaping never changes):
  // a screen measures its texts while it is built and draws the same texts in its first frame.
  // Longer texts than kShapedLineKeptBytes (a post's body) are not kept: they would hold much.
  std::shared_ptr<ShapedText> shapeLine(std::string_view text, const Font& font);
  // Draws `shaped` with the top of its line at (x, top) in `cr`'s current source.
  void drawShaped(cairo_t* cr, const ShapedText& shaped, double x, double top);
  // Draws parts of `shaped` as one line with its top at (x, top): the glyphs for its bytes
  // [headFrom, headTo), then an ellipsis in `font` when `ellipsis`, then the glyphs for
  // [tailFrom, tailTo), each part where the one before it ends. False, drawing nothing, unless
  // `shaped` is runs and every bound starts a cluster (or is the text's end).
  // With `kept`, the pieces drawn are kept there, and drawn from there when it holds them: a
  // line drawn again is no more than its glyph calls. One `kept` serves one set of parts.
  bool drawParts(cairo_t* cr, const ShapedText& shaped, std::size_t headFrom, std::size_t headTo,
                 bool ellipsis, std::size_t tailFrom, std::size_t tailTo, const Font& font,
                 double x, double top, std::shared_ptr<DrawnParts>* kept = nullptr);
  // Where each cluster of `shaped` starts: its first byte in shaped.text and its x in points,
  // in visual order.
  std::vector<std::pair<std::size_t, double>> clusterStarts(const ShapedText& shaped);
  // The face `shaped` was shaped in (caller frees with pango_font_description_free).
  PangoFontDescription* faceOf(const ShapedText& shaped);
  static constexpr std::size_t kShapedLinesKept = 256;
  static constexpr std::size_t kShapedLineKeptBytes = 512;

  static TextSegments segment(std::string_view paragraph);
  // Whether `text` measures as its shaped line does: valid UTF-8 without control characters
  // (which measure as nothing here) and, when `hangs`, not ending in white space (which hangs
  // past the line end) or in a mark that may cling to such a space.
  static bool shapesAsMeasured(std::string_view text, bool hangs);

 private:
  PangoSupport();
  bool covers(unsigned codepoint);
  // Whether a character stays as it is (covered by the face, or a control or space).
  bool keeps(unsigned codepoint);
  // Whether every character of valid UTF-8 `text` stays: then nothing is replaced.
  bool keepsEveryCharacter(std::string_view text);
  std::shared_ptr<ShapedText> shapeLineAfresh(std::string_view text, const Font& font);
  // Shapes shaped.text as runs, when it can be (see ShapedText); false leaves it untouched.
  bool shapeRuns(ShapedText& shaped, const Font& font);
  // The attributes that itemize text in `font`'s face, kept for the last faces asked for.
  PangoAttrList* faceAttributes(const Font& font);

  TextLock lock_;
  PangoContext* context_ = nullptr;
  bool fontLoaded_ = false;
  std::string fontPath_;
  std::vector<std::string> fallbackPaths_;
  void* coverage_ = nullptr;  // FcCharSet*: what the faces cover together
  using FaceKey = std::pair<bool, double>;  // bold, point size
  std::vector<std::pair<FaceKey, PangoAttrList*>> faceAttributes_;
  static constexpr std::size_t kFaceAttributesKept = 16;
  // The lines shapeLine() keeps, most recently used first, and each by its font and text.
  using ShapedLines = std::list<std::pair<std::string, std::shared_ptr<ShapedText>>>;
  ShapedLines shapedLines_;
  std::unordered_map<std::string_view, ShapedLines::iterator> shapedLineByKey_;
};

}  // namespace gfx
