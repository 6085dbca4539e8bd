/*
 * Checks how text fields and text views edit text and tell others about it. The field tests run on
 * a fixture that makes a field, gives it a delegate that logs what it is asked, and gathers the
 * notifications posted for that field; a test then drives the field and compares those logs with
 * the field's state. The delegate's allow flags start out true, and a test turns one off to refuse
 * an edit, a start of editing or a clear. The text view tests at the end build their own views
 * without the fixture.
 */
#include "Platform/Kit/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/TextView.h"

namespace ui {
namespace text_field_test {
namespace {

struct Edit {
  std::size_t location, length;
  std::string replacement;
};

// Logs a change before answering with allowChange, so a refused edit still leaves its range in
// edits. The begin and clear questions leave no entry in either log.
class RecordingDelegate : public TextFieldDelegate {
 public:
  bool shouldChangeCharactersInRange(TextField&, base::Utf16Range range,
                                     const std::string& replacement) override {
    edits.push_back({range.location, range.length, replacement});
    return allowChange;
  }
  bool textFieldShouldBeginEditing(TextField&) override { return allowBegin; }
  void textFieldDidBeginEditing(TextField&) override { events.push_back("didBegin"); }
  void textFieldDidEndEditing(TextField&) override { events.push_back("didEnd"); }
  bool textFieldShouldReturn(TextField&) override {
    events.push_back("shouldReturn");
    return true;
  }
  bool textFieldShouldClear(TextField&) override { return allowClear; }

  std::vector<Edit> edits;
  std::vector<std::string> events;
  bool allowChange = true;
  bool allowBegin = true;
  bool allowClear = true;
};

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field_->setDelegate(delegate_);
    token_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, "", field_, [this](const base::Notification& n) {
          // Keeps only this field's own notifications, so a second field in the same test adds
          // nothing to notes_.
          if (n.name.rfind("TextField", 0) == 0 && n.object == field_) notes_.push_back(n.name);
        });
  }
  // The first responder is shared by the whole process, so focus left on this field would carry
  // over into the next test.
  void TearDown() override { field_->resignFirstResponder(); }

  std::shared_ptr<TextField> field_ = TextField::create(gfx::Rect(0, 0, 200, 30));
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
  base::NotificationCenter::ObserverToken token_;
  std::vector<std::string> notes_;
};

TEST_F(TextFieldTest, DelegateSeesUtf16RangesAroundAnEmojiAndCanVeto) {
  field_->setText("a😀b");  // UTF-16: a(0) 😀(1,2) b(3)
  field_->setSelectedRange({1, 2});
  // The two units at 1 and 2 give way to a one-unit character, so the caret moves to 1 + 1 = 2.
  EXPECT_TRUE(field_->insertText("中"));
  EXPECT_EQ("a中b", field_->text());
  ASSERT_EQ(1u, delegate_->edits.size());
  EXPECT_EQ(1u, delegate_->edits[0].location);
  EXPECT_EQ(2u, delegate_->edits[0].length);
  EXPECT_EQ(2u, field_->selectedRange().location);  // caret after the inserted character

  // Deleting backwards over an emoji removes both of its units, asked as one range.
  field_->setText("x😀");
  // Drops the record of the insertion above, so that edits[0] is the deletion. The caret is at the
  // end after setText, which is where the deletion starts.
  delegate_->edits.clear();
  EXPECT_TRUE(field_->deleteBackward());
  ASSERT_EQ(1u, delegate_->edits.size());
  EXPECT_EQ(1u, delegate_->edits[0].location);
  EXPECT_EQ(2u, delegate_->edits[0].length);
  EXPECT_EQ("", delegate_->edits[0].replacement);
  EXPECT_EQ("x", field_->text());

  // A veto leaves the text as it was and sends nothing.
  delegate_->allowChange = false;
  int changed = 0;
  field_->addTarget({}, [&](Control&) { ++changed; }, kControlEventEditingChanged);
  // The accepted edits above have already posted notifications; without this the emptiness check
  // below would see them.
  notes_.clear();
  EXPECT_FALSE(field_->insertText("y"));
  EXPECT_FALSE(field_->deleteBackward());
  EXPECT_EQ("x", field_->text());
  EXPECT_EQ(0, changed);
  EXPECT_TRUE(notes_.empty());
}

TEST_F(TextFieldTest, EditsSendEventsAndNotificationsButSetTextDoesNot) {
  int changed = 0;
  field_->addTarget({}, [&](Control&) { ++changed; }, kControlEventEditingChanged);
  field_->setText("abc");
  EXPECT_EQ(0, changed);
  EXPECT_TRUE(notes_.empty());
  // One accepted edit gives exactly one control event and one notification. The setText above gave
  // neither, though it changed the text too.
  field_->insertText("d");
  EXPECT_EQ(1, changed);
  EXPECT_EQ((std::vector<std::string>{kTextFieldTextDidChangeNotification}), notes_);
  EXPECT_TRUE(field_->clear());
  EXPECT_EQ("", field_->text());
  delegate_->allowClear = false;
  field_->setText("keep");
  EXPECT_FALSE(field_->clear());
  EXPECT_EQ("keep", field_->text());
}

