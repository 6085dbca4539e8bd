// The message bus: screen registry, result walks, and sending task messages across threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace bus_test {
namespace {

using Events = std::vector<std::string>;

// A screen that writes every bus call into a shared event list and claims what it is told.
class ProbeScreen : public BaseViewController {
  BASE_DECLARE_CLASS(ProbeScreen)

 public:
  std::string name;
  // Not owned, and may stay null, in which case record() does nothing. screen() points it at the
  // fixture's list, so calls to several screens land in one sequence and their relative order can
  // be checked.
  Events* events = nullptr;
  // The answer handleMessage gives. True ends a broadcast at this screen, so older screens are not
  // offered the message.
  bool claims = false;
  bool claimsWebProxy = false;
  // Runs inside handleMessage, after the call is recorded and before the claim is returned. Tests
  // use it to open or destroy screens in the middle of a walk.
  std::function<void()> onHandle;

  void PreProcessMessage(int type, int result, base::Value arg) override {
    // The base class step still runs here, whereas the handle, web and post overrides replace the
    // base behaviour entirely.
    BaseViewController::PreProcessMessage(type, result, arg);
    record("pre", type);
  }
  bool handleMessage(int type, int, base::Value) override {
    record("handle", type);
    if (onHandle) onHandle();
    return claims;
  }
  void PostProcessMessage(int type, int, base::Value) override { record("post", type); }
  bool handleWebProxy(int type, base::Value) override {
    record("web", type);
    return claimsWebProxy;
  }

 private:
  // Builds entries as name:step:type, so a pre-process call for 700112 on screen C becomes
  // "C:pre:700112".
  void record(const char* what, int type) {
    if (events) events->push_back(base::format("%@:%s:%d", name, what, type));
  }
};

// A second screen class, for the class look-ups.
class OtherScreen : public ProbeScreen {
  BASE_DECLARE_CLASS(OtherScreen)
};

BASE_REGISTER_CLASS(ProbeScreen, BaseViewController)
BASE_REGISTER_CLASS(OtherScreen, ProbeScreen)

// A handler that records what reaches it and on which thread.
class RecordingHandle : public MessageHandle {
  BASE_DECLARE_CLASS(RecordingHandle)

 public:
  using MessageHandle::handMessage;
  // The type and thread are noted before the hook runs. The hook may be empty, hence the check.
  // The returned text carries both inputs: type 700120 with "x" gives "result of 700120 with x".
  base::Value handMessage(int type, base::Value arg, TaskHook hook) override {
    types.push_back(type);
    onMain.push_back(base::MainLoop::isMainThread());
    if (hook) hook();
    return base::Value(base::format("result of %d with %@", type, arg));
  }
  std::vector<int> types;
  // Runs parallel to types: onMain[i] tells whether the message in types[i] arrived on the main
  // thread.
  std::vector<bool> onMain;
};

BASE_REGISTER_CLASS(RecordingHandle, MessageHandle)

class BusTest : public ::testing::Test {
 protected:
  // The registry is global and outlives a test. Its root is fixed by the first screen registered,
  // so a leftover from an earlier test would take the place of this test's A.
  void SetUp() override { Global::resetForTesting(); }
  void TearDown() override {
    Global::resetForTesting();
    // An empty sink also drops a lambda that refers to a test's local variables, which are gone by
    // now.
    base::Logger::setSink({});
  }

  // Creating the object already registers it with the bus, so tests do not call addController for
  // it. The order of screen() calls is therefore the registration order: the first becomes the
  // root and the last is the newest. The caller's pointer is what keeps the screen alive.
  template <class T = ProbeScreen>
  std::shared_ptr<T> screen(const std::string& name, bool claims = false) {
    auto s = base::make<T>();
    s->name = name;
    s->events = &events;
    s->claims = claims;
    return s;
  }

