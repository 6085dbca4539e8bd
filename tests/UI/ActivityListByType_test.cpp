// A school's activity list of one type: the opening requests and titles, the bus results it
// takes and declines (first page saved, stored list re-read after every save, rows rebuilt from
// the store), following pages that drop ended activities and end the paging, joins and quits
// found by the activity id with a count never below 0, the row's texts and heights, a PNG with
// pixel probes, and, against the demo server, the list by type with its two pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMActivityType.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/DateExtends.h"
#include "UI/Activity/Controllers/ActiveListController.h"
#include "UI/Activity/Views/ActivityCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_list_by_type_test {
namespace {

using base::Value;
using controls_test::hasInk;

using ListBus = controls_test::RecordingBus;

// The cast to a whole number keeps a decimal point out of the text, and its 64 bits are needed:
// 1900000000 seconds becomes "1900000000000", far beyond a 32-bit int. Parts below a millisecond
// are cut off.
std::string millis(double seconds) { return std::to_string(static_cast<long long>(seconds * 1000)); }

// An activity in the server's shape: ids, times and counts are text, and the sign-up count sits
// one level down in realtimeInfo. endTime goes in unchanged, so callers pass milliseconds as text,
// not seconds.
Value serverActivity(const std::string& id, const std::string& endTime, const std::string& userSum = "5") {
  return Value::dictionary({{"id", Value(id)},
                            {"name", Value("活动" + id)},
                            {"group_id", Value("9" + id)},
                            {"school_group_id", "1001"},
                            {"type", "0"},
                            {"address", Value("演示大学东操场")},
                            {"time", Value(millis(base::Clock::now() - 3600))},
                            {"start_time", Value("1893456000000")},
                            {"end_time", Value(endTime)},
                            {"disabled", "false"},
                            {"owner", Value::dictionary({{"id", "20002"}, {"name", "演示同学乙"}})},
                            {"realtimeInfo", Value::dictionary({{"user_sum", Value(userSum)}})}});
}

// Stored rows as the store's read answers them.
Value storedRows(const std::vector<Value>& activities) {
  // Each row takes the model's own way from server dictionary to database dictionary, so the keys
  // are those DMActivity writes and need no second list here.
  Value rows = Value::array();
  for (const Value& a : activities) {
    auto activity = base::make<DMActivity>();
    activity->convertFromServerDictionary(a);
    rows.append(activity->converToDBDic());
  }
  return rows;
}

// The activities lie two levels deep, in an "infoes" array within an "infoes" dictionary. With no
// activities the array is still there but empty, which is how a page without results is played.
Value page(const std::vector<Value>& activities) {
  Value items = Value::array();
  for (const Value& a : activities) items.append(a);
  return Value::dictionary({{"infoes", Value::dictionary({{"flag", 1}, {"all", "false"}, {"infoes", items}})}});
}

// Drives the list without a server: the bus records what the list sends and answers nothing, so
// each reply, save result and stored read has to be handed to handleMessage by the test.
class ActivityListByTypeTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session is shared by the whole process. Releasing it first keeps an account left by an
    // earlier test out of this one, and the new account is in place before any list opens.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // From here the list's messages land in bus_, so this has to come before open(), whose opening
    // requests are among the things checked.
    Global::registerMessageHandle(bus_);
  }
  void TearDown() override {
    // The fixture lets go of its list before the base class takes down the surroundings the list
    // was shown in.
    list_.reset();
    FrameworkTest::TearDown();
  }
  // Makes a new list on every call and replaces the one in list_, so a loop that calls it per case
  // starts with fresh paging state. The type and school go in before show(), since the opening
  // requests carry both.
  std::shared_ptr<ActiveListController> open(const std::string& type = "0") {
    list_ = std::dynamic_pointer_cast<ActiveListController>(base::Class::named("ActiveListController")->createInstance());
    list_->initWithJS(Value::dictionary({{"type", Value(type)}, {"schoolGroupId", "1001"}}));
    show(list_);
    return list_;
  }
  // Rows in the store, then the first page arrived (so following pages may be asked for).
  void fill(const std::vector<Value>& activities) {
    // The page's arrival ends the first-request state but brings no rows by itself: it only sends
    // a save, which the bus records without carrying out. The read result on the next line is what
    // fills the list.
    list_->handleMessage(kTaskMsgActivityListFirst, 0, page(activities));
    list_->handleMessage(kTaskMsgReadActivitiesOfKind, 0, storedRows(activities));
    settle();
  }
  // Calls the footer's delegate method directly, so no scrolling has to be simulated to ask for a
  // following page.
  void pullMore() { list_->loadMoreTableFooterDidTriggerLoadMore(*list_->loadMoreTableView()->loadMoreFooter()); }

  std::shared_ptr<ListBus> bus_ = base::make<ListBus>();
  std::shared_ptr<ActiveListController> list_;
};

