// The session: identity of requests, per-user settings, the guest rules and the base screen's
// bookkeeping of its requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

namespace session_test {
namespace {

using Events = std::vector<std::string>;

// Stands in for the network under the core dispatcher. Each request becomes one line of method,
// address and message type, so a test can compare what was sent and in which order. It answers
// nothing by itself; results come from the tests' own broadcasts.
class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  // An accepted GET runs its hook before returning, so whatever the sender does in the hook is
  // already done when sendMessage comes back. A refused one is still written down, which shows
  // that the attempt was made.
  bool sendRequest(const base::Value& url, int type, const TaskHook& hook) override {
    calls.push_back(base::format("GET %@ %d", url, type));
    if (refuse) return false;  // a refused GET never runs the hook
    if (hook) hook();
    return true;
  }
  void cancelRequest(const std::string& url, const std::string& method) override {
    calls.push_back(base::format("cancel %@ %@", method, url));
  }
  void request(const std::string& path, const std::string& method, int type) override {
    calls.push_back(base::format("%@ %@ %d", method, path, type));
  }
  void postRequest(const base::Value& url, int type) override {
    calls.push_back(base::format("POST %@ %d", url, type));
  }
  void resendTaskByTaskId(const std::string&, int) override {}
  // Kept apart from the calls, so that a version mark does not disturb a comparison of requests.
  void setVersionMark(const std::string& mark) override { marks.push_back(mark); }
  base::Value searchSynAfterWithURL(const base::Value&) override { return {}; }
  Events calls;
  Events marks;
  // Set by a test to make every following GET fail at the engine.
  bool refuse = false;
};

// The recorder is put in place before a test first asks for the session, so the first version mark
// lands in it. On the way down the session goes before the recorder is taken out, so that nothing
// it does while closing reaches the real engine.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    CampusSingleton::setVersionControl("");
    RequestEngineCalls::setBackendForTesting(engine);
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    RequestEngineCalls::setBackendForTesting(nullptr);
    Global::resetForTesting();
  }
  // Asks for the shared instance on each call and keeps no reference in the fixture, so
  // releaseInstance in TearDown is not held up by one. The first call in a test creates the
  // session.
  std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }
  // The student takes the account's id unless another is given. Both must be set, as an account
  // without a student is still a guest.
  void logIn(const std::string& userID, const std::string& studentID = "") {
    session()->setAccount(base::Value::dictionary({{"userID", userID}}));
    session()->setStudent(base::Value::dictionary(
        {{"user_id", studentID.empty() ? userID : studentID}, {"name", "小明"}}));
  }

  base::test::TaskEnvironment env;
  // Made with the fixture, so it exists when SetUp hands it to the engine calls.
  std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
};

TEST_F(SessionTest, CreatingTheSessionInstallsTheCoreDispatcherAsTheHandler) {
  auto s = session();
  // The session is what connects the bus to the engine, so tests that send messages create it
  // first.
  EXPECT_TRUE(Global::messageHandle()->isKindOfClass(CampusMessageHandle::staticClass()));
  EXPECT_EQ(CampusSingleton::sharedInstance(), s) << "one session for the run";
}

TEST_F(SessionTest, VersionMarkCarriesBuildModelAndDeviceThenTheServerDid) {
  // The expected text is put together from the same sources the session uses, so it holds on any
  // device. The build number alone is pinned, by the last check of this test.
  const std::string base =
      base::format("1=iphone_%@_%@&did=%@", base::Bundle::version(),
                   CampusSingleton::machineName(base::DeviceInfo::machine()),
                   base::DeviceInfo::deviceId());
  EXPECT_EQ(session()->versionMark(), base);
  session()->setServerDid("S-77");
  EXPECT_EQ(session()->versionMark(), base + "&server_did=S-77");
  // Two marks for one change: the server's id leads to a new mark being handed over, while reading
  // the mark again adds no further entry.
  EXPECT_EQ(engine->marks, (Events{base, base + "&server_did=S-77"})) << "handed to the engine";
  EXPECT_TRUE(base.starts_with("1=iphone_320_")) << base;
}

// A model missing from the table comes back unchanged, as "aarch64" does, and an empty one stays
// empty.
TEST_F(SessionTest, MachineNamesComeFromTheModelTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x86_64", "Simulator"}, {"i386", "Simulator"},      {"iPhone5,2", "iPhone5GSMCDMA"},
      {"iPad2,5", "iPadMiniWiFi"}, {"aarch64", "aarch64"}, {"", ""},
  };
  for (const auto& [model, name] : cases) EXPECT_EQ(CampusSingleton::machineName(model), name) << model;
}

