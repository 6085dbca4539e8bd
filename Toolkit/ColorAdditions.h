// Colours from and to six hexadecimal digits RRGGBB, as the screens write their fixed colours.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Graphics/Color.h"

class ColorAdditions {
 public:
  ColorAdditions() = delete;

  // Characters 0-1, 2-3 and 4-5 as red, green and blue (either case); later characters are not
  // read. A missing or non-hexadecimal pair counts 0.
  static gfx::Color hexChangeFloat(std::string_view hex);
  // red·65536 + green·256 + blue (each ·255, cut towards zero) in lower-case "%x": pure green
  // gives "ff00", black "0".
  static std::string convertTohexFloat(const gfx::Color& color);
};
