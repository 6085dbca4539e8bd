// The whole main page after a login against the demo server, driven by a finger: the side menu
// and the quick-launch grid open components on the home's navigation through the home's one
// launcher, launches reorder the grid, and the home answers the bus messages that concern the
// launcher, the grid, the publish menu, the carrier offer, the server's switches and the update
// tip. Screens are rendered to PNG files and probed.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/AppComponent/AppComponentItem.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Group/Controllers/TeamContainerController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PointerView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Home/RevealController.h"
#include "UI/Home/SideMenu/RearMenuBoard.h"
#include "UI/Home/SideMenu/RearMenuButton.h"
#include "UI/Home/SideMenu/RearMenuCell.h"
#include "UI/Home/SideMenu/RearViewController.h"
#include "UI/Home/SideMenu/TopHeaderView.h"
#include "UI/Settings/SettingContainer.h"
#include "UI/Settings/SettingViewController.h"
#include "UI/Settings/UpdateTipView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace home_shell_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;

// The first view of type T in the tree under `root`, depth first.
template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& root) {
  if (!root) return nullptr;
  if (auto hit = std::dynamic_pointer_cast<T>(root)) return hit;
  for (const auto& sub : root->subviews()) {
    if (auto hit = findView<T>(sub)) return hit;
  }
  return nullptr;
}

class HomeShellTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<RevealController> reveal() const {
    return std::dynamic_pointer_cast<RevealController>(app.navigation()->topViewController());
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<RearViewController> rear() const {
    return std::dynamic_pointer_cast<RearViewController>(reveal()->rearViewController());
  }
  std::shared_ptr<ui::NavigationController> homeNav() const { return home()->navigationController(); }
  std::string homeTop() const {
    auto top = homeNav()->topViewController();
    return top ? top->className() : "";
  }
  double frontX() const { return reveal()->frontView()->frame().origin.x; }
  std::shared_ptr<ui::Window> window() const { return ui::Application::sharedApplication().keyWindow(); }

  // Logs the sample account in (the fixture taps the first-entry cover tip away) and waits for
  // the home information to reach the grid.
  void enterHome(const std::string& userId = "20001") {
    logIn(userId);
    ASSERT_TRUE(home());
    ASSERT_TRUE(waitFor([&] { return home()->quickLaunchView()->homePage() != nullptr; }));
    // The notice strip under the status bar after a login goes away by itself.
    settle(4.0);
  }
  void backToHome() {
    homeNav()->popToRootViewControllerAnimated(false);
    settle();
  }
  void openSideMenu() {
    driver->drag(gfx::Point(20, 400), gfx::Point(220, 400), 1.0, 0.2);
    settle();
  }
};

