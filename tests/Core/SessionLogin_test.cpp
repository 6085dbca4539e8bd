// The session after a login: the requests that fill the caches once per login, the guest's
// single request, the push registration and carrier rules, and the main-page refresh timer on
// the mock clock.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/DataModel/DMApplePush.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Platform/Base/Bundle.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

namespace session_login_test {
namespace {

using Events = std::vector<std::string>;

// Stands in for the core dispatcher: records each task message sent on the bus.
class RecordingHandle : public MessageHandle {
 public:
  // Nothing is carried out: the reply is empty and the hook is ignored, so a request has no effect
  // beyond its line in the record. A push registration carries an object instead of a URL, and is
  // therefore flattened field by field into text that can be compared.
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    if (auto push = arg.objectAs<DMApplePush>()) {
      sent.push_back(base::format("%d push %@ %@ %@ %@ %@ %@", type, push->userId, push->token,
                                  push->clientType, push->pushType, push->badge, push->disabled));
    } else {
      sent.push_back(base::format("%d %@", type, arg));
    }
    return {};
  }
  // Kept in the order of sending, which the login test compares as a whole.
  Events sent;
};

// Sees every broadcast, with the virtual time it arrived at.
class Watcher : public BaseViewController {
 public:
  bool handleMessage(int type, int result, base::Value) override {
    // The time comes from the mock clock, so the rounds of a timer can be compared exactly.
    seen.push_back({type, result, base::Clock::monotonic()});
    return false;
  }
  struct Seen {
    int type;
    int result;
    double at;
  };
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& s : seen) out.push_back(s.type);
    return out;
  }
  // Lets the timer tests look at one broadcast type without the others that arrive around it.
  std::vector<double> timesOf(int type) const {
    std::vector<double> out;
    for (const auto& s : seen)
      if (s.type == type) out.push_back(s.at);
    return out;
  }
  std::vector<Seen> seen;
};

class SessionLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetForTesting();
    // The old instance has to go before sharedInstance is called, or the test would carry on with
    // the previous test's login state.
    CampusSingleton::releaseInstance();
    // The server knows this build: component statistics are not in review mode, and without a
    // stored archive the login asks for the server's copy.
    CampusSingleton::setVersionControl(base::Bundle::version());
    // Creating the session installs the core dispatcher as the bus's handler. The recorder must
    // therefore be made afterwards, or the dispatcher would take its place and the requests would
    // not be recorded.
    session = CampusSingleton::sharedInstance();
    bus = base::make<RecordingHandle>();  // created last: the bus's handler
    watcher = base::make<Watcher>();
  }
  void TearDown() override {
    watcher.reset();
    // Stopped explicitly while the session is still held, because neither a log-out nor reset ends
    // the timer, as the last test here shows.
    if (session) session->stopRefreshTimer();
    session.reset();
    CampusSingleton::releaseInstance();
    // The announced version is static and does not go away with the instance, so it is cleared
    // separately.
    CampusSingleton::setVersionControl("");
    Global::resetForTesting();
  }
  // Both dictionaries are needed: without a non-zero id in the account and in the student the
  // session counts as a guest. The default number is not a carrier number, so a test that wants
  // the flow offer passes one such as 13312345678. The school group g5 ends up in the path of the
  // important activities.
  void logIn(const std::string& userID, const std::string& mobile = "13912345678") {
    session->setAccount(base::Value::dictionary(
        {{"userID", base::Value(userID)}, {"userMobile", base::Value(mobile)}}));
    session->setStudent(base::Value::dictionary(
        {{"user_id", base::Value(userID)}, {"school_group_id", base::Value("g5")}}));
  }
  // Builds the line the recorder writes for a request whose argument is a URL under the user's own
  // root.
  static std::string get(int type, const std::string& path) {
    return base::format("%d %@", type, ApiURL::user(path));
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<CampusSingleton> session;
  std::shared_ptr<RecordingHandle> bus;
  std::shared_ptr<Watcher> watcher;
};

