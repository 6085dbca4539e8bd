// ui::Keyboard: the soft keyboard of the emulated phone, and typing.
//
// The keyboard shows while a text input (a TextField or TextView) is the first responder: a
// 216-point area at the bottom of the screen. Focus arriving posts
// kKeyboardWillShowNotification at once and kKeyboardDidShowNotification 0.25 s later on the
// main loop's clock; focus leaving every text input posts the hide pair the same way. Focus
// moving from one text input to another posts the show pair again (the frame is unchanged).
// An input leaving its window (removed, or its screen covered by a push or a presentation)
// gives up focus, so the keyboard goes down with it.
// Each notification's userInfo holds:
//   kKeyboardFrameBeginUserInfoKey / kKeyboardFrameEndUserInfoKey: the keyboard's frame in
//     screen points before and after, as a dictionary {x, y, width, height} (frameFromValue);
//     shown: y = screen height - 216; hidden: y = screen height;
//   kKeyboardAnimationDurationUserInfoKey: 0.25.
//
// Typing goes to the first responder through the text inputs' own entry points, so their
// delegates' rules apply (UTF-16 ranges, Return as should-return for a field and as "\n" for a
// text view, backspace removing a whole composed character). While a modal window is up (a
// window at the alert level or above, shown), keys reach only a text input inside the topmost
// of them: never a field beneath the alert.
//
// The keys shown follow the focused field's keyboard type: digits for a number pad, digits
// with * and # for a phone pad, digits with a point for a decimal pad, letters otherwise.
// The letter keyboard is a phone's: three rows of letters with shift and delete beside the
// last, then "123", a space bar labelled 空格 and return (换行). Shift types the next letter in
// capitals (the keys show capitals meanwhile). "123" turns to a page of digits and common
// punctuation, whose "#+=" turns to a page of further symbols ("123" back); "ABC" on either
// returns to the letters. Each key types what it shows. The letters page, shift off, is what
// a newly focused input gets. The user's finger going down on the keyboard while it is up
// presses the key there, and nothing under the keyboard hears that touch (takeFingerAt: the
// desktop shell and the script steps ask it before they touch a window).
//
// The keyboard has a window of its own, outside the application's window list (no touches
// reach it, and nothing that looks for the topmost window finds it): what is put in it draws
// above the keyboard, as a passing message must while the user types.
//
// The focused input is kept above the keyboard on every screen: once the keyboard is up (at
// did-show, after the screens' own will-show handling has moved what it moves) and after each
// key, an input whose bottom lies under the keyboard's top is brought up by the least
// movement (of a web view, the page field in focus, where the page says it lies, not the whole
// view; measured again when the page moves it): each vertically scrolling view around it gets a bottom inset for the part the
// keyboard covers and scrolls; when that is not enough, the input's window slides up (its
// bounds origin), never so far that the input's top leaves the status bar's line. Going down,
// the keyboard gives back what it added: the insets, and the window's place.
//
// One keyboard per process (main thread only); shared() installs its focus observer.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

class Responder;
class ScrollView;
class View;
class Window;

inline constexpr const char* kKeyboardWillShowNotification = "KeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "KeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "KeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "KeyboardDidHideNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "KeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "KeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey =
    "KeyboardAnimationDurationUserInfoKey";

class Keyboard {
 public:
  static constexpr double kHeight = 216;
  static constexpr double kAnimationDuration = 0.25;

  // The keys the keyboard shows.
  enum class Layout { Letters, NumberPad, PhonePad, DecimalPad };
  // The pages of the letter keyboard.
  enum class Page { Letters, Digits, Symbols };

  // One key as shown: its place in screen points, what it shows and what pressing it does.
  struct Key {
    enum class Action { Type, Shift, Delete, Page, Return, Space };
    Action action = Action::Type;
    std::string label;
    std::string text;            // what a Type key types
    Page toPage = Page::Letters;  // where a Page key turns
    gfx::Rect frame;
    bool lit = false;  // shift while on
  };

  static Keyboard& shared();

  // The keys for the text input in focus (letters when none).
  Layout layout() const;
  Page page() const { return page_; }
  bool isShifted() const { return shifted_; }
  // The keys shown now (for the layout in focus and the page), in rows from the top.
  std::vector<Key> keys() const;
  // Changes whenever the keys shown change their faces (page or shift), for redrawing.
  unsigned faceRevision() const { return faceRevision_; }
  // A finger going down at a point of the screen: the key there is pressed. False when the
  // keyboard is down or no key is there.
  bool pressKeyAt(const gfx::Point& screenPoint);
  // A finger of the user (the desktop's mouse, a script's tap) going down at a point of the
  // screen: true when the keyboard is up there and took it (pressing the key under it, if any);
  // then the window under the keyboard hears nothing of that finger.
  bool takeFingerAt(const gfx::Point& screenPoint);
  // Does what the key says.
  bool press(const Key& key);

  // The keyboard's own window: the whole screen, drawn above the keyboard (see above).
  std::shared_ptr<Window> window();

  // True from will-show until will-hide.
  bool isVisible() const { return visible_; }
  // The keyboard's frame in screen points (below the screen while hidden).
  gfx::Rect frame() const;
  static gfx::Rect shownFrame();
  static gfx::Rect hiddenFrame();

  // A rect as userInfo carries it, and back (a zero rect for anything else).
  static base::Value valueFromFrame(const gfx::Rect& rect);
  static gfx::Rect frameFromValue(const base::Value& value);

  // Typing into the first responder. False when there is no text input in focus or the edit
  // was refused.
  bool typeText(const std::string& text);
  bool backspace();
  // Return: a field's should-return path; "\n" for a text view.
  bool pressReturn();
  // Tab (Shift+Tab: `backwards`): a page's focus moves to its next (previous) field, as a
  // desktop browser's does. A field of the app's own takes no Tab.
  bool pressTab(bool backwards);

  // Resigns the first responder wherever it is ("resign all"). True when none is left.
  bool dismiss();

  // Brings the focused text input above the keyboard (see above); nothing while hidden.
  void keepFocusAboveKeyboard();
  // The gap kept between the input's bottom and the keyboard's top.
  static constexpr double kFocusMargin = 8;

  // For tests: hides at once without notifications and forgets pending did-* posts.
  void resetForTesting();

  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

 private:
  Keyboard();
  void focusChanged(Responder* previous, Responder* current);
  void post(const char* name, bool showing);
  // The text input keys go to: the first responder, unless a modal window it is not in is up.
  Responder* typingTarget() const;
  // Gives back the insets and the window's place that keepFocusAboveKeyboard took.
  void giveBackRoom();

  void setFace(Page page, bool shifted);

  bool visible_ = false;
  Page page_ = Page::Letters;
  bool shifted_ = false;
  unsigned faceRevision_ = 0;
  std::shared_ptr<Window> window_;
  // Guards the delayed did-* posts: a newer transition makes older ones stale.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  // What keepFocusAboveKeyboard added: bottom insets by scroll view, and the window it lifted.
  std::vector<std::pair<std::weak_ptr<ScrollView>, double>> addedInsets_;
  std::weak_ptr<Window> liftedWindow_;
  double lift_ = 0;
};

}  // namespace ui
