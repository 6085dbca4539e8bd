// The campaign board: its five topic rows and the wall each opens, the guest's login instead of
// the posting menu, the menu's four choices with their composer, analytics event and tag, the
// text post waiting for the server's permission (pushed once, the quota toast, the server's
// text), the music picker without a library, the toasts of sent posts; and, in the running
// app against the demo server, the board from component 12 and a topic wall, with their PNGs
// "campaign-board" and "campaign-wall".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Media/MusicLibrary.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/ServerSetting.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Controllers/CampaignPostMenu.h"
#include "UI/Activity/Controllers/GreenOlympicPageController.h"
#include "UI/Activity/Controllers/QingAoController.h"
#include "UI/Activity/Views/QingAoMenuCell.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace campaign_board_test {
namespace {

using base::Value;
using Board = QingAoController;

// Signs in user 20001 and puts a board on top of the navigation stack. The recording bus keeps
// what the screens send and no server replies, so a test plays the server itself through answer()
// and decides when and how a request ends.
class CampaignBoardTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    signIn("20001", 0);
    // The toast and the recorded events belong to process-wide objects, so text or events left by
    // an earlier test would otherwise be read as this one's.
    TabrinToast::instance()->msgLabel().setText("");
    AnalyticsTracker::resetForTesting();
    // Registered before the board is made, so a request sent while a screen is being built is
    // recorded too.
    Global::registerMessageHandle(bus_);
    show(base::make<TabrinContainerController>());
    board_ = base::make<Board>();
    nav_->pushViewController(board_, false);
    settle();
  }
  void TearDown() override {
    // The menu is reached through board_, so it has to be closed before board_ is released. The
    // library setting is emptied as well, because the music tests change it and it outlives the
    // fixture.
    if (board_->postMenu()->panMenu()) board_->postMenu()->panMenu()->dismiss();
    base::Settings::set(media::MusicLibrary::kSettingName, Value(""));
    board_.reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Replaces the whole session, so nothing of the former user stays. An empty user makes the
  // guest: the account has an empty id and the student is nil. The tests use flag 1 for a user who
  // has not posted yet.
  void signIn(const std::string& user, int flag) {
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = user;
    account->flag = flag;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(user.empty() ? Value() : Value::dictionary({{"user_id", user}}));
  }
  // Delivers a reply to the controllers as if the network had brought it, then lets the interface
  // settle so that pushes and toasts can be checked at once.
  void answer(int type, int result, const Value& reply) {
    Global::sendMessageToControllers(type, result, reply);
    settle();
  }
  // Null when another kind of screen is on top, so the tests use it both to fetch the composer and
  // to ask whether one was pushed.
  std::shared_ptr<ShowMainPageController> topComposer() const {
    return std::dynamic_pointer_cast<ShowMainPageController>(nav_->topViewController());
  }
  std::string toast() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
  std::shared_ptr<Board> board_;
};

