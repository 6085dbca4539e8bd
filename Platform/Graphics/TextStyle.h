// How a style sheet entry styles the runs of an element: text attributes, and a box drawn
// behind each laid-out part of the element (fill, rounded corners, border, shadow). Unset
// values leave the surrounding text's values in place.
#pragma once

#include <optional>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextTypes.h"

namespace gfx {

struct TextStyle {
  std::optional<Font> font;
  std::optional<Color> color;
  // The alignment of the lines that begin with this element.
  std::optional<TextAlignment> alignment;

  // The box. `inset` moves the box's edges inwards (negative values grow it past the text);
  // `margin` and `padding` add room before and after the element on its line.
  std::optional<Color> fill;
  double cornerRadius = 0;
  EdgeInsets inset;
  EdgeInsets margin;
  EdgeInsets padding;
  std::optional<Color> borderColor;
  double borderWidth = 0;
  std::optional<Color> shadowColor;
  double shadowBlur = 0;
  Size shadowOffset;
  bool floatLeft = false;

  bool hasBox() const { return fill.has_value() || borderColor.has_value(); }
};

}  // namespace gfx
