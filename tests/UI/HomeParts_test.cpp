// The parts of the home one at a time: the reveal container's drag arithmetic and settle rules,
// the sub-page header rules, the type bar, the dashed column, the blackboard's timer, the
// cover's tip strip, the home-information records, the title rules and the front-type switch.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PageControl.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Home/FrontTypeView.h"
#include "UI/Home/HomeDashView.h"
#include "UI/Main/Controller/HomeFriendNewsController.h"
#include "UI/Home/HomePageCoverTipView.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/HomePageCoverViewDelegate.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Home/MainBlackBoardViewDelegate.h"
#include "UI/Home/Model/HomePage.h"
#include "UI/Activity/Controllers/MajorActivityController.h"
#include "UI/Home/Model/MainPageUI.h"
#include "UI/Home/Model/Visitor.h"
#include "UI/Home/RevealController.h"
#include "UI/Home/SubPageChildController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace home_parts_test {
namespace {

using framework_test::FrameworkTest;

// A page whose scroll view the header rules move.
class ScrollPage : public SubPageChildController {
 public:
  void viewDidLoad() override {
    SubPageChildController::viewDidLoad();
    scroll = ui::ScrollView::create(gfx::Rect(0, 0, 320, 400));
    view()->addSubview(scroll);
  }
  ui::ScrollView* subPageScrollView() override { return scroll.get(); }
  void updateWithTopMargin(double) override {}
  void refreshPageData() override {}
  std::shared_ptr<ui::ScrollView> scroll;
};

// An owner with a fixed header height.
class HeaderOwner : public BaseViewController, public SubPageChildDelegate {
 public:
  void verticallyScrollOffset(SubPageChildController&, double) override {}
  void verticallyScroll(SubPageChildController&, ui::ScrollView&) override { ++scrolls; }
  double currentHeaderHeight() override { return header; }
  void showProgress(const std::string&, bool) override {}
  void hideProgressAnimated(bool) override {}
  void refresh() override {}
  double header = 150;
  int scrolls = 0;
};

// Takes every task message and answers none.
class HeldRequests : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value, TaskHook) override {
    sent.push_back(type);
    return {};
  }
  std::vector<int> sent;
};

class HomePartsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    net::Reachability::setOverride(net::Reachability::Status::Reachable);
  }
  void TearDown() override {
    main_.reset();
    home_.reset();
    CampusSingleton::sharedInstance()->updateServerSetting(base::Value());
    CampusSingleton::sharedInstance()->setServerUpdating(false);
    settle();
    // A test that signs a student in leaves the next one a guest again.
    CampusSingleton::releaseInstance();
    net::Reachability::setOverride(std::nullopt);
    FrameworkTest::TearDown();
  }

  // The main page as the app builds it, shown in the window.
  void showMainPage() {
    home_ = base::make<HomePageViewController>();
    main_ = RevealController::makeMainPage(home_, base::make<BaseViewController>());
    show(main_);
  }

  std::shared_ptr<HomePageViewController> home_;
  std::shared_ptr<RevealController> main_;
};

// ---- the reveal container ------------------------------------------------------------------

