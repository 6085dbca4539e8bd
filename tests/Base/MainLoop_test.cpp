#include "Platform/Base/MainLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Timer.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace base {
namespace main_loop_test {
namespace {

class MainLoopTest : public ::testing::Test {
 protected:
  MainLoop& loop() { return MainLoop::current(); }
  // Records the order in which tasks ran.
  MainLoop::Task record(std::string name) {
    return [this, name] { log.push_back(name); };
  }
  double elapsedWall() const { return Clock::now() - Clock::kVirtualWallStart; }

  test::TaskEnvironment env;
  std::vector<std::string> log;
};

TEST_F(MainLoopTest, PostedTasksRunInFifoOrderAndDelayedOnesByDueTimeThenFifo) {
  loop().postDelayed(1.0, record("d1-first"));
  loop().postDelayed(0.5, record("d0.5"));
  loop().postDelayed(1.0, record("d1-second"));
  loop().post(record("p1"));
  loop().post(record("p2"));
  env.fastForwardBy(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"p1", "p2", "d0.5", "d1-first", "d1-second"}));
}

TEST_F(MainLoopTest, ZeroDelayCallsNeverRunSynchronouslyAndWaitForQueuedWork) {
  auto owner = std::make_shared<int>(0);
  loop().post(record("queued-before"));
  loop().post([this, owner] {
    log.push_back("a");
    loop().post(record("posted-by-a"));
    loop().performAfterDelay(owner, 0.0, record("zero-delay-by-a"));
    loop().postDelayed(-3.0, record("negative-delay-by-a"));
    log.push_back("a-end");
  });
  loop().post(record("queued-after"));
  EXPECT_TRUE(log.empty());

  // One turn runs what was queued when it started, nothing posted during it.
  EXPECT_TRUE(loop().runOnce(false));
  EXPECT_EQ(log, (std::vector<std::string>{"queued-before", "a", "a-end", "queued-after"}));
  loop().runOnce(false);
  EXPECT_EQ(log, (std::vector<std::string>{"queued-before", "a", "a-end", "queued-after",
                                           "posted-by-a", "zero-delay-by-a",
                                           "negative-delay-by-a"}));
  EXPECT_FALSE(loop().runOnce(false));
}

TEST_F(MainLoopTest, DelayedCallRunsAtItsDueTimeNotBefore) {
  loop().postDelayed(1.0, record("one-second"));
  env.fastForwardBy(0.75);
  EXPECT_TRUE(log.empty());
  env.fastForwardBy(0.25);
  EXPECT_EQ(log, std::vector<std::string>{"one-second"});
}