// The count is of bytes, not characters, and depends on the code point. "中" is 4E2D and counts 2,
// but "一" is 4E00 and counts 1, as its low byte is zero. The emoji is the pair D83D DE00 and
// counts 3. In the last case "a" gives 1, "中" 2 and "Ā", which is 0100, 1.
TEST(SessionTexts, StringCountIsTheNonZeroBytesInUtf16) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0}, {"abc", 3}, {"é", 1}, {"中文", 4}, {"一", 1}, {"😀", 3}, {"a中Ā", 1 + 2 + 1}};
  for (const auto& [text, count] : cases) EXPECT_EQ(CampusSingleton::calculateStringCount(text), count) << text;
}

// The current id comes from the account alone and reads "0" when it is missing or empty. Being a
// guest depends on both sides: an unusable id in either the account or the student is enough. An
// account id of 123 can therefore belong to a guest.
TEST_F(SessionTest, GuestRules) {
  struct Case {
    base::Value account;
    base::Value student;
    std::string userID;
    bool guest;
  };
  auto dic = [](const char* key, base::Value v) { return base::Value::dictionary({{key, v}}); };
  const std::vector<Case> cases = {
      {base::Value::dictionary(), base::Value::dictionary(), "0", true},
      {dic("userID", "123"), {}, "123", true},                   // no student
      {dic("userID", "123"), dic("user_id", ""), "123", true},   // empty student id
      {dic("userID", "123"), dic("user_id", "0"), "123", true},  // student "0"
      {dic("userID", ""), dic("user_id", "123"), "0", true},     // no account id
      {dic("userID", 123), dic("user_id", 123), "123", false},   // numbers read as text
      {dic("userID", "123"), dic("user_id", "123"), "123", false},
  };
  // One session serves all cases, so each sets both dictionaries and leaves nothing over from the
  // one before.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    session()->setAccount(cases[i].account);
    session()->setStudent(cases[i].student);
    EXPECT_EQ(session()->currentUserID(), cases[i].userID);
    EXPECT_EQ(session()->isGuestUser(), cases[i].guest);
  }
}

TEST_F(SessionTest, PerUserSettingsLiveUnderTheUserIdInUsr) {
  auto& defaults = base::UserDefaults::standard();
  session()->saveCurrentUserData("true", "isShake");  // a guest: under "0"
  logIn("42");
  // Entries are kept apart by user: what the guest saved under "0" does not show through as a
  // default for user 42.
  EXPECT_TRUE(session()->currentUserDataForKey("isShake").isNil()) << "another user's entry";
  session()->saveCurrentUserData(base::Value(7), "count");
  EXPECT_EQ(session()->currentUserDataForKey("count").intValue(), 7);

  // Reads the stored form directly: one dictionary under "usr", in it one per user id, in that the
  // user's keys.
  const base::Value usr = defaults.dictionaryForKey("usr");
  EXPECT_EQ(usr["0"]["isShake"].stringValue(), "true");
  EXPECT_EQ(usr["42"]["count"].intValue(), 7);

  // Saved to disk at once.
  base::UserDefaults reread(base::UserDefaults::standardPath());
  // A second object opened on the same file finds the value, so the save reached the disk and not
  // just the shared object's memory.
  EXPECT_EQ(reread.dictionaryForKey("usr")["42"]["count"].intValue(), 7);

  session()->saveCurrentUserData({}, "count");
  EXPECT_TRUE(session()->currentUserDataForKey("count").isNil()) << "nil removes the key";
}

TEST_F(SessionTest, ANonDictionaryEntryIsReadAsEmptyAndReplaced) {
  auto& defaults = base::UserDefaults::standard();
  // User 42 has text where a dictionary belongs, next to a well-formed entry of user 7 that the
  // repair must not touch.
  defaults.setObject("usr", base::Value::dictionary({{"42", "junk"}, {"7", base::Value::dictionary({{"k", 1}})}}));
  logIn("42");
  EXPECT_TRUE(session()->currentUserDataForKey("k").isNil());
  // The unusable entry is replaced by a new dictionary holding just this key.
  session()->saveCurrentUserData("v", "k");
  const base::Value usr = defaults.dictionaryForKey("usr");
  EXPECT_EQ(usr["42"], base::Value::dictionary({{"k", "v"}}));
  EXPECT_EQ(usr["7"]["k"].intValue(), 1) << "other users are left alone";

  // Now the whole table has the wrong type. It too reads as empty, and the next save starts a new
  // one.
  defaults.setObject("usr", "not a dictionary");
  EXPECT_TRUE(session()->currentUserDataForKey("k").isNil());
  session()->saveCurrentUserData("w", "k");
  EXPECT_EQ(session()->currentUserDataForKey("k").stringValue(), "w");
}

// What counts is whether a value is present, not whether it says anything: an empty string and 0
// are added, a missing value and null are not. The dictionary is changed in place and the same one
// is returned, which is why the comparison at the end is by identity.
TEST_F(SessionTest, AddObjectLeavesOutMissingAndNullValues) {
  base::Value dic = base::Value::dictionary();
  base::Value same = CampusSingleton::addObject({}, "a", dic);
  CampusSingleton::addObject(base::Value::null(), "b", dic);
  CampusSingleton::addObject("", "c", dic);
  CampusSingleton::addObject(base::Value(0), "d", dic);
  EXPECT_TRUE(same.isIdenticalTo(dic));
  EXPECT_EQ(dic, base::Value::dictionary({{"c", ""}, {"d", 0}}));
}