TEST_F(CampaignBoardTest, FiveTopicRowsEachOpenTheirWall) {
  auto& table = *board_->mainTableView();
  // Stops the test on a wrong count, since the loop below reads the rows by index.
  ASSERT_EQ(board_->numberOfRowsInSection(table, 0), 5u);
  struct Case {
    const char* title;
    int red, green, blue;
    int page;
  } cases[] = {{"我要报名志愿者", 62, 210, 190, 24},
               {"我所见的青山绿水", 251, 89, 78, 20},
               {"运动风采", 111, 184, 67, 21},
               {"勤工俭学", 253, 177, 78, 22},
               {"青春飞Young", 44, 166, 224, 23}};
  for (int row = 0; row < 5; ++row) {
    const auto& c = cases[row];
    SCOPED_TRACE(c.title);
    auto cell = std::dynamic_pointer_cast<QingAoMenuCell>(board_->cellForRowAtIndexPath(table, ui::IndexPath(0, row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "VideoListCell");
    EXPECT_EQ(cell->menuLabel()->text(), c.title);
    EXPECT_TRUE(cell->menuImage()->image());
    EXPECT_EQ(cell->colorTips()->backgroundColor(), gfx::Color::fromRGB255(c.red, c.green, c.blue));
    EXPECT_EQ(board_->heightForRowAtIndexPath(table, ui::IndexPath(0, row)), 60);

    // Emptied for each row, so the single page request expected below can only come from the wall
    // this row opens.
    bus_->sent.clear();
    board_->didSelectRowAtIndexPath(table, ui::IndexPath(0, row));
    settle();
    auto wall = std::dynamic_pointer_cast<GreenOlympicPageController>(nav_->topViewController());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->tagType(), row);
    EXPECT_EQ(wall->title(), c.title);
    ASSERT_EQ(bus_->of(kTaskMsgCampaignLatestPage).size(), 1u);
    // The page numbers do not follow the row order: row 0 asks for page 24, row 1 for page 20. The
    // question mark ends the number, so a longer one such as 240 would not match.
    EXPECT_NE(bus_->of(kTaskMsgCampaignLatestPage)[0].stringValue().find(
                  "/campus/myspace/homepage/" + std::to_string(c.page) + "?"),
              std::string::npos);
    nav_->popToViewController(board_, false);
    settle();
  }
  // A row outside the table's five.
  auto cell = base::make<QingAoMenuCell>(ui::TableViewCellStyle::Default, "VideoListCell");
  // The indexes just before and just after the valid range 0 to 4 must give an empty title, no
  // picture and a black strip instead of reading beyond the topics.
  for (int index : {-1, 5}) {
    cell->updateMenuCell(Value(), index);
    EXPECT_EQ(cell->menuLabel()->text(), "");
    EXPECT_FALSE(cell->menuImage()->image());
    EXPECT_EQ(cell->colorTips()->backgroundColor(), gfx::Color::black());
  }
}

TEST_F(CampaignBoardTest, AGuestIsAskedToLogInAndAUserGetsTheMenuWithTheFirstPostTip) {
  signIn("", 0);
  board_->clickCameraPicBtn();
  settle();
  // The refusal travels as a message up to the root, which keeps its results; the count is
  // asserted because the next line reads the last of them.
  ASSERT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);
  EXPECT_EQ(root_->results.back().arg.objectAs<Board>(), board_) << "the board is the argument";
  EXPECT_FALSE(board_->postMenu()->panMenu());

  double plainTop = 0;
  // Flag 0 has to run first: it stores the height of the menu's top views without the tip, and the
  // run with flag 1 expects exactly 40 more.
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    signIn("20001", flag);
    board_->clickCameraPicBtn();
    auto menu = board_->postMenu()->panMenu();
    ASSERT_TRUE(menu);
    auto root = menu->rootMenuItemContainer();
    EXPECT_EQ(root->title, "vori");
    std::vector<std::string> titles;
    for (const auto& item : root->subItems) titles.push_back(item->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"分享文字", "分享图片", "分享视频", "分享音乐"}));
    if (flag == 0) {
      plainTop = menu->topViewsHeight();
    } else {
      EXPECT_EQ(menu->topViewsHeight(), plainTop + 40) << "the tip picture on top";
    }
    menu->dismiss();
  }
}

