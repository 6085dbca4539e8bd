// The activity comment wall against the demo server: the stored posts first, the first page
// of 50 in their place, an older page of 30 added below the newer posts; the header with and
// without the lottery banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "UI/Activity/Controllers/MajorActivityCommentController.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace activity_comment_wall_test {
namespace {

// The wall is opened through openWall on a hand-built activity and pushed onto the app's own
// navigation stack, and its posts come from the stored rows and the demo server. They arrive later
// than the push, so the tests wait on commentInfoArr before they read entries, and count recorded
// requests to see what was asked for.
class ActivityCommentWallTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<MajorActivityCommentController> openWall(const std::string& logo = {}) {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value("81006");
    activity->groupId = base::Value("91006");
    activity->name = base::Value("校园气球节");
    auto wall = base::make<MajorActivityCommentController>();
    // The logo and the activity are both given before the push, so the wall has them when its view
    // appears. The empty default is the wall without a banner.
    wall->setLotteryLogo(logo);
    wall->initWithMajorActivityData(activity);
    wall->setTitle("校园气球节");
    app.navigation()->pushViewController(wall, false);
    return wall;
  }
  // An empty list gives an empty string, because front() on an empty vector is undefined.
  static std::string firstId(const MajorActivityCommentController& wall) {
    return wall.commentInfoArr().empty() ? std::string() : wall.commentInfoArr().front()->messageId;
  }
};

TEST_F(ActivityCommentWallTest, TheFirstPageReplacesTheStoredPostsAndAnOlderPageKeepsTheNewer) {
  logIn("20001");
  auto wall = openWall();
  ASSERT_TRUE(waitFor([&] { return wall->commentInfoArr().size() == 50; }));
  EXPECT_EQ(requestsTo("/20001/campus/myspace/91006/1706").size(), 1u);
  EXPECT_EQ(requestsTo("/20001/campus/myspace/91006/1706")[0].queryValue("limit"), "50");
  EXPECT_EQ(firstId(*wall), "91006100064") << "newest first";
  auto footer = wall->loadMoreTableView()->loadMoreFooter();
  ASSERT_TRUE(footer);
  EXPECT_FALSE(footer->noMoreData());

  // The footer's callback is called directly in place of a scroll to the bottom.
  wall->loadMoreTableFooterDidTriggerLoadMore(*footer);
  // The first page holds ids ending 64 down to 15, which is 50 posts, so the next request asks for
  // posts before 91006100015. Only 14 older ones remain, fewer than the limit of 30, hence 50 + 14
  // = 64 and a footer that reports its end.
  ASSERT_TRUE(waitFor([&] { return wall->commentInfoArr().size() == 64; }));
  const auto older = requestsTo("/20001/campus/myspace/91006/1706");
  ASSERT_EQ(older.size(), 2u);
  EXPECT_EQ(older[1].queryValue("before"), "91006100015");
  EXPECT_EQ(older[1].queryValue("limit"), "30");
  EXPECT_EQ(firstId(*wall), "91006100064") << "the newer posts stay";
  EXPECT_EQ(wall->commentInfoArr().back()->messageId, "91006100001");
  EXPECT_TRUE(footer->noMoreData()) << "nothing older is left";

  // A wall opened again lists the 64 stored posts first; its first page then leaves 50.
  auto again = openWall();
  // Any rows at all end this wait, so the count below is read before the server's page cuts the
  // list to 50.
  ASSERT_TRUE(waitFor([&] { return !again->commentInfoArr().empty(); }));
  EXPECT_EQ(again->commentInfoArr().size(), 64u) << "the stored rows, before the server answers";
  ASSERT_TRUE(waitFor([&] { return again->commentInfoArr().size() == 50; }));
  settle(0.5);

  auto image = controls_test::renderScreen("activity-comments");
  ASSERT_TRUE(image);
  auto bar = again->publishButton();
  // The null target gives the rectangle in whole-screen coordinates, which are those of the
  // rendered image.
  const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, barRect, 128, 128, 128, 50)) << "the bar's gray invitation";
  auto table = again->loadMoreTableView();
  auto cell = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, row, 60, 60, 60, 80)) << "the first post's text";
}

TEST_F(ActivityCommentWallTest, TheBannerStandsAboveTheBarOnlyWithALotteryPicture) {
  logIn("20001");
  struct Case {
    const char* logo;
    bool banner;
  } cases[] = {{"", false}, {"/files/avatar_20002.jpg", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logo);
    auto wall = openWall(c.logo);
    // The header's size depends on the table's width, so layout has to finish before either is
    // read.
    settle(0.5);
    const double width = wall->loadMoreTableView()->bounds().width();
    const double banner = c.banner ? width * MajorActivityCommentController::kBannerRatio : 0;
    // The bar takes 40 below the banner. Without a logo the banner counts as 0, so the header is
    // 40 high and the button starts at 0.
    EXPECT_DOUBLE_EQ(wall->headerView()->frame().height(), banner + 40);
    EXPECT_EQ(static_cast<bool>(wall->bannerButton()), c.banner);
    EXPECT_DOUBLE_EQ(wall->publishButton()->frame().minY(), banner);
    if (c.banner) {
      wall->actionLottery();
      settle(0.5);
      auto page = std::dynamic_pointer_cast<MajorActivityDetailController>(app.navigation()->topViewController());
      ASSERT_TRUE(page);
      EXPECT_EQ(page->requestMsgType(), MajorActivityDetailController::kLotteryPage);
      EXPECT_EQ(page->title(), "详情");
    }
    // In the banner case the detail page now covers the wall, and the wall still has to load its
    // 50 posts underneath.
    ASSERT_TRUE(waitFor([&] { return wall->commentInfoArr().size() == 50; }));
  }
}

}  // namespace
}  // namespace activity_comment_wall_test