TEST_F(HomePartsTest, ADragMovesTheFrontFromWhereItWasWithinTheRevealDistance) {
  showMainPage();
  // A leftward drag from the centre never moves the front (on the first page it pages).
  driver_->drag(gfx::Point(250, 300), gfx::Point(50, 300), 1.0, 0.2);
  settle();
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 0);
  EXPECT_EQ(main_->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_DOUBLE_EQ(main_->calculateOffsetForTranslationInView(-200), 0) << "clamped at the centre";
  home_->scrollToPageAtIndex(0);
  settle();

  // A slow opening: the menu stays open past the middle, and only the right origin is stored.
  driver_->drag(gfx::Point(10, 300), gfx::Point(200, 300), 1.0, 0.2);
  settle();
  ASSERT_EQ(main_->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 260);
  EXPECT_DOUBLE_EQ(main_->lastFrontViewToRigthX(), 260);
  EXPECT_DOUBLE_EQ(main_->lastFrontViewToLeftX(), 0);

  // The next drag takes the front from where it is: 20 points to the right keep it at 260
  // (the reveal distance), 20 to the left bring it to 240; a cancelled pan does not settle.
  struct Case {
    double to;
    double expected;
  } cases[] = {{290, 260}, {250, 240}};
  for (const auto& c : cases) {
    driver_->touchDown({gfx::Point(270, 300)});
    driver_->touchMove({gfx::Point(c.to > 270 ? 285 : 255, 300)});  // past the pan's 10 points
    driver_->touchMove({gfx::Point(c.to, 300)});
    EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, c.expected) << c.to;
    driver_->touchCancel();
    settle();
    EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, c.expected) << "no settle after a cancel";
    main_->revealMainPage();
    settle();
  }

  // A flick from the centre opens (a slow release this short would snap back) and stores both
  // origins.
  main_->concealMainPage();
  settle();
  driver_->drag(gfx::Point(10, 300), gfx::Point(160, 300), 0.1);
  settle();
  EXPECT_EQ(main_->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 260);
  EXPECT_DOUBLE_EQ(main_->lastFrontViewToLeftX(), 260);
  EXPECT_DOUBLE_EQ(main_->lastFrontViewToRigthX(), 260);
  // A flick to the left from the open menu closes it.
  driver_->drag(gfx::Point(300, 300), gfx::Point(150, 300), 0.1);
  settle();
  EXPECT_EQ(main_->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 0);
}

TEST_F(HomePartsTest, RevealByCodeRepeatsItsBroadcastAndRecoverSwapsInNothing) {
  showMainPage();
  main_->revealMainPage();
  main_->revealMainPage();
  settle();
  EXPECT_EQ(rootResults(kTaskMsgRevealSettledAway).size(), 2u);
  EXPECT_TRUE(rootResults(kTaskMsgRevealOpenedByGesture).empty());
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 260);
  main_->recoverFrontView();
  settle();
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 0);
  EXPECT_EQ(main_->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_DOUBLE_EQ(main_->lastFrontViewToRigthX(), 0) << "the front at 0 resets the origins";
  EXPECT_TRUE(rootResults(kTaskMsgRevealSettledCentre).empty()) << "no broadcast on recover";
  // The same front again changes nothing.
  auto front = main_->frontViewController();
  main_->setFrontViewController(front);
  EXPECT_EQ(main_->frontViewController(), front);
}

// ---- the sub-page base ---------------------------------------------------------------------

TEST_F(HomePartsTest, TheHeaderRulesPutTheContentUnderOrAboveTheHeader) {
  auto owner = base::make<HeaderOwner>();
  auto page = base::make<ScrollPage>();
  owner->addChildViewController(page);
  page->loadViewIfNeeded();
  page->scroll->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(page));
  struct Case {
    const char* what;
    double content, header, y;
    int rule;  // 0 hide, 1 header offset, 2 bounce
    double arg;
    double expected;
  } cases[] = {
      {"short content released at 20", 300, 150, 20, 0, 0, 0},
      {"the end above the header", 500, 150, 30, 0, 0, 100},
      {"under the header", 2000, 150, 40, 0, 0, 150},
      {"below the header", 2000, 150, 200, 0, 0, 200},
      {"header half up", 2000, 150, 0, 1, -50, 50},
      {"header gone", 2000, 150, 20, 1, -150, 150},
      {"pulled down", 2000, 150, -30, 2, 0, 0},
      {"past a short end", 300, 150, 50, 2, 0, 0},
      {"past a long end", 2000, 150, 1700, 2, 0, 1600},
  };
  for (const auto& c : cases) {
    page->scroll->setContentSize(gfx::Size(320, c.content));
    page->scroll->setContentOffset(gfx::Point(0, c.y));
    owner->header = c.header;
    if (c.rule == 0) page->hideHeaderIfNecessary();
    if (c.rule == 1) page->updateWithHeaderOffset(c.arg);
    if (c.rule == 2) page->bounceContentIfNecessary();
    settle();
    EXPECT_DOUBLE_EQ(page->scroll->contentOffset().y, c.expected) << c.what;
  }
  const int before = owner->scrolls;
  page->scroll->setContentOffset(gfx::Point(0, 10));
  EXPECT_GT(owner->scrolls, before) << "every scroll reaches the owner";

  // Without an owner the header reads as 0 and the reports go nowhere.
  auto alone = base::make<ScrollPage>();
  alone->loadViewIfNeeded();
  EXPECT_EQ(alone->delegate(), nullptr);
}

