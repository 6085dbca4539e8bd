// The duel list and its row: the kept duels shown newest first before any reply, a first page
// that replaces them through the local table, older pages up to a reply of one duel, a
// published duel joining the top (a show post does not), the refresh icon's rules, a row
// opening the duel's page; and the row's picture heights, state texts and cut names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/PK/Controllers/PKPageController.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/PK/Views/PKPageCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace duel_list_test {
namespace {

using base::Value;

// One side of a duel, filled once for the owner and once for the challenger. The picture's name
// becomes two addresses in fileItem, name.jpg for the full picture and name_s.jpg for the
// thumbnail; the row tests look for the second.
struct Side {
  std::string user;
  std::string name;
  std::string meta;  // the picture's metadata JSON text; "" for none
  std::string picture;  // a picture of the download host's duel folder
};

// Builds one picture of an entry. The file's description is written to JSON text and stored as a
// string under object_data, and its metadata is again a string inside that text, so a reader has
// to parse twice to reach srcWidth. The index has no effect.
Value fileItem(const Side& side, int index) {
  (void)index;
  Value file = Value::dictionary({{"uri", Value(base::format("/files/pk/%@.jpg", side.picture))},
                                  {"sub_uri", Value(base::format("/files/pk/%@_s.jpg", side.picture))},
                                  {"type", Value(3)},
                                  {"user_id", Value(side.user)},
                                  {"name", Value("entry.jpg")}});
  // An empty meta leaves the key out altogether, which differs from metadata that names no sizes;
  // the height test has a case for each.
  if (!side.meta.empty()) file.set("meta_data", Value(side.meta));
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(base::Json::write(file))}});
}

// A duel described by what the tests vary. The defaults give a running duel (state 2) with a
// challenger and an hour left, so a test sets an id, a time and the fields it is about.
struct Duel {
  std::string id;
  // In milliseconds. It orders the list and is the value older pages are asked for, so the times
  // within one served list are kept distinct.
  long long time = 0;
  int state = 2;
  // Time left in milliseconds as text; 3600000 is one hour. An empty string leaves key "8" out of
  // messageInfo, while "0" sends it.
  std::string leftMs = "3600000";
  Side owner{"20002", "林晓雨", R"({"srcWidth":800,"srcHeight":600})", "stage"};
  bool challenged = true;
  Side challenger{"20003", "周明", R"({"srcWidth":600,"srcHeight":800})", "crowd"};
  // The list takes a published post of type 4000 as a duel; the publishing test puts 1 here for a
  // post that must not join.
  int messageType = 4000;
};

// A duel post as the server writes one.
Value serverDuel(const Duel& d) {
  // The content is one flat list: the owner's items come first and the challenger's picture is
  // appended behind them. Nothing but the order and the user ids inside the items tells the two
  // sides apart.
  Value items = Value::array({Value::dictionary({{"type", Value(25)}, {"item", Value(d.owner.user)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(d.owner.user)},
                                                 {"message", Value("来比比看")}}),
                              fileItem(d.owner, 1)});
  Value others = Value::array();
  // Without a challenger three things stay away together: the second picture, the entry in
  // otherUsers and key "7". Keep them in step, or the post describes neither an open duel nor a
  // taken one.
  if (d.challenged) {
    items.append(fileItem(d.challenger, 1));
    others.append(Value::dictionary({{"id", Value(d.challenger.user)}, {"name", Value(d.challenger.name)},
                                     {"avatar", Value("/files/avatars/b.jpg")}}));
  }
  // The values are text even where they are numbers. "1" carries the state and "2" the score the
  // row prints; "6" and "7" lie two hours and one hour before the post's own time.
  Value info = Value::dictionary({{"1", Value(std::to_string(d.state))},
                                  {"2", Value("1200")},
                                  {"6", Value(std::to_string(d.time - 7200000))}});
  if (!d.leftMs.empty()) info.set("8", Value(d.leftMs));
  if (d.challenged) info.set("7", Value(std::to_string(d.time - 3600000)));
  return Value::dictionary({{"message", Value(d.id)},
                            {"owner", Value(d.owner.user)},
                            {"message_type", Value(d.messageType)},
                            {"space_type", Value(0)},
                            {"messageInfo", info},
                            {"realtimeInfo", Value::dictionary({{"comment_count", Value("7")},
                                                                {"commendation_count", Value("0")},
                                                                {"share_count", Value("0")}})},
                            {"content", Value::dictionary({{"publisher", Value(d.owner.user)},
                                                           {"name", Value(d.owner.name)},
                                                           {"avatar", Value("/files/avatars/a.jpg")},
                                                           {"time", Value(std::to_string(d.time))},
                                                           {"content", items}})},
                            {"otherUsers", others},
                            {"userVoteInfo", Value::dictionary()}});
}

