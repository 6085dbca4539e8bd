// The session: identity of requests, per-user settings, the guest rules and the base screen's
// bookkeeping of its requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

using Events = std::vector<std::string>;

class RecordingEngine : public RequestEngineCalls::Backend {
 public:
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
  void postRequest(const base::Value&, int) override {}
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string& mark) override { marks.push_back(mark); }
  base::Value searchSynAfterWithURL(const base::Value&) override { return {}; }
  Events calls;
  Events marks;
  bool refuse = false;
};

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
  std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }
  void logIn(const std::string& userID, const std::string& studentID = "") {
    session()->setAccount(base::Value::dictionary({{"userID", userID}}));
    session()->setStudent(base::Value::dictionary(
        {{"user_id", studentID.empty() ? userID : studentID}, {"name", "小明"}}));
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
};

TEST_F(SessionTest, CreatingTheSessionInstallsTheCoreDispatcherAsTheHandler) {
  auto s = session();
  EXPECT_TRUE(Global::messageHandle()->isKindOfClass(CampusMessageHandle::staticClass()));
  EXPECT_EQ(CampusSingleton::sharedInstance(), s) << "one session for the run";
}

TEST_F(SessionTest, VersionMarkCarriesBuildModelAndDeviceThenTheServerDid) {
  const std::string base =
      base::format("1=iphone_%@_%@&did=%@", base::Bundle::version(),
                   CampusSingleton::machineName(base::DeviceInfo::machine()),
                   base::DeviceInfo::deviceId());
  EXPECT_EQ(session()->versionMark(), base);
  session()->setServerDid("S-77");
  EXPECT_EQ(session()->versionMark(), base + "&server_did=S-77");
  EXPECT_EQ(engine->marks, (Events{base, base + "&server_did=S-77"})) << "handed to the engine";
  EXPECT_TRUE(base.starts_with("1=iphone_320_")) << base;
}

TEST_F(SessionTest, MachineNamesComeFromTheModelTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x86_64", "Simulator"}, {"i386", "Simulator"},      {"iPhone5,2", "iPhone5GSMCDMA"},
      {"iPad2,5", "iPadMiniWiFi"}, {"aarch64", "aarch64"}, {"", ""},
  };
  for (const auto& [model, name] : cases) EXPECT_EQ(CampusSingleton::machineName(model), name) << model;
}

TEST(SessionTexts, StringCountIsTheNonZeroBytesInUtf16) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0}, {"abc", 3}, {"é", 1}, {"中文", 4}, {"一", 1}, {"😀", 3}, {"a中Ā", 1 + 2 + 1}};
  for (const auto& [text, count] : cases) EXPECT_EQ(CampusSingleton::calculateStringCount(text), count) << text;
}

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
  EXPECT_TRUE(session()->currentUserDataForKey("isShake").isNil()) << "another user's entry";
  session()->saveCurrentUserData(base::Value(7), "count");
  EXPECT_EQ(session()->currentUserDataForKey("count").intValue(), 7);

  const base::Value usr = defaults.dictionaryForKey("usr");
  EXPECT_EQ(usr["0"]["isShake"].stringValue(), "true");
  EXPECT_EQ(usr["42"]["count"].intValue(), 7);

  // Saved to disk at once.
  base::UserDefaults reread(base::UserDefaults::standardPath());
  EXPECT_EQ(reread.dictionaryForKey("usr")["42"]["count"].intValue(), 7);

  session()->saveCurrentUserData({}, "count");
  EXPECT_TRUE(session()->currentUserDataForKey("count").isNil()) << "nil removes the key";
}

TEST_F(SessionTest, ANonDictionaryEntryIsReadAsEmptyAndReplaced) {
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject("usr", base::Value::dictionary({{"42", "junk"}, {"7", base::Value::dictionary({{"k", 1}})}}));
  logIn("42");
  EXPECT_TRUE(session()->currentUserDataForKey("k").isNil());
  session()->saveCurrentUserData("v", "k");
  const base::Value usr = defaults.dictionaryForKey("usr");
  EXPECT_EQ(usr["42"], base::Value::dictionary({{"k", "v"}}));
  EXPECT_EQ(usr["7"]["k"].intValue(), 1) << "other users are left alone";

  defaults.setObject("usr", "not a dictionary");
  EXPECT_TRUE(session()->currentUserDataForKey("k").isNil());
  session()->saveCurrentUserData("w", "k");
  EXPECT_EQ(session()->currentUserDataForKey("k").stringValue(), "w");
}

