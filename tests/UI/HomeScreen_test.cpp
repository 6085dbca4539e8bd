// The main page as the app builds it after a login against the demo server over loopback: the
// reveal container around the home in its own navigation, the side menu behind it; driven by a
// finger (the side-menu drag, the overlay tap, the type bar, sideways paging) and rendered to
// PNG files with pixel probes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Home/FrontTypeView.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/Model/HomePage.h"
#include "UI/Home/Model/Visitor.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Home/RevealController.h"
#include "UI/Home/SubPageChildController.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace home_screen_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;

class HomeScreenTest : public apptest::DemoAppTest {
 protected:
  HomeScreenTest() { reachabilityAtLaunch = net::Reachability::Status::Reachable; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
    sample = core.server().accounts().front();
  }

  // What the login page does with the sample account.
  void logIn() {
    auto account = base::make<DMAccount>();
    account->userMobile = sample.mobile;
    account->setPassword(sample.password);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(sample.mobile);
    engine->setPassword(sample.password);
    const int finishedBefore = watch->count(kTaskMsgLoginFollowUpDone);
    Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
    ASSERT_TRUE(waitFor([&] { return !CampusSingleton::sharedInstance()->isGuestUser(); }));
    ASSERT_TRUE(waitFor([&] { return app.topClass() == "RevealController" && home(); }));
    ASSERT_TRUE(apptest::closeHomeCoverTip(*driver, [this](const std::function<bool()>& c) { return waitFor(c); },
                                           [this] { core.task().fastForwardBy(1.0); },
                                           [&] { return watch->count(kTaskMsgLoginFollowUpDone) > finishedBefore; }));
    settle(1.0);
  }

  std::shared_ptr<RevealController> reveal() const {
    return std::dynamic_pointer_cast<RevealController>(app.navigation()->topViewController());
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  int requestsEndingWith(const std::string& pathEnd) {
    int n = 0;
    for (const auto& r : core.server().requests()) {
      if (r.path.size() >= pathEnd.size() &&
          r.path.compare(r.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
        ++n;
      }
    }
    return n;
  }
  // Taps a view once nothing lies over it (the notice strip that slides in under the status bar
  // after a login covers the title bar for a while).
  bool uncovered(const ui::View& view) {
    auto window = ui::Application::sharedApplication().keyWindow();
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (!noticeStripGone()) return false;
    const gfx::Point centre(r.midX(), r.midY());
    return waitFor([&] {
      ui::View* hit = window->hitTest(centre);
      return hit && (hit == &view || hit->isDescendantOfView(&view));
    });
  }
  bool tapUncovered(const ui::View& view) { return uncovered(view) && driver->tap(view); }
  double frontX() const { return reveal()->frontView()->frame().origin.x; }
  std::string tabTitle(unsigned i) const {
    auto tab = home()->tabTypeView()->tabAtIndex(i);
    return tab ? tab->titleForState(ui::kControlStateNormal) : std::string("<none>");
  }

  demo::DemoServer::Account sample;
};

TEST_F(HomeScreenTest, AfterLoginTheMainPageHoldsTheHomeAndItsInformationArrives) {
  logIn();
  auto container = reveal();
  ASSERT_TRUE(container);
  // The front is the home at the bottom of its own navigation; the side menu is behind.
  auto front = std::dynamic_pointer_cast<ui::NavigationController>(container->frontViewController());
  ASSERT_TRUE(front);
  EXPECT_EQ(front->viewControllers().front(), home());
  EXPECT_EQ(home()->navigationController(), front);
  EXPECT_EQ(front->parentViewController(), container);
  ASSERT_TRUE(container->rearViewController());
  EXPECT_EQ(container->rearViewController()->className(), "RearViewController");
  EXPECT_EQ(container->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_EQ(container->delegate(), home());
  ASSERT_TRUE(home()->navigationBarPanGestureRecognizer()) << "the side-menu pan is installed";
  EXPECT_EQ(home()->navigationBarPanGestureRecognizer()->view(), front->view().get());

  // One tab and one page per front type; every page made at once, the first one placed.
  ASSERT_EQ(home()->subPageCount(), 4u);
  EXPECT_EQ(tabTitle(0), "精选");
  EXPECT_EQ(tabTitle(1), "最新");
  EXPECT_EQ(tabTitle(2), "话题");
  EXPECT_EQ(tabTitle(3), "圈子");
  EXPECT_EQ(home()->subPageControllerInSlot(2)->className(), "HomeTopicController");
  EXPECT_EQ(home()->subPageControllerInSlot(3)->className(), "HomeFriendNewsController");
  EXPECT_EQ(home()->coverView()->superview(), home()->subPageControllerInSlot(0)->subPageScrollView())
      << "the cover rides on the page shown";

  // The login's important activities lead to the home information; it is stored per user and
  // becomes a record for the grid.
  ASSERT_TRUE(waitFor([&] { return home()->realTimeData() != nullptr; }));
  EXPECT_GE(requestsEndingWith("/campus/myspace/home/info"), 1);
  auto record = home()->realTimeData();
  EXPECT_EQ(record->visitorCount.longLongValue(), 26);
  EXPECT_EQ(record->relationCount.description(), "5");
  ASSERT_TRUE(record->visitor);
  EXPECT_EQ(record->visitor->displayName(), "林晓雨");
  EXPECT_TRUE(CampusSingleton::sharedInstance()->currentUserDataForKey("homepageinfo")["homePage"].isDictionary());
  EXPECT_GE(watch->count(kTaskMsgHomeInfoChanged), 1) << "the guest start and the login each ask";

  // The title follows the account: the sample account is an ordinary user.
  EXPECT_EQ(home()->titleLabel()->text(), "Show帖");

  ASSERT_TRUE(uncovered(*home()->titleButton())) << "the login's notice strip has gone";
  home()->showTitle(true);  // the type bar slides away 3 s after the pages settle
  // The blackboard's first activity has a picture of its own, in place of the stand-in once it
  // has been fetched.
  auto firstPage = [&]() -> std::shared_ptr<ui::Button> {
    for (const auto& sub : home()->coverView()->blackBoardView()->mainScroll()->subviews())
      if (sub->tag() == MainBlackBoardView::kPageTagBase) return std::dynamic_pointer_cast<ui::Button>(sub);
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] {
    auto page = firstPage();
    return page && page->currentImage() && page->currentImage() != gfx::Image::named(MainBlackBoardView::kPlaceholderImage);
  }));
  settle(0.3);
  auto image = renderScreen("home-main-page");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 160, 5).near(38, 38, 38, 4)) << "the status-bar band every page has";
  EXPECT_TRUE(probe(*image, 160, 24).near(0x2f, 0x3a, 0x45)) << "the title bar";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(88, 29, 80, 28), 255, 255, 255)) << "the white title text";
  EXPECT_TRUE(probe(*image, 300, 66).near(0xf7, 0xf7, 0xf5)) << "the type bar under the title";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(0, 64, 80, 36), 0, 0, 0)) << "the selected tab's black title";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(80, 64, 80, 36), 174, 174, 174)) << "a grey tab";
  EXPECT_TRUE(probe(*image, 4, 300).near(0x2e, 0x4a, 0x3a, 20)) << "the cover's blackboard ground";
  // The activity's picture covers its page, cut to the page's shape: no grey band of the
  // page's own ground beside it.
  for (double x : {24.0, 160.0, 296.0}) {
    EXPECT_FALSE(probe(*image, x, 150).near(0x39, 0x39, 0x39, 12)) << "the activity's picture at x " << x;
  }
}

