#include "Platform/Kit/Keyboard.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"

namespace ui {

namespace {
bool isTextInput(Responder* r) {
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

bool Keyboard::typeText(const std::string& text) {
  Responder* r = Responder::currentFirstResponder();
  if (auto* field = dynamic_cast<TextField*>(r)) {
    if (text == "\n") return field->returnKey();
    return field->insertText(text);
  }
  if (auto* view = dynamic_cast<TextView*>(r)) return view->insertText(text);
  return false;
}

bool Keyboard::backspace() {
  Responder* r = Responder::currentFirstResponder();
  if (auto* field = dynamic_cast<TextField*>(r)) return field->deleteBackward();
  if (auto* view = dynamic_cast<TextView*>(r)) return view->deleteBackward();
  return false;
}

bool Keyboard::pressReturn() {
  Responder* r = Responder::currentFirstResponder();
  if (auto* field = dynamic_cast<TextField*>(r)) return field->returnKey();
  if (auto* view = dynamic_cast<TextView*>(r)) return view->insertText("\n");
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
