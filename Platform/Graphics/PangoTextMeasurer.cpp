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
  PangoSupport& support = PangoSupport::shared();
  std::lock_guard<std::recursive_mutex> guard(support.lock());

  std::vector<std::size_t> map;
  std::string shaped = support.substituteUncovered(paragraph, &map);
  PangoLayout* layout = support.createLineLayout(shaped, font);

  // x of each cluster start, in order of byte index (left-to-right text).
  std::vector<std::pair<std::size_t, double>> clusters;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_cluster_extents(it, nullptr, &logical);
    int index = pango_layout_iter_get_index(it);
    if (index >= 0 && static_cast<std::size_t>(index) < shaped.size())
      clusters.emplace_back(static_cast<std::size_t>(index), logical.x / double(PANGO_SCALE));
  } while (pango_layout_iter_next_cluster(it));
  pango_layout_iter_free(it);
  PangoRectangle lineLogical;
  pango_layout_get_extents(layout, nullptr, &lineLogical);
  const double total = lineLogical.width / double(PANGO_SCALE);
  g_object_unref(layout);
  std::sort(clusters.begin(), clusters.end());

  auto xAt = [&](std::size_t shapedByte) {
    if (shapedByte >= shaped.size()) return total;
    auto pos = std::upper_bound(clusters.begin(), clusters.end(),
                                std::make_pair(shapedByte, 1e300));
    if (pos == clusters.begin()) return 0.0;
    return std::prev(pos)->second;
  };

  // Where each grapheme starts in the shaped text (the map is monotone).
  std::vector<std::size_t> shapedStarts(starts.size(), shaped.size());
  std::size_t k = 0;
  for (std::size_t g = 0; g < starts.size(); ++g) {
    while (k < map.size() && map[k] < starts[g]) ++k;
    shapedStarts[g] = k;
  }
  for (std::size_t g = 0; g < starts.size(); ++g) {
    double x0 = xAt(shapedStarts[g]);
    double x1 = g + 1 < starts.size() ? xAt(shapedStarts[g + 1]) : total;
    advances[g] = std::max(0.0, x1 - x0);
  }
}

}  // namespace gfx
