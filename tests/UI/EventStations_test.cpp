// The stations list of a campus-wide event: the pages it folds (disabled and school-only
// stations of another type left out on every page, an empty page keeping the rows, a failure
// toasted), paging only while the server names a next page, the close on the hub's 700267
// alone, and one road against the demo server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/MajorActivityStationController.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace event_stations_test {
namespace {

using base::Value;

// Stands in for the network side: it notes each message with its address and answers with an empty
// value. No reply comes by itself, so each test decides when a page arrives and what it holds.
class StationsSent : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  // The addresses of one message type, in the order they were sent.
  std::vector<std::string> urlsOf(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, url] : sent)
      if (t == type) out.push_back(url);
    return out;
  }
  std::vector<std::pair<int, std::string>> sent;
};

// Only notes the chosen id. It sends nothing on, so a screen that closes after a choice did so by
// itself.
class RecordingHub : public MajorActivityStationDelegate {
 public:
  void refreshMajorActivityViewWithData(std::shared_ptr<DMActivity> station) override {
    chosen.push_back(station->activityId.stringValue());
  }
  std::vector<std::string> chosen;
};

// Carries just the two fields these tests depend on. The type matters most: it is part of the
// request's path and decides which school-only stations are listed.
std::shared_ptr<DMActivity> eventOfType(const std::string& id, const std::string& type) {
  auto activity = base::make<DMActivity>();
  activity->activityId = Value(id);
  activity->type = Value(type);
  return activity;
}

// Compares both the stations and their order, through readable names.
std::vector<std::string> addresses(const MajorActivityStationController& screen) {
  std::vector<std::string> out;
  for (const auto& s : screen.stationArr()) out.push_back(s->address.stringValue());
  return out;
}

// The toast is shared and its label keeps the last text, so a test must clear it before expecting
// a new one or none.
std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }

class EventStationsTest : public framework_test::FrameworkTest {
 protected:
  // The order matters. The session comes first because the user and school group ids go into the
  // request's path, and the handler exists before the push so that it sees the first request the
  // screen sends.
  void SetUp() override {
    FrameworkTest::SetUp();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", Value("20001")}}));
    session->setStudent(Value::dictionary({{"user_id", Value("20001")}, {"school_group_id", Value("1001")}}));
    handler = base::make<StationsSent>();
    hub = std::make_shared<RecordingHub>();
    show(base::make<BaseTabrinController>());
    screen = base::make<MajorActivityStationController>();
    screen->initWithMajorActivityInfo(eventOfType("81006", "202"));
    screen->setDelegate(hub);
    nav_->pushViewController(screen, false);
    settle();
    TabrinToast::instance()->msgLabel().setText("");
  }
  // The screen and the handler go before the session they were set up with, and the base fixture
  // comes down last.
  void TearDown() override {
    screen.reset();
    handler.reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // A list reply as the core broadcasts it; the screen never claims one.
  void reply(int type, int result, const std::string& json) {
    // Goes to the controllers the way a finished request does, then runs the pending work so that
    // the list and the table are up to date on return.
    Global::sendMessageToControllers(type, result, base::Json::parse(json));
    env_.runUntilIdle();
  }
  // Does what a drag past the end does, in two steps: the footer starts to load, then the screen
  // is told. Without the first step there would be no loading state for the tests to see end.
  void pull() {
    auto table = screen->loadMoreTableView();
    table->loadMoreFooter()->startAnimatingWithScrollView(*table);
    screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
    env_.runUntilIdle();
  }
  bool footerLoading() const { return screen->loadMoreTableView()->loadMoreFooter()->isLoading(); }
  // Taken from the table and not from the station list, so a missing reload shows up as a
  // difference.
  std::size_t rowsShown() const { return screen->loadMoreTableView()->numberOfRowsInSection(0); }

  std::shared_ptr<StationsSent> handler;
  std::shared_ptr<RecordingHub> hub;
  std::shared_ptr<MajorActivityStationController> screen;
};

// Station entries: disabled, school-only of this event's type and of another one.
constexpr const char* kFirstPage = R"({"status": "0", "infoes": {"before": "1890000000000", "infoes": [
  {"id": "1", "address": "南京大学仙林校区", "type": "202"},
  {"id": "2", "address": "东南大学九龙湖校区", "type": "202", "disabled": "true"},
  {"id": "3", "address": "河海大学江宁校区", "type": "203", "only_school": "true"},
  {"id": "4", "address": "苏州大学独墅湖校区", "type": "202", "only_school": "true"},
  {"id": "5", "address": "江南大学蠡湖校区", "type": 202, "only_school": "false"}]}})";

