#include "Platform/Graphics/TextMeasurer.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/PangoTextMeasurer.h"

namespace gfx {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr double kFitSlack = 1e-6;  // float noise when a run exactly fills the width
constexpr std::string_view kEllipsis = "\u2026";

struct Registry {
  std::mutex mutex;
  std::shared_ptr<TextMeasurer> current;
};

Registry& registry() {
  static Registry* r = new Registry();
  return *r;
}

// One paragraph (text between newlines) with its graphemes and their advances.
struct Paragraph {
  std::size_t offset = 0;  // byte offset of the paragraph in the source text
  std::string_view text;
  TextSegments seg;
  std::vector<double> advances;
  // The paragraph shaped as one line, when the measurer shapes (kept for drawing).
  std::shared_ptr<ShapedText> shaped;
  // Measured as one piece: one "grapheme" of the paragraph's whole width, not segmented.
  bool whole = false;

  std::size_t count() const { return seg.starts.size(); }
  std::size_t byteAt(std::size_t g) const { return g < count() ? seg.starts[g] : text.size(); }
  // Width of graphemes [from, to) ignoring trailing spaces.
  double visibleWidth(std::size_t from, std::size_t to) const {
    while (to > from && seg.isSpace[to - 1]) --to;
    double w = 0;
    for (std::size_t i = from; i < to; ++i) w += advances[i];
    return w;
  }
  std::size_t visibleEnd(std::size_t from, std::size_t to) const {
    while (to > from && seg.isSpace[to - 1]) --to;
    return to;
  }
};

struct RawLine {
  std::size_t paragraph = 0;
  std::size_t from = 0;  // grapheme range within the paragraph
  std::size_t to = 0;
};

std::string_view sliceGraphemes(const Paragraph& p, std::size_t from, std::size_t to) {
  std::size_t b = p.byteAt(from), e = p.byteAt(to);
  return p.text.substr(b, e - b);
}

}  // namespace

double ceilToHalfPoint(double value) {
  if (!std::isfinite(value) || value <= 0) return std::isfinite(value) ? 0 : value;
  double scaled = value * 2.0;
  double rounded = std::round(scaled);
  if (std::fabs(scaled - rounded) < 1e-6) return rounded / 2.0;
  return std::ceil(scaled) / 2.0;
}

TextMeasurer::~TextMeasurer() = default;

std::shared_ptr<TextMeasurer> TextMeasurer::currentShared() {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  if (!r.current) r.current = std::make_shared<PangoTextMeasurer>();
  return r.current;
}

TextMeasurer& TextMeasurer::current() {
  // The registry keeps the measurer alive until it is replaced; callers do not keep the
  // reference across a setCurrent().
  return *currentShared();
}

void TextMeasurer::setCurrent(std::shared_ptr<TextMeasurer> measurer) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  r.current = std::move(measurer);
}

Size TextMeasurer::sizeOfText(std::string_view text, const Font& font) {
  TextLayoutOptions options;
  options.multiline = false;
  return layout(text, font, options).size();
}

Size TextMeasurer::sizeOfText(std::string_view text, const Font& font, Size constrained,
                              LineBreakMode mode, int maxLines) {
  TextLayoutOptions options;
  options.constraint = constrained;
  options.lineBreakMode = mode;
  options.maxLines = maxLines;
  return layout(text, font, options).size();
}

int TextMeasurer::numberOfLines(std::string_view text, const Font& font, double width,
                                LineBreakMode mode) {
  TextLayoutOptions options;
  options.constraint = Size(width, 0);
  // Truncation and clipping only differ on the last line; count as word wrap.
  options.lineBreakMode = mode == LineBreakMode::CharWrap ? mode : LineBreakMode::WordWrap;
  return static_cast<int>(layout(text, font, options).lineCount());
}

std::shared_ptr<ShapedText> TextMeasurer::shapeParagraph(std::string_view, const Font&) {
  return nullptr;
}

void TextMeasurer::measureShapedGraphemes(const ShapedText&, std::string_view paragraph,
                                          const std::vector<std::size_t>& starts,
                                          const Font& font, std::vector<double>& advances) {
  measureGraphemes(paragraph, starts, font, advances);
}

double TextMeasurer::widthOfRun(std::string_view text, const Font& font) {
  Paragraph p;
  p.text = text;
  if (PangoSupport::shapesAsMeasured(text, false)) p.shaped = shapeParagraph(text, font);
  // Left-to-right, the graphemes' advances add up to the line's width.
  if (p.shaped && p.shaped->leftToRight) return p.shaped->width;
  p.seg = PangoSupport::segment(text);
  if (p.shaped)
    measureShapedGraphemes(*p.shaped, text, p.seg.starts, font, p.advances);
  else
    measureGraphemes(text, p.seg.starts, font, p.advances);
  double w = 0;
  for (std::size_t i = 0; i < p.count(); ++i)
    if (text[p.seg.starts[i]] != '\n') w += p.advances[i];
  return w;
}

