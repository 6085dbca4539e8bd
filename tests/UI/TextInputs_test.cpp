/*
 * Checks two text controls in a test window, by the state they report and by the pixels they draw.
 * The field tests expect a thick amber border on the field being edited and a thin one on an idle
 * field, also after colour changes. The text area tests check a counter reading units left, a
 * slash and the limit. Text that is too long is cut by the main loop, so they look before
 * env_.runUntilIdle() and again after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "tests/UI/ControlsTestSupport.h"

namespace text_inputs_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;

// The pixel checks below repeat these two colours as plain numbers, so a change here has to be
// made there too.
const gfx::Color kNormalBorder = gfx::Color::fromRGB255(123, 202, 222);
const gfx::Color kEditingBorder = gfx::Color::fromRGB255(238, 196, 84);

class TextFieldTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    first_ = TabrinTextField::create(gfx::Rect(20, 40, 200, 36));
    second_ = TabrinTextField::create(gfx::Rect(20, 100, 200, 36));
    window_->addSubview(first_);
    window_->addSubview(second_);
  }
  static bool editingLook(const TabrinTextField& field) {
    return field.layer().borderWidth() == 2 && field.layer().borderColor() == kEditingBorder;
  }
  static bool normalLook(const TabrinTextField& field, const gfx::Color& color = kNormalBorder) {
    return field.layer().borderWidth() == 1 && field.layer().borderColor() == color;
  }
  std::shared_ptr<TabrinTextField> first_;
  std::shared_ptr<TabrinTextField> second_;
};

TEST_F(TextFieldTest, SetUpGivesTheFixedLook) {
  EXPECT_EQ(gfx::Font::boldSystemFont(14), first_->font());
  EXPECT_EQ(8, first_->layer().cornerRadius());
  EXPECT_TRUE(first_->layer().masksToBounds());
  EXPECT_EQ(ui::TextFieldViewMode::WhileEditing, first_->clearButtonMode());
  EXPECT_EQ(gfx::Color::white(), first_->backgroundColor());
  EXPECT_TRUE(normalLook(*first_));
}

TEST_F(TextFieldTest, BorderFollowsEditingOfThisFieldOnly) {
  driver_->tap(*first_);
  EXPECT_TRUE(editingLook(*first_));
  EXPECT_TRUE(normalLook(*second_));

  // The first ends editing while the second begins: each hears only its own notification.
  driver_->tap(*second_);
  driver_->typeText("13900000001");
  EXPECT_TRUE(normalLook(*first_));
  EXPECT_TRUE(editingLook(*second_));

  auto image = render(*window_, "text-field-states");
  ASSERT_TRUE(image);
  // Left border at mid-height: thin blue on the idle field, thick amber on the edited one.
  EXPECT_TRUE(probe(*image, 20.25, 58).near(123, 202, 222)) << probe(*image, 20.25, 58);
  // Both fields start at x 20, so a 1 point border ends at 21 and a 2 point border at 22. The
  // probe at 21.25 therefore hits amber on the edited field but white background on the idle one.
  // 118 is mid-height: 100 + 36 / 2.
  EXPECT_TRUE(probe(*image, 21.25, 118).near(238, 196, 84)) << probe(*image, 21.25, 118);
  EXPECT_TRUE(probe(*image, 21.25, 58).near(255, 255, 255)) << probe(*image, 21.25, 58);
}

TEST_F(TextFieldTest, ColourChangesKeepTheLookOfTheCurrentState) {
  const gfx::Color red = gfx::Color::fromRGB255(200, 0, 0);
  const gfx::Color green = gfx::Color::fromRGB255(0, 160, 0);
  driver_->tap(*first_);
  first_->setNormalBolderColor(red);
  // The new idle colour is stored but must not show during editing; it appears once the field
  // resigns, below.
  EXPECT_TRUE(editingLook(*first_));
  first_->setHighlightedBolderColor(green);
  EXPECT_EQ(green, first_->layer().borderColor());
  first_->resignFirstResponder();
  EXPECT_TRUE(normalLook(*first_, red));
  // Idle: a new editing colour waits for the next edit.
  first_->setHighlightedBolderColor(kEditingBorder);
  EXPECT_TRUE(normalLook(*first_, red));
}

class LimitedTextViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    area_ = LimitedTextView::create(gfx::Rect(10, 200, 300, 120));
    window_->addSubview(area_);
  }
  std::string text() const { return area_->textView()->text(); }
  std::string counter() const { return area_->countLabel()->text(); }
  std::shared_ptr<LimitedTextView> area_;
};

TEST_F(LimitedTextViewTest, LayoutAndCounterBeforeALimit) {
  // The 120 points of height split into 5 of margin, 95 of text, 5 of gap and 15 of counter; the
  // counter is inset by 5 on both sides, hence 290.
  EXPECT_EQ(gfx::Rect(0, 5, 300, 95), area_->textView()->frame());
  EXPECT_EQ(gfx::Rect(5, 105, 290, 15), area_->countLabel()->frame());
  EXPECT_EQ("0/0", counter());
  area_->setMaxLength(140);
  EXPECT_EQ("140/140", counter());
}

TEST_F(LimitedTextViewTest, TypedTextBeyondTheLimitIsCutOnTheNextTurn) {
  struct Case {
    const char* name;
    unsigned limit;  // 0: never set
    std::string typed;
    std::string counterAtOnce;  // before the loop turns
    std::string kept;
    std::string counterAfter;
  };
  const std::string long150(150, 'x');
  // The emoji counts as two, so 140 - 2 leaves 138. With limit 3, "ab" plus the emoji makes 4; a
  // cut at 3 would split the emoji, so it goes whole and 1 is left. When the typed text is too
  // long, the counter keeps its earlier value until the cut.
  const std::vector<Case> cases = {
      {"no limit set cuts everything", 0, "a", "0/0", "", "0/0"},
      {"paste past the limit", 140, long150, "140/140", std::string(140, 'x'), "0/140"},
      {"emoji counts as two", 140, "\xF0\x9F\x98\x80", "138/140", "\xF0\x9F\x98\x80", "138/140"},
      {"a cut never splits a character", 3, "ab\xF0\x9F\x98\x80", "3/3", "ab", "1/3"},
      {"exactly at the limit stays", 3, "abc", "0/3", "abc", "0/3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one view, so text, limit and counter are put back to a known start before
    // typing.
    area_->textView()->setText("");
    area_->setMaxLength(c.limit);
    area_->updateCount();
    ASSERT_TRUE(area_->textView()->insertText(c.typed));
    EXPECT_EQ(c.typed, text());
    EXPECT_EQ(c.counterAtOnce, counter());
    env_.runUntilIdle();
    EXPECT_EQ(c.kept, text());
    EXPECT_EQ(c.counterAfter, counter());
  }
}

TEST_F(LimitedTextViewTest, LoweringTheLimitCutsTheTextHeld) {
  area_->setMaxLength(140);
  area_->textView()->setText(std::string(25, 'y'));
  area_->setMaxLength(10);
  // All 25 characters are still held here: lowering the limit leaves the cut to the next loop
  // turn.
  EXPECT_EQ(25u, text().size());
  env_.runUntilIdle();
  EXPECT_EQ(std::string(10, 'y'), text());
  EXPECT_EQ("0/10", counter());

  area_->textView()->setText("hello");
  area_->textView()->setFont(gfx::Font::systemFont(14));
  area_->setMaxLength(140);
  EXPECT_EQ("135/140", counter());
  // In window coordinates the counter covers x 15 to 305 and y 305 to 320; the area searched for
  // grey lies at its right end.
  auto image = render(*window_, "limited-text-view");
  ASSERT_TRUE(image);
  // The counter sits at the lower right in grey.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(270, 306, 25, 13), 128, 128, 128, 40));
}

}  // namespace
}  // namespace text_inputs_test
