// ui::WebPageMessage: what the engine's watch script in a page tells the app through the one
// message handler the engine registers: "focus:1:<x>,<y>,<width>,<height>" (a text field took
// the focus, its box in the viewport in points; "focus:1" alone when the page gave none),
// "focus:0" (it let go), "field:<x>,<y>,<width>,<height>" (the focused field's box after the page
// scrolled) and "scroll:<x>,<y>,<width>,<height>" (the scroll position and the content's size). A page's own scripts can post there too: anything else is no message, and a
// field's box that is not a sane one is left out (the focus still counts).
#pragma once

#include <string_view>

#include "Platform/Graphics/Geometry.h"

namespace ui {

struct WebPageMessage {
  enum class Kind { None, Focus, Blur, FieldMoved, Scroll };
  Kind kind = Kind::None;
  gfx::Rect field;  // Focus (empty when not given), FieldMoved
  gfx::Point offset;  // Scroll
  gfx::Size contentSize;  // Scroll
};

WebPageMessage parseWebPageMessage(std::string_view message);

}  // namespace ui