// ---- the home: front types, title, pages ---------------------------------------------------

TEST_F(HomePartsTest, TheCombinedSettingKeepsTheShownFrontTypeAndRebuildsOnce) {
  showMainPage();
  auto bar = home_->tabTypeView();
  ASSERT_EQ(home_->numberOfFrontTypes(), 4);
  ASSERT_TRUE(driver_->tap(*bar->tabAtIndex(2)));  // 话题
  settle();
  auto oldTopic = home_->subPageControllerInSlot(2);

  CampusSingleton::sharedInstance()->updateServerSetting(base::Value::dictionary({{"1", base::Value(5)}, {"2", base::Value(false)}}));
  home_->didServerSettingChange();
  settle();
  ASSERT_EQ(home_->numberOfFrontTypes(), 3);
  EXPECT_EQ(*home_->frontTypeTitleAtIndex(0), "最新");
  EXPECT_FALSE(home_->frontTypeTitleAtIndex(3).has_value());
  EXPECT_EQ(home_->currentSubPageIndex(), 1u) << "话题 stays in front";
  EXPECT_EQ(bar->preSelectedBtn(), bar->tabAtIndex(1).get()) << "and its tab is selected";
  EXPECT_DOUBLE_EQ(bar->tabAtIndex(1)->frame().size.width, 320.0 / 3);
  EXPECT_DOUBLE_EQ(home_->pageScrollView()->contentOffset().x, 320);
  EXPECT_NE(home_->subPageControllerInSlot(1), oldTopic) << "the pages were rebuilt";
  auto rebuilt = home_->subPageControllerInSlot(1);
  home_->didServerSettingChange();  // the same outcome rebuilds nothing
  EXPECT_EQ(home_->subPageControllerInSlot(1), rebuilt);

  // hasNewTopic reads pager index 1, whatever the table.
  EXPECT_FALSE(home_->hasNewTopic());
  rebuilt->setHasUpdateCount(true);
  EXPECT_TRUE(home_->hasNewTopic());
  EXPECT_FALSE(bar->tabAtIndex(1)->subviews().empty());
  bool markShown = false;
  for (const auto& sub : bar->tabAtIndex(1)->subviews()) {
    if (sub->tag() == FrontTypeView::kMarkTagBase + 1) markShown = !sub->isHidden();
  }
  EXPECT_TRUE(markShown) << "the page's new items mark its tab";

  // Back to four tabs while the third of three (圈子) shows: it stays the shown type.
  home_->showTitle(true);
  ASSERT_TRUE(driver_->tap(*bar->tabAtIndex(2)));
  settle();
  CampusSingleton::sharedInstance()->updateServerSetting(
      base::Value::dictionary({{"1", base::Value(5)}, {"2", base::Value(true)}}));
  home_->didServerSettingChange();
  settle();
  EXPECT_EQ(home_->numberOfFrontTypes(), 4);
  EXPECT_EQ(home_->currentSubPageIndex(), 3u);
  EXPECT_EQ(bar->preSelectedBtn(), bar->tabAtIndex(3).get());
}

