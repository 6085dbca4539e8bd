// The campus-wide event hub: the six menu slots an attribute mask and the support state give,
// the requests that leave before the view exists, a station change (the old station's list
// requests cancelled, its late replies dropped, nothing of it written into the new station's
// folder), the replies of the current station (support, sign-up once and only for the screen
// that sent it, donation, live values), the guest prompt and what the entries open, the posting
// deadline; against the demo server support, sign-up and donation, each twice, and the
// station's wall. PNG "campus-event-hub".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Activity/Controllers/ActivityWallFeed.h"
#include "Platform/Kit/TouchDriver.h"
#include "UI/Activity/Controllers/MajorActivityController.h"
#include "UI/Activity/Controllers/MajorActivityStationController.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Model/News.h"
#include "tests/Core/RootTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace campus_event_hub_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using Hub = MajorActivityController;

// The group id swaps the leading 8 of the activity id for a 9: "81006" gives group "91006",
// "81106" gives "91106". Tests therefore pass only the activity id and name the matching group in
// wall URLs and folders. The owner is 20002, not the signed-in 20001, so the hub is seen by a
// visitor unless a test changes that.
std::shared_ptr<DMActivity> stationOf(const std::string& id, std::int64_t attribute) {
  auto station = base::make<DMActivity>();
  station->activityId = id;
  station->groupId = "9" + id.substr(1);
  station->name = "文化节" + id + "站";
  station->type = "202";
  station->attribute = Value(attribute);
  station->owerId = "20002";
  station->otherInfo = Value::dictionary({{"16", "MajorActivityController"}, {"17", "320"}});
  return station;
}

// A page of `count` posts of `group`, newest first, with "before".
Value wallPage(const std::string& group, int first, int count) {
  // Ids and times both count down from `first`. wallPage("91006", 40, 10) gives messages "9100640"
  // to "9100631", with times 1400000000040 to 1400000000031, and "before" is the id of the last
  // one, "9100631".
  Value messages = Value::array();
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(first - i);
    // "owner" is the group id, not the publisher; the hub uses it to tell its own station's posts
    // from another group's.
    messages.append(Value::dictionary(
        {{"message", Value(group + n)},
         {"message_type", Value("1707")},
         {"space_type", Value("4")},
         {"owner", Value(group)},
         {"content", Value::dictionary({{"time", Value(std::to_string(1400000000000LL + first - i))},
                                        {"name", Value("演示同学乙")},
                                        {"publisher", Value("20002")},
                                        {"content", Value::array({Value::dictionary(
                                                        {{"type", Value(0)}, {"message", Value("第" + n + "条")}})})}})}}));
  }
  return Value::dictionary(
      {{"myspace", Value::dictionary({{"messages", messages}, {"before", Value(group + std::to_string(first - count + 1))}})}});
}

