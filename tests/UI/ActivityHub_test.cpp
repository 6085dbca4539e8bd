// The activity hub: the action grid an attribute mask gives (tags, titles, rows), the sign-up
// item's state and request, the login prompt for a guest on the guarded actions only, the
// requests the actions send, the share menu's deadline, whose replies a hub takes when two hubs
// (and the activity home) are on the stack, and the address parser behind that; against the
// demo server a support, a lottery and a ticket, each twice. PNG "activity-hub".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinToast.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActiveDetailNewController.h"
#include "UI/Activity/Controllers/MajorActivityCommentController.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/Activity/Models/ActivityResultURL.h"
#include "UI/Activity/Views/ActivityAttrItem.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_hub_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using framework_test::FrameworkTest;
using Hub = ActiveDetailNewController;

using SentHandle = controls_test::RecordingBus;

std::shared_ptr<DMActivity> activityOf(const std::string& id, const std::string& type, std::int64_t attribute) {
  auto activity = base::make<DMActivity>();
  activity->activityId = id;
  activity->groupId = "9" + id.substr(1);
  activity->name = "演示活动" + id;
  activity->type = type;
  activity->attribute = Value(attribute);
  activity->enterFlag = "false";
  activity->userSum = "12";
  activity->owerId = "20002";
  activity->owerName = "演示同学乙";
  activity->address = "南京 演示大学 体育馆";
  activity->des = "一起来运动吧";
  activity->startTime = "1500000000000";
  return activity;
}

std::shared_ptr<ActivityAttrItem> item(const Hub& hub, int tag) {
  for (const auto& i : hub.itemArray())
    if (i->tag() == tag) return i;
  return nullptr;
}

class ActivityHubTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    signIn();
  }
  void signIn() {
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}}));
  }
  void beGuest() { CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "0"}})); }

  std::shared_ptr<Hub> push(const std::shared_ptr<DMActivity>& activity) {
    if (!nav_) show(base::make<TabrinContainerController>());
    auto hub = std::dynamic_pointer_cast<Hub>(base::Class::named("ActiveDetailNewController")->createInstance());
    EXPECT_TRUE(hub) << "the hub is registered by name";
    hub->initWithJS(Value::dictionary({{"activity", Value(activity)}}));
    nav_->pushViewController(hub, false);
    settle();
    handle_->sent.clear();
    root_->results.clear();
    return hub;
  }
  std::vector<int> tags(const Hub& hub) const {
    std::vector<int> out;
    for (const auto& item : hub.itemArray()) out.push_back(item->tag());
    return out;
  }
  std::vector<std::string> titles(const Hub& hub) const {
    std::vector<std::string> out;
    for (const auto& item : hub.itemArray()) out.push_back(item->titleLabel()->text());
    return out;
  }
  std::string topName() const {
    auto top = nav_ ? nav_->topViewController() : nullptr;
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

TEST_F(ActivityHubTest, AttributeMasksGiveTheOrderedItems) {
  struct Case {
    const char* name;
    std::int64_t mask;
    const char* type;
    int flag;  // the photo-contest state
    std::vector<int> tags;
    std::vector<std::string> titles;
  } cases[] = {
      {"nothing", 0, "0", 0, {}, {}},
      {"0x5D", 0x5D, "0", 0, {0, 1, 2, 4, 6}, {"活动详情", "评论活动", "支持活动", "我要报名", "报名列表"}},
      {"lottery wins over support", 0x90, "0", 0, {3}, {"参与抽奖"}},
      {"result page", 0x2, "0", 0, {7}, {"查询结果"}},
      {"result ranking", 0x2000, "0", 0, {7}, {"查询结果"}},
      {"both result bits", 0x2002, "0", 0, {7}, {"查询结果"}},
      {"sign-up without a list", 0x8000, "0", 0, {4}, {"我要报名"}},
      {"photo contest, flag 0", 0x108000, "6", 0, {15}, {"参赛选手"}},
      {"photo contest, flag 1", 0x108000, "6", 1, {14, 15}, {"我要报名", "参赛选手"}},
      {"photo contest, flag 2", 0x108000, "6", 2, {14, 15}, {"审核中", "参赛选手"}},
      {"photo contest, flag 3", 0x108000, "6", 3, {14, 15}, {"加照片", "参赛选手"}},
      {"photo contest, flag 4", 0x108000, "6", 4, {14, 15}, {"我的作品", "参赛选手"}},
      {"photo contest, flag 7", 0x108000, "6", 7, {14, 15}, {"", "参赛选手"}},
      {"ball toss", 0x1 | 0x4 | 0x10 | 0x40000, "205", 0, {10, 11, 12, 13}, {"脱光攻略", "去牵Ta手", "告白墙", "排行榜"}},
      {"ball toss without 0x1", 0x4 | 0x10 | 0x40000, "205", 0, {}, {}},
      {"all bits", 0xFFFFFFFF, "0", 0, {0, 1, 3, 4, 6, 5, 7, 9, 8, 15, 16},
       {"活动详情", "评论活动", "参与抽奖", "我要报名", "报名列表", "选手列表", "查询结果", "演讲视频", "我要抢票",
        "参赛选手", "开始游戏"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hub = push(activityOf("81001", c.type, c.mask));
    hub->setShowMessageFlag(c.flag);
    hub->refreshActivityView();
    EXPECT_EQ(c.tags, tags(*hub));
    EXPECT_EQ(c.titles, titles(*hub));
    // Rows of four, 70 apart, each centred on the same x; every item lies on the screen, where
    // a finger reaches it.
    const auto& items = hub->itemArray();
    const double w = hub->headView()->frame().width();
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(55, items[i]->frame().width());
      EXPECT_EQ(items[0]->frame().minY() + 70.0 * static_cast<double>(i / 4), items[i]->frame().minY()) << "item " << i;
      if (i % 4 != 0) {
        EXPECT_EQ(items[i - 1]->frame().maxX() + 10, items[i]->frame().minX()) << i;
      }
      EXPECT_GE(items[i]->frame().minX(), 0) << i;
      EXPECT_LE(items[i]->frame().maxX(), w) << i;
    }
    if (!items.empty()) {
      const std::size_t firstRow = std::min<std::size_t>(items.size(), 4);
      EXPECT_DOUBLE_EQ(40 + (w - 90) / 2, (items[0]->frame().minX() + items[firstRow - 1]->frame().maxX()) / 2);
    }
    // An official activity has no owner block, so no sign-up count.
    EXPECT_EQ(std::string(c.type) == "0", hub->memberCountLB() && hub->memberCountLB()->superview() != nullptr);
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, SignUpItemFollowsTheEnterFlagAndOfficialActivities) {
  struct Case {
    const char* enterFlag;
    const char* type;
    const char* title;
    bool enabled;
    int sent;  // 0: nothing
    const char* method;
    std::string url;
  } cases[] = {
      {"false", "0", "我要报名", true, kTaskMsgCreditsAction257, "POST", ApiURL::user("/campus/activity/91001/81001")},
      {"false", "201", "我要报名", true, kTaskMsgCreditsAction257, "POST", ApiURL::user("/campus/activity/91001/81001")},
      {"true", "6", "退出活动", true, kTaskMsgCreditsAction258, "DELETE",
       ApiURL::user("/campus/activity/91001/81001/quit")},
      {"true", "250", "退出活动", true, kTaskMsgCreditsAction258, "DELETE",
       ApiURL::user("/campus/activity/91001/81001/quit")},
      {"true", "0", "已报名", false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.enterFlag) + " type " + c.type);
    auto activity = activityOf("81001", c.type, 0x8);
    activity->enterFlag = c.enterFlag;
    auto hub = push(activity);
    auto signUp = item(*hub, Hub::kTagSignUp);
    ASSERT_TRUE(signUp);
    EXPECT_EQ(c.title, signUp->titleLabel()->text());
    EXPECT_EQ(c.enabled, signUp->attrBtn()->isEnabled());
    // The words under the picture act as the picture: a finger on "我要报名" signs up.
    ASSERT_TRUE(driver_->tap(*signUp->titleLabel()));
    settle();
    if (c.sent) {
      ASSERT_EQ(1u, handle_->sent.size());
      EXPECT_EQ(c.sent, handle_->sent[0].type);
      auto action = handle_->sent[0].arg.objectAs<CreditsAction>();
      ASSERT_TRUE(action);
      EXPECT_EQ(c.url, action->url);
      EXPECT_EQ(c.method, action->method);
    } else {
      EXPECT_TRUE(handle_->sent.empty());
    }
    // A rebuild with the flag cleared makes the item a live sign-up again.
    activity->enterFlag = "false";
    hub->refreshActivityView();
    EXPECT_TRUE(item(*hub, Hub::kTagSignUp)->attrBtn()->isEnabled());
    EXPECT_EQ("我要报名", item(*hub, Hub::kTagSignUp)->titleLabel()->text());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, AGuestIsAskedToLogInForTheGuardedActionsOnly) {
  struct Case {
    int tag;
    bool guarded;
    int sent;           // what a guest's tap still sends (0: nothing)
    const char* opens;  // what a signed-in tap opens ("" stays)
  } cases[] = {
      {Hub::kTagComments, true, 0, ""},
      {Hub::kTagConfessionWall, true, 0, ""},
      {Hub::kTagGame, true, 0, ""},
      {Hub::kTagSupport, true, 0, ""},
      {Hub::kTagSignUp, true, 0, ""},
      {Hub::kTagTicket, false, kTaskMsgCreditsAction268, ""},
      {Hub::kTagSignUpList, false, 0, "ActivityUserSelectViewController"},
      {Hub::kTagPlayers, false, 0, "ActivityUserSelectViewController"},
      {Hub::kTagContestants, false, 0, "AmbassadorPlayerController"},
      {Hub::kTagSpeechVideo, false, 0, "ChannelDetailController"},
  };
  for (bool guest : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("tag " + std::to_string(c.tag) + (guest ? " guest" : " student"));
      guest ? beGuest() : signIn();
      auto hub = push(activityOf("81001", "0", 0xFFFFFFFF));
      hub->addItemWithTag(c.tag);
      hub->actionAttrItemBtn(*hub->itemArray().back()->attrBtn());
      settle();
      const bool asked = !rootResults(kTaskMsgGuestRefused).empty();
      EXPECT_EQ(guest && c.guarded, asked);
      if (guest && c.guarded) {
        EXPECT_TRUE(handle_->sent.empty());
        EXPECT_EQ(hub, nav_->topViewController()) << "nothing opens";
      }
      if (guest && c.sent) {
        ASSERT_EQ(1u, handle_->sent.size());
        EXPECT_EQ(c.sent, handle_->sent[0].type);
      }
      if (!guest && *c.opens) {
        EXPECT_EQ(c.opens, topName());
      }
      nav_->popToRootViewControllerAnimated(false);
      settle();
    }
  }
}

TEST_F(ActivityHubTest, ActionsSendTheirRequestsAndOpenTheirScreensByName) {
  auto activity = activityOf("81001", "0", 0xFFFFFFFF);
  activity->community_group_id = "95001";
  activity->community_group_name = "演示社团";
  auto hub = push(activity);
  hub->actionSupport();
  settle();
  ASSERT_EQ(1u, handle_->sent.size());
  EXPECT_EQ(kTaskMsgCreditsAction255, handle_->sent[0].type);
  EXPECT_EQ(ApiURL::user("/campus/activity/praise/81001"), handle_->sent[0].arg.objectAs<CreditsAction>()->url);
  // Once supported, the item opens the supporters instead of sending again.
  hub->setHasSupport(true);
  hub->refreshMajorActivityMenuView();
  EXPECT_EQ("已参与抽奖", item(*hub, Hub::kTagLottery)->titleLabel()->text());
  handle_->sent.clear();
  hub->actionSupport();
  settle();
  for (const auto& m : handle_->sent) EXPECT_NE(kTaskMsgCreditsAction255, m.type) << "supported twice";
  EXPECT_EQ("SupportUsersController", topName());
  nav_->popViewControllerAnimated(false);
  settle();
  handle_->sent.clear();

  hub->grabTicket();
  settle();
  ASSERT_EQ(1u, handle_->sent.size());
  EXPECT_EQ(ApiURL::user("/campus/activity/grab/81001"), handle_->sent[0].arg.objectAs<CreditsAction>()->url);
  EXPECT_EQ("POST", handle_->sent[0].arg.objectAs<CreditsAction>()->method);

  // With 0x2000 the results open in the rankings.
  hub->viewActivityResult();
  settle();
  EXPECT_EQ("ActivityResultViewController", topName());
  nav_->popViewControllerAnimated(false);
  settle();

  handle_->sent.clear();
  hub->gotoSponsor();
  settle();
  // The information request goes first; the organisation page then asks for its own.
  ASSERT_FALSE(handle_->sent.empty());
  EXPECT_EQ(kTaskMsgGroupInformation, handle_->sent[0].type);
  EXPECT_EQ(ApiURL::user("/enterprise/1/group/95001/info"), handle_->sent[0].arg.stringValue());
  EXPECT_EQ("GroupDetailContainerController", topName());
}

TEST_F(ActivityHubTest, TheShareMenuOpensOnlyBeforeThePostingDeadline) {
  const auto now = static_cast<std::int64_t>(base::Clock::now() * 1000.0);
  struct Case {
    const char* name;
    Value end;
    bool opens;
  } cases[] = {
      {"no deadline", Value(), true},
      {"deadline 0", Value("0"), true},
      {"deadline ahead", Value(std::to_string(now + 3600 * 1000)), true},
      {"deadline passed", Value(std::to_string(now - 1000)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto activity = activityOf("81001", "0", 0x1);
    activity->interacting_end = c.end;
    auto hub = push(activity);
    hub->showPanMenu();
    settle();
    EXPECT_EQ(c.opens, hub->panMenu() != nullptr);
    // The menu's labels read on the dimmed activity page (the look check measures each against
    // what lies under it), and the page's own words do not read through them.
    if (hub->panMenu() && std::string(c.name) == "deadline ahead") {
      EXPECT_TRUE(controls_test::renderScreen("activity-posting-menu"));
    }
    if (hub->panMenu()) hub->panMenu()->dismiss();
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, GridItemsOpenTheirScreensByName) {
  struct Case {
    int tag;
    const char* type;
    int flag;
    const char* opens;
  } cases[] = {
      {Hub::kTagPlayers, "6", 0, "ActivityPlayerListController"},
      {Hub::kTagPlayers, "0", 0, "ActivityUserSelectViewController"},
      {Hub::kTagBallGuide, "205", 0, "HelpInfoWebContainer"},
      {Hub::kTagBallHub, "205", 0, "XiuqiuMapController"},
      {Hub::kTagBallRanking, "205", 0, "CouplePostRankController"},
      {Hub::kTagPhotoSignUp, "6", 3, "AmbassadorController"},
      {Hub::kTagPhotoSignUp, "6", 4, "AmbassadorController"},
      {Hub::kTagPhotoSignUp, "6", 2, "ActiveDetailNewController"},  // only a toast
      {Hub::kTagPhotoSignUp, "6", 7, "ActiveDetailNewController"},
      {Hub::kTagContestants, "6", 0, "AmbassadorPlayerController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag) + " flag " + std::to_string(c.flag));
    auto hub = push(activityOf("81004", c.type, 0x1));
    hub->setShowMessageFlag(c.flag);
    hub->addItemWithTag(c.tag);
    hub->actionAttrItemBtn(*hub->itemArray().back()->attrBtn());
    settle();
    EXPECT_EQ(c.opens, topName());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, TheActivityPagesOpenOnTheHubsActivity) {
  for (int tag : {Hub::kTagDetail, Hub::kTagComments, Hub::kTagConfessionWall}) {
    SCOPED_TRACE("tag " + std::to_string(tag));
    auto hub = push(activityOf("81006", "6", 0x1));
    hub->addItemWithTag(tag);
    hub->actionAttrItemBtn(*hub->itemArray().back()->attrBtn());
    settle();
    std::shared_ptr<DMActivity> shown;
    if (auto page = std::dynamic_pointer_cast<MajorActivityDetailController>(nav_->topViewController())) {
      shown = page->activity();
    } else if (auto wall = std::dynamic_pointer_cast<MajorActivityCommentController>(nav_->topViewController())) {
      shown = wall->activity();
    }
    EXPECT_EQ(shown, hub->activity()) << topName();
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, OnlyACommunityActivityHasTheSponsorItem) {
  struct Case {
    Value community;
    bool item;
  } cases[] = {{Value("95001"), true}, {Value("0"), false}, {Value(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.community.isPresent() ? c.community.stringValue() : "absent");
    auto activity = activityOf("81008", "0", 0x1);
    activity->community_group_id = c.community;
    auto hub = push(activity);
    EXPECT_EQ(c.item ? 1u : 0u, hub->tabrinNavigationItem()->rightBarItems().size());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, EachHubTakesOnlyTheRepliesOfItsOwnActivity) {
  auto first = push(activityOf("81001", "0", 0x5D));
  auto second = push(activityOf("81002", "0", 0x5D));
  ASSERT_EQ(3u, nav_->viewControllers().size());
  auto reply = [](const std::string& url) {
    return Value::dictionary({{UpLoadResource::kKeyURL, Value(url)}, {"status", Value("0")}});
  };
  struct Case {
    const char* name;
    int type;
    std::string url;
    bool reachesRoot;
  } cases[] = {
      // A sign-up is claimed by the hub of its activity, whichever of the two hubs that is.
      {"sign-up of the lower hub", kTaskMsgCreditsAction257, ApiURL::user("/campus/activity/91001/81001"), false},
      {"sign-up of the upper hub", kTaskMsgCreditsAction257, ApiURL::user("/campus/activity/91002/81002"), false},
      // The activity home's sign-up of another activity goes past both hubs.
      {"the home's sign-up", kTaskMsgCreditsAction257, ApiURL::user("/campus/activity/91003/81003"), true},
      {"an address naming no activity", kTaskMsgCreditsAction257, "not a url", true},
      // Replies other screens need too are never claimed.
      {"support", kTaskMsgCreditsAction255, ApiURL::user("/campus/activity/praise/81001"), true},
      {"ticket", kTaskMsgCreditsAction268, ApiURL::user("/campus/activity/grab/81002"), true},
      {"quit", kTaskMsgCreditsAction258, ApiURL::user("/campus/activity/91001/81001/quit"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root_->results.clear();
    Global::sendMessageToControllers(c.type, 0, reply(c.url));
    settle();
    EXPECT_EQ(c.reachesRoot ? 1u : 0u, rootResults(c.type).size());
  }
  // Each hub took only its own: the lower one signed up, supported and quit again, the upper
  // one only signed up, and its header counts the new member.
  EXPECT_EQ(second->memberCountLB()->text(), "已报名 13人");
  EXPECT_EQ(first->memberCountLB()->text(), "已报名 12人") << "one in, one out";
  EXPECT_EQ("false", first->activity()->enterFlag.stringValue());
  EXPECT_EQ("12", first->activity()->userSum.stringValue());
  EXPECT_TRUE(first->hasSupport());
  EXPECT_EQ("true", second->activity()->enterFlag.stringValue());
  EXPECT_EQ("13", second->activity()->userSum.stringValue());
  EXPECT_FALSE(second->hasSupport());

  // A donation is told once, by the hub of its activity (the event screen that made it tells
  // its own); another activity's donation by neither.
  struct Donation {
    const char* activity;
    int result;
    const char* toast;
  } donations[] = {{"81003", 0, ""}, {"81003", -1, ""}, {"81001", 0, "亲,捐赠成功,感谢你的支持!"},
                   {"81002", -1, "亲,捐赠失败,请稍后再试!"}};
  for (const Donation& d : donations) {
    SCOPED_TRACE(std::string(d.activity) + " " + std::to_string(d.result));
    TabrinToast::instance()->msgLabel().setText("");
    Global::sendMessageToControllers(700252, d.result, reply(ApiURL::user("/campus/activity/%@/donation", {d.activity})));
    settle();
    EXPECT_EQ(d.toast, TabrinToast::instance()->msgLabel().text());
  }
}

TEST(ActivityResultURLTest, TheAddressNamesTheActivityOfEachRequestShape) {
  const std::string base = "https://api.example.test/v1/20001";
  struct Case {
    std::string url;
    const char* id;
  } cases[] = {
      {base + "/campus/activity/91001/81001", "81001"},
      {base + "/campus/activity/91001/81001/quit", "81001"},
      {base + "/campus/activity/91001/81001/realtime_info", "81001"},
      {base + "/campus/activity/91001/81001/information?x=1", "81001"},
      {base + "/campus/activity/praise/81002", "81002"},
      {base + "/campus/activity/grab/81003#top", "81003"},
      {base + "/campus/activity/81004/donation", "81004"},
      {base + "/campus/activity/91001/81001/users", ""},
      {base + "/campus/activity/81001", ""},
      {base + "/campus/activity/time?type=0&id=1001", ""},
      {base + "/campus/activity/91001/81%2F001", "81/001"},
      {base + "/campus/activity/91001/81%zz", ""},
      {base + "/campus/myspace/91001/1707", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.id, ActivityResultURL::activityIdOf(Value::dictionary({{"VxUploadModule_url", Value(c.url)}})));
  }
  EXPECT_EQ("", ActivityResultURL::activityIdOf(Value::dictionary({{"VxUploadModule_url", Value(12)}})));
  EXPECT_FALSE(ActivityResultURL::isFor(Value::dictionary({{"VxUploadModule_url", Value(base + "/campus/activity/x/")}}), ""));
}

TEST(ActivityHubCountTest, TheSignUpCountIsNeverShownBelowZero) {
  struct Case {
    Value sum;
    const char* shown;
  } cases[] = {{Value("12"), "12"}, {Value("0"), "0"}, {Value("-1"), "0"}, {Value(), "0"}, {Value("junk"), "0"}};
  for (const Case& c : cases) EXPECT_EQ(c.shown, ActiveDetailNewController::memberCountText(c.sum));
}

TEST_F(ActivityHubTest, TheShareBarIsWholeAtRestOrWhollyBelowTheFold) {
  // One to three rows of items under a cover: the bar ends on the screen, or starts below its
  // bottom (met by scrolling), never cut by it; the cover gives up height for it, no more than
  // down to its least.
  int shrunk = 0;
  for (const std::int64_t mask : {0x1LL, 0x3LL, 0x5DLL, 0x1FDLL, 0xFFFFFFFFLL}) {
    SCOPED_TRACE(mask);
    auto activity = activityOf("81001", "201", mask);
    activity->pageLogo = "/files/activity/81001.jpg";
    auto hub = push(activity);
    window_->layoutIfNeeded();
    auto* share = hub->headView()->viewWithTag(Hub::kShareButtonTag);
    ASSERT_TRUE(share && share->superview());
    const gfx::Rect bar = share->superview()->convertRectToView(share->superview()->bounds(), nullptr);
    const double bottom = window_->bounds().height();
    EXPECT_TRUE(bar.maxY() <= bottom || bar.minY() >= bottom) << bar.minY() << ".." << bar.maxY() << " of " << bottom;
    EXPECT_GE(hub->coverView()->frame().height(), Hub::kMinCoverHeight);
    EXPECT_LE(hub->coverView()->frame().height(), Hub::kCoverHeight);
    if (hub->coverView()->frame().height() < Hub::kCoverHeight) ++shrunk;
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  EXPECT_GT(shrunk, 0) << "some head needs the cover's room";
}

TEST_F(ActivityHubTest, AnOfficialActivitysGridFollowsItsCoverWithoutAnEmptyCard) {
  // The bottom separator closes the owner and information block. An official activity has no
  // such block: its grid follows the top separator, with no second band framing an empty card.
  struct Case {
    const char* type;
    bool official;
  } cases[] = {{"0", false}, {"201", true}, {"205", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto activity = activityOf("81001", c.type, 0x5D);
    activity->pageLogo = "/files/activity/81001.jpg";
    auto hub = push(activity);
    const double cover = hub->coverView()->frame().height();
    ASSERT_GT(cover, 0);
    ASSERT_FALSE(hub->itemArray().empty());
    const double gridTop = hub->itemArray().front()->frame().minY();
    // Separators are the full-width pictures under the cover, 6 and 10 points tall.
    int separators = 0;
    for (const auto& sub : hub->headView()->subviews()) {
      const gfx::Rect f = sub->frame();
      if (dynamic_cast<ui::ImageView*>(sub.get()) && f.minY() >= cover && f.maxY() <= gridTop &&
          f.width() == hub->headView()->frame().width() && (f.height() == 6 || f.height() == 10))
        ++separators;
    }
    if (c.official) {
      EXPECT_EQ(1, separators);
      EXPECT_DOUBLE_EQ(cover + 14 + 2.5, gridTop) << "the grid right under the top separator";
    } else {
      EXPECT_EQ(2, separators) << "the owner block between its two separators";
      EXPECT_TRUE(hub->memberCountLB() && hub->memberCountLB()->superview());
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityHubTest, TheLinkersBetweenBarAndPanelLieInFrontOfTheWall) {
  // The wall with its cover scrolls under the bar in front of the panel: the linkers hang from
  // the bar in front of the wall, across the bar's lower edge, so no cover hides half of them.
  auto activity = activityOf("81001", "201", 0x5D);
  activity->pageLogo = "/files/activity/81001.jpg";
  auto hub = push(activity);
  window_->layoutIfNeeded();
  ASSERT_EQ(2u, hub->barLinkers().size());
  const auto& siblings = hub->view()->subviews();
  const auto at = [&](const ui::View* v) {
    return std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; }) -
           siblings.begin();
  };
  const gfx::Rect bar = hub->tabrinNavigationBar()->convertRectToView(hub->tabrinNavigationBar()->bounds(), nullptr);
  for (const auto& linker : hub->barLinkers()) {
    ASSERT_EQ(hub->view().get(), linker->superview());
    EXPECT_GT(at(linker.get()), at(hub->quiltView().get())) << "in front of the wall";
    const gfx::Rect f = linker->convertRectToView(linker->bounds(), nullptr);
    EXPECT_LT(f.minY(), bar.maxY());
    EXPECT_GT(f.maxY(), bar.maxY()) << "across the bar's lower edge";
  }
  EXPECT_FALSE(hub->contentView()->showUpLink()) << "the panel's own pair gives way";
}

TEST_F(ActivityHubTest, RendersTheHeaderTheGridAndTheShareBar) {
  auto activity = activityOf("81001", "0", 0x5D);
  activity->pageLogo = "/files/activity/81001.jpg";
  auto hub = push(activity);
  // Scrolled so the whole grid and the share bar are in view under the bar.
  hub->quiltView()->setContentOffset(gfx::Point(0, 120));
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("activity-hub");
  ASSERT_TRUE(image);
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  const gfx::Rect head = onScreen(*hub->headView());
  // The cover (blue until its picture arrives) across the header's top.
  EXPECT_TRUE(probe(*image, head.midX(), head.minY() + 125).near(0, 0, 255, 40)) << "the cover";
  // Each grid item shows its icon over the button ground, and its title under it.
  struct Icon {
    int tag;
    int r, g, b;
  } icons[] = {{0, 0x3a, 0x7b, 0xd5}, {1, 0x5c, 0xb8, 0x5c}, {2, 0xe2, 0x53, 0x5b}, {4, 0xe2, 0x6a, 0x9a},
               {6, 0x8e, 0x6b, 0xd1}};
  ASSERT_EQ(5u, hub->itemArray().size());
  for (const Icon& icon : icons) {
    auto shown = item(*hub, icon.tag);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(hasInk(*image, onScreen(*shown->attrBtn()), icon.r, icon.g, icon.b, 50)) << "item " << icon.tag;
    EXPECT_TRUE(hasInk(*image, onScreen(*shown->titleLabel()), 0, 0, 0, 90)) << "item " << icon.tag << " title";
  }
  // The share bar below the grid, with its white caption.
  const gfx::Rect lastItem = onScreen(*hub->itemArray().back());
  EXPECT_TRUE(probe(*image, head.minX() + 200, lastItem.maxY() + 35).near(0x35, 0x75, 0xb8, 40)) << "the share bar";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(head.minX() + 52, lastItem.maxY() + 21, 100, 30), 255, 255, 255, 40))
      << "the share caption";
}

TEST_F(ActivityHubTest, TheCoversEdgeIsNoBandAndTheShareBarWearsTheShareMark) {
  // Under the cover the page's own ground follows at once: no strip of another grey runs across
  // the card between the cover and the grid. The share bar shows the share mark before its
  // caption; the refresh icon at its right end is the wall's. An empty wall adds no strip
  // under the bar.
  auto activity = activityOf("81004", "201", 0x102007);
  activity->pageLogo = "/files/activity/81004_cover.jpg";
  auto hub = push(activity);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("activity-hub-contest");
  ASSERT_TRUE(image);
  const gfx::Rect cover = hub->coverView()->convertRectToView(hub->coverView()->bounds(), nullptr);
  ASSERT_GT(cover.height(), 0);
  const auto ground = probe(*image, cover.midX(), cover.maxY() + 10);
  for (double x = cover.minX() + 20; x < cover.maxX() - 20; x += 40) {
    for (double dy : {2.0, 3.0, 4.0, 5.0}) {
      const auto p = probe(*image, x, cover.maxY() + dy);
      EXPECT_TRUE(p.near(ground.r, ground.g, ground.b, 8)) << "at " << x << ", cover + " << dy << ": " << p << " on " << ground;
    }
  }
  auto* share = hub->headView()->viewWithTag(Hub::kShareButtonTag);
  ASSERT_TRUE(share && share->superview());
  const gfx::Rect bar = share->superview()->convertRectToView(share->superview()->bounds(), nullptr);
  // A wall with no posts yet shows the page's ground under the bar, not the edge of an empty card.
  ASSERT_EQ(0, hub->quiltView()->numberOfCells());
  const auto below = probe(*image, bar.midX(), bar.maxY() + 60);
  for (double dy = 4; dy < 40; dy += 2) {
    const auto p = probe(*image, bar.midX(), bar.maxY() + dy);
    EXPECT_TRUE(p.near(below.r, below.g, below.b, 4)) << "bar + " << dy << ": " << p << " on " << below;
  }
  EXPECT_TRUE(hasInk(*image, gfx::Rect(bar.minX() + 10, bar.minY() + 8, 28, 24), 255, 255, 255, 30))
      << "the share mark at the bar's left end";
  EXPECT_FALSE(hasInk(*image, gfx::Rect(bar.minX() + 40, bar.minY() + 8, 10, 24), 255, 255, 255, 30))
      << "a mark, not the caption";
  EXPECT_TRUE(hasInk(*image, hub->updateImage()->convertRectToView(hub->updateImage()->bounds(), nullptr), 255, 255, 255, 30))
      << "the refresh icon stays";
}

// ---- against the demo server ------------------------------------------------------------

class ActivityHubDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<Hub> open(const std::shared_ptr<DMActivity>& activity) {
    logIn("20001");
    EXPECT_TRUE(waitFor([&] { return home() != nullptr; }));
    auto hub = std::dynamic_pointer_cast<Hub>(base::Class::named("ActiveDetailNewController")->createInstance());
    hub->initWithJS(Value::dictionary({{"activity", Value(activity)}}));
    home()->navigationController()->pushViewController(hub, false);
    settle();
    return hub;
  }
  static std::vector<int> tagsOf(const Hub& hub) {
    std::vector<int> out;
    for (const auto& item : hub.itemArray()) out.push_back(item->tag());
    return out;
  }
  // The statuses of the replies of `type` seen so far, in order.
  std::vector<int> results(int type) const {
    std::vector<int> out;
    for (const auto& s : watch->of(type)) out.push_back(s.result);
    return out;
  }
};

TEST_F(ActivityHubDemoTest, TheCoverFillsItsBandWithoutSquashingThePhoto) {
  // The lake ride's cover, a bicycle lane's white sign on dark asphalt, as wide as the
  // band: the band shows the photograph cut to its shape, never stretched to it, to its edges,
  // in the whole band (one row of items) and in the band that gave up height for three rows.
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const auto photo = gfx::Image::fromFile(std::string(root) + "/tools/demo-server/fixtures/files/files/activity/81009_cover.jpg");
  ASSERT_TRUE(photo);
  bool shrunk = false;
  for (const std::int64_t mask : {0x1LL, 0x1FDLL}) {
    SCOPED_TRACE(mask);
    auto activity = activityOf("81009", "0", mask);
    activity->pageLogo = "/files/activity/81009_cover.jpg";
    auto hub = open(activity);
    auto cover = hub->coverView();
    ASSERT_TRUE(cover);
    ASSERT_TRUE(waitFor([&] { return cover->image() && cover->image()->pixelWidth() > 100; })) << "the cover's photo";
    EXPECT_EQ(cover->contentMode(), ui::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(cover->clipsToBounds());
    settle();
    if (cover->frame().height() < Hub::kCoverHeight) shrunk = true;
    auto image = controls_test::renderScreen(mask == 0x1 ? "activity-hub-cover" : "activity-hub-cover-short");
    ASSERT_TRUE(image);
    const gfx::Rect band = cover->convertRectToView(cover->bounds(), nullptr);
    const double cut = controls_test::differenceFromPhoto(*image, band, *photo);
    EXPECT_LT(cut, 12) << "the photograph cut to the band's shape";
    if (band.height() < Hub::kCoverHeight) {
      EXPECT_GT(controls_test::differenceFromPhoto(*image, band, *photo, true), 2 * cut + 2) << "not stretched to it";
    }
    for (const gfx::Point at : {gfx::Point(band.minX() + 3, band.midY()), gfx::Point(band.maxX() - 3, band.midY())}) {
      const auto edge = controls_test::probe(*image, at.x, at.y);
      EXPECT_FALSE(edge.near(0, 0, 255, 60) || edge.near(255, 255, 255, 12)) << "the photo to the band's edge: " << edge;
    }
    home()->navigationController()->popToRootViewControllerAnimated(false);
    settle();
  }
  EXPECT_TRUE(shrunk) << "one band gave up height";
}

TEST_F(ActivityHubDemoTest, ThePhotoContestsHubHasAFullGridAndItsWall) {
  // The sample photo contest as the lists give it to an entrant: an official hub, so no owner
  // block; its grid is one full row (the detail with the contest's words, the entrant's photo
  // sign-up, the results and the contestants) over the share bar, and its wall follows.
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root);
  const auto fixture = base::FileUtil::readFile(std::string(root) + "/tools/demo-server/fixtures/activities.json");
  ASSERT_TRUE(fixture);
  Value sample;
  base::Json::parse(*fixture)["activities"].forEachItem([&](const Value& a) {
    if (a["id"].stringValue() == "81004") sample = a;
  });
  ASSERT_TRUE(sample.isDictionary());
  auto activity = base::make<DMActivity>();
  activity->convertFromServerDictionary(sample);
  auto hub = open(activity);
  ASSERT_TRUE(waitFor([&] { return hub->quiltView()->numberOfCells() > 0; })) << "the wall's posts";
  ASSERT_TRUE(waitFor([&] { return hub->coverView()->image() && hub->coverView()->image()->pixelWidth() > 100; }));
  settle(1);
  EXPECT_EQ(tagsOf(*hub), (std::vector<int>{Hub::kTagDetail, Hub::kTagPhotoSignUp, Hub::kTagResult, Hub::kTagContestants}));
  const double row = hub->itemArray().front()->frame().minY();
  for (const auto& item : hub->itemArray()) EXPECT_EQ(item->frame().minY(), row) << "one row";
  EXPECT_TRUE(controls_test::renderScreen("activity-hub-photo-contest"));
  // The detail opens the contest's own page.
  tap(*item(*hub, Hub::kTagDetail)->attrBtn());
  std::shared_ptr<MajorActivityDetailController> detail;
  ASSERT_TRUE(waitFor([&] {
    detail = std::dynamic_pointer_cast<MajorActivityDetailController>(home()->navigationController()->topViewController());
    return detail && detail->contentDetailView() && !detail->contentDetailView()->headlessEngine()->loads().empty();
  }));
  EXPECT_NE(detail->contentDetailView()->headlessEngine()->loads()[0].url.find("/activity_pages/81004/detail.html"),
            std::string::npos);
  home()->navigationController()->popToRootViewControllerAnimated(false);
  settle();
}

TEST_F(ActivityHubDemoTest, LotteryAndTicketsReachTheServerAndComeBackForThisActivity) {
  auto hub = open(activityOf("81001", "0", 0xFFFFFFFF));
  struct Case {
    int tag;
    int type;
    std::vector<int> seen;
  } cases[] = {
      {Hub::kTagLottery, kTaskMsgCreditsAction255, {0}},
      {Hub::kTagLottery, kTaskMsgCreditsAction255, {0, 59}},
      {Hub::kTagTicket, kTaskMsgCreditsAction268, {0}},
      {Hub::kTagTicket, kTaskMsgCreditsAction268, {0, 446}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tag " + std::to_string(c.tag) + " reply " + std::to_string(c.seen.size()));
    auto shown = item(*hub, c.tag);
    ASSERT_TRUE(shown);
    // A joined lottery makes the item open the supporters' list; a second hub would ask again.
    hub->setHasSupport(false);
    hub->actionAttrItemBtn(*shown->attrBtn());
    ASSERT_TRUE(waitFor([&] { return results(c.type).size() == c.seen.size(); }));
    EXPECT_EQ(c.seen, results(c.type));
    for (const auto& s : watch->of(c.type)) EXPECT_TRUE(ActivityResultURL::isFor(s.arg, "81001"));
  }
  EXPECT_EQ(2u, requestsTo("/20001/campus/activity/praise/81001").size());
  EXPECT_EQ(2u, requestsTo("/20001/campus/activity/grab/81001").size());
}

}  // namespace
}  // namespace activity_hub_test
