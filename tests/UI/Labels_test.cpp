/*
 * Checks three label controls by comparing the frames and sizes they compute with values worked
 * out from their insets, picture proportions and the measured text height. Expected text sizes
 * come from the same current text measurer the tests query, so they follow the font in use instead
 * of fixed numbers. The name-line test also depends on the shared session's real-name dictionary,
 * which has to be released after each test, and ends by rendering the window and sampling one
 * pixel of the badge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace labels_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

class LabelsTest : public ControlsTest {
 protected:
  void TearDown() override {
    // The session is shared state: without this release, the real-name dictionary set by one test
    // could still decide badges in the next.
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  static double lineHeight(const gfx::Font& font) {
    return gfx::TextMeasurer::current().sizeOfText("H", font).height;
  }
};

TEST_F(LabelsTest, InsetLabelSizesTextPlusMargins) {
  auto label = TabrinLabel::create(gfx::Rect(0, 0, 100, 30));
  // Four different insets make a swapped side show up: the width gains 5 + 11 = 16 and the height
  // 3 + 7 = 10.
  label->setTextEdgeInsets(gfx::EdgeInsets(3, 5, 7, 11));
  EXPECT_EQ(gfx::Size(16, 10), label->sizeThatFits(gfx::Size()));  // no text: the margins

  label->setText("Hello");
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText("Hello", label->font());
  EXPECT_EQ(gfx::Size(text.width + 16, text.height + 10), label->sizeThatFits(gfx::Size()));
  label->sizeToFit();
  EXPECT_EQ(gfx::Size(text.width + 16, text.height + 10), label->bounds().size);
}

TEST_F(LabelsTest, ImagedLabelPlacesPictureAndTextInEitherOrder) {
  struct Case {
    const char* name;
    bool labelFirst;
    bool hidePicture;
    gfx::Rect image;
    double textX;
    double textWidth;
  };
  // The 40 x 20 picture is scaled to the label's height of 30, so it becomes 60 wide and leaves
  // 200 - 60 = 140 for the text. With the text first, the picture therefore starts at x = 140.
  const std::vector<Case> cases = {
      {"picture first", false, false, {0, 0, 60, 30}, 60, 140},
      {"text first", true, false, {140, 0, 60, 30}, 0, 140},
      {"hidden picture gives the text the width", false, true, {0, 0, 0, 0}, 0, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto label = TabrinImagedLabel::create(gfx::Rect(0, 0, 200, 30));
    label->setImage(swatch(40, 20, gfx::Color::black()), "text", c.labelFirst);
    label->imageView()->setHidden(c.hidePicture);
    label->layoutIfNeeded();
    EXPECT_EQ(c.image, label->imageView()->frame());
    EXPECT_EQ(c.textX, label->textLabel()->frame().minX());
    EXPECT_EQ(c.textWidth, label->textLabel()->frame().width());
  }

  // Margins of both parts still count when the picture is hidden.
  auto label = TabrinImagedLabel::create(gfx::Rect(0, 0, 200, 30));
  label->setImage(swatch(40, 20, gfx::Color::black()), "text", false);
  label->imageView()->setHidden(true);
  label->setImageEdgeInsets(gfx::EdgeInsets(0, 4, 0, 6));
  label->setTextEdgeInsets(gfx::EdgeInsets(0, 3, 0, 7));
  // Calling the layout directly makes the check independent of whether the inset setters request
  // one.
  label->layoutSubviews();
  // The text starts after the picture's 4 + 6 and its own left 3, which is 13; its right margin of
  // 7 brings the total taken from the width to 20.
  EXPECT_EQ(13, label->textLabel()->frame().minX());
  EXPECT_EQ(200 - 20, label->textLabel()->frame().width());
  const double l = lineHeight(label->textLabel()->font());
  // All vertical insets are zero and the picture is hidden, so one line of text alone sets the
  // height.
  EXPECT_EQ(l, label->sizeThatFits(gfx::Size(200, 0)).height);
}

TEST_F(LabelsTest, NameLineShowsTheBadgeOnlyForVerifiedUsers) {
  auto session = CampusSingleton::sharedInstance();
  // Both users have an entry, so the badge must depend on the value: "2" shows it, "1" does not.
  session->setRealNameDictionary(base::Value::dictionary({{"7", "2"}, {"8", "1"}}));
  const gfx::Font font = gfx::Font::systemFont(17);
  const double l = lineHeight(font);

  auto verified = TabrinNameLabel::create(gfx::Rect(10, 10, 200, 40));
  verified->textLabel()->setFont(font);
  auto record = UserInfo::userInfoWithUserID("7", "小明", "");
  verified->setUser(record);
  verified->layoutIfNeeded();
  EXPECT_FALSE(verified->imageView()->isHidden());
  EXPECT_EQ("小明", verified->title());
  // The row sits at the bottom; the badge is the line height less its margins.
  EXPECT_DOUBLE_EQ(40 - l + 2, verified->imageView()->frame().minY());
  // A margin of 2 above and 2 below takes 4 off the line height.
  EXPECT_DOUBLE_EQ(l - 4, verified->imageView()->frame().height());
  EXPECT_EQ(0, verified->imageView()->frame().minX());
  EXPECT_DOUBLE_EQ(verified->imageView()->frame().maxX() + 2, verified->textLabel()->frame().minX());

  auto plain = TabrinNameLabel::create(gfx::Rect(10, 60, 200, 40));
  plain->textLabel()->setFont(font);
  plain->setUser(UserInfo::userInfoWithUserID("8", "小红", ""));
  plain->layoutIfNeeded();
  EXPECT_TRUE(plain->imageView()->isHidden());
  // The hidden badge takes no width, but the gap of 2 before the text remains.
  EXPECT_EQ(2, plain->textLabel()->frame().minX());

  // The same record again does not refresh, even after its name changed.
  record->name = "改名";
  verified->setUser(record);
  EXPECT_EQ("小明", verified->title());
  // A title hides the badge whoever is shown.
  verified->setTitle("标题");
  EXPECT_TRUE(verified->imageView()->isHidden());
  // Setting a title replaces only what is displayed; the label still holds its user.
  EXPECT_EQ(record, verified->user());

  // A fresh label is needed because the title has just hidden the badge on the first one.
  auto shown = TabrinNameLabel::create(gfx::Rect(10, 110, 200, 40));
  shown->textLabel()->setFont(font);
  shown->setUser(UserInfo::userInfoWithUserID("7", "小明", ""));
  window_->addSubview(shown);
  window_->addSubview(plain);
  window_->layoutIfNeeded();
  auto image = render(*window_, "name-labels");
  ASSERT_TRUE(image);
  const gfx::Rect badge = shown->imageView()->frame();
  // The badge's frame is relative to its label, so the label's origin (10, 110) is added to reach
  // window coordinates.
  const auto mark = probe(*image, 10 + badge.minX() + 2, 110 + badge.midY());
  EXPECT_TRUE(mark.near(240, 140, 30, 25)) << mark;
}

}  // namespace
}  // namespace labels_test
