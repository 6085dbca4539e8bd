// The home's component launcher and quick-launch grid, driven like a user: components open
// their screens (from the class registry, placeholders for features still to come) with the
// guest, school and review rules; grid cells are tapped and held through the touch driver; the
// grid is rendered and probed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/AppComponent/AppComponentItem.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "TabrinData/DataModel/DMTelecomInfo.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Login/NewLoginController.h"
#include "UI/Login/NewLoginView.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Home/Model/HomePage.h"
#include "UI/Visitor/Controllers/VisitorContainerController.h"
#include "UI/Visitor/Controllers/VisitorListController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace home_components_test {
namespace {

using controls_test::probe;
using Types = std::vector<int>;

// The home as the launcher sees it: a screen at the bottom of the navigation stack carrying
// the grid.
class HomeStandIn : public BaseViewController {};

// Puts a launcher, a grid and a bare home screen together on the framework fixture's navigation
// stack. Tests change the session through logIn, act through launch or the touch driver, and read
// the outcome from the stack, the toasts, the reveal count and the messages that reached the root.
class HomeComponentsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session is dropped before anything reads it, so no user from an earlier test is carried
    // in. The version text set next keeps the grid out of review mode.
    CampusSingleton::releaseInstance();
    CampusSingleton::setVersionControl("320");
    base::Settings::set("download_host", base::Value("http://127.0.0.1:1"));
    StandInScreen::registerStandIns();
    // A toast asked for immediately is recorded with an added "!", so one string comparison covers
    // both the words and the flag.
    savedToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts.push_back(text + (immediately ? "!" : "")); });
    home = base::make<HomeStandIn>();
    show(home);
    grid = QuickLaunchView::create(gfx::Rect(16, 110, 288, 160));
    home->view()->addSubview(grid);
    launcher = base::make<AppComponentLauncher>();
    launcher->setHomeScreen(home);
    launcher->setNavigationController(nav_);
    launcher->setRevealMainPage([this] { ++reveals; });
  }
  // The launcher, the grid and the home go first, while the session and settings they were used
  // with still exist. The shared state is then cleared so that the next test starts from nothing.
  void TearDown() override {
    launcher.reset();
    grid.reset();
    home.reset();
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    CampusSingleton::setVersionControl("");
    CampusSingleton::releaseInstance();
    base::Settings::reset();
    ui::AlertPresenter::resetForTesting();
    FrameworkTest::TearDown();
  }
  // With no argument the student is user 20001 in school group 12. A caller's own dictionary
  // replaces that student entirely, but the account remains 20001, so a test for another user must
  // set the account as well.
  void logIn(base::Value student = {}, bool zaza = false) {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    account->isZaZaStuent = zaza;
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    if (student.isNil()) {
      student = base::Value::dictionary({{"user_id", "20001"}, {"name", "小明"}, {"school_group_id", "12"},
                                         {"school_short_name", "南大"}});
    }
    session->setStudent(student);
  }
  std::string topName() const {
    auto top = nav_->topViewController();
    return top ? top->className() : "";
  }
  // Component types are 16 bits wide, so 65535, the log-out, is the largest that fits. Settling
  // afterwards lets the opened screen or the posted message arrive before the test looks.
  void launch(int type) {
    launcher->launchAppComponent(static_cast<std::uint16_t>(type));
    settle();
  }
  // The grid's components after an order is shown.
  Types shown() const {
    // The types are copied into ints so that they compare with a plain list. Position i is cell i;
    // the leaderboard cell is not among them.
    Types out;
    for (auto t : grid->displayTypes()) out.push_back(t);
    return out;
  }

  std::shared_ptr<HomeStandIn> home;
  std::shared_ptr<QuickLaunchView> grid;
  std::shared_ptr<AppComponentLauncher> launcher;
  std::vector<std::string> toasts;
  int reveals = 0;
  ResourceHandler::ToastPresenter savedToasts_;
};

