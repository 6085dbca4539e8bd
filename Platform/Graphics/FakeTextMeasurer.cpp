/*
 * Derives text metrics from the font's point size by arithmetic, without looking at glyphs.
 * measureGraphemes cuts the paragraph at the given starts and scales advanceFactor of each piece,
 * while the vertical metrics are fixed fractions of the size. No state is kept between calls.
 */
#include "Platform/Graphics/FakeTextMeasurer.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Platform/Graphics/TextMeasurer.h"

namespace gfx {

namespace {

bool isWideCodePoint(UChar32 cp) {
  if (cp < 0x1100) return false;
  int width = u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH);
  if (width == U_EA_WIDE || width == U_EA_FULLWIDTH) return true;
  return u_hasBinaryProperty(cp, UCHAR_EMOJI_PRESENTATION) || (cp >= 0x1F000 && cp <= 0x1FAFF);
}

}  // namespace

double FakeTextMeasurer::advanceFactor(std::string_view grapheme) {
  if (grapheme.empty()) return 0;
  if (grapheme == "\n" || grapheme == "\r" || grapheme == "\r\n") return 0;
  if (grapheme == "\t") return 2.0;
  const auto* s = reinterpret_cast<const uint8_t*>(grapheme.data());
  int32_t length = static_cast<int32_t>(grapheme.size());
  int32_t i = 0;
  bool first = true;
  while (i < length) {
    UChar32 cp;
    U8_NEXT(s, i, length, cp);
    // U8_NEXT reports malformed UTF-8 as a negative value; as U+FFFD it counts as narrow, so a
    // lone bad byte measures 0.5.
    if (cp < 0) cp = 0xFFFD;
    if (isWideCodePoint(cp)) return 1.0;
    // A text-style symbol turned into emoji (VS16) or joined into a sequence (ZWJ).
    if (!first && (cp == 0xFE0F || cp == 0x200D || cp == 0x20E3)) return 1.0;
    // Cleared after the joiner test, so a grapheme that is just U+200D stays at 0.5.
    first = false;
  }
  return 0.5;
}

double FakeTextMeasurer::lineHeight(const Font& font) {
  // At 13 points, 15.6 rounds up to 16.
  return ceilToHalfPoint(1.2 * font.pointSize());
}

double FakeTextMeasurer::ascender(const Font& font) { return 0.9 * font.pointSize(); }

double FakeTextMeasurer::descender(const Font& font) { return -0.3 * font.pointSize(); }

void FakeTextMeasurer::measureGraphemes(std::string_view paragraph,
                                        const std::vector<std::size_t>& starts, const Font& font,
                                        std::vector<double>& advances) {
  advances.assign(starts.size(), 0.0);
  for (std::size_t g = 0; g < starts.size(); ++g) {
    // The last grapheme runs to the paragraph's end. Starts must ascend, or the length would wrap.
    // For "a" and a tab at size 10 the advances are 5 and 20.
    std::size_t end = g + 1 < starts.size() ? starts[g + 1] : paragraph.size();
    advances[g] = advanceFactor(paragraph.substr(starts[g], end - starts[g])) * font.pointSize();
  }
}

}  // namespace gfx