TEST_F(SessionLoginTest, ALoginSendsItsRequestsInOrderThenRefreshesAtOnceAndEveryTwoMinutes) {
  logIn("42", "13312345678");  // a carrier number: the flow offer is asked for
  auto& defaults = base::UserDefaults::standard();
  // A stored token that is not marked as sent makes the push registration due.
  defaults.setObject("token", base::Value("a1b2c3"));
  const double start = base::Clock::monotonic();

  session->loginSuccessRequestData();
  // A logged-in user's list names the user and the school group, here 42 and g5; a guest's has 0
  // in both places.
  const std::string important =
      base::format("%d %@", kTaskMsgCampusActivities,
                   ApiURL::make("/%@/campus/activity/%@/important?after=1&limit=80", {"42", "g5"}));
  // The whole list is compared, so an extra, a missing or a moved request fails. In the push line
  // the values after the token are, in order, clientType, pushType, badge and disabled.
  EXPECT_EQ(bus->sent,
            (Events{
                base::format("%d 42", kTaskMsgReadFriends),  // the alias table first
                get(kTaskMsgFriends, "/friend?after=0&limit=500&version=1"),
                get(kTaskMsgPersonalMessages, "/pm/enterprise/1/all?after=0&limit=500"),
                get(kTaskMsgNoticeList, "/notice?type=1&after=1&limit=20"),
                get(kTaskMsgGroupNotices, "/notice?type=2&after=1&limit=20"),
                get(kTaskMsgCreditsInformation, "/credit/enter"),
                get(kTaskMsgCreditsActions, "/credit?after=1&limit=500"),
                get(kTaskMsgEmoticonGoods, "/commodity/emo?after=1&limit=500"),
                get(kTaskMsgMyGroups, "/enterprise/1/group?verify=-1&limit=500&after=0"),
                get(kTaskMsgMyGroupCount, "/enterprise/1/group/count"),
                get(kTaskMsgRelations, "/campus/relation"),
                get(kTaskMsgCarrierRecord, "/telecom"),
                base::format("%d push 42 a1b2c3 1 4294967295 true 0", kTaskMsgRegisterPushToken),
                important,
                get(kTaskMsgComponentLayout, "/campus/layout"),
            }));
  // Broadcasts reach the screens through the task loop, so it has to run before the watcher has
  // seen them. The clock does not move meanwhile, which is why the first refresh carries the start
  // time.
  env.runUntilIdle();
  EXPECT_EQ(watcher->types(),
            (std::vector<int>{kTaskMsgGroupNoticePushSaved, kTaskMsgPersonalMessageCount,
                              kTaskMsgNoticeCount, kTaskMsgGroupNoticePushSaved,
                              kTaskMsgMainPageRefresh, kTaskMsgFriendNewsRefresh,
                              kTaskMsgLoginFollowUpDone}));
  for (const auto& s : watcher->seen) EXPECT_EQ(s.result, 0) << s.type;
  // With nothing stored, the login writes both choices as the text "true"; a stored "false" is
  // left alone, as the rules test below checks.
  EXPECT_EQ(session->currentUserDataForKey("isShake").stringValue(), "true");
  EXPECT_EQ(session->currentUserDataForKey("isOpenSound").stringValue(), "true");

  // Half a second past the third period: the round at 360 is surely included and the one at 480 is
  // not, which makes four with the immediate one.
  env.fastForwardBy(360.5);
  const std::vector<double> expected = {start, start + 120, start + 240, start + 360};
  EXPECT_EQ(watcher->timesOf(kTaskMsgMainPageRefresh), expected);
  EXPECT_EQ(watcher->timesOf(kTaskMsgFriendNewsRefresh), expected);
}