TEST_F(HomeComponentsTest, EachComponentOpensItsScreenFromTheRegistryWithTheGuestRule) {
  struct Case {
    int type;
    bool guest;
    const char* screen;  // "" : nothing opens
    bool refused;        // 700050 reached the root
  };
  // Types 7 and 28 open for guests too, while 1, 13 and 14 appear once for each kind of user. Type
  // 34 opens nothing for a logged-in user and is no refusal, so an empty screen name alone does
  // not mean the guest rule was applied.
  const std::vector<Case> cases = {
      {1, false, "FindFriendController", false},  {1, true, "", true},
      {7, true, "TeamContainerController", false}, {28, true, "NovelThingsViewController", false},
      {13, false, "CreditsManagerContainer", false}, {13, true, "", true},
      {19, false, "AppMarketController", false},    {20, false, "AppMarketController", false},
      {34, false, "", false},                       {65535, true, "", true},
      {30001, true, "", true},                      {14, true, "", true},
      {14, false, "ClassListContainerController", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A guest here is an empty student together with account "0". Both are set on each pass
    // because the case before may have logged a user in.
    if (c.guest) {
      CampusSingleton::sharedInstance()->setStudent(base::Value::dictionary());
      CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "0"}}));
    } else {
      logIn();
    }
    // Cleared before each launch, so the refusal count below belongs to this case alone.
    root_->results.clear();
    launch(c.type);
    EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), c.refused ? 1u : 0u);
    if (*c.screen) {
      ASSERT_EQ(topName(), c.screen);
      auto container = std::dynamic_pointer_cast<TabrinContainerController>(nav_->topViewController());
      if (std::string(c.screen) == "NovelThingsViewController") {
        EXPECT_FALSE(container) << "the board draws its own bar: no left item to set";
        // The continue skips the pop at the end of the loop, so this branch has to return to the
        // home itself.
        nav_->popToRootViewControllerAnimated(false);
        settle();
        continue;
      }
      ASSERT_TRUE(container);
      EXPECT_EQ(container->navibarLeftItemType(), TabrinContainerController::kLeftItemHome)
          << "opened from the home: the home item";
      // The components still to come open their stand-ins.
      if (auto placeholder = std::dynamic_pointer_cast<StandInScreen>(container)) {
        EXPECT_EQ(placeholder->standsForName(), c.screen);
        EXPECT_EQ(placeholder->captionLabel()->text(), StandInScreen::kComingSoon) << "no developer text";
      }
    } else {
      EXPECT_EQ(nav_->topViewController(), home);
    }
    // The next case needs the home on top again, since the home item on the left is given only to
    // screens opened directly from it.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  // A screen opened while another covers the home gets no automatic left item.
  logIn();
  // The first launch leaves the team screen on the stack, so the second one starts with the home
  // covered.
  launch(7);
  launch(11);
  auto second = std::dynamic_pointer_cast<TabrinContainerController>(nav_->topViewController());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->navibarLeftItemType(), 0);
}

TEST_F(HomeComponentsTest, SpecialPathsToastBroadcastOpenPagesAndLogOut) {
  // Group "0" counts as having no school group, which type 15 needs below, while the customized
  // address gives type 29 a page to open.
  logIn(base::Value::dictionary({{"user_id", "20001"}, {"school_group_id", "0"}, {"school_short_name", "南大"},
                                 {"school_customized_url", "http://127.0.0.1:1/school.html"}}));
  launch(25);
  EXPECT_EQ(toasts, std::vector<std::string>{"该功能尚未开放，敬请期待!!"});

  root_->results.clear();
  // The web page is not pushed by the launcher but asked of the root, so the evidence is the
  // message and its argument.
  launch(41);
  ASSERT_EQ(root_->results.size(), 1u);
  EXPECT_EQ(root_->results[0].type, kTaskMsgOpenWebPage);
  const base::Value page = root_->results[0].arg;
  // A search that may match only at position 0 is a starts-with test; the query after the question
  // mark is left open.
  EXPECT_EQ(page["url"].stringValue().rfind("http://127.0.0.1:1/zfb/qq/qqmoney.html?", 0), 0u);
  EXPECT_EQ(page["title"].stringValue(), "购买Q币");
  EXPECT_TRUE(page["fullContent"].boolValue());

  launch(22);
  auto guide = std::dynamic_pointer_cast<HelpInfoWebContainer>(nav_->topViewController());
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->titleStr(), "新人宝典");
  // The address is the download host from the fixture followed by the page's path, so the host has
  // to be set before the launch.
  EXPECT_EQ(guide->urlStr(), "http://127.0.0.1:1/rules/newcomers.html");
  nav_->popToRootViewControllerAnimated(false);
  settle();

  launch(29);  // the school's own page, never the campus menu
  auto school = std::dynamic_pointer_cast<HelpInfoWebContainer>(nav_->topViewController());
  ASSERT_TRUE(school);
  EXPECT_EQ(school->titleStr(), "南大");
  EXPECT_TRUE(school->fullContent());
  nav_->popToRootViewControllerAnimated(false);
  settle();

  root_->results.clear();
  launch(15);  // no school group: the registration screens
  EXPECT_EQ(rootResults(kTaskMsgShowRegistration).size(), 1u);
  EXPECT_EQ(nav_->topViewController(), home);

  // Log-out asks first: 取消 keeps the session, 确定 sets the flag and posts the clean-up notice.
  int cleanups = 0;
  // Counting, where a flag would do for the refusal, also shows that confirming posts the notice
  // exactly once.
  auto observer = base::NotificationCenter::defaultCenter().addObserver(
      {}, "CleanupAppGlobalResource", nullptr, [&](const base::Notification&) { ++cleanups; });
  launch(65535);
  auto question = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(question) << "the log-out asks before it ends the session";
  EXPECT_EQ(question->message(), "确定要注销吗？");
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("取消"));
  settle();
  EXPECT_FALSE(CampusSingleton::sharedInstance()->logoutFlag());
  EXPECT_EQ(cleanups, 0);
  // Answering 取消 closed the first question, so the log-out has to be launched again to get a
  // second one.
  launch(65535);
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
  settle();
  EXPECT_TRUE(CampusSingleton::sharedInstance()->logoutFlag());
  EXPECT_EQ(cleanups, 1);
}

