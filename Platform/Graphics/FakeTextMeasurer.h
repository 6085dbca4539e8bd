#pragma once

// A deterministic measurer for geometry tests. Per grapheme at font size s:
//   - wide graphemes (East Asian wide/fullwidth, CJK ideographs and punctuation, emoji,
//     any grapheme of more than one code point that contains an emoji): s;
//   - a tab: 2 × s; every other grapheme (ASCII, Latin, narrow): 0.5 × s;
//   - line height: ceil_0.5(1.2 × s); ascender 0.9 × s; descender -0.3 × s.
// Bold measures the same as regular. Line breaking follows the shared rules.

#include "Platform/Graphics/TextMeasurer.h"

namespace gfx {

class FakeTextMeasurer : public TextMeasurer {
 public:
  FakeTextMeasurer() = default;

  double lineHeight(const Font& font) override;
  double ascender(const Font& font) override;
  double descender(const Font& font) override;
  void measureGraphemes(std::string_view paragraph, const std::vector<std::size_t>& starts,
                        const Font& font, std::vector<double>& advances) override;

  // The advance factor (of the font size) of one grapheme.
  static double advanceFactor(std::string_view grapheme);
};

}  // namespace gfx