// Each test gets a fresh fixture: requests sent over the message bus land in `bus_`, direct POSTs
// land in `engine_`, and a test plays the server by calling reply(). Nothing is answered on its
// own here, so a request stays pending until the test answers it, which lets the tests choose the
// order of replies.
class CampusEventHubTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // The recording bus has to be registered before a hub is made, because the hub sends its first
    // requests while it is being initialised.
    Global::registerMessageHandle(bus_);
    // The hub's direct POSTs are recorded, not sent: a real one would fail later, on its own
    // time, and its answer would race the answers the tests give.
    RequestEngineCalls::setBackendForTesting(engine_);
    auto account = base::make<DMAccount>();
    // This id becomes part of the cache path that folder() builds, so the two must be changed
    // together.
    account->userID = "20001";
    account->name = "演示同学甲";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    signIn();
    // The toast is a singleton and outlives a test. Without emptying both its queue and its label,
    // a text from the previous test could pass for an answer in this one.
    TabrinToast::instance()->msgQueue().clear();
    TabrinToast::instance()->msgLabel().setText("");
  }
  // Sets only the student record; the account from SetUp stays. The 1001 here is the same number
  // the tests expect in the sign-up and live-value URLs.
  void signIn() {
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}, {"school_group_id", "1001"}}));
  }
  // A guest is a student with user_id "0". The change holds until signIn() is called again, so a
  // test that mixes both must set the state for each pass.
  void beGuest() { CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "0"}})); }

  // Builds the hub without showing it, which lets a test look at what is sent before any view is
  // loaded.
  std::shared_ptr<Hub> make(const std::shared_ptr<DMActivity>& station) {
    auto hub = std::dynamic_pointer_cast<Hub>(base::Class::named("MajorActivityController")->createInstance());
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(hub) << "the hub is registered by name";
    hub->initWithJS(Value::dictionary({{"activity", Value(station)}}));
    return hub;
  }
  std::shared_ptr<Hub> push(const std::shared_ptr<DMActivity>& station) {
    // The container is shown only the first time. Later calls push onto the same stack, so two
    // calls in a row leave two hubs alive, one above the other.
    if (!nav_) show(base::make<TabrinContainerController>());
    auto hub = make(station);
    nav_->pushViewController(hub, false);
    settle();
    return hub;
  }
  // Delivers an answer as if it came from the network. The hub matches replies to its station by
  // the URL in the argument, so the URL is put in here; an argument that is no dictionary goes out
  // without one. settle() then lets the effects finish before the test looks at them.
  void reply(int type, int result, Value arg, const std::string& url) {
    if (arg.isDictionary()) arg.set(UpLoadResource::kKeyURL, Value(url));
    Global::sendMessageToControllers(type, result, arg);
    settle();
  }
  // The code is written as a string. With no `response` the key is left out altogether, which is a
  // different input from a blank text, and the support test uses both.
  static Value status(int code, const char* response = nullptr) {
    Value v = Value::dictionary({{"status", Value(std::to_string(code))}});
    if (response) v.set("response", Value(response));
    return v;
  }
  // Keeps the order of sending and keeps duplicates, so comparing with a one-element vector also
  // proves that the request left exactly once.
  std::vector<std::string> sentTexts(int type) const {
    std::vector<std::string> out;
    for (const auto& v : bus_->of(type)) out.push_back(v.stringValue());
    return out;
  }
  // `query` is appended as it stands and must bring its own question mark. The result has to equal
  // the hub's request URL character for character, or the reply is taken for another station's.
  std::string wallURL(const std::string& group, const char* query) const {
    return ApiURL::user("/campus/myspace/%@/1707", {group}) + query;
  }
  std::string folder(const std::string& group) const {
    return base::AppFolders::caches() + "/major_activity/20001/" + group;
  }
  std::string topName() const {
    auto top = nav_->topViewController();
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
  std::string toast() const { return TabrinToast::instance()->msgLabel().text(); }
  // Settles first, so that work still under way has run before the queue and the label are
  // emptied.
  void clearToast() {
    settle();
    TabrinToast::instance()->msgQueue().clear();
    TabrinToast::instance()->msgLabel().setText("");
  }

  void TearDown() override {
    // The backend is set globally, while the engine belongs to this fixture. It is taken out
    // before the base class tears down, so that later tests do not record into it.
    RequestEngineCalls::setBackendForTesting(nullptr);
    FrameworkTest::TearDown();
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
  std::shared_ptr<roottest::RecordingEngine> engine_ = std::make_shared<roottest::RecordingEngine>();
};

// Read from the table: 0x10 enables support, 0x80 turns slot 2 into the lottery, 0x3 covers detail
// and result, and 0x4C covers comments, sign-up and players. 0x15F holds all of these except 0x80,
// which is why its slot 2 shows support.
TEST_F(CampusEventHubTest, AttributeBitsAndSupportGiveTheSixSlots) {
  struct Slot {
    const char* text;
    // `enabled` and `alpha` are separate because they can disagree. With mask 0 and the state
    // "supported", slot 2 can be pressed while its icon stays faded at 0.3: the state alone
    // enables the button, the bit alone brightens the icon.
    bool enabled;
    double alpha;
  };
  struct Case {
    const char* name;
    std::int64_t bits;
    bool hasSupport;
    const char* icon2;
    Slot slots[6];
  } cases[] = {
      {"nothing", 0, false, "major_activity_menu_support",
       {{"活动详情", false, 0.3}, {"评论活动", false, 0.3}, {"支持活动", false, 0.3}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", false, 0.3}}},
      {"nothing, supported", 0, true, "major_activity_menu_support",
       {{"活动详情", false, 0.3}, {"评论活动", false, 0.3}, {"已支持活动", true, 0.3}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", false, 0.3}}},
      {"support", 0x10, false, "major_activity_menu_support",
       {{"活动详情", false, 0.3}, {"评论活动", false, 0.3}, {"支持活动", true, 1.0}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", false, 0.3}}},
      {"support, supported", 0x10, true, "major_activity_menu_support",
       {{"活动详情", false, 0.3}, {"评论活动", false, 0.3}, {"已支持活动", true, 1.0}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", false, 0.3}}},
      {"lottery wins over support", 0x90, false, "major_activity_menu_lottery",
       {{"活动详情", false, 0.3}, {"评论活动", false, 0.3}, {"参与抽奖", true, 1.0}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", false, 0.3}}},
      {"lottery, joined", 0x80, true, "major_activity_menu_lottery",
       {{"活动详情", false, 0.3}, {"评论活动", false, 0.3}, {"已参与抽奖", true, 1.0}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", false, 0.3}}},
      {"every entry", 0x15F, false, "major_activity_menu_support",
       {{"活动详情", true, 1.0}, {"评论活动", true, 1.0}, {"支持活动", true, 1.0}, {"我要报名", true, 1.0},
        {"去看选手", true, 1.0}, {"查询结果", true, 1.0}}},
      {"one bit each: detail and result", 0x3, false, "major_activity_menu_support",
       {{"活动详情", true, 1.0}, {"评论活动", false, 0.3}, {"支持活动", false, 0.3}, {"我要报名", false, 0.3},
        {"去看选手", false, 0.3}, {"查询结果", true, 1.0}}},
      {"one bit each: comments, sign-up, players", 0x4C, false, "major_activity_menu_support",
       {{"活动详情", false, 0.3}, {"评论活动", true, 1.0}, {"支持活动", false, 0.3}, {"我要报名", true, 1.0},
        {"去看选手", true, 1.0}, {"查询结果", false, 0.3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new hub for each row, so no support state carries over from the row before.
    auto hub = push(stationOf("81006", c.bits));
    // The live reply sets the support state and rebuilds the menu, as after a support.
    reply(kTaskMsgActivityRealtimeState, 0,
          Value::dictionary({{"realtimeInfo", Value::dictionary({{"praise_flag", c.hasSupport ? "true" : "false"}})}}),
          ApiURL::user("/campus/activity/1001/81006/realtime_info"));
    // Fatal, because the slot texts below depend on this state and would only repeat the same
    // failure six times.
    ASSERT_EQ(c.hasSupport, hub->hasSupport());
    for (int s = 0; s < 6; ++s) {
      SCOPED_TRACE("slot " + std::to_string(s));
      ui::Button* button = hub->menuButton(s);
      ui::Label* label = hub->menuLabel(s);
      ASSERT_TRUE(button && label);
      EXPECT_EQ(c.slots[s].text, label->text());
      EXPECT_EQ(c.slots[s].enabled, button->isEnabled());
      const ui::ImageView* icon = nullptr;
      // The button has an image view of its own, which is not the entry's icon. It is skipped by
      // address, and the other image view among the subviews is taken.
      for (const auto& sub : button->subviews()) {
        auto* picture = dynamic_cast<const ui::ImageView*>(sub.get());
        if (picture && picture != button->imageView()) icon = picture;
      }
      ASSERT_TRUE(icon) << "the entry's icon";
      EXPECT_DOUBLE_EQ(c.slots[s].alpha, icon->alpha());
      EXPECT_TRUE(icon->image()) << "the icon's picture";
    }
    // The image view only proves that some picture is there. The picture's name is checked through
    // slotLook, which takes slot, mask and support state and needs no screen.
    EXPECT_EQ(Hub::slotLook(2, static_cast<std::int32_t>(c.bits), c.hasSupport).icon, c.icon2);
    // The station label stays, with the station's name, and so does the refresh icon.
    EXPECT_EQ("文化节81006站", hub->activityStation()->text());
    EXPECT_EQ(hub->menuPanel(), hub->activityStation()->superview());
    EXPECT_EQ(hub->menuPanel(), hub->updateImage()->superview());
    // Every rebuild leaves exactly one button and one text per slot.
    std::size_t labels = 0;
    // The station label sits on the same panel and is left out of the count. A rebuild that added
    // new captions without removing the old ones would give more than six.
    for (const auto& sub : hub->menuPanel()->subviews())
      if (std::dynamic_pointer_cast<ui::Label>(sub) && sub != hub->activityStation()) ++labels;
    EXPECT_EQ(6u, labels);
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(CampusEventHubTest, TheFirstPageAndTheLiveValuesLeaveBeforeTheView) {
  auto hub = make(stationOf("81006", 0x15F));
  EXPECT_FALSE(hub->isViewLoaded());
  // The first page is asked for with after=1 and a limit of 30, once, although no view exists yet.
  EXPECT_EQ(std::vector<std::string>{wallURL("91006", "?after=1&limit=30")}, sentTexts(kTaskMsgPostWallPage));
  EXPECT_EQ(std::vector<std::string>{ApiURL::user("/campus/activity/1001/81006/realtime_info")},
            sentTexts(kTaskMsgActivityRealtimeState));
  // The refresh spot stays inert until that first page is answered.
  show(base::make<TabrinContainerController>());
  nav_->pushViewController(hub, false);
  settle();
  EXPECT_TRUE(hub->wall()->isAnimating());
  // Pressed while the first page is still pending, so the count has to stay at one; the same press
  // after the answer below raises it to two.
  hub->wall()->clickRefreshBtn();
  EXPECT_EQ(1u, bus_->of(kTaskMsgPostWallPage).size());
  // This answer both fills the wall and writes page file 1 into the station's cache folder, which
  // the second hub further down reads.
  reply(kTaskMsgPostWallPage, 0, wallPage("91006", 40, 10), wallURL("91006", "?after=1&limit=30"));
  EXPECT_EQ(10u, hub->wall()->dataArray().size());
  EXPECT_FALSE(hub->wall()->isAnimating());
  hub->wall()->clickRefreshBtn();
  EXPECT_EQ(2u, bus_->of(kTaskMsgPostWallPage).size());

  // The next screen for the same station shows page file 1 at once, before any answer.
  auto again = push(stationOf("81006", 0x15F));
  EXPECT_EQ(10u, again->wall()->dataArray().size());
  // Page 1 came from the file: the second hub has had no reply at this point, so its ten records
  // can have no other source.
  EXPECT_EQ(1, again->wall()->wallCache()->fileReadNumber);
}

TEST_F(CampusEventHubTest, AStationChangeDropsTheOldStationsPages) {
  auto hub = push(stationOf("81006", 0x15F));
  reply(kTaskMsgPostWallPage, 0, wallPage("91006", 40, 10), wallURL("91006", "?after=1&limit=30"));
  // A next page of the old station is on its way when the user switches.
  hub->wall()->requestMoreActivityData();
  ASSERT_TRUE(hub->wall()->isLoadingMore());
  // Both records are emptied here, so the lists compared below hold only what the station change
  // itself caused.
  bus_->sent.clear();
  root_->results.clear();

  // The new station has only bit 0x80 where the old one had 0x15F, so slot 2 changing to the
  // lottery text shows that the menu was rebuilt from the new mask.
  hub->refreshMajorActivityViewWithData(stationOf("81106", 0x80));
  settle();
  // One cancel, addressed by the URL of the pending next page. The first page had been answered
  // already, so there is nothing to cancel for it.
  EXPECT_EQ(std::vector<std::string>{wallURL("91006", "?before=0&limit=30")}, sentTexts(kTaskMsgCancelGet));
  EXPECT_EQ(std::vector<int>{0}, rootResults(kTaskMsgMajorActivityStationChanged));
  EXPECT_EQ(std::vector<std::string>{wallURL("91106", "?after=1&limit=30")}, sentTexts(kTaskMsgPostWallPage));
  EXPECT_EQ(std::vector<std::string>{ApiURL::user("/campus/activity/1001/81106/realtime_info")},
            sentTexts(kTaskMsgActivityRealtimeState));
  EXPECT_EQ("文化节81106站", hub->activityStation()->text());
  EXPECT_EQ("参与抽奖", hub->menuLabel(2)->text());
  EXPECT_EQ(10u, hub->wall()->dataArray().size()) << "the old records stay until the new first page";

  // The old station's late replies: its page, the list-complete answer and its live values.
  reply(kTaskMsgPostWallPage, 0, wallPage("91006", 30, 10), wallURL("91006", "?before=0&limit=30"));
  // The list-complete answer is an empty Value and carries no URL, so it cannot be recognised as
  // the old station's by address. It still must not end the new station's first load, which the
  // isRefreshing check below confirms.
  Global::sendMessageToControllers(kTaskMsgPostWallPage, 0, Value());
  settle();
  reply(kTaskMsgActivityRealtimeState, 0,
        Value::dictionary({{"realtimeInfo", Value::dictionary({{"praise_flag", "true"}})}}),
        ApiURL::user("/campus/activity/1001/81006/realtime_info"));
  EXPECT_EQ(10u, hub->wall()->dataArray().size());
  // The late live reply said praise_flag "true" for station 81006. If it were accepted, the new
  // station would show as supported although the user never supported it.
  EXPECT_FALSE(hub->hasSupport());
  // Neither file may exist: the late page belongs to group 91006, and writing it here would show
  // another station's posts the next time 91106 is opened from its cache.
  EXPECT_FALSE(base::FileUtil::exists(folder("91106") + "/1.txt"));
  EXPECT_FALSE(base::FileUtil::exists(folder("91106") + "/2.txt"));
  // The late page is not stored for the old station either; that folder keeps only the first page,
  // received before the change.
  EXPECT_FALSE(base::FileUtil::exists(folder("91006") + "/2.txt"));
  EXPECT_TRUE(hub->wall()->isRefreshing());

  // The new station's first page replaces the wall and goes to its own folder.
  reply(kTaskMsgPostWallPage, 0, wallPage("91106", 20, 5), wallURL("91106", "?after=1&limit=30"));
  ASSERT_EQ(5u, hub->wall()->dataArray().size());
  // Group "91106" followed by the first number, 20, gives "9110620", so the newest post of the new
  // page stands first and none of the old records is left before it.
  EXPECT_EQ("9110620", std::dynamic_pointer_cast<News>(hub->wall()->dataArray()[0])->newsId);
  const auto file = base::FileUtil::readText(folder("91106") + "/1.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(5u, base::Json::parse(*file)["campusSpaceMessage"].count());
  // The file count starts again for the new station: its first page is file 1, whatever the old
  // station had saved.
  EXPECT_EQ(1, hub->wall()->wallCache()->fileSaveNumber);
  EXPECT_TRUE(base::FileUtil::exists(folder("91006") + "/1.txt")) << "the old station keeps its own files";
}

// Result 0 is success, 59 means already done, and 4 stands for a refusal. A server text replaces
// the built-in one, but a blank text such as "  \n" counts as none. With neither bit set, no toast
// appears, even when the server sent a text, yet success still sets the support state.
TEST_F(CampusEventHubTest, SupportRepliesGiveTheirTextsAndState) {
  struct Case {
    const char* name;
    std::int64_t bits;
    int result;
    const char* response;
    const char* toast;
    // Only result 0 sets the state. The answer 59 shows its text but leaves hasSupport() false,
    // because that state otherwise comes from the live values.
    bool supported;
  } cases[] = {
      {"lottery", 0x90, 0, nullptr, "亲,你已成功参与抽奖,结果请关注活动公告!", true},
      {"lottery with the server's text", 0x80, 0, "好运!", "好运!", true},
      {"support", 0x10, 0, "  \n", "亲,有你的支持,我们努力会做得更好,谢谢你!", true},
      {"neither bit", 0, 0, "谢谢", "", true},
      {"lottery again", 0x80, 59, nullptr, "亲,无法重复参与抽奖的,结果请关注活动公告!", false},
      {"support again", 0x10, 59, nullptr, "亲,你已经支持过啦,谢谢你!", false},
      {"again, neither bit", 0, 59, nullptr, "", false},
      {"refused", 0x10, 4, nullptr, "亲,网络超时,请稍后再试!", false},
      {"refused with a text", 0x10, 4, "活动已结束", "活动已结束", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hub = push(stationOf("81006", c.bits));
    clearToast();
    // The code goes in twice, as the message result and as "status" inside the argument, so both
    // carry the same number.
    reply(kTaskMsgCreditsAction255, c.result, status(c.result, c.response),
          ApiURL::user("/campus/activity/praise/81006"));
    EXPECT_EQ(c.toast, toast());
    EXPECT_EQ(c.supported, hub->hasSupport());
    if (c.supported) {
      // The caption follows the lottery bit alone, so with mask 0 a successful reply still gives
      // the support wording.
      EXPECT_EQ(c.bits & 0x80 ? "已参与抽奖" : "已支持活动", hub->menuLabel(2)->text());
    }
    // Another station's reply changes nothing here.
    clearToast();
    // This is a success for activity 81007. The rows that end unsupported are the telling ones: if
    // the URL were not compared, their state would turn to true here.
    reply(kTaskMsgCreditsAction255, 0, status(0), ApiURL::user("/campus/activity/praise/81007"));
    EXPECT_EQ(c.supported, hub->hasSupport());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(CampusEventHubTest, OnlyTheScreenThatSignedUpShowsTheReplyOnce) {
  // Two hubs for the same station are on the stack and share one sign-up URL, so the URL alone
  // cannot tell whose reply it is. Only the screen that sent the request may claim it.
  auto lower = push(stationOf("81006", 0x8));
  auto upper = push(stationOf("81006", 0x8));
  const std::string url = ApiURL::user("/campus/activity/1001/81006");
  struct Case {
    int result;
    const char* toast;
  } cases[] = {{0, "亲,你已成功报名,赶紧参与到活动中去吧!"}, {3, "亲,你已经报过名,赶紧参与到活动中去吧!"}, {4, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    clearToast();
    bus_->sent.clear();
    root_->results.clear();
    // Only the upper screen sends. Each pass sends anew, because a reply uses up the claim.
    upper->clickToActionMenu(*upper->menuButton(3));
    ASSERT_EQ(1u, bus_->of(kTaskMsgCreditsAction257).size());
    auto action = bus_->of(kTaskMsgCreditsAction257)[0].objectAs<CreditsAction>();
    ASSERT_TRUE(action);
    EXPECT_EQ(url, action->url);
    EXPECT_EQ("POST", action->method);
    reply(kTaskMsgCreditsAction257, c.result, status(c.result), url);
    EXPECT_EQ(c.toast, toast());
    // A claimed reply does not travel on to the root. For result 4 this is the only sign of the
    // claim, since its toast is empty.
    EXPECT_TRUE(rootResults(kTaskMsgCreditsAction257).empty()) << "claimed by the screen that sent it";
    // The same reply once more: no screen sent it, so none shows it.
    clearToast();
    reply(kTaskMsgCreditsAction257, c.result, status(c.result), url);
    EXPECT_EQ("", toast());
    EXPECT_EQ(1u, rootResults(kTaskMsgCreditsAction257).size());
  }
  (void)lower;
}

TEST_F(CampusEventHubTest, LiveValuesDonationAndPublishedPosts) {
  auto hub = push(stationOf("81006", 0x15F));
  const std::string live = ApiURL::user("/campus/activity/1001/81006/realtime_info");
  // A user other than the organiser raises the key "17" counter with each live reply; a reply
  // without "praise_flag" keeps the support state.
  reply(kTaskMsgActivityRealtimeState, 0, Value::dictionary(), live);
  // The counter starts at 320 and goes up by one with each successful reply: 321 after this one,
  // then 322 and 323 after the next two. The failed reply with result 4 adds nothing, so 323 is
  // expected below.
  EXPECT_EQ("321", hub->dmActivity()->otherInfo["17"].stringValue());
  // "1" counts as set here, just as "true" does in the other tests.
  reply(kTaskMsgActivityRealtimeState, 0, Value::dictionary({{"realtimeInfo", Value::dictionary({{"praise_flag", "1"}})}}),
        live);
  EXPECT_TRUE(hub->hasSupport());
  reply(kTaskMsgActivityRealtimeState, 0, Value::dictionary({{"realtimeInfo", Value::dictionary()}}), live);
  EXPECT_TRUE(hub->hasSupport());
  reply(kTaskMsgActivityRealtimeState, 4, Value::dictionary(), live);
  EXPECT_EQ("323", hub->dmActivity()->otherInfo["17"].stringValue());
  // The signed-in user now owns the station, so the next successful reply has to leave the counter
  // at 323.
  hub->dmActivity()->owerId = "20001";
  reply(kTaskMsgActivityRealtimeState, 0, Value::dictionary(), live);
  EXPECT_EQ("323", hub->dmActivity()->otherInfo["17"].stringValue()) << "not for the organiser";

  // The donation: a failure says so and leaves the button; a success marks it for good.
  ASSERT_TRUE(hub->donationBtn());
  const std::string donation = ApiURL::user("/campus/activity/81006/donation");
  hub->clickDonationAction();
  // Donation replies are sent by the hub's direct POST and not over the bus, so the request is
  // looked for in `engine_` and only the answer comes through reply().
  reply(700252, -1, Value::dictionary(), donation);
  EXPECT_EQ("亲,捐赠失败,请稍后再试!", toast());
  EXPECT_EQ("捐赠", hub->donationTitle()->text());
  hub->clickDonationAction();
  reply(700252, 0, Value::dictionary(), donation);
  EXPECT_EQ("已捐赠", hub->donationTitle()->text());
  EXPECT_FALSE(hub->donationBtn()->isUserInteractionEnabled());
  // Two posts prove that the failure left the button usable; the second press would otherwise have
  // sent nothing.
  ASSERT_EQ(engine_->posts.size(), 2u);
  EXPECT_EQ(engine_->posts[1], std::make_pair(700252, donation));

  // A published post into the station's group comes first at once; another group's is not ours.
  Value post = wallPage("91006", 99, 1)["myspace"]["messages"][0];
  // No URL is given: a published post is matched by its "owner", unlike the failure below, which
  // is matched by the URL it was sent to.
  reply(kTaskMsgPersonalPostAtURL266, 0, Value::dictionary({{"spacemessage", post}}), "");
  ASSERT_EQ(1u, hub->wall()->dataArray().size());
  EXPECT_EQ("9100699", std::dynamic_pointer_cast<News>(hub->wall()->dataArray()[0])->newsId);
  post.set("owner", Value("91007"));
  reply(kTaskMsgPersonalPostAtURL266, 0, Value::dictionary({{"spacemessage", post}}), "");
  EXPECT_EQ(1u, hub->wall()->dataArray().size());

  // A failed post is told only when it was a post into the station's group.
  struct Failure {
    // Held as a string because these URLs are built at run time; a plain pointer into such a
    // temporary would dangle.
    std::string url;
    const char* toast;
  } failures[] = {
      {ApiURL::user("/campus/myspace/%@", {"91007"}), ""},
      {ApiURL::user("/myspace/page"), ""},
      {"", ""},
      {ApiURL::user("/campus/myspace/%@", {"91006"}), "上传失败"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.url);
    TabrinToast::instance()->msgLabel().setText("");
    reply(kTaskMsgPersonalPostAtURL266, -1, Value::dictionary({{UpLoadResource::kKeyHttpCode, Value(500)}}), f.url);
    EXPECT_EQ(f.toast, toast());
  }
}

TEST_F(CampusEventHubTest, EntriesOpenTheirScreensAndAGuestIsAskedToLogIn) {
  // `guarded` marks entries that need a login. Of the four that open a screen, only the comments
  // are guarded; a guest can still open details, players and results.
  struct Case {
    int slot;
    bool guarded;
    const char* opens;
  } cases[] = {
      {0, false, "MajorActivityDetailController"}, {1, true, "MajorActivityCommentController"},
      {4, false, "MajorActivityUserController"},   {5, false, "MajorActivityResultController"},
  };
  for (bool guest : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.slot) + (guest ? " guest" : ""));
      // Set for every pass, since the login state is global and would otherwise stay as the last
      // pass left it.
      guest ? beGuest() : signIn();
      auto hub = push(stationOf("81006", 0x15F));
      root_->results.clear();
      hub->clickToActionMenu(*hub->menuButton(c.slot));
      settle();
      const bool refused = guest && c.guarded;
      // A refused guest stays on the hub, so the top screen is the hub itself, and the root
      // receives exactly one refusal.
      EXPECT_EQ(refused ? "MajorActivityController" : c.opens, topName());
      EXPECT_EQ(refused ? 1u : 0u, rootResults(kTaskMsgGuestRefused).size());
      nav_->popToRootViewControllerAnimated(false);
      settle();
    }
  }
  // The words under an icon are the entry's too: a finger on "去看选手" opens the players.
  {
    signIn();
    auto hub = push(stationOf("81006", 0x15F));
    const ui::Label* caption = nullptr;
    // The caption is a sibling of the button, not a child, so a touch on it does not reach the
    // button through the view tree alone. That is why a real tap is driven here in place of a
    // direct call.
    for (const auto& v : hub->menuButton(4)->superview()->subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(v);
      if (label && label->text() == "去看选手") caption = label.get();
    }
    ASSERT_TRUE(caption);
    ui::TouchDriver finger(window_);
    ASSERT_TRUE(finger.tap(*caption));
    settle();
    EXPECT_EQ("MajorActivityUserController", topName());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  // Support, sign-up, donation and posting: the prompt and no request for a guest.
  beGuest();
  auto hub = push(stationOf("81006", 0x15F));
  bus_->sent.clear();
  root_->results.clear();
  hub->clickToActionMenu(*hub->menuButton(2));
  hub->clickToActionMenu(*hub->menuButton(3));
  hub->clickDonationAction();
  hub->clickSharePic();
  settle();
  // One refusal for each of the four presses: support, sign-up, donation and posting.
  EXPECT_EQ(4u, rootResults(kTaskMsgGuestRefused).size());
  EXPECT_TRUE(bus_->of(kTaskMsgCreditsAction255).empty());
  EXPECT_TRUE(bus_->of(kTaskMsgCreditsAction257).empty());
  EXPECT_FALSE(hub->panMenu());

  // Signed in and supported, slot 2 opens the supporters; the switch opens the station list.
  signIn();
  hub->clickToActionMenu(*hub->menuButton(2));
  ASSERT_EQ(1u, bus_->of(kTaskMsgCreditsAction255).size());
  EXPECT_EQ(ApiURL::user("/campus/activity/praise/81006"),
            bus_->of(kTaskMsgCreditsAction255)[0].objectAs<CreditsAction>()->url);
  reply(kTaskMsgCreditsAction255, 0, status(0), ApiURL::user("/campus/activity/praise/81006"));
  // The same slot as before, now with the support state set: it opens the list of supporters in
  // place of sending a second request.
  hub->clickToActionMenu(*hub->menuButton(2));
  settle();
  EXPECT_EQ("SupportUsersController", topName());
  nav_->popViewControllerAnimated(false);
  settle();
  hub->changeActivityStation();
  settle();
  auto list = std::dynamic_pointer_cast<MajorActivityStationController>(nav_->topViewController());
  ASSERT_TRUE(list);
  // The list works on the hub's own activity object and reports back to this very hub, so a
  // station picked there reaches the screen that opened the list.
  EXPECT_EQ(hub->dmActivity(), list->activityInfo());
  EXPECT_EQ(hub.get(), dynamic_cast<Hub*>(list->delegate()));
}

TEST_F(CampusEventHubTest, PostingIsRefusedAfterThePostingPeriod) {
  // The clock counts in seconds and the deadline in milliseconds, hence the factor 1000. The value
  // is read once; time only moves on, so now - 1 stays in the past and the hour of 3600000 ms
  // leaves ample room for a slow run.
  const long long now = static_cast<long long>(base::Clock::now() * 1000.0);
  struct Case {
    Value end;
    // A missing deadline and "0" both mean that posting has no end. Only a time that has passed
    // keeps the menu closed and gives the toast.
    bool menu;
  } cases[] = {{Value(), true}, {Value("0"), true}, {Value(std::to_string(now + 3600000)), true},
               {Value(std::to_string(now - 1)), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end.description());
    auto station = stationOf("81006", 0x15F);
    station->interacting_end = c.end;
    auto hub = push(station);
    reply(kTaskMsgPostWallPage, 0, wallPage("91006", 40, 2), wallURL("91006", "?after=1&limit=30"));
    clearToast();
    hub->clickSharePic();
    EXPECT_EQ(c.menu, hub->panMenu() != nullptr);
    if (!c.menu) {
      settle();
      EXPECT_EQ(Hub::kPostingClosed, toast());
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(CampusEventHubTest, RendersTheHeaderTheMenuAndTheWall) {
  // With 0x80 added, slot 2 is drawn in its lottery form while the other five entries stay
  // enabled.
  auto hub = push(stationOf("81006", 0x15F | 0x80));
  reply(kTaskMsgPostWallPage, 0, wallPage("91006", 40, 6), wallURL("91006", "?after=1&limit=30"));
  // The frames are read and the picture is taken from the same finished layout, so the probed
  // points match what is drawn.
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("campus-event-hub");
  ASSERT_TRUE(image);
  // Converts to window coordinates, the ones the rendered picture uses, so views at different
  // depths can be probed alike.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  // The placeholder header picture across the top, the white station name on the panel.
  const gfx::Rect head = onScreen(*hub->headMainImage());
  EXPECT_EQ(180, head.height());
  EXPECT_TRUE(hasInk(*image, onScreen(*hub->activityStation()), 255, 255, 255, 30)) << "the station name";
  // The donation button at the header's right, with its white caption.
  EXPECT_TRUE(hasInk(*image, onScreen(*hub->donationTitle()), 255, 255, 255, 30)) << "the donation caption";
  // Each entry has its icon over the button, its dark text under it.
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(hasInk(*image, onScreen(*hub->menuLabel(s)), 255, 255, 255, 40)) << "text";
    const gfx::Rect button = onScreen(*hub->menuButton(s));
    // Compares the button's centre with a point 6 to the left of its edge. They must differ, so no
    // fixed colour for the six buttons has to be written down here.
    EXPECT_FALSE(probe(*image, button.midX(), button.midY()).near(
        probe(*image, button.minX() - 6, button.midY()).r, probe(*image, button.minX() - 6, button.midY()).g,
        probe(*image, button.minX() - 6, button.midY()).b, 10))
        << "the button stands out of the panel";
  }
  // The panel's blue ground, the red donation button, and the wall's tiles under the panel.
  EXPECT_TRUE(probe(*image, 10, hub->menuPanel()->frame().minY() + 100).near(0x2c, 0x7c, 0xa9, 20)) << "the panel";
  EXPECT_TRUE(hasInk(*image, onScreen(*hub->donationBtn()), 0xe2, 0x53, 0x5b, 30)) << "the donation button";
  const double below = hub->menuPanel()->frame().maxY();
  EXPECT_FALSE(probe(*image, 10, below + 6).near(0x2c, 0x7c, 0xa9, 20)) << "the wall starts under the panel";
  // Looks for near-black ink in a strip 120 wide and 20 high that starts 20 below the panel, where
  // the first tile's title is expected.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(20, below + 20, 120, 20), 0, 0, 0, 120)) << "the first tile's title";
}

// The way back: drawn (its dark ground over the header picture), below the status bar, in the
// same place with the wall scrolled, and a finger there goes back, also with the wall scrolled.
TEST_F(CampusEventHubTest, TheBackButtonStaysBelowTheStatusBarAndGoesBack) {
  // At 300 the header has moved up with the wall; a button that scrolled with it would leave the
  // narrow band checked below.
  for (double scrolled : {0.0, 300.0}) {
    SCOPED_TRACE(scrolled);
    auto hub = push(stationOf("81006", 0x15F));
    reply(kTaskMsgPostWallPage, 0, wallPage("91006", 40, 12), wallURL("91006", "?after=1&limit=30"));
    hub->quiltView()->setContentOffset(gfx::Point(0, scrolled));
    window_->layoutIfNeeded();
    ASSERT_TRUE(hub->backButton());
    const ui::Button& back = *hub->backButton();
    const gfx::Rect onScreen = back.convertRectToView(back.bounds(), nullptr);
    EXPECT_GE(onScreen.minY(), BaseViewController::kStatusBarHeight) << "below the status bar";
    EXPECT_LT(onScreen.maxY(), BaseViewController::kStatusBarHeight + 60) << "at the top";
    auto image = controls_test::renderScreen("campus-event-hub-back");
    ASSERT_TRUE(image);
    EXPECT_TRUE(hasInk(*image, onScreen, 255, 255, 255, 30)) << "the white arrow";
    const auto ground = probe(*image, onScreen.minX() + 8, onScreen.midY());
    // The three channels together must stay under 480, an average of 160 each. A bright header
    // picture showing through would exceed this, since pure white gives 765.
    EXPECT_LT(ground.r + ground.g + ground.b, 3 * 160) << "on its dark ground";
    ui::TouchDriver finger(window_);
    // Taps a point on the window and not the view itself, so whatever lies on top at that place
    // receives the touch, including a wall scrolled under the button.
    finger.tap(gfx::Point(onScreen.midX(), onScreen.midY()));
    settle();
    EXPECT_NE("MajorActivityController", topName()) << "gone back";
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

// ---- against the demo server ------------------------------------------------------------

class CampusEventHubDemoTest : public apptest::DemoAppTest {
 protected:
  // Null until the home screen exists after the login, which is why callers wait on it first.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Gives the results of the received answers in order; its size tells how many have arrived.
  std::vector<int> results(int type) const {
    std::vector<int> out;
    for (const auto& s : watch->of(type)) out.push_back(s.result);
    return out;
  }
};

TEST_F(CampusEventHubDemoTest, SupportSignUpDonationAndTheWallOfTheSampleEvent) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto station = base::make<DMActivity>();
  station->activityId = "81006";
  station->groupId = "91006";
  station->name = "演示大学校园文化节";
  // Holds 0x15F and so enables every entry, with support and not the lottery in slot 2.
  station->attribute = Value(0x10015F);
  station->owerId = "20002";
  auto hub = std::dynamic_pointer_cast<Hub>(base::Class::named("MajorActivityController")->createInstance());
  hub->initWithJS(Value::dictionary({{"activity", Value(station)}}));
  home()->navigationController()->pushViewController(hub, false);
  // Waits for the full page of 30 and for the first live values. Without the second condition, the
  // check that nothing is supported yet would pass before the server had said anything, and a late
  // reply could change the state during the presses.
  ASSERT_TRUE(waitFor([&] { return hub->wall()->dataArray().size() == 30 && !results(kTaskMsgActivityRealtimeState).empty(); }));
  EXPECT_FALSE(hub->hasSupport());
  EXPECT_TRUE(base::FileUtil::exists(base::AppFolders::caches() + "/major_activity/20001/91006/1.txt"));

  // Each press reaches the server once and its answer comes back as the toast of that status.
  struct Case {
    int slot;  // -1: the donation
    std::string path;
    // A running total for the path, not a count per press: both sign-ups go to the same path, so
    // the first expects 1 and the second 2.
    std::size_t requests;
    const char* toast;
  } cases[] = {
      {2, "/20001/campus/activity/praise/81006", 1, "支持成功,谢谢你的支持!"},
      {3, "/20001/campus/activity/1001/81006", 1, "亲,你已成功报名,赶紧参与到活动中去吧!"},
      {3, "/20001/campus/activity/1001/81006", 2, "亲,你已经报过名,赶紧参与到活动中去吧!"},
      {-1, "/20001/campus/activity/81006/donation", 1, "亲,捐赠成功,感谢你的支持!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // Emptied before each press, so the wait below can end only on a toast that appears
    // afterwards.
    TabrinToast::instance()->msgQueue().clear();
    TabrinToast::instance()->msgLabel().setText("");
    c.slot < 0 ? hub->clickDonationAction() : hub->clickToActionMenu(*hub->menuButton(c.slot));
    ASSERT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == c.toast; }));
    EXPECT_EQ(c.requests, requestsTo(c.path).size());
  }
  EXPECT_TRUE(hub->hasSupport());
  EXPECT_EQ("已捐赠", hub->donationTitle()->text());
  // The server remembers the support: the next live values say so.
  const std::size_t before = results(kTaskMsgActivityRealtimeState).size();
  hub->requestMajorActivityRealTimeInfo();
  ASSERT_TRUE(waitFor([&] { return results(kTaskMsgActivityRealtimeState).size() > before; }));
  EXPECT_TRUE(hub->hasSupport());
}

}  // namespace
}  // namespace campus_event_hub_test