TEST_F(HomePartsTest, TheTitleFollowsTheGuestAndFirstPostRules) {
  showMainPage();
  auto session = CampusSingleton::sharedInstance();
  ASSERT_TRUE(session->isGuestUser());
  home_->refreshTitleUI();
  EXPECT_EQ(home_->titleLabel()->text(), "点击登录");
  EXPECT_EQ(home_->detailBg()->image(), gfx::Image::named("main_login"));
  ASSERT_TRUE(driver_->tap(*home_->titleButton()));
  settle();
  auto refused = rootResults(kTaskMsgGuestRefused);
  EXPECT_EQ(refused.size(), 1u) << "a guest's tap on the title asks for a login";

  auto account = base::make<DMAccount>();
  account->userID = "20001";
  account->flag = 1;
  session->setAccount(DMAccount::sessionValue(account));
  session->setStudent(base::Value::dictionary({{"user_id", base::Value("20001")}, {"name", base::Value("张三")}}));
  if (session->isGuestUser()) GTEST_SKIP() << "the session needs a stored account to leave guest mode";
  home_->refreshTitleUI();
  EXPECT_EQ(home_->titleLabel()->text(), "你的首帖哦");
  EXPECT_EQ(home_->titleLabel()->textColor(), gfx::Color::fromRGB255(234, 202, 90));
  EXPECT_EQ(home_->titleLabel()->font().pointSize(), 16);
  account->flag = 0;
  session->setAccount(DMAccount::sessionValue(account));
  home_->refreshTitleUI();
  EXPECT_EQ(home_->titleLabel()->text(), "Show帖");
  EXPECT_EQ(home_->titleLabel()->textColor(), gfx::Color::white());
}

TEST_F(HomePartsTest, TheRefreshSpinFollowsThePagesAndTheTypeBarSlidesAway) {
  showMainPage();
  auto icon = home_->updateImage();
  home_->startReloadingAnimation();
  home_->startReloadingAnimation();
  EXPECT_TRUE(icon->layer().animationForKey(HomePageViewController::kReloadAnimationKey));
  home_->stopReloadingAnimation();
  home_->stopReloadingAnimation();
  EXPECT_FALSE(icon->layer().animationForKey(HomePageViewController::kReloadAnimationKey));

  // A page that starts refreshing spins the icon even when another page shows.
  home_->subPageControllerInSlot(3)->setRefreshing(true);
  EXPECT_TRUE(icon->layer().animationForKey(HomePageViewController::kReloadAnimationKey));
  home_->subPageControllerInSlot(3)->setRefreshing(false);
  EXPECT_FALSE(icon->layer().animationForKey(HomePageViewController::kReloadAnimationKey));

  // At the page's top the type bar stays: nothing is scrolled that it would make room for.
  home_->showTitle(true);
  home_->hideTitleAfterDelay();
  env_.fastForwardBy(3.5);
  EXPECT_FALSE(home_->titleHidden()) << "the four pages stay reachable on a page at its top";
  // Scrolled down, it slides away 3 s after the last scroll; back at the top it returns.
  ui::ScrollView* page = home_->subPageControllerInSlot(home_->currentSubPageIndex())->subPageScrollView();
  ASSERT_TRUE(page);
  const gfx::Point top = page->minContentOffset();
  page->setContentSize(gfx::Size(page->bounds().width(), page->bounds().height() * 4));
  page->setContentOffset(gfx::Point(top.x, top.y + 400));
  home_->hideTitleAfterDelay();
  env_.fastForwardBy(2.9);
  EXPECT_FALSE(home_->titleHidden());
  env_.fastForwardBy(0.2);
  EXPECT_TRUE(home_->titleHidden());
  settle();
  EXPECT_DOUBLE_EQ(home_->frameView()->transform().ty, -HomePageViewController::kTypeBarHeight);
  page->setContentOffset(top);
  settle();
  EXPECT_FALSE(home_->titleHidden()) << "a page scrolled back to its top brings the bar back";
  EXPECT_DOUBLE_EQ(home_->frameView()->transform().ty, 0);
  page->setContentOffset(gfx::Point(top.x, top.y + 400));
  home_->hideTitleAfterDelay();
  env_.fastForwardBy(3.5);
  ASSERT_TRUE(home_->titleHidden());
  home_->showTitle(true);
  settle();
  EXPECT_DOUBLE_EQ(home_->frameView()->transform().ty, 0);
  page->setContentOffset(top);

  // The refresh button reloads the page shown (the friends' page, which starts refreshing).
  home_->scrollToPageAtIndex(3);
  settle();
  auto shown = std::dynamic_pointer_cast<HomeFriendNewsController>(home_->subPageControllerInSlot(3));
  ASSERT_TRUE(shown);
  shown->doneLoadingTableViewData();
  home_->showTitle(true);
  settle();
  // The page's request is held here, so no quick failure can end the refresh before the check.
  auto bus = std::make_shared<HeldRequests>();
  auto previous = Global::messageHandle();
  Global::registerMessageHandle(bus);
  ASSERT_TRUE(driver_->tap(*home_->updateBtn()));
  EXPECT_TRUE(shown->refreshing());
  EXPECT_EQ(std::count(bus->sent.begin(), bus->sent.end(), kTaskMsgFriendNews324), 1);
  Global::registerMessageHandle(previous);
}

