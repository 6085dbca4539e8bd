// The pull-to-refresh header and the load-more footer as their owners drive them: scroll events
// and releases at set offsets, and real drags of a finger.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace pull_views_test {
namespace {

using controls_test::ControlsTest;

// The owner of a list with both views: forwards its scroll events and records what it is asked.
class Owner : public ui::ScrollViewDelegate,
              public EGORefreshTableHeaderDelegate,
              public LoadMoreTableFooterDelegate {
 public:
  // The header and footer hear each event before the header's state is read, so the recorded entry
  // is the state this scroll led to.
  void scrollViewDidScroll(ui::ScrollView& scroll) override {
    if (header) header->egoRefreshScrollViewDidScroll(scroll);
    if (footer) footer->egoRefreshScrollViewDidScroll(scroll);
    if (header) headerStates.push_back(header->state());
  }
  // Both views hear a release whatever the second argument says. Each one judges from the scroll
  // view's offset whether it was pulled far enough.
  void scrollViewDidEndDragging(ui::ScrollView& scroll, bool) override {
    if (header) header->egoRefreshScrollViewDidEndDragging(scroll);
    if (footer) footer->egoRefreshScrollViewDidEndDragging(scroll);
  }
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) override { ++refreshes; }
  // The answer comes from a flag the test sets by hand. A triggered refresh only raises the
  // counter, so the owner goes on reporting "not loading" until a test changes it.
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) override {
    return reloading;
  }
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(
      EGORefreshTableHeaderView&) override {
    return lastUpdated;
  }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) override { ++loads; }

  // Plain pointers that own nothing: the fixture's shared pointers hold the views. While one is
  // null, its view is left out of the forwarding above.
  EGORefreshTableHeaderView* header = nullptr;
  LoadMoreTableFooterView* footer = nullptr;
  // One entry for each scroll event, repeats included, so a state that lasts only part of a drag
  // can still be found afterwards.
  std::vector<int> headerStates;
  int refreshes = 0;
  int loads = 0;
  bool reloading = false;
  std::optional<double> lastUpdated;
};

// Puts both views in one scroll view under a single owner. Moving the content offset is enough to
// reach them, because the scroll view reports to the owner and the owner passes it on.
class PullViewsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    base::UserDefaults::resetStandardForTesting();
    scroll_ = ui::ScrollView::create(gfx::Rect(0, 0, 320, 460));
    // The content is 1000 high in a view of 460, so the list rests at its end at y = 1000 - 460 =
    // 540. The footer test counts its pulls from there.
    scroll_->setContentSize(gfx::Size(320, 1000));
    scroll_->setAlwaysBounceVertical(true);
    window_->addSubview(scroll_);
    owner_ = std::make_shared<Owner>();
    // The header fills -460 to 0, so its bottom edge touches the top of the content and a pull of
    // 65 uncovers its lowest 65 points.
    header_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -460, 320, 460));
    header_->setDelegate(owner_);
    scroll_->addSubview(header_);
    footer_ = LoadMoreTableFooterView::create(gfx::Rect(0, 1000, 320, 460));
    footer_->setDelegate(owner_);
    scroll_->addSubview(footer_);
    owner_->header = header_.get();
    owner_->footer = footer_.get();
    // Set after the owner has both pointers, so the first forwarded event already reaches both
    // views.
    scroll_->setDelegate(owner_);
  }
  // Moving the offset sends a scroll event through the owner, but the release goes straight to the
  // header. The footer is not told of it, so the owner's load count stays out of these cases.
  void releaseAt(double y) {
    scroll_->setContentOffset(gfx::Point(0, y));
    header_->egoRefreshScrollViewDidEndDragging(*scroll_);
  }

  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<Owner> owner_;
  std::shared_ptr<EGORefreshTableHeaderView> header_;
  std::shared_ptr<LoadMoreTableFooterView> footer_;
};

TEST_F(PullViewsTest, HeaderIsBuiltAnchoredToItsBottomEdge) {
  // The frames are measured up from the header's height of 460: the labels start at 412 and 430,
  // the arrow at 395. A header of another height would keep the same distances from its bottom
  // edge.
  EXPECT_EQ(gfx::Rect(0, 460 - 48, 320, 20), header_->statusLabel()->frame());
  EXPECT_EQ(gfx::Rect(0, 460 - 30, 320, 20), header_->lastUpdatedLabel()->frame());
  EXPECT_EQ(gfx::Rect(25, 460 - 65, 30, 55), header_->arrowView()->frame());
  EXPECT_EQ(EGORefreshTableHeaderView::kNormal, header_->state());
  EXPECT_EQ("亲,下拉刷新", header_->statusLabel()->text());
  EXPECT_EQ(gfx::Color::fromRGB255(226, 231, 237), header_->backgroundColor());
  EXPECT_FALSE(header_->isLoading());
}

