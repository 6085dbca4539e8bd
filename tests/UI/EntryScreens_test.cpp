#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "UI/Common/Controllers/TextEditController.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace {

using framework_test::FrameworkTest;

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
  std::shared_ptr<TextEditController> open(std::uint32_t limit, const std::string& text) {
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
  EXPECT_EQ(std::string(250, 'a'), editor->textView()->text());
  ASSERT_NE(nullptr, editor->countLabel());
  EXPECT_EQ("250/250", editor->countLabel()->text());
  EXPECT_TRUE(editor->textView()->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  // The page area ends at the keyboard's top, the counter just above it.
  const gfx::Rect area = editor->parentView()->convertRectToView(editor->parentView()->bounds(), nullptr);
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
  EXPECT_EQ(302u, editor->textView()->text().size());
}

TEST_F(TextEditTest, APasteOverTheLimitIsCutBackOnTheNextTurn) {
  auto editor = open(250, std::string(240, 'a'));
  EXPECT_EQ("240/250", editor->countLabel()->text());
  ui::Keyboard::shared().typeText(std::string(20, 'b'));
  settle();
  EXPECT_EQ(std::string(240, 'a') + std::string(10, 'b'), editor->textView()->text());
  EXPECT_EQ("250/250", editor->countLabel()->text());
  // Counted and cut in UTF-16 units, never inside a character.
  editor->textView()->setText(std::string(248, 'a'));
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
  EXPECT_EQ("old", editor->text());
  EXPECT_EQ(editor, nav_->topViewController());

  delegate_->agree = true;
  tapDone(*editor);
  EXPECT_EQ(std::vector<std::string>{"old new"}, delegate_->results);
  EXPECT_EQ(1u, nav_->viewControllers().size());
}

TEST_F(TextEditTest, GoingBackHandsNothingBack) {
  auto editor = open(0, "old");
  ui::Keyboard::shared().typeText(" new");
  EXPECT_TRUE(editor->handleTabrinBarActionItem(
      *static_cast<TabrinBarActionItem*>(editor->tabrinNavigationItem()->leftBarItem().get())));
  settle();
  EXPECT_EQ(1u, nav_->viewControllers().size());
  EXPECT_EQ(0, delegate_->asked);
  EXPECT_EQ("old", editor->text());
}

}  // namespace