// The rules are tried in order: a missing id is the guest, the user's own id gives the student's
// name, then the alias table is asked, and last the fallback is used. The id "0" depends on the
// table: without one it gives the fallback or an empty text, with one it gives the guest's name.
TEST_F(SessionTest, DisplayNames) {
  logIn("42");
  auto name = [](base::Value id, base::Value fallback) {
    return CampusSingleton::displayNameWithUserID(id, fallback);
  };
  EXPECT_EQ(name({}, "x"), "游客");
  EXPECT_EQ(name("42", "x"), "小明") << "the own student's name";
  EXPECT_EQ(name("9", "老王"), "老王");
  EXPECT_EQ(name("0", {}), "") << "no alias table: the default, or empty";

  // From here on an alias wins over the fallback: "9" was shown as "老王" before and is "阿九" now,
  // while "8" is not in the table and keeps its fallback.
  session()->setAliasDictionary(base::Value::dictionary({{"9", "阿九"}}));
  EXPECT_EQ(name("9", "老王"), "阿九");
  EXPECT_EQ(name("0", "x"), "游客");
  EXPECT_EQ(name("8", "x"), "x");
}

TEST_F(SessionTest, IsCheckingWhileThisBuildIsNewerThanTheAnnounced) {
  // The announced versions in the table are chosen around this number, so a new build must fail
  // here first and not in the cases.
  ASSERT_EQ(base::Bundle::version(), "320");
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},       // nothing announced
      {"3.2.0", true},  // different number of parts
      {"319", true},    {"320", false}, {"321", false}, {"abc", true},
  };
  for (const auto& [announced, checking] : cases) {
    // The announced version is static; SetUp empties it again for the next test.
    CampusSingleton::setVersionControl(announced);
    EXPECT_EQ(CampusSingleton::IsChecking(), checking) << announced;
  }
}

// --- the base screen ---

class Screen : public BaseViewController {
 public:
  // Writes each broadcast as type, result and argument, so that a test can compare whole events as
  // text.
  bool handleMessage(int type, int result, base::Value arg) override {
    seen.push_back(base::format("%d %d %@", type, result, arg));
    return false;
  }
  Events seen;
};

// A screen keeps its open GETs by message type, with the type as text for the key. The entry is
// made through the hook that the engine runs on accepting the request, and is dropped when a
// result for that type passes the screen.
TEST_F(SessionTest, ScreenRemembersItsGetsUntilTheirResultPasses) {
  // Creates the session, and with it the dispatcher that carries the screen's messages to the
  // recorder.
  session();
  auto screen = base::make<Screen>();
  screen->sendMessage(700112, "https://api/42/notice");
  screen->sendMessage(700113, "https://api/42/more");
  EXPECT_EQ(screen->pendingRequests(),
            base::Value::dictionary({{"700112", "https://api/42/notice"},
                                     {"700113", "https://api/42/more"}}));

  Global::sendMessageToControllers(700112, 0, {});
  Global::sendMessageToControllers(700113, -2, {});  // an unusable URL keeps the record
  // The broadcasts are delivered by the task loop, so the record changes only once it has run.
  env.runUntilIdle();
  EXPECT_EQ(screen->pendingRequests(),
            base::Value::dictionary({{"700113", "https://api/42/more"}}));

  // The engine now returns without running the hook, and with that the screen has nothing to
  // remember.
  engine->refuse = true;
  screen->sendMessage(700286, "https://api/42/relation");
  EXPECT_FALSE(screen->pendingRequests()["700286"]) << "a refused GET is not recorded";
}

TEST_F(SessionTest, DestroyingAScreenCancelsOnlyTheGetsNoOtherLiveScreenWaitsFor) {
  session();
  // Sends nothing itself. It stays alive throughout, so the screens that go are not the last ones,
  // and it is a live screen that waits for neither request.
  auto root = base::make<Screen>();
  auto screen = base::make<Screen>();
  auto sharer = base::make<Screen>();
  screen->sendMessage(700112, "https://api/42/notice");
  screen->sendMessage(700113, "https://api/42/shared");
  screen->sendMessage(700088, {});  // no argument: no hook, nothing recorded
  // The same type and the same URL as the other screen's second GET, which is what makes the
  // request shared.
  sharer->sendMessage(700113, "https://api/42/shared");
  EXPECT_EQ(Global::controllerCount(), 3u);
  // Drops the GETs sent so far, so that only what the destruction causes is compared.
  engine->calls.clear();
  // Destroying the screen does the cancelling. It looks at what the remaining screens wait for, so
  // the notice is cancelled and the shared URL is left to its other user.
  screen.reset();
  EXPECT_EQ(Global::controllerCount(), 2u);
  EXPECT_EQ(engine->calls, (Events{"cancel GET https://api/42/notice"}))
      << "the shared request still has a screen waiting for it";

  engine->calls.clear();
  sharer.reset();
  EXPECT_EQ(engine->calls, (Events{"cancel GET https://api/42/shared"}))
      << "the last screen waiting cancels it";
}