TEST_F(SessionLoginTest, TheSetIsSentOncePerLoginAndAgainAfterALogOut) {
  logIn("42");
  session->loginSuccessRequestData();
  const std::size_t once = bus->sent.size();
  session->loginSuccessRequestData();
  EXPECT_EQ(bus->sent.size(), once) << "a second call for the same login sends nothing";

  // The flag is already false here. What re-arms the requests is setting it to true, not the
  // change back.
  session->setLogoutFlag(false);
  session->loginSuccessRequestData();
  EXPECT_EQ(bus->sent.size(), once) << "clearing the flag does not re-arm the set";

  session->setLogoutFlag(true);
  EXPECT_FALSE(session->isReqAfterLogin());
  session->setLogoutFlag(false);
  session->loginSuccessRequestData();
  // Exactly double only because the number is not a carrier number. The carrier offer is asked
  // once per session until reset, so with such a number the second login would send one request
  // fewer.
  EXPECT_EQ(bus->sent.size(), 2 * once) << "the next login sends it again";
}

TEST_F(SessionLoginTest, TheComponentLayoutIsAskedForOnlyWhenNoStatisticsStart) {
  const std::string layout = get(kTaskMsgComponentLayout, "/campus/layout");
  auto sentLayout = [&] {
    return std::count(bus->sent.begin(), bus->sent.end(), layout);
  };
  // In review mode the statistics start from the default order in memory: nothing is asked.
  CampusSingleton::setVersionControl("");
  // An empty announced version is what puts the session in review mode, so it is cleared before
  // the login.
  logIn("42");
  session->loginSuccessRequestData();
  EXPECT_EQ(sentLayout(), 0);
  EXPECT_TRUE(AppComponentManager::sharedManager()->isActive());
  // A stored archive of more than five entries starts them too.
  CampusSingleton::setVersionControl(base::Bundle::version());
  session->setLogoutFlag(true);
  // Reset leaves the account and the student in place, so the second run needs no new logIn call.
  session->reset();
  AppComponentManager::sharedManager()->startStatisticsWithTargetUser("42", base::Value::array({}));
  // Stopped again before the login, so that the active state checked at the end comes from the
  // login itself.
  AppComponentManager::sharedManager()->stopStatistics();
  session->setLogoutFlag(false);
  session->loginSuccessRequestData();
  EXPECT_EQ(sentLayout(), 0);
  EXPECT_TRUE(AppComponentManager::sharedManager()->isActive());
}

TEST_F(SessionLoginTest, AGuestGetsOnlyTheCampusWideImportantActivitiesAndNoTimer) {
  // No logIn call comes first: a new session has neither account nor student and is a guest.
  session->loginSuccessRequestData();
  EXPECT_EQ(bus->sent,
            (Events{base::format("%d %@", kTaskMsgCampusActivities,
                                 ApiURL::make("/0/campus/activity/0/important?after=1&limit=80"))}));
  EXPECT_FALSE(session->isRefreshTimerRunning());
  // A guest's run does not count as the run after a login, so the full set is still due when the
  // user logs in.
  EXPECT_FALSE(session->isReqAfterLogin());
  // Five periods of the refresh, so a timer started by mistake would show.
  env.fastForwardBy(600);
  EXPECT_TRUE(watcher->timesOf(kTaskMsgMainPageRefresh).empty());
}

