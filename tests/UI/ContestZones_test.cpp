// The contest's empty-list tip and bordered row base.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace contest_zones_test {
namespace {

using ContestTabViewsTest = controls_test::ControlsTest;

TEST_F(ContestTabViewsTest, TheTipIsAlways150HighWithItsLineHiddenUntilAsked) {
  for (double height : {40.0, 150.0, 400.0}) {
    auto tip = EmptyTipView::create(gfx::Rect(0, 0, 320, height));
    tip->layoutIfNeeded();
    EXPECT_EQ(tip->frame().height(), EmptyTipView::viewHeight()) << height;
    EXPECT_FALSE(tip->topLineShown());
    EXPECT_EQ(tip->label().text(), "");
    EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "");
  }
  auto tip = EmptyTipView::create(gfx::Rect(0, 0, 320, 10));
  tip->showTopLine(true);
  tip->layoutIfNeeded();
  EXPECT_TRUE(tip->topLineShown());
  EXPECT_EQ(tip->btn().frame(), gfx::Rect(110, 118, 100, 22));
  EXPECT_EQ(tip->label().frame(), gfx::Rect(0, 58, 320, 60));
}

// A subclass that indents its separator, as the search and gift rows do.
class IndentedCell : public LineBoundsCell {
 public:
  IndentedCell() : LineBoundsCell(ui::TableViewCellStyle::Default, "indented") {}
  double leftMargin() const override { return 15; }
};

TEST_F(ContestTabViewsTest, TheRowBaseFramesItsLinesAndTheClearStyleDropsThem) {
  struct Case {
    std::shared_ptr<LineBoundsCell> cell;
    bool showBottom;
    gfx::Rect bottom;
  };
  const Case cases[] = {
      {base::make<LineBoundsCell>(), true, gfx::Rect(0, 59, 310, 1)},
      {base::make<IndentedCell>(), true, gfx::Rect(15, 59, 295, 1)},
      {base::make<IndentedCell>(), false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.cell->showBottomLine()) << "shown after creation";
    c.cell->setShowBottomLine(c.showBottom);
    c.cell->setFrame(gfx::Rect(0, 0, 320, 60));
    c.cell->layoutIfNeeded();
    EXPECT_EQ(c.cell->leftLine().frame(), gfx::Rect(0, 0, 1, 60));
    EXPECT_EQ(c.cell->rightLine().frame(), gfx::Rect(319, 0, 1, 60));
    EXPECT_EQ(c.cell->bottomLine().isHidden(), !c.showBottom);
    if (c.showBottom) EXPECT_EQ(c.cell->bottomLine().frame(), c.bottom);
    EXPECT_EQ(c.cell->leftLine().superview(), c.cell.get());
    EXPECT_EQ(c.cell->contentView().backgroundColor(), gfx::Color::white());
  }
  auto cell = cases[0].cell;
  cell->userClearStyle(true);
  EXPECT_TRUE(cell->leftLine().isHidden());
  EXPECT_TRUE(cell->rightLine().isHidden());
  EXPECT_EQ(cell->contentView().backgroundColor(), gfx::Color::clear());
  cell->userClearStyle(false);
  EXPECT_FALSE(cell->rightLine().isHidden());
  EXPECT_EQ(cell->backgroundColor(), gfx::Color::white());
}

}  // namespace
}  // namespace contest_zones_test
