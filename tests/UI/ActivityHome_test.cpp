// The activity home: the first request on opening, list replies (disabled entries, the time
// and popularity cursors, failures, replies of an earlier request dropped), the footer's end
// without a further page on the mock clock, sign-up replies found by the activity id (the
// count, "999+", the toasts, another activity's reply declined), the area chooser's pickers
// and selections by (scope, school kind, record, municipality), the row tap's broadcast, a PNG
// of the list with pixel probes, and, against the demo server, the road from component 17
// through a scope change, the sort, and a sign-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActivityViewController.h"
#include "UI/Activity/Views/ActivityHeadView.h"
#include "UI/Activity/Views/ActivityItemCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Login/BasicInfSelectController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_home_test {
namespace {

using base::Value;
using controls_test::hasInk;

using HomeBus = controls_test::RecordingBus;

// Builds one list entry in the server's shape: id "81001" gives the name "活动81001" and the group
// "981001", with the count nested under realtimeInfo. Passing nullptr for disabled leaves that key
// out, which isn't the same as "false": the list drops such an entry.
Value activityObject(const std::string& id, const std::string& userSum, const char* disabled = "false") {
  Value o = Value::dictionary({{"id", Value(id)},
                               {"name", Value("活动" + id)},
                               {"group_id", Value("9" + id)},
                               {"address", Value("演示大学东操场")},
                               {"start_time", Value("1893456000000")},
                               {"end_time", Value("1893628800000")},
                               {"realtimeInfo", Value::dictionary({{"user_sum", Value(userSum)}, {"enter_flag", "false"}})},
                               {"otherInfo", Value::dictionary({{"17", "5"}})}});
  if (disabled) o.set("disabled", Value(disabled));
  return o;
}

// A list reply as the engine hands it on: the reply's members and the request's URL.
Value listReply(const std::string& url, Value items, Value before = Value(), const char* all = "false") {
  // The flag 7 has to come back as "flag=7" in the request for the next page, which is how the
  // tests see that it was kept.
  Value envelope = Value::dictionary({{"flag", Value(7)}, {"all", Value(all)}, {"infoes", items}});
  // A reply without "before" lacks the key entirely. Together with "all", this decides whether
  // there is a further page.
  if (before.isPresent()) envelope.set("before", before);
  // The name infoes occurs twice: the outer one holds this envelope, whose own infoes holds the
  // entries. The URL is what lets the home match a reply to its latest request.
  return Value::dictionary({{"VxUploadModule_requestUrl", Value(url)}, {"VxUploadModule_url", Value(url)},
                            {"infoes", envelope}});
}

// Reduces the rows to their ids in the order shown, so one comparison checks content, order and
// length.
std::vector<std::string> idsOf(const ActivityViewController& home) {
  std::vector<std::string> out;
  for (const auto& a : home.itemArray()) out.push_back(a->activityId.description());
  return out;
}

// Puts the home on screen over a recording bus. Requests are read from the bus as URLs, and
// replies are played by calling handleMessage, so a test decides when an answer comes and to which
// request it belongs.
class ActivityHomeTest : public framework_test::FrameworkTest {
 protected:
  // The bus must be registered before a home is made, because the home sends its first request
  // while being created. City "3201" and school "1001" return later as the ids of the city and
  // school scopes, and "3201" also decides between the titles 本市 and 外市.
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    account->city_id = "3201";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}, {"school_group_id", "1001"}}));
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
  }
  void TearDown() override {
    home_.reset();
    FrameworkTest::TearDown();
  }
  // One first-page request is already on the bus when this returns, so tests that count requests
  // take the number beforehand or clear the bus.
  std::shared_ptr<ActivityViewController> open() {
    home_ = base::make<ActivityViewController>();
    show(home_);
    return home_;
  }
  // The URL of the latest list request of a message type.
  std::string lastURL(int type) const {
    // Gives "" if nothing of that type was sent, so a missing request shows up as a failed
    // comparison instead of reading the end of an empty list.
    const auto urls = bus_->of(type);
    return urls.empty() ? std::string() : urls.back().stringValue();
  }
  // Reads the label as it is, without settling; callers do that first.
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<HomeBus> bus_ = base::make<HomeBus>();
  std::shared_ptr<ActivityViewController> home_;
};