TEST_F(HomeComponentsTest, TheSideMenuChoicePopsToTheHomeAndARealNameUnderReviewKeepsTheMenuOpen) {
  // A verifyState of "1" is what makes the real-name component, type 23, answer with the toast
  // about a pending check.
  logIn(base::Value::dictionary({{"user_id", "20001"}, {"verifyState", "1"}, {"school_group_id", "12"}}));
  auto manager = AppComponentManager::sharedManager();
  manager->setDelegate(launcher);
  launch(7);
  ASSERT_EQ(topName(), "TeamContainerController");
  // The launcher writes its answer here: true lets the side menu close, false keeps it open. It is
  // still true when the second choice is made, so that choice must actively write false.
  bool hide = true;
  launcher->didSelectRearSubMenuWithComponentType(28, &hide);
  settle();
  EXPECT_TRUE(hide);
  // Two screens are the home and the new one; without the pop the team screen would still be
  // between them and the count would be 3.
  ASSERT_EQ(nav_->viewControllers().size(), 2u) << "popped to the home, then opened";
  EXPECT_EQ(topName(), "NovelThingsViewController");

  launcher->didSelectRearSubMenuWithComponentType(23, &hide);
  settle();
  EXPECT_FALSE(hide);
  // The recorded text has no added "!", so this toast was not asked for immediately.
  EXPECT_EQ(toasts, std::vector<std::string>{"已提交认证，正在审核。。。"});
  EXPECT_EQ(topName(), "NovelThingsViewController") << "nothing opens, nothing is popped";
  launch(23);  // from the grid or another screen: nothing at all
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(HomeComponentsTest, TheCampusCardPromptAsksOnceAWeekAndOnlyAfterANumberIsStored) {
  // The second argument makes this a campus-card student, the kind of user for whom the two query
  // components exist on the grid.
  logIn({}, true);
  auto session = CampusSingleton::sharedInstance();
  launch(30001);
  ASSERT_TRUE(launcher->studentNumberPrompt()) << "the first time: the prompt";
  auto field = launcher->studentNumberPrompt()->textFieldAtIndex(0);
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isFirstResponder()) << "the number field has the keys without a tap";
  EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
  // Three blanks are treated like no input: no time is stored and no screen opens, so the prompt's
  // answer can still be given afterwards.
  launcher->okClick("   ");
  EXPECT_FALSE(session->currentUserDataForKey("DisplayTimeGap").isPresent()) << "an empty number stores nothing";
  EXPECT_EQ(nav_->topViewController(), home);
  // A real number does three things at once: it goes into the current account, it stores the time
  // that the weekly rule reads, and it opens the query that was asked for.
  launcher->okClick("2014001");
  settle();
  EXPECT_EQ(DMAccount::currentAccount()->studentNO, "2014001");
  EXPECT_TRUE(session->currentUserDataForKey("DisplayTimeGap").isPresent());
  EXPECT_EQ(topName(), "ZaZaPayParentController");
  nav_->popToRootViewControllerAnimated(false);
  settle();
  // Within the week: straight to the query.
  env_.fastForwardBy(3600);
  // The prompt was answered for 30001, yet 30002 opens without asking, so both queries share the
  // one stored time.
  launcher->launchAppComponent(30002);
  settle();
  EXPECT_EQ(topName(), "ZaZaCheckInParentController");
}