TEST_F(HomeShellTest, TheSideMenuAndTheGridOpenComponentsThroughTheHomesLauncher) {
  enterHome();
  // A new user saw the first-entry tip once the login had finished; a tap closed it.
  EXPECT_TRUE(home()->shouldShowCoverTip());
  EXPECT_TRUE(home()->publishMenu()->hadShownCoverTip());
  EXPECT_FALSE(home()->publishMenu()->coverTipView());

  // The grid sits in the cover's slot and shows the home information.
  auto grid = home()->quickLaunchView();
  EXPECT_EQ(home()->coverView()->quickLaunchView(), grid);
  // The network monitor reads "down" in these tests, whether it first said so before the cover
  // was built or after: the cover's top strip tells it and the grid sits under the strip.
  EXPECT_TRUE(waitFor([&] {
    return home()->coverView()->isShowingTopTip() &&
           grid->frame() == gfx::Rect(16, 110 + HomePageCoverView::kTipHeight, 288, 160);
  }))
      << "grid at " << grid->frame().minX() << "," << grid->frame().minY() << " " << grid->frame().width() << "x"
      << grid->frame().height() << ", cover " << home()->coverView()->frame().height() << " high";
  EXPECT_EQ(grid->commendationCount()->text(), "5") << "relations: the crush book's admirers";
  EXPECT_EQ(grid->visitTime()->text(), "7") << "commendations: the space's praises";
  EXPECT_EQ(grid->nameLabel()->text(), "林晓雨");
  EXPECT_EQ(grid->homePage(), home()->realTimeData());

  // The side menu: dragged open, an entry tapped, its screen opens on the home's navigation and
  // the menu closes.
  openSideMenu();
  ASSERT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
  auto board = rear()->subMenuBoard();
  ASSERT_GE(board->visibleCells().size(), 5u);
  ASSERT_TRUE(driver->tap(*board->visibleCells()[4]->menuBtn()));  // 小组
  ASSERT_TRUE(waitFor([&] { return homeTop() == "TeamContainerController"; })) << homeTop();
  settle();
  EXPECT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionCentered);
  EXPECT_DOUBLE_EQ(frontX(), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<TeamContainerController>(homeNav()->topViewController()))
      << "the groups home itself, not a stand-in";
  backToHome();

  // The grid: a tapped cell opens its component, counted.
  auto manager = AppComponentManager::sharedManager();
  ASSERT_TRUE(manager->isActive());
  const std::uint16_t first = grid->displayTypes()[0];
  const std::uint32_t before = manager->componentItemWithType(first)->count;
  ASSERT_TRUE(driver->tap(*grid->cellAtIndex(0)));
  ASSERT_TRUE(waitFor([&] { return homeNav()->viewControllers().size() == 2; }));
  EXPECT_EQ(manager->componentItemWithType(first)->count, before + 1);
  backToHome();

  // Use reorders: a component beyond the grid launched often enough takes a grid slot.
  const std::uint16_t outside = manager->currentOrder()[6];
  for (std::uint16_t t : grid->displayTypes()) ASSERT_NE(t, outside);
  for (int i = 0; i < 12; ++i) AppComponentManager::launch(outside);
  settle();
  backToHome();
  const auto shown = grid->displayTypes();
  EXPECT_NE(std::find(shown.begin(), shown.end(), outside), shown.end()) << "the grid follows the new order";
}

TEST_F(HomeShellTest, TheGridsReviewTileFollowsTheServersVersionWheneverItIsAnnounced) {
  enterHome();
  auto grid = home()->quickLaunchView();
  const std::string saved = CampusSingleton::versionControl();
  // 新人宝典 (22) shows as 玩家擂台 (36) in review mode; the version check may answer before or
  // after the grid is built, and the grid ends the same either way.
  auto shows = [&](std::uint16_t type) {
    const auto types = grid->displayTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  bool guideShown = false;
  for (const bool checking : {true, false, true, false}) {
    SCOPED_TRACE(checking);
    CampusSingleton::setVersionControl(checking ? "" : base::Bundle::version());
    ASSERT_EQ(CampusSingleton::IsChecking(), checking);
    Global::sendMessageToControllers(kTaskMsgNewVersionAnnounced, 0, base::Value());
    settle();
    auto fresh = QuickLaunchView::create(grid->frame());
    fresh->updateWithComponentOrder(AppComponentManager::sharedManager()->currentOrder());
    EXPECT_EQ(grid->displayTypes(), fresh->displayTypes());
    if (checking) {
      EXPECT_FALSE(shows(22));
    }
    guideShown = guideShown || shows(22);
  }
  EXPECT_TRUE(guideShown) << "the sample account's grid holds 新人宝典 out of review";
  CampusSingleton::setVersionControl(saved);
}

TEST_F(HomeShellTest, TheHomeAnswersTheLauncherCarrierAndOrderMessages) {
  enterHome();
  auto launcher = home()->launcher();
  EXPECT_EQ(launcher->navigationController(), homeNav());

  // The school information's answer: a failure still launches the waiting component.
  launcher->setWaitingAppComponent(16);
  Global::sendMessageToControllers(kTaskMsgQuickLaunchSchoolInfo, 1, base::Value());
  settle();
  EXPECT_TRUE(toasted("获取学校信息失败~~"));
  EXPECT_EQ(homeTop(), "CampusSpaceController");
  EXPECT_EQ(launcher->waitingAppComponent(), 0);
  backToHome();
  // A success stores the school.
  const base::Value school = base::Value::dictionary({{"id", "81101"}, {"school_name", "演示大学"}});
  Global::sendMessageToControllers(kTaskMsgQuickLaunchSchoolInfo, 0, base::Value::dictionary({{"schoolInfo", school}}));
  settle();
  EXPECT_EQ(CampusSingleton::sharedInstance()->schoolInfoForSchoolID("81101")["school_name"].description(), "演示大学");

  // The root's floating tip asks for the school's news.
  Global::sendMessageToControllers(kTaskMsgOpenCampusNewsList, 0, base::Value());
  settle();
  EXPECT_EQ(homeTop(), "NewsListController");
  backToHome();

  // 700025: the grid takes the manager's order again.
  auto grid = home()->quickLaunchView();
  const std::uint16_t other[] = {41, 42, 43, 44, 45, 46, 47, 0};
  grid->updateWithComponentOrder(other);
  Global::sendMessageToControllers(kTaskMsgComponentOrderChanged, 0, base::Value());
  settle();
  // What a grid shows of the manager's order now (the review state may have changed since).
  auto fresh = QuickLaunchView::create(grid->frame());
  fresh->updateWithComponentOrder(AppComponentManager::sharedManager()->currentOrder());
  EXPECT_EQ(grid->displayTypes(), fresh->displayTypes());
  EXPECT_NE(grid->displayTypes()[0], 41);

  // The carrier's record and the claim.
  struct Case {
    int type;
    int result;
    bool withInfo;
    bool offerShown;
    bool flagStored;
    bool claimed;
  };
  const std::vector<Case> cases = {
      {kTaskMsgCarrierRecord, 0, false, false, false, true},
      {kTaskMsgCarrierRecord, 1, false, false, false, true},
      {kTaskMsgCarrierRecord, 90, false, false, true, true},
      {kTaskMsgCarrierRecord, 6, false, false, true, true},
      {kTaskMsgCarrierRecord, 0, true, true, false, true},
      {kTaskMsgCreditsAction581, 1, false, false, false, false},
      {kTaskMsgCreditsAction581, 0, false, false, true, false},
  };
  auto session = CampusSingleton::sharedInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.result));
    session->saveCurrentUserData(base::Value(), "hasGetFlowKey");
    base::Value arg = base::Value::dictionary();
    if (c.withInfo) {
      arg = base::Value::dictionary({{"telecomInfo", base::Value::dictionary({{"mobile", "18900000001"}})}});
    }
    EXPECT_EQ(home()->handleMessage(c.type, c.result, arg), c.claimed);
    settle();
    auto offer = home()->publishMenu()->tipView();
    EXPECT_EQ(offer && offer->superview(), c.offerShown);
    const base::Value flag = session->currentUserDataForKey("hasGetFlowKey");
    EXPECT_EQ(flag.isPresent() ? flag.description() : "", c.flagStored ? "Y" : "");
    if (offer) offer->dismissView();
    settle();
  }
  EXPECT_TRUE(home()->dmtele());
}

