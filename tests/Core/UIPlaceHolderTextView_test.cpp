// The form's multi-line input: the limit on typing, the placeholder, the delegate's reports and
// the two border looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/UIPlaceHolderTextView.h"

namespace ui_place_holder_text_view_test {
namespace {

// Writes all callbacks into one list, so a test can check their order as well as their values.
// Heights are cut to whole numbers to keep the text simple.
class Recorder : public UIPlaceHolderTextViewDelegate {
 public:
  void refrsehSelfHight(float height) override { events.push_back("height " + std::to_string(static_cast<int>(height))); }
  void wordsCount(int count) override { events.push_back("count " + std::to_string(count)); }
  void beginEditing(UIPlaceHolderTextView&) override { events.push_back("begin"); }
  std::vector<std::string> events;
};

class PlaceHolderTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_ = UIPlaceHolderTextView::create(gfx::Rect(0, 0, 66, 100));  // text width 50
    view_->setFont(gfx::Font::systemFont(10));                          // line height 12
    view_->setPlaceholder("说点什么");
    // Attached last, so nothing the setters above do can reach the recorder and each test starts
    // with an empty list.
    view_->setCustomDelegate(recorder_);
  }
  // Declared before the view, so it is in place when the view is created and is removed only after
  // the view is gone. It makes text sizes the same on every machine.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  std::shared_ptr<UIPlaceHolderTextView> view_;
};

TEST_F(PlaceHolderTextViewTest, TypingIsCutToTheLimitButCodeIsNot) {
  view_->maxLength = 3;
  view_->insertText("ab");
  // One line of 12 plus 16 of vertical padding gives 28.
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"height 28", "count 2"}));
  recorder_->events.clear();
  view_->insertText("cdef");  // a paste past the limit
  EXPECT_EQ(view_->text(), "abc");
  ASSERT_FALSE(recorder_->events.empty());
  // Only the last report is checked, since the cut may cause further reports before it.
  EXPECT_EQ(recorder_->events.back(), "count 3") << "the delegate hears the cut length";

  view_->setText("abcdefgh");
  EXPECT_EQ(view_->text(), "abcdefgh") << "a text set in code stays whole";

  // A cut that would split a character outside the BMP drops the whole character.
  view_->setText("");
  // The emoji takes two UTF-16 units, so "a" and the emoji make three. Cutting at two would leave
  // half a pair, so only "a" remains.
  view_->maxLength = 2;
  view_->insertText("a😀");
  EXPECT_EQ(view_->text(), "a");
}

TEST_F(PlaceHolderTextViewTest, EveryChangeReportsHeightThenLength) {
  view_->setText("中文字中文字中");  // two lines
  // Two lines of 12 plus 16 give 40. The count is 7 characters, not the 21 bytes they take in
  // UTF-8.
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"height 40", "count 7"}));
  EXPECT_FALSE(view_->isShowingPlaceholder());
  recorder_->events.clear();
  view_->setText("");
  // Empty text has no line at all, so only the padding of 16 remains.
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"height 16", "count 0"}));
  EXPECT_TRUE(view_->isShowingPlaceholder());

  // Without a placeholder nothing is reported.
  view_->setPlaceholder("");
  // Cleared after the placeholder is changed, so that only setText is judged.
  recorder_->events.clear();
  view_->setText("x");
  EXPECT_TRUE(recorder_->events.empty());

  // The static helper must agree with the reported height for the same text.
  EXPECT_DOUBLE_EQ(UIPlaceHolderTextView::heightForTextView(*view_, "中文字中文字中"), 24 + 16);
}

TEST_F(PlaceHolderTextViewTest, BorderFollowsEditing) {
  EXPECT_DOUBLE_EQ(view_->layer().borderWidth(), 1.0);
  EXPECT_EQ(view_->layer().borderColor(), gfx::Color::fromRGB255(123, 202, 222));
  ASSERT_TRUE(view_->becomeFirstResponder());
  // Gaining focus reports only the start of editing, with no height or count.
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"begin"}));
  EXPECT_DOUBLE_EQ(view_->layer().borderWidth(), 2.0);
  EXPECT_EQ(view_->layer().borderColor(), gfx::Color::fromRGB255(238, 196, 84));

  // A redraw while editing puts the normal colour back and keeps the width.
  gfx::ImageContext context(gfx::Size(66, 100), false, 1.0);
  view_->drawRect(context, view_->bounds());
  EXPECT_DOUBLE_EQ(view_->layer().borderWidth(), 2.0);
  EXPECT_EQ(view_->layer().borderColor(), gfx::Color::fromRGB255(123, 202, 222));
  EXPECT_DOUBLE_EQ(view_->layer().cornerRadius(), 12.0);

  view_->insertText("  ");
  ASSERT_TRUE(view_->resignFirstResponder());
  // The thicker border belongs to editing, so it must go back to 1 when focus is lost.
  EXPECT_DOUBLE_EQ(view_->layer().borderWidth(), 1.0);
  EXPECT_EQ(view_->text(), "  ") << "ending the edit neither trims nor checks";

  // Another view's notifications are not this view's.
  auto other = UIPlaceHolderTextView::create(gfx::Rect(0, 0, 66, 100));
  // The first view is idle here, and a border of 2 on it would mean that it reacted to the other
  // view's start of editing.
  ASSERT_TRUE(other->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(view_->layer().borderWidth(), 1.0);
  other->resignFirstResponder();
}

}  // namespace
}  // namespace ui_place_holder_text_view_test