TEST_F(ActivityListByTypeTest, OpeningAsksForTheFirstPageAndTheStoredRowsWithItsTitle) {
  struct Case {
    const char* type;
    const char* title;
  } cases[] = {{"0", "体育活动"}, {"3", "社团活动"}, {"4", "电信活动"}, {"123", "旅游活动"}, {"5", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The bus outlives the loop's lists. Without this the second case would count two opening
    // requests and fail the size check.
    bus_->sent.clear();
    auto list = open(c.type);
    EXPECT_EQ(ActiveListController::titleForType(c.type), c.title);
    // Exactly one request of each kind may go out. For type "3" the address ends in
    // /campus/activity/1001/3?after=1&limit=30. Type "5" has no title but must still send both.
    const auto first = bus_->of(kTaskMsgActivityListFirst);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].stringValue(), ApiURL::user(std::string("/campus/activity/1001/") + c.type + "?after=1&limit=30"));
    const auto reads = bus_->of(kTaskMsgReadActivitiesOfKind);
    ASSERT_EQ(reads.size(), 1u);
    auto kind = reads[0].objectAs<DMActivityType>();
    // Stops the test here if the message carried something else, since the next lines dereference
    // the object.
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->typeId, c.type);
    EXPECT_EQ(kind->schoolGroupId, "1001");
  }
}