// The messages badge adds the unread chats of the user's stored groups. A login's counters and
// its group list come back in either order: counters stored before their groups count as soon
// as the groups are stored.
TEST_F(HomeShellTest, GroupCountersStoredBeforeTheirGroupsCountOnceTheGroupsAreStored) {
  enterHome();
  auto badge = [] { return CampusSingleton::appComponentDataForType(2).longLongValue(); };
  auto groupUnread = [] {
    long long sum = 0;
    base::make<MyGroupHandler>()->getMyGroupUnreadCount().forEachItem(
        [&](const base::Value& row) { sum += row["_groups_count_count"].longLongValue(); });
    return sum;
  };
  ASSERT_TRUE(waitFor([&] { return groupUnread() > 0 && badge() >= groupUnread(); }));
  settle(2.0);
  const long long full = badge();
  const long long ofGroups = groupUnread();

  // The counters are stored while the user's groups are not (yet).
  auto groups = std::make_shared<GroupDAO>();
  const base::Value mine = base::Value::dictionary({{"_groups_userId", "20001"}});
  const base::Value rows = groups->search(mine, 0, true);
  ASSERT_GT(rows.count(), 0u);
  groups->deleteByParam(mine, 0, false);
  ASSERT_TRUE(waitFor([&] { return groups->search(mine, 0, true).count() == 0; }));
  Global::sendMessageToControllers(kTaskMsgGroupCountersStored, 0, base::Value());
  settle();
  EXPECT_EQ(badge(), full - ofGroups);

  groups->save(rows, kTaskMsgPushedGroupLeft, false);
  ASSERT_TRUE(waitFor([&] { return badge() == full; })) << badge() << " of " << full;
}