TEST_F(ActivityHomeTest, OpeningAsksForTheOwnSchoolsFirstTimePage) {
  // Made without being shown, which proves that the request doesn't wait for the view to load.
  auto home = base::make<ActivityViewController>();
  const auto sent = bus_->of(kTaskMsgActivityTimeFirst);
  ASSERT_EQ(sent.size(), 1u) << "asked at creation, before the view exists";
  EXPECT_EQ(sent[0].stringValue(), ApiURL::user("/campus/activity/time?type=0&id=1001&limit=20&after=1"));
  // Stays true from the request until a reply is handled, and none has been played here.
  EXPECT_TRUE(home->reloading());
  EXPECT_EQ(home->needCondition(), 1u) << "guests may not open it";
}

// An activity created from the list's 发布活动 is asked for again on return: the list shown
// is requested anew after a creation that succeeded, not after a refused one.
TEST_F(ActivityHomeTest, ACreatedActivityAsksTheListAgain) {
  auto home = open();
  // Opening has already sent one such request, so the checks compare with this number instead of a
  // fixed one.
  const std::size_t before = bus_->of(kTaskMsgActivityTimeFirst).size();
  home->handleMessage(kTaskMsgCreateActivity, 96, Value::dictionary());
  EXPECT_EQ(bus_->of(kTaskMsgActivityTimeFirst).size(), before) << "refused: nothing new to list";
  home->handleMessage(kTaskMsgCreateActivity, 0, Value::dictionary({{"info", Value::dictionary({{"id", "83001"}})}}));
  // Exactly one more. The refused creation above added none, and the successful one must not ask
  // twice.
  ASSERT_EQ(bus_->of(kTaskMsgActivityTimeFirst).size(), before + 1);
  EXPECT_EQ(lastURL(kTaskMsgActivityTimeFirst), ApiURL::user("/campus/activity/time?type=0&id=1001&limit=20&after=1"));
}

