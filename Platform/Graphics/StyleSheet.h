// Named styles for styled text: an element whose class is N takes the entry N. An entry may
// differ by control state (0 normal, 1 highlighted): a state without an entry of its own takes
// the entry given for every state.
//
// One style sheet is the global one (the last installed); styled texts without a sheet of their
// own use it. The defaults (font, text colour, link colour) are the base sheet's.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextStyle.h"

namespace gfx {

class StyleSheet : public base::Object {
  BASE_DECLARE_CLASS(StyleSheet)

 public:
  static constexpr int kAnyState = -1;

  StyleSheet();
  ~StyleSheet() override;

  static std::shared_ptr<StyleSheet> globalStyleSheet();
  static void setGlobalStyleSheet(std::shared_ptr<StyleSheet> sheet);

  void setStyle(const std::string& name, TextStyle style, int state = kAnyState);
  // The entry for `name` in `state`, or null when the sheet has none.
  const TextStyle* style(const std::string& name, int state = 0) const;
  // A colour kept by name (not a style).
  void setColor(const std::string& name, const Color& color);
  std::optional<Color> color(const std::string& name) const;

  virtual Font defaultFont() const { return Font::systemFont(14); }
  virtual Color defaultTextColor() const { return Color::black(); }
  virtual Color defaultBackgroundColor() const { return Color::white(); }
  virtual Color linkTextColor() const;

 private:
  std::map<std::pair<std::string, int>, TextStyle> styles_;
  std::map<std::string, Color> colors_;
};

}  // namespace gfx
