/*
 * Checks the geometry of the group settings rows: how tall a row is, where icon, title, value,
 * right view and arrow land in it, and how right views are swapped. Each test builds a context
 * with makeContext, creates a cell from it, gives the cell a frame and forces layout before
 * measuring. Positions are read through inCell in the row's own coordinates, so expected numbers
 * are offsets in a 300-wide row. The last test puts the same rows into a real table and probes the
 * rendered pixels, which repeats the offsets shifted by the table's origin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "UI/Group/Views/GroupSettingCell.h"
#include "UI/Group/Views/GroupSettingCellContext.h"
#include "UI/Group/Views/GroupSettingLabelCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace group_setting_cell_test {
namespace {

using controls_test::ControlsTest;

// The icon size is left at its default of 16 by 16, which the expected icon frames and title
// offsets below rely on.
std::shared_ptr<GroupSettingCellContext> makeContext(bool icon, double height, double gap) {
  auto context = std::make_shared<GroupSettingCellContext>();
  context->setShowIcon(icon);
  context->setNormalCellHeight(height);
  context->setItemXGap(gap);
  return context;
}

// A part's frame in the row's own coordinates.
gfx::Rect inCell(const ui::View& part, const ui::View& cell) {
  // Converting the bounds instead of reading frame() matters because a part may sit in a nested
  // view such as contentView, and its frame is relative to that parent.
  return part.convertRectToView(part.bounds(), &cell);
}

// The size given here counts: the row height is computed from the view's own height before any
// layout. The green is what the render test probes for.
std::shared_ptr<ui::View> block(double w, double h) {
  auto v = ui::View::create(gfx::Rect(0, 0, w, h));
  v->setBackgroundColor(gfx::Color::fromRGB255(40, 160, 60));
  return v;
}

class GroupSettingCellTest : public ControlsTest {};

TEST_F(GroupSettingCellTest, DefaultsAndRowHeights) {
  GroupSettingCellContext defaults;
  EXPECT_TRUE(defaults.showIcon());
  EXPECT_EQ(40, defaults.normalCellHeight());
  EXPECT_EQ(10, defaults.itemXGap());
  EXPECT_EQ(gfx::Size(16, 16), defaults.iconSize());
  struct Case {
    double normal;
    double rightHeight;  // 0: no right view
    double row;
  };
  // A row is as tall as the larger of the normal height and the right view's height plus 10. With
  // 27 as normal height, a 17-high view gives 27 and stays, while an 18-high one gives 28 and
  // stretches the row.
  const Case cases[] = {{36, 0, 36}, {36, 60, 70}, {36, 10, 36}, {27, 17, 27}, {27, 18, 28}, {40, 31, 41}};
  for (const auto& c : cases) {
    // Packs both inputs into one readable number for the failure trace: 36 with 60 shows as 3660.
    SCOPED_TRACE(c.normal * 100 + c.rightHeight);
    auto context = makeContext(true, c.normal, 10);
    auto right = c.rightHeight > 0 ? block(30, c.rightHeight) : nullptr;
    EXPECT_EQ(c.row, GroupSettingCell::cellHeightWithCellContext(*context, right.get()));
  }
}

TEST_F(GroupSettingCellTest, IconAndTitleStayInTheTopBandWhileArrowAndRightViewCentre) {
  struct Case {
    const char* what;
    bool icon;
    double normal;
    double gap;
    double rightHeight;  // 0: none
    double titleX;
  };
  // With an icon the title starts after the icon's left edge at 17, its width 16, a fixed 5 and
  // the gap, so gap 8 gives 46 and gap 10 gives 48. Without an icon it starts at 27.
  const Case cases[] = {
      {"form row without icon", false, 27, 10, 0, 27},
      {"detail row with icon", true, 36, 8, 0, 17 + 16 + 5 + 8},
      {"tall detail row", true, 36, 8, 60, 17 + 16 + 5 + 8},
      {"search category row", true, 40, 10, 0, 17 + 16 + 5 + 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto context = makeContext(c.icon, c.normal, c.gap);
    auto cell = GroupSettingCell::create(context, "row");
    cell->titleLabel().setText("小组名称");
    cell->titleLabel().setFont(gfx::Font::systemFont(14));
    auto right = c.rightHeight > 0 ? block(50, c.rightHeight) : nullptr;
    cell->setRightView(right);
    // The height comes from the same context and right view the cell holds. For the tall row that
    // is 60 + 10 = 70, so the arrow sits at y 29 and the right view at y 5, while the icon stays
    // at y 10 as in a 36-high row.
    const double height = GroupSettingCell::cellHeightWithCellContext(*context, right.get());
    cell->setFrame(gfx::Rect(0, 0, 300, height));
    cell->layoutIfNeeded();

    EXPECT_EQ(c.icon, cell->iconView() != nullptr);
    if (cell->iconView()) {
      EXPECT_EQ(gfx::Rect(17, (c.normal - 16) / 2, 16, 16), inCell(*cell->iconView(), *cell));
      EXPECT_EQ(ui::ContentMode::ScaleAspectFit, cell->iconView()->contentMode());
    }
    const gfx::Rect title = inCell(cell->titleLabel(), *cell);
    EXPECT_EQ(c.titleX, title.minX());
    // The label's height depends on the font, so its middle is compared with a tolerance instead
    // of its whole frame.
    EXPECT_NEAR(c.normal / 2, title.midY(), 0.01) << "centred in the top band";
    EXPECT_GT(title.width(), 0);
    EXPECT_EQ(gfx::Rect(283, (height - 12) / 2, 9, 12), inCell(cell->arrowView(), *cell));
    EXPECT_EQ(gfx::Image::named("pm_arrow"), cell->arrowView().image());
    if (right) {
      EXPECT_EQ(gfx::Rect(283 - 50, (height - c.rightHeight) / 2, 50, c.rightHeight), inCell(*right, *cell));
    }
  }
}

TEST_F(GroupSettingCellTest, RightViewIsReplacedOnlyByAnotherView) {
  auto context = makeContext(true, 36, 8);
  auto cell = GroupSettingCell::create(context, "row");
  auto first = block(40, 20);
  cell->setRightView(first);
  // Setting the same view again must leave it attached; a setter that removed the old view after
  // adding the new one would lose it here.
  cell->setRightView(first);
  EXPECT_EQ(&cell->contentView(), first->superview());
  EXPECT_EQ(first.get(), cell->rightView());
  auto second = block(40, 20);
  cell->setRightView(second);
  // The test still holds its own reference to the replaced view, so its superview can be asked
  // after the cell has let go of it.
  EXPECT_EQ(nullptr, first->superview());
  EXPECT_EQ(&cell->contentView(), second->superview());
  cell->setRightView(nullptr);
  EXPECT_EQ(nullptr, second->superview());
  EXPECT_EQ(nullptr, cell->rightView());
}

TEST_F(GroupSettingCellTest, LongTextsKeepToTheirRoom) {
  auto context = makeContext(false, 36, 10);
  const std::string longText(200, 'W');
  auto plain = GroupSettingCell::create(context, "row");
  plain->titleLabel().setText(longText);
  plain->setFrame(gfx::Rect(0, 0, 300, 36));
  plain->layoutIfNeeded();
  // The title runs from 27 to the arrow's left edge at 283, 256 wide, however long the text is.
  EXPECT_EQ(283 - 27, plain->titleLabel().frame().width()) << "up to the arrow";

  auto row = GroupSettingLabelCell::create(context, "value");
  row->titleLabel().setText("类别");
  row->valueLabel().setText(longText);
  row->setFrame(gfx::Rect(0, 0, 300, 36));
  row->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(0, 0, 300 - 19, 36), row->clientArea());
  const gfx::Rect title = inCell(row->titleLabel(), *row);
  const gfx::Rect value = inCell(row->valueLabel(), *row);
  // The short title keeps its width and the long value takes what remains, from 5 after the title
  // to the client area's end at 300 - 19 = 281.
  EXPECT_EQ(title.maxX() + 5, value.minX());
  EXPECT_EQ(281, value.maxX()) << "2 before the arrow";
  EXPECT_NEAR(18, value.midY(), 0.01);
  EXPECT_EQ(gfx::TextAlignment::Right, row->valueLabel().textAlignment());
  EXPECT_EQ(gfx::Color::gray(), row->valueLabel().textColor());
}

// Three rows of a detail-like table, as a screen hands them out.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return 3; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& p) override {
    std::shared_ptr<GroupSettingCell> cell;
    if (p.row == 1) {
      // The value text is set while the pointer still has the derived type, since the shared
      // variable below only knows the base cell.
      auto label = GroupSettingLabelCell::create(context, "value");
      label->valueLabel().setText("兴趣爱好");
      cell = label;
    } else {
      cell = GroupSettingCell::create(context, "row");
    }
    cell->titleLabel().setText(p.row == 0 ? "公告" : p.row == 1 ? "类别" : "消息提醒");
    if (cell->iconView()) cell->iconView()->setImage(controls_test::swatch(16, 16, gfx::Color::fromRGB255(220, 60, 40)));
    if (p.row == 2) cell->setRightView(right);
    cell->configureWithTableView(table, p);
    return cell;
  }
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& p) override {
    // Must use the same right view as the cell for row 2, or the row would not fit its content: 40
    // + 10 gives 50, the other rows keep 36.
    return GroupSettingCell::cellHeightWithCellContext(*context, p.row == 2 ? right.get() : nullptr);
  }
  std::shared_ptr<GroupSettingCellContext> context = makeContext(true, 36, 8);
  std::shared_ptr<ui::View> right = block(50, 40);
};

TEST_F(GroupSettingCellTest, RowsRenderWithIconsTitlesValuesAndArrows) {
  window_->setBackgroundColor(gfx::Color::fromRGB255(240, 236, 228));
  auto rows = std::make_shared<Rows>();
  auto table = ui::TableView::create(gfx::Rect(10, 20, 300, 200));
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(rows);
  table->setDelegate(rows);
  window_->addSubview(table);
  table->reloadData();
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("group-setting-rows");
  ASSERT_TRUE(image);
  // Rows at y 20, 56, 92 (the last 50 high); each row is a white card piece with its icon.
  EXPECT_TRUE(controls_test::probe(*image, 200, 30).near(255, 255, 255)) << controls_test::probe(*image, 200, 30);
  // The icon probe adds 18, half the normal height, for the 50-high last row too, because icons
  // stay in the top band. The arrow is centred on the whole row, so its search area grows by 14
  // there.
  for (double top : {20.0, 56.0, 92.0}) {
    SCOPED_TRACE(top);
    EXPECT_TRUE(controls_test::probe(*image, 10 + 17 + 8, top + 18).near(220, 60, 40));
    // The title ink right of the icon, in the top band.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10 + 46, top + 8, 40, 20), 0, 0, 0, 90));
    // The arrow near the right edge.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10 + 283, top, 9, 36 + (top > 90 ? 14 : 0)),
                                      0xb4, 0xa5, 0x8c, 40));
  }
  // The value text in grey, right-aligned before the arrow.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10 + 200, 56 + 8, 81, 20), 155, 155, 155, 30));
  // The right view of the tall row, centred on its 50 points.
  EXPECT_TRUE(controls_test::probe(*image, 10 + 283 - 25, 92 + 25).near(40, 160, 60));
}

}  // namespace
}  // namespace group_setting_cell_test