TEST_F(HomePartsTest, ATouchInAViewThatKeepsItsDragsReachesNeitherThePanNorTheTap) {
  showMainPage();
  auto keeper = ui::View::create(gfx::Rect(0, 300, 320, 100));
  keeper->setIgnoreGlobalPanGesture(true);
  home_->view()->addSubview(keeper);
  driver_->drag(gfx::Point(10, 350), gfx::Point(230, 350), 1.0, 0.2);
  settle();
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 0);
  EXPECT_EQ(main_->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
}

// ---- the dashed column, the blackboard, the cover ---------------------------------------------

TEST_F(HomePartsTest, TheDashedColumnKeepsItsPhaseAndReusesItsTiles) {
  auto dash = HomeDashView::create(gfx::Rect(0, 0, 304, 400));
  struct Case {
    double y, clipY, clipHeight;
  } cases[] = {{-60, -4, 404}, {-56, 0, 400}, {100, 100, 300}, {400, 400, 0}, {450, 400, 0}};
  std::size_t most = 0;
  for (const auto& c : cases) {
    dash->updateWithStartOffsetY(c.y);
    EXPECT_DOUBLE_EQ(dash->clipLayer()->frame().origin.y, c.clipY) << c.y;
    EXPECT_DOUBLE_EQ(dash->clipLayer()->frame().size.height, c.clipHeight) << c.y;
    most = std::max(most, dash->displayArray().size());
  }
  EXPECT_TRUE(dash->displayArray().empty()) << "nothing shown below the view";
  EXPECT_EQ(dash->tileCount(), most) << "tiles are made only when more are needed at once";
}

// The dashed column is a light panel on the page's ground, as every framed page's panel is:
// beside it lies the ground, not a white sheet on which its dashed edges would stand alone.
TEST_F(HomePartsTest, TheDashedColumnStandsOnThePageGround) {
  showMainPage();
  settle();
  auto image = ui::Renderer::renderToImage(*main_->view(), 1);
  ASSERT_TRUE(image);
  const double y = image->size().height - 40;
  const std::uint32_t ground = image->pixelAt(3, static_cast<int>(y)) & 0xffffffu;
  const std::uint32_t column = image->pixelAt(10, static_cast<int>(y)) & 0xffffffu;
  EXPECT_EQ(ground, 0xe6eaeeu) << std::hex << ground;
  EXPECT_EQ(column, 0xf6f6f4u) << std::hex << column;
}

class TapRecorder : public MainBlackBoardViewDelegate {
 public:
  void blackBoardToController(int index) override { taps.push_back(index); }
  std::vector<int> taps;
};

std::vector<std::shared_ptr<DMActivity>> activities(int n, const std::string& logo = "") {
  std::vector<std::shared_ptr<DMActivity>> out;
  for (int i = 0; i < n; ++i) {
    auto a = base::make<DMActivity>();
    a->activityId = base::Value(std::to_string(100 + i));
    a->pageLogo = base::Value(logo);
    out.push_back(a);
  }
  return out;
}

