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
#include "TabrinFoundation/TabrinExtensionTesting.h"

namespace handler_chain_test {
namespace {

using Events = std::vector<std::string>;

// Records what the chain asks of the request engine; runs the hook as the engine does.
class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  // Runs the hook before returning, so a test can check its effect right after sendMessage(). A
  // hook may be empty and is tested first.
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
  // Takes the mark without recording it, so it cannot upset the comparisons of calls.
  void setVersionMark(const std::string&) override {}
  // The fixed answer lets the routes test see that this value travels back to the synchronous
  // sender.
  base::Value searchSynAfterWithURL(const base::Value& url) override {
    calls.push_back(base::format("after %@", url));
    return base::Value("1400000000000");
  }
  // One list for every kind of call, so the order between them shows too. It grows until a test
  // clears it.
  Events calls;
};

// A plug-in that answers the two questions as configured and logs being asked.
class ProbeExtension : public TabrinExtension {
 public:
  // The log is borrowed, not owned, and must outlive the plug-in. Probes given the same log write
  // into one sequence, which shows the order across plug-ins.
  ProbeExtension(std::string name, Events* log) : name_(std::move(name)), log_(log) {}
  std::string extensionName() const override { return name_; }
  int extensionID() const override { return 99; }
  // Logs before it answers, so a question answered with "no" is seen as well.
  bool autoHttpGetTaskMsg(int type) override {
    log_->push_back(name_ + ":get");
    return getTypes.count(type) != 0;
  }
  // The return value says whether the message was taken; the result is separate. With an empty
  // result the message is taken but no return value is set.
  bool handleResourceMessage(TFMessage& message) override {
    log_->push_back(name_ + ":local");
    if (localTypes.count(message.taskMsg()) == 0) return false;
    if (result) message.setReturnResult(result);
    return true;
  }
  // Public and read at each question, so a test can change the answers after the plug-in has been
  // added.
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
  // Starts from an empty chain: what other code registered is taken out first, so only plug-ins
  // added by the test are asked. The recording engine is in place before the handler exists.
  // Creating the handler is enough to make it the receiver of sent messages.
  void SetUp() override {
    Global::resetForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinExtension::unregisterAllForTesting();
    RequestEngineCalls::setBackendForTesting(engine);
    handler = base::make<CampusMessageHandle>();
  }
  // Undoes SetUp(): the recording engine is withdrawn and the plug-ins that were unregistered come
  // back, since tests later in the same process may rely on them.
  void TearDown() override {
    RequestEngineCalls::setBackendForTesting(nullptr);
    TabrinAppDelegate::removeAllExtensionsForTesting();
    restoreRegisteredExtensionsForTesting();
    Global::resetForTesting();
  }

  // Plug-ins are asked in the order in which they are added here. The returned pointer is the same
  // object that is in the chain, so its answers can still be set.
  std::shared_ptr<ProbeExtension> plugin(const std::string& name) {
    auto p = std::make_shared<ProbeExtension>(name, &asked);
    TabrinAppDelegate::addExtension(p);
    return p;
  }

  // Declared first, so it is made before the other members and destroyed after them.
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
  // P1 declines both questions, P2 takes the GET, and P3 is never reached.
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local", "P2:get"}));
  EXPECT_EQ(engine->calls, (Events{"GET https://api/1/pm 100001"}));
  EXPECT_EQ(hooks, 1) << "the hook reaches the engine with the GET";
}

TEST_F(HandlerChainTest, LocalHandlingReturnsThePluginsResult) {
  auto p1 = plugin("P1");
  auto p2 = plugin("P2");
  p1->localTypes = {200003};
  p1->result = base::Value::array({"row"});
  // P2 leaves no trace in the log: the walk stops at the first plug-in that handles the message,
  // and nothing goes to the engine.
  EXPECT_EQ(Global::sendMessageSync(200003, {}), base::Value::array({"row"}));
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local"}));

  // Handled locally without a result: the synchronous sender gets nil.
  p1->result = {};
  EXPECT_TRUE(Global::sendMessageSync(200003, {}).isNil());
  EXPECT_TRUE(engine->calls.empty());
}

TEST_F(HandlerChainTest, WhatNoPluginTakesGoesToTheCoreDispatcher) {
  auto p1 = plugin("P1");
  // This plug-in overrides neither question. That the GET still arrives below shows that the
  // inherited answers are both "no"; it does not log, so only P1 appears in the list.
  TabrinAppDelegate::addExtension(std::make_shared<SilentExtension>());
  int hooks = 0;
  Global::sendMessage(700112, "https://api/7/notice", [&hooks] { ++hooks; });
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local"}));
  EXPECT_EQ(engine->calls, (Events{"GET https://api/7/notice 700112"}));
  EXPECT_EQ(hooks, 1);
}

TEST_F(HandlerChainTest, EmptyPluginListReachesTheCoreDispatcher) {
  // If a plug-in were left over, the test would no longer show what an empty list does.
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
  // Each line gives the type, its argument, the expected engine calls and the answer to the
  // sender. Type 53 wants an array of task key and refresh type: the text "700373" reaches the
  // engine as a number, while one element or a plain text leads to no call.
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
  // Stored in memory and on disk, so that afterwards the two can be told apart: the memory count
  // must fall to 0 while the picture still counts as cached.
  ASSERT_TRUE(cache->store("https://dl/a.jpg", std::string("jpeg bytes"), /*toDisk=*/true));
  ASSERT_EQ(cache->memoryCount(), 1u);
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgEnteredBackground, base::Value()).isNil());
  EXPECT_EQ(cache->memoryCount(), 0u);
  EXPECT_TRUE(cache->isCached("https://dl/a.jpg")) << "the file stays";
  EXPECT_TRUE(engine->calls.empty());
  // The cache is shared by the whole process, so the file would otherwise still be there for later
  // tests.
  cache->clearDisk();
}

