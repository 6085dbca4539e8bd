/*
 * Turns one shaped line into an advance for each grapheme. PangoSupport shapes the text and
 * reports where its clusters start, and a grapheme's advance is the distance from its own x to the
 * next one's. The offsets in starts count bytes of the source, so they are first translated into
 * the shaped text, whose bytes differ where a grapheme was substituted.
 */
#include "Platform/Graphics/PangoTextMeasurer.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "Platform/Graphics/PangoSupport.h"

namespace gfx {

double PangoTextMeasurer::lineHeight(const Font& font) { return font.lineHeight(); }

double PangoTextMeasurer::ascender(const Font& font) { return font.ascender(); }

double PangoTextMeasurer::descender(const Font& font) { return font.descender(); }

void PangoTextMeasurer::measureGraphemes(std::string_view paragraph,
                                         const std::vector<std::size_t>& starts, const Font& font,
                                         std::vector<double>& advances) {
  advances.assign(starts.size(), 0.0);
  if (starts.empty()) return;
  std::shared_ptr<ShapedText> shaped = shapeParagraph(paragraph, font);
  measureShapedGraphemes(*shaped, paragraph, starts, font, advances);
}

std::shared_ptr<ShapedText> PangoTextMeasurer::shapeParagraph(std::string_view paragraph,
                                                              const Font& font) {
  return PangoSupport::shared().shapeLine(paragraph, font);
}

void PangoTextMeasurer::measureShapedGraphemes(const ShapedText& shaped, std::string_view,
                                               const std::vector<std::size_t>& starts,
                                               const Font&, std::vector<double>& advances) {
  advances.assign(starts.size(), 0.0);
  if (starts.empty()) return;
  const std::size_t shapedSize = shaped.text.size();

  // x of each cluster start, in order of byte index (left-to-right text).
  std::vector<std::pair<std::size_t, double>> clusters = PangoSupport::shared().clusterStarts(shaped);
  const double total = shaped.width;
  std::sort(clusters.begin(), clusters.end());

  // The x of the last cluster starting at or before the byte; 1e300 sorts after any real x, so a
  // cluster at exactly that byte is found. With clusters at bytes 0 and 3, bytes 1 and 2 give the
  // x of byte 0, so graphemes sharing a cluster get zero except the last, which gets its whole
  // width.
  auto xAt = [&](std::size_t shapedByte) {
    if (shapedByte >= shapedSize) return total;
    auto pos = std::upper_bound(clusters.begin(), clusters.end(),
                                std::make_pair(shapedByte, 1e300));
    if (pos == clusters.begin()) return 0.0;
    return std::prev(pos)->second;
  };

  // Where each grapheme starts in the shaped text (the map is monotone; no map: the same).
  const std::vector<std::size_t>& map = shaped.sourceOfByte;
  std::vector<std::size_t> shapedStarts(starts.size(), shapedSize);
  if (map.empty()) {
    for (std::size_t g = 0; g < starts.size(); ++g) shapedStarts[g] = std::min(starts[g], shapedSize);
  } else {
    // k never moves back, so starts must ascend. With a map of 0, 0, 0, 4, the grapheme at source
    // byte 4 starts at shaped byte 3.
    std::size_t k = 0;
    for (std::size_t g = 0; g < starts.size(); ++g) {
      while (k < map.size() && map[k] < starts[g]) ++k;
      shapedStarts[g] = k;
    }
  }
  for (std::size_t g = 0; g < starts.size(); ++g) {
    double x0 = xAt(shapedStarts[g]);
    double x1 = g + 1 < starts.size() ? xAt(shapedStarts[g + 1]) : total;
    // Where x falls from one grapheme to the next, as in right-to-left runs, the advance is zero,
    // not negative.
    advances[g] = std::max(0.0, x1 - x0);
  }
}

}  // namespace gfx