// Goes through the model's own conversion instead of setting fields, so the row tests work on a
// post read from the same server form that the screen tests serve.
std::shared_ptr<DMPKSpace> duelSpace(const Duel& d) {
  auto space = base::make<DMPKSpace>();
  space->convertFromServerDictionary(serverDuel(d));
  return space;
}

// Wraps duels in the shape that serves both as the server's area reply and as the argument for
// saving rows in the local table. The order stays as given.
Value areaReply(const std::vector<Duel>& duels) {
  Value infos = Value::array();
  for (const auto& d : duels) infos.append(serverDuel(d));
  return Value::dictionary({{"area", Value::dictionary({{"infos", infos}})}});
}

const std::vector<std::string> kOnlyFirst{"8001"};

Duel duelAt(const std::string& id, long long time) {
  Duel d;
  d.id = id;
  d.time = time;
  return d;
}

// ---- the row -------------------------------------------------------------------------------

TEST(DuelListRowTest, PictureHeightsAndRowHeights) {
  // Each picture is 140 wide at kListWidth, as the square cases show. Its height is 140 times
  // height over width, held between 60 and 200: 800 x 600 gives 105, 1000 x 100 gives 14 and is
  // raised to 60, 100 x 1000 gives 1400 and is cut to 200. With a zero source width the 280 x 140
  // thumbnail decides, which gives 70.
  const struct {
    const char* what;
    std::string meta;
    double picture;
  } cases[] = {
      {"800 x 600", R"({"srcWidth":800,"srcHeight":600})", 105},
      {"1000 x 100 is raised", R"({"srcWidth":1000,"srcHeight":100})", 60},
      {"100 x 1000 is capped", R"({"srcWidth":100,"srcHeight":1000})", 200},
      {"no sizes: square", R"({"duration":"0"})", 140},
      {"no metadata: square", "", 140},
      {"a zero source size takes the thumbnail's", R"({"srcWidth":0,"srcHeight":600,"thumbnailWidth":280,"thumbnailHeight":140})", 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Duel d = duelAt("9001", 1700000000000);
    d.owner.meta = c.meta;
    auto item = base::make<PKPageItem>();
    item->pkSpace = duelSpace(d);
    // Parsing writes the picture height and both addresses into the item, so it comes before the
    // checks. The row is the picture plus a fixed 87: 800 x 600 makes a row of 192.
    PKPageCell::parsePKPageItem(*item, PKPageCell::kListWidth);
    EXPECT_DOUBLE_EQ(item->pic_height, c.picture);
    EXPECT_DOUBLE_EQ(PKPageCell::cellHeightWithData(*item, PKPageCell::kListWidth), c.picture + 87);
    // Both sides must use the _s thumbnail. The substring search leaves open what stands before
    // the path, such as the host.
    EXPECT_NE(item->owner_pic.find("/files/pk/stage_s.jpg"), std::string::npos) << item->owner_pic;
    EXPECT_NE(item->other_pic.find("/files/pk/crowd_s.jpg"), std::string::npos) << item->other_pic;
  }

  // An owner's entry without files keeps the height at 0: the row is 87 high.
  auto empty = base::make<PKPageItem>();
  empty->pkSpace = base::make<DMPKSpace>();
  PKPageCell::parsePKPageItem(*empty, PKPageCell::kListWidth);
  EXPECT_EQ(empty->pic_height, 0);
  EXPECT_EQ(PKPageCell::cellHeightWithData(*empty, PKPageCell::kListWidth), 87);
  // An absent list and an empty one both give an empty address instead of failing.
  EXPECT_EQ(PKPageCell::thumbURLForAttachments(Value()), "");
  EXPECT_EQ(PKPageCell::thumbURLForAttachments(Value::array()), "");
}

TEST(DuelListRowTest, StateTextsAndNames) {
  // Minutes are rounded down: 3599000 / 60000 is 59.98 and reads 59. Past an hour the minutes are
  // dropped, so 61 minutes read 1 hour and 9000000 ms, or 150 minutes, read 2. Missing, zero and
  // negative times read 0 minutes, and state 3 gives the ended text although an hour is left.
  const struct {
    int state;
    std::string leftMs;
    const char* text;
  } states[] = {
      {2, "3599000", "还剩59分钟"},  // 59 min 59 s
      {2, "3660000", "还剩1小时"},   // 61 minutes
      {2, "9000000", "还剩2小时"},
      {2, "0", "还剩0分钟"},
      {2, "", "还剩0分钟"},
      {1, "120000", "还剩2分钟"},
      {2, "-60000", "还剩0分钟"},  // past its time, not yet closed by the server
      {3, "3600000", "PK已结束"},
  };
  // One cell takes the cases in turn, as a reused table row would, so each update has to replace
  // what the one before it wrote.
  auto cell = base::make<PKPageCell>(ui::TableViewCellStyle::Default, PKPageCell::kIdentifier);
  for (const auto& s : states) {
    SCOPED_TRACE(s.leftMs);
    Duel d = duelAt("9002", 1700000000000);
    d.state = s.state;
    d.leftMs = s.leftMs;
    cell->updateRealTimeWithData(*duelSpace(d));
    EXPECT_EQ(cell->statusLabel().textLabel()->text(), s.text);
    EXPECT_EQ(cell->scoreLabel().textLabel()->text(), "1200");
    EXPECT_EQ(cell->commentsLabel().textLabel()->text(), "7");
  }

  // Four characters stay whole; the longer names keep three and gain three dots. Characters are
  // counted, not bytes: 欧阳明月 takes 12 bytes in UTF-8 and is not cut.
  const struct {
    const char* name;
    const char* shown;
  } names[] = {{"林晓雨", "林晓雨"}, {"欧阳明月", "欧阳明月"}, {"欧阳明月光", "欧阳明..."}, {"abcdef", "abc..."}, {"", ""}};
  for (const auto& n : names) EXPECT_EQ(PKPageCell::displayName(n.name), n.shown) << n.name;
}

// ---- the screen ----------------------------------------------------------------------------

class DuelListTest : public apptest::DemoAppTest {
 protected:
  // The duel area of this test: the first page and the pages before a time.
  void serveArea(std::vector<Duel> firstPage, std::map<std::string, std::vector<Duel>> before = {}) {
    // The handler holds its own copies of the pages because it runs on later requests, after
    // serveArea has returned; references to the parameters would dangle by then.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/pk/{area}/area",
                           [firstPage, before](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                             const std::string from = r.queryValue("before");
                             if (from.empty()) return demo::DemoReply::ok(areaReply(firstPage));
                             // The time has to match a key exactly, as text. An unknown time
                             // answers with an empty area and not with an error, so a wrong time
                             // sent by the screen shows up as missing rows.
                             auto page = before.find(from);
                             return demo::DemoReply::ok(areaReply(page == before.end() ? std::vector<Duel>{} : page->second));
                           });
  }
  // Rows kept in the local duel table, as an earlier visit left them.
  void keep(const std::vector<Duel>& duels) {
    // The save is not waited for by the call itself, so the helper polls the table until it holds
    // as many rows as were given. That count needs a table with no other rows in it.
    Global::sendMessage(kTaskMsgSaveDuelsRefresh, areaReply(duels));
    // A failed ASSERT returns from this helper alone: the test that called it is marked as failed
    // but runs on.
    ASSERT_TRUE(waitFor([&] {
      return Global::sendMessageSync(kTaskMsgReadDuelAreas, Value()).count() == duels.size();
    }));
  }
  // Pushes without animation, so a test can look at the kept rows right after the call, before a
  // reply has come.
  std::shared_ptr<PKPageController> open() {
    auto screen = base::make<PKPageController>();
    app.navigation()->pushViewController(screen, false);
    return screen;
  }
  static std::vector<std::string> ids(const PKPageController& screen) {
    std::vector<std::string> out;
    for (const auto& item : screen.dataArray()) out.push_back(item->pkSpace->messageId);
    return out;
  }
  // Gives the text of the first tip found among the subviews, or "" with no view or no tip. An
  // older tip therefore hides a newer one, and tests let the first go before they expect the next.
  static std::string tipOn(PKPageController& screen) {
    if (!screen.view()) return "";
    for (const auto& sub : screen.view()->subviews())
      if (auto tip = std::dynamic_pointer_cast<TipsView>(sub)) return tip->textLb().text();
    return "";
  }
  // Acts out a pull at the end of the list: ask whether loading may begin, start the footer, then
  // report the trigger. When the screen refuses, the call returns silently and sends nothing, so
  // callers first wait until a running load is over.
  void pull(PKPageController& screen) {
    auto table = screen.loadMoreTableView();
    auto footer = table->loadMoreFooter();
    if (!screen.LoadMoreTableShouldBegin(*footer)) return;
    footer->startAnimatingWithScrollView(*table);
    screen.loadMoreTableFooterDidTriggerLoadMore(*footer);
  }
  // Finds the requests made as user 20001; the guest test asks as user 0 and looks up its own
  // path.
  std::vector<demo::RecordedRequest> areaRequests() { return requestsTo("/20001/pk/0/area"); }
};

