// The ground of a list row drawn by a picture (the chat lists' plain and pressed rows): the
// picture at its own height, centred down the row and stretched across it, following the row's
// width and staying centred when the list lays the row out narrower, wider, lower or taller than
// it was made.
#pragma once

#include <memory>
#include <string>

namespace gfx {
struct Rect;
}
namespace ui {
class View;
}

class RowGround {
 public:
  static std::shared_ptr<ui::View> withPicture(const std::string& name, const gfx::Rect& rowFrame);
};