TEST_F(HomeShellTest, TheTitleOpensThePublishMenuWhoseKindsOpenTheComposer) {
  enterHome();
  ASSERT_TRUE(driver->tap(*home()->titleButton()));
  settle();
  auto menu = home()->publishMenu()->panMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->superview()) << "the publish menu is up";

  struct Case {
    int kind;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{0, true}, {1, false}, {2, true}, {3, true}, {4, true}, {6, false}}) {
    SCOPED_TRACE(c.kind);
    home()->handleShowMainPageWithIndex(c.kind, false);
    settle();
    EXPECT_EQ(homeTop(), c.opens ? "ShowMainPageController" : "HomePageViewController");
    backToHome();
  }
  // A text post waits for the quota answer, then opens.
  const auto asked = requestsTo("/20001/myspace/word").size();
  home()->handleShowMainPageWithIndex(5, true);
  ASSERT_TRUE(home()->willShowCtr());
  EXPECT_EQ(homeTop(), "HomePageViewController");
  ASSERT_TRUE(waitFor([&] { return homeTop() == "ShowMainPageController"; }));
  EXPECT_EQ(requestsTo("/20001/myspace/word").size(), asked + 1);
}

// A text post the server does not allow is refused in words: its own when it gives them, else
// the app's, the server out of reach included; the composer stays unopened.
TEST_F(HomeShellTest, ARefusedTextPostIsSaidInWordsEvenWithoutTheServersOwn) {
  enterHome();
  const base::Value worded =
      base::Value::dictionary({{"wordMessage", base::Value::dictionary({{"message", "今天的文字帖已发完"}})}});
  struct Case {
    const char* name;
    int result;
    base::Value reply;
    const char* toast;
  };
  const Case cases[] = {
      {"the server's words", 1002, worded, "今天的文字帖已发完"},
      {"the quota used, a bare status", HomePageViewController::kTextQuotaUsed, base::Value::dictionary(),
       HomePageViewController::kTextQuotaUsedText},
      {"a bare refusal", 1002, base::Value::dictionary(), HomePageViewController::kTextPostRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.toasts.clear();
    // A composer held as a text choice holds it, without a request whose answer would race
    // this one.
    home()->setWillShowCtr(base::make<TabrinContainerController>());
    Global::sendMessageToControllers(kTaskMsgMySpaceWord, c.result, c.reply);
    EXPECT_TRUE(waitFor([&] { return toasted(c.toast); }));
    EXPECT_EQ(homeTop(), "HomePageViewController");
  }
  // The server gone under the running program: the request fails, and the student reads why.
  app.toasts.clear();
  core.server().stop();
  home()->handleShowMainPageWithIndex(5, false);
  EXPECT_TRUE(waitFor([&] { return toasted(HomePageViewController::kTextPostNetworkFailure); }));
  EXPECT_FALSE(toasted("(null)"));
  EXPECT_EQ(homeTop(), "HomePageViewController");
}

TEST_F(HomeShellTest, TheCoverTipPointsAtTheTitleItNamesWhole) {
  enterHome();
  // The fixture tapped the first tip away without ticking its box: it can come again.
  auto publish = home()->publishMenu();
  publish->addNavigationTipView();
  settle(0.5);
  ASSERT_TRUE(publish->coverTipView());
  auto callout = publish->coverTipCallout();
  ASSERT_TRUE(callout) << "the words are the tip's own, not a fixed place in its picture";
  ui::Label* words = nullptr;
  for (const auto& sub : callout->subviews())
    if (auto* label = dynamic_cast<ui::Label*>(sub.get()); label && label->text() == HomePublishMenu::kCoverTipWords)
      words = label;
  ASSERT_TRUE(words);
  const gfx::Rect title = home()->titleFrameInWindow();
  const gfx::Rect box = callout->convertRectToView(callout->bounds(), nullptr);
  const gfx::Rect line = words->convertRectToView(words->bounds(), nullptr);
  // Right under the title (not under the tab strip below the title bar), its pointer rising
  // to it from within the title's width, and wholly on the screen.
  EXPECT_GE(box.minY(), title.maxY());
  EXPECT_LE(box.minY(), title.maxY() + 8) << "the pointer starts under the title";
  const double tip = box.minX() + callout->pointX();
  EXPECT_GE(tip, title.minX());
  EXPECT_LE(tip, title.maxX());
  EXPECT_LT(line.minY(), title.maxY() + HomePageViewController::kTypeBarHeight) << "within the tab strip's height";
  EXPECT_TRUE(window()->bounds().contains(box));
  EXPECT_GE(words->bounds().width(), words->sizeThatFits(words->bounds().size).width) << "the words not cut";
  auto image = renderScreen("home-cover-tip");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, line.midX(), line.minY() + 2).near(255, 255, 255, 8)) << "the callout's white band";
  EXPECT_TRUE(hasInk(*image, line, 51, 51, 51, 40)) << "its words";
  publish->removeTipView();
}

