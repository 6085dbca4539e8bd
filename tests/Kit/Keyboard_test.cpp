#include "Platform/Kit/Keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/ViewController.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace keyboard_test {
namespace {

// Records every range the field is asked about and refuses texts containing "x".
class RuleDelegate : public TextFieldDelegate {
 public:
  bool shouldChangeCharactersInRange(TextField&, base::Utf16Range range,
                                     const std::string& replacement) override {
    ranges.push_back(range);
    return replacement.find('x') == std::string::npos;
  }
  bool textFieldShouldReturn(TextField&) override {
    ++returns;
    return true;
  }
  std::vector<base::Utf16Range> ranges;
  int returns = 0;
};

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Keyboard::shared().resetForTesting();
    window_ = Window::create();
    field_ = TextField::create(gfx::Rect(10, 100, 300, 30));
    other_ = TextField::create(gfx::Rect(10, 150, 300, 30));
    window_->addSubview(field_);
    window_->addSubview(other_);
    driver_ = std::make_unique<TouchDriver>(window_);
    for (const char* n : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                          kKeyboardWillHideNotification, kKeyboardDidHideNotification}) {
      tokens_.push_back(base::NotificationCenter::defaultCenter().addObserver(
          {}, n, nullptr, [this](const base::Notification& note) {
            names_.push_back(note.name);
            infos_.push_back(note.userInfo);
          }));
    }
  }
  void TearDown() override {
    Keyboard::shared().dismiss();
    Keyboard::shared().resetForTesting();
  }

  base::test::TaskEnvironment env_;
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Window> window_;
  std::shared_ptr<TextField> field_;
  std::shared_ptr<TextField> other_;
  std::unique_ptr<TouchDriver> driver_;
  std::vector<base::NotificationCenter::ObserverToken> tokens_;
  std::vector<std::string> names_;
  std::vector<base::Value> infos_;
};

