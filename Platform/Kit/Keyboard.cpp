#include "Platform/Kit/Keyboard.h"

#include <algorithm>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Kit/ScrollView.h"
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

// The status bar's line: a lifted window keeps the input's top below it.
constexpr double kTopLimit = 20;

// A view's bounds in screen points.
gfx::Rect screenRect(const View& view, const Window& window) {
  const gfx::Rect inWindow = view.convertRectToView(view.bounds(), &window);
  const gfx::Point a = window.convertPointToScreen(inWindow.origin);
  const gfx::Point b = window.convertPointToScreen(gfx::Point(inWindow.maxX(), inWindow.maxY()));
  return gfx::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

// A scroll view that moves its content up and down (not a sideways pager).
bool scrollsVertically(const ScrollView& scroll) {
  if (!scroll.isScrollEnabled() || scroll.isPagingEnabled()) return false;
  return scroll.contentSize().width <= scroll.bounds().width() + 0.5;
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
    giveBackRoom();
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
    if (didName == kKeyboardDidShowNotification) Keyboard::shared().keepFocusAboveKeyboard();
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
  bool typed = false;
  if (auto* field = dynamic_cast<TextField*>(r)) {
    typed = text == "\n" ? field->returnKey() : field->insertText(text);
  } else if (auto* view = dynamic_cast<TextView*>(r)) {
    typed = view->insertText(text);
  } else if (auto* web = dynamic_cast<WebView*>(r)) {
    // A page's field: the page takes the text (or the return) itself.
    if (text == "\n") {
      web->pressReturn();
    } else {
      web->insertText(text);
    }
    typed = true;
  }
  // A text view grows with its text: its new bottom stays above the keyboard.
  if (typed) keepFocusAboveKeyboard();
  return typed;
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
  bool pressed = false;
  if (auto* field = dynamic_cast<TextField*>(r)) {
    pressed = field->returnKey();
  } else if (auto* view = dynamic_cast<TextView*>(r)) {
    pressed = view->insertText("\n");
  } else if (auto* web = dynamic_cast<WebView*>(r)) {
    web->pressReturn();
    pressed = true;
  }
  if (pressed) keepFocusAboveKeyboard();
  return pressed;
}

void Keyboard::keepFocusAboveKeyboard() {
  if (!visible_) return;
  Responder* r = Responder::currentFirstResponder();
  auto* input = isTextInput(r) ? dynamic_cast<View*>(r) : nullptr;
  Window* window = input ? input->window() : nullptr;
  if (!window || input->isHidden()) return;
  const double keyboardTop = shownFrame().y();
  // The part to keep in sight: the whole input, or its top as far as the room above allows.
  auto wanted = [&] {
    gfx::Rect rect = screenRect(*input, *window);
    const double room = keyboardTop - kFocusMargin - kTopLimit;
    if (rect.height() > room) rect.size.height = std::max(0.0, room);
    return rect;
  };
  auto shortfall = [&] { return wanted().maxY() + kFocusMargin - keyboardTop; };
  // A window lifted for another input is measured in its place: this input may need less.
  auto held = liftedWindow_.lock();
  if (held && held.get() == window && lift_ != 0) {
    gfx::Rect bounds = window->bounds();
    bounds.origin.y -= lift_;
    window->setBounds(bounds);
    lift_ = 0;
  } else if (held && held.get() != window) {
    giveBackRoom();
  }
  if (shortfall() <= 0) return;

  for (View* p = input->superview(); p && shortfall() > 0; p = p->superview()) {
    auto* scroll = dynamic_cast<ScrollView*>(p);
    // A text view around the input (a placeholder wrapper) scrolls its own text, not the page.
    if (!scroll || !scrollsVertically(*scroll) || dynamic_cast<TextView*>(p)) continue;
    const gfx::Rect area = screenRect(*scroll, *window);
    // The part of the scroll view under the keyboard becomes room to scroll into.
    const double covered = std::max(0.0, area.maxY() - keyboardTop);
    double* added = nullptr;
    for (auto& [kept, amount] : addedInsets_) {
      if (kept.lock().get() == scroll) added = &amount;
    }
    if (covered > 0 && (!added || *added < covered)) {
      gfx::EdgeInsets inset = scroll->contentInset();
      inset.bottom += covered - (added ? *added : 0);
      scroll->setContentInset(inset);
      if (added) {
        *added = covered;
      } else {
        addedInsets_.emplace_back(std::static_pointer_cast<ScrollView>(scroll->shared_from_this()), covered);
      }
    }
    const double visibleBottom = std::min(area.maxY(), keyboardTop);
    const double need = wanted().maxY() + kFocusMargin - visibleBottom;
    if (need <= 0) continue;
    gfx::Point offset = scroll->contentOffset();
    offset.y = std::min(offset.y + need, scroll->maxContentOffset().y);
    // Never so far that the input's top leaves the scroll view's top.
    offset.y = std::min(offset.y, scroll->contentOffset().y + std::max(0.0, wanted().minY() - area.minY()));
    if (offset.y > scroll->contentOffset().y) scroll->setContentOffset(offset);
  }

  const double need = shortfall();
  if (need <= 0) return;
  // No scrolling left: the window slides up, as far as the input's top allows.
  const double lift = std::min(need, std::max(0.0, wanted().minY() - kTopLimit));
  if (lift <= 0) return;
  gfx::Rect bounds = window->bounds();
  bounds.origin.y += lift;
  window->setBounds(bounds);
  liftedWindow_ = std::static_pointer_cast<Window>(window->shared_from_this());
  lift_ = lift;
}

void Keyboard::giveBackRoom() {
  for (auto& [held, amount] : addedInsets_) {
    if (auto scroll = held.lock()) {
      gfx::EdgeInsets inset = scroll->contentInset();
      inset.bottom = std::max(0.0, inset.bottom - amount);
      scroll->setContentInset(inset);
      // The content may now end above the bottom: it settles inside its range.
      gfx::Point offset = scroll->contentOffset();
      if (offset.y > scroll->maxContentOffset().y) {
        offset.y = scroll->maxContentOffset().y;
        scroll->setContentOffset(offset);
      }
    }
  }
  addedInsets_.clear();
  if (auto window = liftedWindow_.lock()) {
    gfx::Rect bounds = window->bounds();
    bounds.origin.y -= lift_;
    window->setBounds(bounds);
  }
  liftedWindow_.reset();
  lift_ = 0;
}

bool Keyboard::dismiss() {
  Responder* r = Responder::currentFirstResponder();
  if (!r) return true;
  return r->resignFirstResponder();
}

void Keyboard::resetForTesting() {
  ++*generation_;
  visible_ = false;
  giveBackRoom();
}

}  // namespace ui

namespace ui {
namespace {
// The keyboard watches focus from the start whenever it is linked in.
[[maybe_unused]] const bool kKeyboardInstalled = (Keyboard::shared(), true);
}  // namespace
}  // namespace ui
