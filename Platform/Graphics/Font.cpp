/*
 * Maps requested face names to a weight and answers metric questions from a process-wide cache.
 * The constructor cleans the size, so the cache key (weight, size) holds only finite positive
 * sizes. On a miss the numbers come from the shared PangoSupport, and the accessors each pick one
 * value from the cached record.
 */
#include "Platform/Graphics/Font.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/PangoSupport.h"

namespace gfx {

namespace {

constexpr const char* kSystemFontName = ".SystemFont";
constexpr double kDefaultSize = 17;

// The faces the app asks for by name; all of them are drawn with the bundled face.
bool isKnownFaceName(std::string_view name, bool& bold) {
  static const std::pair<const char*, bool> kFaces[] = {
      {"Arial", false},          {"ArialMT", false},           {"Arial-BoldMT", true},
      {"ArialMT-Bold", true},    {"Arial-Bold", true},         {"Helvetica", false},
      {"Helvetica-Bold", true},  {"HelveticaNeue", false},     {"HelveticaNeue-Bold", true},
      {"STHeitiSC-Light", false}, {"STHeitiSC-Medium", true},  {"Heiti SC", false},
      {"WenQuanYi Micro Hei", false},
  };
  // An exact, case-sensitive match; `bold` is written only when a face matches.
  for (const auto& [face, isBold] : kFaces) {
    if (name == face) {
      bold = isBold;
      return true;
    }
  }
  return false;
}

struct MetricsCache {
  std::mutex mutex;
  std::map<std::pair<bool, double>, FontMetricsValues> values;
};

FontMetricsValues metricsOf(const Font& font) {
  // Never deleted, so metrics can still be read while other statics are being destroyed. Entries
  // are not evicted.
  static MetricsCache* cache = new MetricsCache();
  auto key = std::make_pair(font.isBold(), font.pointSize());
  {
    std::lock_guard<std::mutex> guard(cache->mutex);
    auto it = cache->values.find(key);
    if (it != cache->values.end()) return it->second;
  }
  // Measured with the cache unlocked, so a slow load doesn't block hits for other fonts. Two
  // threads may both measure one key; emplace then keeps the first entry.
  FontMetricsValues v = PangoSupport::shared().metrics(font);
  std::lock_guard<std::mutex> guard(cache->mutex);
  cache->values.emplace(key, v);
  return v;
}

double sanitizeSize(double size) {
  // A NaN would break the ordering of the cache's map keys; zero, negative and infinite sizes
  // become 17 as well.
  if (!std::isfinite(size) || size <= 0) return kDefaultSize;
  return size;
}

}  // namespace

Font::Font() : name_(kSystemFontName), size_(kDefaultSize), bold_(false) {}

Font::Font(std::string name, double size, bool bold)
    : name_(std::move(name)), size_(sanitizeSize(size)), bold_(bold) {}

Font Font::systemFont(double size) { return Font(kSystemFontName, size, false); }

Font Font::boldSystemFont(double size) { return Font(".BoldSystemFont", size, true); }

Font Font::fontWithName(std::string_view name, double size) {
  bool bold = false;
  if (isKnownFaceName(name, bold)) return Font(std::string(name), size, bold);
  // The fallback is regular even when the unknown name ends in "Bold".
  return systemFont(size);
}

const char* Font::familyName() { return "WenQuanYi Micro Hei"; }

std::string Font::fontFilePath() { return PangoSupport::shared().fontPath(); }

bool Font::isBundledFontAvailable() { return PangoSupport::shared().hasBundledFont(); }

Font Font::withSize(double size) const { return Font(name_, size, bold_); }

double Font::ascender() const { return metricsOf(*this).ascender; }

double Font::descender() const { return metricsOf(*this).descender; }

double Font::lineHeight() const {
  FontMetricsValues v = metricsOf(*this);
  // The descender is negative, so 16 and -4 give 20.
  return v.ascender - v.descender;
}

double Font::capHeight() const { return metricsOf(*this).capHeight; }

std::string Font::pangoDescription() const {
  return base::format("%s %s %gpx", familyName(), bold_ ? "Bold" : "Regular", size_);
}

}  // namespace gfx
