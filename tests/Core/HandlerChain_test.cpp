// The handler chain: the plug-in walk and the core dispatcher's routes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"

namespace {

using Events = std::vector<std::string>;

// Records what the chain asks of the request engine; runs the hook as the engine does.
class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const base::Value& url, int type, const TaskHook& hook) override {
    calls.push_back(base::format("GET %@ %d", url, type));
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
  void resendTaskByTaskId(const std::string& taskId, int refreshType) override {
    calls.push_back(base::format("resend %@ %d", taskId, refreshType));
  }
  void setVersionMark(const std::string&) override {}
  base::Value searchSynAfterWithURL(const base::Value& url) override {
    calls.push_back(base::format("after %@", url));
    return base::Value("1400000000000");
  }
  Events calls;
};

// A plug-in that answers the two questions as configured and logs being asked.
class ProbeExtension : public TabrinExtension {
 public:
  ProbeExtension(std::string name, Events* log) : name_(std::move(name)), log_(log) {}
  std::string extensionName() const override { return name_; }
  int extensionID() const override { return 99; }
  bool autoHttpGetTaskMsg(int type) override {
    log_->push_back(name_ + ":get");
    return getTypes.count(type) != 0;
  }
  bool handleResourceMessage(TFMessage& message) override {
    log_->push_back(name_ + ":local");
    if (localTypes.count(message.taskMsg()) == 0) return false;
    if (result) message.setReturnResult(result);
    return true;
  }
  std::set<int> getTypes;
  std::set<int> localTypes;
  base::Value result;

 private:
  std::string name_;
  Events* log_;
};

// A plug-in that implements nothing but its id.
class SilentExtension : public TabrinExtension {
 public:
  std::string extensionName() const override { return "SilentExtension"; }
  int extensionID() const override { return 5; }
};

class HandlerChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinExtension::unregisterAllForTesting();
    RequestEngineCalls::setBackendForTesting(engine);
    handler = base::make<CampusMessageHandle>();
  }
  void TearDown() override {
    RequestEngineCalls::setBackendForTesting(nullptr);
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinExtension::unregisterAllForTesting();
    Global::resetForTesting();
  }

  std::shared_ptr<ProbeExtension> plugin(const std::string& name) {
    auto p = std::make_shared<ProbeExtension>(name, &asked);
    TabrinAppDelegate::addExtension(p);
    return p;
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
  std::shared_ptr<CampusMessageHandle> handler;
  Events asked;
};

TEST_F(HandlerChainTest, EachPluginIsAskedTheGetQuestionBeforeTheLocalOne) {
  auto p1 = plugin("P1");
  auto p2 = plugin("P2");
  auto p3 = plugin("P3");
  p2->getTypes = {100001};
  p2->localTypes = {100001};  // never asked: the GET answer ends the walk
  int hooks = 0;
  Global::sendMessage(100001, "https://api/1/pm", [&hooks] { ++hooks; });
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local", "P2:get"}));
  EXPECT_EQ(engine->calls, (Events{"GET https://api/1/pm 100001"}));
  EXPECT_EQ(hooks, 1) << "the hook reaches the engine with the GET";
}

TEST_F(HandlerChainTest, LocalHandlingReturnsThePluginsResult) {
  auto p1 = plugin("P1");
  auto p2 = plugin("P2");
  p1->localTypes = {200003};
  p1->result = base::Value::array({"row"});
  EXPECT_EQ(Global::sendMessageSync(200003, {}), base::Value::array({"row"}));
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local"}));

  // Handled locally without a result: the synchronous sender gets nil.
  p1->result = {};
  EXPECT_TRUE(Global::sendMessageSync(200003, {}).isNil());
  EXPECT_TRUE(engine->calls.empty());
}