TEST_F(DuelListTest, KeptDuelsFirstThenTheFirstPageThroughTheTable) {
  logIn("20001");
  // Saved out of order, so the newest-first rows below cannot come from the order of saving.
  keep({duelAt("7001", 1700000100000), duelAt("7003", 1700000300000), duelAt("7002", 1700000200000)});
  // The open duel has the latest time and the ended one the next, which puts them in rows 0 and 1;
  // the picture and colour checks further down rely on that.
  Duel waiting = duelAt("8003", 1700000900000);
  waiting.state = 1;
  waiting.challenged = false;
  Duel ended = duelAt("8002", 1700000800000);
  ended.state = 3;
  ended.owner.name = "欧阳明月光";
  serveArea({waiting, ended, duelAt("8001", 1700000700000)});

  auto screen = open();
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"7003", "7002", "7001"})) << "newest first, before any reply";
  EXPECT_TRUE(screen->isAnimating());
  const std::vector<std::string> firstPage{"8003", "8002", "8001"};
  ASSERT_TRUE(waitFor([&] { return ids(*screen) == firstPage; })) << "the first page replaces the kept duels";
  ASSERT_EQ(areaRequests().size(), 1u);
  EXPECT_EQ(areaRequests()[0].queryValue("after"), "1");
  EXPECT_EQ(areaRequests()[0].queryValue("limit"), "20");
  EXPECT_FALSE(screen->isFirstRequest());
  EXPECT_FALSE(screen->loading());
  EXPECT_FALSE(screen->isAnimating()) << "the reply stops the icon";
  // Three rows and not six: the page has taken the place of the three kept duels in the table too,
  // not just on the screen.
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadDuelAreas, Value()).count(), 3u) << "the table holds the page";

  settle(1.0);
  auto table = screen->loadMoreTableView();
  auto first = std::dynamic_pointer_cast<PKPageCell>(table->cellForRowAtIndexPath({0, 0}));
  auto second = std::dynamic_pointer_cast<PKPageCell>(table->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(waitFor([&] { return first->leftImageView().image() && second->rightImageView().image(); }))
      << "the entries' thumbnails from the download host";
  EXPECT_FALSE(first->rightImageView().image()) << "no challenger, no right picture";
  EXPECT_FALSE(first->pkImageView().isHidden()) << "nobody has taken the open duel yet";
  EXPECT_EQ(second->statusLabel().textLabel()->text(), "PK已结束");
  // A name is cut only where its half of the row has no room for it: this one fits whole.
  EXPECT_EQ(second->leftNameLabel().textLabel()->text(), "欧阳明月光");
  // The measuring width of 1000 is far more than the name needs, so it does not limit the result,
  // and half a point of slack allows for a rounded frame.
  EXPECT_GE(second->leftNameLabel().frame().width() + 0.5,
            second->leftNameLabel().sizeThatFits(gfx::Size(1000, 40)).width)
      << "its box holds it whole";

  auto image = controls_test::renderScreen("duel-list");
  ASSERT_TRUE(image);
  // A null target converts to window coordinates, the ones used to look up pixels in the rendered
  // picture. The seat and the row below are converted the same way.
  const gfx::Rect mark = first->pkImageView().convertRectToView(first->pkImageView().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, mark, 0xd9, 0x53, 0x4f, 20)) << "the challenge mark on the right";
  // The open half is a pale seat for a challenger, not a grey tile that failed to load.
  const gfx::Rect seat = first->rightImageView().convertRectToView(first->rightImageView().bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, seat.minX() + 8, seat.minY() + 8).near(246, 228, 226)) << "the open seat";
  const gfx::Rect row = first->convertRectToView(first->bounds(), nullptr);
  // The pictures of this 800 x 600 duel are 105 high, so the strip from 110 to 140 lies below them
  // and the next one, from 140 to 170, is still inside the row of 192.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(row.x(), row.y() + 110, row.width(), 30), 144, 141, 136, 20))
      << "the owner's name in grey under the pictures";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(row.x(), row.y() + 140, row.width(), 30), 161, 82, 67, 20))
      << "the time left in its red under the users";
}

