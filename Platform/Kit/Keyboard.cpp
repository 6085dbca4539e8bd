#include "Platform/Kit/Keyboard.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {
bool isTextInput(Responder* r) {
  if (auto* web = dynamic_cast<WebView*>(r)) return web->pageFieldFocused();
  return r && (dynamic_cast<TextField*>(r) || dynamic_cast<TextView*>(r));
}
}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard* keyboard = new Keyboard();  // lives for the process
  return *keyboard;
}

Keyboard::Keyboard() {
  Responder::setFirstResponderObserver(
      [this](Responder* previous, Responder* current) { focusChanged(previous, current); });
}

gfx::Rect Keyboard::shownFrame() {
  gfx::Rect screen = gfx::Screen::bounds();
  return gfx::Rect(0, screen.height() - kHeight, screen.width(), kHeight);
}

gfx::Rect Keyboard::hiddenFrame() {
  gfx::Rect screen = gfx::Screen::bounds();
  return gfx::Rect(0, screen.height(), screen.width(), kHeight);
}

gfx::Rect Keyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

base::Value Keyboard::valueFromFrame(const gfx::Rect& r) {
  return base::Value::dictionary({{"x", base::Value(r.x())},
                                  {"y", base::Value(r.y())},
                                  {"width", base::Value(r.width())},
                                  {"height", base::Value(r.height())}});
}

gfx::Rect Keyboard::frameFromValue(const base::Value& v) {
  if (!v.isDictionary()) return gfx::Rect();
  return gfx::Rect(v["x"].doubleValue(), v["y"].doubleValue(), v["width"].doubleValue(),
                   v["height"].doubleValue());
}

void Keyboard::focusChanged(Responder* previous, Responder* current) {
  // `previous` may be in its destructor: only `current` is inspected.
  (void)previous;
  if (isTextInput(current)) {
    visible_ = true;
    post(kKeyboardWillShowNotification, true);
  } else if (visible_) {
    visible_ = false;
    post(kKeyboardWillHideNotification, false);
  }
}

void Keyboard::post(const char* name, bool showing) {
  ++*generation_;
  auto userInfo = base::Value::dictionary();
  userInfo.set(kKeyboardFrameBeginUserInfoKey,
               valueFromFrame(showing ? hiddenFrame() : shownFrame()));
  userInfo.set(kKeyboardFrameEndUserInfoKey, valueFromFrame(showing ? shownFrame() : hiddenFrame()));
  userInfo.set(kKeyboardAnimationDurationUserInfoKey, base::Value(kAnimationDuration));
  base::NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
  std::weak_ptr<int> guard = generation_;
  int expected = *generation_;
  const char* didName = showing ? kKeyboardDidShowNotification : kKeyboardDidHideNotification;
  base::MainLoop::current().performAfterDelay(guard, kAnimationDuration, [guard, expected, didName, userInfo] {
    auto g = guard.lock();
    if (!g || *g != expected) return;
    base::NotificationCenter::defaultCenter().post(didName, nullptr, userInfo);
  });
}

Keyboard::Layout Keyboard::layout() const {
  auto* field = dynamic_cast<TextField*>(Responder::currentFirstResponder());
  if (!field) return Layout::Letters;
  switch (field->keyboardType()) {
    case KeyboardType::NumberPad:
      return Layout::NumberPad;
    case KeyboardType::PhonePad:
    case KeyboardType::NamePhonePad:
      return Layout::PhonePad;
    case KeyboardType::DecimalPad:
      return Layout::DecimalPad;
    default:
      return Layout::Letters;
  }
}

std::shared_ptr<Window> Keyboard::window() {
  if (!window_) {
    window_ = Window::create();
    window_->setBackgroundColor(gfx::Color::clear());
    window_->setOpaque(false);
  }
  // The whole screen, whatever size it has now.
  if (!(window_->frame() == gfx::Screen::bounds())) window_->setFrame(gfx::Screen::bounds());
  return window_;
}

Responder* Keyboard::typingTarget() const {
  Responder* r = Responder::currentFirstResponder();
  if (!r) return nullptr;
  // The list is ordered by level: the last modal window shown is the one on top.
  std::shared_ptr<Window> modal;
  for (const auto& w : Application::sharedApplication().windows()) {
    if (w->windowLevel() >= kWindowLevelAlert && !w->isHidden()) modal = w;
  }
  if (!modal) return r;
  auto* view = dynamic_cast<View*>(r);
  return view && view->window() == modal.get() ? r : nullptr;
}

bool Keyboard::typeText(const std::string& text) {
  Responder* r = typingTarget();
  if (auto* field = dynamic_cast<TextField*>(r)) {
    if (text == "\n") return field->returnKey();
    return field->insertText(text);
  }
  if (auto* view = dynamic_cast<TextView*>(r)) return view->insertText(text);
  if (auto* web = dynamic_cast<WebView*>(r)) {
    if (text == "\n") {
      web->pressReturn();
    } else {
      web->insertText(text);
    }
    return true;
  }
  return false;
}

bool Keyboard::backspace() {
  Responder* r = typingTarget();
  if (auto* field = dynamic_cast<TextField*>(r)) return field->deleteBackward();
  if (auto* view = dynamic_cast<TextView*>(r)) return view->deleteBackward();
  if (auto* web = dynamic_cast<WebView*>(r)) {
    web->deleteBackward();
    return true;
  }
  return false;
}

bool Keyboard::pressReturn() {
  Responder* r = typingTarget();
  if (auto* field = dynamic_cast<TextField*>(r)) return field->returnKey();
  if (auto* view = dynamic_cast<TextView*>(r)) return view->insertText("\n");
  if (auto* web = dynamic_cast<WebView*>(r)) {
    web->pressReturn();
    return true;
  }
  return false;
}

bool Keyboard::dismiss() {
  Responder* r = Responder::currentFirstResponder();
  if (!r) return true;
  return r->resignFirstResponder();
}

void Keyboard::resetForTesting() {
  ++*generation_;
  visible_ = false;
}

}  // namespace ui

namespace ui {
namespace {
// The keyboard watches focus from the start whenever it is linked in.
[[maybe_unused]] const bool kKeyboardInstalled = (Keyboard::shared(), true);
}  // namespace
}  // namespace ui
