// The dashed-frame rows and the tab button on their own: the dashes running on unbroken across
// rows and into the footer band, the tiles of a tiled row, the tab button's icon and title
// centred as one group, and the rank rows' badge, texts and cards; renders of the rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/PhasedDashView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinDrawView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FullRank/Views/FullRankCell.h"
#include "UI/Rank/Views/DashFrameCell.h"
#include "UI/Rank/Views/TiledContentCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace rank_rows_test {
namespace {

using controls_test::probe;

// The checks allow 4 per channel at most, which keeps the dash colour apart from the 244 grey
// behind it.
constexpr int kDashR = 228, kDashG = 227, kDashB = 224;

// Builds the entry through the conversion used for server dictionaries, with the texts fixed and
// the three counts chosen by the test. School and department differ, so a row showing the wrong
// one is caught.
std::shared_ptr<DMRank> rankEntry(int praise, int girls, int boys) {
  auto rank = base::make<DMRank>();
  rank->convertServerDicToDMRank(base::Value::dictionary({{"id", base::Value("30017")},
                                                          {"name", base::Value("林同学")},
                                                          {"avatar", base::Value("/files/avatar_30017.jpg")},
                                                          {"school_name", base::Value("示范大学")},
                                                          {"depart_name", base::Value("物理系")},
                                                          {"praiseNum", base::Value(praise)},
                                                          {"girl_count", base::Value(girls)},
                                                          {"boy_count", base::Value(boys)}}));
  return rank;
}

// Rows go into a white 320 x 480 stack that is already in the window, so adding a cell also makes
// it enter the window, which the grab row's label styling depends on.
class RankRowsTest : public controls_test::ControlsTest {
 protected:
  // The stack keeps the row until it is removed, so loops that place rows at y 0 take one out
  // before making the next.
  template <class Cell>
  std::shared_ptr<Cell> row(double y, double height, const char* identifier = "row") {
    auto cell = base::make<Cell>(ui::TableViewCellStyle::Default, identifier);
    cell->setFrame(gfx::Rect(0, y, 320, height));
    stack_->addSubview(cell);
    return cell;
  }
  void SetUp() override {
    ControlsTest::SetUp();
    stack_ = ui::View::create(gfx::Rect(0, 0, 320, 480));
    stack_->setBackgroundColor(gfx::Color::white());
    window_->addSubview(stack_);
  }
  // The rows leave the window and the stack is released first; draining the loop then lets queued
  // work finish while the base fixture is still up.
  void TearDown() override {
    stack_->removeFromSuperview();
    stack_.reset();
    env_.runUntilIdle();
    ControlsTest::TearDown();
  }
  std::shared_ptr<ui::View> stack_;
};

TEST_F(RankRowsTest, TheDashesRunOnAcrossRowsAndIntoTheFooter) {
  struct PhaseCase {
    double y;
    double phase;
  };
  // The phase is y minus the next multiple of 14 at or above it: 65 - 70 = -5, 130 - 140 = -10,
  // and 0 for 0 and 14. A row at 65 therefore starts 9 points into the pattern, in a gap, and its
  // first dash begins 5 points down, at 70 in the stack.
  const PhaseCase phases[] = {{0, 0}, {14, 0}, {65, -5}, {130, -10}};
  for (const PhaseCase& c : phases) {
    SCOPED_TRACE(c.y);
    auto probeView = ui::View::create(gfx::Rect(0, c.y, 10, 10));
    auto dash = PhasedDashView::create(gfx::Rect(0, 0, 10, 10));
    EXPECT_EQ(0, dash->dashPhase()) << "no offset view";
    dash->setOffsetView(probeView);
    EXPECT_DOUBLE_EQ(c.phase, dash->dashPhase());
  }

  // Two rows of 65 points, the second without its separator, and the footer band below them
  // as its own offset view, the way a list stacks them.
  auto first = row<DashFrameCell>(0, 65);
  // The boundary at 65 falls in a gap, 63 to 70, while the one at 130 cuts a dash, 126 to 133, so
  // the second row and the footer both draw part of it.
  auto second = row<DashFrameCell>(65, 65);
  second->setShowSeperator(false);
  auto footer = PhasedDashView::create(gfx::Rect(5, 130, 310, 100));
  footer->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  // As its own offset view, the footer takes its phase from its own y of 130, which gives -10.
  footer->setOffsetView(footer);
  stack_->addSubview(footer);
  // A band with no offset view stays plain.
  auto loose = PhasedDashView::create(gfx::Rect(5, 240, 310, 40));
  loose->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  loose->setShowSeperator(true);
  stack_->addSubview(loose);
  stack_->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(5, 0, 310, 65), first->dashView()->frame());
  EXPECT_EQ(gfx::Rect(17, 0, 286, 65), first->dashContentView()->frame());