TEST_F(HomeShellTest, TheServerSwitchesRebuildThePagesAndAnUnknownActivityShowsTheUpdateTip) {
  enterHome();
  ASSERT_EQ(home()->numberOfFrontTypes(), 4);
  // The switches arrive: the home follows them by itself.
  CampusSingleton::sharedInstance()->updateServerSetting(base::Value::dictionary({{"1", base::Value(5)}, {"2", base::Value(false)}}));
  settle();
  EXPECT_EQ(home()->numberOfFrontTypes(), 3);
  EXPECT_EQ(home()->subPageCount(), 3u);

  // An activity of a kind this version does not know asks for an update.
  auto activity = base::make<DMActivity>();
  activity->template_ = base::Value(54);
  home()->launchActivityDetail(activity);
  settle();
  auto tip = findView<UpdateTipView>(window());
  ASSERT_TRUE(tip);
  EXPECT_EQ(homeTop(), "HomePageViewController");
  const auto files = requestsTo("/ios/" + base::Bundle::name()).size();
  ASSERT_TRUE(driver->tap(*tip->updateButton()));
  settle(1.0);
  EXPECT_FALSE(findView<UpdateTipView>(window())) << "the tip is gone";
  ASSERT_TRUE(waitFor([&] { return requestsTo("/ios/" + base::Bundle::name()).size() == files + 1; }));
  settle(1.0);
  EXPECT_EQ(requestsTo("/ios/" + base::Bundle::name()).size(), files + 1) << "exactly one version check";
}

TEST_F(HomeShellTest, TheHomeTheSideMenuAndTheGridRender) {
  enterHome();
  home()->showTitle(true);
  settle(0.3);
  auto grid = home()->quickLaunchView();
  auto image = renderScreen("home-shell-main");
  ASSERT_TRUE(image);
  const gfx::Rect cell0 = grid->cellAtIndex(0)->convertRectToView(grid->cellAtIndex(0)->bounds(), nullptr);
  EXPECT_TRUE(probe(*image, cell0.origin.x + 4, cell0.origin.y + 4).near(0x2b, 0x7d, 0x9c, 12))
      << "the grid's first cell on the home";
  EXPECT_TRUE(hasInk(*image, cell0, 255, 255, 255)) << "its white title and icon";
  EXPECT_TRUE(probe(*image, 160, 24).near(0x2f, 0x3a, 0x45)) << "the title bar above";

  openSideMenu();
  auto open = renderScreen("home-shell-side-menu");
  ASSERT_TRUE(open);
  EXPECT_TRUE(probe(*open, 100, 300).near(63, 63, 63)) << "the side menu's board";
  auto board = rear()->subMenuBoard();
  auto button = board->visibleCells()[0]->menuBtn();
  const gfx::Rect icon = button->convertRectToView(button->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*open, gfx::Rect(icon.origin.x, icon.origin.y, icon.size.width, 40), 255, 255, 255, 60))
      << "the first entry draws its icon";
}

TEST_F(HomeShellTest, TheSideMenuIsBuiltWhenFirstNeededAndShowsWhatItWasToldMeanwhile) {
  enterHome();
  // Hidden behind the centred front, the menu is not built yet.
  ASSERT_TRUE(rear());
  EXPECT_FALSE(rear()->isViewLoaded());
  EXPECT_TRUE(reveal()->rearView()->subviews().empty());
  // Told while unbuilt: new credits, and the grid's request for a replacement.
  CampusSingleton::sharedInstance()->setCreditInfo(std::make_shared<DMCreditsInfo>("学霸", 1234, 5));
  Global::sendMessageToControllers(kTaskMsgCreditsChanged, 0, base::Value());
  Global::sendMessageToControllers(kTaskMsgComponentReplaceAsked, 0, base::Value());
  settle();
  EXPECT_FALSE(rear()->isViewLoaded());

  openSideMenu();
  ASSERT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
  ASSERT_TRUE(rear()->isViewLoaded());
  EXPECT_EQ(rear()->view()->superview(), reveal()->rearView().get());
  EXPECT_EQ(rear()->topHeaderView()->creditLabel()->text(), "1234");
  EXPECT_EQ(rear()->topHeaderView()->levelLabel()->text(), "Lv5");
  ASSERT_TRUE(rear()->selectQuickLaunchTopView());
  EXPECT_EQ(rear()->selectQuickLaunchTopView()->superview(), rear()->contentView().get());
  EXPECT_GE(rear()->subMenuBoard()->visibleCells().size(), 5u);
}