// Each case starts from the same first page and applies one more reply. Of that page's five
// stations, 2 is disabled and 3 is school-only of type 203, so both drop out. Station 4 is
// school-only but of the event's own type 202, and 5 says "false" and gives its type as a number,
// so both stay along with 1.
TEST_F(EventStationsTest, PagesFoldIntoTheListedStations) {
  const struct Step {
    int type;
    int result;
    const char* json;
  } first{kTaskMsgEventStationsFirst, 0, kFirstPage};
  const std::vector<std::string> firstRows = {"南京大学仙林校区", "苏州大学独墅湖校区", "江南大学蠡湖校区"};
  const struct {
    const char* name;
    Step then;
    std::vector<std::string> rows;
    // The mark expected after the reply, empty when no next page is named.
    const char* before;
    const char* toast;
  } cases[] = {
      {"a further page hides disabled and other types' school-only stations too",
       {kTaskMsgEventStationsMore, 0, R"({"infoes": {"before": "1880000000000", "infoes": [
          {"id": "6", "address": "扬州大学瘦西湖校区", "type": "203", "only_school": "true"},
          {"id": "7", "address": "江苏大学镇江主校区", "type": "202", "disabled": "true"},
          {"id": "8", "address": "常州大学武进校区", "type": "202", "only_school": "true"},
          {"id": "9", "address": "南通大学啬园校区", "type": "203"}]}})"},
       {"南京大学仙林校区", "苏州大学独墅湖校区", "江南大学蠡湖校区", "常州大学武进校区", "南通大学啬园校区"},
       "1880000000000", ""},
      {"a new first page replaces the list; one all disabled empties it",
       {kTaskMsgEventStationsFirst, 0, R"({"infoes": {"before": "7", "infoes": [
          {"id": "2", "address": "东南大学九龙湖校区", "type": "202", "disabled": "true"}]}})"},
       {}, "7", ""},
      {"an empty first page keeps the rows and takes the new mark",
       {kTaskMsgEventStationsFirst, 0, R"({"infoes": {"before": "5", "infoes": []}})"}, firstRows, "5", ""},
      {"a first page without a list keeps the rows; no mark means none",
       {kTaskMsgEventStationsFirst, 0, R"({"status": "0"})"}, firstRows, "", ""},
      {"a failed first page is toasted and changes nothing",
       {kTaskMsgEventStationsFirst, -1, R"({"status": "500"})"}, firstRows, "1890000000000",
       MajorActivityStationController::kFailureToast},
      {"a failed further page is toasted and keeps the rows",
       {kTaskMsgEventStationsMore, -1, "{}"}, firstRows, "1890000000000",
       MajorActivityStationController::kFailureToast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one screen, so the event is handed over again and the first page replayed.
    // The assertions that follow stop the test if that starting point is not reached.
    screen->initWithMajorActivityInfo(eventOfType("81006", "202"));
    reply(first.type, first.result, first.json);
    ASSERT_EQ(addresses(*screen), firstRows);
    ASSERT_EQ(rowsShown(), firstRows.size());
    TabrinToast::instance()->msgLabel().setText("");
    // A further page is the answer to a pull, so the footer must be loading before it comes;
    // otherwise its reset would prove nothing.
    if (c.then.type == kTaskMsgEventStationsMore) pull();
    reply(c.then.type, c.then.result, c.then.json);
    // In the further page 6 is school-only of another type and 7 is disabled. 9 is of type 203 too
    // but not school-only, so it stays with 8: 3 + 2 = 5 rows.
    EXPECT_EQ(addresses(*screen), c.rows);
    EXPECT_EQ(rowsShown(), c.rows.size()) << "the table shows the list";
    EXPECT_EQ(screen->beforeTime(), c.before);
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_FALSE(footerLoading()) << "every further page's answer resets the footer";
  }
  // Every list result also reaches the screens below and the root.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgEventStationsFirst, 0, base::Json::parse(kFirstPage)));
  EXPECT_FALSE(screen->handleMessage(kTaskMsgEventStationsMore, -1, Value()));
}