  auto image = controls_test::render(*stack_, "rank-rows-dashes");
  ASSERT_TRUE(image);
  // Both side lines, every half point from the first row's top to the footer's bottom: ink
  // exactly on the first 7 points of every 14 in the stack's coordinates.
  for (double x : {11.0, 308.75}) {
    int breaks = 0;
    for (double y = 0; y < 230; y += 0.5) {
      // fmod gives the place within the 14-point pattern: 65 is 9 points in and blank, 130 is 4
      // points in and inked.
      const bool on = std::fmod(y, 14) < 7;
      const auto c = probe(*image, x, y);
      const bool ink = c.near(kDashR, kDashG, kDashB, 4);
      // A mismatch is counted before the limit is tested, so breaks holds the full total while at
      // most three failures per side line are printed in detail.
      if (ink != on && ++breaks <= 3) ADD_FAILURE() << "x " << x << " y " << y << " " << c;
    }
    EXPECT_EQ(0, breaks) << "x " << x;
  }
  EXPECT_TRUE(probe(*image, 100, 64.75).near(kDashR, kDashG, kDashB, 4)) << "the first row's separator";
  // Same distance from the bottom edge as in the first row, so the difference comes from
  // setShowSeperator(false).
  EXPECT_TRUE(probe(*image, 100, 129.75).near(244, 244, 244, 4)) << "none under the second row";
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(5, 240, 310, 40), kDashR, kDashG, kDashB, 4))
      << "a band without an offset view draws nothing";
}

