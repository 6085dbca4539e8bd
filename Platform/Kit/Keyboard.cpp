#include "Platform/Kit/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

// A rect of a view (its bounds unless given) in screen points.
gfx::Rect screenRect(const View& view, const Window& window, const gfx::Rect& part) {
  const gfx::Rect inWindow = view.convertRectToView(part, &window);
  const gfx::Point a = window.convertPointToScreen(inWindow.origin);
  const gfx::Point b = window.convertPointToScreen(gfx::Point(inWindow.maxX(), inWindow.maxY()));
  return gfx::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}
gfx::Rect screenRect(const View& view, const Window& window) { return screenRect(view, window, view.bounds()); }

// The part of a text input to keep above the keyboard: a web view's focused page field, not the
// whole page around it; any other input whole.
gfx::Rect focusedPart(const View& input) {
  if (const auto* web = dynamic_cast<const WebView*>(&input)) return web->focusedFieldRect();
  return input.bounds();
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
    // A new input starts on the letters, in small letters.
    setFace(Page::Letters, false);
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

void Keyboard::setFace(Page page, bool shifted) {
  if (page == page_ && shifted == shifted_) return;
  page_ = page;
  shifted_ = shifted;
  ++faceRevision_;
}

namespace {

using Key = Keyboard::Key;

Key typeKey(std::string text) {
  Key key;
  key.label = text;
  key.text = std::move(text);
  return key;
}

Key actionKey(Key::Action action, std::string label, Keyboard::Page toPage = Keyboard::Page::Letters) {
  Key key;
  key.action = action;
  key.label = std::move(label);
  key.toPage = toPage;
  return key;
}

// The characters of a row, one key each (a character may take several bytes).
std::vector<Key> typeKeys(std::string_view characters) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < characters.size();) {
    std::size_t next = i + 1;
    while (next < characters.size() && (static_cast<unsigned char>(characters[next]) & 0xC0) == 0x80) ++next;
    keys.push_back(typeKey(std::string(characters.substr(i, next - i))));
    i = next;
  }
  return keys;
}

// Keys side by side across `row`, each `width` wide with a 3-point gap either side, centred.
void placeRow(std::vector<Key>& keys, const gfx::Rect& row, double width) {
  double left = row.minX() + (row.width() - width * static_cast<double>(keys.size())) / 2;
  for (auto& key : keys) {
    key.frame = gfx::Rect(left + 3, row.minY() + 6, width - 6, row.height() - 12);
    left += width;
  }
}

}  // namespace