TEST_F(PullViewsTest, AReleaseAtTheThresholdRefreshesAndJustShortOfItDoesNot) {
  releaseAt(-64.9);
  EXPECT_EQ(0, owner_->refreshes);
  EXPECT_EQ(EGORefreshTableHeaderView::kNormal, header_->state());
  EXPECT_EQ(0, scroll_->contentInset().top);

  // The threshold is inclusive: exactly 65 points of pull is enough.
  releaseAt(-65);
  EXPECT_EQ(1, owner_->refreshes);
  EXPECT_EQ(EGORefreshTableHeaderView::kLoading, header_->state());
  EXPECT_EQ("努力加载中...", header_->statusLabel()->text());
  EXPECT_TRUE(header_->arrowView()->isHidden());
  EXPECT_TRUE(header_->activityView()->isAnimating());
  // The inset held open during loading is 60, a little less than the 65 needed to start it.
  EXPECT_EQ(gfx::EdgeInsets(60, 0, 0, 0), scroll_->contentInset());
  EXPECT_FALSE(header_->isLoading()) << "a release does not set the view's own flag";

  // While the owner reports loading, a release past the threshold starts nothing.
  owner_->reloading = true;
  // A state that neither a reset nor a new load would leave behind. Had it stayed at loading, a
  // second load started by mistake would look the same.
  header_->setState(EGORefreshTableHeaderView::kLoadFailed);
  releaseAt(-100);
  EXPECT_EQ(1, owner_->refreshes);
  EXPECT_EQ(EGORefreshTableHeaderView::kLoadFailed, header_->state());
}

TEST_F(PullViewsTest, WhileLoadingTheTopInsetFollowsThePullUpTo60) {
  header_->startAnimatingWithScrollView(*scroll_);
  EXPECT_TRUE(header_->isLoading());
  EXPECT_EQ(60, scroll_->contentInset().top);
  env_.fastForwardBy(1);
  struct Case {
    double y;
    double top;
  };
  // The inset is the pull distance held between 0 and 60: -100 gives 60, -30 gives 30, and 20,
  // scrolled into the content, gives 0.
  for (const Case c : {Case{-100, 60}, Case{-60, 60}, Case{-30, 30}, Case{20, 0}}) {
    SCOPED_TRACE(c.y);
    scroll_->setContentOffset(gfx::Point(0, c.y));
    EXPECT_EQ(c.top, scroll_->contentInset().top);
  }
  // The end of the load returns to normal with the last-update line.
  owner_->lastUpdated = 1798560000;  // 2026-12-30 00:00 in Shanghai
  // The date is asked of the owner during this call, so it has to be set beforehand.
  header_->egoRefreshScrollViewDataSourceDidFinishedLoading(*scroll_);
  EXPECT_FALSE(header_->isLoading());
  EXPECT_EQ(0, scroll_->contentInset().top);
  EXPECT_EQ(EGORefreshTableHeaderView::kNormal, header_->state());
  // The hour is on a twelve-hour clock with no morning or afternoon mark, so midnight reads 12:00.
  EXPECT_EQ("最新更新: 12/30/2026 12:00", header_->lastUpdatedLabel()->text());
  EXPECT_EQ("最新更新: 12/30/2026 12:00",
            base::UserDefaults::standard().objectForKey(EGORefreshTableHeaderView::kLastRefreshKey)
                .stringValue());
  // Without a date from the owner the line is empty.
  owner_->lastUpdated.reset();
  header_->refreshLastUpdatedDate();
  EXPECT_EQ("", header_->lastUpdatedLabel()->text());
}

