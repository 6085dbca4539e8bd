// What the fold cells share: their card pieces (stretchable pictures with a "_touched" look)
// and the highlight that follows the finger.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class View;
}

class FoldCellPieces {
 public:
  FoldCellPieces() = delete;

  static constexpr double kHighlightDuration = 0.1;

  // The named picture stretchable with the cap insets.
  static std::shared_ptr<gfx::Image> imageWithName(const std::string& name,
                                                   const gfx::EdgeInsets& insets);
  // An image view of "<name>" with "<name>_touched" as its highlighted picture.
  static std::shared_ptr<ui::ImageView> piece(const std::string& name, const gfx::EdgeInsets& insets);
  // When `view` is an image view its highlight becomes the flag (over 0.1 s when animated).
  static void highlight(ui::View* view, bool highlighted, bool animated);
};
