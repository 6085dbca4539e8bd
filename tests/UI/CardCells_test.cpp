/*
 * Checks that card-style table cells choose their background pieces from the table's row counts,
 * lay them out inside the insets, and swap or light them up when highlighted. The fixture builds a
 * table over a list of row counts, and the tests create cells directly and configure them against
 * it, so no cell has to be fetched from the table. Row position is decided by comparing an index
 * path with those counts, which is why a cell must be configured before its pieces are inspected.
 * Tests that look at geometry, drawing or the section record alone skip the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/FoldCell/FoldContentCell.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Common/Views/FoldCell/FoldTitleCell.h"
#include "UI/Common/Views/RoundRectCell/RoundRectCellBgView.h"
#include "UI/Common/Views/RoundRectCell/TabrinRoundRectCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace card_cells_test {
namespace {

using controls_test::probe;
using controls_test::render;
using framework_test::FrameworkTest;

// A table whose sections have the given row counts; it hands out nothing.
class CountsSource : public ui::TableViewDataSource {
 public:
  // In the initializer the inner name is the parameter, which hides the member, so the caller's
  // vector is moved into the field.
  explicit CountsSource(std::vector<std::size_t> counts) : counts(std::move(counts)) {}
  std::size_t numberOfSectionsInTableView(ui::TableView&) override { return counts.size(); }
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t section) override {
    // The index is unchecked, so section must be below counts.size().
    return counts[section];
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    return base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "x");
  }
  std::vector<std::size_t> counts;
};

class CardCellsTest : public FrameworkTest {
 protected:
  // The source is attached before the reload so that the reload has counts to read. Calling this
  // again replaces source_, so finish with one table before asking for the next.
  std::shared_ptr<ui::TableView> tableWith(std::vector<std::size_t> counts) {
    source_ = std::make_shared<CountsSource>(std::move(counts));
    auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 480));
    table->setDataSource(source_);
    table->reloadData();
    return table;
  }
  // Keeps the source alive for the whole test, whatever kind of reference the table holds.
  std::shared_ptr<CountsSource> source_;
};

TEST_F(CardCellsTest, RoundRectCellsRoundTheCornersByTheirPlaceInTheSection) {
  auto table = tableWith({3, 1});
  struct Case {
    ui::IndexPath path;
    bool top;
    bool bottom;
  };
  // With counts {3, 1}, row 0 of section 0 closes the top, row 1 neither end, and row 2 the bottom
  // because 2 is the last index. The single row of section 1 is first and last at once, so it
  // closes both.
  for (const Case& c : {Case{{0, 0}, true, false}, Case{{0, 1}, false, false},
                        Case{{0, 2}, false, true}, Case{{1, 0}, true, true}}) {
    SCOPED_TRACE(c.path.row);
    auto cell = base::make<TabrinRoundRectCell>(ui::TableViewCellStyle::Default, "r");
    cell->configureWithTableView(*table, c.path);
    // Both pieces must agree, or the card's corners would change shape while the row is
    // highlighted.
    for (auto* piece : {cell->roundBackgroundView(), cell->selectedRoundBackgroundView()}) {
      EXPECT_EQ(c.top, piece->closeTop());
      EXPECT_EQ(c.bottom, piece->closeBottom());
    }
  }
}

TEST_F(CardCellsTest, RoundRectCellInsetsAndHighlightedPiece) {
  auto cell = base::make<TabrinRoundRectCell>(ui::TableViewCellStyle::Default, "r");
  cell->setFrame(gfx::Rect(0, 0, 320, 44));
  cell->setContentInsets(gfx::EdgeInsets(0, 10, 0, 10));
  // Layout is run by hand so the frames can be read at once: x is 10 and the width is 320 - 10 -
  // 10 = 300, with the height left at 44.
  cell->layoutSubviews();
  EXPECT_EQ(gfx::Rect(10, 0, 300, 44), cell->contentView().frame());
  EXPECT_EQ(gfx::Rect(10, 0, 300, 44), cell->roundBackgroundView()->frame());
  EXPECT_EQ(gfx::Rect(10, 0, 300, 44), cell->selectedRoundBackgroundView()->frame());
  EXPECT_EQ(cell->roundBackgroundView(), cell->backgroundView());
  cell->setHighlighted(true, false);
  EXPECT_EQ(cell->selectedRoundBackgroundView(), cell->backgroundView());
  cell->setHighlighted(false, true);
  // The highlight was removed with animation, so the background is compared after things settle.
  settle();
  EXPECT_EQ(cell->roundBackgroundView(), cell->backgroundView());

  const gfx::Color border = gfx::Color::fromRGB255(230, 230, 230);
  EXPECT_EQ(border, cell->borderColor());
  EXPECT_EQ(border, cell->roundBackgroundView()->shapeLayer().strokeColor());
  EXPECT_EQ(1, cell->roundBackgroundView()->shapeLayer().lineWidth());
  // The new colour has to reach the piece that is not currently the background too, so the
  // selected one is checked here.
  cell->setBorderColor(gfx::Color::red());
  EXPECT_EQ(gfx::Color::red(), cell->selectedRoundBackgroundView()->shapeLayer().strokeColor());
}

TEST_F(CardCellsTest, RoundRectPieceDrawsItsRoundedCorners) {
  auto host = ui::View::create(gfx::Rect(0, 0, 100, 60));
  // Black behind a white piece makes a cut corner show up as black pixels.
  host->setBackgroundColor(gfx::Color::black());
  auto piece = RoundRectCellBgView::create(gfx::Rect(0, 0, 100, 60));
  piece->setBackgroundColor(gfx::Color::white());
  // The bottom stays open, so one picture can show a rounded corner and a square one.
  piece->setCloseTop(true);
  host->addSubview(piece);
  host->layoutIfNeeded();
  auto image = render(*host, "round-rect-piece");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 50, 30).near(255, 255, 255, 3));
  EXPECT_TRUE(probe(*image, 0.5, 0.5).near(0, 0, 0, 3)) << "rounded top-left corner";
  EXPECT_TRUE(probe(*image, 1, 59).near(255, 255, 255, 3)) << "square bottom-left corner";
  // No colour keeps the fill and leaves the view itself transparent.
  piece->setBackgroundColor(gfx::Color::clear());
  EXPECT_TRUE(piece->backgroundColor().isClear());
}

TEST_F(CardCellsTest, FoldCellsTakeTheirPiecesFromTheSectionsRowCount) {
  struct Case {
    const char* name;
    std::size_t rows;
    const char* title;
  };
  // The count includes the title row: 1 means a title alone, hence folded, while 3 means a title
  // and two entries.
  for (const Case& c : {Case{"folded", 1, "foldcell_title_folded"},
                        Case{"unfolded with two entries", 3, "foldcell_title_unfolded"}}) {
    SCOPED_TRACE(c.name);
    auto table = tableWith({c.rows});
    auto title = base::make<FoldTitleCell>(ui::TableViewCellStyle::Default, "t");
    title->configureWithTableView(*table, 0);
    auto* shown = dynamic_cast<ui::ImageView*>(title->bgView().get());
    // A fatal check, because shown is dereferenced below; a failure also ends the remaining cases.
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(shown, c.rows < 2 ? title->foldBgView().get() : title->unfoldBgView().get());
    EXPECT_EQ(title->bgPaddingView(), shown->superview());
    // The same count again keeps the piece in place.
    const auto before = title->bgPaddingView()->subviews();
    title->configureWithTableView(*table, 0);
    EXPECT_EQ(before, title->bgPaddingView()->subviews());
  }
  auto table = tableWith({3});
  auto inner = base::make<FoldContentCell>(ui::TableViewCellStyle::Default, "c");
  auto bottom = base::make<FoldContentCell>(ui::TableViewCellStyle::Default, "c");
  // Row 0 is the title, so entries start at row 1. Of three rows, row 1 has another below it and
  // takes the inner piece, while row 2 is last and takes the bottom piece.
  inner->configureWithTableView(*table, ui::IndexPath(0, 1));
  bottom->configureWithTableView(*table, ui::IndexPath(0, 2));
  EXPECT_EQ(inner->innerBgView().get(), inner->backgroundView());
  EXPECT_EQ(bottom->bottomBgView().get(), bottom->backgroundView());
  // The pictures are the named ones, stretchable, with their touched looks.
  EXPECT_TRUE(inner->innerBgView()->image());
  EXPECT_TRUE(inner->innerBgView()->image()->isResizable());
  EXPECT_TRUE(inner->innerBgView()->highlightedImage());
}

TEST_F(CardCellsTest, TouchingAFoldRowShowsItsTouchedLook) {
  // Two rows are the smallest unfolded section: the title uses its unfolded piece, and row 1,
  // being last, uses the bottom piece.
  auto table = tableWith({2});
  auto title = base::make<FoldTitleCell>(ui::TableViewCellStyle::Default, "t");
  title->configureWithTableView(*table, 0);
  auto content = base::make<FoldContentCell>(ui::TableViewCellStyle::Default, "c");
  content->configureWithTableView(*table, ui::IndexPath(0, 1));
  title->setHighlighted(true, false);
  // The title changes without animation and is checked immediately; this one is animated, so its
  // check waits for settle().
  content->setHighlighted(true, true);
  EXPECT_TRUE(title->unfoldBgView()->isHighlighted());
  settle();
  EXPECT_TRUE(content->bottomBgView()->isHighlighted());
  title->setHighlighted(false, false);
  EXPECT_FALSE(title->unfoldBgView()->isHighlighted());
}

TEST_F(CardCellsTest, SectionRecordStartsFoldedWithoutAList) {
  auto info = FoldSectionInfo::foldSectionInfoWithTitle("我的小组");
  EXPECT_EQ("我的小组", info->title());
  EXPECT_FALSE(info->isUnfolded());
  // A new record has no list at all, which is distinct from holding an empty one.
  EXPECT_FALSE(info->contentList().isPresent());
}

}  // namespace
}  // namespace card_cells_test
