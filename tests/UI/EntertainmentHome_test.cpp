// The entertainment home "大千世界": the newest head of a 700310 reply chosen by numeric time
// (ties to the first, unusable times skipped), stored and shown from the news table with the
// picture's proportions; a reopened home shows the stored head at once; the ten channel buttons
// open their screens; the home grid opens it; the rendered home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/News/Controllers/EntertainmentController.h"
#include "UI/News/Controllers/NewsListController.h"
#include "UI/News/Views/HeadNewsView.h"
#include "UI/News/Views/WorldThingsView.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace entertainment_home_test {
namespace {

using base::Value;

// The ids of a reply's items, in order.
Value reply(const char* json) { return base::Json::parse(json); }

// A nil item becomes "none", so a table row expects "no head" through the same string comparison
// as a real id.
std::string idOf(const Value& item) { return item.isNil() ? "none" : item["id"].stringValue(); }

// Each row gives newestHead one reply and compares the id it picks. Compared as text, "999" would
// beat "1000" because '9' sorts after '1', so the first row passes only with a numeric comparison.
// 1400000000001 is far above what 32 bits hold, and its rival is written as a string, so both
// spellings must end up as the same kind of number.
TEST(EntertainmentNewestHeadTest, TheGreatestTimeAsA64BitNumberFirstOfEqualTimes) {
  const struct {
    const char* what;
    const char* reply;
    // The expected id, or "none" where newestHead must give nil.
    const char* newest;
  } cases[] = {
      {"numbers, not text order", R"({"newsWrap":{"news":[{"id":"a","time":"999"},{"id":"b","time":"1000"}]}})", "b"},
      {"beyond 32 bits, text and number mixed",
       R"({"newsWrap":{"news":[{"id":"a","time":1400000000001},{"id":"b","time":"1400000000000"}]}})", "a"},
      {"ties keep list order", R"({"newsWrap":{"news":[{"id":"a","time":"5"},{"id":"b","time":"5"},{"id":"c","time":"4"}]}})", "a"},
      {"items without a usable time are skipped",
       R"({"newsWrap":{"news":[{"id":"a"},{"id":"b","time":"12abc"},{"id":"c","time":"3"},{"id":"d","time":""}]}})", "c"},
      {"no time at all", R"({"newsWrap":{"news":[{"id":"a"},{"id":"b","time":null}]}})", "none"},
      {"no newsWrap", R"({"homePage":{"news":[{"id":"a","time":"1"}]}})", "none"},
      {"no news list", R"({"newsWrap":{"news":{"id":"a","time":"1"}}})", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(idOf(EntertainmentController::newestHead(reply(c.reply))), c.newest);
  }
}

// A head item with server keys.
Value headItem(const std::string& id, const std::string& cid, const std::string& time, const std::string& mdH = "284",
               const std::string& mdW = "300") {
  // Sizes and time are strings, so a test can pass values that are no numbers, such as "" or
  // "tall". The md pair gives a ratio of 284/300 and the sm pair 95/100. Over a width above 280
  // the two differ by almost a point or more, so a banner sized from the wrong pair fails the
  // exact frame check.
  return Value::dictionary({{"id", id},
                            {"cid", cid},
                            {"title", "校园歌手大赛决赛今晚举行"},
                            {"summary", "十位选手同台竞技"},
                            {"image", "<img src=\"/files/news/head.jpg\">"},
                            {"md_h", mdH},
                            {"md_w", mdW},
                            {"sm_h", "95"},
                            {"sm_w", "100"},
                            {"time", time}});
}

// Works on the whole app with the demo server behind it. Heads reach the screen in two ways:
// through serveHeads, as the answer to the home's own request, or through storeHead, straight into
// the news table. Tests of the second kind let the server fail, so that only the stored rows can
// be what is shown.
class EntertainmentHomeTest : public apptest::DemoAppTest {
 protected:
  // Sets what the head request gets. Any status but "0" sends the status alone and the news list
  // goes unused. The first test calls this a second time for the same path and relies on the later
  // route answering from then on.
  void serveHeads(Value news, std::string status = "0") {
    // The route's handler runs after this call has returned, so it captures the list and the
    // status by value.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/information/type",
                           [news, status](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             if (status != "0") return demo::DemoReply::statusOnly(status);
                             return demo::DemoReply::ok(Value::dictionary({{"newsWrap", Value::dictionary({{"news", news}})}}));
                           });
  }
  // Creates the screen by its class name, so a missing registration fails here. The result is null
  // then, and callers must check it before use. Each call pushes a new instance, so a reopened
  // home has nothing left over in its own fields.
  std::shared_ptr<EntertainmentController> open() {
    const base::Class* cls = base::Class::named("EntertainmentController");
    auto screen = cls ? std::dynamic_pointer_cast<EntertainmentController>(cls->createInstance()) : nullptr;
    EXPECT_TRUE(screen) << "registered under its name";
    if (!screen) return nullptr;
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Stores an item as its channel's head, as the home does with the newest of a reply.
  void storeHead(const Value& item) {
    // The count covers every save so far, and a test may store several heads. Taking it first and
    // waiting for it to grow ties the wait to this save. A timeout ends only this helper: the test
    // is marked failed but runs on.
    const int before = watch->count(kTaskMsgSaveHeadlineNews);
    Global::sendMessage(kTaskMsgSaveHeadlineNews, item);
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveHeadlineNews) > before; }));
  }
  // Reads the table synchronously, so it can serve as a condition inside waitFor. With no rows it
  // gives an empty string, which equals no id used here.
  static std::string storedHeadId() {
    const Value rows = Global::sendMessageSync(kTaskMsgReadFirstNews, Value("6"));
    return rows.count() ? rows[0]["_entertainment_id"].stringValue() : "";
  }
  std::shared_ptr<ui::ViewController> top() { return app.navigation()->topViewController(); }
  // The path holds the user id, so this finds requests only after logIn("20001").
  std::vector<demo::RecordedRequest> headRequests() { return requestsTo("/20001/information/type"); }
};