std::size_t TextMeasurer::breakPosition(std::string_view text, const Font& font, double width) {
  Paragraph p;
  p.text = text;
  p.seg = PangoSupport::segment(text);
  measureGraphemes(text, p.seg.starts, font, p.advances);
  double w = 0;
  for (std::size_t i = 0; i < p.count(); ++i) {
    w += p.advances[i];
    if (w > width + kFitSlack) return p.seg.starts[i];
  }
  return text.size();
}

TextLayout TextMeasurer::layout(std::string_view text, const Font& font,
                                const TextLayoutOptions& options) {
  TextLayout out;
  out.font_ = font;
  out.alignment_ = options.alignment;
  const double lh = lineHeight(font);
  const double asc = ascender(font);
  out.lineHeight_ = lh;
  if (text.empty()) return out;

  const bool multiline = options.multiline;
  // A one-line layout never wraps, but its constraint is still the width it is aligned and
  // truncated in.
  const double maxW = options.constraint.width > 0 ? options.constraint.width : kUnbounded;
  const double wrapW = multiline ? maxW : kUnbounded;
  std::size_t limit = std::numeric_limits<std::size_t>::max();
  if (multiline && options.maxLines > 0) limit = static_cast<std::size_t>(options.maxLines);
  if (multiline && options.constraint.height > 0 && lh > 0) {
    double fit = std::floor(options.constraint.height / lh + kFitSlack);
    limit = std::min(limit, static_cast<std::size_t>(std::max(1.0, fit)));
  }
  if (!multiline) limit = 1;
  const LineBreakMode mode = options.lineBreakMode;

  // Split into paragraphs. A one-line layout keeps "\n" inside its single paragraph, where
  // it measures as nothing.
  std::vector<Paragraph> paragraphs;
  {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t nl = multiline ? text.find('\n', start) : std::string_view::npos;
      std::size_t end = nl == std::string_view::npos ? text.size() : nl;
      Paragraph p;
      p.offset = start;
      p.text = text.substr(start, end - start);
      if (!p.text.empty() && p.text.back() == '\r') p.text.remove_suffix(1);
      paragraphs.push_back(p);
      if (nl == std::string_view::npos) break;
      start = nl + 1;
      if (start == text.size()) break;  // a final newline adds no empty line
    }
  }
  auto measureByGrapheme = [&](Paragraph& p) {
    p.whole = false;
    p.seg = PangoSupport::segment(p.text);
    if (p.shaped)
      measureShapedGraphemes(*p.shaped, p.text, p.seg.starts, font, p.advances);
    else
      measureGraphemes(p.text, p.seg.starts, font, p.advances);
    p.advances.resize(p.count(), 0.0);
    for (std::size_t i = 0; i < p.count(); ++i) {
      char c = p.text[p.seg.starts[i]];
      if (c == '\n' || c == '\r') {
        p.advances[i] = 0;
        p.seg.isSpace[i] = true;
      }
    }
  };
  for (Paragraph& p : paragraphs) {
    if (PangoSupport::shapesAsMeasured(p.text, true)) p.shaped = shapeParagraph(p.text, font);
    if (p.shaped && p.shaped->leftToRight && p.shaped->width <= maxW + kFitSlack) {
      // It fits on one line as it is: no break to find, so no graphemes to measure.
      p.whole = true;
      p.seg.starts = {0};
      p.seg.breakBefore = {false};
      p.seg.isSpace = {false};
      p.advances = {p.shaped->width};
      continue;
    }
    measureByGrapheme(p);
  }

  // Greedy line breaking.
  std::vector<RawLine> raw;
  for (std::size_t pi = 0; pi < paragraphs.size(); ++pi) {
    const Paragraph& p = paragraphs[pi];
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // 0: no break opportunity on this line yet
    double width = 0;           // including trailing spaces
    for (std::size_t i = 0; i < p.count(); ++i) {
      if (i > lineStart && (mode == LineBreakMode::CharWrap || p.seg.breakBefore[i]))
        lastBreak = i;
      if (!p.seg.isSpace[i] && i > lineStart && width + p.advances[i] > wrapW + kFitSlack &&
          p.visibleWidth(lineStart, i) + p.advances[i] > wrapW + kFitSlack) {
        std::size_t breakAt =
            (mode != LineBreakMode::CharWrap && lastBreak > lineStart) ? lastBreak : i;
        raw.push_back({pi, lineStart, breakAt});
        lineStart = breakAt;
        lastBreak = 0;
        width = 0;
        for (std::size_t k = lineStart; k < i; ++k) width += p.advances[k];
      }
      width += p.advances[i];
    }
    raw.push_back({pi, lineStart, p.count()});
  }

  bool cut = raw.size() > limit;
  if (cut) {
    raw.resize(limit);
    // The last line stands for the rest of the text: a cut needs its graphemes.
    RawLine& r = raw.back();
    Paragraph& p = paragraphs[r.paragraph];
    if (p.whole) {
      measureByGrapheme(p);
      r.from = 0;
      r.to = p.count();
    }
  }
  if (!multiline && !raw.empty() && maxW != kUnbounded) {
    const Paragraph& p = paragraphs[raw[0].paragraph];
    cut = cut || p.visibleWidth(raw[0].from, raw[0].to) > maxW + kFitSlack;
  }
  out.truncated_ = cut;

  std::vector<double> ellipsisAdvance;
  auto ellipsisWidth = [&]() {
    if (ellipsisAdvance.empty()) measureGraphemes(kEllipsis, {0}, font, ellipsisAdvance);
    return ellipsisAdvance.empty() ? 0.0 : ellipsisAdvance[0];
  };

  double widest = 0;
  for (std::size_t li = 0; li < raw.size(); ++li) {
    const RawLine& r = raw[li];
    const Paragraph& p = paragraphs[r.paragraph];
    TextLine line;
    line.start = p.offset + p.byteAt(r.from);
    line.end = p.offset + p.byteAt(r.to);
    std::size_t visEnd = p.visibleEnd(r.from, r.to);
    line.text = std::string(sliceGraphemes(p, r.from, visEnd));
    double width = p.visibleWidth(r.from, r.to);
    // The paragraph's bytes the line shows, for drawing it from the paragraph's shaping.
    std::size_t headTo = p.byteAt(visEnd), tailFrom = 0, tailTo = 0;

    const bool last = li + 1 == raw.size();
    if (last && cut) {
      // The rest of this paragraph is what the last line stands for.
      std::size_t restEnd = p.visibleEnd(r.from, p.count());
      line.end = p.offset + p.text.size();
      line.truncated = true;
      if (mode == LineBreakMode::Clip) {
        line.text = std::string(sliceGraphemes(p, r.from, restEnd));
        width = std::min(p.visibleWidth(r.from, restEnd), maxW);
        headTo = p.byteAt(restEnd);
      } else if (mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
                 mode == LineBreakMode::TruncateMiddle) {
        double budget = maxW - ellipsisWidth();
        std::size_t headEnd = r.from, tailStart = restEnd;
        double used = 0;
        if (mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateMiddle) {
          double headBudget = mode == LineBreakMode::TruncateTail ? budget : budget / 2;
          while (headEnd < restEnd && used + p.advances[headEnd] <= headBudget + kFitSlack)
            used += p.advances[headEnd++];
          // Spaces before the ellipsis are not shown.
          headEnd = p.visibleEnd(r.from, headEnd);
          used = p.visibleWidth(r.from, headEnd);
        }
        if (mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle) {
          while (tailStart > headEnd &&
                 used + p.advances[tailStart - 1] <= budget + kFitSlack) {
            used += p.advances[--tailStart];
          }
          while (tailStart < restEnd && p.seg.isSpace[tailStart]) used -= p.advances[tailStart++];
        }
        line.text = std::string(sliceGraphemes(p, r.from, headEnd));
        line.text += kEllipsis;
        line.text += sliceGraphemes(p, tailStart, restEnd);
        width = used + ellipsisWidth();
        headTo = p.byteAt(headEnd);
        line.ellipsis = true;
        tailFrom = p.byteAt(tailStart);
        tailTo = p.byteAt(restEnd);
      }
    }
    // A line showing its whole paragraph draws from the paragraph's own shaping; a line showing
    // parts of it, from those parts of it (when the shaping is of the paragraph's own bytes).
    if (p.shaped && line.text == p.text) {
      line.shaped = p.shaped;
    } else if (p.shaped && p.shaped->sourceOfByte.empty()) {
      line.paragraphShaping = p.shaped;
      line.headFrom = p.byteAt(r.from);
      line.headTo = headTo;
      line.tailFrom = tailFrom;
      line.tailTo = tailTo;
    }
    line.rect = Rect(0, li * lh, width, lh);
    line.baseline = li * lh + asc;
    widest = std::max(widest, width);
    out.lines_.push_back(std::move(line));
  }

  double w = ceilToHalfPoint(widest);
  if (w > maxW) w = maxW;
  out.size_ = Size(w, ceilToHalfPoint(static_cast<double>(out.lines_.size()) * lh));
  out.layoutWidth_ = maxW == kUnbounded ? w : maxW;
  for (TextLine& line : out.lines_) {
    double free = std::max(0.0, out.layoutWidth_ - line.rect.size.width);
    if (options.alignment == TextAlignment::Center) line.rect.origin.x = free / 2;
    if (options.alignment == TextAlignment::Right) line.rect.origin.x = free;
  }
  return out;
}

ScopedTextMeasurer::ScopedTextMeasurer(std::shared_ptr<TextMeasurer> measurer)
    : previous_(TextMeasurer::currentShared()) {
  TextMeasurer::setCurrent(std::move(measurer));
}

ScopedTextMeasurer::~ScopedTextMeasurer() { TextMeasurer::setCurrent(std::move(previous_)); }

}  // namespace gfx