  base::test::TaskEnvironment env;
  Events events;
};

TEST_F(BusTest, BroadcastOffersNewestFirstThenRootPostProcessesOnce) {
  // Declarators in one declaration are initialised left to right, so A is the root and C the
  // newest.
  auto a = screen("A"), b = screen("B"), c = screen("C");
  Global::sendMessageToControllers(700112, 0, "reply");
  EXPECT_TRUE(events.empty()) << "a broadcast is always deferred, even from the main thread";
  env.runUntilIdle();
  // No screen claims the message, so each gets pre and handle as a pair before the walk moves to
  // the next older one. Only the root A gets the post step, once, at the end.
  EXPECT_EQ(events, (Events{"C:pre:700112", "C:handle:700112", "B:pre:700112",
                            "B:handle:700112", "A:pre:700112", "A:handle:700112",
                            "A:post:700112"}));
}

TEST_F(BusTest, ClaimingStopsTheWalkButRootStillPostProcesses) {
  auto a = screen("A"), b = screen("B", /*claims=*/true), c = screen("C");
  Global::sendMessageToControllers(5, -1, {});
  env.runUntilIdle();
  // B claims, so A gets neither pre nor handle. Its post entry comes from being the root, not from
  // being offered the message.
  EXPECT_EQ(events, (Events{"C:pre:5", "C:handle:5", "B:pre:5", "B:handle:5", "A:post:5"}));
}

TEST_F(BusTest, WebProxyTypesReachOnlyHandleWebProxy) {
  for (int type : {700617, 700618, 700619, 700620}) {
    SCOPED_TRACE(type);
    events.clear();
    // Each pass needs its own A as the root, so the registry is cleared before new screens are
    // made.
    Global::resetForTesting();
    auto a = screen("A"), b = screen("B");
    Global::sendMessageToControllers(type, 0, {});
    env.runUntilIdle();
    EXPECT_EQ(events, (Events{base::format("B:web:%d", type), base::format("A:web:%d", type),
                              base::format("A:post:%d", type)}));
  }
  // The two neighbours of the range: 700617 to 700620 are web proxy types, 700616 and 700621 are
  // not.
  EXPECT_FALSE(Global::isWebProxyMessage(700616));
  EXPECT_FALSE(Global::isWebProxyMessage(700621));
}

TEST_F(BusTest, WebPageTypeIsOfferedToTheBridgeFirstAndItsClaimEndsTheWalk) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  Global::sendMessageToControllers(700002, 0, {});
  env.runUntilIdle();
  // Unlike the four proxy types, 700002 takes both routes: each screen is asked through
  // handleWebProxy first and, if that does not claim it, goes on to pre and handle.
  EXPECT_EQ(events, (Events{"C:web:700002", "C:pre:700002", "C:handle:700002", "B:web:700002",
                            "B:pre:700002", "B:handle:700002", "A:web:700002", "A:pre:700002",
                            "A:handle:700002", "A:post:700002"}));

  events.clear();
  // A claim through handleWebProxy skips B's own pre and handle as well as the older A. The root's
  // post step still follows.
  b->claimsWebProxy = true;
  Global::sendMessageToControllers(700002, 0, {});
  env.runUntilIdle();
  EXPECT_EQ(events, (Events{"C:web:700002", "C:pre:700002", "C:handle:700002", "B:web:700002",
                            "A:post:700002"}));
}

TEST_F(BusTest, RootIsTheFirstScreenEverRegisteredAndNeverChanges) {
  auto a = screen("A");
  // Removal only takes A out of the walk. The object is still alive here and stays the root.
  Global::removeController(a.get());
  auto b = screen("B");
  EXPECT_EQ(Global::rootController(), a);
  EXPECT_EQ(Global::getController(), a) << "with screens registered, none gives the root";

  Global::sendMessageToControllers(7, 0, {});
  env.runUntilIdle();
  // A is no longer offered the message, yet it still post-processes it as the root.
  EXPECT_EQ(events, (Events{"B:pre:7", "B:handle:7", "A:post:7"}));
}

TEST_F(BusTest, NothingIsDeliveredWhileNoScreenIsRegistered) {
  auto a = screen("A");
  Global::removeController(a.get());
  // A is still alive, but with an empty registry the look-up gives null instead of falling back to
  // the root.
  EXPECT_EQ(Global::getController(), nullptr);
  Global::sendMessageToControllers(7, 0, {});
  Global::sendMessageToRootController(8, 0, {});
  env.runUntilIdle();
  EXPECT_TRUE(events.empty());
}

TEST_F(BusTest, ScreensThatGoAwayDuringAWalkAreSkipped) {
  auto a = screen("A");
  auto b = screen("B");
  auto c = screen("C");
  auto d = screen("D");
  // D closes B and C while the walk is at D; a screen opened now is not offered this result.
  std::shared_ptr<ProbeScreen> late;
  // Captures by reference, so the resets destroy the real screens: the registry does not keep them
  // alive. The new screen is stored in late so that it survives the hook.
  d->onHandle = [&] {
    b.reset();
    c.reset();
    late = screen("late");
  };
  Global::sendMessageToControllers(9, 0, {});
  env.runUntilIdle();
  EXPECT_EQ(events, (Events{"D:pre:9", "D:handle:9", "A:pre:9", "A:handle:9", "A:post:9"}));
  // A, D and late remain. B and C left the count by being destroyed, without a removeController
  // call.
  EXPECT_EQ(Global::controllerCount(), 3u);

  // The newest closes the root and everything else: nothing is read past the end.
  events.clear();
  // Destroys the older screens, root included, while late is still handling the message. With the
  // root gone there is also no post entry.
  late->onHandle = [&] {
    a.reset();
    d.reset();
  };
  Global::sendMessageToControllers(10, 0, {});
  env.runUntilIdle();
  EXPECT_EQ(events, (Events{"late:pre:10", "late:handle:10"}));
}