TEST_F(ActivityHomeTest, RepliesFillPageAndEndTheCursors) {
  auto home = open();
  // The opening request's URL. A refresh builds the very same one, so it needs a suffix below
  // before it can pass for an outdated request.
  const std::string first = lastURL(kTaskMsgActivityTimeFirst);
  // The rows work on one home and build on each other, so their order matters: a kept list is the
  // one left by the row above. The first reply has four entries, of which 81013 is disabled and
  // 81002 lacks the key, leaving 81001 and 81003.
  struct Case {
    const char* what;
    int type;
    int result;
    bool sameURL;  // the reply answers the latest request
    Value items;
    Value before;
    const char* all;
    std::vector<std::string> rows;
    // The cursor after the reply. It survives dropped and failed replies, moves on with an empty
    // page from 1893000000000 to 1893000000001, and becomes "" once a list is complete. When
    // "before" and "all" come together, "before" is kept, here given as a number instead of text.
    std::string beforeTime;
  } cases[] = {
      {"a first page lists only the enabled entries", kTaskMsgActivityTimeFirst, 0, true,
       Value::array({activityObject("81001", "999"), activityObject("81013", "3", "true"), activityObject("81002", "36", nullptr),
                     activityObject("81003", "1")}),
       Value("1893000000000"), "false", {"81001", "81003"}, "1893000000000"},
      {"a reply of an earlier request is dropped", kTaskMsgActivityTimeFirst, 0, false,
       Value::array({activityObject("81099", "1")}), Value("1"), "false", {"81001", "81003"}, "1893000000000"},
      {"a failed further page keeps the rows", kTaskMsgActivityTimeMore, -1, true, Value(), Value(), "false",
       {"81001", "81003"}, "1893000000000"},
      {"an empty further page keeps the rows", kTaskMsgActivityTimeMore, 0, true, Value::array(), Value("1893000000001"),
       "false", {"81001", "81003"}, "1893000000001"},
      {"a further page appends and a complete list ends the time paging", kTaskMsgActivityTimeMore, 0, true,
       Value::array({activityObject("81004", "2")}), Value(), "true", {"81001", "81003", "81004"}, ""},
      {"\"before\" wins over \"all\"", kTaskMsgActivityTimeFirst, 0, true, Value::array({activityObject("81005", "2")}),
       Value(1893000000123LL), "true", {"81005"}, "1893000000123"},
      {"a failed first page empties the list", kTaskMsgActivityTimeFirst, -2, true, Value(), Value(), "false", {},
       "1893000000123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.type == kTaskMsgActivityTimeMore) {
      // Without a cursor there is no further page to ask for, so a row of this type has to follow
      // one that left a cursor.
      ASSERT_FALSE(home->beforeTime().empty());
      home->requestMoreActivities();
      // The cursor and the flag of the last reply both return in the URL, which ties the next page
      // to the list it continues.
      EXPECT_EQ(lastURL(kTaskMsgActivityTimeMore),
                ApiURL::user("/campus/activity/time?type=0&id=1001&limit=20&flag=7&before=" + home->beforeTime()));
    } else {
      // Sends a new request so that the reply below has one to answer; latestListURL() then gives
      // its URL.
      home->requestActivityListByTime();
    }
    const std::string url = c.sameURL ? home->latestListURL() : first + "&stale";
    // The result is false for accepted, outdated and failed replies alike, so a caller can't tell
    // from it whether the rows changed.
    EXPECT_FALSE(home->handleMessage(c.type, c.result, listReply(url, c.items, c.before, c.all)))
        << "a list page is never claimed";
    EXPECT_EQ(idsOf(*home), c.rows);
    EXPECT_EQ(home->beforeTime(), c.beforeTime);
    // Lets the table and the pull header finish before the next row sends its request.
    settle();
  }
  EXPECT_FALSE(home->reloading()) << "the pull header ends after the reply";
  // The last row was a failed first page, which emptied the list; the table must follow the data.
  ASSERT_EQ(home->loadMoreTableView()->numberOfRowsInSection(0), 0u);
}

TEST_F(ActivityHomeTest, PopularityPagesFollowTheIndexAndTheFooterEndsASecondLaterWithoutOne) {
  auto home = open();
  // The sort button is a toggle: from time to popularity here, and back again with the same tag
  // further down.
  home->actionTypeSelect(ActivityViewController::kSortTag);
  ASSERT_EQ(home->sortType(), ActivityViewController::kSortByPopularity);
  EXPECT_EQ(lastURL(kTaskMsgActivityPopularityFirst),
            ApiURL::user("/campus/activity/praise?type=0&id=1001&limit=20&index=0"));
  // In popularity order "before" is a position and not a time: "20" turns into index 20, and the
  // next request carries index=20.
  home->handleMessage(kTaskMsgActivityPopularityFirst, 0,
                      listReply(home->latestListURL(), Value::array({activityObject("81006", "1520")}), Value("20")));
  EXPECT_EQ(home->indexValue(), 20);
  EXPECT_EQ(home->flag(), 7);
  auto table = home->loadMoreTableView();
  // The reference stays good for the whole test, since the table is held by the local pointer
  // above.
  auto& footer = *table->loadMoreFooter();
  home->loadMoreTableFooterDidTriggerLoadMore(footer);
  EXPECT_EQ(lastURL(kTaskMsgActivityPopularityMore),
            ApiURL::user("/campus/activity/praise?type=0&id=1001&limit=20&index=20&flag=7"));
  EXPECT_TRUE(home->pullTableIsLoadingMore());
  // This page has no "before", so the index falls back to 0. The entry is still appended to those
  // already listed.
  home->handleMessage(kTaskMsgActivityPopularityMore, 0,
                      listReply(home->latestListURL(), Value::array({activityObject("81001", "999")})));
  EXPECT_EQ(idsOf(*home), (std::vector<std::string>{"81006", "81001"}));
  EXPECT_EQ(home->indexValue(), 0) << "a page without \"before\" ends the popularity paging";
  EXPECT_FALSE(home->pullTableIsLoadingMore());
  settle();

  // From here on the index is 0, so pulling the footer must leave this number unchanged.
  const std::size_t sentBefore = bus_->sent.size();
  home->loadMoreTableFooterDidTriggerLoadMore(footer);
  EXPECT_TRUE(footer.isLoading());
  // The two steps add up to 1.1 seconds on the mock clock, with one look before the second is up
  // and one after it. Until then the footer shows that it is loading, although nothing was asked
  // for.
  env_.fastForwardBy(0.9);
  EXPECT_TRUE(footer.isLoading()) << "not before the second is up";
  env_.fastForwardBy(0.2);
  EXPECT_FALSE(footer.isLoading());
  EXPECT_EQ(bus_->sent.size(), sentBefore) << "no request without a further page";

  // Back to time: a time page with a cursor asks for the next one with it.
  home->actionTypeSelect(ActivityViewController::kSortTag);
  // The cursor for time is filled anew by this reply, so the same footer now leads to a real
  // request.
  home->handleMessage(kTaskMsgActivityTimeFirst, 0,
                      listReply(home->latestListURL(), Value::array({activityObject("81008", "18")}), Value("1892000000000")));
  home->loadMoreTableFooterDidTriggerLoadMore(footer);
  EXPECT_EQ(lastURL(kTaskMsgActivityTimeMore),
            ApiURL::user("/campus/activity/time?type=0&id=1001&limit=20&flag=7&before=1892000000000"));
  settle();
}