TEST_F(ActivityListByTypeTest, TakesAndDeclinesBusResultsAsTheyConcernIt) {
  auto list = open();
  const Value reply = page({serverActivity("81001", "1990000000000")});
  const Value rows = storedRows({serverActivity("81001", "1990000000000")});
  // The cases run in order on one list and build on each other: the failed page must leave the
  // first request open for the good page that follows. Claimed and answered are separate matters:
  // a finished save is declined yet still sets off a new read, and a deletion does so even with
  // result 3.
  struct Case {
    const char* what;
    int type;
    int result;
    bool claimed;
    int sends;  // the message it sends in answer (0 none)
  } cases[] = {
      {"a failed first page", kTaskMsgActivityListFirst, 1, false, 0},
      {"a first page", kTaskMsgActivityListFirst, 0, true, kTaskMsgSaveActivitiesOfKind},
      {"the page saved", kTaskMsgSaveActivitiesOfKind, 0, false, kTaskMsgReadActivitiesOfKind},
      {"a following page saved", kTaskMsgSaveMoreActivitiesOfKind, 0, false, kTaskMsgReadActivitiesOfKind},
      {"an activity created", kTaskMsgActivityStored, 0, false, kTaskMsgReadActivitiesOfKind},
      {"an activity deleted", kTaskMsgActivityDeleted, 3, false, kTaskMsgReadActivitiesOfKind},
      {"the stored rows", kTaskMsgReadActivitiesOfKind, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bus_->sent.clear();
    // Taken before the call because a failed first page must leave the flag as it was, while a
    // successful one must clear it.
    const bool wasFirst = list->isFirstRequest();
    const Value arg = c.type == kTaskMsgReadActivitiesOfKind ? rows : reply;
    EXPECT_EQ(list->handleMessage(c.type, c.result, arg), c.claimed);
    if (c.sends) {
      ASSERT_EQ(bus_->sent.size(), 1u);
      EXPECT_EQ(bus_->sent[0].type, c.sends);
    } else {
      EXPECT_TRUE(bus_->sent.empty());
    }
    if (c.type == kTaskMsgActivityListFirst) {
      EXPECT_EQ(list->isFirstRequest(), c.result != 0 && wasFirst);
    }
  }
  ASSERT_EQ(list->activityArr().size(), 1u) << "rebuilt from the read, not appended to";
  // The same single row is read a second time; a list that appended would now hold two.
  list->handleMessage(kTaskMsgReadActivitiesOfKind, 0, rows);
  EXPECT_EQ(list->activityArr().size(), 1u);
}

TEST_F(ActivityListByTypeTest, AFollowingPageDropsEndedActivitiesAndEndsThePaging) {
  // These ends are set around the live clock, ten days ahead and one day back, because the list
  // compares a following page with the current time.
  const double now = base::Clock::now();
  const std::string running = millis(now + 86400 * 10);
  const std::string ended = millis(now - 86400);
  // The tip counts only the activities kept, so 12 running and 3 ended give 12, not 15. One ended
  // activity is enough to end the paging, while a failed page leaves it open for another try.
  struct Case {
    const char* what;
    int result;
    int running, ended;
    std::string tip;
    bool saved, endsPaging;
  } cases[] = {
      {"a failed page", 1, 0, 0, "数据请求失败！", false, false},
      {"every activity running", 0, 4, 0, "更新4条新数据", true, false},
      {"12 running and 3 ended", 0, 12, 3, "更新12条新数据", true, true},
      {"every activity ended", 0, 0, 2, "没有更新数据", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A list whose paging has ended stays that way, so each case needs a new one.
    auto list = open();
    fill({serverActivity("81001", running)});
    bus_->sent.clear();
    pullMore();
    const auto asked = bus_->of(kTaskMsgActivityListMore);
    // The next page is asked for by the time of the last row shown, not by a page number, so the
    // row order decides what is fetched.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].stringValue(),
              ApiURL::user("/campus/activity/1001/0?before=" + list->activityArr().back()->time.description() + "&limit=30"));
    // The ended ones spread among the running ones.
    std::vector<Value> items;
    for (int i = 0; i < c.running; ++i) items.push_back(serverActivity(std::to_string(82000 + i), running));
    // Ended items go in at 0, 2 and 4 of the growing vector, giving ended, running, ended,
    // running, ended. The min keeps the position within the vector when there are no running ones:
    // the second item then goes in at 1, not 2. Mixing them shows that filtering doesn't stop at
    // the first ended one.
    for (int i = 0; i < c.ended; ++i)
      items.insert(items.begin() + std::min<int>(2 * i, static_cast<int>(items.size())),
                   serverActivity(std::to_string(83000 + i), ended));
    // A following page is claimed even when it failed, unlike a failed first page, which is
    // declined.
    EXPECT_TRUE(list->handleMessage(kTaskMsgActivityListMore, c.result, page(items)));
    EXPECT_EQ(list->lastTip(), c.tip);
    const auto saved = bus_->of(kTaskMsgSaveMoreActivitiesOfKind);
    ASSERT_EQ(saved.size(), c.saved ? 1u : 0u);
    // What goes to the store is the filtered page: in the 12 and 3 case the save holds 12 items,
    // all with the running end time.
    if (c.saved) {
      ASSERT_EQ(saved[0].count(), static_cast<std::size_t>(c.running));
      saved[0].forEachItem([&](const Value& a) { EXPECT_EQ(a["end_time"].stringValue(), running); });
    }
    EXPECT_EQ(list->isAllOutTime(), c.endsPaging);
    bus_->sent.clear();
    pullMore();
    settle();
    EXPECT_EQ(bus_->of(kTaskMsgActivityListMore).size(), c.endsPaging ? 0u : 1u) << "a later pull";
    // Checked for both outcomes, so a pull that sends nothing must not leave the footer loading
    // either.
    EXPECT_FALSE(list->loadMoreTableView()->loadMoreFooter()->isLoading());
  }
}

// Each half withholds one condition: first there is a row but no first page, then a first page but
// no rows. The bus isn't cleared between them, so the last check covers both pulls.
TEST_F(ActivityListByTypeTest, NoFollowingPageBeforeTheFirstOrWithoutRows) {
  auto list = open();
  list->handleMessage(kTaskMsgReadActivitiesOfKind, 0, storedRows({serverActivity("81001", "1990000000000")}));
  pullMore();
  settle();
  EXPECT_TRUE(bus_->of(kTaskMsgActivityListMore).empty()) << "before the first page";
  list->handleMessage(kTaskMsgActivityListFirst, 0, page({}));
  list->handleMessage(kTaskMsgReadActivitiesOfKind, 0, Value::array());
  pullMore();
  settle();
  EXPECT_TRUE(bus_->of(kTaskMsgActivityListMore).empty()) << "with an empty list";
}

// Ends are compared by whole seconds. With now at 1900000000, an end of 1900000000001 ms falls in
// the current second and stays, while 1899999999999 ms falls in the one before and goes. The time
// is passed in, so the result doesn't hang on the clock.
TEST_F(ActivityListByTypeTest, AnActivityEndingEarlierThisSecondStays) {
  const long long now = 1900000000;
  struct Case {
    const char* what;
    Value end;
    bool kept;
  } cases[] = {
      {"earlier in the current second", Value(std::to_string(now * 1000 + 1)), true},
      {"at the second's start", Value(std::to_string(now * 1000)), true},
      {"in the second before", Value(std::to_string(now * 1000 - 1)), false},
      {"without an end", Value(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Value a = Value::dictionary({{"id", "1"}});
    // For the case without an end the key is left out altogether, and such an activity counts as
    // running.
    if (c.end.isPresent()) a.set("end_time", c.end);
    bool sawEnded = false;
    const Value kept = ActiveListController::runningActivities(Value::array({a}), now, &sawEnded);
    EXPECT_EQ(kept.count(), c.kept ? 1u : 0u);
    EXPECT_EQ(sawEnded, !c.kept);
  }
}

// Every case starts from counts of 5 and 0 in a new list. Joining 81002 gives 5 and 1, quitting
// 81001 gives 4 and 0, and quitting 81002 must stop at 0 rather than reach -1.
TEST_F(ActivityListByTypeTest, JoinsAndQuitsMoveTheCountOfTheirOwnActivity) {
  struct Case {
    const char* what;
    int type;
    int result;
    std::string url;
    std::string a, b;  // counts of 81001 and 81002 afterwards
  } cases[] = {
      {"a join", kTaskMsgJoinActivity, 0, "/campus/activity/1001/81002", "5", "1"},
      {"a quit", kTaskMsgQuitActivity, 0, "/campus/activity/1001/81001/quit", "4", "0"},
      {"a quit at 0 stays 0", kTaskMsgQuitActivity, 0, "/campus/activity/1001/81002/quit", "5", "0"},
      {"a failed join", kTaskMsgJoinActivity, 3, "/campus/activity/1001/81001", "5", "0"},
      {"another activity's join", kTaskMsgJoinActivity, 0, "/campus/activity/1001/89999", "5", "0"},
      {"a reply without an address", kTaskMsgJoinActivity, 0, "", "5", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = open();
    fill({serverActivity("81001", "1990000000000", "5"), serverActivity("81002", "1990000000000", "0")});
    // The row opened last is the first; the reply names its own activity.
    list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath::forRow(0, 0));
    settle();
    nav_->popToViewController(list, false);
    settle();
    // The activity is known only from the address in the reply. The empty case leaves that key
    // out, so no count may move.
    const Value arg = c.url.empty() ? Value::dictionary()
                                    : Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user(c.url))}});
    EXPECT_FALSE(list->handleMessage(c.type, c.result, arg)) << "declined, for the screens under it";
    EXPECT_EQ(list->activityArr()[0]->userSum.description(), c.a);
    EXPECT_EQ(list->activityArr()[1]->userSum.description(), c.b);
  }
}