TEST_F(BusTest, ScreenRegisteredTwiceIsOfferedTwiceAndRemovedByOneCall) {
  auto a = screen("A");
  auto b = screen("B");
  // b was registered when it was made, so this adds a second entry for the same screen. The walk
  // then has three stops: B, B, A.
  Global::addController(b);
  Global::sendMessageToControllers(3, 0, {});
  env.runUntilIdle();
  EXPECT_EQ(events, (Events{"B:pre:3", "B:handle:3", "B:pre:3", "B:handle:3", "A:pre:3",
                            "A:handle:3", "A:post:3"}));
  Global::removeController(b.get());
  // Both entries of B went with the single removal, leaving only A.
  EXPECT_EQ(Global::controllerCount(), 1u);
}

TEST_F(BusTest, ClassLookUpFindsTheNewestOfTheClassElseTheRoot) {
  auto root = screen("root");
  auto first = screen<OtherScreen>("first");
  auto plain = screen("plain");
  auto second = screen<OtherScreen>("second");
  EXPECT_EQ(Global::getController(OtherScreen::staticClass()), second);
  EXPECT_EQ(Global::getController(ProbeScreen::staticClass()), second) << "subclasses count";
  EXPECT_TRUE(Global::findController(OtherScreen::staticClass()));

  // Leaves only root and plain, neither of them an OtherScreen. findController reports the miss,
  // while getController falls back to the root rather than to plain, the newest.
  second.reset();
  first.reset();
  EXPECT_FALSE(Global::findController(OtherScreen::staticClass()));
  EXPECT_EQ(Global::getController(OtherScreen::staticClass()), root);
}

TEST_F(BusTest, ResultToTheRootAloneOrToOneScreen) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  Global::sendMessageToRootController(20, 0, {});
  env.runUntilIdle();
  EXPECT_EQ(events, (Events{"A:pre:20", "A:handle:20", "A:post:20"}));

  events.clear();
  b->claims = true;  // the answer is not looked at
  // Delivery is to B alone, but the post step still goes to the root A, even though B claims.
  Global::sendMessageToController(b, 21, 0, {});
  env.runUntilIdle();
  EXPECT_EQ(events, (Events{"B:pre:21", "B:handle:21", "A:post:21"}));

  events.clear();
  Global::sendMessageToController(c, 22, 0, {});
  // The send is deferred, so C can be removed before delivery. C itself is still alive; being
  // unregistered is enough to drop the message, including the root's post step.
  Global::removeController(c.get());
  env.runUntilIdle();
  EXPECT_TRUE(events.empty()) << "a screen no longer registered gets nothing";
}

TEST_F(BusTest, SyncSendOnMainReturnsTheHandlersResult) {
  auto handler = base::make<RecordingHandle>();
  // Making the handler is enough to install it. The result comes back directly, with no turn of
  // the main loop.
  EXPECT_EQ(Global::sendMessageSync(700120, "x").stringValue(), "result of 700120 with x");
}

TEST_F(BusTest, SyncSendOffTheMainThreadIsRefusedWithTheWarningLine) {
  auto handler = base::make<RecordingHandle>();
  std::vector<std::string> lines;
  // The sink is called from the worker threads, so access to lines is guarded.
  std::mutex linesMutex;
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(linesMutex);
    if (level == base::LogLevel::Warn) lines.push_back(line);
  });
  // Starts with a non-nil value, so the later nil check proves that the refused call returned nil
  // and not that the assignment was skipped.
  base::Value result = base::Value("untouched");
  std::thread worker([&] { result = Global::sendMessageSync(700120, {}); });
  worker.join();
  // A screen's own synchronous send follows the same rule (it used to abort debug builds).
  auto probe = screen("P");
  base::Value fromScreen = base::Value("untouched");
  std::thread screenWorker([&] { fromScreen = probe->sendMessageSync(700120, {}); });
  screenWorker.join();
  base::Logger::setSink({});

  EXPECT_TRUE(result.isNil());
  EXPECT_TRUE(fromScreen.isNil());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], lines[0]) << "the screen's send is refused with the bus's line";
  // "<WARN>(<source line>):  send message isnot main thread!!!!!", two blanks after the colon.
  const std::string& line = lines[0];
  const std::string tail = "):  send message isnot main thread!!!!!";
  ASSERT_TRUE(line.starts_with("<WARN>(") && line.ends_with(tail)) << line;
  // The prefix "<WARN>(" is 7 characters long. Cutting it and the tail leaves the line number:
  // "<WARN>(12)" followed by the rest of the tail would give "12".
  const std::string number = line.substr(7, line.size() - 7 - tail.size());
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
  // Gives a wrongly deferred message the chance to arrive before checking that the handler got
  // none.
  env.runUntilIdle();
  EXPECT_TRUE(handler->types.empty()) << "the message is not sent";
}