TEST_F(ActivityHomeTest, ASignUpReplyIsTakenOnlyForTheActivityInFlight) {
  auto home = open();
  // Three rows with different counts: one just below the limit of the display, one negative and
  // one ordinary.
  home->handleMessage(kTaskMsgActivityTimeFirst, 0,
                      listReply(home->latestListURL(), Value::array({activityObject("81001", "999"), activityObject("81002", "-4"),
                                                                     activityObject("81003", "7")})));
  settle();
  // The school's id and then the activity's. The reply carries this URL back, and its last part
  // tells the home which activity is meant.
  auto signUpURL = [](const std::string& id) { return ApiURL::user("/campus/activity/1001/" + id); };
  auto reply = [&](const std::string& id) { return Value::dictionary({{"VxUploadModule_url", Value(signUpURL(id))}}); };
  // The rows share one list, so counts carry over: 81001 goes from 999 to 1000 on success and
  // stays there when the next reply says it was signed up already. A count of -4 is taken as 0
  // before one is added, giving 1.
  struct Case {
    const char* what;
    int row;          // tapped
    std::string replyFor;
    int result;
    bool claimed;
    std::string userSum;  // of the tapped row after the reply
    std::string toast;
  } cases[] = {
      {"another activity's reply is declined", 0, "81003", 0, false, "999", ""},
      {"success raises the count", 0, "81001", 0, true, "1000", ActivityViewController::kSignedUpToast},
      {"signed up already: the toast, no count", 0, "81001", 3, true, "1000", ActivityViewController::kAlreadySignedUpToast},
      {"a refusal shows nothing", 2, "81003", 4, true, "7", ""},
      {"a count below 0 starts from 0", 1, "81002", 0, true, "1", ActivityViewController::kSignedUpToast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TabrinToast::instance()->msgLabel().setText("");
    // Each tap must send one action, and the check below counts from zero.
    bus_->sent.clear();
    // The row travels in the button's tag, as the base plus the row: row 2 is tagged kLogoTagBase
    // + 2.
    home->actionToSignUp(ActivityViewController::kLogoTagBase + c.row);
    const auto actions = bus_->of(kTaskMsgCreditsAction257);
    ASSERT_EQ(actions.size(), 1u);
    auto action = actions[0].objectAs<CreditsAction>();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->method, "POST");
    EXPECT_EQ(action->url, signUpURL(home->itemArray()[c.row]->activityId.description()));
    EXPECT_EQ(home->handleMessage(kTaskMsgCreditsAction257, c.result, reply(c.replyFor)), c.claimed);
    // The activity in flight is let go once its reply is claimed. A declined reply leaves it
    // waiting, so the real answer can still be taken.
    EXPECT_EQ(home->selectedActivity() == nullptr, c.claimed);
    settle();
    EXPECT_EQ(home->itemArray()[c.row]->userSum.description(), c.userSum);
    EXPECT_EQ(toastText(), c.toast);
    // After the declined reply the sign-up is still open. A refusal with status 4 ends it without
    // changing the count or showing a toast, so the next row starts with nothing in flight.
    if (!c.claimed) home->handleMessage(kTaskMsgCreditsAction257, 4, reply(home->itemArray()[c.row]->activityId.description()));
  }
  EXPECT_EQ(home->itemArray()[0]->enterFlag.stringValue(), "true");
  // The URL is a right one for a listed activity, yet with no sign-up open the reply is declined
  // and the count can't rise a second time.
  EXPECT_FALSE(home->handleMessage(kTaskMsgCreditsAction257, 0, reply("81001"))) << "nothing in flight";

  // The row shows the count by the row's rule.
  auto cell = std::dynamic_pointer_cast<ActivityItemCell>(
      home->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  // The record holds 1000, but the row writes counts above 999 as "999+".
  EXPECT_EQ(cell->signCountL().text(), "999+人参加");
  EXPECT_EQ(cell->logoBtn().tag(), ActivityViewController::kLogoTagBase);

  // A row tap hands the activity to the home.
  home->didSelectRowAtIndexPath(*home->loadMoreTableView(), ui::IndexPath::forRow(1, 0));
  settle();
  // One result with status 0: the tap was broadcast once and reached the root.
  EXPECT_EQ(rootResults(kTaskMsgOpenActivityDetail), std::vector<int>{0});
  bool got = false;
  for (const auto& r : root_->results)
    if (r.type == kTaskMsgOpenActivityDetail) got = r.arg.objectAs<DMActivity>() == home->itemArray()[1];
  EXPECT_TRUE(got);
}

// A choice leads to one of three outcomes, depending on scope, school kind and record: another
// picker is pushed, the area is taken and the chooser closes, or nothing happens. The table has
// rows for each.
TEST_F(ActivityHomeTest, TheAreaChooserPushesPickersAndTakesTheChoice) {
  auto province = [](const char* id, bool municipality) {
    auto p = base::make<DMProvince>();
    p->provinceId = id;
    // The flag is text, "true" or "false", as it stands in the record.
    p->provinCity = municipality ? "true" : "false";
    return Value(std::static_pointer_cast<base::Object>(p));
  };
  auto city = [] {
    auto c = base::make<DMCity>();
    c->cityId = "3202";
    return Value(std::static_pointer_cast<base::Object>(c));
  };
  auto college = [] {
    auto c = base::make<DMCollege>();
    c->group_id = "83202";
    return Value(std::static_pointer_cast<base::Object>(c));
  };
  // A municipality is a province that counts as a city. In city scope "11" is therefore taken at
  // once, while "32" first asks for a city with picker type 1. For vocational schools "11" goes
  // straight to the schools with type 5, but "32" goes by way of its cities.
  struct Case {
    const char* what;
    int scope;
    int schoolType;
    Value record;
    // Three groups follow from this and popped: 0 or more expects a new picker, -1 with popped
    // expects the home on top, and -1 without it expects no change.
    int pushedType;  // -1: no picker pushed
    std::string pushedId;
    std::string pushedTitle;
    std::string selected;  // "" : unchanged
    bool popped;
    const char* buttonTitle;
  } cases[] = {
      {"school, university, a province", 0, 5, province("32", false), 3, "32", "选择院校", "", false, nullptr},
      {"school, vocational, a province", 0, 4, province("32", false), 1, "32", "学校城市", "", false, nullptr},
      {"school, vocational, a municipality", 0, 4, province("11", true), 5, "11", "选择院校", "", false, nullptr},
      {"school, university, a municipality", 0, 5, province("11", true), 3, "11", "选择院校", "", false, nullptr},
      {"school, no kind, a province", 0, 0, province("32", false), -1, "", "", "", false, nullptr},
      {"school, a city", 0, 4, city(), 4, "3202", "选择院校", "", false, nullptr},
      {"school, a college", 0, 4, college(), -1, "", "", "83202", true, "外校"},
      {"city, a province", 1, 0, province("32", false), 1, "32", "选择城市", "", false, nullptr},
      {"city, a municipality", 1, 0, province("11", true), -1, "", "", "11", true, "外市"},
      {"city, the own city", 1, 0, [] {
         // This city is the account's own "3201", so the button reads 本市; the municipality in the
         // row above gives 外市.
         auto c = base::make<DMCity>();
         c->cityId = "3201";
         return Value(std::static_pointer_cast<base::Object>(c));
       }(), -1, "", "", "3201", true, "本市"},
      {"province, a province", 2, 0, province("11", true), -1, "", "", "11", true, "外省"},
      {"province, a city", 2, 0, city(), -1, "", "", "", false, nullptr},
      {"nation, a province", 3, 0, province("11", true), -1, "", "", "", false, nullptr},
  };
  auto home = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows use one home, so pickers left by the row before are removed first.
    nav_->popToViewController(home, false);
    for (int i = 0; i < 4; ++i) home->scopeButton(i)->setSelected(false);  // a first tap: no chooser
    home->actionTypeSelect(ActivityViewController::kScopeTagBase + c.scope);
    // Set after the scope tap and directly on the home, so the kind in force is the row's own.
    home->setSchoolType(c.schoolType);
    // A picker on top, as the chooser leaves it.
    nav_->pushViewController(base::make<BasicInfSelectController>(0, ""), false);
    settle();
    const std::string before = home->selectedString();
    // Counted with the picker already on top. A pushed picker must make it one more, which shows
    // that it is added and doesn't replace the one below.
    const std::size_t depth = nav_->viewControllers().size();
    // Makes the URL read further down the one that this choice caused, not that of the scope tap.
    bus_->sent.clear();
    EXPECT_FALSE(home->handleMessage(kTaskMsgPickerSchoolChosen, 0, c.record)) << "the choice travels on";
    settle();
    auto top = std::dynamic_pointer_cast<BasicInfSelectController>(nav_->topViewController());
    if (c.pushedType >= 0) {
      ASSERT_TRUE(top);
      EXPECT_EQ(nav_->viewControllers().size(), depth + 1);
      EXPECT_EQ(top->infoType(), c.pushedType);
      EXPECT_EQ(top->typeId(), c.pushedId);
      EXPECT_EQ(top->title(), c.pushedTitle);
    } else if (c.popped) {
      // Taking a choice goes all the way back to the home, however many pickers were opened on the
      // way.
      EXPECT_EQ(nav_->topViewController(), home);
      EXPECT_EQ(home->selectedString(), c.selected);
      EXPECT_EQ(home->scopeButton(c.scope)->titleLabel()->text(), c.buttonTitle);
      // The chosen id goes straight into a new first-page request, so the list follows the choice
      // without another tap.
      EXPECT_EQ(lastURL(kTaskMsgActivityTimeFirst),
                ApiURL::user("/campus/activity/time?type=" + std::to_string(c.scope) + "&id=" + c.selected +
                             "&limit=20&after=1"));
    } else {
      EXPECT_EQ(nav_->viewControllers().size(), depth);
      EXPECT_EQ(home->selectedString(), before);
    }
  }
  // A failed choice is ignored.
  nav_->popToViewController(home, false);
  for (int i = 0; i < 4; ++i) home->scopeButton(i)->setSelected(false);
  // A first tap on the province scope sets the area to "0". With status 0 the province below would
  // be taken in this scope, so it is the failed status that keeps "0".
  home->actionTypeSelect(ActivityViewController::kScopeTagBase + 2);
  home->handleMessage(kTaskMsgPickerSchoolChosen, 5, province("44", false));
  EXPECT_EQ(home->selectedString(), "0");
}

