// What the pull-to-refresh header and the load-more footer are both built from: centred status
// lines, the arrow that turns with the pull, the grey spinner, and their colours.
#pragma once

#include <memory>
#include <vector>

namespace gfx {
class Color;
class Font;
class Image;
struct Rect;
}  // namespace gfx
namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class View;
}  // namespace ui

class PullViewParts {
 public:
  PullViewParts() = delete;

  static constexpr double kArrowTurnDuration = 0.18;

  // A centred line on a clear background with a (0, 1) shadow, as wide as its parent.
  static std::shared_ptr<ui::Label> addLabel(ui::View& parent, const gfx::Rect& frame,
                                             const gfx::Font& font);
  static std::shared_ptr<ui::ImageView> addArrow(ui::View& parent, const gfx::Rect& frame);
  static std::shared_ptr<ui::ActivityIndicatorView> addSpinner(ui::View& parent,
                                                               const gfx::Rect& frame);
  // Null arguments take the defaults: RGB (226, 231, 237), grey 88 text (shadows at alpha 0.1),
  // the picture "grayArrow.png".
  static void applyColors(ui::View& view, const gfx::Color* background, const gfx::Color* text,
                          const std::vector<ui::Label*>& labels, ui::ImageView& arrow,
                          std::shared_ptr<gfx::Image> arrowImage);
  static void turnArrow(const std::shared_ptr<ui::ImageView>& arrow, double radians, bool animated);
};