TEST_F(SessionTest, WebBridgeRequestsAndTheGuestRule) {
  auto screen = base::make<Screen>();
  logIn("42");
  // Paths are relative to the user's own root.
  for (int type : {700617, 700618, 700619, 700620}) screen->requestWithRelativePath("p", type);
  screen->requestWithRelativePath("p", 700621);  // not a bridge type
  EXPECT_EQ(engine->calls, (Events{"GET /42/p 700617", "POST /42/p 700618", "DELETE /42/p 700619",
                                   "PUT /42/p 700620"}));

  engine->calls.clear();
  // With the id "0" the user is a guest. The GET still goes out, under "/0"; the POST is not sent,
  // and a broadcast of type 700050 goes to the screens instead.
  logIn("0");
  screen->requestWithRelativePath("p", 700617);
  screen->requestWithRelativePath("p", 700618);
  EXPECT_EQ(engine->calls, (Events{"GET /0/p 700617"}));
  // The refusal arrives as a broadcast, so the loop has to run before the screen has seen it.
  env.runUntilIdle();
  ASSERT_EQ(screen->seen.size(), 1u);
  EXPECT_TRUE(screen->seen[0].starts_with("700050 0 <")) << "the screen itself as argument";
}


// --- session state ---

TEST_F(SessionTest, ServerStateAndComponentDataPostTheirNotifications) {
  int stateChanges = 0;
  // Collects the type carried by each notification and not just a count, so the payload is checked
  // along with the number of posts.
  base::Value componentTypes = base::Value::array();
  auto& center = base::NotificationCenter::defaultCenter();
  auto t1 = center.addObserver({}, "TabrinEventKey_ServerStateChanged", nullptr,
                               [&](const base::Notification&) { ++stateChanges; });
  auto t2 = center.addObserver({}, "TabrinEvent_AppComponentDataChanged", nullptr,
                               [&](const base::Notification& n) {
                                 componentTypes.append(n.userInfo["TabrinEventKey_AppComponentType"]);
                               });
  // A new session starts with the flag false, so this call changes nothing. Of the four calls the
  // second and the fourth are changes, hence two notifications.
  session()->setServerUpdating(false);  // unchanged
  session()->setServerUpdating(true);
  session()->setServerUpdating(true);  // unchanged
  session()->setServerUpdating(false);
  EXPECT_EQ(stateChanges, 2);

  // The value comes first and the component type second.
  CampusSingleton::setAppComponentData(base::Value(3), 5);
  CampusSingleton::setAppComponentData(base::Value(3), 5);  // unchanged: posts all the same
  EXPECT_EQ(CampusSingleton::appComponentDataForType(5).intValue(), 3);
  // Removing posts as well, which makes the third 5 in the list below.
  CampusSingleton::setAppComponentData({}, 5);
  EXPECT_TRUE(CampusSingleton::appComponentDataForType(5).isNil()) << "nil removes";
  EXPECT_EQ(componentTypes, base::Value::array({5, 5, 5}));
}

TEST_F(SessionTest, ResetEndsTheSessionsExtrasButKeepsIdentity) {
  logIn("42");
  // Replaces the account from logIn with one that has automatic login on, so that the "no" after
  // the reset is seen to come from the reset.
  session()->setAccount(base::Value::dictionary({{"userID", "42"}, {"isAutoLogin", "yes"}}));
  session()->setAliasDictionary(base::Value::dictionary({{"9", "阿九"}}));
  CampusSingleton::setAppComponentData(base::Value(1), 2);
  session()->setLogoutFlag(true);
  session()->reset();
  EXPECT_EQ(session()->account()["isAutoLogin"].stringValue(), "no");
  // Account and student survive, while the aliases and the component data are gone: the user is
  // still known after a reset.
  EXPECT_EQ(session()->currentUserID(), "42");
  EXPECT_EQ(session()->student()["name"].stringValue(), "小明");
  EXPECT_TRUE(session()->aliasDictionary().isNil());
  EXPECT_TRUE(CampusSingleton::appComponentDataForType(2).isNil());
  EXPECT_TRUE(session()->logoutFlag()) << "the clean-up clears the flag, not reset";
}