TEST_F(DuelListTest, OlderPagesUntilAReplyOfOneDuel) {
  logIn("20001");
  // An older page is asked for with the time of the last row shown: 1700000800000 after 8002, then
  // 1700000600000 after 8000. The keys have to equal those times.
  serveArea({duelAt("8003", 1700000900000), duelAt("8002", 1700000800000)},
            {{"1700000800000", {duelAt("8001", 1700000700000), duelAt("8000", 1700000600000)}},
             {"1700000600000", {duelAt("7999", 1700000500000)}}});
  auto screen = open();
  // Waits for the end of loading as well as for the rows, since a pull the screen refuses would
  // send nothing and the tip would not come.
  ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 2 && !screen->loading(); }));

  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return tipOn(*screen) == "更新2条新数据"; }));
  ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 4; }));
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"8003", "8002", "8001", "8000"}));
  ASSERT_TRUE(waitFor([&] { return !screen->loadMoreTableView()->loadMoreFooter()->isLoading(); }));
  // Leaves time for the first tip to go, because tipOn reads the first one it finds.
  settle(3.0);

  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return tipOn(*screen) == "没有更新数据"; }));
  EXPECT_TRUE(screen->loadMoreTableView()->loadMoreFooter()->noMoreData());
  EXPECT_EQ(screen->dataArray().size(), 4u) << "a single duel is the end, not a page";
  // The whole sequence of questions. The first page is asked for without the key, which reads as
  // an empty string here.
  std::vector<std::string> befores;
  for (const auto& r : areaRequests()) befores.push_back(r.queryValue("before"));
  EXPECT_EQ(befores, (std::vector<std::string>{"", "1700000800000", "1700000600000"}));
}

