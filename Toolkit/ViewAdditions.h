// Additions every view has: the edit-mode jiggle and a depth-first walk over the subviews.
#pragma once

#include <functional>

namespace ui {
class View;
}

class ViewAdditions {
 public:
  ViewAdditions() = delete;

  // The key the jiggle runs under on the view's layer.
  static constexpr const char* kShakeAnimationKey = "shakeAnimation";

  // YES starts a jiggle (a random swing of 0.06-0.08 rad, a half-period of 0.08-0.13 s, back
  // and forth for ever, replacing a running one); NO removes it.
  static void shakeStatus(ui::View& view, bool on);
  // Each subview back to front, before its own subviews; a callback that sets `stop` ends the
  // walk of that level only.
  static void recursiveEnumerateSubviewsUsingBlock(ui::View& view,
                                                   const std::function<void(ui::View&, bool& stop)>& block);
};