TEST_F(EntertainmentHomeTest, TheNewestHeadOfTheReplyIsStoredAndShownAndAReopenedHomeShowsItAtOnce) {
  logIn("20001");
  // Each item has a channel of its own (30, 31, 34), so the tag of the head's button later tells
  // which of the three is shown.
  serveHeads(Value::array({headItem("9001", "30", "999"), headItem("9002", "31", "1000"), headItem("9003", "34", "1000")}));
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "大千世界");
  ASSERT_TRUE(waitFor([&] { return headRequests().size() == 1; }));
  // The request's arrival says nothing about its reply having been handled, so the view needs a
  // wait of its own.
  ASSERT_TRUE(waitFor([&] { return screen->headNewsView() != nullptr; }));
  EXPECT_EQ(storedHeadId(), "9002") << "1000 is newer than 999; the first of the two 1000s";

  const auto& head = screen->headNewsView();
  // The expected frame is computed from the measured width. The lower bound keeps a collapsed view
  // from meeting its own formula.
  const double width = head->frame().width();
  EXPECT_GT(width, 280);
  // 284 / 300 of the width, plus the 26 points of the badge row; the banner then lays its
  // picture out below its own 20-point badge row.
  EXPECT_EQ(head->frame(), gfx::Rect(0, 5, width, width * 284 / 300 + 26));
  // For example, a width of 300 gives a head 284 + 26 = 310 high and a picture 290 high.
  EXPECT_DOUBLE_EQ(head->mainImage()->frame().height(), head->frame().height() - 20);
  // 31 is the channel of item 9002. Item 9001 would give 30 and item 9003 would give 34.
  EXPECT_EQ(head->enterDetailBtn()->tag(), 31);
  EXPECT_EQ(screen->mainTableView()->rectForRowAtIndexPath({0, 0}).height(), head->frame().height());
  EXPECT_EQ(screen->mainTableView()->rectForRowAtIndexPath({0, 1}).height(), 286);
  // Two steps up, because the head lies in a view inside the cell and not in the cell directly.
  EXPECT_EQ(head->superview()->superview(), screen->mainTableView()->cellForRowAtIndexPath({0, 0}).get())
      << "in the first row's cell";

  // The head's button opens its channel's list.
  tap(*head->enterDetailBtn());
  auto list = std::dynamic_pointer_cast<NewsListController>(top());
  ASSERT_TRUE(list) << top()->className();
  EXPECT_EQ(list->newsType(), "31");
  // Back to the home first, so that the next pop removes the home itself and not the list above
  // it.
  app.navigation()->popToViewController(screen, false);
  settle();

  // Reopened while the server fails: the stored head at once, and a failure changes nothing.
  app.navigation()->popViewControllerAnimated(false);
  settle();
  serveHeads(Value::array(), "9");
  auto again = open();
  // No wait stands between open() and this check, and the server now sends no news, so the head
  // can only come from the table.
  ASSERT_TRUE(again && again->headNewsView()) << "the stored head before any reply";
  EXPECT_EQ(again->headNewsView()->enterDetailBtn()->tag(), 31);
  // The second request shows that the reopened home still asks. The extra second then gives the
  // failed reply time to do its work before the stored head is read again.
  ASSERT_TRUE(waitFor([&] { return headRequests().size() == 2; }));
  settle(1.0);
  EXPECT_EQ(storedHeadId(), "9002");
}