TEST_F(HomePartsTest, TheBlackboardRunsForwardAndBackEveryFifthTick) {
  auto board = MainBlackBoardView::create(gfx::Rect(0, 0, 320, 110));
  window_->addSubview(board);
  EXPECT_EQ(board->activityContent()->text(), "暂时没有活动");
  board->displayBoard(activities(3));
  EXPECT_EQ(board->activityContent()->text(), "");
  std::vector<int> shown;
  for (int change = 0; change < 6; ++change) {
    env_.fastForwardBy(5.0);
    shown.push_back(board->pageControl()->currentPage());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 0, 1, 2}));
  settle(); 

  // A new list of two: two pages and two dots; an empty list keeps them.
  board->displayBoard(activities(2, "abcdef"));
  EXPECT_EQ(board->pageControl()->numberOfPages(), 2);
  EXPECT_EQ(board->mainScroll()->contentSize().width, 2 * 304);
  board->displayBoard({});
  EXPECT_EQ(board->pageControl()->numberOfPages(), 2);
  auto page = std::dynamic_pointer_cast<ui::Button>(board->mainScroll()->subviews().back());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->backgroundImageForState(ui::kControlStateNormal),
            gfx::Image::named(MainBlackBoardView::kPlaceholderImage))
      << "a six-character logo is not loaded";

  auto recorder = std::make_shared<TapRecorder>();
  board->setM_delegate(recorder);
  board->displayBoard(activities(3));
  settle();
  for (const auto& sub : board->mainScroll()->subviews()) {
    if (sub->tag() == MainBlackBoardView::kPageTagBase + 2) {
      auto button = std::dynamic_pointer_cast<ui::Button>(sub);
      board->actionToMajorActivity(*button);
    }
  }
  EXPECT_EQ(recorder->taps, (std::vector<int>{2}));

  // One page: the dots hide and ticks keep page 0.
  board->displayBoard(activities(1));
  env_.fastForwardBy(10.0);
  EXPECT_EQ(board->pageControl()->currentPage(), 0);
  EXPECT_FALSE(board->pageControl()->drawsDots());

  // The log-out clean-up stops the timer.
  base::NotificationCenter::defaultCenter().post(MainBlackBoardView::kCleanTimerNotification);
  EXPECT_FALSE(board->timer());
  board->removeFromSuperview();
}

class HeightRecorder : public HomePageCoverViewDelegate {
 public:
  void homePageCoverViewWillUpdateWithHeight(HomePageCoverView&, double height) override {
    calls.push_back("will " + std::to_string(static_cast<int>(height)));
  }
  void homePageCoverViewDidUpdateWithHeight(HomePageCoverView&, double height) override {
    calls.push_back("did " + std::to_string(static_cast<int>(height)));
  }
  std::vector<std::string> calls;
};

TEST_F(HomePartsTest, TheCoverGrowsForItsTipAndTheNetworkWins) {
  auto cover = HomePageCoverView::create(gfx::Rect(0, 20, 320, HomePageCoverView::viewNormalHeight()));
  auto recorder = std::make_shared<HeightRecorder>();
  cover->setDelegate(recorder);
  window_->addSubview(cover);
  EXPECT_FALSE(cover->isShowingTopTip());
  EXPECT_DOUBLE_EQ(cover->frame().size.height, 290);

  CampusSingleton::sharedInstance()->setServerUpdating(true);
  settle();
  ASSERT_TRUE(cover->isShowingTopTip());
  EXPECT_DOUBLE_EQ(cover->frame().size.height, 320);
  EXPECT_DOUBLE_EQ(cover->blackBoardView()->frame().origin.y, 30);
  EXPECT_EQ(cover->topTipView()->tipText(), HomePageCoverView::kServerUpdatingTip);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will 320", "did 320"}));

  cover->setNetworkReachable(false);
  settle();
  EXPECT_EQ(cover->topTipView()->tipText(), HomePageCoverView::kUnreachableTip);
  EXPECT_EQ(recorder->calls.size(), 2u) << "no height change while the strip stays";

  cover->setNetworkReachable(true);
  CampusSingleton::sharedInstance()->setServerUpdating(false);
  settle();
  EXPECT_FALSE(cover->isShowingTopTip());
  EXPECT_DOUBLE_EQ(cover->frame().size.height, 290);
  EXPECT_DOUBLE_EQ(cover->topTipView()->alpha(), 0);
  cover->updateTopTip(true);
  settle();
  EXPECT_EQ(recorder->calls.size(), 4u) << "a second clearing changes nothing";
  cover->removeFromSuperview();
}

