// The credits badge (level, title worn, credits left) and the level bar, as the credits screens'
// headers show them: what each update shows and hides, the bar's fraction, and the pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "UI/Credits/Views/CreditsLevelView.h"
#include "UI/Credits/Views/CreditsView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace credits_badge_test {
namespace {

using controls_test::ControlsTest;

// The fixture adds nothing of its own: the window_ and env_ used below are inherited from
// ControlsTest, and the name only groups these tests.
class CreditsBadgeTest : public ControlsTest {};

// Fills just the three values the badge shows. The credits go in through their setter while level
// and title are plain fields; whatever else the record holds stays at its default.
std::shared_ptr<DMCreditsInfo> record(int level, std::string title, int credits) {
  auto info = base::make<DMCreditsInfo>();
  info->level = level;
  info->levelTitle = std::move(title);
  info->setCurrentCredits(credits);
  return info;
}

// One badge takes all the steps in turn, so each step starts from what the previous one left.
TEST_F(CreditsBadgeTest, EachUpdateShowsLevelTitleAndCreditsAndANegativeCountHidesTheNumber) {
  auto badge = CreditsView::create(gfx::Rect(0, 0, 300, 30));
  window_->addSubview(badge);
  struct Step {
    int level;
    const char* title;
    int credits;
    const char* levelText;
    const char* creditsText;  // what the number keeps, hidden or not
    bool creditsShown;
  };
  // The order matters: the second row expects "120" only because the first row put it there. The
  // last row marks the boundary, since zero credits are still shown and only a count below zero
  // hides them.
  const Step steps[] = {
      {3, "学霸", 120, "Lv.3", "120", true},
      {3, "学霸", -1, "Lv.3", "120", false},  // the old number stays behind the hidden label
      {12, "", 25, "Lv.12", "25", true},
      {0, "新生", 0, "Lv.0", "0", true},
  };
  for (const Step& s : steps) {
    // The credits are part of the trace because the first two rows share "Lv.3" and could not be
    // told apart by level alone.
    SCOPED_TRACE(s.levelText + std::string(" ") + std::to_string(s.credits));
    badge->update(*record(s.level, s.title, s.credits));
    EXPECT_EQ(badge->levelLabel()->text(), s.levelText);
    EXPECT_EQ(badge->levelName()->text(), s.title);
    EXPECT_EQ(badge->creditLable()->text(), s.creditsText);
    EXPECT_EQ(!badge->creditLable()->isHidden(), s.creditsShown);
    // The picture must hide together with the number, or an icon would stand alone beside an empty
    // place.
    EXPECT_EQ(!badge->creditImage().isHidden(), s.creditsShown);
  }
}

TEST_F(CreditsBadgeTest, TheBadgesPartsStandLeftToRightInsideItsHeight) {
  // No update, window or layout pass comes before the frames are read, so create itself must have
  // placed the parts.
  auto badge = CreditsView::create(gfx::Rect(0, 0, 300, 30));
  const gfx::Rect level = badge->levelLabel()->frame();
  const gfx::Size picture = gfx::Image::named("space_level")->size();
  EXPECT_EQ(level.minX(), CreditsView::kLevelLeft);
  EXPECT_DOUBLE_EQ(level.width(), picture.width * CreditsView::kLevelScale);
  // 15 is half of the badge's height of 30.
  EXPECT_DOUBLE_EQ(level.midY(), 15);
  const gfx::Rect name = badge->levelName()->frame();
  const gfx::Rect icon = badge->creditImage().frame();
  const gfx::Rect credits = badge->creditLable()->frame();
  EXPECT_EQ(name.width(), CreditsView::kNameWidth);
  EXPECT_EQ(credits.width(), CreditsView::kCreditsWidth);
  // The level needs a real gap before the name, the name may touch the icon, and the icon must
  // meet the number exactly.
  EXPECT_LT(level.maxX(), name.minX());
  EXPECT_LE(name.maxX(), icon.minX());
  EXPECT_EQ(icon.maxX(), credits.minX());
  EXPECT_LE(credits.maxX() + CreditsView::kSeparatorGap, badge->bounds().width());
}

TEST_F(CreditsBadgeTest, LevelBarTakesItsTrackSizeAndShowsTheClampedFraction) {
  auto bar = CreditsLevelView::create(gfx::Rect());
  const gfx::Size track = gfx::Image::named("credits_level_background")->size();
  EXPECT_EQ(bar->frame(), gfx::Rect(gfx::Point(0, 0), track)) << "a zero frame takes the picture's size";
  auto placed = CreditsLevelView::create(gfx::Rect(10, 40, 5, 5));
  EXPECT_EQ(placed->frame(), gfx::Rect(gfx::Point(10, 40), track)) << "only the origin counts";
  EXPECT_EQ(placed->leveltitle().frame(), gfx::Rect(gfx::Point(0, 0), track));

  // The fill is measured on the bar's own picture, while the clip's height is checked against the
  // track's.
  const double width = gfx::Image::named("credits_level_bar")->size().width;
  struct Case {
    double percent;
    double shown;
  };
  // The same bar goes through all the cases, so it must also shrink again: 1.5 is held to the full
  // width, -0.2 then empties it, and 0.25 opens a quarter.
  for (const Case c : {Case{1.5, 1}, Case{-0.2, 0}, Case{0.25, 0.25}, Case{1, 1}}) {
    SCOPED_TRACE(c.percent);
    bar->setPercent(c.percent);
    EXPECT_DOUBLE_EQ(bar->clipView().frame().width(), width * c.shown);
    EXPECT_EQ(bar->clipView().frame().height(), track.height);
    // Without clipping, a narrow clip view would still let the whole bar picture show.
    EXPECT_TRUE(bar->clipView().clipsToBounds());
  }
}

TEST_F(CreditsBadgeTest, RendersTheBadgeAndAQuarterFilledBar) {
  auto badge = CreditsView::create(gfx::Rect(10, 20, 300, 30));
  badge->update(*record(5, "学霸", 888));
  window_->addSubview(badge);
  auto bar = CreditsLevelView::create(gfx::Rect(40, 80, 0, 0));
  bar->setPercent(0.25);
  bar->setTitle("还差 150 积分升级");
  window_->addSubview(bar);
  env_.runUntilIdle();
  auto image = controls_test::renderScreen("credits-badge");
  ASSERT_TRUE(image);
  using controls_test::hasInk;
  using controls_test::probe;
  // The badge's ground, its light text for the title and the credits, the level picture.
  EXPECT_TRUE(probe(*image, 305, 22).near(57, 51, 50, 20)) << probe(*image, 305, 22);
  // A label's frame is in the badge's coordinates and the picture is probed in the window's, so
  // the badge's offset of (10, 20) has to be added.
  const gfx::Rect name = badge->convertRectToView(badge->levelName()->frame(), window_.get());
  EXPECT_TRUE(hasInk(*image, name, 0xd9, 0xc5, 0xc5));
  const gfx::Rect credits = badge->convertRectToView(badge->creditLable()->frame(), window_.get());
  EXPECT_TRUE(hasInk(*image, credits, 0xd9, 0xc5, 0xc5));
  // Two points inside the level picture's left edge, at the badge's middle height: 20 + 30 / 2 =
  // 35.
  EXPECT_TRUE(probe(*image, 10 + CreditsView::kLevelLeft + 2, 35).near(0xa8, 0x64, 0x1c, 30));
  // The bar: filled in its left quarter, the bare track beyond it.
  const double w = bar->frame().width();
  const double y = bar->frame().minY() + 2;
  // A tenth of the width lies well inside the filled quarter and nine tenths well beyond it, so
  // neither probe falls near the edge of the fill.
  EXPECT_TRUE(probe(*image, 40 + w * 0.1, y).near(0xa5, 0x67, 0x0e, 20)) << probe(*image, 40 + w * 0.1, y);
  EXPECT_TRUE(probe(*image, 40 + w * 0.9, y).near(0x5a, 0x4a, 0x48, 20)) << probe(*image, 40 + w * 0.9, y);
  EXPECT_TRUE(hasInk(*image, bar->frame(), 255, 255, 255, 10)) << "the white line over the bar";
}

}  // namespace
}  // namespace credits_badge_test