// The last-update line is stored at once and reaches the file without the caller writing it;
// the newest line is the one the file keeps.
TEST_F(PullViewsTest, TheLastUpdateLineReachesTheFile) {
  const std::string path = base::UserDefaults::standardPath();
  // Builds a new object on the same path at each call, so the answer comes from the file and not
  // from what the shared defaults hold in memory.
  auto stored = [&] {
    return base::UserDefaults(path).objectForKey(EGORefreshTableHeaderView::kLastRefreshKey)
        .stringValue();
  };
  struct Case {
    double date;
    const char* line;
  };
  for (const Case c : {Case{1798560000, "最新更新: 12/30/2026 12:00"},  // 00:00 in Shanghai
                       Case{1798606800, "最新更新: 12/30/2026 01:00"}}) {  // 13:00
    SCOPED_TRACE(c.line);
    owner_->lastUpdated = c.date;
    header_->refreshLastUpdatedDate();
    EXPECT_EQ(c.line, base::UserDefaults::standard()
                          .objectForKey(EGORefreshTableHeaderView::kLastRefreshKey)
                          .stringValue());
    // On the second pass the file already holds the first line, so the wait ends only when the
    // newer one has replaced it.
    EXPECT_TRUE(env_.runUntil([&] { return stored() == c.line; }, 60)) << stored();
  }
}

TEST_F(PullViewsTest, AFingerPullingDownPastTheThresholdShowsPullingThenRefreshes) {
  driver_->drag(gfx::Point(160, 60), gfx::Point(160, 400), 0.6, 0.1);
  env_.fastForwardBy(1);
  ASSERT_FALSE(owner_->headerStates.empty());
  // By the end of the drag the state is already loading, so pulling can be seen only in the
  // recorded list.
  EXPECT_NE(owner_->headerStates.end(),
            std::find(owner_->headerStates.begin(), owner_->headerStates.end(),
                      EGORefreshTableHeaderView::kPulling));
  EXPECT_EQ(1, owner_->refreshes);
  EXPECT_EQ(EGORefreshTableHeaderView::kLoading, header_->state());

  // A short pull comes back to normal and starts nothing.
  header_->egoRefreshScrollViewDataSourceDidFinishedLoading(*scroll_);
  env_.fastForwardBy(1);
  owner_->headerStates.clear();
  // The finger travels 60 points, which stays under the threshold of 65 even if the list follows
  // it one to one.
  driver_->drag(gfx::Point(160, 60), gfx::Point(160, 120), 0.3, 0.1);
  env_.fastForwardBy(1);
  EXPECT_EQ(1, owner_->refreshes);
  EXPECT_EQ(EGORefreshTableHeaderView::kNormal, header_->state());
}

TEST_F(PullViewsTest, FooterLoadsAtTheThresholdAndKeepsItsInsetWhileLoading) {
  // The visible end meets the content's end at y = 540.
  scroll_->setContentOffset(gfx::Point(0, 540 + 64.9));
  // The distance is content height less offset less view height: 1000 - 604.9 - 460 = -64.9,
  // negative once the list is pulled past its end. It is compared with a tolerance because of
  // rounding.
  EXPECT_NEAR(-64.9, LoadMoreTableFooterView::scrollViewOffsetFromBottom(*scroll_), 1e-9);
  footer_->egoRefreshScrollViewDidEndDragging(*scroll_);
  EXPECT_EQ(0, owner_->loads);
  // A top inset planted so that the check after the load starts can show it being cleared.
  scroll_->setContentInset(gfx::EdgeInsets(7, 0, 0, 0));
  scroll_->setContentOffset(gfx::Point(0, 540 + 65));
  footer_->egoRefreshScrollViewDidEndDragging(*scroll_);
  EXPECT_EQ(1, owner_->loads);
  EXPECT_EQ(LoadMoreTableFooterView::kLoading, footer_->state());
  EXPECT_EQ(gfx::EdgeInsets(0, 0, 65, 0), scroll_->contentInset()) << "the top inset is zeroed";
  env_.fastForwardBy(1);
  struct Case {
    double y;
    double bottom;
  };
  // The bottom inset does not drop below 65 here, even back at the top of the list, unlike the
  // header's, which shrinks to 0. A pull of 100 past the end gives 99.
  for (const Case c : {Case{540 + 100, 99}, Case{540 + 10, 65}, Case{0, 65}}) {
    SCOPED_TRACE(c.y);
    scroll_->setContentOffset(gfx::Point(0, c.y));
    EXPECT_EQ(c.bottom, scroll_->contentInset().bottom);
  }
  footer_->egoRefreshScrollViewDataSourceDidFinishedLoading(*scroll_);
  EXPECT_EQ(gfx::EdgeInsets(), scroll_->contentInset());
  EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer_->state());
  // A second end of load while not loading changes nothing.
  scroll_->setContentInset(gfx::EdgeInsets(0, 0, 12, 0));
  footer_->egoRefreshScrollViewDataSourceDidFinishedLoading(*scroll_);
  EXPECT_EQ(gfx::EdgeInsets(0, 0, 12, 0), scroll_->contentInset());
}

}  // namespace
}  // namespace pull_views_test