TEST_F(HandlerChainTest, WhatNoPluginTakesGoesToTheCoreDispatcher) {
  auto p1 = plugin("P1");
  TabrinAppDelegate::addExtension(std::make_shared<SilentExtension>());
  int hooks = 0;
  Global::sendMessage(700112, "https://api/7/notice", [&hooks] { ++hooks; });
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local"}));
  EXPECT_EQ(engine->calls, (Events{"GET https://api/7/notice 700112"}));
  EXPECT_EQ(hooks, 1);
}

TEST_F(HandlerChainTest, EmptyPluginListReachesTheCoreDispatcher) {
  ASSERT_TRUE(TabrinAppDelegate::extensionArray().empty());
  Global::sendMessage(700575, "https://dl/version");
  EXPECT_EQ(engine->calls, (Events{"GET https://dl/version 700575"}));
}

TEST_F(HandlerChainTest, CoreDispatcherRoutes) {
  struct Case {
    int type;
    base::Value arg;
    Events calls;
    base::Value result;
  };
  const std::vector<Case> cases = {
      {700004, "https://api/x", {}, {}},  // no entry: nothing at all
      {700470, "ignored", {}, {}},
      {700579, "ignored", {}, {}},
      {700570, "https://api/1/list", {"cancel GET https://api/1/list"}, {}},
      {700537, "https://api/1/group", {"POST https://api/1/group 700537"}, {}},
      {700464, "https://api/0/campus/school/time", {"after https://api/0/campus/school/time"},
       "1400000000000"},
      {53, base::Value::array({"TASK-KEY", "700373"}), {"resend TASK-KEY 700373"}, {}},
      {53, base::Value::array({"TASK-KEY"}), {}, {}},  // malformed: does nothing
      {53, "TASK-KEY", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    engine->calls.clear();
    EXPECT_EQ(Global::sendMessageSync(c.type, c.arg), c.result);
    EXPECT_EQ(engine->calls, c.calls);
  }
}

TEST_F(HandlerChainTest, GoingToTheBackgroundDropsPicturesKeptInMemoryOnly) {
  const auto& cache = net::ImageCache::shared();
  ASSERT_TRUE(cache->store("https://dl/a.jpg", std::string("jpeg bytes"), /*toDisk=*/true));
  ASSERT_EQ(cache->memoryCount(), 1u);
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgEnteredBackground, base::Value()).isNil());
  EXPECT_EQ(cache->memoryCount(), 0u);
  EXPECT_TRUE(cache->isCached("https://dl/a.jpg")) << "the file stays";
  EXPECT_TRUE(engine->calls.empty());
  cache->clearDisk();
}

TEST_F(HandlerChainTest, PlainGetSetIsTheCoresDataNotAGuess) {
  EXPECT_EQ(CampusMessageHandle::plainGetTypes().size(), 181u);
  for (int type : {700000, 700112, 700286, 700575, 700612}) EXPECT_TRUE(CampusMessageHandle::isPlainGetType(type));
  for (int type : {700116, 700120, 700570, 700002, 53}) EXPECT_FALSE(CampusMessageHandle::isPlainGetType(type));
}

