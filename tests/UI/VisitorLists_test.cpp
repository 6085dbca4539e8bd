// The visitor and praiser lists: both first pages leave at once, the next page's index after
// 20, 25, 40 and 41 rows, the replies claimed whoever asked, the tips of a next page, a reply
// without a sum, a pull before the first page; then, against the demo server, the road from
// the first pages through a next page to a tapped row, with the times in UTC+8 and a render.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/VisitorInfo.h"
#include "UI/Visitor/Controllers/VisitorContainerController.h"
#include "UI/Visitor/Controllers/VisitorListController.h"
#include "UI/Visitor/Views/VisitorCell.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"

namespace visitor_lists_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// One number tags both a request seen on the bus and the reply sent back to the controllers, so
// sentOf and deliver share these constants.
constexpr int kVisitorsFirst = 700522;
constexpr int kVisitorsNext = 700523;
constexpr int kPraisersFirst = 700524;

class Bus : public MessageHandle {
 public:
  // Records the request and answers with an empty value, so nothing is fetched and a test decides
  // which reply arrives, when, and with what result. The argument is kept as its string, here the
  // request's URL.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
};

// Sum and entries are set apart so that a test can make them disagree. Ids start again at 30000 on
// each call, so a next page built here repeats ids of the first; times fall by a minute per row,
// so row 2 has firstTime - 120000.
Value reply(int sum, int entries, long long firstTime = 1400000000000) {
  Value list = Value::array();
  for (int i = 0; i < entries; ++i) {
    list.append(Value::dictionary({{"id", Value(base::format("3%04d", i))},
                                   {"name", Value(base::format("访客%d", i))},
                                   {"avatar", Value("/files/avatar_20011.jpg")},
                                   {"time", Value(base::format("%lld", firstTime - i * 60000LL))}}));
  }
  return Value::dictionary({{"visitors", Value::dictionary({{"sum", Value(sum)}, {"visitors", list}})}});
}

// Looks only at direct subviews of the list's view and returns the first tip's text, or an empty
// string when there is no tip.
std::string tipOn(VisitorListController& list) {
  for (const auto& view : list.view()->subviews())
    if (auto* tips = dynamic_cast<TipsView*>(view.get())) return tips->textLb().text();
  return "";
}

class VisitorListsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = std::make_shared<Bus>();
    // The bus must be registered before a test pushes a screen, because the first-page requests
    // leave during the push itself.
    Global::registerMessageHandle(bus_);
    show(root_);
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // The two first-page requests are already in bus_->sent when this returns, but no reply has
  // come: the lists stay empty until a test calls deliver.
  std::shared_ptr<VisitorContainerController> open(int visitorCount) {
    auto screen = base::make<VisitorContainerController>();
    screen->initWithJS(Value::dictionary({{"visitorCount", Value(visitorCount)}}));
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  Strings sentOf(int type) const {
    Strings out;
    for (const auto& [t, url] : bus_->sent)
      if (t == type) out.push_back(url);
    return out;
  }
  void deliver(int type, int result, const Value& arg) {
    Global::sendMessageToControllers(type, result, arg);
    settle();
  }
  // Calls the footer's callback directly, without a scroll gesture. The footer's own loading state
  // is therefore not started; a test that checks it must start it first.
  static void pull(VisitorListController& list) {
    list.loadMoreTableFooterDidTriggerLoadMore(*list.loadMoreTableView()->loadMoreFooter());
  }

  std::shared_ptr<Bus> bus_;
};

// The checks on sent requests come before settle on purpose: once the screen has settled, they
// could no longer tell a request made by the push from one made by a tab's layout.
TEST_F(VisitorListsTest, BothFirstPagesLeaveAtOnceAndTheVisitorHeaderShowsTheOpenersCount) {
  auto screen = base::make<VisitorContainerController>();
  screen->initWithJS(Value::dictionary({{"visitorCount", Value(5)}}));
  nav_->pushViewController(screen, false);
  // Before any tab has laid itself out.
  EXPECT_EQ((Strings{ApiURL::user("/campus/search/visitor?limit=20", {})}), sentOf(kVisitorsFirst));
  EXPECT_EQ((Strings{ApiURL::user("/campus/myspace/praise/user?limit=20", {})}), sentOf(kPraisersFirst));
  settle();
  ASSERT_TRUE(screen->visitorList()->countLabel());
  EXPECT_EQ("共有5次访问", screen->visitorList()->countLabel()->text());
  // A sum in the reply does not change the header.
  deliver(kVisitorsFirst, 0, reply(99, 3));
  EXPECT_EQ("共有5次访问", screen->visitorList()->countLabel()->text());
  EXPECT_EQ(1u, screen->needCondition());
}