TEST_F(BusTest, AsyncSendFromAWorkerArrivesOnMainInOrderWithItsHook) {
  auto handler = base::make<RecordingHandle>();
  std::atomic<int> hooksRun{0};
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      Global::sendMessage(1000 + i, base::Value::dictionary({{"i", i}}), [&hooksRun] { ++hooksRun; });
    }
  });
  worker.join();
  // The join guarantees that all 50 sends have returned, so an empty list here shows they are
  // queued and not merely late.
  EXPECT_TRUE(handler->types.empty()) << "deferred to the main loop";
  env.runUntilIdle();
  ASSERT_EQ(handler->types.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    // Types run from 1000 to 1049 in sending order, so a lost, repeated or swapped message shows
    // up at its index.
    EXPECT_EQ(handler->types[i], 1000 + i);
    EXPECT_TRUE(handler->onMain[i]);
  }
  EXPECT_EQ(hooksRun.load(), 50);
}

TEST_F(BusTest, AsyncSendOnMainRunsBeforeReturning) {
  auto handler = base::make<RecordingHandle>();
  Global::sendMessage(42, {});
  // The main loop is not run here: on the main thread a task message is handled within the call,
  // unlike a broadcast to screens, which is deferred.
  EXPECT_EQ(handler->types, std::vector<int>{42});
}

TEST_F(BusTest, MessagesSentWithoutAHandlerAreLost) {
  Global::sendMessage(1, {});
  std::thread worker([] { Global::sendMessage(2, {}); });
  worker.join();
  EXPECT_TRUE(Global::sendMessageSync(3, {}).isNil());
  // The worker's message could still be waiting for the main loop at this point. That it does not
  // reach this handler shows that a handler must exist when the message is sent, not just when the
  // loop runs.
  auto handler = base::make<RecordingHandle>();  // registered only now
  env.runUntilIdle();
  EXPECT_TRUE(handler->types.empty());
}

TEST_F(BusTest, TheBusDoesNotKeepTheHandlerAlive) {
  auto handler = base::make<RecordingHandle>();
  EXPECT_EQ(Global::messageHandle(), handler);
  handler.reset();
  EXPECT_EQ(Global::messageHandle(), nullptr);
}

// The registry, the base screen's registration and the session's setters are main-thread only:
// in Debug builds a call from another thread aborts at once instead of racing.
TEST_F(BusTest, MainThreadOnlyCallsAbortOffTheMainThread) {
  // This style runs the test binary again for each death check instead of continuing in a plain
  // fork, which matters because the checked statement starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto probe = screen("P");
  auto session = CampusSingleton::sharedInstance();
  // Each name doubles as the start of the expected abort text, so it must match what the failing
  // check prints. Making a screen is listed as didInit because that is where it registers.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"addController", [&] { Global::addController(probe); }},
      {"controllerCount", [] { (void)Global::controllerCount(); }},
      {"getController", [] { (void)Global::getController(); }},
      {"didInit", [] { (void)base::make<ProbeScreen>(); }},
      {"setAccount", [&] { session->setAccount(base::Value::dictionary()); }},
      {"setStudent", [&] { session->setStudent(base::Value::dictionary()); }},
  };
  for (const auto& [name, call] : calls) {
    // The aborting call runs in a child process, so the registry and session of this process are
    // untouched by it.
    EXPECT_DEATH(std::thread(call).join(), std::string(name) + ".*must run on the main thread")
        << name;
    call();  // the same call on the main thread is fine
  }
  // Gives up the test's own reference before the shared instance is released.
  session.reset();
  CampusSingleton::releaseInstance();
}

}  // namespace
}  // namespace bus_test