// Every row the features registered, walked: each type has one row, of the kind and handler
// class it had when the dispatcher kept the table itself, and every plain GET row fetches its
// URL once.
TEST_F(HandlerChainTest, EveryRegisteredRowIsTheRouteOfItsType) {
  using Kind = MessageRoutes::Kind;
  EXPECT_EQ(MessageRoutes::refusedCount(), 0u) << "a type was registered twice";
  const std::map<int, std::string> handlerRows = {
      {100014, "PersonalMessageSMSHandler"}, {700010, "UpdateResourceHandler"}, {700017, "ReBindHandler"},
      {700026, "RegisterHandler"}, {700029, "RegisterHandler"}, {700047, "RegisterHandler"},
      {700099, "WallPageHandler"}, {700100, "UploadStudentAudioHandler"},
      {700101, "RealnameVerifyHandler"}, {700110, "PKAreaHandler"}, {700111, "PKAreaHandler"},
      {700114, "NoticeHandler"}, {700115, "NoticeHandler"}, {700116, "NoticeHandler"},
      {700118, "NoticeHandler"}, {700172, "UpdateResourceHandler"}, {700174, "PhotoWallHandler"},
      {700175, "RecommandHandler"}, {700176, "PhotoWallHandler"}, {700219, "UpdateResourceHandler"},
      {700288, "RelationHandler"}, {700289, "RelationHandler"}, {700290, "RelationHandler"},
      {700291, "RelationHandler"}, {700293, "RelationHandler"}, {700295, "RelationHandler"},
      {700296, "RelationHandler"}, {700297, "RelationHandler"}, {700298, "RelationHandler"},
      {700307, "UpdateSMSStatusHandler"}, {700339, "PraiseNewsHandler"},
      {700340, "PraiseNewsHandler"}, {700341, "NewsCommentHandler"}, {700342, "NewsCommentHandler"},
      {700344, "ShareNewsHandler"}, {700345, "ShareNewsHandler"}, {700346, "ShareNewsHandler"},
      {700347, "ShareNewsHandler"}, {700348, "ShareNewsHandler"}, {700377, "NoticeHandler"},
      {700420, "SendGiftHandler"}, {700421, "SendGiftHandler"}, {700423, "SendGiftHandler"},
      {700426, "UpdateChannelHandler"}, {700451, "VideoUploadHandler"}, {700465, "PMSMSHandler"},
      {700467, "UpdateSMSStatusHandler"}, {700469, "PMSMSRequestHandler"},
      {700474, "UploadAddressbookHandler"}, {700515, "PartTimeJobHandler"},
      {700518, "PartTimeJobHandler"}, {700527, "RecommandHandler"}, {700529, "PhotoWallHandler"},
      {700531, "NewsCommentHandler"}, {700534, "GroupAnnouncementHandler"},
      {700535, "SupportHandler"}, {700565, "UpdateSMSStatusHandler"},
      {700573, "PutResourceHandler"}, {700586, "RankHandler"}, {700587, "RankHandler"},
      {700588, "RankHandler"}, {700606, "SendGiftHandler"}, {700607, "SendGiftHandler"},
      {700412, "AppPushHandler"}, {700519, "ConcernedSchoolHandler"},
      {700604, "ChangePasswordHandler"}, {700016, "ResetPwdHandler"},
  };
  // The dispatcher's own methods: accounts, students and the school directory.
  const std::set<int> ownRows = {700002, 700007, 700030, 700031, 700032, 700033, 700034, 700037, 700038, 700040,
                                 700044, 700045, 700046, 700059, 700060, 700061, 700063, 700064,
                                 700066, 700067, 700069, 700070, 700072, 700073, 700173};
  // Table objects and the engine: notices read, announcement save, theater lists, engine calls.
  const std::set<int> tableRows = {53,     700018, 700120, 700132, 700436, 700437, 700438, 700439,
                                   700440, 700441, 700442, 700443, 700444, 700445, 700446,
                                   700447, 700449, 700450, 700456, 700464, 700537, 700570};
  const std::set<int> rebroadcastRows = {700088, 700089, 700096};
  const std::set<int> ignoredRows = {700470, 700579};

  std::map<Kind, std::size_t> seen;
  for (const auto& row : MessageRoutes::rows()) {
    SCOPED_TRACE(row.type);
    ++seen[row.kind];
    EXPECT_EQ(row.handlerClass != nullptr, row.kind == Kind::Handler);
    EXPECT_EQ(static_cast<bool>(row.action), row.kind != Kind::Rebroadcast && row.kind != Kind::Own);
    EXPECT_EQ(static_cast<bool>(row.own), row.kind == Kind::Own);
    switch (row.kind) {
      case Kind::PlainGet:
        engine->calls.clear();
        Global::sendMessage(row.type, "https://api.test/list");
        EXPECT_EQ(engine->calls, (Events{base::format("GET https://api.test/list %d", row.type)}));
        break;
      case Kind::Handler: {
        const base::Class* cls = row.handlerClass();
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->name(), handlerRows.count(row.type) ? handlerRows.at(row.type) : "?");
        EXPECT_EQ(base::Class::named(cls->name()), cls) << "an outcome finds its class by name";
        EXPECT_TRUE(cls->isSubclassOfClass(TaskOutcomeHandler::staticClass()));
        break;
      }
      case Kind::Table: EXPECT_EQ(tableRows.count(row.type), 1u); break;
      case Kind::Rebroadcast: EXPECT_EQ(rebroadcastRows.count(row.type), 1u); break;
      case Kind::Ignored: EXPECT_EQ(ignoredRows.count(row.type), 1u); break;
      case Kind::Own: EXPECT_EQ(ownRows.count(row.type), 1u); break;
    }
  }
  EXPECT_EQ(seen[Kind::PlainGet], 181u);
  EXPECT_EQ(seen[Kind::Handler], handlerRows.size());
  EXPECT_EQ(seen[Kind::Table], tableRows.size());
  EXPECT_EQ(seen[Kind::Rebroadcast], rebroadcastRows.size());
  EXPECT_EQ(seen[Kind::Ignored], ignoredRows.size());
  EXPECT_EQ(seen[Kind::Own], ownRows.size());
}