TEST_F(VisitorListsTest, TheNextPageAsksForThePagesAlreadyShown) {
  struct Case {
    int rows;
    int index;
  };
  // The index is the row count divided by 20, rounded up, so a partly filled page counts as a
  // page: 25 rows give 2, just as 40 do, and 41 give 3.
  for (const Case c : {Case{20, 1}, Case{25, 2}, Case{40, 2}, Case{41, 3}}) {
    SCOPED_TRACE(c.rows);
    auto screen = open(0);
    auto visitors = screen->visitorList();
    deliver(kVisitorsFirst, 0, reply(c.rows, c.rows));
    ASSERT_EQ(static_cast<std::size_t>(c.rows), visitors->visitorArr().size());
    // Drops the first-page requests that open caused, leaving only what the pull sends.
    bus_->sent.clear();
    pull(*visitors);
    EXPECT_EQ((Strings{ApiURL::user(base::format("/campus/search/visitor?index=%d&limit=20", c.index), {})}),
              sentOf(kVisitorsNext));
    // Each case opens its own screen, so this one leaves the stack before the next case delivers
    // its reply.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(VisitorListsTest, RepliesAreClaimedWhoeverAskedAndNextPagesTipTheirCount) {
  auto screen = open(0);
  auto visitors = screen->visitorList();
  auto praisers = screen->praiserList();
  deliver(kVisitorsFirst, 0, reply(30, 20));
  deliver(kPraisersFirst, 0, reply(3, 3));
  EXPECT_EQ(20u, visitors->visitorArr().size());
  EXPECT_EQ(3u, praisers->visitorArr().size());

  struct Case {
    const char* name;
    int result;
    Value arg;
    std::size_t rows;
    const char* tip;
  };
  // The cases share one screen and run in order, so row counts carry over: 20 rows plus 7 make 27,
  // and no later case adds any. The seven entries repeat ids from the first page and still count
  // as new rows. Four entries with a sum of 0 are dropped.
  const Case cases[] = {
      {"seven more", 0, reply(30, 7), 27, "更新7条新数据"},
      {"none more", 0, reply(30, 0), 27, "没有更新数据"},
      {"entries without a sum", 0, reply(0, 4), 27, "没有更新数据"},
      {"an entry that is no list", 0,
       Value::dictionary({{"visitors", Value::dictionary({{"sum", Value(3)}, {"visitors", Value::dictionary({{"id", Value("1")}})}})}}),
       27, "没有更新数据"},
      {"a failed page", -1, reply(30, 5), 27, "没有更新数据"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sent by another screen: the list claims it all the same and older screens never see it.
    Global::sendMessageToControllers(kVisitorsNext, c.result, c.arg);
    env_.runUntilIdle();
    EXPECT_EQ(c.rows, visitors->visitorArr().size());
    EXPECT_EQ(c.tip, tipOn(*visitors));
    EXPECT_EQ(3u, praisers->visitorArr().size());
    // tipOn returns the first tip it finds, so time passes between cases to keep an old tip from
    // being read as the next one's.
    env_.fastForwardBy(5);
  }
  // Replies not claimed by the list would have reached the root controller; the failed page is
  // claimed as well.
  EXPECT_TRUE(rootResults(kVisitorsNext).empty());
  // The sums arrive as 30, 30, 0 and 3 with result 0, then 30 with result -1. The 3 stays,
  // although its page added no rows.
  EXPECT_EQ(3, visitors->total()) << "the sum of the last reply with result 0";
}

TEST_F(VisitorListsTest, APullBeforeTheFirstPageSendsNothingAndEndsAfterASecond) {
  auto screen = open(0);
  auto visitors = screen->visitorList();
  auto footer = visitors->loadMoreTableView()->loadMoreFooter();
  // The failed first page leaves the list without rows, which is the state the pull has to cope
  // with.
  deliver(kVisitorsFirst, -1, Value());
  footer->startAnimatingWithScrollView(*visitors->loadMoreTableView());
  ASSERT_TRUE(footer->isLoading());
  pull(*visitors);
  EXPECT_TRUE(sentOf(kVisitorsNext).empty());
  env_.fastForwardBy(0.9);
  EXPECT_TRUE(footer->isLoading());
  // Now 1.1 seconds have passed since the pull; at 0.9 the footer was still loading, so it stops
  // by timer and not at once.
  env_.fastForwardBy(0.2);
  EXPECT_FALSE(footer->isLoading());
}

// ---- against the demo server ----

class VisitorRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. The server
    // must be up before its first account is used to start the app.
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    core_.startApp(app);
    StandInScreen::registerStandIns();
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override {
    navtest::closeNavigationWindow(window_, driver_, nav_);
    // The screen height is global, so it is put back for the tests that follow.
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // The limit turns a reply that never comes into a failed assertion instead of a test that hangs.
  bool waitFor(const std::function<bool()>& done) { return core_.task().runUntil(done, 30.0); }
  // Writes each matching request as index/limit, in order of arrival. A first page carries no
  // index and reads "/20"; the next one reads "1/20".
  Strings requested(const std::string& path) {
    Strings out;
    for (const auto& r : core_.server().requests())
      if (r.path == path) out.push_back(r.queryValue("index") + "/" + r.queryValue("limit"));
    return out;
  }

  // Declared first and so destroyed last, after the window, driver and navigation controller that
  // run on top of it.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(VisitorRoadTest, VisitorsPageInShowTheirTimesInChinaTimeAndOpenTheirSpace) {
  auto screen = base::make<VisitorContainerController>();
  screen->initWithJS(Value::dictionary({{"visitorCount", Value(26)}}));
  nav_->pushViewController(screen, false);
  auto visitors = screen->visitorList();
  auto praisers = screen->praiserList();
  ASSERT_TRUE(waitFor([&] { return visitors->visitorArr().size() == 20 && praisers->visitorArr().size() == 7; }));
  EXPECT_EQ((Strings{"/20"}), requested("/20001/campus/search/visitor"));
  EXPECT_EQ((Strings{"/20"}), requested("/20001/campus/myspace/praise/user"));
  // The total comes from the reply's sum, so it is already 26 while only 20 rows are loaded.
  EXPECT_EQ(26, visitors->total());

  auto table = visitors->loadMoreTableView();
  table->layoutIfNeeded();
  auto first = std::dynamic_pointer_cast<VisitorCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first && first->timeLabel() && first->nameLabel());
  // The instant is 16:53:20 on 13 May in UTC, so eight hours more also move the date on to the
  // 14th.
  EXPECT_EQ("05月14日 00:53", first->timeLabel()->text()) << "1400000000000 ms in UTC+8";
  EXPECT_EQ("林晓雨", first->nameLabel()->title());
  EXPECT_TRUE(first->onlineView()->isHidden());
  EXPECT_EQ(VisitorCell::cellHeight(), first->frame().height());

  visitors->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return visitors->visitorArr().size() == 26; }));
  EXPECT_EQ((Strings{"/20", "1/20"}), requested("/20001/campus/search/visitor"));
  // The tip counts the rows added, 26 - 20 = 6, not the total.
  EXPECT_EQ("更新6条新数据", tipOn(*visitors));

  // Gives the tip time to go before the picture is taken.
  core_.task().fastForwardBy(3);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("visitors");
  ASSERT_TRUE(image);
  // The grey header band with its count, then the first row's name in black and its time.
  EXPECT_TRUE(controls_test::probe(*image, 290, 90).near(230, 230, 230, 6));
  // Text is looked for anywhere inside a rectangle, with a colour tolerance, because a single
  // point could fall between strokes.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(110, 88, 100, 18), 102, 102, 102, 12));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(85, 118, 60, 22), 0, 0, 0, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(85, 144, 80, 14), 128, 128, 128, 30));

  // A tap on the second row opens that visitor's space.
  const auto second = visitors->visitorArr()[1];
  // Back to the top, so that the second row is on screen for the tap wherever the next page left
  // the table.
  table->setContentOffset(gfx::Point(0, 0), false);
  table->layoutIfNeeded();
  auto row = table->cellForRowAtIndexPath(ui::IndexPath(0, 1));
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver_->tap(*row));
  ASSERT_TRUE(waitFor([&] { return nav_->topViewController() != screen; }));
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space);
  ASSERT_TRUE(space->student());
  // Id and name must both match the tapped record, which shows that the space was opened for row 1
  // and not for another visitor.
  EXPECT_EQ(second->user_id, space->student()->user_id);
  EXPECT_EQ(second->name, space->student()->name);
}

}  // namespace
}  // namespace visitor_lists_test