TEST_F(CampaignBoardTest, EachChoiceOpensTheComposerForTopicZeroAndRecordsOneEvent) {
  // The temporary directory exists, so the music choice can open its picker here instead of the
  // alert that a missing folder brings.
  base::Settings::set(media::MusicLibrary::kSettingName, Value(::testing::TempDir()));
  struct Case {
    int choice;
    int composerType;
    const char* category;
    // False only for text: that composer is held in willShowCtr() until the server answers, while
    // the other three are on the navigation stack straight away.
    bool pushedAtOnce;
  } cases[] = {{CampaignPostMenu::kText, ShowMainPageController::kText, "home_show_text", false},
               {CampaignPostMenu::kPhoto, ShowMainPageController::kPicture, "home_show_photo", true},
               {CampaignPostMenu::kVideo, ShowMainPageController::kVideo, "home_show_video", true},
               {CampaignPostMenu::kMusic, ShowMainPageController::kMusic, "home_show_music", true}};
  board_->clickCameraPicBtn();
  // The list is copied, so the items and their actions can still be used after the menu they came
  // from is dismissed. They stand in the same order as the cases.
  auto items = board_->postMenu()->panMenu()->rootMenuItemContainer()->subItems;
  board_->postMenu()->panMenu()->dismiss();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.category);
    AnalyticsTracker::resetForTesting();
    bus_->sent.clear();
    items[i]->runAction();
    settle();
    // Where the composer is found depends on the choice. The next check but one makes sure that a
    // held text composer is not on the stack as well.
    auto composer = c.pushedAtOnce ? topComposer() : board_->willShowCtr();
    ASSERT_TRUE(composer);
    EXPECT_EQ(static_cast<bool>(topComposer()), c.pushedAtOnce);
    EXPECT_EQ(composer->showMainPageType, c.composerType);
    EXPECT_EQ(composer->uploadPlace, 0);
    EXPECT_TRUE(composer->isOlympicActivity);
    // The topic's tag does not vary with the choice, so each of the four composers starts with the
    // same one.
    EXPECT_EQ(composer->tagType, 1);
    EXPECT_EQ(composer->tagId, "770");
    EXPECT_TRUE(composer->labelBtnEnable) << "the user may still pick another topic";
    // Only a text post asks for permission; the bus was emptied before the action, so the count
    // covers this choice alone.
    EXPECT_EQ(bus_->of(kTaskMsgMySpaceWord).size(), c.pushedAtOnce ? 0u : 1u);
    ASSERT_EQ(AnalyticsTracker::events().size(), 1u);
    const auto event = AnalyticsTracker::events()[0];
    EXPECT_EQ(event.category, c.category);
    EXPECT_EQ(event.action, "button_press");
    EXPECT_EQ(event.label, "show_button");
    EXPECT_EQ(event.value, 50);
    if (c.choice == CampaignPostMenu::kMusic) {
      // Either the board or its navigation controller may be the one presenting the picker, so
      // both are accepted.
      EXPECT_TRUE(std::dynamic_pointer_cast<MusicPickerController>(board_->presentedViewController()) ||
                  std::dynamic_pointer_cast<MusicPickerController>(nav_->presentedViewController()))
          << "the picker over the board";
      // The picker is closed before the composer below it is popped, so that it does not stay over
      // the board.
      composer->dismissViewControllerAnimated(false);
    }
    nav_->popToViewController(board_, false);
    settle();
  }
  // The bus was last emptied for the music choice, so this covers that pass and the way back to
  // the board: neither may ask for text permission.
  EXPECT_EQ(bus_->of(kTaskMsgMySpaceWord).size(), 0u);
}

TEST_F(CampaignBoardTest, TheTextComposerWaitsForThePermissionAndIsPushedOnce) {
  // The server's text lies two levels down, under wordMessage and then message, and the same reply
  // serves permitted and refused cases to show that the result code decides.
  const Value text = Value::dictionary({{"wordMessage", Value::dictionary({{"message", "今天还可以发5条文字帖"}})}});
  struct Case {
    const char* name;
    // Result 0 pushes the composer without a toast. 443 shows a fixed quota text even though the
    // reply has its own, 1002 shows the reply's text, and without such a text no toast text
    // appears.
    int result;
    Value reply;
    bool pushed;
    const char* toast;
  } cases[] = {
      {"allowed", 0, text, true, ""},
      {"the quota used", 443, text, false, "亲,文字帖发布数已达上限"},
      {"refused with the server's text", 1002, text, false, "今天还可以发5条文字帖"},
      {"refused without a text", 1002, Value::dictionary(), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board_->handleShowMainPageWithIndex(CampaignPostMenu::kText);
    settle();
    // The bus is not emptied between the cases, so the last request is looked at instead of the
    // count.
    ASSERT_EQ(bus_->of(kTaskMsgMySpaceWord).back().stringValue(), ApiURL::user("/myspace/word"));
    // Kept before the answer arrives, so the pushed composer can be compared with the very object
    // that was waiting.
    auto held = board_->willShowCtr();
    EXPECT_FALSE(topComposer()) << "nothing before the answer";
    TabrinToast::instance()->msgLabel().setText("");
    answer(kTaskMsgMySpaceWord, c.result, c.reply);
    // In the refused cases the top screen is no composer, so the left side is null and must differ
    // from held. That also fails if nothing had been held in the first place.
    EXPECT_EQ(topComposer() == held, c.pushed);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_TRUE(rootResults(kTaskMsgMySpaceWord).empty()) << "claimed";
    if (c.pushed) {
      // A second answer finds nothing held: the composer is not pushed again.
      const std::size_t depth = nav_->viewControllers().size();
      answer(kTaskMsgMySpaceWord, 0, text);
      EXPECT_EQ(nav_->viewControllers().size(), depth);
      // With no composer waiting, a permitted answer shows the server's text, which the first
      // permitted answer did not do.
      EXPECT_EQ(toast(), "今天还可以发5条文字帖");
    }
    nav_->popToViewController(board_, false);
    settle();
  }
  // A second text choice before the answer replaces the held composer.
  board_->handleShowMainPageWithIndex(CampaignPostMenu::kText);
  auto first = board_->willShowCtr();
  board_->handleShowMainPageWithIndex(CampaignPostMenu::kText);
  auto second = board_->willShowCtr();
  // The test still owns the first composer, so its address cannot be reused and the inequality
  // proves that two separate objects were made.
  EXPECT_NE(first, second);
  answer(kTaskMsgMySpaceWord, 0, text);
  EXPECT_EQ(topComposer(), second);
}

TEST_F(CampaignBoardTest, MusicWithoutALibraryFolderAlertsAndKeepsTheComposer) {
  // The two ways to lack a library: no folder set at all, and a folder that is set but does not
  // exist. Both must end in the same alert.
  for (const std::string& folder : {std::string(), ::testing::TempDir() + "no-such-music-folder"}) {
    SCOPED_TRACE(folder);
    base::Settings::set(media::MusicLibrary::kSettingName, Value(folder));
    board_->handleShowMainPageWithIndex(CampaignPostMenu::kMusic);
    settle();
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "异常");
    EXPECT_EQ(alert->message(), "访问音乐库出错");
    // Answering the alert removes it before the next pass, which looks for a current alert of its
    // own.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    settle();
    ASSERT_TRUE(topComposer()) << "the composer stays open";
    EXPECT_EQ(topComposer()->showMainPageType, ShowMainPageController::kMusic);
    EXPECT_FALSE(board_->presentedViewController());
    nav_->popToViewController(board_, false);
    settle();
  }
}