TEST_F(KeyboardTest, FocusPostsShowAndHideWithFramesAndDuration) {
  driver_->tap(*field_);  // a tap on a field focuses it
  ASSERT_TRUE(field_->isFirstResponder());
  EXPECT_TRUE(Keyboard::shared().isVisible());
  EXPECT_EQ(std::vector<std::string>{kKeyboardWillShowNotification}, names_);
  env_.fastForwardBy(0.25);
  EXPECT_EQ((std::vector<std::string>{kKeyboardWillShowNotification, kKeyboardDidShowNotification}),
            names_);
  const base::Value& info = infos_.front();
  EXPECT_EQ(gfx::Rect(0, 568 - 216, 320, 216),
            Keyboard::frameFromValue(info[kKeyboardFrameEndUserInfoKey]));
  EXPECT_EQ(gfx::Rect(0, 568, 320, 216),
            Keyboard::frameFromValue(info[kKeyboardFrameBeginUserInfoKey]));
  EXPECT_DOUBLE_EQ(0.25, info[kKeyboardAnimationDurationUserInfoKey].doubleValue());

  // Moving focus between inputs shows again, without hiding in between.
  names_.clear();
  ASSERT_TRUE(other_->becomeFirstResponder());
  EXPECT_EQ(std::vector<std::string>{kKeyboardWillShowNotification}, names_);
  EXPECT_FALSE(field_->isFirstResponder());

  names_.clear();
  infos_.clear();
  EXPECT_TRUE(window_->endEditing(true));
  env_.fastForwardBy(1);
  EXPECT_EQ((std::vector<std::string>{kKeyboardWillHideNotification, kKeyboardDidHideNotification}),
            names_);
  EXPECT_EQ(gfx::Rect(0, 568, 320, 216),
            Keyboard::frameFromValue(infos_.front()[kKeyboardFrameEndUserInfoKey]));
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(KeyboardTest, QuickHideCancelsThePendingDidShow) {
  field_->becomeFirstResponder();
  field_->resignFirstResponder();
  env_.fastForwardBy(1);
  EXPECT_EQ((std::vector<std::string>{kKeyboardWillShowNotification, kKeyboardWillHideNotification,
                                      kKeyboardDidHideNotification}),
            names_);
}

TEST_F(KeyboardTest, TypingFollowsTheDelegatesRulesInUtf16Units) {
  auto rules = std::make_shared<RuleDelegate>();
  field_->setDelegate(rules);
  field_->becomeFirstResponder();
  EXPECT_TRUE(driver_->typeText("a"));
  EXPECT_TRUE(driver_->typeText("\xF0\x9F\x98\x80"));  // one emoji = two UTF-16 units
  EXPECT_FALSE(driver_->typeText("x")) << "vetoed";
  EXPECT_TRUE(driver_->typeText("b"));
  EXPECT_EQ("a\xF0\x9F\x98\x80" "b", field_->text());
  // The ranges the delegate saw: each insertion at the caret, counted in UTF-16 units.
  ASSERT_EQ(4u, rules->ranges.size());
  EXPECT_EQ((base::Utf16Range{1, 0}), rules->ranges[1]);
  EXPECT_EQ((base::Utf16Range{3, 0}), rules->ranges[2]);
  EXPECT_EQ((base::Utf16Range{3, 0}), rules->ranges[3]);

  EXPECT_TRUE(driver_->backspace());                      // "b"
  EXPECT_TRUE(driver_->backspace());                      // the whole emoji
  EXPECT_EQ((base::Utf16Range{1, 2}), rules->ranges.back());
  EXPECT_EQ("a", field_->text());

  EXPECT_TRUE(driver_->pressReturn());
  EXPECT_EQ(1, rules->returns);
}

TEST_F(KeyboardTest, TextViewTakesReturnAsANewline) {
  auto view = TextView::create(gfx::Rect(10, 200, 300, 100));
  window_->addSubview(view);
  view->becomeFirstResponder();
  driver_->typeText("hi");
  driver_->pressReturn();
  EXPECT_EQ("hi\n", view->text());
}

// Whatever takes an input out of its window - its own removal, a push or a presentation
// covering its screen, a move to another window - takes focus and the keyboard with it: the
// screen that comes up is never left under a keyboard nothing on it can close.
TEST_F(KeyboardTest, AnInputLeavingItsWindowGivesUpFocusAndTheKeyboardGoesDown) {
  struct Case {
    const char* name;
    std::function<void(NavigationController&, View& container)> takeAway;
  };
  std::shared_ptr<Window> elsewhere = Window::create();
  const std::vector<Case> cases = {
      {"its container removed", [](NavigationController&, View& c) { c.removeFromSuperview(); }},
      {"a screen pushed over it",
       [](NavigationController& nav, View&) {
         nav.pushViewController(base::make<ViewController>(), true);
       }},
      {"a screen presented over it",
       [](NavigationController& nav, View&) {
         nav.presentViewController(base::make<ViewController>(), true);
       }},
      {"its container moved to another window",
       [&](NavigationController&, View& c) {
         elsewhere->addSubview(std::static_pointer_cast<View>(c.shared_from_this()));
       }},
  };
  for (const Case& c : cases) {
    for (bool textView : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (textView ? " (text view)" : " (field)"));
      auto screen = base::make<ViewController>();
      auto nav = NavigationController::create(screen);
      auto window = Window::create();
      window->setRootViewController(nav);
      window->makeKeyAndVisible();
      auto container = View::create(gfx::Rect(0, 100, 320, 200));
      screen->view()->addSubview(container);
      std::shared_ptr<View> input;
      if (textView) {
        input = TextView::create(gfx::Rect(10, 10, 300, 100));
      } else {
        input = TextField::create(gfx::Rect(10, 10, 300, 30));
      }
      container->addSubview(input);
      ASSERT_TRUE(input->becomeFirstResponder());
      env_.fastForwardBy(Keyboard::kAnimationDuration + 0.01);
      ASSERT_TRUE(Keyboard::shared().isVisible());
      names_.clear();

      c.takeAway(*nav, *container);
      env_.fastForwardBy(1);
      EXPECT_FALSE(input->isFirstResponder());
      EXPECT_EQ(nullptr, Responder::currentFirstResponder());
      EXPECT_FALSE(Keyboard::shared().isVisible());
      EXPECT_EQ((std::vector<std::string>{kKeyboardWillHideNotification, kKeyboardDidHideNotification}),
                names_);
      if (nav->presentedViewController()) nav->dismissViewControllerAnimated(false);
      window->setRootViewController(nullptr);
    }
  }
}

