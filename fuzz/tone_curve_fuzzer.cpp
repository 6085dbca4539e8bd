// Tone-curve files (".acv"): any bytes are read as curves or refused, never read outside the
// buffer; the curves of an accepted file rise in input, stay within 0 to 255, and give a table
// for every channel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/ToneCurveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = gfx::ToneCurveFile::parse(data, size);
  if (!file) return 0;
  if (file->curves().empty() || file->curves().size() > static_cast<std::size_t>(gfx::ToneCurveFile::kMaxCurves)) std::abort();
  for (const auto& curve : file->curves()) {
    if (curve.size() < 2) std::abort();
    for (std::size_t i = 0; i < curve.size(); ++i) {
      if (curve[i].first < 0 || curve[i].first > 255 || curve[i].second < 0 || curve[i].second > 255)
        std::abort();
      if (i > 0 && curve[i].first <= curve[i - 1].first) std::abort();
    }
  }
  for (auto channel : {gfx::ToneCurveFile::kComposite, gfx::ToneCurveFile::kRed,
                       gfx::ToneCurveFile::kGreen, gfx::ToneCurveFile::kBlue})
    (void)file->table(channel);
  return 0;
}
