#pragma once

// The app's measurer: Pango on the bundled font (see Font.h), then the fallback faces for what
// it lacks (Arabic and other scripts, colour emoji), unhinted metrics, so the numbers do not
// depend on resolution or on the host's other fonts. A grapheme no face has a glyph for
// measures and draws as one "〓" mark of the bundled face, one em wide.

#include "Platform/Graphics/TextMeasurer.h"

namespace gfx {

class PangoTextMeasurer : public TextMeasurer {
 public:
  PangoTextMeasurer() = default;

  double lineHeight(const Font& font) override;
  double ascender(const Font& font) override;
  double descender(const Font& font) override;
  void measureGraphemes(std::string_view paragraph, const std::vector<std::size_t>& starts,
                        const Font& font, std::vector<double>& advances) override;

 protected:
  std::shared_ptr<ShapedText> shapeParagraph(std::string_view paragraph,
                                             const Font& font) override;
  void measureShapedGraphemes(const ShapedText& shaped, std::string_view paragraph,
                              const std::vector<std::size_t>& starts, const Font& font,
                              std::vector<double>& advances) override;
};

}  // namespace gfx