TEST_F(TextFieldTest, FocusRunsTheBeginAndEndSequence) {
  std::vector<std::string> controlEvents;
  field_->addTarget({}, [&](Control&) { controlEvents.push_back("begin"); },
                    kControlEventEditingDidBegin);
  field_->addTarget({}, [&](Control&) { controlEvents.push_back("end"); },
                    kControlEventEditingDidEnd);

  // A refused start must leave no trace: the lists compared at the end hold only the later,
  // accepted start and its end.
  delegate_->allowBegin = false;
  EXPECT_FALSE(field_->becomeFirstResponder());
  EXPECT_FALSE(field_->isFirstResponder());
  delegate_->allowBegin = true;
  EXPECT_TRUE(field_->becomeFirstResponder());
  EXPECT_TRUE(field_->isEditing());
  EXPECT_EQ(field_.get(), Responder::currentFirstResponder());

  // A second field taking focus ends the first one's editing.
  auto other = TextField::create();
  EXPECT_TRUE(other->becomeFirstResponder());
  EXPECT_FALSE(field_->isEditing());
  EXPECT_EQ((std::vector<std::string>{"didBegin", "didEnd"}), delegate_->events);
  EXPECT_EQ((std::vector<std::string>{"begin", "end"}), controlEvents);
  EXPECT_EQ((std::vector<std::string>{kTextFieldTextDidBeginEditingNotification,
                                      kTextFieldTextDidEndEditingNotification}),
            notes_);
  // TearDown gives up focus for the fixture's field only, so this one has to do it before it goes
  // out of scope.
  other->resignFirstResponder();
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndResignsWhenSomeoneListens) {
  field_->becomeFirstResponder();
  // The newline goes in through the same call as typed text, yet it must end up neither in the
  // text nor, without a listener, in a loss of focus.
  field_->insertText("\n");
  EXPECT_TRUE(field_->isFirstResponder());  // nobody listens to did-end-on-exit
  int exits = 0;
  // The listener is what makes the difference: the same key now fires the event once and gives up
  // focus.
  field_->addTarget({}, [&](Control&) { ++exits; }, kControlEventEditingDidEndOnExit);
  field_->returnKey();
  EXPECT_EQ(1, exits);
  EXPECT_FALSE(field_->isFirstResponder());
  EXPECT_EQ("", field_->text());  // Return never becomes text
}

TEST_F(TextFieldTest, SecureEntryShowsOneBulletPerUnit) {
  field_->setSecureTextEntry(true);
  // Three one-unit characters, so three bullets are expected in what is displayed.
  field_->setText("ab1");
  EXPECT_EQ("\u2022\u2022\u2022", field_->displayText());
}

// ---- Text view --------------------------------------------------------------------------

class RefusingReturn : public TextViewDelegate {
 public:
  bool shouldChangeTextInRange(TextView&, base::Utf16Range, const std::string& text) override {
    return text != "\n";
  }
  void textViewDidChange(TextView&) override { ++changes; }
  int changes = 0;
};

TEST(TextView, ReturnArrivesAsANewlineTheDelegateMayRefuse) {
  auto view = TextView::create(gfx::Rect(0, 0, 100, 100));
  auto delegate = std::make_shared<RefusingReturn>();
  view->setDelegate(delegate);
  EXPECT_TRUE(view->insertText("hi"));
  EXPECT_FALSE(view->insertText("\n"));
  EXPECT_EQ("hi", view->text());
  // Only "hi" counts as a change; the refused newline must not reach textViewDidChange.
  EXPECT_EQ(1, delegate->changes);
  view->setEditable(false);
  EXPECT_FALSE(view->insertText("x"));
}

TEST(TextView, ContentSizeAndCaretFollowTheLayout) {
  // Installed before the view is made and kept to the end of the test, so the sizes below come
  // from the fake's fixed metrics and not from a real font.
  gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  auto view = TextView::create(gfx::Rect(0, 0, 66, 100));  // text width 50
  view->setFont(gfx::Font::systemFont(10));                 // line height 12
  // An empty text adds no line height: the 16 is just the insets, 8 above and 8 below.
  EXPECT_EQ(gfx::Size(66, 16), view->contentSize());
  view->setText("中文字中文字中");  // 7 ideographs: 5 on the first line, 2 on the second
  EXPECT_EQ(gfx::Size(66, 24 + 16), view->contentSize());
  // Position 7 is the end of the text, after two 10-wide characters on the second line: x is 8 +
  // 20 and y is 8 + 12. Position 3 is still on the first line, at 8 + 30.
  EXPECT_EQ(gfx::Rect(8 + 20, 8 + 12, 2, 12), view->caretRectForPosition(7));
  EXPECT_EQ(gfx::Rect(8 + 30, 8, 2, 12), view->caretRectForPosition(3));
}

TEST(TextView, PlaceholderShowsOnlyWhileEmpty) {
  auto view = PlaceholderTextView::create(gfx::Rect(0, 0, 100, 50));
  view->setPlaceholder("说点什么");
  EXPECT_TRUE(view->isShowingPlaceholder());
  view->insertText("a");
  EXPECT_FALSE(view->isShowingPlaceholder());
  // Deleting the only character must bring the placeholder back, so it has to follow edits in both
  // directions.
  view->deleteBackward();
  EXPECT_TRUE(view->isShowingPlaceholder());
}

}  // namespace
}  // namespace text_field_test
}  // namespace ui
