// The ground of the card screens laid over the whole app (the login card, the password
// recovery form, the school confirmation): the screen's view fills the screen under the status
// bar, clear, over a dimmed mask, and a tap that `rule` lets through (not one on the card's
// controls) calls `onTap`. The screen keeps `rule`: the recogniser holds it weakly.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Kit/GestureRecognizer.h"

namespace ui {
class ViewController;
}

class CardScreenGround {
 public:
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kMaskAlpha = 0.7;
  // A closing card shrinks away and its screen fades out over this long.
  static constexpr double kCloseDuration = 0.3;

  static void lay(ui::ViewController& screen, std::weak_ptr<base::Object> owner,
                  std::function<void()> onTap,
                  const std::shared_ptr<ui::GestureRecognizerDelegate>& rule);
};