TEST_F(RankRowsTest, TilesShareTheContentWidthAndKeepEmptySlots) {
  struct Case {
    const char* name;
    std::vector<bool> views;  // false: an empty slot
    // Frames of the real views alone; an empty slot has no entry here but still takes its width.
    // Slots are 4 points apart: (286 - 4) / 2 = 141, and (286 - 8) / 3 = 92.667 with a step of
    // 96.667. The height is 120 - 4 = 116.
    std::vector<gfx::Rect> frames;
  };
  // The content area of a 320 x 120 row is 286 x 120.
  const Case cases[] = {
      {"one view", {true}, {gfx::Rect(0, 0, 286, 116)}},
      {"a view and an empty slot", {true, false}, {gfx::Rect(0, 0, 141, 116)}},
      {"three views",
       {true, true, true},
       {gfx::Rect(0, 0, 92.667, 116), gfx::Rect(96.667, 0, 92.667, 116), gfx::Rect(193.333, 0, 92.667, 116)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = row<TiledContentCell>(0, 120);
    std::vector<std::shared_ptr<ui::View>> tiles;
    for (bool isView : c.views) tiles.push_back(isView ? ui::View::create() : nullptr);
    cell->setTiledContentViews(tiles);
    cell->layoutIfNeeded();
    // Counts real views only, so it stays in step with c.frames when a slot is empty.
    std::size_t shown = 0;
    for (const auto& tile : tiles) {
      if (!tile) continue;
      ASSERT_LT(shown, c.frames.size());
      EXPECT_EQ(cell->dashContentView().get(), tile->superview());
      EXPECT_NEAR(c.frames[shown].minX(), tile->frame().minX(), 0.01);
      EXPECT_NEAR(c.frames[shown].width(), tile->frame().width(), 0.01);
      EXPECT_EQ(c.frames[shown].minY(), tile->frame().minY());
      EXPECT_EQ(c.frames[shown].height(), tile->frame().height());
      ++shown;
    }
    EXPECT_EQ(c.frames.size(), shown);

    // The same tiles again leave the content area as it is; no tiles take them all out.
    cell->setTiledContentViews(tiles);
    EXPECT_EQ(shown, cell->dashContentView()->subviews().size());
    cell->setTiledContentViews({});
    for (const auto& tile : tiles) {
      if (tile) {
        EXPECT_EQ(nullptr, tile->superview());
      }
    }
    cell->removeFromSuperview();
  }
  // The difference between the row's height of 120 and the tiles' 116.
  EXPECT_EQ(4, TiledContentCell::cellBasicHeight());
}

TEST_F(RankRowsTest, TheTabCentresItsIconAndTitleAsOneGroup) {
  struct Case {
    const char* title;
    double iconHeight;  // of a 20-point-wide icon
  };
  const Case cases[] = {{"QQ", 20}, {"人人网好友", 10}, {"一个很长很长的标签", 30}};
  auto plain = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 160, 44));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A new tab is made per case because a null image leaves the old icon in place, which would
    // spoil the check without an icon.
    auto tab = base::make<SwitchButton>(gfx::Rect(0, 0, 160, 44));
    tab->setImage(nullptr, std::string(c.title));
    tab->layoutIfNeeded();
    plain->setTitle(c.title, ui::kControlStateNormal);
    plain->layoutIfNeeded();
    EXPECT_EQ(plain->titleLabel()->frame(), tab->titleLabel()->frame()) << "without an icon: the standard layout";

    // Icon and title can be changed separately: nullopt keeps the title, just as a null image
    // keeps the icon.
    tab->setImage(controls_test::swatch(20, c.iconHeight, gfx::Color::red()), std::nullopt);
    tab->layoutIfNeeded();
    EXPECT_EQ(c.title, tab->titleForState(ui::kControlStateNormal)) << "a missing title leaves it";
    EXPECT_TRUE(tab->imageForState(ui::kControlStateHighlighted));
    const gfx::Rect icon = tab->imageView()->frame();
    const gfx::Rect title = tab->titleLabel()->frame();
    EXPECT_EQ(20, icon.width());
    EXPECT_DOUBLE_EQ(c.iconHeight, icon.height());
    EXPECT_DOUBLE_EQ(5, title.minX() - icon.maxX()) << "the gap";
    // With a title 45 points wide, the group would be 20 + 5 + 45 = 70, leaving 45 on both sides:
    // icon from 45 to 65, title from 70 to 115.
    EXPECT_NEAR(icon.minX(), 160 - title.maxX(), 1e-9) << "the group centred";
    EXPECT_DOUBLE_EQ(22, icon.midY());
    EXPECT_DOUBLE_EQ(22, title.midY());

    // A null image with a title changes the title only.
    tab->setImage(nullptr, std::string("新"));
    EXPECT_EQ("新", tab->titleForState(ui::kControlStateNormal));
    EXPECT_TRUE(tab->imageForState(ui::kControlStateNormal));
  }

  // The bar keeps the frame it got when the tab was made.
  auto tab = base::make<SwitchButton>(gfx::Rect(0, 0, 80, 40));
  EXPECT_FALSE(tab->isSwitchSelected());
  tab->setSwitchSelected(true);
  tab->setFrame(gfx::Rect(0, 0, 120, 60));
  tab->layoutIfNeeded();
  EXPECT_TRUE(tab->isSwitchSelected());
  EXPECT_FALSE(tab->isSelected()) << "the control's own state is the caller's";
  // The bar was sized from the first frame of 80 x 40; had it followed the resize, it would be 120
  // wide.
  EXPECT_EQ(gfx::Rect(0, 30, 80, 5), tab->selectedimage().frame());
}

TEST_F(RankRowsTest, EveryTenthRankBelowAHundredCarriesTheBadge) {
  struct Case {
    const char* name;
    bool grab;
    int index;
    bool badge;
  };
  // index counts from 0 and the rank from 1, so index 9 is rank 10. The cases lie on both sides of
  // the two conditions, a multiple of 10 and below 100; the last shows that a grab row goes
  // without the badge at a rank where a plain row has it.
  const Case cases[] = {
      {"rank 9", false, 8, false},       {"rank 10", false, 9, true},  {"rank 99", false, 98, false},
      {"rank 100", false, 99, false},    {"rank 90", false, 89, true}, {"a grab row at rank 10", true, 9, false},
  };
  auto entry = rankEntry(12, 3, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<FullRankCommonCell> cell;
    if (c.grab) {
      auto grab = row<GrabRankCell>(0, GrabRankCell::cellHeight(), GrabRankCell::kIdentifier);
      grab->updateWithRank(*entry, c.index);
      cell = grab;
    } else {
      auto plain = row<FullRankCell>(0, FullRankCell::cellHeight(), FullRankCell::kIdentifier);
      plain->updateWithRank(*entry, c.index, 0);
      cell = plain;
    }
    EXPECT_EQ(static_cast<std::uint32_t>(c.index + 1), cell->rankNumber());
    cell->layoutIfNeeded();
    // The suffix gives the plain and the grab row at rank 10 different picture names.
    auto image = controls_test::render(*cell, std::string("rank-row-") + std::to_string(c.index + 1) + (c.grab ? "-grab" : ""));
    ASSERT_TRUE(image);
    // The tab fills (0, 8, 25, 44) of the content area, which starts 17 points in.
    EXPECT_EQ(c.badge, probe(*image, 17 + 2, 8 + 2).near(39, 126, 155, 6)) << probe(*image, 19, 10);
    // For rows without the badge this also demands that nothing else in the area comes close to
    // white.
    EXPECT_EQ(c.badge, controls_test::hasInk(*image, gfx::Rect(17, 8, 25, 44), 255, 255, 255, 10)) << "the number";
    EXPECT_FALSE(probe(*image, 17 + 2, 8 - 2).near(39, 126, 155, 6)) << "nothing above the tab";
    cell->removeFromSuperview();
  }
}