TEST_F(HomeScreenTest, ADragOpensTheSideMenuAndATapOnTheFrontClosesIt) {
  logIn();
  ASSERT_TRUE(uncovered(*home()->titleButton()));
  const int openedBefore = watch->count(kTaskMsgRevealOpenedByGesture);
  // A slow rightward drag past the middle of the screen: the menu stays open.
  driver->drag(gfx::Point(20, 400), gfx::Point(220, 400), 1.0, 0.2);
  settle();
  EXPECT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
  EXPECT_DOUBLE_EQ(frontX(), ZUUIRevealController::kRevealDistance);
  EXPECT_EQ(watch->count(kTaskMsgRevealDragBeganRight), 1);
  EXPECT_GE(watch->count(kTaskMsgRevealOpening), 1) << "the drag's progress is relayed";
  EXPECT_EQ(watch->count(kTaskMsgRevealWillOpen), 1);
  EXPECT_EQ(watch->count(kTaskMsgRevealSettledAway), 1);
  EXPECT_EQ(watch->count(kTaskMsgRevealOpenedByGesture), openedBefore + 1);
  EXPECT_EQ(watch->count(kTaskMsgRevealDidOpen), 1);
  EXPECT_EQ(home()->currentSubPageIndex(), 0u) << "the drag did not page";
  ASSERT_TRUE(home()->clearView()->superview()) << "the overlay lies over the front";

  auto image = renderScreen("home-side-menu-open");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 100, 300).near(63, 63, 63)) << "the side menu's board behind, uncovered";
  EXPECT_TRUE(probe(*image, 300, 24).near(0x2f, 0x3a, 0x45)) << "the front's title bar, pushed right";
  EXPECT_FALSE(probe(*image, 30, 24).near(0x2f, 0x3a, 0x45)) << "no title bar at the left any more";
  EXPECT_TRUE(probe(*image, 30, 5).near(38, 38, 38, 4)) << "the status-bar band stays over the side menu";

  // A tap on the front (the overlay) closes the menu.
  driver->tap(gfx::Point(290, 300));
  settle();
  EXPECT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_DOUBLE_EQ(frontX(), 0);
  EXPECT_EQ(watch->count(kTaskMsgRevealSettledCentre), 1);
  EXPECT_EQ(watch->count(kTaskMsgRevealDidClose), 1);
  EXPECT_FALSE(home()->clearView()->superview());
  EXPECT_TRUE(home()->pageScrollView()->isScrollEnabled());

  // A short drag snaps back.
  driver->drag(gfx::Point(20, 400), gfx::Point(120, 400), 1.0, 0.2);
  settle();
  EXPECT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_DOUBLE_EQ(frontX(), 0);
  EXPECT_EQ(watch->count(kTaskMsgRevealSettledCentre), 2);
}