TEST_F(HomeComponentsTest, TheGridPutsTheSchoolSecondAndFollowsReviewModeAndTheCampusCard) {
  logIn();
  // The closing 0 ends the list. The school's 29 is absent, so the grid puts it second, which
  // pushes 7 past the sixth place.
  const std::uint16_t noSchool[] = {2, 17, 22, 33, 8, 7, 0};
  grid->updateWithComponentOrder(noSchool);
  // Places 2 29 17 22 33 8 (the sixth drops out), shown through the index table 0 3 5 2 1 4.
  EXPECT_EQ(shown(), (Types{2, 22, 8, 17, 29, 33}));
  // Here 29 is already in the list, so it stays first and is not added again: place 0 gives 29 to
  // cell 0, and place 1 gives 2 to cell 4.
  const std::uint16_t schoolFirst[] = {29, 2, 17, 22, 33, 8, 0};
  grid->updateWithComponentOrder(schoolFirst);
  EXPECT_EQ(shown(), (Types{29, 22, 8, 17, 2, 33}));
  // The caption is 四方 followed by the student's school_short_name, 南大 in the default student.
  EXPECT_EQ(grid->cellAtIndex(0)->titleLabel()->text(), "四方南大");

  CampusSingleton::setVersionControl("");  // review mode: 新人宝典 shows as 玩家擂台
  // Only the type changes, not its place: 22 was in cell 1, and 36 now stands there.
  grid->updateWithComponentOrder(noSchool);
  EXPECT_EQ(shown(), (Types{2, 36, 8, 17, 29, 33}));
  CampusSingleton::setVersionControl("320");

  logIn({}, true);  // a campus-card student: the two queries in cells 2 and 3
  grid->updateWithComponentOrder(noSchool);
  // Cells 2 and 3 read places 5 and 2, which the queries take. The remaining 2 29 17 22 then fill
  // places 0 1 3 4, so cell 1 reads 17, cell 4 reads 29 and cell 5 reads 22; 33 and 8 drop out.
  EXPECT_EQ(shown(), (Types{2, 17, 30001, 30002, 29, 22}));

  // The messages cell: always a count, never an icon; types 5 and 7 feed it.
  logIn();
  grid->updateWithComponentOrder(noSchool);
  auto messages = grid->cellAtIndex(0);
  ASSERT_TRUE(messages->countLabel());
  EXPECT_EQ(messages->countLabel()->text(), "0");
  EXPECT_FALSE(messages->imageView());
  // The grid is not given an order again after this, so the cell must follow the data by itself: 3
  // + 2 = 5.
  CampusSingleton::setAppComponentData(base::Value(3), 5);
  CampusSingleton::setAppComponentData(base::Value(2), 7);
  EXPECT_EQ(messages->countLabel()->text(), "5");
  // Nil values take both counts away again before the test ends.
  CampusSingleton::setAppComponentData({}, 5);
  CampusSingleton::setAppComponentData({}, 7);
}