TEST_F(RankRowsTest, RowsShowTheirEntryAndTheCardsTheirMedalAndColour) {
  auto entry = rankEntry(12, 3, 0);
  struct KindCase {
    int kind;
    const char* value;
  };
  // Kind 7 puts a prefix before the praise count; kinds 0 and 3 show the bare number.
  for (const KindCase& c : {KindCase{7, "牵手帖 12"}, KindCase{0, "12"}, KindCase{3, "12"}}) {
    SCOPED_TRACE(c.kind);
    auto cell = row<FullRankCell>(0, 65, FullRankCell::kIdentifier);
    cell->updateWithRank(*entry, 3, c.kind);
    EXPECT_EQ(c.value, cell->rankInfoLabel().text());
    EXPECT_EQ("物理系", cell->fromLabel().text());
    EXPECT_EQ(cell->avatarBtn().user(), cell->nameLabel().user());
    cell->removeFromSuperview();
  }

  auto grab = row<GrabRankCell>(0, 65, GrabRankCell::kIdentifier);
  // The row helper passes Default itself, so a separate cell is made with Subtitle to show that
  // the requested style is overridden.
  EXPECT_EQ(ui::TableViewCellStyle::Default, base::make<GrabRankCell>(ui::TableViewCellStyle::Subtitle, "g")->style());
  grab->updateWithRank(*entry, 4);
  // Grab rows show the school where FullRankCell shows the department.
  EXPECT_EQ("示范大学", grab->fromLabel().text());
  EXPECT_EQ("打劫 3 师妹", grab->girlCountLabel().text());
  // A count of zero is written out, not hidden.
  EXPECT_EQ("俘虏 0 师兄", grab->boyCountLabel().text());
  grab->layoutIfNeeded();
  EXPECT_LT(grab->girlCountLabel().frame().minY(), grab->boyCountLabel().frame().minY()) << "girls above boys";
  EXPECT_EQ(gfx::Color::gray(), grab->girlCountLabel().textColor()) << "styled on entering the window";
  EXPECT_TRUE(controls_test::render(*grab, "rank-row-grab"));

  struct CardCase {
    int index;
    int r, g, b;
  };
  // index chooses the card's colour and also its medal picture, fullrank_no1 to fullrank_no3.
  for (const CardCase& c : {CardCase{0, 39, 126, 155}, CardCase{1, 146, 112, 0}, CardCase{2, 206, 69, 69}}) {
    SCOPED_TRACE(c.index);
    auto card = row<GrabTopRankCell>(0, GrabTopRankCell::cellHeight(), GrabTopRankCell::kIdentifier);
    card->updateWithRank(*entry, c.index);
    card->layoutIfNeeded();
    // The card's texts have no spaces around the number, unlike those of the grab row.
    EXPECT_EQ("打劫3师妹", card->girlCountLabel().text());
    EXPECT_EQ("俘虏0师兄", card->boyCountLabel().text());
    EXPECT_EQ(gfx::Image::named("fullrank_no" + std::to_string(c.index + 1)), card->numberView().image());
    EXPECT_LT(card->girlCountLabel().frame().maxX(), card->boyCountLabel().frame().minX()) << "side by side";
    EXPECT_EQ(gfx::Color::white(), card->fromLabel().textColor());
    // The card lies under everything else the row shows.
    EXPECT_EQ(&card->bgView(), card->dashContentView()->subviews().front().get());
    auto image = controls_test::render(*card, "rank-row-card-" + std::to_string(c.index + 1));
    ASSERT_TRUE(image);
    EXPECT_TRUE(probe(*image, 17 + 4, 50).near(c.r, c.g, c.b, 6)) << "the card " << probe(*image, 21, 50);
    EXPECT_TRUE(probe(*image, 17 + 100, 96 - 5).near(0xde, 0xdc, 0xd8, 10)) << "the shadow strip";
    card->removeFromSuperview();
  }
}

}  // namespace
}  // namespace rank_rows_test