TEST_F(MainLoopTest, CancelByOwnerAndByKeyRemovesOnlyThoseCalls) {
  struct Case {
    const char* what;
    bool byKey;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"owner and key", true, {"a/other", "b/tap"}},
      {"owner only", false, {"b/tap"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    loop().performAfterDelay(a, 0.3, record("a/tap"), "tap");
    loop().performAfterDelay(a, 0.0, record("a/tap-now"), "tap");
    loop().performAfterDelay(a, 0.3, record("a/other"), "other");
    loop().performAfterDelay(b, 0.3, record("b/tap"), "tap");
    if (c.byKey) {
      loop().cancelPreviousPerformRequests(a, "tap");
    } else {
      loop().cancelPreviousPerformRequests(a);
    }
    env.fastForwardBy(1.0);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(MainLoopTest, CallWhoseOwnerIsGoneDoesNotRunAndReleasesItsCaptures) {
  auto owner = std::make_shared<int>(7);
  auto capture = std::make_shared<int>(0);
  loop().performAfterDelay(owner, 1.0, [this, capture] { log.push_back("ran"); });
  loop().post(owner, record("posted-with-owner"));
  owner.reset();
  env.fastForwardBy(2.0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(capture.use_count(), 1);
}

TEST_F(MainLoopTest, OwnerStaysAliveWhileItsCallRuns) {
  auto owner = std::make_shared<std::string>("alive");
  std::weak_ptr<std::string> weak = owner;
  std::string seen;
  loop().post(owner, [&] {
    owner.reset();  // the last outside reference goes while the call runs
    auto still = weak.lock();
    seen = still ? *still : "gone";
  });
  env.runUntilIdle();
  EXPECT_EQ(seen, "alive");
  EXPECT_TRUE(weak.expired());
}

TEST_F(MainLoopTest, OneShotTimerFiresOnceAndBecomesInvalid) {
  int fires = 0;
  auto timer = Timer::scheduled(2.0, false, [&] { ++fires; });
  EXPECT_TRUE(timer->isValid());
  EXPECT_DOUBLE_EQ(timer->fireDate(), Clock::kVirtualWallStart + 2.0);
  env.fastForwardBy(10.0);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(timer->fireDate(), 0);
}

TEST_F(MainLoopTest, RepeatingTimerOfTwoMinutesFiresExactlyOnSchedule) {
  std::vector<double> at;
  auto timer = Timer::scheduled(120.0, true, [&] { at.push_back(elapsedWall()); });
  env.fastForwardBy(600.0);
  EXPECT_EQ(at, (std::vector<double>{120, 240, 360, 480, 600}));
  EXPECT_DOUBLE_EQ(timer->fireDate(), Clock::kVirtualWallStart + 720.0);
  timer->invalidate();
  env.fastForwardBy(600.0);
  EXPECT_EQ(at.size(), 5u);
}

TEST_F(MainLoopTest, RepeatingTimerDoesNotDriftWithTheTimeItsCallbackTakes) {
  std::vector<double> at;
  auto timer = Timer::scheduled(1.0, true, [&] {
    at.push_back(elapsedWall());
    Clock::advanceVirtualTime(0.25);  // the callback's own work takes a quarter second
  });
  env.fastForwardBy(3.5);
  EXPECT_EQ(at, (std::vector<double>{1, 2, 3}));
  timer->invalidate();
}

TEST_F(MainLoopTest, LateRepeatingTimerFiresOnceThenResumesItsSchedule) {
  std::vector<double> at;
  auto timer = Timer::scheduled(1.0, true, [&] { at.push_back(elapsedWall()); });
  Clock::advanceVirtualTime(3.5);  // the loop was busy past three fire dates
  env.runUntilIdle();
  env.fastForwardBy(1.0);
  EXPECT_EQ(at, (std::vector<double>{3.5, 4}));
  timer->invalidate();
}

TEST_F(MainLoopTest, TimerInvalidatedInsideItsCallbackStopsAndReleasesIt) {
  int fires = 0;
  auto capture = std::make_shared<int>(0);
  std::shared_ptr<Timer> timer;
  timer = Timer::scheduled(1.0, true, [&fires, &timer, capture] {
    if (++fires == 3) timer->invalidate();
  });
  env.fastForwardBy(10.0);
  EXPECT_EQ(fires, 3);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(capture.use_count(), 1);
}

TEST_F(MainLoopTest, TimerWhoseOwnerIsGoneInvalidatesItselfWithoutCalling) {
  auto owner = std::make_shared<int>(1);
  int fires = 0;
  auto timer = Timer::scheduled(1.0, true, [&] { ++fires; }, owner);
  env.fastForwardBy(2.0);
  EXPECT_EQ(fires, 2);
  owner.reset();
  env.fastForwardBy(2.0);
  EXPECT_EQ(fires, 2);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(loop().pendingTaskCount(), 0u);
}

TEST_F(MainLoopTest, UnscheduledTimerStartsWhenAddedAndLoopKeepsItAlive) {
  int fires = 0;
  std::weak_ptr<Timer> weak;
  {
    auto timer = Timer::create(1.0, false, [&] { ++fires; });
    weak = timer;
    env.fastForwardBy(5.0);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(timer->fireDate(), 0);
    loop().addTimer(timer, MainLoop::Mode::Common);
  }
  EXPECT_FALSE(weak.expired());  // scheduled: the loop holds it
  env.fastForwardBy(1.0);
  EXPECT_EQ(fires, 1);
  EXPECT_TRUE(weak.expired());  // a fired one-shot is let go
}

TEST_F(MainLoopTest, ManualFireAndSetFireDate) {
  int fires = 0;
  auto timer = Timer::scheduled(10.0, true, [&] { ++fires; });
  timer->fire();  // outside the schedule; a repeating timer stays valid
  EXPECT_EQ(fires, 1);
  EXPECT_TRUE(timer->isValid());
  timer->setFireDate(Clock::now() + 2.0);
  env.fastForwardBy(2.0);
  EXPECT_EQ(fires, 2);
  EXPECT_DOUBLE_EQ(timer->fireDate(), Clock::kVirtualWallStart + 12.0);
  timer->invalidate();

  auto once = Timer::scheduled(10.0, false, [&] { ++fires; });
  once->fire();
  EXPECT_FALSE(once->isValid());
  EXPECT_EQ(fires, 3);
}

TEST_F(MainLoopTest, DefaultModeTimerPausesWhileTrackingButCommonModeTimerKeepsFiring) {
  int defaultFires = 0;
  int commonFires = 0;
  auto countdown = Timer::scheduled(1.0, true, [&] { ++defaultFires; });
  auto wrapper = Timer::create(1.0, true, [&] { ++commonFires; });
  loop().addTimer(wrapper, MainLoop::Mode::Common);

  loop().setMode(MainLoop::Mode::Tracking);
  EXPECT_EQ(loop().currentMode(), MainLoop::Mode::Tracking);
  env.fastForwardBy(3.0);
  EXPECT_EQ(defaultFires, 0);
  EXPECT_EQ(commonFires, 3);

  loop().setMode(MainLoop::Mode::Default);
  env.runUntilIdle();
  EXPECT_EQ(defaultFires, 1);  // once, late, when its mode returns
  env.fastForwardBy(1.0);
  EXPECT_EQ(defaultFires, 2);
  EXPECT_EQ(commonFires, 4);

  loop().setMode(MainLoop::Mode::Common);  // not a mode to run in: refused
  EXPECT_EQ(loop().currentMode(), MainLoop::Mode::Default);
  countdown->invalidate();
  wrapper->invalidate();
}

TEST_F(MainLoopTest, DelayedCallsRunInTrackingMode) {
  loop().setMode(MainLoop::Mode::Tracking);
  loop().postDelayed(0.5, record("delayed"));
  env.fastForwardBy(1.0);
  EXPECT_EQ(log, std::vector<std::string>{"delayed"});
}

TEST_F(MainLoopTest, NestedRunOnceRunsDefaultModeWorkAndRestoresTheMode) {
  int countdownFires = 0;
  auto countdown = Timer::scheduled(1.0, true, [&] { ++countdownFires; });
  loop().setMode(MainLoop::Mode::Tracking);
  Clock::advanceVirtualTime(1.0);
  loop().post(record("queued"));
  MainLoop::Mode modeAfter = MainLoop::Mode::Common;
  loop().post([&] {
    log.push_back("show-alert");
    EXPECT_TRUE(loop().runNestedOnce());
    modeAfter = loop().currentMode();
    log.push_back("after-nested");
  });
  loop().runOnce(false);
  EXPECT_EQ(log, (std::vector<std::string>{"queued", "show-alert", "after-nested"}));
  EXPECT_EQ(countdownFires, 1);  // default-mode timer ran inside the nested turn
  EXPECT_EQ(modeAfter, MainLoop::Mode::Tracking);
  countdown->invalidate();
}

TEST_F(MainLoopTest, NestedRunsDeeperThanTheLimitAreRefused) {
  int refusedAtDepth = -1;
  int depth = 0;
  std::function<void()> nest = [&] {
    ++depth;
    loop().post(nest);
    if (!loop().runNestedOnce() && refusedAtDepth < 0) refusedAtDepth = depth;
  };
  loop().post(nest);
  loop().runOnce(false);
  EXPECT_EQ(refusedAtDepth, MainLoop::kMaxNestedDepth + 1);
}

TEST_F(MainLoopTest, TasksPostedFromOtherThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        loop().post([&seen, t, i] { seen[t].push_back(i); });
      }
    });
  }
  for (auto& th : threads) th.join();
  env.runUntilIdle();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

// A main thread that waits elsewhere (a window system's event wait) learns of work posted by
// other threads through the hook; its own posts need no waking.
TEST_F(MainLoopTest, WakeHookRunsForWorkFromOtherThreadsOnly) {
  std::atomic<int> calls{0};
  loop().setWakeHook([&] { ++calls; });
  loop().post([] {});
  loop().postDelayed(1.0, [] {});
  loop().wakeUp();
  EXPECT_EQ(calls.load(), 0) << "the main thread's own work";
  std::thread([&] {
    loop().post([] {});
    loop().postDelayed(1.0, [] {});
    loop().wakeUp();
  }).join();
  EXPECT_EQ(calls.load(), 3);
  loop().setWakeHook({});
  std::thread([&] { loop().post([] {}); }).join();
  EXPECT_EQ(calls.load(), 3) << "removed";
  env.runUntilIdle();
}

TEST_F(MainLoopTest, RunUntilQuitJumpsVirtualTimeWhenIdle) {
  loop().postDelayed(2.0, record("tick"));
  loop().postDelayed(5.0, [this] {
    log.push_back("quit");
    loop().quit();
  });
  loop().postDelayed(9.0, record("after-quit"));
  loop().run();
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "quit"}));
  EXPECT_EQ(elapsedWall(), 5.0);
}