TEST_F(HomeComponentsTest, TappingAndHoldingGridCellsThroughTheTouchDriver) {
  logIn();
  auto manager = AppComponentManager::sharedManager();
  // Statistics must be running before the grid is used: taps are counted and holds are accepted
  // only while they are on.
  manager->startStatisticsWithTargetUser("20001", base::Value::array({}));
  launcher->loadQuickLaunch(grid);
  ASSERT_EQ(shown(), (Types{2, 17, 8, 22, 29, 33}));

  // A tap on cell 1 (17, 活动天地) is counted and opens the activities.
  ASSERT_TRUE(driver_->tap(*grid->cellAtIndex(1)));
  settle();
  EXPECT_EQ(topName(), "ActivityViewController");
  EXPECT_EQ(manager->statMap()->at(17)->count, 1u);
  nav_->popToRootViewControllerAnimated(false);
  settle();

  // Holding cell 3 (22) asks the side menu for a replacement.
  root_->results.clear();
  // The driver presses at a point in window coordinates, so the middle of the cell is converted
  // out of the cell's own space. The point is kept for the last hold of the test.
  const gfx::Point cell3 = grid->cellAtIndex(3)->convertPointToView(
      grid->cellAtIndex(3)->bounds().center(), nullptr);
  // 0.6 seconds is long enough to count as a hold; the 0.3 used further down is not.
  driver_->longPress(cell3, 0.6);
  settle();
  EXPECT_EQ(launcher->modifyingAppComponent(), 22);
  EXPECT_EQ(rootResults(kTaskMsgComponentReplaceAsked).size(), 1u);
  EXPECT_EQ(reveals, 1);
  EXPECT_EQ(nav_->topViewController(), home) << "the release after a hold is no tap";
  // The side menu's pick goes into that slot.
  launcher->didSelectQuickLaunchAppComponent(42);
  // The index table gives cell 3 place 2 of the order, which is why 22 is replaced at index 2
  // there but seen at index 3 on the grid.
  EXPECT_EQ(manager->currentOrder()[2], 42);
  EXPECT_EQ(shown()[3], 42) << "the grid follows the new order";

  // The school entry's cell and the leaderboard cannot be replaced.
  for (int index : {4, 6}) {
    // Cell 4 shows 29, the school entry. Index 6 lies just past the six component cells.
    const auto cell = grid->cellAtIndex(index);
    driver_->longPress(cell->convertPointToView(gfx::Point(3, 3), nullptr), 0.6);
    settle();
  }
  // Still the one reveal from the hold on cell 3, so neither of these holds reached the side menu.
  EXPECT_EQ(reveals, 1);
  // A short hold is a tap; the leaderboard cell opens the ranking.
  const auto rank = grid->cellAtIndex(QuickLaunchView::kRankCell);
  driver_->longPress(rank->convertPointToView(gfx::Point(5, 5), nullptr), 0.3);
  settle();
  EXPECT_EQ(topName(), "FullRankViewController");
  nav_->popToRootViewControllerAnimated(false);
  settle();
  // Statistics off: holding does nothing.
  manager->stopStatistics();
  driver_->longPress(cell3, 0.6);
  settle();
  EXPECT_EQ(reveals, 1);
}