TEST_F(HandlerChainTest, RebroadcastTypesGoBackToTheScreens) {
  class Catcher : public BaseViewController {
   public:
    bool handleMessage(int type, int result, base::Value arg) override {
      seen.push_back(base::format("%d %d %@", type, result, arg));
      return false;
    }
    Events seen;
  };
  auto screen = base::make<Catcher>();
  Global::sendMessage(700089, "payload");
  EXPECT_TRUE(screen->seen.empty());
  env.runUntilIdle();
  EXPECT_EQ(screen->seen, (Events{"700089 0 payload"}));
}

TEST_F(HandlerChainTest, AHandlerCreatedLaterReplacesTheFirst) {
  class Second : public TabrinMessageHandler {
   public:
    using TabrinMessageHandler::customHandleMessage;
    base::Value customHandleMessage(int type, base::Value, TaskHook) override {
      return base::Value(type);
    }
  };
  auto second = base::make<Second>();
  EXPECT_EQ(Global::sendMessageSync(700112, "https://api/x").intValue(), 700112);
  EXPECT_TRUE(engine->calls.empty()) << "the first handler is no longer asked";
}

TEST_F(HandlerChainTest, AClassThatIsNoPluginIsRefusedWithTheLogLine) {
  std::vector<std::string> lines;
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Error) lines.push_back(line);
  });
  auto p1 = plugin("P1");
  EXPECT_FALSE(TabrinAppDelegate::addExtension("NotAPlugin"));
  EXPECT_FALSE(TabrinAppDelegate::addExtension(BaseViewController::staticClass()));
  EXPECT_TRUE(TabrinAppDelegate::addExtension("P1")) << "a plug-in added twice is asked twice";
  base::Logger::setSink({});

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("): Loading extension error : NotAPlugin")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("): Loading extension error : BaseViewController")) << lines[1];
  ASSERT_EQ(TabrinAppDelegate::extensionArray().size(), 2u);
  Global::sendMessage(700004, {});
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local", "P1:get", "P1:local"}));
}

TEST(TFMessageTest, DescriptionShowsTheTypeInEightHexDigits) {
  auto message = TFMessage::messageWithTaskMsg(700112, "u");
  message->setReturnResult(base::Value(3));
  EXPECT_EQ(message->description(), "taskMsg:000aaed0, argument:u, returnResult:3");
  EXPECT_EQ(TFMessage(-1).description(), "taskMsg:ffffffff, argument:(null), returnResult:(null)");
}

}  // namespace