TEST_F(MainLoopTest, OnlyTheBindingThreadIsMain) {
  EXPECT_TRUE(MainLoop::isMainThread());
  bool otherIsMain = true;
  bool otherCouldBind = true;
  std::thread([&] {
    otherIsMain = MainLoop::isMainThread();
    otherCouldBind = MainLoop::current().bindToCurrentThread();
  }).join();
  EXPECT_FALSE(otherIsMain);
  EXPECT_FALSE(otherCouldBind);
}

TEST(MainLoopBinding, UnbindDropsQueuedWorkWithoutRunningItSoTheNextBinderStartsClean) {
  auto capture = std::make_shared<int>(0);
  bool ran = false;
  {
    test::TaskEnvironment env;
    MainLoop::current().post([capture, &ran] { ran = true; });
    MainLoop::current().postDelayed(5, [capture, &ran] { ran = true; });
    Timer::scheduled(1, true, [capture, &ran] { ran = true; });
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(capture.use_count(), 1);
  EXPECT_FALSE(MainLoop::current().isBound());
  test::TaskEnvironment second;
  EXPECT_TRUE(second.isBound());
  EXPECT_EQ(MainLoop::current().pendingTaskCount(), 0u);
}

}  // namespace
}  // namespace main_loop_test
}  // namespace base
