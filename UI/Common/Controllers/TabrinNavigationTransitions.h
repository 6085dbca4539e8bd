// The custom transitions any navigation controller offers beside its ordinary push and pop: a
// slide of the moving screen over a screen that shrinks to 95 % and darkens behind it, in
// 0.35 s. The stack is final as soon as an operation is called; the views animate after.
//
// Push-like runs (push, pop-then-push) slide the new screen in from the right; pop-like runs
// (pop, pop to root) slide the top screen out to the right over the navigation view, which
// grows back from 95 % while its 80 % black cover fades. Off screen the stack changes without
// animation. The push lock is released when a push ends, the pop lock when a pop or pop to
// root ends or finds nothing to pop; callers may take them before starting a transition.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class NavigationController;
class View;
class ViewController;
}

class TabrinNavigationTransitions {
 public:
  TabrinNavigationTransitions() = delete;

  static constexpr double kDuration = 0.35;

  // A main-thread lock; releasing it when nobody holds it does nothing.
  class Lock {
   public:
    bool tryLock();
    void unlock() { locked_ = false; }
    bool isLocked() const { return locked_; }

   private:
    bool locked_ = false;
  };
  static Lock& pushLock();
  static Lock& popLock();

  static void customPushViewController(ui::NavigationController& navigation,
                                       const std::shared_ptr<ui::ViewController>& controller);
  // The popped screen, or null when the stack holds one screen or none.
  static std::shared_ptr<ui::ViewController> customPopViewController(
      ui::NavigationController& navigation);
  // The popped screens, or empty when the stack holds one screen or none.
  static std::vector<std::shared_ptr<ui::ViewController>> customPopToRootViewController(
      ui::NavigationController& navigation);
  // Pops to `popTo` and pushes `push` in one push-like run.
  static void customPopToRootViewController(ui::NavigationController& navigation,
                                            const std::shared_ptr<ui::ViewController>& popTo,
                                            const std::shared_ptr<ui::ViewController>& push);
};