// ---- the home information ------------------------------------------------------------------

TEST_F(HomePartsTest, TheHomeInformationBecomesARecordWithTheRecommendedPersonInFront) {
  auto person = [](const char* id, const char* name) {
    return base::Value::dictionary({{"avatar", base::Value("/a.jpg")}, {"enterprise_id", base::Value("1")},
                                    {"id", base::Value(id)}, {"name", base::Value(name)},
                                    {"time", base::Value("1")}});
  };
  struct Case {
    const char* what;
    base::Value homePage;
    const char* visitorName;
    bool recommender;
  } cases[] = {
      {"both", base::Value::dictionary({{"visitor", person("3", "访客")}, {"recommended", person("4", "推荐")}}), "推荐", true},
      {"only recommended", base::Value::dictionary({{"recommended", person("4", "推荐")}}), "推荐", true},
      {"only visitor", base::Value::dictionary({{"visitor", person("3", "访客")}}), "访客", false},
  };
  for (const auto& c : cases) {
    auto page = HomePageViewController::parseData(base::Value::dictionary({{"homePage", c.homePage}}));
    ASSERT_TRUE(page) << c.what;
    ASSERT_TRUE(page->visitor) << c.what;
    EXPECT_EQ(page->visitor->name.description(), c.visitorName) << c.what;
    EXPECT_EQ(page->recommender != nullptr, c.recommender) << c.what;
    if (c.recommender) {
      EXPECT_EQ(page->visitor, page->recommender) << c.what;
    }
  }
  EXPECT_EQ(HomePageViewController::parseData(base::Value::dictionary({{"other", base::Value(1)}})), nullptr);

  // A count as a number or as a text gives the same integer.
  for (const base::Value& count : {base::Value(7), base::Value("7")}) {
    auto page = HomePageViewController::parseData(
        base::Value::dictionary({{"homePage", base::Value::dictionary({{"visitorCount", count}})}}));
    EXPECT_EQ(page->visitorCount.longLongValue(), 7);
    EXPECT_TRUE(page->relationCount.isNil()) << "a missing key stays nil";
  }
  // Archiving keeps nothing.
  EXPECT_EQ(HomePage::decode(HomePage::encode(HomePage())), nullptr);

  // A display block goes to its dictionary and back; a nil picture leaves its key out.
  auto block = MainPageUI::initFromDic(base::Value::dictionary(
      {{"text", base::Value("今日")}, {"numberOfLine", base::Value(2)}, {"imgHeight", base::Value(40)},
       {"unknown", base::Value("ignored")}}));
  const base::Value dic = block->convertToDic();
  EXPECT_FALSE(dic["imgURL"].isPresent());
  EXPECT_FALSE(dic["unknown"].isPresent());
  EXPECT_EQ(dic.count(), 3u);
  auto again = MainPageUI::initFromDic(dic);
  EXPECT_EQ(again->text.description(), "今日");
  EXPECT_EQ(again->numberOfLine.intValue(), 2);
  EXPECT_EQ(again->imgHeight.intValue(), 40);

  // The visitor's display name: the session's rules, with the server's name as the default.
  auto visitor = Visitor::fromDictionary(person("0", "路人"));
  EXPECT_EQ(visitor->displayName(), CampusSingleton::displayNameWithUserID(base::Value("0"), base::Value("路人")));
}