TEST_F(HomeComponentsTest, TheGridsLikeFigureAndAvatarOpenTheirTabsWithTheVisitCount) {
  logIn();
  AppComponentManager::sharedManager()->startStatisticsWithTargetUser("20001", base::Value::array({}));
  launcher->loadQuickLaunch(grid);
  auto page = base::make<HomePage>();
  // The two counts differ on purpose of the check: 37 visits and 12 likes, so passing the wrong
  // one would show up. They arrive as text and are compared as numbers.
  page->visitorCount = base::Value("37");
  page->commendationCount = base::Value("12");
  grid->setRealTimeData(page);
  // The "赞" figure counts likes: it opens the list of who liked; the avatar opens the visits.
  struct Case {
    const char* name;
    ui::Button* button;
    bool praisers;
  };
  // The raw button pointers stay good because the grid, held by the fixture, keeps the buttons for
  // the whole loop.
  const Case cases[] = {{"the 赞 figure", grid->visitorButton().get(), true},
                        {"the latest visitor's avatar", grid->avatarBtn().get(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(driver_->tap(*c.button));
    settle();
    auto visitors = std::dynamic_pointer_cast<VisitorContainerController>(nav_->topViewController());
    ASSERT_TRUE(visitors) << topName();
    // The visit count is expected for both buttons, even when the list of likes is the tab that
    // opens.
    EXPECT_EQ(visitors->visitorCount(), 37);
    ASSERT_TRUE(visitors->visitorList());
    EXPECT_EQ(visitors->visitorList()->visitorCount(), 37) << "the heading does not read 共有0次访问";
    const auto& shown = visitors->currentChildViewController();
    // The two lists are different classes, so both are cast to the common base to give the
    // conditional one type.
    EXPECT_EQ(shown, c.praisers ? std::static_pointer_cast<ui::ViewController>(visitors->praiserList())
                                : std::static_pointer_cast<ui::ViewController>(visitors->visitorList()));
    // Popping returns to the home, so that the grid is uncovered for the next tap.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(HomeComponentsTest, TheGridRendersItsColouredColumns) {
  logIn();
  launcher->loadQuickLaunch(grid);
  settle();
  auto image = controls_test::render(*grid, "home-quick-launch-grid");
  ASSERT_TRUE(image);
  // The bottom-left corner of each cell shows its colour (away from text and icons).
  struct Probe {
    double x, y;
    int r, g, b;
  };
  // The grid is 160 high with four rows, so each row is 40.
  const double rowH = 40;
  // The two columns share 288 minus a gap of 10, so each is 139 wide and the right one starts at
  // 149.
  const double right = (288 - 10) / 2 + 10;
  // Each point is 3 in from the left edge and 3 above the bottom of its row: the first is (3, 37)
  // and the last is (152, 117).
  const std::vector<Probe> probes = {
      {3, rowH - 3, 0x2b, 0x7d, 0x9c},          {3, 2 * rowH - 3, 0x56, 0x7a, 0x8a},
      {3, 3 * rowH - 3, 0x9c, 0x64, 0x00},      {3, 4 * rowH - 3, 0x96, 0x6d, 0x3c},
      {right + 3, rowH - 3, 0x5e, 0x7f, 0x1c},  {right + 3, 2 * rowH - 3, 0xa8, 0x4f, 0x60},
      {right + 3, 3 * rowH - 3, 0x9b, 0x66, 0x67},
  };
  for (const auto& p : probes) {
    EXPECT_TRUE(probe(*image, p.x, p.y).near(p.r, p.g, p.b)) << p.x << "," << p.y << " " << probe(*image, p.x, p.y);
  }
  // The gap runs from 139 to 149, so x = 140 falls just inside it and must show nothing drawn.
  EXPECT_TRUE(probe(*image, 140, 80).clear()) << "the gap between the columns";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(0, 0, 139, 40), 255, 255, 255)) << "a white title";
}

// ---- the publish menu and the tips ----

TEST_F(HomeComponentsTest, ThePublishMenuListsTheKindsOfPostAndOpensTheTopicComposer) {
  logIn();
  auto publish = base::make<HomePublishMenu>();
  std::vector<std::string> opened;
  // The menu reaches the home only through this set of hooks, so the test can record the requests
  // to open a composer without building the real home.
  HomePublishMenu::Home hooks;
  hooks.screen = home;
  hooks.navigation = nav_;
  hooks.handleShowMainPageWithIndex = [&](int kind, bool duel) {
    opened.push_back(std::to_string(kind) + (duel ? " duel" : ""));
  };
  publish->setHome(hooks);
  publish->showPanMenu(1);
  settle();
  auto menu = publish->panMenu();
  ASSERT_TRUE(menu && menu->superview()) << "on screen";
  // Over the home with its words and pictures, the menu's labels read on the dimmed screen
  // (the look check measures each against what lies under it).
  ASSERT_TRUE(controls_test::renderScreen("home-publish-menu"));
  auto root = menu->rootMenuItemContainer();
  std::vector<std::string> titles;
  for (const auto& item : root->subItems) titles.push_back(item->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"分享图片", "分享视频", "分享音乐", "玩家擂台", "分享文字", "话题投稿"}));
  // The duel entry is itself a container, which opens as a list of its own instead of acting when
  // chosen.
  auto duel = std::dynamic_pointer_cast<PanMenuItemContainer>(root->subItems[3]);
  ASSERT_TRUE(duel);
  EXPECT_EQ(duel->subItemsStyle, PanMenuItemContainer::kStyleList);
  // The three duel entries report kinds 0, 2 and 4 with the duel flag. The video entry run after
  // them also reports 4 but without the flag, so the flag alone tells those two apart.
  for (const auto& item : duel->subItems) item->runAction();
  root->subItems[1]->runAction();
  EXPECT_EQ(opened, (std::vector<std::string>{"0 duel", "2 duel", "4 duel", "4"}));
  menu->dismiss();

  // The item is run directly after the menu is dismissed; the local root container still holds it.
  root->subItems[5]->runAction();
  settle();
  EXPECT_EQ(topName(), "WriteTopicController");
  EXPECT_EQ(nav_->topViewController()->title(), "话题投稿");
  nav_->popToRootViewControllerAnimated(false);
  settle();
  // Only the student is emptied and the account stays 20001, which is already enough for
  // publishTopic to treat the user as a guest.
  CampusSingleton::sharedInstance()->setStudent(base::Value::dictionary());
  root_->results.clear();
  publish->publishTopic();
  settle();
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);
  EXPECT_EQ(nav_->topViewController(), home);
}