namespace home_shell_test {

// The walk of a new user over every entry of the main page against the demo server: each
// side-menu entry, each tile and button of the quick-launch grid, the blackboard's activity and
// the settings' profile row. Whatever screen an entry opens carries the app's navigation bar
// with a left item, and a tap on that item brings the user back (home, or the settings for a
// row of the settings); a screen whose feature is still to come is a stand-in that names the
// feature and says it is coming, with no developer text.
// Every view of type T under `root`, depth first.
template <class T>
void collect(const std::shared_ptr<ui::View>& root, std::vector<std::shared_ptr<T>>& out) {
  if (!root) return;
  if (auto hit = std::dynamic_pointer_cast<T>(root)) out.push_back(hit);
  for (const auto& sub : root->subviews()) collect<T>(sub, out);
}

// The walk over every entry of the main page, pressing each opened screen's back item.
class StandInWalkTest : public HomeShellTest {
 protected:
  // Taps the left item of the screen's bar as a finger does: the leftmost box of the bar.
  void tapBack(const std::shared_ptr<TabrinContainerController>& screen) {
    std::vector<std::shared_ptr<TabrinRadioBox>> boxes;
    collect<TabrinRadioBox>(screen->tabrinNavigationBar(), boxes);
    ASSERT_FALSE(boxes.empty()) << screen->className() << ": a bar with no item";
    std::shared_ptr<TabrinRadioBox> left = boxes.front();
    for (const auto& box : boxes) {
      if (box->convertPointToView(gfx::Point(0, 0), nullptr).x < left->convertPointToView(gfx::Point(0, 0), nullptr).x) left = box;
    }
    // A notice strip sliding over the bar takes the tap; the user waits for it to leave.
    auto window = ui::Application::sharedApplication().keyWindow();
    EXPECT_TRUE(waitFor([&] {
      const gfx::Rect r = left->convertRectToView(left->bounds(), nullptr);
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == left.get() || hit->isDescendantOfView(left.get()));
    })) << screen->className() << ": the back item stays covered";
    ASSERT_TRUE(driver->tap(*left)) << screen->className();
  }