TEST_F(EventStationsTest, APullAsksForTheNextPageOnlyWhileOneIsNamed) {
  // The push in SetUp has already asked for the first page, exactly once.
  ASSERT_EQ(handler->urlsOf(kTaskMsgEventStationsFirst).size(), 1u);
  EXPECT_NE(handler->urlsOf(kTaskMsgEventStationsFirst)[0].find("/20001/campus/activity/1001/202?after=1&limit=50"),
            std::string::npos);
  const struct {
    const char* name;
    const char* firstPage;  // nullptr: the first page has not come yet
    bool asks;
  } cases[] = {
      {"nothing listed yet", nullptr, false},
      {"the last reply named no next page", R"({"infoes": {"infoes": [{"id": "1", "address": "甲"}]}})", false},
      {"an empty mark", R"({"infoes": {"before": "", "infoes": [{"id": "1", "address": "甲"}]}})", false},
      {"a mark and rows", R"({"infoes": {"before": 1890000000000, "infoes": [{"id": "1", "address": "甲"}]}})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen->initWithMajorActivityInfo(eventOfType("81006", "202"));
    if (c.firstPage) reply(kTaskMsgEventStationsFirst, 0, c.firstPage);
    // Drops what was sent before, so that only this pull's requests are counted.
    handler->sent.clear();
    pull();
    const auto asked = handler->urlsOf(kTaskMsgEventStationsMore);
    if (c.asks) {
      ASSERT_EQ(asked.size(), 1u);
      // The mark came as a JSON number and must appear in the address with the same digits.
      // Further pages ask for 30 stations, the first for 50.
      EXPECT_NE(asked[0].find("/20001/campus/activity/1001/202?before=1890000000000&limit=30"), std::string::npos);
      EXPECT_TRUE(footerLoading()) << "the footer waits for the page";
    } else {
      EXPECT_TRUE(asked.empty());
      // No request went out, so no reply will ever stop the footer; a timer has to. It must still
      // be loading now, and moving the test clock by 1.1 seconds passes the one-second mark.
      ASSERT_TRUE(footerLoading());
      env_.fastForwardBy(1.1);
      EXPECT_FALSE(footerLoading()) << "the footer returns to rest after a second";
    }
  }
}

TEST_F(EventStationsTest, AChoiceGoesToTheHubAndOnlyTheHubsSuccessCloses) {
  reply(kTaskMsgEventStationsFirst, 0, kFirstPage);
  auto table = screen->loadMoreTableView();
  // The row counts listed stations, not those of the reply. With 2 and 3 left out, row 1 is
  // station 4.
  screen->didSelectRowAtIndexPath(*table, {0, 1});
  settle();
  EXPECT_EQ(hub->chosen, (std::vector<std::string>{"4"}));
  EXPECT_EQ(nav_->topViewController(), screen) << "a choice alone does not close the list";

  // The success comes last because it closes the screen. The positive 7 shows that any result but
  // 0 counts as a failure, not just negative ones.
  const struct {
    int result;
    bool closes;
  } cases[] = {{7, false}, {-1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // Unlike the list results, this message stops at the screen whatever its result.
    EXPECT_TRUE(screen->handleMessage(kTaskMsgMajorActivityStationChanged, c.result, Value())) << "always claimed";
    settle();
    EXPECT_EQ(nav_->topViewController() == screen, !c.closes);
  }
}

// ---- against the demo server ----

class EventStationsDemoTest : public apptest::DemoAppTest {};

// Runs the same path with real requests: first page, further page, choice, close. RecordingHub
// takes the hub's place, so the test itself must send the hub's success at the end.
TEST_F(EventStationsDemoTest, TheSampleEventsStationsPageByPageIntoTheHub) {
  logIn("20001");
  auto hub = std::make_shared<RecordingHub>();
  auto screen = base::make<MajorActivityStationController>();
  screen->initWithMajorActivityInfo(eventOfType("81006", "202"));
  screen->setTitle(MajorActivityStationController::kTitle);
  screen->setDelegate(hub);
  app.navigation()->pushViewController(screen, true);
  // Of the newest 50, three are disabled and two are another event's school-only runs.
  ASSERT_TRUE(waitFor([&] { return screen->stationArr().size() == 45; }));
  settle(0.6);
  EXPECT_EQ(screen->stationArr().front()->address.stringValue(), "演示大学全校");
  EXPECT_EQ(screen->stationArr().front()->type.stringValue(), "202");

  auto image = controls_test::renderScreen("campus-event-stations");
  ASSERT_TRUE(image);
  auto table = screen->loadMoreTableView();
  auto cell = table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(cell);
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(row.x(), row.y(), 200, row.height()), 85, 85, 85, 40))
      << "the station's address in dark grey";

  auto footer = table->loadMoreFooter();
  // The same two steps as pull() in the other fixture, here followed by a real request.
  footer->startAnimatingWithScrollView(*table);
  screen->loadMoreTableFooterDidTriggerLoadMore(*footer);
  // The last eleven: one disabled, two of another event; the server names no further page.
  ASSERT_TRUE(waitFor([&] { return screen->stationArr().size() == 53; }));
  ASSERT_TRUE(waitFor([&] { return !footer->isLoading(); }));
  EXPECT_EQ(screen->beforeTime(), "");
  for (const auto& s : screen->stationArr()) {
    EXPECT_EQ(s->type.stringValue(), "202") << s->address.stringValue();
  }
  // Exactly two requests: the pull caused one and nothing was asked twice.
  const auto asked = requestsTo("/20001/campus/activity/1001/202");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].queryValue("limit"), "50");
  EXPECT_EQ(asked[1].queryValue("limit"), "30");
  // The mark's value depends on the sample data, so only its presence is checked.
  EXPECT_FALSE(asked[1].queryValue("before").empty());

  auto second = table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(second);
  // A real tap on the cell, where the other fixture calls the selection method itself.
  ASSERT_TRUE(driver->tap(*second));
  settle(0.5);
  ASSERT_EQ(hub->chosen.size(), 1u);
  // Compared with the folded list at the same index, so a hidden station cannot shift the choice.
  EXPECT_EQ(hub->chosen[0], screen->stationArr()[1]->activityId.stringValue());
  // The choice alone leaves the list open; this success is what takes it off the stack.
  Global::sendMessageToControllers(kTaskMsgMajorActivityStationChanged, 0, Value());
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
}

}  // namespace
}  // namespace event_stations_test
