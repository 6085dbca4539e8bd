// PopUpAnimations: how the system's own pop-ups come and go over their shaded background: the
// radial shade, the pop-in (the pop-up scales 0.01 → 1.1 → 0.9 → 1 while the shade fades in,
// 0.3 s) and the four ways of leaving: shrink (1), blow up (2), fade (3) and fall (4). When a
// dismissal ends, the shade leaves its window and the pop-up leaves the shade.
#pragma once

#include <memory>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Image;
}
namespace ui {
class View;
}

class PopUpAnimations {
 public:
  PopUpAnimations() = delete;

  enum DismissalKind { kDismissShrink = 1, kDismissBlowUp = 2, kDismissFade = 3, kDismissFall = 4 };
  static constexpr double kPresentationDuration = 0.3;

  // Black from alpha 0.1 in the middle to 0.7 at half the diagonal.
  static std::shared_ptr<gfx::Image> backgroundGradientImageWithSize(const gfx::Size& size);
  // `shade` may be null (the pop-up alone pops in).
  static void popIn(ui::View& popUp, ui::View* shade);
  // False (and nothing happens) for a kind outside 1 to 4.
  static bool dismiss(const std::shared_ptr<ui::View>& popUp, const std::shared_ptr<ui::View>& shade,
                      int kind);
};
