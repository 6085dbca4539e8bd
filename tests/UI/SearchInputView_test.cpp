// The place search field: the search button at its right end, the text kept clear of it, and
// the clear button just left of it while editing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "UI/Group/Views/SearchInputView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace search_input_view_test {
namespace {

using controls_test::ControlsTest;

class SearchInputViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ui::Keyboard::shared().resetForTesting();
  }
  void TearDown() override {
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::TearDown();
  }
};

// At any size the button keeps its 45 points at the right end and the field's full height;
// at rest the text runs from 8 points in up to the button, the clear button's place is the
// default one moved 45 points left, and while editing the text stops at that place.
TEST_F(SearchInputViewTest, GeometryFollowsTheWidth) {
  struct Case {
    double w, h;
  };
  for (const Case c : {Case{300, 35}, Case{200, 30}, Case{120, 44}}) {
    SCOPED_TRACE(c.w);
    auto field = SearchInputView::create(gfx::Rect(10, 20, c.w, c.h));
    window_->addSubview(field);
    field->layoutIfNeeded();
    EXPECT_EQ(gfx::Rect(c.w - 45, 0, 45, c.h), field->searchBtn()->frame());
    const gfx::Rect b = field->bounds();
    EXPECT_EQ(gfx::Rect(8, 0, c.w - 53, c.h), field->textRectForBounds(b));
    const gfx::Rect clear = field->clearButtonRectForBounds(b);
    const gfx::Rect plain = field->ui::TextField::clearButtonRectForBounds(b);
    EXPECT_EQ(plain.minX() - 45, clear.minX());
    EXPECT_EQ(plain.size, clear.size);
    EXPECT_LE(clear.maxX(), field->searchBtn()->frame().minX());
    EXPECT_EQ(gfx::Rect(8, 0, clear.minX() - 8, c.h), field->editingRectForBounds(b));
    // A resize keeps the button at the new right end.
    field->setFrame(gfx::Rect(0, 0, c.w + 40, c.h));
    field->layoutIfNeeded();
    EXPECT_EQ(gfx::Rect(c.w - 5, 0, 45, c.h), field->searchBtn()->frame());
    field->removeFromSuperview();
  }
}

// While editing with text, the clear button shows left of the search button and a tap on it
// clears; a tap on the search button reaches the owner's action and leaves the text; the
// caret never runs under either button however long the text.
TEST_F(SearchInputViewTest, ClearAndSearchButtonsWhileEditing) {
  auto field = SearchInputView::create(gfx::Rect(10, 100, 300, 35));
  field->setFont(gfx::Font::systemFont(15));
  window_->addSubview(field);
  int searches = 0;
  field->searchBtn()->addTarget({}, [&searches](ui::Control&) { ++searches; },
                               ui::kControlEventTouchUpInside);
  ASSERT_TRUE(field->becomeFirstResponder());
  ui::Keyboard::shared().typeText("图书馆附近的食堂和操场还有很长很长很长很长的名字");
  ASSERT_TRUE(field->isClearButtonVisible());
  const gfx::Rect clear = field->clearButtonRectForBounds(field->bounds());
  EXPECT_LE(field->caretRect().maxX(), clear.minX() + 0.5);

  auto image = controls_test::renderScreen("group-search-input");
  ASSERT_TRUE(image);
  // The clear button's grey disc at its place, in window points.
  const gfx::Point disc(10 + clear.midX() - 5, 100 + clear.midY());
  EXPECT_TRUE(controls_test::probe(*image, disc.x, disc.y).near(178, 178, 178, 12))
      << controls_test::probe(*image, disc.x, disc.y);

  // The search button's picture fills the right end, its border around it.
  const gfx::Rect button = field->searchBtn()->convertRectToView(field->searchBtn()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, button.insetBy(4, 4), 0x9e, 0x7f, 0x39)) << "the search picture";
  EXPECT_TRUE(controls_test::probe(*image, button.minX() + 0.5, button.midY()).near(0xe5, 0xdf, 0xd3, 16))
      << controls_test::probe(*image, button.minX() + 0.5, button.midY());

  driver_->tap(*field->searchBtn());
  EXPECT_EQ(1, searches);
  EXPECT_FALSE(field->text().empty());
  driver_->tap(gfx::Point(10 + clear.midX(), 100 + clear.midY()));
  EXPECT_TRUE(field->text().empty());
  EXPECT_EQ(1, searches);

  // At rest the clear button is gone and the text area reaches the search button.
  field->setText("操场");
  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_FALSE(field->isClearButtonVisible());
}

}  // namespace
}  // namespace search_input_view_test
