#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace load_more_table_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using framework_test::FrameworkTest;

// A paged list: `rows` rows of 50 points in a load-more table filling the screen's view.
class PagedScreen : public BaseTabrinController, public LoadMoreTableFooterDelegate {
 public:
  void viewDidLoad() override {
    BaseTabrinController::viewDidLoad();
    framework_test::installLoadMoreTable(*this, gfx::Rect(0, 20, 320, 441), 50);
    loadMoreTableView()->reloadData();
  }
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return rows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel()->setText("row " + std::to_string(path.row));
    return cell;
  }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) override { ++triggers; }
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView&) override { return !isFirstRequest(); }

  std::size_t rows = 0;
  int triggers = 0;
};

class LoadMoreTableTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    screen_ = base::make<PagedScreen>();
    screen_->rows = 18;
    show(screen_);
    table_ = screen_->loadMoreTableView().get();
    footer_ = table_->loadMoreFooter().get();
  }
  // A finger drags the list up by `distance` and lets go (past the end the list follows at
  // half speed, so the list is pulled past its end by about half the distance beyond it).
  void pullUp(double distance) {
    driver_->drag({160, 400}, {160, 400 - distance}, 0.5, 0.1);
    settle();
  }
  void scrollToEnd() {
    table_->setContentOffset(table_->maxContentOffset());
    settle();
  }

  std::shared_ptr<PagedScreen> screen_;
  LoadMoreFooteredView* table_ = nullptr;
  LoadMoreTableFooterView* footer_ = nullptr;
};

TEST_F(LoadMoreTableTest, FooterSitsUnderTheLastRowOrTheBottomOfTheVisibleArea) {
  struct Case {
    std::size_t rows;
    gfx::Rect footer;
  };
  auto padding = ui::View::create(gfx::Rect(0, 0, 320, 30));
  table_->setupPaddingFooter(padding);
  for (const Case& c : {Case{6, {0, 441, 320, 441}}, Case{18, {0, 900, 320, 441}}}) {
    SCOPED_TRACE(c.rows);
    screen_->rows = c.rows;
    table_->reloadData();
    table_->layoutIfNeeded();
    EXPECT_EQ(c.footer, footer_->frame());
    EXPECT_EQ(c.rows * 50.0, padding->frame().minY());
  }
  // The padding stays behind the rows, the footer on top.
  EXPECT_EQ(padding.get(), table_->subviews().front().get());
  EXPECT_EQ(footer_, table_->subviews().back().get());
}

TEST_F(LoadMoreTableTest, InstallingTheSameFooterOrPaddingAgainChangesNothing) {
  auto padding = ui::View::create(gfx::Rect(0, 0, 320, 30));
  table_->setupPaddingFooter(padding);
  table_->addSubview(ui::View::create());
  const auto before = table_->subviews();
  table_->setLoadMoreFooter(table_->loadMoreFooter());
  table_->setupPaddingFooter(padding);
  EXPECT_EQ(before, table_->subviews());
  // A new footer replaces the old one at once.
  auto old = table_->loadMoreFooter();
  table_->fixLoadMoreFooter();
  EXPECT_EQ(nullptr, old->superview());
  EXPECT_EQ(table_, table_->loadMoreFooter()->superview());
}

TEST_F(LoadMoreTableTest, APullPastTheThresholdLoadsAndStopLoadingEndsIt) {
  screen_->setIsFirstRequest(false);
  scrollToEnd();
  // About 50 points past the end: short of the 65-point threshold.
  pullUp(100);
  EXPECT_EQ(0, screen_->triggers);
  EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer_->state());

  pullUp(200);
  EXPECT_EQ(1, screen_->triggers);
  EXPECT_EQ(LoadMoreTableFooterView::kLoading, footer_->state());
  EXPECT_EQ("加载中...", footer_->statusLabel()->text());
  EXPECT_EQ(65, table_->contentInset().bottom);
  // While loading, another pull starts nothing.
  pullUp(200);
  EXPECT_EQ(1, screen_->triggers);

  screen_->stopLoading();
  settle();
  EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer_->state());
  EXPECT_EQ("上拉加载更多...", footer_->statusLabel()->text());
  EXPECT_EQ(gfx::EdgeInsets(), table_->contentInset());
  // Ending a load that is not running changes nothing.
  screen_->stopLoading();
  EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer_->state());
}