TEST_F(DuelListTest, TheDemoAreaPagedToItsEnd) {
  logIn("20001");
  auto screen = open();
  // No route is set in this test, so the demo server's own area answers: 20 duels, which fills the
  // page limit, then 6, then the end, which makes 26 rows from three requests.
  ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 20 && !screen->loading(); }));
  // Times are text and are compared as numbers. Equal neighbours are allowed, and starting at 1
  // keeps i - 1 in range.
  for (std::size_t i = 1; i < screen->dataArray().size(); ++i)
    EXPECT_GE(std::stoll(screen->dataArray()[i - 1]->pkSpace->time()), std::stoll(screen->dataArray()[i]->pkSpace->time()));
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return tipOn(*screen) == "更新6条新数据"; }));
  ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 26; }));
  ASSERT_TRUE(waitFor([&] { return !screen->loadMoreTableView()->loadMoreFooter()->isLoading(); }));
  settle(3.0);
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return tipOn(*screen) == "没有更新数据"; }));
  EXPECT_TRUE(screen->loadMoreTableView()->loadMoreFooter()->noMoreData());
  EXPECT_EQ(areaRequests().size(), 3u);
}

TEST_F(DuelListTest, AFailedFirstPageKeepsTheRowsAndTheFooterOnlySettles) {
  logIn("20001");
  // Answers each request for the area with a status and no duels, including the reload at the end
  // of the test.
  core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/pk/{area}/area",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::statusOnly("9");
                         });
  keep({duelAt("7001", 1700000100000)});
  auto screen = open();
  EXPECT_TRUE(screen->isAnimating());
  screen->startReload();  // a second tap while the first request is out
  ASSERT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == PKPageController::kFirstPageFailed; }));
  // Still one request: the second startReload was dropped because the first was out.
  EXPECT_EQ(areaRequests().size(), 1u);
  EXPECT_FALSE(screen->isAnimating()) << "the reply stops the icon";
  EXPECT_FALSE(screen->loading());
  // A failed reply does not use up the first request, so the screen still counts as having no
  // first page when the footer is pulled below.
  EXPECT_TRUE(screen->isFirstRequest());
  EXPECT_EQ(ids(*screen), std::vector<std::string>{"7001"}) << "the kept rows stay";

  // Before a first page the footer asks for nothing and settles after a second.
  auto footer = screen->loadMoreTableView()->loadMoreFooter();
  pull(*screen);
  EXPECT_TRUE(footer->isLoading());
  settle(1.5);
  EXPECT_FALSE(footer->isLoading());
  EXPECT_EQ(areaRequests().size(), 1u);

  // The refresh button asks again (the school's notice banner lies over the bar here).
  screen->startReload();
  ASSERT_TRUE(waitFor([&] { return areaRequests().size() == 2; }));
}