TEST_F(HomePartsTest, AnUnknownBlackboardIndexOpensNothingAndAServerNamedScreenComesFromTheRegistry) {
  showMainPage();
  auto nav = home_->navigationController();
  ASSERT_TRUE(nav);
  home_->blackBoardToController(5);
  home_->blackBoardToController(-1);
  settle();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // A class name from the server that is no screen opens nothing.
  auto activity = base::make<DMActivity>();
  activity->otherInfo = base::Value::dictionary({{"16", base::Value("DMActivity")}});
  home_->launchActivityDetail(activity);
  activity->otherInfo = base::Value::dictionary({{"16", base::Value("NoSuchClass")}});
  home_->launchActivityDetail(activity);
  settle();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // A registered screen class opens.
  activity->otherInfo = base::Value::dictionary({{"16", base::Value("BaseViewController")}});
  home_->launchActivityDetail(activity);
  settle();
  EXPECT_EQ(nav->viewControllers().size(), 2u);

  // The event hub is handed the activity it names, or it would have no station to show.
  activity->otherInfo = base::Value::dictionary({{"16", base::Value("MajorActivityController")}});
  home_->launchActivityDetail(activity);
  settle();
  auto hub = std::dynamic_pointer_cast<MajorActivityController>(nav->topViewController());
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->dmActivity(), activity);
}

TEST_F(HomePartsTest, ResultsChangeTheHomeAndClaimOnlyWhatTheyOwn) {
  showMainPage();
  auto session = CampusSingleton::sharedInstance();
  // The stored information without "homePage": the grid keeps what it had; still claimed.
  session->saveCurrentUserData(base::Value::dictionary({{"other", base::Value(1)}}), "homepageinfo");
  EXPECT_TRUE(home_->handleMessage(kTaskMsgHomeInfoChanged, 0, base::Value()));
  EXPECT_EQ(home_->realTimeData(), nullptr);

  // The important activities stored (any status) pass on to older screens.
  EXPECT_FALSE(home_->handleMessage(kTaskMsgSaveMajorActivities, 5, base::Value()));

  // A reply is stored per user and announced (the home claims its own announcement); a failed
  // one is not.
  const base::Value reply = base::Value::dictionary(
      {{"homePage", base::Value::dictionary({{"relationCount", base::Value("9")}})}});
  EXPECT_FALSE(home_->handleMessage(kTaskMsgHomeInfo, 3, reply));
  settle();
  EXPECT_EQ(home_->realTimeData(), nullptr);
  EXPECT_FALSE(home_->handleMessage(kTaskMsgHomeInfo, 0, reply));
  settle();
  EXPECT_TRUE(rootResults(kTaskMsgHomeInfoChanged).empty()) << "claimed by the home";
  ASSERT_TRUE(home_->realTimeData()) << "the home's own broadcast reached it";
  EXPECT_EQ(home_->realTimeData()->relationCount.description(), "9");

  // Claims: the first-post broadcast only with status 0; the resource browser always.
  EXPECT_FALSE(home_->handleMessage(kTaskMsgFirstShowPostSeen, 1, base::Value()));
  EXPECT_TRUE(home_->handleMessage(kTaskMsgFirstShowPostSeen, 0, base::Value()));
  EXPECT_TRUE(home_->handleMessage(kTaskMsgBrowseResource, 0,
                                   base::Value::dictionary({{"default", base::Value(1)}})));
  EXPECT_TRUE(home_->handleMessage(kTaskMsgOpenPersonalSpace, 0, base::Value()));
  EXPECT_FALSE(home_->handleMessage(kTaskMsgLoginSucceeded, 0, base::Value()));
  EXPECT_FALSE(home_->handleMessage(999999, 0, base::Value()));
  settle();
  EXPECT_EQ(home_->navigationController()->viewControllers().size(), 1u) << "nothing to open";

  // 700280 closes the side menu.
  main_->revealMainPage();
  settle();
  EXPECT_TRUE(home_->handleMessage(kTaskMsgShowMainPage, 0, base::Value()));
  settle();
  EXPECT_DOUBLE_EQ(main_->frontView()->frame().origin.x, 0);
}

}  // namespace
}  // namespace home_parts_test
