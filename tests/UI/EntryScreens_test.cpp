/*
 * Drives the two screens that edit a single text, a multi-line editor and a one-line field. Each
 * fixture pushes its screen above a plain page, types through the shared keyboard and reads the
 * outcome from a recording delegate. Both screens keep one contract: committing asks the delegate
 * first, only its consent hands the text back and pops the screen, and going back asks nothing.
 * They treat a length limit differently: the editor accepts a change and cuts it on the next turn,
 * while the field refuses the whole change at once. A limit of 0 means no limit in both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/TextEditController.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace entry_screens_test {
namespace {

using framework_test::FrameworkTest;

// Answers with whatever agree holds, so a test can refuse and then accept on the same screen. The
// count rises on every question, the results only after consent.
class RecordingEditDelegate : public TextEditDelegate {
 public:
  bool textEditShouldEndEditing(TextEditController&) override {
    ++asked;
    return agree;
  }
  void textEditDidEndEditing(TextEditController& editor) override { results.push_back(editor.text()); }
  bool agree = true;
  int asked = 0;
  std::vector<std::string> results;
};

class TextEditTest : public FrameworkTest {
 protected:
  // Everything is set before the push, because the cut, the counter and the focus are expected as
  // soon as the screen has opened.
  std::shared_ptr<TextEditController> open(std::uint32_t limit, const std::string& text) {
    // A page below the editor gives the pop somewhere to go. A finished editor therefore leaves
    // exactly one controller on the stack.
    show(base::make<BaseTabrinController>());
    auto editor = base::make<TextEditController>();
    editor->setTitle("小组介绍");
    editor->setMaxLength(limit);
    editor->setText(text);
    editor->setPlaceHolder("介绍一下");
    editor->setDelegate(delegate_);
    nav_->pushViewController(editor, true);
    settle();
    return editor;
  }
  // Invokes the first item on the right of the bar directly instead of tapping at a point. That
  // bar side must not be empty, since front() on an empty list is undefined.
  void tapDone(TextEditController& editor) {
    auto* done = dynamic_cast<TabrinBarActionInvokeItem*>(
        editor.tabrinNavigationItem()->rightBarItems().front().get());
    ASSERT_NE(nullptr, done);
    EXPECT_EQ(TextEditController::kDoneTitle, done->title());
    done->invokeWithSender(nullptr);
    settle();
  }

  std::shared_ptr<RecordingEditDelegate> delegate_ = std::make_shared<RecordingEditDelegate>();
};

TEST_F(TextEditTest, OpensCutToTheLimitWithTheCounterAndTheKeyboardUp) {
  auto editor = open(250, std::string(300, 'a'));
  // The text was set in code and not typed, so the limit must hold for the opening text too.
  EXPECT_EQ(std::string(250, 'a'), editor->textView()->text());
  ASSERT_NE(nullptr, editor->countLabel());
  EXPECT_EQ("250/250", editor->countLabel()->text());
  EXPECT_TRUE(editor->textView()->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  // The page area ends at the keyboard's top, the counter just above it.
  const gfx::Rect area = editor->parentView()->convertRectToView(editor->parentView()->bounds(), nullptr);
  // The window is 480 points high here, so this is the y of the keyboard's top edge.
  EXPECT_DOUBLE_EQ(480 - ui::Keyboard::kHeight, area.maxY());
  const gfx::Rect counter = editor->countLabel()->convertRectToView(editor->countLabel()->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(area.maxY(), counter.maxY());
  EXPECT_EQ("小组介绍", editor->tabrinNavigationBar()->titleLabel()->text());
}

TEST_F(TextEditTest, WithoutALimitThereIsNoCounterAndNoCut) {
  auto editor = open(0, std::string(300, 'a'));
  EXPECT_EQ(nullptr, editor->countLabel());
  ui::Keyboard::shared().typeText("bb");
  settle();
  // 300 + 2 typed characters, all kept.
  EXPECT_EQ(302u, editor->textView()->text().size());
}

TEST_F(TextEditTest, APasteOverTheLimitIsCutBackOnTheNextTurn) {
  auto editor = open(250, std::string(240, 'a'));
  EXPECT_EQ("240/250", editor->countLabel()->text());
  ui::Keyboard::shared().typeText(std::string(20, 'b'));
  // The cut comes one turn after the change, so the text must not be read before this.
  settle();
  EXPECT_EQ(std::string(240, 'a') + std::string(10, 'b'), editor->textView()->text());
  EXPECT_EQ("250/250", editor->countLabel()->text());
  // Counted and cut in UTF-16 units, never inside a character.
  editor->textView()->setText(std::string(248, 'a'));
  // Each emoji takes two UTF-16 units, so 248 + 4 = 252 is two over. One emoji fits the remaining
  // room exactly and the second goes as a whole.
  ui::Keyboard::shared().typeText("😀😀");
  settle();
  EXPECT_EQ(std::string(248, 'a') + "😀", editor->textView()->text());
}

TEST_F(TextEditTest, DoneHandsTheTextBackOnlyWhenTheDelegateAgrees) {
  auto editor = open(0, "old");
  ui::Keyboard::shared().typeText(" new");
  delegate_->agree = false;
  tapDone(*editor);
  EXPECT_EQ(1, delegate_->asked);
  // text() is the committed value and the text view holds the draft, so a refusal leaves the first
  // untouched.
  EXPECT_EQ("old", editor->text());
  EXPECT_EQ(editor, nav_->topViewController());

  delegate_->agree = true;
  // Nothing is typed again before this second tap. Getting "old new" therefore also shows that the
  // draft outlived the refusal.
  tapDone(*editor);
  EXPECT_EQ(std::vector<std::string>{"old new"}, delegate_->results);
  EXPECT_EQ(1u, nav_->viewControllers().size());
}

TEST_F(TextEditTest, GoingBackHandsNothingBack) {
  auto editor = open(0, "old");
  ui::Keyboard::shared().typeText(" new");
  // The left item goes straight to the bar handler, and true means that it was handled. The cast
  // is unchecked, so it relies on that item being a TabrinBarActionItem.
  EXPECT_TRUE(editor->handleTabrinBarActionItem(
      *static_cast<TabrinBarActionItem*>(editor->tabrinNavigationItem()->leftBarItem().get())));
  settle();
  EXPECT_EQ(1u, nav_->viewControllers().size());
  EXPECT_EQ(0, delegate_->asked);
  EXPECT_EQ("old", editor->text());
}

// Keeps the value seen at each question, not just a count. This shows that the field's value is
// already the typed one when the delegate is asked, whereas the editor above changes its text only
// after consent.
class RecordingInputDelegate : public FieldInputDelegate {
 public:
  bool fieldInputShouldEndInputting(FieldInputController& screen) override {
    asked.push_back(screen.fieldValue());
    return agree;
  }
  void fieldInputDidEndInputting(FieldInputController& screen) override { results.push_back(screen.fieldValue()); }
  bool agree = true;
  std::vector<std::string> asked;
  std::vector<std::string> results;
};

class FieldInputTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The presenter is shared by the whole process, and the new one captures this fixture. The old
    // one is kept so that TearDown can put it back before the fixture is gone.
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back({text, immediately}); });
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(std::move(saved_));
    FrameworkTest::TearDown();
  }
  std::shared_ptr<FieldInputController> open(std::uint32_t limit, const std::string& value, bool withDelegate = true) {
    show(base::make<BaseTabrinController>());
    auto screen = base::make<FieldInputController>();
    screen->setTitle("修改备注名");
    screen->setMaxLength(limit);
    screen->setFieldValue(value);
    screen->setPlaceholder("备注名");
    if (withDelegate) screen->setDelegate(delegate_);
    nav_->pushViewController(screen, true);
    settle();
    return screen;
  }

  std::shared_ptr<RecordingInputDelegate> delegate_ = std::make_shared<RecordingInputDelegate>();
  // The toast's text and whether it was to be shown immediately.
  std::vector<std::pair<std::string, bool>> toasts_;
  ResourceHandler::ToastPresenter saved_;
};

TEST_F(FieldInputTest, OpensWithTheFieldFocusedAboveTheCommitButtonAndRenders) {
  auto screen = open(0, "老王");
  ASSERT_NE(nullptr, screen->field());
  EXPECT_TRUE(screen->field()->isFirstResponder());
  EXPECT_EQ("老王", screen->field()->text());
  EXPECT_EQ(ui::ReturnKeyType::Done, screen->field()->returnKeyType());
  auto* button = dynamic_cast<ui::Button*>(screen->commitButton());
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(FieldInputController::kDefaultCommitTitle, button->titleForState(ui::kControlStateNormal));
  const gfx::Rect field = screen->field()->convertRectToView(screen->field()->bounds(), nullptr);
  const gfx::Rect commit = button->convertRectToView(button->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(40, field.height());
  EXPECT_DOUBLE_EQ(40, commit.height());
  EXPECT_DOUBLE_EQ(field.maxY() + 5 + 10, commit.minY());
  EXPECT_DOUBLE_EQ(field.minX() + 35, commit.minX());

  auto image = controls_test::render(*window_, "field-input-screen");
  // The field's white box with its editing border, and the button's title ink on its picture.
  EXPECT_TRUE(controls_test::probe(*image, field.midX(), field.midY() - 12).near(255, 255, 255, 8));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(field.minX(), field.minY(), 4, field.height()), 238, 196, 84));
  EXPECT_TRUE(controls_test::hasInk(*image, commit.insetBy(10, 8), 255, 255, 255, 10));
}

TEST_F(FieldInputTest, TheLimitCountsUtf16UnitsAndRefusesWholeChangesWithAToast) {
  auto screen = open(10, std::string(9, 'a'));
  ui::TextField& field = *screen->field();
  // A paste of two units is refused whole, with the toast at once.
  EXPECT_FALSE(field.insertText("bc"));
  EXPECT_EQ(std::string(9, 'a'), field.text());
  ASSERT_EQ(1u, toasts_.size());
  EXPECT_EQ("最多只允许输入10个字符", toasts_[0].first);
  EXPECT_TRUE(toasts_[0].second);
  // Replacing 3 selected units by 4 fits exactly.
  field.setSelectedRange({0, 3});
  // 9 - 3 + 4 = 10, so the selected units must be subtracted before the comparison.
  EXPECT_TRUE(field.insertText("xyzw"));
  EXPECT_EQ("xyzw" + std::string(6, 'a'), field.text());
  // Full: an emoji (two units) does not fit into one freed unit; a CJK character does.
  field.setSelectedRange({0, 1});
  // 10 - 1 + 2 = 11 is refused. The next insertion replaces the same selected unit, so the refusal
  // must leave the selection in place; 10 - 1 + 1 = 10 then fits.
  EXPECT_FALSE(field.insertText("😀"));
  EXPECT_TRUE(field.insertText("王"));
  EXPECT_EQ(10u, base::utf16Length(field.text()));
  // One toast for "bc" and one for the emoji; accepted changes show none.
  EXPECT_EQ(2u, toasts_.size());
}

TEST_F(FieldInputTest, TheCommitButtonHandsTheTextBackAndPopsOnlyWhenAccepted) {
  auto screen = open(0, "old");
  ui::Keyboard::shared().typeText(" new");
  delegate_->agree = false;
  ASSERT_TRUE(driver_->tap(*screen->commitButton()));
  settle();
  EXPECT_EQ(std::vector<std::string>{"old new"}, delegate_->asked);
  EXPECT_TRUE(delegate_->results.empty());
  EXPECT_EQ(screen, nav_->topViewController());

  delegate_->agree = true;
  ASSERT_TRUE(driver_->tap(*screen->commitButton()));
  settle();
  EXPECT_EQ(std::vector<std::string>{"old new"}, delegate_->results);
  EXPECT_EQ(1u, nav_->viewControllers().size());
}

// With nobody to ask, the commit stores the value but does not pop.
TEST_F(FieldInputTest, WithoutADelegateTheValueUpdatesAndTheScreenStays) {
  auto screen = open(0, "old", false);
  ui::Keyboard::shared().typeText("!");
  ASSERT_TRUE(driver_->tap(*screen->commitButton()));
  settle();
  EXPECT_EQ("old!", screen->fieldValue());
  EXPECT_EQ(screen, nav_->topViewController());
}

TEST_F(FieldInputTest, GoingBackHandsNothingBack) {
  auto screen = open(0, "old");
  ui::Keyboard::shared().typeText(" new");
  EXPECT_TRUE(screen->handleTabrinBarActionItem(
      *static_cast<TabrinBarActionItem*>(screen->tabrinNavigationItem()->leftBarItem().get())));
  settle();
  EXPECT_EQ(1u, nav_->viewControllers().size());
  EXPECT_TRUE(delegate_->asked.empty());
  EXPECT_EQ("old", screen->fieldValue());
}

}  // namespace
}  // namespace entry_screens_test