TEST_F(HomeComponentsTest, TheCoverTipShowsOncePerHomeUntilItsBoxIsTickedForThatUser) {
  logIn();
  bool appearing = false;
  int titleShown = 0;
  // Each call makes a fresh menu helper, standing for a new home. The hooks refer to the locals
  // above, so changing appearing later affects helpers already made.
  auto makePublish = [&] {
    auto publish = base::make<HomePublishMenu>();
    HomePublishMenu::Home hooks;
    hooks.screen = home;
    hooks.isAppearing = [&] { return appearing; };
    hooks.showTitle = [&](bool) { ++titleShown; };
    publish->setHome(hooks);
    return publish;
  };
  auto publish = makePublish();
  publish->setShouldShowCoverTip(true);
  // This refused request must not use up the single showing, because the same helper is asked
  // again as soon as the home appears.
  publish->addNavigationTipViewIfNeeded();
  EXPECT_FALSE(publish->coverTipView()) << "not while another screen covers the home";
  appearing = true;
  publish->addNavigationTipViewIfNeeded();
  ASSERT_TRUE(publish->coverTipView());
  EXPECT_EQ(publish->coverTipView()->frame(), gfx::Rect(0, 0, 320, 568));
  EXPECT_EQ(titleShown, 1);
  ui::Button* box = nullptr;
  // The tip offers no accessor for its check box, so it is found by type among the subviews; the
  // pointer is used only while the tip is still up.
  for (const auto& sub : publish->coverTipView()->subviews()) {
    if (auto* b = dynamic_cast<ui::Button*>(sub.get())) box = b;
  }
  ASSERT_TRUE(box) << "the check box";
  EXPECT_EQ(box->frame(), gfx::Rect(80, 430, 80, 30));
  auto session = CampusSingleton::sharedInstance();
  // Each call flips the box: ticked, then unticked, so nothing may be stored. The third call below
  // leaves it ticked.
  publish->checkFirstEnterHome(*box);
  publish->checkFirstEnterHome(*box);
  EXPECT_FALSE(session->currentUserDataForKey(HomePublishMenu::kFirstEnterKey).isPresent()) << "twice: unticked";
  publish->checkFirstEnterHome(*box);
  driver_->tap(gfx::Point(20, 20));  // anywhere outside the box closes it
  settle();
  EXPECT_FALSE(publish->coverTipView());
  publish->addNavigationTipViewIfNeeded();
  EXPECT_FALSE(publish->coverTipView()) << "at most once per home";

  // Ticked: a later home of the same user shows nothing; another user still gets it.
  auto later = makePublish();
  later->setShouldShowCoverTip(true);
  later->addNavigationTipViewIfNeeded();
  EXPECT_FALSE(later->coverTipView());
  logIn(base::Value::dictionary({{"user_id", "20002"}, {"name", "小红"}}));
  // logIn has set the account back to 20001, so without this step the tick stored for the first
  // user would still apply.
  auto account = base::make<DMAccount>();
  account->userID = "20002";
  session->setAccount(DMAccount::sessionValue(account));
  auto other = makePublish();
  other->setShouldShowCoverTip(true);
  other->addNavigationTipViewIfNeeded();
  ASSERT_TRUE(other->coverTipView());
  // The words beside the box are the box's name: a tap on them ticks it and closes the tip, so
  // it does not come back at the next start.
  ui::Label* words = nullptr;
  for (const auto& sub : other->coverTipView()->subviews()) {
    if (auto* l = dynamic_cast<ui::Label*>(sub.get()); l && l->text() == "下次不再显示") words = l;
  }
  ASSERT_TRUE(words);
  // Nothing is stored for this user yet, so the value found after the tap must come from the tap.
  EXPECT_FALSE(session->currentUserDataForKey(HomePublishMenu::kFirstEnterKey).isPresent());
  ASSERT_TRUE(driver_->tap(*words));
  settle();
  EXPECT_FALSE(other->coverTipView()) << "closed";
  EXPECT_EQ(session->currentUserDataForKey(HomePublishMenu::kFirstEnterKey).stringValue(), "1") << "ticked";
  auto next = makePublish();
  next->setShouldShowCoverTip(true);
  next->addNavigationTipViewIfNeeded();
  EXPECT_FALSE(next->coverTipView()) << "not at the next start";
}