TEST_F(DuelListTest, APublishedDuelJoinsTheTopAndAShowPostDoesNot) {
  logIn("20001");
  serveArea({duelAt("8001", 1700000800000)});
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return ids(*screen) == kOnlyFirst; }));
  // A published duel joins, a post of type 1 does not, and neither does a duel whose publishing
  // failed with result -1, although its message carries a complete post.
  const struct {
    int messageType;
    int result;
    bool joins;
  } cases[] = {{4000, 0, true}, {1, 0, false}, {4000, -1, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.messageType);
    Duel d = duelAt(std::to_string(9100 + n++), 1700000990000);
    d.messageType = c.messageType;
    d.state = 1;
    d.challenged = false;
    // Counted anew for each case because the first duel stays in the list: the rows go from 1 to 2
    // and remain 2 through the other cases.
    const std::size_t before = screen->dataArray().size();
    Global::sendMessageToControllers(kTaskMsgHomePageShowPosted, c.result,
                                     Value::dictionary({{"spacemessage", serverDuel(d)}}));
    // A fixed wait, since two of the cases expect that nothing happens and there is no change to
    // wait for.
    settle(0.5);
    ASSERT_EQ(screen->dataArray().size(), before + (c.joins ? 1 : 0));
    if (c.joins) {
      EXPECT_EQ(screen->dataArray().front()->pkSpace->messageId, d.id);
    }
  }
}

TEST_F(DuelListTest, ARowOpensTheDuelAndTheRowIsReadAgainOnReturn) {
  logIn("20001");
  serveArea({duelAt("8001", 1700000800000)});
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return ids(*screen) == kOnlyFirst; }));
  settle(1.0);
  auto cell = screen->loadMoreTableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(*cell));
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
  auto page = std::dynamic_pointer_cast<PhotoPKViewController>(app.navigation()->topViewController());
  ASSERT_TRUE(page);
  // This compares pointers: the page works on the list's own post and not on a copy, so what it
  // changes there is visible to the list on return.
  EXPECT_EQ(page->pkSpace(), screen->dataArray()[0]->pkSpace);
  ASSERT_EQ(screen->selectedItem(), screen->dataArray()[0]);

  // The page changed the post in place: the challenger's new entry.
  screen->dataArray()[0]->pkSpace->challenger_contentArray = duelSpace(duelAt("8001", 1700000800000)).get()->contentArray;
  screen->dataArray()[0]->other_pic.clear();
  app.navigation()->popViewControllerAnimated(false);
  settle(0.5);
  // The opened row is remembered while the duel's page is up and let go after the return.
  EXPECT_FALSE(screen->selectedItem());
  EXPECT_NE(screen->dataArray()[0]->other_pic.find("/files/pk/stage_s.jpg"), std::string::npos);
}

TEST_F(DuelListTest, TheHomeGridOpensTheListForAGuest) {
  serveArea({duelAt("8001", 1700000800000)});
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  // Goes through the home grid instead of open(), with nobody logged in. The list is then looked
  // for on the home page's own navigation controller.
  home->launcher()->launchAppComponent(36);
  auto nav = home->navigationController();
  ASSERT_TRUE(nav);
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PKPageController>(nav->topViewController()) != nullptr; }));
  ASSERT_TRUE(waitFor([&] { return requestsTo("/0/pk/0/area").size() == 1; })) << "a guest asks as user 0";
}

}  // namespace
}  // namespace duel_list_test