TEST_F(HomeScreenTest, TheSideMenuButtonOpensTheMenuAndBroadcastsTwice) {
  logIn();
  ASSERT_TRUE(tapUncovered(*home()->rearButton()));
  settle();
  EXPECT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
  EXPECT_DOUBLE_EQ(frontX(), 260);
  EXPECT_EQ(watch->count(kTaskMsgRevealSettledAway), 2) << "the container's and the button's";
  EXPECT_EQ(watch->count(kTaskMsgRevealOpenedByGesture), 0) << "not a gesture";
  home()->revealMainPage();
  settle();
  EXPECT_DOUBLE_EQ(frontX(), 0);
}

TEST_F(HomeScreenTest, TapsOnTheTypeBarAndSidewaysDragsSwitchPages) {
  logIn();
  auto bar = home()->tabTypeView();
  ASSERT_TRUE(driver->tap(*bar->tabAtIndex(2)));
  settle();
  EXPECT_EQ(home()->currentSubPageIndex(), 2u);
  EXPECT_EQ(bar->preSelectedBtn(), bar->tabAtIndex(2).get());
  EXPECT_EQ(bar->tabAtIndex(2)->titleColorForState(ui::kControlStateNormal), gfx::Color::black());
  EXPECT_EQ(bar->tabAtIndex(0)->titleColorForState(ui::kControlStateNormal), gfx::Color::gray());
  EXPECT_DOUBLE_EQ(bar->arrowImage()->frame().origin.x, (80 - 12) / 2 + 2 * 80);
  EXPECT_DOUBLE_EQ(home()->pageScrollView()->contentOffset().x, 2 * 320);
  auto topic = home()->subPageControllerInSlot(2);
  EXPECT_EQ(home()->coverView()->superview(), topic->subPageScrollView());

  // A leftward swipe on the pager pages on, and the bar follows.
  home()->showTitle(true);
  settle();
  driver->drag(gfx::Point(260, 420), gfx::Point(60, 420), 0.3);
  ASSERT_TRUE(waitFor([&] { return !home()->pageScrollView()->isDecelerating() && home()->currentSubPageIndex() == 3u; }));
  settle();
  EXPECT_EQ(bar->preSelectedBtn(), bar->tabAtIndex(3).get());
  EXPECT_DOUBLE_EQ(frontX(), 0) << "a leftward drag never moves the front";
  EXPECT_EQ(home()->coverView()->superview(), home()->subPageControllerInSlot(3)->subPageScrollView());

  // A rightward drag on a later page pages back instead of opening the menu.
  driver->drag(gfx::Point(60, 420), gfx::Point(260, 420), 0.3);
  ASSERT_TRUE(waitFor([&] { return !home()->pageScrollView()->isDecelerating(); }));
  settle();
  EXPECT_EQ(home()->currentSubPageIndex(), 2u);
  EXPECT_DOUBLE_EQ(frontX(), 0);
  EXPECT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
}

}  // namespace
}  // namespace home_screen_test

namespace home_screen_test {
namespace {

std::shared_ptr<DMAlert> personalNotice(const std::string& userId, const std::string& name) {
  auto alert = base::make<DMAlert>();
  alert->type = DMAlert::kPersonalMessage;
  alert->alertId = userId;
  alert->content = name;
  alert->data = UserInfo::userInfoWithUserID(userId, name, "");
  return alert;
}

// A status-bar notice tapped by a finger opens what it is about on the home's navigation: the
// chat of a personal message, the list of friend requests of a friend request.
TEST_F(HomeScreenTest, ATappedStatusBarNoticeOpensItsScreenOnTheHome) {
  logIn();
  struct Case {
    int type;
    const char* screen;
  } cases[] = {{DMAlert::kPersonalMessage, "ChatRoomContainerController"},
               {DMAlert::kFriendRequest, "RecommandViewController"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    auto nav = home()->navigationController();
    nav->popToRootViewControllerAnimated(false);
    settle();
    auto notice = personalNotice("20002", "演示同学乙");
    notice->type = c.type;
    auto handle = StatusBarHandle::sharedInstance();
    handle->addAlert(notice);
    ASSERT_TRUE(waitFor([&] { return !handle->customView().isHidden(); }));
    settle();
    ui::TouchDriver bar(std::static_pointer_cast<ui::Window>(handle->barView().shared_from_this()));
    ASSERT_TRUE(bar.tap(handle->customView()));
    ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == c.screen; }))
        << nav->topViewController()->className();
  }
}

}  // namespace
}  // namespace home_screen_test