TEST_F(ActivityListByTypeTest, TheRowsStateTextAndHeights) {
  const double now = 1900000000;
  struct Case {
    Value status;
    std::string text;
  } cases[] = {
      {Value(), ""}, {Value("0"), ""}, {Value("202"), "删除失败"}, {Value("2"), "删除中..."}, {Value("1"), "创建中..."},
  };
  // The time is set two hours back in each case, so the empty texts show that the status, not a
  // missing time, keeps the relative time away.
  for (const auto& c : cases) EXPECT_EQ(ActivityCell::stateText(c.status, Value(millis(now - 7200)), now), c.text);
  EXPECT_EQ(ActivityCell::stateText(Value("204"), Value(millis(now - 7200)), now),
            DateExtends::prettyDateWithReference(now - 7200, now))
      << "a confirmed creation shows its relative time";
  EXPECT_EQ(ActivityCell::titleHeight("短"), 20);
  // 400 characters must already need the second line, so ten times as many may not add any height.
  const double twoLines = ActivityCell::titleHeight(std::string(400, 'x'));
  EXPECT_LE(twoLines, 40);
  EXPECT_GT(twoLines, 20);
  EXPECT_EQ(ActivityCell::titleHeight(std::string(4000, 'x')), twoLines) << "never more than two lines";
  auto small = base::make<DMActivity>();
  // An activity with no fields set must still get the minimum row height.
  EXPECT_GE(ActivityCell::cellHeightForData(small, 320), ActivityCell::kMinHeight);

  // A row reused for an activity of status "0" shows nothing in the state label.
  auto cell = base::make<ActivityCell>(ui::TableViewCellStyle::Default, ActiveListController::kCellId);
  auto creating = base::make<DMActivity>();
  creating->status = Value("1");
  // Leaves text in the state label on purpose, so the empty label after the second update proves
  // that a reused cell clears it.
  cell->updateWithData(creating);
  EXPECT_EQ(cell->dateLabel().text(), "创建中...");
  auto listed = base::make<DMActivity>();
  listed->convertFromServerDictionary(serverActivity("81001", "1990000000000", "12"));
  cell->updateWithData(listed);
  EXPECT_EQ(cell->dateLabel().text(), "");
  EXPECT_EQ(cell->memberCountLB().text(), "已报名12人");
  EXPECT_EQ(cell->titleLB().text(), "活动81001");
  // rfind with position 0 tests for a prefix. The formatted time after it is left unchecked.
  EXPECT_EQ(cell->addressTimeLabel().text().rfind("地址: 演示大学东操场\n时间: ", 0), 0u);
}

