/*
 * Folds each channel's own curve and the composite curve into one 256-entry table per channel, so
 * that drawing costs a single lookup per channel and pixel. The constructors and the two factories
 * end in setCurves, which fills the tables. The render step only reads them, so new curves show
 * from the next render.
 */
#include "Platform/Graphics/ToneCurveFilter.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/FilterPixels.h"
#include "Platform/Graphics/Image.h"

namespace gfx {

ToneCurveFilter::ToneCurveFilter() { setCurves(ToneCurveFile()); }

ToneCurveFilter::ToneCurveFilter(const ToneCurveFile& curves) { setCurves(curves); }

ToneCurveFilter::~ToneCurveFilter() = default;

std::shared_ptr<ToneCurveFilter> ToneCurveFilter::named(const std::string& name) {
  return fromFile(Image::resourcesDirectory() + "/" + name + ".acv");
}

std::shared_ptr<ToneCurveFilter> ToneCurveFilter::fromFile(const std::string& path) {
  auto curves = ToneCurveFile::read(path);
  if (!curves) {
    TLOG_WARN("tone curve file %@ missing or unreadable; the curve leaves colours as they are", path);
    return base::make<ToneCurveFilter>();
  }
  return base::make<ToneCurveFilter>(*curves);
}

void ToneCurveFilter::setCurves(const ToneCurveFile& curves) {
  const ToneCurveFile::Table all = curves.table(ToneCurveFile::kComposite);
  const ToneCurveFile::Channel channels[3] = {ToneCurveFile::kRed, ToneCurveFile::kGreen,
                                              ToneCurveFile::kBlue};
  for (int c = 0; c < 3; ++c) {
    const ToneCurveFile::Table own = curves.table(channels[c]);
    // The channel's own curve comes first and its result indexes the composite curve: own[10] = 20
    // and all[20] = 35 store 35 at entry 10. Swapping the two would give other colours.
    for (std::size_t i = 0; i < 256; ++i) tables_[static_cast<std::size_t>(c)][i] = all[own[i]];
  }
}

const ToneCurveFile::Table& ToneCurveFilter::channelTable(int channel) const {
  return tables_[static_cast<std::size_t>(std::clamp(channel, 0, 2))];
}

ImagePtr ToneCurveFilter::render(const ImagePtr& input) const {
  auto map = [](const ToneCurveFile::Table& table, float v) {
    // Rounds to the nearest entry, so 0.5 becomes 127.5 and then entry 128. The clamp keeps values
    // below 0 or above 1 inside the table.
    const long index = std::clamp(std::lround(v * 255.0f), 0L, 255L);
    return static_cast<float>(table[static_cast<std::size_t>(index)]) / 255.0f;
  };
  auto out = FilterPixels::mapRows(*input, [this, &map](FilterColor* row, int width) {
    for (int x = 0; x < width; ++x) {
      FilterColor& c = row[x];
      c.r = map(tables_[0], c.r);
      c.g = map(tables_[1], c.g);
      c.b = map(tables_[2], c.b);
    }
  });
  // A null result from mapRows hands back the unfiltered input.
  return out ? out : input;
}

}  // namespace gfx