// Moves that keep an input on its window keep its focus, and so does an input focused before
// it first joins a window (a screen focusing its field as it builds itself).
TEST_F(KeyboardTest, AnInputStayingOnAWindowOrJoiningOneKeepsFocus) {
  auto box = View::create(gfx::Rect(0, 300, 320, 100));
  window_->addSubview(box);
  ASSERT_TRUE(field_->becomeFirstResponder());
  box->addSubview(field_);  // a new superview on the same window
  EXPECT_TRUE(field_->isFirstResponder());

  auto loose = TextField::create(gfx::Rect(10, 10, 300, 30));
  ASSERT_TRUE(loose->becomeFirstResponder());
  window_->addSubview(loose);
  EXPECT_TRUE(loose->isFirstResponder());
  EXPECT_TRUE(Keyboard::shared().isVisible());
}

TEST_F(KeyboardTest, TypingWithoutFocusDoesNothing) {
  EXPECT_FALSE(driver_->typeText("a"));
  EXPECT_FALSE(driver_->backspace());
  EXPECT_TRUE(field_->text().empty());
}

TEST_F(KeyboardTest, PasteboardAndEditMenu) {
  auto& board = Pasteboard::general();
  auto before = board.changeCount();
  board.setString("     copied");
  EXPECT_EQ("     copied", board.string().value_or(""));
  EXPECT_GT(board.changeCount(), before);

  field_->setText("hello world");
  field_->becomeFirstResponder();
  auto& menu = EditMenu::shared();
  menu.setTargetRect(gfx::Rect(0, 0, 10, 10), field_.get());
  // No selection: nothing to copy, but paste and select are offered.
  EXPECT_EQ((std::vector<std::string>{"paste:", "select:", "selectAll:"}), menu.visibleActions());
  ASSERT_TRUE(menu.performAction("selectAll:"));
  ASSERT_TRUE(menu.performAction("copy:"));
  EXPECT_EQ("hello world", board.string().value_or(""));
  field_->setSelectedRange(base::Utf16Range{11, 0});
  ASSERT_TRUE(menu.performAction("paste:"));
  EXPECT_EQ("hello worldhello world", field_->text());

  board.clear();
  EXPECT_FALSE(board.hasStrings());
  EXPECT_FALSE(menu.performAction("paste:"));
}

// The focused input kept above the keyboard: the least movement that shows it, given back when
// the keyboard goes down.
class KeyboardRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { Keyboard::shared().resetForTesting(); }
  void TearDown() override {
    Keyboard::shared().dismiss();
    env_.fastForwardBy(0.3);
    Keyboard::shared().resetForTesting();
  }
  // The input's bounds on the screen.
  static gfx::Rect onScreen(const View& view) {
    const gfx::Rect r = view.convertRectToView(view.bounds(), view.window());
    const gfx::Point a = view.window()->convertPointToScreen(r.origin);
    return gfx::Rect(a, r.size);
  }
  void focus(View& input) {
    ASSERT_TRUE(input.becomeFirstResponder());
    env_.fastForwardBy(Keyboard::kAnimationDuration + 0.01);
  }

  base::test::TaskEnvironment env_;
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  const double keyboardTop_ = Keyboard::shownFrame().y();
};

