// Opening a space post in the app against the demo server: a notice about a sample post opens
// the post detail screen on a bare record; the page asks for the post, then for its first
// comment page, and shows the stored comments with the server's counters; a like is counted
// once by the server and by the bar; a sample post that is gone toasts and pops; a tap on a
// reminder row about a post opens the same screen from the row's notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/SpaceDetailChildController.h"
#include "UI/Space/Controllers/SpaceMessageDetailController.h"
#include "UI/Space/Controllers/SpaceRemindController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "tests/UI/DemoAppTest.h"

namespace space_post_opening_test {
namespace {

class SpacePostOpeningTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<SpaceMessageDetailController> openFromNotice(const std::string& owner, const std::string& id) {
    auto notice = base::make<DMNotice>();
    notice->object_json =
        base::format(R"({"space_type":0,"space_owner_id":"%@","message_id":"%@"})", owner, id);
    auto screen = base::make<SpaceMessageDetailController>();
    screen->initWithNotice(*notice);
    app.navigation()->pushViewController(screen, true);
    return screen;
  }
  long indexOf(const std::string& method, const std::string& path, std::size_t from) {
    const auto requests = core.server().requests();
    for (std::size_t i = from; i < requests.size(); ++i)
      if (requests[i].method == method && requests[i].path == path) return static_cast<long>(i);
    return -1;
  }
  bool onStack(const std::shared_ptr<ui::ViewController>& screen) const {
    for (const auto& c : app.navigation()->viewControllers())
      if (c == screen) return true;
    return false;
  }
};

TEST_F(SpacePostOpeningTest, ASamplePostOpensWithItsCommentsAndCounters) {
  logIn("20001");
  const std::size_t before = core.server().requests().size();
  auto screen = openFromNotice("20002", "p1");
  ASSERT_TRUE(waitFor([&] { return screen->childPage() && screen->isAppearing(); }));
  auto page = screen->childPage();
  ASSERT_TRUE(waitFor([&] {
    return page->spaceCommentsArr().size() == 2 && page->functionView() &&
           page->functionView()->getCommentCount() == 2;
  }));
  const long detail = indexOf("GET", "/20001/myspace/20002/p1", before);
  const long comments = indexOf("GET", "/20001/myspace/20002/myspace/p1/comment", before);
  ASSERT_GE(detail, 0);
  ASSERT_GE(comments, 0);
  EXPECT_LT(detail, comments) << "the comments after the post";
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "帖子详情");
  EXPECT_TRUE(page->spaceMessageCompleted()) << "filled by the server's post";
  EXPECT_EQ(page->msg()->name, "演示同学乙");
  EXPECT_EQ(page->functionView()->getCommendationCount(), 3);
  EXPECT_EQ(page->functionView()->getShareCount(), 0);
  EXPECT_EQ(page->spaceCommentsArr()[0]->commentId, "61002") << "newest first";
  EXPECT_EQ(page->loadMoreTableView()->numberOfRowsInSection(0), 2u);

  // A like: sent once, counted once.
  auto love = page->functionView()->loveBtn();
  // The picture is tall: the bar is below the fold until the list is scrolled up.
  page->loadMoreTableView()->setContentOffset(gfx::Point(0, 200));
  settle();
  tap(*love);
  ASSERT_TRUE(waitFor([&] { return page->functionView()->getCommendationCount() == 4; }));
  EXPECT_EQ(love->titleForState(ui::kControlStateNormal), "已喜欢");
  EXPECT_TRUE(love->isEnabled());
  EXPECT_EQ(page->msg()->commendationFlag, "true");
  tap(*love);
  settle(2.0);
  EXPECT_EQ(page->functionView()->getCommendationCount(), 4);
  long likes = 0;
  const auto requests = core.server().requests();
  for (std::size_t i = before; i < requests.size(); ++i)
    if (requests[i].method == "POST" && requests[i].path == "/20001/campus/myspace/praise/space_message/p1") ++likes;
  EXPECT_EQ(likes, 1);
}

TEST_F(SpacePostOpeningTest, AGoneSamplePostToastsAndPops) {
  logIn("20001");
  for (const char* id : {"50098", "50099"}) {
    SCOPED_TRACE(id);
    app.toasts.clear();
    auto screen = openFromNotice("20002", id);
    ASSERT_TRUE(waitFor([&] { return screen->childPage() && onStack(screen); }));
    ASSERT_TRUE(waitFor([&] {
      return std::find(app.toasts.begin(), app.toasts.end(), SpaceDetailBaseChildController::kPostGoneToast) !=
             app.toasts.end();
    }));
    ASSERT_TRUE(waitFor([&] { return !onStack(screen); })) << "popped after the toast";
  }
}

TEST_F(SpacePostOpeningTest, AReminderRowAboutAPostOpensTheDetailFromItsNotice) {
  logIn("20002");
  auto list = base::make<SpaceRemindController>();
  app.navigation()->pushViewController(list, false);
  // s1, the newest row: a comment on the sample post p1 of this user's space.
  ASSERT_TRUE(waitFor([&] { return !list->displayArr().empty() && list->displayArr()[0]->notice_id == "s1"; }));
  settle();
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, 0));
  std::shared_ptr<SpaceMessageDetailController> screen;
  ASSERT_TRUE(waitFor([&] {
    screen = std::dynamic_pointer_cast<SpaceMessageDetailController>(app.navigation()->topViewController());
    return screen && screen->childPage();
  }));
  EXPECT_EQ(screen->usedForType(), SpaceMessageDetailController::kFromNotice);
  EXPECT_EQ(screen->msg()->messageId, "p1");
  EXPECT_EQ(screen->msg()->owner, "20002");
  auto page = screen->childPage();
  ASSERT_TRUE(waitFor([&] { return page->spaceMessageCompleted() && page->spaceCommentsArr().size() == 2; }));
  EXPECT_EQ(page->msg()->name, "演示同学乙");
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "帖子详情");
}

}  // namespace
}  // namespace space_post_opening_test
