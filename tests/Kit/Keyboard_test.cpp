#include "Platform/Kit/Keyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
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

}  // namespace
}  // namespace keyboard_test
}  // namespace ui