// Item 9201 has the greater time (9000 against 5000) and is also stored last. Neither time nor
// order of storing favours 9200, so it can win only because a row of channel 631 is not
// considered.
TEST_F(EntertainmentHomeTest, ASchoolsNewerHeadIsNotTheChannelsHead) {
  logIn("20001");
  serveHeads(Value::array(), "9");
  storeHead(headItem("9200", "32", "5000"));
  storeHead(headItem("9201", "631", "9000"));
  auto screen = open();
  ASSERT_TRUE(screen && screen->headNewsView());
  EXPECT_EQ(screen->headNewsView()->enterDetailBtn()->tag(), 32) << "the channels' newest, not the school's";
}

TEST_F(EntertainmentHomeTest, UnusablePictureSizesKeepTheBannerHeightThroughRedraws) {
  logIn("20001");
  serveHeads(Value::array(), "9");
  struct Case {
    const char* what;
    const char* mdH;
    const char* mdW;
  };
  // Each row spoils the ratio in another way: a division by zero, a missing number, a negative
  // height and plain text. All must end in the same fixed height.
  for (const Case& c : {Case{"zero width", "200", "0"}, Case{"no width", "200", ""}, Case{"negative", "-5", "300"},
                        Case{"text", "tall", "wide"}}) {
    SCOPED_TRACE(c.what);
    storeHead(headItem("9100", "33", "5", c.mdH, c.mdW));
    auto screen = open();
    ASSERT_TRUE(screen && screen->headNewsView());
    const auto& head = screen->headNewsView();
    EXPECT_EQ(head->frame().height(), 310);
    EXPECT_EQ(head->mainImage()->frame().height(), 290) << "the picture as the banner laid it out";
    // Each call lays out the head again. If it added the 26 points to the present height, the
    // banner would grow from 310 to 336 and then 362.
    screen->createHeadView();
    screen->createHeadView();
    EXPECT_EQ(head->frame().height(), 310) << "no growth on a redraw";
    // Every round opens its own screen, so this one must leave the stack first.
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(EntertainmentHomeTest, TheTenChannelButtonsOpenTheirScreens) {
  logIn("20001");
  serveHeads(Value::array(), "9");
  auto screen = open();
  ASSERT_TRUE(screen);
  // Asking for the second row's cell makes the table build it. The panel is read only afterwards
  // because it belongs to that row.
  screen->mainTableView()->cellForRowAtIndexPath({0, 1});
  const auto& panel = screen->worldThingsView();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->frame().height(), 286);
  ASSERT_EQ(panel->channelButtons().size(), 10u);
  struct Case {
    int tag;
    const char* screen;
    const char* channel;  // a news list's channel, or a waterfall page's news area
    const char* title;    // the opened screen's own title
  };
  // The tags do not follow the screens in order: 9 is a news list like 0 to 3, while 4 to 7 are
  // waterfall pages and 8 is the job board. The channel ids do not follow the tags either, so each
  // pair is written out.
  const std::vector<Case> cases = {
      {0, "NewsListController", "33", "星语心愿"}, {1, "NewsListController", "34", "天下大事"},
      {2, "NewsListController", "30", "娱乐八卦"}, {3, "NewsListController", "31", "体坛快讯"},
      {9, "NewsListController", "32", "开心一刻"}, {4, "NovelNewsPageController", "59", "绘声绘影"},
      {5, "NovelNewsPageController", "58", "美图"},    {6, "NovelNewsPageController", "57", "萌物"},
      {7, "NovelNewsPageController", "56", "猎奇"},    {8, "PartTimeJobController", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    ui::Button* button = panel->channelButton(c.tag);
    ASSERT_TRUE(button);
    // Sent to the button directly, without a hit test, so buttons scrolled out of view work too.
    button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    if (std::string(c.screen) == "PartTimeJobController") {
      // Launched as a component: the home opens it on its own stack.
      auto board = Global::getController(base::Class::named(c.screen));
      ASSERT_TRUE(board);
      // The pop depends on the board really being on a stack. The row ends here, so its empty
      // channel and title are never compared.
      if (auto nav = board->navigationController()) nav->popViewControllerAnimated(false);
      settle();
      continue;
    }
    // The class is found from what is really on top and only then compared with the row, so a
    // wrong screen is reported by name.
    if (auto list = std::dynamic_pointer_cast<NewsListController>(top())) {
      EXPECT_EQ(std::string("NewsListController"), c.screen);
      EXPECT_EQ(list->newsType(), c.channel);
      ASSERT_TRUE(list->titleTmp());
      EXPECT_EQ(list->titleTmp()->text(), c.title);
    } else if (auto page = std::dynamic_pointer_cast<NovelNewsPageController>(top())) {
      EXPECT_EQ(std::string("NovelNewsPageController"), c.screen);
      EXPECT_EQ(page->type, 1);
      EXPECT_EQ(std::to_string(page->newsType), c.channel);
      EXPECT_EQ(page->title(), c.title);
    } else {
      ADD_FAILURE() << top()->className();
    }
    // Every tap must start with the home on top, or the next row would open its screen above this
    // one.
    app.navigation()->popToViewController(screen, false);
    settle();
  }
  // The panel's tags run from 0 to 9. These lie just past the end, just before the start and far
  // outside. The handler is called directly, as no button of the panel has such a tag, and the
  // home must stay on top.
  for (int tag : {10, -1, 300}) {
    auto stray = ui::Button::create();
    stray->setTag(tag);
    screen->actionCatagory(*stray);
    settle();
    EXPECT_EQ(top(), screen) << tag;
  }
}

TEST_F(EntertainmentHomeTest, TheHomeGridOpensTheHomeAndItRenders) {
  logIn("20001");  // the demo server's own heads: 30001 of "娱乐八卦" is the newest
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  home->launcher()->launchAppComponent(11);
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<EntertainmentController>(nav->topViewController()) != nullptr; }));
  auto screen = std::dynamic_pointer_cast<EntertainmentController>(nav->topViewController());
  // Opened from the grid, the screen has the home item on the left of its bar.
  EXPECT_EQ(screen->navibarLeftItemType(), TabrinContainerController::kLeftItemHome);
  ASSERT_TRUE(waitFor([&] { return storedHeadId() == "30001" && screen->headNewsView(); }));
  EXPECT_EQ(screen->headNewsView()->enterDetailBtn()->tag(), 30);
  // The picture arrives later than the head view, and the render below needs its pixels.
  ASSERT_TRUE(waitFor([&] { return screen->headNewsView()->mainImage()->image() != nullptr; }));
  // The root's floating notice tip slides in over the bar and out again after its time.
  settle(10.0);

  auto image = controls_test::renderScreen("news-entertainment");
  ASSERT_TRUE(image);
  // A null target gives the rectangle in window coordinates, which are also those of the rendered
  // image.
  auto onScreen = [](const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); };
  const auto& head = *screen->headNewsView();
  const gfx::Rect badge = onScreen(*head.newsType());
  EXPECT_TRUE(controls_test::probe(*image, badge.minX() + 3, badge.minY() + 3).near(218, 54, 54)) << "the channel badge";
  EXPECT_TRUE(controls_test::hasInk(*image, badge, 255, 255, 255, 30)) << "its name in white";
  const gfx::Rect picture = onScreen(*head.mainImage());
  const auto middle = controls_test::probe(*image, picture.midX(), picture.midY() - 30);
  EXPECT_FALSE(middle.near(255, 255, 255, 10) || middle.near(244, 244, 244, 10)) << "a photograph: " << middle;
  const auto& panel = screen->worldThingsView();
  ASSERT_TRUE(panel);
  struct Icon {
    int tag;
    int r, g, b;
  };
  for (const Icon& icon : {Icon{0, 0x8a, 0x5f, 0xc2}, Icon{9, 0xf0, 0xad, 0x4e}, Icon{4, 0xc9, 0x4f, 0x6d},
                           Icon{8, 0x5a, 0x6e, 0x82}}) {
    SCOPED_TRACE(icon.tag);
    const gfx::Rect cell = onScreen(*panel->channelButton(icon.tag));
    // A skipped icon is not checked at all, so on a short screen this loop proves less.
    if (cell.maxY() > 568) continue;  // below the fold on a short screen
    // The kind's badge (lit from the top, a white icon on it) in its colour.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(cell.midX() - 20, cell.minY() + 8, 40, 40), icon.r, icon.g, icon.b))
        << controls_test::probe(*image, cell.midX(), cell.minY() + 12);
    // The badge box covers 8 to 48 points below the cell's top and the caption strip 68 to 88.
    // They do not overlap, so ink of one cannot pass for the other.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(cell.minX(), cell.minY() + 68, cell.width(), 20), 70, 70, 70))
        << "the caption";
  }
}

}  // namespace
}  // namespace entertainment_home_test