TEST_F(CampaignBoardTest, SentPostsToastOnlyWhenReviewedOrText) {
  // A text post, kTaskMsgDuelPosted, is toasted whenever it succeeds. The other type needs both
  // result 0 and the review setting, so the same success is silent with adminCheck false, and a
  // failure is silent with either type.
  struct Case {
    int type;
    int result;
    bool adminCheck;
    bool toasted;
  } cases[] = {{kTaskMsgHomePageShowPosted, 0, false, false}, {kTaskMsgHomePageShowPosted, 0, true, true},
               {kTaskMsgDuelPosted, 0, false, true},          {kTaskMsgHomePageShowPosted, 1002, true, false},
               {kTaskMsgDuelPosted, 1002, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.result << " " << c.adminCheck);
    // A new setting for each case; combineMainPage is the field the board reads as the switch for
    // reviewed posts.
    auto setting = base::make<ServerSetting>();
    setting->combineMainPage = c.adminCheck;
    CampusSingleton::sharedInstance()->appSenseInfo()->setServer_setting(setting);
    TabrinToast::instance()->msgLabel().setText("");
    // The same message type occurs in several cases, so results kept from an earlier one would
    // spoil the count below.
    root_->results.clear();
    answer(c.type, c.result, Value::dictionary());
    EXPECT_EQ(toast(), c.toasted ? "发帖成功" : "");
    EXPECT_EQ(rootResults(c.type).size(), c.toasted ? 0u : 1u) << "claimed only with the toast";
  }
}

// ---- in the running app ----

class CampaignBoardAppTest : public apptest::DemoAppTest {
 protected:
  // Opens the board the way the app does, through the home page's launcher. The checks are EXPECT
  // because ASSERT needs a function returning void; hence the explicit null return, which callers
  // must test.
  std::shared_ptr<Board> openBoard() {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    EXPECT_TRUE(home);
    if (!home) return nullptr;
    home->launcher()->launchAppComponent(12);
    std::shared_ptr<Board> board;
    // Being registered is not enough: the wait goes on until the board is also the top screen of
    // its navigation controller.
    EXPECT_TRUE(waitFor([&] {
      board = std::dynamic_pointer_cast<Board>(Global::getController(Board::staticClass()));
      return board && board->navigationController() && board->navigationController()->topViewController() == board;
    }));
    settle(1.0);
    return board;
  }
};

