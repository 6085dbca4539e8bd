// ui::Responder: the base of everything that can receive events and keyboard focus.
//
// The first-responder slot is per window; the window and keyboard layer completes it. Here a
// responder only records whether it holds focus and asks canBecomeFirstResponder() /
// canResignFirstResponder() first, so text inputs work without that layer and the later one
// can take over through firstResponderWillChange().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Base/Object.h"

namespace ui {

class Touch;
// The touches of one delivery (began, moved, ended or cancelled together).
using TouchSet = std::vector<std::shared_ptr<Touch>>;

class View;
class Window;

class Responder : public base::Object {
  BASE_DECLARE_CLASS(Responder)

 public:
  Responder();
  ~Responder() override;

  // The next responder in the chain (a view's superview or its controller); null at the end.
  virtual Responder* nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Takes focus. Returns false when refused (canBecomeFirstResponder() says no, or a subclass
  // refuses in its override, or the current holder refuses to resign).
  virtual bool becomeFirstResponder();
  // Gives focus up. Returns false when canResignFirstResponder() says no.
  virtual bool resignFirstResponder();
  bool isFirstResponder() const { return isFirstResponder_; }

  // The responder holding focus in the process (null when none). The window layer narrows this
  // to one per window.
  static Responder* currentFirstResponder();

  // Called after the process-wide first responder changed (previous may be null, current may
  // be null). One observer: the keyboard layer installs itself here.
  using FirstResponderObserver = std::function<void(Responder* previous, Responder* current)>;
  static void setFirstResponderObserver(FirstResponderObserver observer);

  // Raw touches (see TouchDriver). The default passes them along the responder chain, so a
  // view that does not handle touches lets its superview or controller see them.
  virtual void touchesBegan(const TouchSet& touches) {
    if (auto* next = nextResponder()) next->touchesBegan(touches);
  }
  virtual void touchesMoved(const TouchSet& touches) {
    if (auto* next = nextResponder()) next->touchesMoved(touches);
  }
  virtual void touchesEnded(const TouchSet& touches) {
    if (auto* next = nextResponder()) next->touchesEnded(touches);
  }
  virtual void touchesCancelled(const TouchSet& touches) {
    if (auto* next = nextResponder()) next->touchesCancelled(touches);
  }

  // Called on the controller of `view` (see View::setViewController) when the view's window
  // changes, before and after the move. Controllers use it to pair their appearance calls.
  virtual void controlledViewWindowChange(View& view, Window* newWindow, bool before) {
    (void)view;
    (void)newWindow;
    (void)before;
  }

 protected:
  // Called after focus changed for this responder (gained = true on become).
  virtual void firstResponderStatusChanged(bool gained) { (void)gained; }

 private:
  bool isFirstResponder_ = false;
};

}  // namespace ui