TEST_F(HomeComponentsTest, TheCoverTipWaitsUntilTheLoginFlowsCardIsClosed) {
  logIn();
  auto publish = base::make<HomePublishMenu>();
  HomePublishMenu::Home hooks;
  hooks.screen = home;
  // The home always claims to be in front here, so the card is the only thing that can hold the
  // tip back.
  hooks.isAppearing = [] { return true; };
  publish->setHome(hooks);
  publish->setShouldShowCoverTip(true);
  // The registration's success card, laid over the stack as the root lays the login flow.
  auto login = base::make<NewLoginController>(NewLoginView::kTypeRegisterSuccess);
  auto overlay = base::make<ui::NavigationController>(login);
  overlay->view()->setFrame(nav_->view()->bounds());
  nav_->view()->addSubview(overlay->view());
  settle();
  // A precondition: the card has to be loaded and in a window, or the refusal below would prove
  // nothing.
  ASSERT_TRUE(login->isViewLoaded() && login->view()->window());
  publish->addNavigationTipViewIfNeeded();
  EXPECT_FALSE(publish->coverTipView()) << "not over the card";
  EXPECT_FALSE(publish->hadShownCoverTip()) << "still to come";
  // The user closes the card; the root asks again.
  overlay->view()->removeFromSuperview();
  publish->addNavigationTipViewIfNeeded();
  EXPECT_TRUE(publish->coverTipView());
  publish->removeTipView();
}

TEST_F(HomeComponentsTest, TheCarrierOfferDatesItselfAndClaimsOnlyWithANumber) {
  DMTelecomInfo record;
  // The time is in milliseconds: 1400000000 seconds is 16:53:20 on 13 May 2014 in UTC, which is
  // already 00:53:20 on the 14th at UTC+8, the day expected here.
  record.time = "1400000000000";
  EXPECT_EQ(HomePublishMenu::offerDateText(&record), "2014年5月14日。");
  logIn();
  auto publish = base::make<HomePublishMenu>();
  // The record is left as constructed, without a number, which decides how the claim at the end
  // turns out.
  auto dmtele = std::make_shared<DMTelecomInfo>();
  publish->showTelecomFlowTip(dmtele);
  settle();
  ASSERT_TRUE(publish->tipView());
  // The offer is a card of its own: the gift's size on a blue band, the date's words in grey
  // on the card's light ground where the date label completes them.
  auto image = controls_test::renderScreen("home-carrier-offer");
  ASSERT_TRUE(image);
  ui::View* content = publish->tipView()->contentView();
  ASSERT_TRUE(content);
  // The card starts 7 right and 5 down inside the content view. Converting that corner to window
  // coordinates lets the checks below measure from the card wherever the dialog is placed.
  const gfx::Point card = content->convertPointToView(gfx::Point(7, 5), nullptr);
  // The last argument is the allowed colour difference: a wide 40 for the blue band, and only 6
  // for the light ground further down.
  EXPECT_TRUE(probe(*image, card.x + 150, card.y + 140).near(0x13, 0x4a, 0x8a, 40)) << probe(*image, card.x + 150, card.y + 140);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(card.x + 20, card.y + 22, 150, 60), 255, 255, 255)) << "500M";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(card.x + 60, card.y + 258, 170, 18), 0x66, 0x66, 0x66, 30))
      << "the date line";
  EXPECT_TRUE(probe(*image, card.x + 20, card.y + 290).near(246, 246, 246, 6)) << "the card's ground";
  publish->showMessageComposeViewController();
  settle();
  EXPECT_FALSE(publish->tipView()) << "the dialog closes; without a number nothing is sent";
}

}  // namespace
}  // namespace home_components_test
