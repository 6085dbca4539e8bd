/*
 * Checks where the button and logo views put their parts, and which action name a step button
 * hands to its delegate. The two button layout tests build a view with a fixed frame, give it
 * content and a text size, lay it out and compare frames worked out by hand. The logo and step
 * tests add the view to the fixture's window instead, because one reads pixels of the rendered
 * window and the other taps through the fixture's driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/StateButton.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinLogoView.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "tests/UI/ControlsTestSupport.h"

namespace buttons_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

const gfx::Color kBlue = gfx::Color::fromRGB255(40, 90, 200);

using ButtonsTest = ControlsTest;

TEST_F(ButtonsTest, VerticalButtonPutsThePictureAboveItsTitleBand) {
  struct Case {
    const char* name;
    bool alignTop;
    double titleY;
  };
  const std::vector<Case> cases = {{"centred in the band", false, 52.5}, {"top of the band", true, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto button = TabrinVerticalButton::create(gfx::Rect(0, 0, 60, 70));
    button->setImage(swatch(40, 40, kBlue), ui::kControlStateNormal);
    button->setTitle("ab", ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(12));
    button->setTextAreaHeight(20);
    button->setTextAlignmentTop(c.alignTop);
    button->layoutIfNeeded();
    button->layoutSubviews();
    const double th = button->titleLabel()->frame().height();
    // The band takes the lower 20 of the 70 points and leaves 60 by 50 for the picture, so a 40 by
    // 40 picture is centred at x = (60 - 40) / 2 = 10 and y = (50 - 40) / 2 = 5.
    EXPECT_EQ(gfx::Rect(10, 5, 40, 40), button->imageView()->frame());
    // The label's height depends on the font, so it is read back rather than fixed: a height of 15
    // would centre the title at 50 + 5 / 2 = 52.5.
    EXPECT_DOUBLE_EQ(c.alignTop ? 50 : 50 + (20 - th) / 2, button->titleLabel()->frame().minY());
    EXPECT_EQ(0, button->titleLabel()->frame().minX());
    EXPECT_EQ(60, button->titleLabel()->frame().width());
    EXPECT_EQ(gfx::TextAlignment::Center, button->titleLabel()->textAlignment());
  }
}

TEST_F(ButtonsTest, HorizontalButtonKeepsTheTitleInItsColumn) {
  struct Case {
    bool textFirst;
    gfx::Point image;
    double titleX;
  };
  // The title column takes 60 of the 100 points and the picture is centred in the other 40.
  // Picture first gives x = (40 - 20) / 2 = 10, text first gives 60 + 10 = 70; y is (30 - 20) / 2
  // = 5 in both.
  for (const Case& c : {Case{false, {10, 5}, 40}, Case{true, {70, 5}, 0}}) {
    SCOPED_TRACE(c.textFirst);
    auto button = TabrinHorizontalButton::create(gfx::Rect(0, 0, 100, 30));
    button->setImage(swatch(20, 20, kBlue), ui::kControlStateNormal);
    button->setTitle("title", ui::kControlStateNormal);
    button->setTextAreaWidth(60);
    button->setTextFirst(c.textFirst);
    button->layoutSubviews();
    EXPECT_EQ(gfx::Rect(c.image.x, c.image.y, 20, 20), button->imageView()->frame());
    EXPECT_EQ(c.titleX, button->titleLabel()->frame().minX());
    EXPECT_EQ(60, button->titleLabel()->frame().width());
  }
}

TEST_F(ButtonsTest, LogoBorderLiesOverAPictureSetAfterTheFirstLayout) {
  auto logo = TabrinLogoView::create(gfx::Rect(20, 20, 60, 60));
  window_->addSubview(logo);
  window_->layoutIfNeeded();
  ASSERT_NE(nullptr, logo->coverImageView());
  // The picture arrives when the border view already exists, so the next layout has to leave the
  // border as the last subview, the one drawn on top.
  logo->setImage(swatch(56, 56, kBlue));
  window_->layoutIfNeeded();
  logo->layoutSubviews();
  EXPECT_EQ(logo->subviews().back().get(), logo->coverImageView());
  EXPECT_EQ(logo->bounds(), logo->coverImageView()->frame());
  auto image = render(*window_, "logo-view");
  ASSERT_TRUE(image);
  // The logo spans 20 to 80 in the window, so 50 is its centre and x = 21 lies one point inside
  // its left edge.
  EXPECT_TRUE(probe(*image, 50, 50).near(40, 90, 200)) << probe(*image, 50, 50);   // the logo
  EXPECT_TRUE(probe(*image, 21, 50).near(154, 167, 176, 30)) << probe(*image, 21, 50);  // border
}

class StepActions : public StateButtonDelegate {
 public:
  bool performStateAction(const std::string& name) override {
    if (name != "follow" && name != "unfollow") return false;
    performed.push_back(name);
    return true;
  }
  std::vector<std::string> performed;
};

TEST_F(ButtonsTest, StateButtonPerformsTheCurrentStepsActionOnly) {
  auto delegate = std::make_shared<StepActions>();
  auto button = StateButton::create(gfx::Rect(10, 10, 80, 30), base::Value::array({"a", "b"}),
                                    base::Value::array({"Follow", "Unfollow"}),
                                    base::Value::array({"follow", "unfollow"}));
  window_->addSubview(button);
  driver_->tap(*button);  // no delegate yet: nothing
  button->setStateDelegage(delegate);
  driver_->tap(*button);
  driver_->tap(*button);  // the button never advances by itself
  button->setStepInt(1);
  driver_->tap(*button);
  button->setStepInt(2);  // past the list
  driver_->tap(*button);
  // Five taps leave three names: the first had no delegate, two ran step 0, one ran step 1, and
  // step 2 has no entry in a list of two.
  EXPECT_EQ((std::vector<std::string>{"follow", "follow", "unfollow"}), delegate->performed);

  auto empty = StateButton::create(gfx::Rect(10, 50, 80, 30), base::Value::array(),
                                   base::Value::array(), base::Value::array());
  empty->setStateDelegage(delegate);
  window_->addSubview(empty);
  driver_->tap(*empty);
  EXPECT_EQ(3u, delegate->performed.size());
}

}  // namespace
}  // namespace buttons_test