TEST_F(LoadMoreTableTest, APullIsRefusedUntilTheFirstPageArrived) {
  ASSERT_TRUE(screen_->isFirstRequest());
  scrollToEnd();
  pullUp(200);
  EXPECT_EQ(0, screen_->triggers);
  EXPECT_NE(LoadMoreTableFooterView::kLoading, footer_->state());
}

TEST_F(LoadMoreTableTest, WithNoMoreDataPullsWalkThroughTheTextsAndStopAtTheLast) {
  screen_->setIsFirstRequest(false);
  footer_->setNoMoreData(true);
  scrollToEnd();
  std::vector<std::string> shown;
  for (int i = 0; i < 7; ++i) {
    // The text is chosen at a release and shown during the next drag.
    driver_->touchDown({{160, 400}});
    driver_->touchMove({{160, 350}});
    driver_->touchMove({{160, 300}});
    shown.push_back(footer_->statusLabel()->text());
    driver_->touchMove({{160, 150}});
    driver_->touchUp();
    settle();
  }
  EXPECT_EQ(0, screen_->triggers);
  const auto& texts = footer_->textArrayEggs();
  EXPECT_EQ((std::vector<std::string>{texts[0], texts[1], texts[2], texts[3], texts[4], texts[4],
                                      texts[4]}),
            shown);
  footer_->resetStates();
  EXPECT_FALSE(footer_->noMoreData());
  pullUp(200);
  EXPECT_EQ(1, screen_->triggers);
}

TEST_F(LoadMoreTableTest, WithoutALoadMoreTableScrollEventsAndStopLoadingDoNothing) {
  auto plain = base::make<BaseTabrinController>();
  auto scroll = ui::ScrollView::create(gfx::Rect(0, 0, 100, 100));
  plain->scrollViewDidScroll(*scroll);
  plain->scrollViewDidEndDragging(*scroll, false);
  plain->stopLoading();
  EXPECT_EQ(1u, plain->numberOfRowsInSection(*table_, 0));
  EXPECT_EQ(nullptr, plain->cellForRowAtIndexPath(*table_, ui::IndexPath(0, 0)));
}

TEST_F(LoadMoreTableTest, RendersTheLoadingFooterUnderTheRows) {
  gfx::ScopedTextMeasurer real(nullptr);
  screen_->setIsFirstRequest(false);
  scrollToEnd();
  pullUp(200);
  ASSERT_EQ(LoadMoreTableFooterView::kLoading, footer_->state());
  window_->layoutIfNeeded();
  auto image = render(*screen_->view(), "load-more-table");
  ASSERT_TRUE(image);
  // The list rests with the footer's top 65 points in view: its grey-blue ground
  // (226, 231, 237) and its grey status text under the last rows' black text.
  const double footerTop = 20 + 441 - 65;
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10, footerTop - 50, 150, 50), 0, 0, 0, 60));
  EXPECT_TRUE(probe(*image, 300, footerTop + 5).near(226, 231, 237, 8))
      << probe(*image, 300, footerTop + 5);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(0, footerTop + 20, 320, 20), 88, 88, 88, 30));
}

// The arrow says which way to pull: at rest under the list it points up, its head at the top.
// Drawn as a sideways chevron it pointed at nothing (the head's arms at both of its ends).
TEST_F(LoadMoreTableTest, TheArrowAtRestPointsUpTheWayToPull) {
  gfx::ScopedTextMeasurer real(nullptr);
  auto footer = LoadMoreTableFooterView::create(gfx::Rect(0, 0, 320, 65));
  footer->setState(LoadMoreTableFooterView::kNormal);
  footer->layoutIfNeeded();
  auto image = render(*footer, "load-more-footer-arrow");
  ASSERT_TRUE(image);
  // The arrow's frame is (50, 10, 30, 55); its shaft runs down the middle (x 65).
  const int grey = 138;
  EXPECT_TRUE(hasInk(*image, gfx::Rect(63, 30, 4, 10), grey, grey, grey, 40)) << "the shaft";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(52, 12, 10, 10), grey, grey, grey, 40)) << "the head's arm at the top";
  EXPECT_FALSE(hasInk(*image, gfx::Rect(52, 50, 10, 14), grey, grey, grey, 40)) << "nothing beside the tail";
}

}  // namespace
}  // namespace load_more_table_test