  // What the entry opened on `nav` above `depth` must be a screen with the app's bar whose left
  // item returns to the screen below. Returns the class name of what opened ("" for nothing).
  std::string checkOpenedAndGoBack(const std::shared_ptr<ui::NavigationController>& nav, std::size_t depth,
                                   const std::string& entry) {
    settle(1.0);
    // A campus entry may wait for the school's information first.
    EXPECT_TRUE(waitFor([&] { return home()->launcher()->waitingAppComponent() == 0; })) << entry;
    settle();
    while (ui::AlertPresenter::currentAlert()) {
      ui::AlertPresenter::tapAlertButton(0);
      settle();
    }
    if (nav->viewControllers().size() <= depth) return "";
    EXPECT_EQ(nav->viewControllers().size(), depth + 1) << entry;
    auto top = nav->topViewController();
    const std::string name = top->className();
    auto screen = std::dynamic_pointer_cast<TabrinContainerController>(top);
    if (!screen || screen->tabrinNavigationBar()->isHidden()) {
      // A full-page screen of its own (the real-name form, the photo wall) carries the bar's
      // back picture, or from the grid its home picture, as a button of its own (the campaign
      // board and the event hub have pictures of their own).
      std::vector<std::shared_ptr<ui::Button>> buttons;
      collect<ui::Button>(top->view(), buttons);
      std::shared_ptr<ui::Button> found;
      for (const char* picture : {"navibar_back", "navibar_home", "green_olympic_navi_bar_home", "find_friend_backToMain",
                                  "my_class_back_to_main"}) {
        const auto back = gfx::Image::named(picture);
        for (const auto& b : buttons) {
          if (b->backgroundImageForState(ui::kControlStateNormal) == back || b->imageForState(ui::kControlStateNormal) == back)
            found = b;
        }
      }
      EXPECT_TRUE(found) << entry << " opened " << name << " with neither the app's bar nor a back button";
      if (found) {
        EXPECT_TRUE(driver->tap(*found)) << entry;
      } else {
        nav->popToViewController(nav->viewControllers()[depth - 1], false);
      }
      EXPECT_TRUE(waitFor([&] { return nav->viewControllers().size() == depth; }))
          << entry << " (" << name << "): the back button did not return";
      settle();
      return name;
    }
    EXPECT_TRUE(screen->tabrinNavigationItem()->leftBarItem()) << entry << " (" << name << "): no back item";
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) {
      EXPECT_EQ(standIn->captionLabel()->text(), StandInScreen::kComingSoon) << entry;
      EXPECT_FALSE(standIn->title().empty()) << entry;
      EXPECT_EQ(screen->tabrinNavigationBar()->titleLabel()->text(), standIn->title()) << entry;
      EXPECT_EQ(standIn->title().find("Controller"), std::string::npos) << entry << ": developer text";
    }
    // One's own space lays its first-visit tip over the screen; the user taps it away first.
    if (auto space = std::dynamic_pointer_cast<SpaceContainerController>(top);
        space && space->spacecontroller() && space->spacecontroller()->tipView()) {
      EXPECT_TRUE(driver->tap(*space->spacecontroller()->tipView())) << entry;
      settle();
    }
    tapBack(screen);
    EXPECT_TRUE(waitFor([&] { return nav->viewControllers().size() == depth; }))
        << entry << " (" << name << "): the back item did not return";
    settle();
    return name;
  }

  // Opens the side menu, selects the group and taps the entry at the index.
  void tapSideMenuEntry(std::size_t group, int index) {
    driver->drag(gfx::Point(20, 400), gfx::Point(220, 400), 1.0, 0.2);
    settle();
    ASSERT_EQ(reveal()->currentFrontViewPosition(), ZUUIRevealController::FrontViewPositionShiftedRight);
    ASSERT_TRUE(driver->tap(*rear()->leftBarBtns()[group]));
    settle();
    auto board = rear()->subMenuBoard();
    const gfx::Rect frame = board->frameForIndex(index);
    const double maxY = std::max(0.0, board->contentSize().height - board->bounds().size.height);
    board->setContentOffset(gfx::Point(0, std::min(std::max(0.0, frame.origin.y), maxY)), false);
    settle(0.2);
    for (const auto& cell : board->visibleCells()) {
      if (cell->menuBtn()->tag() == index && !cell->isHidden()) {
        ASSERT_TRUE(driver->tap(*cell->menuBtn())) << group << "/" << index;
        return;
      }
    }
    ADD_FAILURE() << "no cell for entry " << group << "/" << index;
  }
};