TEST_F(ActivityHomeTest, ScopeTapsSetTheAreaAndASecondTapOpensTheChooser) {
  auto home = open();
  // The order matters: the second row finds 本城 selected by the first, and it is this second tap
  // that opens the chooser. Leaving the scope and coming back would make it a first tap again.
  struct Case {
    const char* what;
    int scope;
    std::string url;
    bool pushesPicker;
  } cases[] = {
      {"first tap on 本城", 1, "/campus/activity/time?type=1&id=3201&limit=20&after=1", false},
      {"second tap on 本城", 1, "/campus/activity/time?type=1&id=3201&limit=20&after=1", true},
      {"本省 lists with id 0", 2, "/campus/activity/time?type=2&id=0&limit=20&after=1", false},
      {"全国", 3, "/campus/activity/time?type=3&id=0&limit=20&after=1", false},
      {"本校", 0, "/campus/activity/time?type=0&id=1001&limit=20&after=1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the chooser that the second row opened, so it can't be counted for the next one.
    nav_->popToViewController(home, false);
    settle();
    home->actionTypeSelect(ActivityViewController::kScopeTagBase + c.scope);
    settle();
    // The second tap opens the chooser but changes nothing about the area, so the latest URL is
    // still that of the city.
    EXPECT_EQ(lastURL(kTaskMsgActivityTimeFirst), ApiURL::user(c.url));
    EXPECT_EQ(home->selectedType(), c.scope);
    EXPECT_TRUE(home->scopeButton(c.scope)->isSelected());
    EXPECT_EQ(std::dynamic_pointer_cast<BasicInfSelectController>(nav_->topViewController()) != nullptr, c.pushesPicker);
    // Repeats the header's layout: four equal buttons share what is left of the width after 35 and
    // 4 are taken off. With a header 320 wide each gets 281 / 4 = 70.25, and the marker for scope
    // 2 stands at 140.5.
    const double w = (home->headView()->bounds().width() - 35 - 4) / 4;
    EXPECT_DOUBLE_EQ(home->indicateView()->frame().minX(), w * c.scope) << "the marker under the tapped button";
  }
}

TEST_F(ActivityHomeTest, TheListRendersUnderTheBannerAndItsButtons) {
  auto home = open();
  home->handleMessage(kTaskMsgActivityTimeFirst, 0,
                      listReply(home->latestListURL(),
                                Value::array({activityObject("81001", "999"), activityObject("81002", "36"),
                                              activityObject("81003", "1200")})));
  // Lays out the new rows before drawing; otherwise the picture could show the list as it was.
  settle();
  auto image = controls_test::renderScreen("activity-home");
  ASSERT_TRUE(image);
  // Gives a view's place in window coordinates, those of the rendered screen, by converting its
  // own bounds.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  const auto& scope = *home->scopeButton(0);
  EXPECT_TRUE(hasInk(*image, onScreen(scope), 249, 249, 249)) << "the scope buttons' grey";
  EXPECT_TRUE(hasInk(*image, onScreen(*scope.titleLabel()), 120, 120, 120, 40)) << "their titles";
  // The sort toggle's words read: 11-point type, the chosen order (time) in a deep rose, the
  // other in grey.
  EXPECT_TRUE(hasInk(*image, onScreen(*home->sortByTimeL()), 168, 56, 78, 40)) << "the chosen order's word";
  EXPECT_TRUE(hasInk(*image, onScreen(*home->sortByPariseL()), 104, 100, 96, 40)) << "the other's";
  // Holds the words to a readable size, which the colour probes above can't tell.
  for (const auto* word : {home->sortByTimeL().get(), home->sortByPariseL().get()})
    EXPECT_GE(word->font().pointSize(), 11) << word->text();
  auto cell = std::dynamic_pointer_cast<ActivityItemCell>(
      home->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(hasInk(*image, onScreen(cell->activityNameL()), 0, 0, 0, 60)) << "the first row's name in black";
  EXPECT_TRUE(hasInk(*image, onScreen(*cell), 244, 244, 244)) << "the rows' grey";
  // One point of overlap is allowed between the header's lower edge and the first row.
  EXPECT_GE(onScreen(*cell).minY(), onScreen(*home->headView()).maxY() - 1) << "rows begin under the header";
}

// ---- against the demo server ------------------------------------------------------------

class ActivityHomeRoadTest : public apptest::DemoAppTest {};

TEST_F(ActivityHomeRoadTest, ComponentSeventeenListsChangesScopeAndSortAndSignsUp) {
  logIn("20001");
  // Forgets what the login asked for, so that the first list request found below belongs to this
  // home.
  core.server().clearRequests();
  AppComponentManager::launch(17);  // 活动天地
  // Declared outside the wait, so the controller found there stays held and usable for the rest of
  // the test.
  std::shared_ptr<ActivityViewController> home;
  ASSERT_TRUE(waitFor([&] {
    home = std::dynamic_pointer_cast<ActivityViewController>(Global::getController(ActivityViewController::staticClass()));
    // Waits for the rows as well as the controller, as the home exists before its first reply has
    // arrived.
    return home && home->itemArray().size() == 9;
  })) << "the own school's nine enabled activities";
  std::vector<std::string> lists;
  for (const auto& r : core.server().requests())
    if (r.path.find("/campus/activity/") != std::string::npos) lists.push_back(r.target);
  ASSERT_FALSE(lists.empty());
  // The engine adds only its version mark after the query the screen built.
  const std::string expected = "/20001/campus/activity/time?type=0&id=1001&limit=20&after=1";
  // Cuts the target at the mark the engine appends. If the mark is absent, find() gives npos and
  // the whole target is compared.
  EXPECT_EQ(lists[0].substr(0, lists[0].find("&1=")), expected) << lists[0];
  EXPECT_EQ(home->findActivityWithID("81013"), nullptr) << "the disabled entry is left out";

  // The whole country, most popular first.
  home->actionTypeSelect(ActivityViewController::kScopeTagBase + 3);
  // Two requests leave one after the other, for the scope and then for the order. The reply to the
  // first no longer matches the latest URL and is dropped, so the 13 rows awaited below are those
  // of the popularity list.
  home->actionTypeSelect(ActivityViewController::kSortTag);
  ASSERT_TRUE(waitFor([&] { return !home->reloading() && home->itemArray().size() == 13; }));
  EXPECT_EQ(home->itemArray()[0]->activityId.description(), "81006");
  EXPECT_EQ(home->itemArray()[1]->activityId.description(), "81001");

  // The own school again, then sign up for 81001 from its row's picture.
  home->actionTypeSelect(ActivityViewController::kScopeTagBase + 0);
  ASSERT_TRUE(waitFor([&] { return !home->reloading() && home->itemArray().size() == 9; }));
  // The row is searched for by id, because the popularity order is still in force and the position
  // depends on the data.
  std::size_t row = 0;
  while (row < home->itemArray().size() && home->itemArray()[row]->activityId.description() != "81001") ++row;
  // Guards the accesses below, as the search ends one past the last row if the activity isn't
  // listed.
  ASSERT_LT(row, home->itemArray().size());
  EXPECT_EQ(home->itemArray()[row]->userSum.description(), "999");
  home->actionToSignUp(ActivityViewController::kLogoTagBase + static_cast<int>(row));
  // The activity in flight is cleared when its reply is claimed, so this waits for the server's
  // answer before the count is read.
  ASSERT_TRUE(waitFor([&] { return home->selectedActivity() == nullptr; }));
  EXPECT_EQ(home->itemArray()[row]->userSum.description(), "1000");
  // The helper gives the bare number text; the row's label adds 人参加 to it.
  EXPECT_EQ(ActivityItemCell::signCountText(home->itemArray()[row]->userSum), "999+");
  EXPECT_EQ(home->itemArray()[row]->enterFlag.stringValue(), "true");
  settle();
}

}  // namespace
}  // namespace activity_home_test