TEST_F(KeyboardRoomTest, AnInputUnderTheKeyboardComesUpByTheLeastMovementAndGoesBack) {
  struct Case {
    const char* name;
    double y;           // the input's top in the window (or in the scroll view's content)
    double height;
    bool inScroll;      // inside a full-screen vertical scroll view of 400 points of content
    double scrolled;    // how far the scroll view is expected to move
    double lifted;      // how far the window is expected to slide up
  };
  const double top = keyboardTop_;  // 352 on the 568-point screen
  const Case cases[] = {
      {"above the keyboard: nothing moves", 100, 30, false, 0, 0},
      {"just clear of it: nothing moves", top - 30 - Keyboard::kFocusMargin, 30, false, 0, 0},
      {"a field under it slides the window up", 480, 30, false, 0, 480 + 30 + Keyboard::kFocusMargin - top},
      {"in a scroll view it scrolls instead", 360, 30, true, 360 + 30 + Keyboard::kFocusMargin - top, 0},
      {"a text view taller than the room keeps its top in sight", 300, 340, false, 0, 300 - 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = Window::create();
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<View> input;
    if (c.height > 100) {
      input = TextView::create(gfx::Rect(10, c.y, 300, c.height));
    } else {
      input = TextField::create(gfx::Rect(10, c.y, 300, c.height));
    }
    if (c.inScroll) {
      scroll = ScrollView::create(window->bounds());
      scroll->setContentSize(gfx::Size(window->bounds().width(), 400));
      scroll->addSubview(input);
      window->addSubview(scroll);
    } else {
      window->addSubview(input);
    }
    focus(*input);
    if (c.height > 100) {
      EXPECT_NEAR(onScreen(*input).minY(), 20, 0.01) << "its top stays below the status bar";
    } else {
      EXPECT_LE(onScreen(*input).maxY() + Keyboard::kFocusMargin, top + 0.01) << "its bottom clears the keyboard";
    }
    EXPECT_NEAR(window->bounds().origin.y, c.lifted, 0.01);
    if (scroll) {
      EXPECT_NEAR(scroll->contentOffset().y, c.scrolled, 0.01);
    }

    // Typing keeps it there; going down gives everything back.
    Keyboard::shared().typeText("好");
    EXPECT_NEAR(window->bounds().origin.y, c.lifted, 0.01);
    Keyboard::shared().dismiss();
    env_.fastForwardBy(0.3);
    EXPECT_EQ(window->bounds().origin.y, 0) << "the window is back in its place";
    if (scroll) {
      EXPECT_EQ(scroll->contentInset().bottom, 0) << "the inset it lent is taken back";
      EXPECT_LE(scroll->contentOffset().y, scroll->maxContentOffset().y);
    }
  }
}

TEST_F(KeyboardRoomTest, FocusMovingToAnotherInputMovesOnlyAsFarAsThatOneNeeds) {
  auto window = Window::create();
  auto low = TextField::create(gfx::Rect(10, 500, 300, 30));
  auto lower = TextField::create(gfx::Rect(10, 530, 300, 30));
  auto high = TextField::create(gfx::Rect(10, 60, 300, 30));
  for (const auto& f : {low, lower, high}) window->addSubview(f);
  focus(*low);
  const double first = window->bounds().origin.y;
  EXPECT_NEAR(first, 500 + 30 + Keyboard::kFocusMargin - keyboardTop_, 0.01);
  focus(*lower);
  EXPECT_NEAR(window->bounds().origin.y, 530 + 30 + Keyboard::kFocusMargin - keyboardTop_, 0.01)
      << "the lift grows by the difference, not twice";
  focus(*high);
  EXPECT_EQ(window->bounds().origin.y, 0) << "an input high up needs no lift: the window goes back";
  EXPECT_NEAR(onScreen(*high).minY(), 60, 0.01);
  Keyboard::shared().dismiss();
  env_.fastForwardBy(0.3);
  EXPECT_EQ(window->bounds().origin.y, 0);
}

// The soft keyboard's keys as a finger meets them: each character key types what it shows on
// every page; shift capitalises one letter; "123", "#+=" and "ABC" turn the pages; the space
// bar, delete and return do what they say; and a touch on a key never reaches the view under
// the keyboard.
TEST_F(KeyboardTest, SoftKeysTypeWhatTheySayAndTurnThePages) {
  // The user's finger at a point of the screen, as the desktop shell and the script steps
  // deliver it: the keyboard first.
  const auto finger = [this](const gfx::Point& onScreen) {
    if (!Keyboard::shared().takeFingerAt(onScreen)) driver_->tap(window_->convertPointFromScreen(onScreen));
  };
  auto view = TextView::create(gfx::Rect(10, 40, 300, 100));
  window_->addSubview(view);
  int under = 0;
  auto hidden = Button::create(ButtonType::Custom, Keyboard::shownFrame());
  hidden->addTarget({}, [&under](Control&) { ++under; }, kControlEventTouchDown | kControlEventTouchUpInside);
  window_->addSubview(hidden);
  ASSERT_TRUE(view->becomeFirstResponder());
  auto& keyboard = Keyboard::shared();
  ASSERT_TRUE(keyboard.isVisible());
  EXPECT_EQ(Keyboard::Page::Letters, keyboard.page());

  // Every character key on every page types its own label, and stays inside the keyboard.
  for (auto page : {Keyboard::Page::Letters, Keyboard::Page::Digits, Keyboard::Page::Symbols}) {
    Keyboard::Key turn;
    turn.action = Keyboard::Key::Action::Page;
    turn.toPage = page;
    ASSERT_TRUE(keyboard.press(turn));
    int characters = 0;
    for (const auto& key : keyboard.keys()) {
      EXPECT_TRUE(Keyboard::shownFrame().contains(key.frame)) << key.label;
      EXPECT_FALSE(key.label.empty());
      if (key.action != Keyboard::Key::Action::Type) continue;
      ++characters;
      view->setText("");
      ASSERT_TRUE(keyboard.press(key)) << key.label;
      EXPECT_EQ(key.label, view->text());
    }
    EXPECT_GE(characters, page == Keyboard::Page::Letters ? 26 : 25);
  }
  Keyboard::Key letters;
  letters.action = Keyboard::Key::Action::Page;
  ASSERT_TRUE(keyboard.press(letters));
  view->setText("");

  // Taps on the keys by their labels, as a finger would.
  struct Step {
    const char* key;
    const char* text;
    Keyboard::Page page;
    bool shifted;
  };
  const Step steps[] = {
      {"q", "q", Keyboard::Page::Letters, false},
      {"\u21e7", "q", Keyboard::Page::Letters, true},
      {"W", "qW", Keyboard::Page::Letters, false},  // one capital, then small letters again
      {"e", "qWe", Keyboard::Page::Letters, false},
      {"\u7a7a\u683c", "qWe ", Keyboard::Page::Letters, false},
      {"123", "qWe ", Keyboard::Page::Digits, false},
      {"7", "qWe 7", Keyboard::Page::Digits, false},
      {"@", "qWe 7@", Keyboard::Page::Digits, false},
      {"#+=", "qWe 7@", Keyboard::Page::Symbols, false},
      {"[", "qWe 7@[", Keyboard::Page::Symbols, false},
      {"123", "qWe 7@[", Keyboard::Page::Digits, false},
      {"ABC", "qWe 7@[", Keyboard::Page::Letters, false},
      {"\u232b", "qWe 7@", Keyboard::Page::Letters, false},
      {"\u232b", "qWe 7", Keyboard::Page::Letters, false},
      {"\u6362\u884c", "qWe 7\n", Keyboard::Page::Letters, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    const auto keys = keyboard.keys();
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.label == step.key; });
    ASSERT_NE(keys.end(), key);
    finger(key->frame.center());
    EXPECT_EQ(step.text, view->text());
    EXPECT_EQ(step.page, keyboard.page());
    EXPECT_EQ(step.shifted, keyboard.isShifted());
  }
  EXPECT_EQ(0, under) << "the touches stayed on the keyboard";

  // Between the keys nothing is pressed (and nothing under the keyboard hears it either).
  EXPECT_FALSE(keyboard.pressKeyAt(gfx::Point(160, Keyboard::shownFrame().minY() + 1)));
  finger(gfx::Point(160, Keyboard::shownFrame().minY() + 1));
  EXPECT_EQ("qWe 7\n", view->text());
  EXPECT_EQ(0, under);

  // A new input in focus starts on the letters.
  Keyboard::Key digits;
  digits.action = Keyboard::Key::Action::Page;
  digits.toPage = Keyboard::Page::Digits;
  keyboard.press(digits);
  ASSERT_TRUE(field_->becomeFirstResponder());
  EXPECT_EQ(Keyboard::Page::Letters, keyboard.page());

  // Down, the keyboard takes no touch: the view under its place hears it.
  ASSERT_TRUE(keyboard.dismiss());
  EXPECT_FALSE(keyboard.takeFingerAt(Keyboard::shownFrame().center()));
  finger(Keyboard::shownFrame().center());
  EXPECT_EQ(2, under);
}

}  // namespace
}  // namespace keyboard_test
}  // namespace ui