TEST_F(SessionTest, ActivityTemplatesTitlesAndSchoolsAreKeptByTheirIds) {
  auto& defaults = base::UserDefaults::standard();
  int writes = 0;
  // Every change of the defaults is counted, which is how a save that should write nothing can be
  // noticed.
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, base::UserDefaults::kDidChangeNotification, nullptr,
      [&](const base::Notification&) { ++writes; });
  CampusSingleton::updateActivityTemplate("<p>a</p>", "77");
  // The count is taken as it stands and not expected to be 1, so the test does not depend on how
  // many notifications one update posts.
  const int afterFirst = writes;
  CampusSingleton::updateActivityTemplate("<p>a</p>", "77");
  EXPECT_EQ(writes, afterFirst) << "the same text writes nothing";
  CampusSingleton::updateActivityTemplate("<p>b</p>", "77");
  // The key is "template_" followed by the activity's id.
  EXPECT_EQ(defaults.stringForKey("template_77"), "<p>b</p>");
  EXPECT_EQ(CampusSingleton::activityTemplateForActivityID("77").stringValue(), "<p>b</p>");
  EXPECT_TRUE(CampusSingleton::activityTemplateForActivityID("78").isNil());

  session()->updateActivityTitle("校园歌手", 6);
  session()->updateActivityTitle({}, 6);  // nil is ignored
  EXPECT_EQ(session()->activityTitleForType(6).stringValue(), "校园歌手");

  session()->addSchoolInfo(base::Value::dictionary({{"school_id", 12}, {"name", "一中"}}));
  session()->addSchoolInfo(base::Value::dictionary({{"name", "no id"}}));
  session()->addSchoolInfo({});
  // The id was given as the number 12 and is found under the text "12". Entries without an id are
  // dropped, not filed under "0", as the next check shows.
  EXPECT_EQ(session()->schoolInfoForSchoolID("12")["name"].stringValue(), "一中");
  EXPECT_TRUE(session()->schoolInfoForSchoolID("0").isNil());
}

TEST_F(SessionTest, ActivityUserDetailIsBroadcastOnlyWithBothIds) {
  auto screen = base::make<Screen>();
  // One empty id of the two is enough for the call to be dropped without a broadcast.
  CampusSingleton::launchActivityUserDetailWithUserID("", "a1");
  CampusSingleton::launchActivityUserDetailWithUserID("u1", "");
  CampusSingleton::launchActivityUserDetailWithUserID("u1", "a1", 2);
  env.runUntilIdle();
  // A single event from three calls: result 0, and a dictionary with both ids and the list type.
  EXPECT_EQ(screen->seen, (Events{base::format(
                              "%d 0 %@", kTaskMsgActivityUserDetail,
                              base::Value::dictionary({{"_activity_id", "a1"},
                                                       {"_user_id", "u1"},
                                                       {"_list_type", 2}}))}));
}

TEST_F(SessionTest, DeviceBindingAndShareReportsArePostedForALoggedInUser) {
  session()->updateServerDid({});
  EXPECT_TRUE(session()->serverDid().empty()) << "a nil id changes nothing";
  // The guest's id goes into the version mark but sends no request; the binding is posted after
  // the login, when the next id arrives.
  session()->updateServerDid("S-1");  // a guest: kept, not bound
  EXPECT_TRUE(session()->versionMark().ends_with("&server_did=S-1"));
  EXPECT_TRUE(engine->calls.empty());

  logIn("42");
  session()->updateServerDid("S-2");
  // The slash in the message id has to be escaped to stay one path segment: "m/9" is sent as
  // "m%2F9", with the type and the share value as query parameters.
  const base::Value share = base::Value::dictionary({{"message_id", "m/9"}, {"type", 2}, {"share_value", 5}});
  // The share waits here until its outcome is known. Either outcome clears it, but only success
  // posts a report, so each is given its own pending share.
  session()->setLastShareinfo(share);
  CampusSingleton::didWechatShareSucceed(false);  // dropped without a report
  EXPECT_TRUE(session()->lastShareinfo().isNil());
  session()->setLastShareinfo(share);
  CampusSingleton::didWechatShareSucceed(true);
  CampusSingleton::didWechatShareSucceed(true);  // nothing pending any more
  // Two posts in all: the binding for "S-2" and one report, although three outcomes were told.
  EXPECT_EQ(engine->calls,
            (Events{base::format("POST %@ %d", ApiURL::user("/campus/bind/did"), kTaskMsgBindDeviceId),
                    base::format("POST %@ %d",
                                 ApiURL::user("/campus/myspace/newshare/m%2F9?type=2&share_value=5"),
                                 kTaskMsgShareReported)}));
}

// --- helpers ---