TEST_F(SessionTest, AddObjectLeavesOutMissingAndNullValues) {
  base::Value dic = base::Value::dictionary();
  base::Value same = CampusSingleton::addObject({}, "a", dic);
  CampusSingleton::addObject(base::Value::null(), "b", dic);
  CampusSingleton::addObject("", "c", dic);
  CampusSingleton::addObject(base::Value(0), "d", dic);
  EXPECT_TRUE(same.isIdenticalTo(dic));
  EXPECT_EQ(dic, base::Value::dictionary({{"c", ""}, {"d", 0}}));
}

TEST_F(SessionTest, DisplayNames) {
  logIn("42");
  auto name = [](base::Value id, base::Value fallback) {
    return CampusSingleton::displayNameWithUserID(id, fallback);
  };
  EXPECT_EQ(name({}, "x"), "游客");
  EXPECT_EQ(name("42", "x"), "小明") << "the own student's name";
  EXPECT_EQ(name("9", "老王"), "老王");
  EXPECT_EQ(name("0", {}), "") << "no alias table: the default, or empty";

  session()->setAliasDictionary(base::Value::dictionary({{"9", "阿九"}}));
  EXPECT_EQ(name("9", "老王"), "阿九");
  EXPECT_EQ(name("0", "x"), "游客");
  EXPECT_EQ(name("8", "x"), "x");
}

TEST_F(SessionTest, IsCheckingWhileThisBuildIsNewerThanTheAnnounced) {
  ASSERT_EQ(base::Bundle::version(), "320");
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},       // nothing announced
      {"3.2.0", true},  // different number of parts
      {"319", true},    {"320", false}, {"321", false}, {"abc", true},
  };
  for (const auto& [announced, checking] : cases) {
    CampusSingleton::setVersionControl(announced);
    EXPECT_EQ(CampusSingleton::IsChecking(), checking) << announced;
  }
}

// --- the base screen ---

class Screen : public BaseViewController {
 public:
  bool handleMessage(int type, int result, base::Value arg) override {
    seen.push_back(base::format("%d %d %@", type, result, arg));
    return false;
  }
  Events seen;
};

TEST_F(SessionTest, ScreenRemembersItsGetsUntilTheirResultPasses) {
  session();
  auto screen = base::make<Screen>();
  screen->sendMessage(700112, "https://api/42/notice");
  screen->sendMessage(700113, "https://api/42/more");
  EXPECT_EQ(screen->pendingRequests(),
            base::Value::dictionary({{"700112", "https://api/42/notice"},
                                     {"700113", "https://api/42/more"}}));

  Global::sendMessageToControllers(700112, 0, {});
  Global::sendMessageToControllers(700113, -2, {});  // an unusable URL keeps the record
  env.runUntilIdle();
  EXPECT_EQ(screen->pendingRequests(),
            base::Value::dictionary({{"700113", "https://api/42/more"}}));

  engine->refuse = true;
  screen->sendMessage(700286, "https://api/42/relation");
  EXPECT_FALSE(screen->pendingRequests()["700286"]) << "a refused GET is not recorded";
}

TEST_F(SessionTest, DestroyingAScreenCancelsOnlyTheGetsNoOtherLiveScreenWaitsFor) {
  session();
  auto root = base::make<Screen>();
  auto screen = base::make<Screen>();
  auto sharer = base::make<Screen>();
  screen->sendMessage(700112, "https://api/42/notice");
  screen->sendMessage(700113, "https://api/42/shared");
  screen->sendMessage(700088, {});  // no argument: no hook, nothing recorded
  sharer->sendMessage(700113, "https://api/42/shared");
  EXPECT_EQ(Global::controllerCount(), 3u);
  engine->calls.clear();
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
  logIn("0");
  screen->requestWithRelativePath("p", 700617);
  screen->requestWithRelativePath("p", 700618);
  EXPECT_EQ(engine->calls, (Events{"GET /0/p 700617"}));
  env.runUntilIdle();
  ASSERT_EQ(screen->seen.size(), 1u);
  EXPECT_TRUE(screen->seen[0].starts_with("700050 0 <")) << "the screen itself as argument";
}

}  // namespace