TEST_F(CampaignBoardAppTest, TheBoardOpensATopicWallAndATextPostWaitsForPermission) {
  logIn("20001");
  // Page files from an earlier run would let the wall fill its list from disk, while this test
  // wants pages fetched from the demo server.
  std::filesystem::remove_all(PersistentDirectory::libraryPath() + "/Caches/green_olympic");
  auto board = openBoard();
  ASSERT_TRUE(board);
  // The school's news tip of the login slides in and out again.
  settle(FloatingTip::kSlideDuration * 2 + FloatingTip::kShowDuration + 1);
  auto shot = controls_test::renderScreen("campaign-board");
  ASSERT_TRUE(shot);
  // The upper edge of row 0 on the screen: the table's own top plus its header. Later rows follow
  // every 60 points.
  const double top = board->mainTableView()->frame().minY() + board->mainTableView()->tableHeaderView()->frame().height();
  // Each row's strip at the left edge in its topic's colour, and the row titles' grey.
  const int strips[][3] = {{62, 210, 190}, {251, 89, 78}, {111, 184, 67}, {253, 177, 78}, {44, 166, 224}};
  // Each probe takes the middle 20 points of a row, away from its neighbours: row 2 is looked at
  // from top + 140 to top + 160.
  for (int row = 0; row < 5; ++row)
    EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(1, top + row * 60 + 20, 4, 20), strips[row][0], strips[row][1],
                                      strips[row][2], 8))
        << "strip " << row;
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(96, top + 10, 160, 40), 140, 140, 140, 30)) << "a title";
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(60, 29, 80, 28), 255, 255, 255, 20)) << "the bar's title";
  // The way home is a word on the bar's deep teal: white, as the title (in the bar's own teal it vanished).
  const gfx::Rect home = board->homeButton()->convertRectToView(board->homeButton()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, home, 255, 255, 255, 20)) << "the home button's word";

  tap(*board->mainTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  std::shared_ptr<GreenOlympicPageController> wall;
  // A first page holds 20 posts, so the wait covers both the push of the wall and the arrival of
  // its page.
  ASSERT_TRUE(waitFor([&] {
    wall = std::dynamic_pointer_cast<GreenOlympicPageController>(board->navigationController()->topViewController());
    return wall && wall->newsArray().size() == 20;
  }));
  // Row 1 must ask for page 20, in the name of the user who logged in.
  EXPECT_EQ(requestsTo("/20001/campus/myspace/homepage/20")[0].queryValue("v"), "2");
  wall->pullPsCollectionViewDidTriggerLoadMore(*wall->newsQuiltView());
  ASSERT_TRUE(waitFor([&] { return wall->newsArray().size() == 40; }));
  // Loading more may leave the list scrolled, and the check below needs the first tile on the
  // screen when the picture is taken.
  wall->newsQuiltView()->setContentOffset(gfx::Point(0, 0));
  settle(3.0);
  auto wallShot = controls_test::renderScreen("campaign-wall");
  ASSERT_TRUE(wallShot);
  auto cell = wall->newsQuiltView()->cellAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  const gfx::Rect tile = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*wallShot, tile, 60, 60, 60, 80)) << "the first post's caption";
  EXPECT_TRUE(wall->showBtn() && wall->showBtn()->window()) << "the show button on the bar";

  // A text post from the wall: the demo allows it, so the composer opens once.
  wall->handleShowMainPageWithIndex(CampaignPostMenu::kText);
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<ShowMainPageController>(board->navigationController()->topViewController()) != nullptr; }));
  // The held composer is given up once it is pushed, so a later answer has nothing to push again.
  EXPECT_FALSE(wall->willShowCtr());
}

TEST_F(CampaignBoardAppTest, AnAccountWhoseTextQuotaIsUsedGetsTheToast) {
  logIn("20004");
  auto board = openBoard();
  ASSERT_TRUE(board);
  board->handleShowMainPageWithIndex(CampaignPostMenu::kText);
  // The toast shows that the refusal has arrived; only after that does an unchanged top screen
  // prove that the composer was kept back.
  ASSERT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == "亲,文字帖发布数已达上限"; }));
  EXPECT_EQ(board->navigationController()->topViewController(), board) << "no composer";
}

}  // namespace
}  // namespace campaign_board_test