std::vector<Keyboard::Key> Keyboard::keys() const {
  const gfx::Rect frame = shownFrame();
  const double rowHeight = frame.height() / 4;
  auto rowRect = [&](int row) { return gfx::Rect(frame.minX(), frame.minY() + rowHeight * row, frame.width(), rowHeight); };
  std::vector<Key> all;
  const Layout pad = layout();
  if (pad != Layout::Letters) {
    // A pad of digits: three wide keys a row, the fourth row by the pad's kind.
    const char* last = pad == Layout::PhonePad ? "*0#" : pad == Layout::DecimalPad ? ".0\x7f" : " 0\x7f";
    const std::string rows[] = {"123", "456", "789", last};
    const double keyWidth = frame.width() / 3;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 3; ++column) {
        const char c = rows[row][static_cast<std::size_t>(column)];
        if (c == ' ') continue;
        Key key = c == '\x7f' ? actionKey(Key::Action::Delete, "\u232b") : typeKey(std::string(1, c));
        key.frame = gfx::Rect(frame.minX() + keyWidth * column + 3, frame.minY() + rowHeight * row + 4,
                              keyWidth - 6, rowHeight - 8);
        all.push_back(std::move(key));
      }
    }
    return all;
  }
  const double keyWidth = frame.width() / 10;
  // The first two rows: characters only.
  static const char* const kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const char* const kDigitRows[] = {"1234567890", "-/:;()\u00a5&@\"", ".,?!'"};
  static const char* const kSymbolRows[] = {"[]{}#%^*+=", "_\\|~<>$\u20ac\u00a3\u2022", ".,?!'"};
  const char* const* rows = page_ == Page::Letters ? kLetterRows : page_ == Page::Digits ? kDigitRows : kSymbolRows;
  for (int row = 0; row < 2; ++row) {
    std::vector<Key> keys = typeKeys(rows[row]);
    placeRow(keys, rowRect(row), keyWidth);
    all.insert(all.end(), keys.begin(), keys.end());
  }
  // The third: shift (or the other symbol page) and delete around the characters.
  {
    const gfx::Rect row = rowRect(2);
    std::vector<Key> keys = typeKeys(rows[2]);
    // The punctuation keys of the other pages are wider, as on a phone.
    placeRow(keys, row, page_ == Page::Letters ? keyWidth : keyWidth * 1.4);
    const double side = keyWidth * 1.4;
    Key left = page_ == Page::Letters  ? actionKey(Key::Action::Shift, "\u21e7")
               : page_ == Page::Digits ? actionKey(Key::Action::Page, "#+=", Page::Symbols)
                                       : actionKey(Key::Action::Page, "123", Page::Digits);
    left.lit = page_ == Page::Letters && shifted_;
    left.frame = gfx::Rect(row.minX() + 3, row.minY() + 6, side - 6, row.height() - 12);
    Key del = actionKey(Key::Action::Delete, "\u232b");
    del.frame = gfx::Rect(row.maxX() - side + 3, row.minY() + 6, side - 6, row.height() - 12);
    all.push_back(std::move(left));
    all.insert(all.end(), keys.begin(), keys.end());
    all.push_back(std::move(del));
  }
  // The last: the page key, the space bar and return.
  {
    const gfx::Rect row = rowRect(3);
    const double side = keyWidth * 2.5;
    Key pageKey = page_ == Page::Letters ? actionKey(Key::Action::Page, "123", Page::Digits)
                                         : actionKey(Key::Action::Page, "ABC", Page::Letters);
    pageKey.frame = gfx::Rect(row.minX() + 3, row.minY() + 6, side - 6, row.height() - 12);
    Key space = actionKey(Key::Action::Space, "\u7a7a\u683c");
    space.frame = gfx::Rect(row.minX() + side + 3, row.minY() + 6, row.width() - 2 * side - 6, row.height() - 12);
    Key enter = actionKey(Key::Action::Return, "\u6362\u884c");
    enter.frame = gfx::Rect(row.maxX() - side + 3, row.minY() + 6, side - 6, row.height() - 12);
    all.push_back(std::move(pageKey));
    all.push_back(std::move(space));
    all.push_back(std::move(enter));
  }
  if (page_ == Page::Letters && shifted_) {
    for (auto& key : all) {
      if (key.action != Key::Action::Type) continue;
      for (char& c : key.text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      key.label = key.text;
    }
  }
  return all;
}

bool Keyboard::pressKeyAt(const gfx::Point& screenPoint) {
  if (!visible_) return false;
  for (const Key& key : keys()) {
    if (key.frame.contains(screenPoint)) return press(key);
  }
  return false;
}

bool Keyboard::takeFingerAt(const gfx::Point& screenPoint) {
  if (!visible_ || !shownFrame().contains(screenPoint)) return false;
  pressKeyAt(screenPoint);
  return true;
}

bool Keyboard::press(const Key& key) {
  switch (key.action) {
    case Key::Action::Type: {
      const bool typed = typeText(key.text);
      // Shift holds for one letter.
      if (shifted_) setFace(page_, false);
      return typed;
    }
    case Key::Action::Shift:
      setFace(Page::Letters, !shifted_);
      return true;
    case Key::Action::Delete:
      return backspace();
    case Key::Action::Page:
      setFace(key.toPage, false);
      return true;
    case Key::Action::Return:
      return pressReturn();
    case Key::Action::Space:
      return typeText(" ");
  }
  return false;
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

bool Keyboard::pressTab(bool backwards) {
  auto* web = dynamic_cast<WebView*>(typingTarget());
  if (!web) return false;
  web->pressTab(backwards);
  return true;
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
    gfx::Rect rect = screenRect(*input, *window, focusedPart(*input));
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