TEST_F(SessionLoginTest, PushCarrierAndSettingRulesFollowWhatIsStored) {
  // The blank after the number keeps a type from matching a longer one that begins with the same
  // digits.
  auto has = [&](int type) {
    for (const auto& line : bus->sent)
      if (line.starts_with(base::format("%d ", type))) return true;
    return false;
  };
  // Two independent rules are crossed. The registration needs a stored token that has not been
  // accepted yet; the flow offer needs a carrier number and no stored flow key. The third case
  // changes the number and the fourth the key, so each condition is seen to hold back the offer on
  // its own.
  struct Case {
    const char* name;
    base::Value token;
    bool tokenSent;
    const char* mobile;
    bool flowKey;
    bool pushExpected;
    bool carrierExpected;
  };
  const std::vector<Case> cases = {
      {"no token", {}, false, "13312345678", false, false, true},
      {"token already accepted", base::Value("t"), true, "13312345678", false, false, true},
      {"token to send", base::Value("t"), false, "13912345678", false, true, false},
      {"flow offer already fetched", base::Value("t"), false, "13312345678", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus->sent.clear();
    auto& defaults = base::UserDefaults::standard();
    if (c.token.isPresent()) {
      defaults.setObject("token", c.token);
    } else {
      // The defaults carry over from case to case, so a case without a token has to remove the one
      // before it.
      defaults.removeObjectForKey("token");
    }
    defaults.setBool("DeviceTokenisSend", c.tokenSent);
    session->reset();  // a new session of the carrier offer
    // Raising and clearing the flag re-arms the request set, which would otherwise be sent in the
    // first case only.
    session->setLogoutFlag(true);
    session->setLogoutFlag(false);
    logIn("42", c.mobile);
    // An absent value removes the key, so a case without a flow key does not inherit one. It must
    // follow logIn, because these settings are stored under the current user's id.
    session->saveCurrentUserData(c.flowKey ? base::Value("Y") : base::Value(), "hasGetFlowKey");
    session->saveCurrentUserData("false", "isShake");
    session->loginSuccessRequestData();
    EXPECT_EQ(has(kTaskMsgRegisterPushToken), c.pushExpected);
    EXPECT_EQ(has(kTaskMsgCarrierRecord), c.carrierExpected);
    EXPECT_EQ(session->currentUserDataForKey("isShake").stringValue(), "false")
        << "a stored choice is kept";
  }

  // The carrier offer is asked once per session, until reset.
  auto relogin = [&] {
    // Emptied on each run, so the answer tells about this login and not an earlier one.
    bus->sent.clear();
    session->setLogoutFlag(true);
    session->setLogoutFlag(false);
    session->loginSuccessRequestData();
    return has(kTaskMsgCarrierRecord);
  };
  session->reset();
  // The last case of the loop stored a flow key, which would hold back the offer whatever the
  // session remembers. The carrier number of that case is still in the account.
  session->saveCurrentUserData({}, "hasGetFlowKey");
  EXPECT_TRUE(relogin());
  EXPECT_FALSE(relogin()) << "showct holds until reset";
  session->reset();
  EXPECT_TRUE(relogin());
}

TEST_F(SessionLoginTest, ANewFullRunReplacesTheTimerAndStoppingEndsTheRefresh) {
  logIn("42");
  session->loginSuccessRequestData();
  // Half a period, so that the rounds of the first and the second timer fall at different times
  // and can be told apart.
  env.fastForwardBy(60);
  session->setLogoutFlag(true);
  session->setLogoutFlag(false);
  const double second = base::Clock::monotonic();
  session->loginSuccessRequestData();  // 60 s after the first run
  env.fastForwardBy(250);
  const auto times = watcher->timesOf(kTaskMsgMainPageRefresh);
  // One refresh from the first run and three from the second, at 0, 120 and 240 seconds. Had the
  // first timer survived, it would have added rounds at 60 and 180 seconds after the second start.
  ASSERT_EQ(times.size(), 4u);
  EXPECT_EQ(std::vector<double>(times.begin() + 1, times.end()),
            (std::vector<double>{second, second + 120, second + 240}))
      << "only the second run's timer fires";

  session->stopRefreshTimer();
  EXPECT_FALSE(session->isRefreshTimerRunning());
  const std::size_t before = watcher->timesOf(kTaskMsgMainPageRefresh).size();
  // Long enough for five more rounds, so an unchanged count shows that the timer is gone.
  env.fastForwardBy(600);
  EXPECT_EQ(watcher->timesOf(kTaskMsgMainPageRefresh).size(), before);

  // A log-out alone leaves the refresh running: only the clean-up stops it.
  session->setLogoutFlag(true);
  session->setLogoutFlag(false);
  // The timer was stopped above, so a new full run is needed to have one running before the
  // log-out.
  session->loginSuccessRequestData();
  session->setLogoutFlag(true);
  session->reset();
  EXPECT_TRUE(session->isRefreshTimerRunning());
}

}  // namespace
}  // namespace session_login_test