TEST_F(ActivityListByTypeTest, TheListRendersItsRows) {
  auto list = open();
  fill({serverActivity("81001", "1990000000000", "7"), serverActivity("81002", "1990000000000", "3")});
  auto image = controls_test::renderScreen("activity-list-by-type");
  ASSERT_TRUE(image);
  // Turns a view's own bounds into the coordinates of the rendered screen, where the pixel probes
  // look.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  auto cell = std::dynamic_pointer_cast<ActivityCell>(list->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(hasInk(*image, onScreen(cell->titleLB()), 142, 142, 142, 50)) << "the title's grey";
  EXPECT_TRUE(hasInk(*image, onScreen(cell->memberCountLB()), 164, 164, 164, 50)) << "the sign-up count";
  EXPECT_TRUE(hasInk(*image, onScreen(cell->loveView()), 0x4a, 0x90, 0xd9, 40)) << "the heart";
  auto second = list->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0));
  ASSERT_TRUE(second);
  // The rows may overlap by one unit, so a shared edge doesn't fail the check.
  EXPECT_GE(onScreen(*second).minY(), onScreen(*cell).maxY() - 1) << "the second row under the first";
}

// ---- against the demo server ------------------------------------------------------------

class ActivityListByTypeRoadTest : public apptest::DemoAppTest {};

TEST_F(ActivityListByTypeRoadTest, TheSportListShowsRunningRowsAndEndsAfterTheSecondPage) {
  logIn("20001");
  std::shared_ptr<HomePageViewController> home;
  // The home screen appears some time after the log-in, and the list is pushed onto its navigation
  // controller, so the test can't go on without it.
  ASSERT_TRUE(waitFor([&] {
    home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    return home != nullptr;
  }));
  auto list = std::dynamic_pointer_cast<ActiveListController>(base::Class::named("ActiveListController")->createInstance());
  list->initWithJS(Value::dictionary({{"type", "0"}, {"schoolGroupId", "1001"}}));
  home->navigationController()->pushViewController(list, false);
  // The first page holds thirty; its disabled one is not shown.
  ASSERT_TRUE(waitFor([&] { return !list->isFirstRequest() && list->activityArr().size() == 29; }))
      << list->isFirstRequest() << " " << list->activityArr().size();
  EXPECT_EQ(list->activityArr()[0]->activityId.description(), "81007") << "newest first";
  for (const auto& a : list->activityArr()) EXPECT_NE(a->activityId.description(), "81013");

  core.server().clearRequests();
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreTableView()->loadMoreFooter());
  // Waits for the tip and the rows together, since the rows come from a later read of the store.
  // 29 rows and 4 running ones from the second page make 33.
  ASSERT_TRUE(waitFor([&] { return !list->lastTip().empty() && list->activityArr().size() == 33; }))
      << list->lastTip() << " " << list->activityArr().size();
  EXPECT_EQ(list->lastTip(), "更新4条新数据");
  EXPECT_TRUE(list->isAllOutTime());
  for (const auto& a : list->activityArr()) EXPECT_NE(a->activityId.description(), "82031") << "the ended one";
  EXPECT_EQ(list->activityArr().back()->activityId.description(), "82032");

  // Forgets the earlier requests so that only the third pull is judged. The wait gives a wrongly
  // sent request time to arrive, and only the list's own path is barred, as other requests may
  // come in meanwhile.
  core.server().clearRequests();
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreTableView()->loadMoreFooter());
  settle(2);
  for (const auto& r : core.server().requests()) EXPECT_EQ(r.path.find("/campus/activity/1001/0"), std::string::npos);
}

}  // namespace
}  // namespace activity_list_by_type_test