TEST(SessionTexts, MentionHelpersBuildOnTheSplit) {
  // One character over the limit of 200 and exactly on it. The longer text is cut to 198
  // characters plus three dots; the other stays whole.
  const std::string long201(201, 'a');
  const std::string long200(200, 'a');
  // Each text is split into a mention part and the rest. clipString joins them with the mention
  // first, getRepeatStr with the rest first. "hi @abc(12) there" splits into "hi " and "@abc(12)
  // there", so the clip reads "@abc(12) therehi " and the repeat is the text as it was. The last
  // field is the rest on its own, cut at 198.
  struct Case {
    std::string text;
    std::string clip, repeat, at, rest198;
  };
  const std::vector<Case> cases = {
      {"", "", "", "", ""},
      {"@abc(12) hello", "@abc(12) hello", " hello@abc(12)", "@abc(12)", " hello"},
      {"hi @abc(12) there", "@abc(12) therehi ", "hi @abc(12) there", "@abc(12) there", "hi "},
      {long201, std::string(198, 'a') + "...", long201, "", std::string(198, 'a') + "..."},
      {long200, long200, long200, "", std::string(198, 'a') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(CampusSingleton::clipString(c.text), c.clip);
    if (!c.text.empty()) {
      EXPECT_EQ(CampusSingleton::getRepeatStr(c.text), c.repeat);
    }
    EXPECT_EQ(CampusSingleton::getAtStringBySplitAt(c.text), c.at);
    EXPECT_EQ(CampusSingleton::getNetStringBySplitAt(c.text, 198), c.rest198);
  }
  // With the maximum above the length, the text comes back whole and without dots.
  EXPECT_EQ(CampusSingleton::getNetStringBySplitAt(long201, 300), long201) << "under the maximum";
  // A cut never splits a character: an emoji (two UTF-16 units) across the limit goes whole.
  const std::string emojiAtCut = std::string(197, 'a') + "😀" + std::string(10, 'b');
  // The emoji takes units 197 and 198, counted from 0, so a cut after 198 units would fall inside
  // it. The cut moves back to 197, and the dots follow the last "a".
  EXPECT_EQ(CampusSingleton::clipString(emojiAtCut), std::string(197, 'a') + "...");
  // Without a leading mention the limit is used as given: 3 falls inside the emoji, which starts
  // at unit 2, so "ab" is left.
  EXPECT_EQ(CampusSingleton::removeBeginAtStr("ab😀c", 3), "ab");
  EXPECT_EQ(CampusSingleton::removeBeginAtStr("@a(1)😀c", 2), "") << "the limit is one less";
  // The leading mention is taken off first, then the limit less one applies: 4 leaves the three
  // characters " he".
  EXPECT_EQ(CampusSingleton::removeBeginAtStr("@abc(12) hello", 4), " he");
  EXPECT_EQ(CampusSingleton::getSplitRepeatStr("@a(1) b"),
            base::Value::dictionary({{"repeatConstantStr", ""}, {"atConstantStr", ""}}));
}

TEST(SessionTexts, SplitPointAndMentionRemoval) {
  // Each row is a text, a maximum and the expected position, with -1 for no split. In "hi @abc(12)
  // there" the mention starts at 3, and a maximum of 2 caps that to 2. A text that opens with a
  // mention is split at its closing bracket, position 7 in "@abc(12) there". The brackets must
  // hold digits only, so "(1a2)" is no mention.
  const std::vector<std::tuple<std::string, int, int>> points = {
      {"", 10, -1},
      {"plain text", 10, -1},
      {"hi @abc(12) there", 10, 3},
      {"hi @abc(12) there", 2, 2},
      {"@abc(12) there", 10, 7},
      {"@abc(12)@de(3) x", 10, 8},   // the next mention after the leading one answers
      {"@abc(1a2) text", 10, -1},
  };
  for (const auto& [text, max, point] : points) {
    EXPECT_EQ(CampusSingleton::splitBeginAtPoint(text, max), point) << text << " " << max;
  }
  // A mention is removed together with the one character before it, so one at the very start, with
  // nothing before it, stays. The name may contain a blank: in "a@b c(12)!" everything up to the
  // closing bracket goes and "!" is left. Without digits in the brackets nothing is removed.
  const std::vector<std::pair<base::Value, std::string>> removals = {
      {base::Value(), ""},
      {base::Value::null(), ""},
      {base::Value("@lead(1) a @b(2) c"), "@lead(1) a c"},  // the blank before goes with it
      {base::Value("x/@b(2) y"), "x/@b(2) y"},              // after "/": kept
      {base::Value("a@b c(12)!"), "!"},
      {base::Value("a @b(x)"), "a @b(x)"},
  };
  for (const auto& [text, out] : removals) {
    EXPECT_EQ(CampusSingleton::removeAtFriend(text), out) << text.description();
  }
}

TEST(SessionDictionaries, UnusedValuesPrefixesAndProfileBodies) {
  // Null, false, the empty string, the text "0" and numbers whose whole part is 0 count as unused,
  // so 0.4 goes too. An empty array stays. The dictionary is cleaned in place and returned.
  base::Value dic = base::Value::dictionary({{"a", base::Value::null()}, {"b", ""}, {"c", "0"},
                                             {"d", 0}, {"e", 0.4}, {"f", "x"}, {"g", 2},
                                             {"h", base::Value::array()}, {"i", false}});
  base::Value same = CampusSingleton::removeAllUnusedValude(dic);
  EXPECT_TRUE(same.isIdenticalTo(dic));
  EXPECT_EQ(dic, base::Value::dictionary({{"f", "x"}, {"g", 2}, {"h", base::Value::array()}}));

  // The prefix is replaced only at the start of a key, so "x_friends" keeps its name, while a key
  // that is nothing but the prefix becomes the new prefix.
  EXPECT_EQ(CampusSingleton::relpacePrefixKeyOfDic(
                base::Value::dictionary({{"_friends_name", 1}, {"x_friends", 2}, {"_friends_", 3}}),
                "_friends_", "_f_"),
            base::Value::dictionary({{"_f_name", 1}, {"x_friends", 2}, {"_f_", 3}}));

  // The three parts arrive as JSON text and overlap on purpose: gender, signature, hobby and
  // sdatas appear in more than one, so the result shows which part wins for each field.
  const base::Value student = base::Value::dictionary({
      {"data", R"({"name":"Ann","gender":1,"signature":"hi","zero":0,
                   "sdatas":[{"school":"A","grade":"1"},{"school":"B"}]})"},
      {"fdata", R"({"gender":2,"hobby":"go","minus":-1,"blank":"","sdatas":[{"dept":"CS"}]})"},
      {"pdata", R"({"signature":"dropped","hobby":"chess","sdatas":[]})"},
      {"school_short_name", "BU"},
  });
  const base::Value body = CampusSingleton::parseStudentDataToDic(student);
  EXPECT_EQ(body["data"], base::Value::dictionary({{"name", "Ann"}, {"gender", 1}, {"signature", "hi"},
                                                   {"sdatas", base::Value::array({
                                                       base::Value::dictionary({{"school", "A"}, {"grade", "1"}}),
                                                       base::Value::dictionary({{"school", "B"}})})}}));
  // The second part loses its gender as well as the values -1 and "", which count as empty in a
  // profile.
  EXPECT_EQ(body["fdata"], base::Value::dictionary({{"hobby", "go"},
                                                    {"sdatas", base::Value::array({base::Value::dictionary({{"dept", "CS"}})})}}));
  // The signature is taken from the own part only, and an empty school list is left out.
  EXPECT_EQ(body["pdata"], base::Value::dictionary({{"hobby", "chess"}}));
  // The fields are also spread over the top level, part after part, so "go" is overwritten by
  // "chess".
  EXPECT_EQ(body["hobby"].stringValue(), "chess") << "later parts win";
  EXPECT_EQ(body["gender"].intValue(), 1) << "only the own part carries the gender";
  // The last entry of the first part is {"school": "B"} and that of the second {"dept": "CS"}; the
  // third has none. School "A" with its grade is therefore not in the merged entry.
  EXPECT_EQ(body["sdatas"], base::Value::array({base::Value::dictionary({{"school", "B"}, {"dept", "CS"}})}))
      << "the last school entry of each part, merged";
  EXPECT_EQ(body["school_short_name"].stringValue(), "BU");

  const base::Value empty = CampusSingleton::parseStudentDataToDic(
      base::Value::dictionary({{"data", "not json"}, {"fdata", base::Value::null()}}));
  // A part that is not JSON, or is null, yields no entry of its own. The school list is there all
  // the same, with one empty dictionary, so a reader can take its first element.
  EXPECT_EQ(empty, base::Value::dictionary({{"sdatas", base::Value::array({base::Value::dictionary()})}}));
}

