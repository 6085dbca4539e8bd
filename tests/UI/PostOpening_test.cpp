// Opening a post in the app against the demo server: a tap on a home feed tile opens the post
// browser with the space post page, which fetches the post; a dig of the sample post reaches
// the server once and shows the dialog with the credits; back returns to the home.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Controllers/DigAlertViewController.h"
#include "UI/DigPost/Controllers/ItemedSpaceDetailChildController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/DigPost/Models/UserCreditMessage.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Controller/HomeFeedPaging.h"
#include "UI/Main/Controller/HomeMsgPageController.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace post_opening_test {
namespace {

class PostOpeningTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<PostBrowserController> browser() const {
    return std::dynamic_pointer_cast<PostBrowserController>(Global::getController(PostBrowserController::staticClass()));
  }
  bool uncovered(const ui::View& view) {
    auto window = ui::Application::sharedApplication().keyWindow();
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    return waitFor([&] {
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == &view || hit->isDescendantOfView(&view));
    });
  }
  int requestsTo(const std::string& method, const std::string& path) {
    int n = 0;
    for (const auto& r : core.server().requests())
      if (r.method == method && r.path == path) ++n;
    return n;
  }
};

TEST_F(PostOpeningTest, AFeedTileOpensThePostPageAndADigShowsTheDialog) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() && home()->subPageCount() == 4; }));
  auto hot = std::dynamic_pointer_cast<HomeMsgPageController>(home()->subPageControllerInSlot(0));
  ASSERT_TRUE(hot);
  ASSERT_TRUE(uncovered(*home()->updateBtn()));
  ASSERT_TRUE(driver->tap(*home()->updateBtn()));
  ASSERT_TRUE(waitFor([&] {
    return hot->paging() && hot->paging()->pending() == HomeFeedPaging::Request::None && !hot->refreshing() &&
           !hot->paging()->newsArray().empty();
  }));
  settle();

  // The first tile, a personal post of 20002, as a finger taps its body.
  auto cell = hot->quiltView()->cellAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  const gfx::Rect tile = cell->convertRectToView(cell->bounds(), nullptr);
  driver->tap(gfx::Point(tile.midX(), tile.minY() + 30));
  ASSERT_TRUE(waitFor([&] { return browser() && browser()->isAppearing(); }));
  auto shown = browser();
  EXPECT_EQ(shown->tabrinNavigationItem()->title(), "帖子详情");
  auto page = std::dynamic_pointer_cast<ItemedSpaceDetailChildController>(shown->currentChildViewController());
  ASSERT_TRUE(page) << "the real page, not a stand-in";
  ASSERT_TRUE(page->msg());
  EXPECT_EQ(page->msg()->messageId, "h1");
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/20001/myspace/20002/h1") >= 1; })) << "the page fetches the post";
  ASSERT_TRUE(waitFor([&] { return page->spaceMessageCompleted() && page->loadMoreTableView()->tableHeaderView() != nullptr; }));
  settle(1.0);
  ASSERT_TRUE(page->digBtn());

  // Two taps on the dig button: one POST, and the dialog with the total.
  page->digBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  page->digBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return page->curalertView() != nullptr; }));
  settle();
  EXPECT_EQ(requestsTo("POST", "/20001/myspace/message/h1/dig"), 1);
  ASSERT_TRUE(page->curalertView());
  EXPECT_EQ(page->curalertView()->naviTitleLabel().text().rfind("当前积分", 0), 0u);
  auto content = std::dynamic_pointer_cast<DigAlertViewController>(page->curalertView()->controller());
  ASSERT_TRUE(content);
  EXPECT_GT(content->userCreditMessage()->now_credit, 0);
  controls_test::renderScreen("post_opening_dig");
  content->actionDone();
  settle();
  EXPECT_FALSE(page->curalertView());

  // A second dig of the same post earns nothing.
  page->actionDigPost();
  ASSERT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == "亲，你已经挖过这个帖咯~"; }));
  EXPECT_FALSE(page->curalertView());

  shown->navigationController()->popViewControllerAnimated(false);
  content.reset();
  page.reset();
  shown.reset();
  ASSERT_TRUE(waitFor([&] { return !browser(); })) << "back goes home";
}

}  // namespace
}  // namespace post_opening_test
