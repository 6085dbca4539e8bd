// What the reveal container tells its delegate (the home screen): every call is optional.
// The reveal and hide calls carry the rear controller; the swap calls the new front
// controller; the two view-alpha calls carry the drag-progress dictionary ("direction":
// "moveToRight" or "moveToLeft", "offset": the front view's new x).
#pragma once

#include <memory>

#include "Platform/Base/Value.h"

class ZUUIRevealController;
namespace ui {
class ViewController;
}

class ZUUIRevealControllerDelegate {
 public:
  virtual ~ZUUIRevealControllerDelegate() = default;

  // Never asked by the container; part of the protocol for a delegate that keeps them.
  virtual bool shouldRevealRearViewController(ZUUIRevealController&,
                                              const std::shared_ptr<ui::ViewController>&) {
    return true;
  }
  virtual bool shouldHideRearViewController(ZUUIRevealController&,
                                            const std::shared_ptr<ui::ViewController>&) {
    return true;
  }
  virtual void willRevealRearViewController(ZUUIRevealController&,
                                            const std::shared_ptr<ui::ViewController>&) {}
  virtual void didRevealRearViewController(ZUUIRevealController&,
                                           const std::shared_ptr<ui::ViewController>&) {}
  virtual void willHideRearViewController(ZUUIRevealController&,
                                          const std::shared_ptr<ui::ViewController>&) {}
  virtual void didHideRearViewController(ZUUIRevealController&,
                                         const std::shared_ptr<ui::ViewController>&) {}
  virtual void willSwapToFrontViewController(ZUUIRevealController&,
                                             const std::shared_ptr<ui::ViewController>&) {}
  virtual void didSwapToFrontViewController(ZUUIRevealController&,
                                            const std::shared_ptr<ui::ViewController>&) {}
  virtual void revealingViewAlphaController(ZUUIRevealController&, const base::Value& progress) {
    (void)progress;
  }
  virtual void concealingViewAlphaController(ZUUIRevealController&, const base::Value& progress) {
    (void)progress;
  }
};