TEST_F(SessionTest, NumbersCreditsAndAliases) {
  // Separators and the country code are stripped, with or without the plus sign. What is left must
  // be a full number, so "12345" gives an empty text.
  const std::vector<std::pair<std::string, std::string>> phones = {
      {"13912345678", "13912345678"}, {"+86 139-1234-5678", "13912345678"},
      {"8613912345678", "13912345678"}, {"12345", ""}, {"", ""}};
  for (const auto& [in, out] : phones) EXPECT_EQ(session()->clearnPhoneStr(in), out) << in;

  // The number must match from its first to its last digit: ten digits, twelve, or a letter in
  // front fail. The digits 134 alone are not enough: 1349 matches and 1341 does not.
  const std::vector<std::pair<std::string, bool>> telecom = {
      {"13312345678", true}, {"15312345678", true}, {"18012345678", true},
      {"18912345678", true}, {"13491234567", true}, {"13412345678", false},
      {"13912345678", false}, {"1331234567", false}, {"133123456789", false}, {"x13312345678", false}};
  for (const auto& [number, yes] : telecom) EXPECT_EQ(session()->isTelecomNumber(number), yes) << number;

  auto credits = session()->creditInfo();
  // creditInfo hands out a more general pointer, so the cast checks that it really is a credits
  // summary. The variable above keeps the object alive while the raw pointer is used.
  auto* info = dynamic_cast<DMCreditsInfo*>(credits.get());
  ASSERT_NE(info, nullptr) << "the session starts with an empty credits summary";
  const std::vector<std::tuple<int, int, int>> reductions = {
      {100, 30, 70}, {100, 100, 0}, {100, 130, 0}, {0, 5, 0}};
  for (const auto& [balance, amount, left] : reductions) {
    info->setCurrentCredits(balance);
    session()->reduceCredit(amount);
    // The balance stops at zero: 100 less 130 gives 0, not -30.
    EXPECT_EQ(info->currentCredits(), left) << balance << " - " << amount;
  }

  logIn("42");
  EXPECT_TRUE(session()->isSelf("42"));
  // The whole id is compared, so the beginning of one does not pass.
  EXPECT_FALSE(session()->isSelf("4"));
  // Only the first entry is usable. An empty alias would hide the friend's real name, and an alias
  // without a friend's id has no key.
  CampusSingleton::updateAliasDictionaryWithFriendList(base::Value::array({
      base::Value::dictionary({{"_friends_friend", "9"}, {"_friends_alias", "阿九"}}),
      base::Value::dictionary({{"_friends_friend", "8"}, {"_friends_alias", ""}}),
      base::Value::dictionary({{"_friends_alias", "nobody"}}),
  }));
  EXPECT_EQ(session()->aliasDictionary(), base::Value::dictionary({{"9", "阿九"}}));
  // A missing list still replaces the table, so the aliases of the previous one are gone.
  CampusSingleton::updateAliasDictionaryWithFriendList({});
  EXPECT_EQ(session()->aliasDictionary(), base::Value::dictionary()) << "empty, not nil";
}

