// The reminder rows' cell as the message list loads it: its outlets and its two backgrounds,
// each holding its picture at x 0, centred vertically.
#include <gtest/gtest.h>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "UI/Main/View/RemindListCell.h"

namespace remind_list_cell_test {
namespace {

TEST(RemindListCellTest, TheLayoutFillsTheOutletsAndTheBackgrounds) {
  // Declared before the load, so it outlives the cell and its views, which are destroyed first.
  base::test::TaskEnvironment env;
  auto loaded = ui::InterfaceRegistry::load("RemindListCell");
  // Null if the layout's root is of another class, which the assertion catches before the cell is
  // used.
  auto cell = std::dynamic_pointer_cast<RemindListCell>(loaded.root());
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "RemindListCell");
  EXPECT_EQ(cell->LeftImageView(), loaded.outlet<ui::ImageView>("LeftImageView"));
  EXPECT_EQ(cell->UpperLabel(), loaded.outlet<ui::Label>("UpperLabel"));
  EXPECT_EQ(cell->LowerLabel(), loaded.outlet<ui::Label>("LowerLabel"));
  EXPECT_EQ(cell->TimeLabel(), loaded.outlet<ui::Label>("TimeLabel"));
  EXPECT_EQ(cell->countLabel(), loaded.outlet<ui::Label>("countLabel"));
  EXPECT_EQ(cell->countBgView(), loaded.outlet<ui::ImageView>("countBgView"));
  for (ui::View* background : {cell->backgroundView(), cell->selectedBackgroundView()}) {
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frame(), cell->frame());
    ASSERT_EQ(background->subviews().size(), 1u);
    const gfx::Rect picture = background->subviews()[0]->frame();
    EXPECT_EQ(picture.origin.x, 0);
    // Centring leaves half the spare height above the picture: one 40 high in a row of 60 would
    // sit at y 10.
    EXPECT_DOUBLE_EQ(picture.origin.y, (cell->frame().size.height - picture.size.height) / 2);
  }
  // The loop would also pass with one view in both roles, so this checks that they are separate.
  EXPECT_NE(cell->backgroundView(), cell->selectedBackgroundView());
}

}  // namespace
}  // namespace remind_list_cell_test