TEST_F(StandInWalkTest, EveryEntryOfTheMainPageOpensAScreenWhoseBackItemReturnsHome) {
  enterHome();
  auto nav = homeNav();
  std::vector<std::string> opened;

  // The side menu, group by group.
  for (std::size_t group = 0; group < 4; ++group) {
    driver->drag(gfx::Point(20, 400), gfx::Point(220, 400), 1.0, 0.2);
    settle();
    ASSERT_TRUE(driver->tap(*rear()->leftBarBtns()[group]));
    settle();
    const auto items = rear()->curSubMenuItems();
    // Back to the home before the walk of the group.
    reveal()->recoverFrontView();
    settle();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto type = items[i]->appComponentType;
      if (type == RearSubMenuItem::kLogoutComponent) continue;
      SCOPED_TRACE("side menu " + items[i]->title);
      tapSideMenuEntry(group, static_cast<int>(i));
      opened.push_back(checkOpenedAndGoBack(nav, 1, items[i]->title));
      if (reveal()->currentFrontViewPosition() != ZUUIRevealController::FrontViewPositionCentered) {
        reveal()->recoverFrontView();
        settle();
      }
      ASSERT_EQ(nav->topViewController(), home());
    }
  }

  // The quick-launch grid: its tiles, the latest visitor, 暗恋 and 赞.
  auto grid = home()->quickLaunchView();
  bool schoolTileSeen = false;
  for (int i = 0; i < 6; ++i) {
    auto cell = grid->cellAtIndex(i);
    if (!cell || cell->isHidden()) continue;
    SCOPED_TRACE("grid tile " + std::to_string(i));
    ASSERT_TRUE(driver->tap(*cell));
    if (grid->displayTypes()[static_cast<std::size_t>(i)] == 29) {
      // The school's tile (演示大学) opens the campus menu once the school's information is
      // in; its first entry is the campus hall.
      schoolTileSeen = true;
      ASSERT_TRUE(waitFor([&] { return home()->launcher()->waitingAppComponent() == 0; }));
      std::vector<std::shared_ptr<PanMenu>> menus;
      ASSERT_TRUE(waitFor([&] {
        menus.clear();
        collect<PanMenu>(window(), menus);
        return !menus.empty();
      })) << "the school's tile opened no campus menu";
      settle();
      std::vector<std::shared_ptr<ui::Button>> entries;
      for (const auto& sub : menus.front()->currentContentView()->subviews()) {
        if (auto b = std::dynamic_pointer_cast<ui::Button>(sub)) entries.push_back(b);
      }
      ASSERT_FALSE(entries.empty());
      ASSERT_TRUE(driver->tap(*entries.front()));
    }
    opened.push_back(checkOpenedAndGoBack(nav, 1, "grid tile " + std::to_string(i)));
  }
  EXPECT_TRUE(schoolTileSeen) << "the grid shows the school's tile";
  const std::pair<const char*, std::shared_ptr<ui::Button>> buttons[] = {
      {"visitor", grid->avatarBtn()}, {"暗恋", grid->relationButton()}, {"赞", grid->visitorButton()}};
  for (const auto& [entry, button] : buttons) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver->tap(*button));
    opened.push_back(checkOpenedAndGoBack(nav, 1, entry));
  }

  // The blackboard's activity.
  auto board = home()->coverView()->blackBoardView();
  std::shared_ptr<ui::View> page;
  for (const auto& sub : board->mainScroll()->subviews()) {
    if (sub->tag() == MainBlackBoardView::kPageTagBase) page = sub;
  }
  ASSERT_TRUE(page) << "the demo school's activities are on the blackboard";
  board->mainScroll()->setContentOffset(gfx::Point(0, 0), false);
  settle(0.1);
  ASSERT_TRUE(driver->tap(*page));
  opened.push_back(checkOpenedAndGoBack(nav, 1, "blackboard"));

  // The entries the user met as dead ends each open a stand-in now.
  for (const char* name : {"PMContainerController", "SpaceContainerController", "ActivityViewController",
                           "VisitorContainerController", "MasterDiscipleController", "RelationController",
                           "CampusSpaceController", "NewsListController"}) {
    EXPECT_NE(std::find(opened.begin(), opened.end(), name), opened.end()) << name << " was never opened";
  }
  const bool activityOpened =
      std::find(opened.begin(), opened.end(), "SingerCompetitionMainController") != opened.end() ||
      std::find(opened.begin(), opened.end(), "ActiveDetailNewController") != opened.end() ||
      std::find(opened.begin(), opened.end(), "ActiveDetailController") != opened.end() ||
      std::find(opened.begin(), opened.end(), "MajorActivityDetailController") != opened.end();
  EXPECT_TRUE(activityOpened) << "the blackboard opened nothing";
}

TEST_F(StandInWalkTest, TheSettingsProfileRowOpensAStandInWhoseBackItemReturnsToTheSettings) {
  enterHome();
  auto nav = homeNav();
  auto settings = std::dynamic_pointer_cast<SettingContainer>(base::Class::named("SettingContainer")->createInstance());
  ASSERT_TRUE(settings);
  nav->pushViewController(settings, false);
  settle();
  auto table = std::dynamic_pointer_cast<SettingViewController>(settings->currentChildViewController());
  ASSERT_TRUE(table);
  auto cell = table->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(*cell));
  EXPECT_EQ(checkOpenedAndGoBack(nav, 2, "个人资料"), "ProfileSettingsViewController");
  EXPECT_EQ(nav->topViewController(), settings);
}

}  // namespace home_shell_test

}  // namespace
}  // namespace home_shell_test
