/*
 * Looks up text styles and colours by name, and holds one process-wide sheet behind a mutex. The
 * lock covers only the shared pointer; the maps inside a sheet have no lock of their own.
 */
#include "Platform/Graphics/StyleSheet.h"

#include <mutex>

namespace gfx {

BASE_REGISTER_CLASS(StyleSheet, base::Object)

namespace {

std::mutex& globalLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<StyleSheet>& globalSheet() {
  static std::shared_ptr<StyleSheet> sheet;
  return sheet;
}

}  // namespace

StyleSheet::StyleSheet() = default;
StyleSheet::~StyleSheet() = default;

std::shared_ptr<StyleSheet> StyleSheet::globalStyleSheet() {
  std::lock_guard<std::mutex> hold(globalLock());
  // Installing null resets the global sheet: the next call here creates an empty one, so callers
  // get a sheet either way.
  if (!globalSheet()) globalSheet() = base::make<StyleSheet>();
  return globalSheet();
}

void StyleSheet::setGlobalStyleSheet(std::shared_ptr<StyleSheet> sheet) {
  std::lock_guard<std::mutex> hold(globalLock());
  globalSheet() = std::move(sheet);
}

void StyleSheet::setStyle(const std::string& name, TextStyle style, int state) {
  styles_[{name, state}] = std::move(style);
}

// The pointer refers into the map: a later setStyle for the same key changes what it shows, and it
// dies with the sheet.
const TextStyle* StyleSheet::style(const std::string& name, int state) const {
  auto it = styles_.find({name, state});
  // State 1 falls back to -1, not to an entry set for state 0.
  if (it == styles_.end()) it = styles_.find({name, kAnyState});
  return it == styles_.end() ? nullptr : &it->second;
}

void StyleSheet::setColor(const std::string& name, const Color& color) { colors_[name] = color; }

std::optional<Color> StyleSheet::color(const std::string& name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

// A blue deep enough to read on the pale greys that panels lay under text.
Color StyleSheet::linkTextColor() const { return Color::fromRGB255(43, 110, 203); }

}  // namespace gfx