TEST_F(HandlerChainTest, PlainGetSetIsTheCoresDataNotAGuess) {
  // The exact size catches a type added or dropped by accident. A wanted change has to be made
  // here and in the count at the end of the row test below.
  EXPECT_EQ(CampusMessageHandle::plainGetTypes().size(), 183u);
  for (int type : {700000, 700112, 700286, 700575, 700612}) EXPECT_TRUE(CampusMessageHandle::isPlainGetType(type));
  for (int type : {700116, 700120, 700570, 700002, 53}) EXPECT_FALSE(CampusMessageHandle::isPlainGetType(type));
}

// Every registered row keeps the shape of its kind and does what its kind does; which kind and
// class each type has is CoreMessageTable_test's table.
TEST_F(HandlerChainTest, EveryRegisteredRowKeepsTheShapeOfItsKind) {
  using Kind = MessageRoutes::Kind;
  EXPECT_EQ(MessageRoutes::refusedCount(), 0u) << "a type was registered twice";
  std::map<Kind, std::size_t> seen;
  for (const auto& row : MessageRoutes::rows()) {
    SCOPED_TRACE(row.type);
    ++seen[row.kind];
    // The kind decides which fields are filled: a handler row has a class or a class name and
    // other rows have neither. An action is missing only for rebroadcast and own rows, and the own
    // function is present only for own rows.
    EXPECT_EQ(row.handlerClass != nullptr || row.handlerName != nullptr, row.kind == Kind::Handler);
    EXPECT_EQ(static_cast<bool>(row.action), row.kind != Kind::Rebroadcast && row.kind != Kind::Own);
    EXPECT_EQ(static_cast<bool>(row.own), row.kind == Kind::Own);
    switch (row.kind) {
      case Kind::PlainGet:
        // No plug-in is added in this test, so each message goes straight to the core dispatcher.
        // Clearing first leaves just this row's call to compare.
        engine->calls.clear();
        Global::sendMessage(row.type, "https://api.test/list");
        EXPECT_EQ(engine->calls, (Events{base::format("GET https://api.test/list %d", row.type)}));
        break;
      case Kind::Handler: {
        // A row that names its class finds it when its feature arrives.
        if (!row.handlerClass) break;
        const base::Class* cls = row.handlerClass();
        ASSERT_NE(cls, nullptr);
        // Compares pointers: the name must lead back to the very same class object, not merely to
        // one with an equal name.
        EXPECT_EQ(base::Class::named(cls->name()), cls) << "an outcome finds its class by name";
        EXPECT_TRUE(cls->isSubclassOfClass(TaskOutcomeHandler::staticClass()));
        break;
      }
      default:
        break;
    }
  }
  EXPECT_EQ(seen[Kind::PlainGet], 183u);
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
  // Creating the screen is all it takes to receive messages here; it must stay alive until the
  // queue has run.
  auto screen = base::make<Catcher>();
  Global::sendMessage(700089, "payload");
  // Delivery is queued: nothing has arrived when sendMessage() returns, only after the idle run.
  // The 0 in the record is the result code.
  EXPECT_TRUE(screen->seen.empty());
  env.runUntilIdle();
  EXPECT_EQ(screen->seen, (Events{"700089 0 payload"}));
}

TEST_F(HandlerChainTest, AHandlerCreatedLaterReplacesTheFirst) {
  class Second : public TabrinMessageHandler {
   public:
    using TabrinMessageHandler::customHandleMessage;
    // Answers with the type itself, a value the core dispatcher would not give for 700112: that
    // one would record a GET instead.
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
  // The sink holds a reference to the local list, so it has to be reset before the test returns.
  // That is done below, ahead of the first ASSERT that could leave early.
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Error) lines.push_back(line);
  });
  auto p1 = plugin("P1");
  EXPECT_FALSE(TabrinAppDelegate::addExtension("NotAPlugin"));
  EXPECT_FALSE(TabrinAppDelegate::addExtension(BaseViewController::staticClass()));
  // A name works for a plug-in that is already known, and nothing filters duplicates: the list
  // then has two entries, and one message yields four questions.
  EXPECT_TRUE(TabrinAppDelegate::addExtension("P1")) << "a plug-in added twice is asked twice";
  base::Logger::setSink({});

  ASSERT_EQ(lines.size(), 2u);
  // Only the end of the line is compared, because the text before it is the logger's own.
  EXPECT_TRUE(lines[0].ends_with("): Loading extension error : NotAPlugin")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("): Loading extension error : BaseViewController")) << lines[1];
  ASSERT_EQ(TabrinAppDelegate::extensionArray().size(), 2u);
  // The core has no route for this type, so the log of questions is the only effect.
  Global::sendMessage(700004, {});
  EXPECT_EQ(asked, (Events{"P1:get", "P1:local", "P1:get", "P1:local"}));
}

TEST(TFMessageTest, DescriptionShowsTheTypeInEightHexDigits) {
  auto message = TFMessage::messageWithTaskMsg(700112, "u");
  message->setReturnResult(base::Value(3));
  // 700112 is aaed0 in hexadecimal, padded with zeros to eight digits. The second case shows that
  // -1 prints as its 32 bits without a sign, and that nil values print as "(null)".
  EXPECT_EQ(message->description(), "taskMsg:000aaed0, argument:u, returnResult:3");
  EXPECT_EQ(TFMessage(-1).description(), "taskMsg:ffffffff, argument:(null), returnResult:(null)");
}

}  // namespace
}  // namespace handler_chain_test