TEST_F(SessionTest, VersionsTitlesAndNewsTables) {
  ASSERT_EQ(base::Bundle::version(), "320");
  // The answer is whether the given version is newer than this build, compared part by part as
  // numbers. "3.2.1" loses on its first part, as 3 is less than 320, though it has more parts.
  // "320.0.1" is set against 320.0.0 and wins on the third, and "0320" reads as 320.
  const std::vector<std::pair<std::string, bool>> newer = {
      {"321", true},      {"320", false},    {"319", false},  {"3.2.1", false}, {"", false},
      // Missing parts count as 0; a part reads its leading digits.
      {"320.0", false},   {"320.0.1", true}, {"320.1", true}, {"0320", false},  {"321abc", true},
      {"abc", false},     {"319.9.9", false}};
  for (const auto& [version, yes] : newer) EXPECT_EQ(CampusSingleton::VersionCompare(version), yes) << version;

  // The length of the short name, in characters, decides. Two or three are worked into the title
  // and the news title; four stand alone as both; none, one or six fall back to the general texts.
  const std::vector<std::tuple<base::Value, std::string, std::string>> titles = {
      {base::Value(), "四方校园", "校园新闻"},       {base::Value("北"), "四方校园", "校园新闻"},
      {base::Value("北大"), "四方北大", "北大新闻"}, {base::Value("北师大"), "四方北师大", "北师大新闻"},
      {base::Value("北京大学"), "北京大学", "北京大学"}, {base::Value("北京师范大学"), "四方校园", "校园新闻"},
  };
  for (const auto& [name, title, news] : titles) {
    EXPECT_EQ(CampusSingleton::myCampusTitleForName(name), title) << name.description();
    EXPECT_EQ(CampusSingleton::myCampusNewsTitleForName(name), news) << name.description();
  }

  // The fields after the id are the expected answers of the four lookups called in the loop below.
  struct News {
    int id;
    base::Value name;
    std::string image;
    int kind;
    int tip;
  };
  // Several ids can share a name and an image, as 442 and 630 do, and still differ from their
  // neighbours in the numbers. A kind of 0 is the answer for an id without a mapping, such as 54.
  // The tip type is the id itself unless it is mapped: 631 stays 631, while 435 becomes 17.
  const std::vector<News> news = {
      {30, base::Value("娱乐八卦"), "main_page_type_yulebagua", 54, 30},
      {54, base::Value("娱乐八卦"), "main_page_type_yulebagua", 0, 54},
      {442, base::Value("猎奇"), "main_page_type_lq", 56, 12},
      {630, base::Value("猎奇"), "main_page_type_lq", 56, 12},
      {435, base::Value("美图"), "main_page_type_mtshow", 58, 17},
      {631, base::Value("校园新闻"), "main_page_type_myCampus", 0, 631},
      {700, base::Value(), "", 0, 14},
      {610, base::Value(), "", 0, 19},
      {1, base::Value(), "", 0, 1},
  };
  for (const auto& n : news) {
    SCOPED_TRACE(n.id);
    // Compared as a value and not as text, so an unknown id has to give nil here, while its image
    // name is an empty string.
    EXPECT_EQ(CampusSingleton::getNewsNameByCID(n.id), n.name);
    EXPECT_EQ(CampusSingleton::getNewsTypeImageName(n.id), n.image);
    EXPECT_EQ(session()->convertNewsType(n.id), n.kind);
    EXPECT_EQ(session()->convertCustomTipsType(n.id), n.tip);
  }
}

}  // namespace
}  // namespace session_test
