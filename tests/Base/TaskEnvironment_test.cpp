/*
 * Drives TaskEnvironment through its public calls and checks Clock, MainLoop, PendingWork and
 * AppFolders for the effects. A test builds an environment on the stack, queues calls on the
 * current loop, then lets runUntil, runUntilIdle or a fast-forward method run them. By default the
 * environment makes Clock virtual, so time moves when a run method jumps to the next due call, and
 * outstanding PendingWork holds that jump back. Its destructor gives up the clock, the main-thread
 * role and the app root, which are shared by the whole process, so the next environment can take
 * them.
 */
#include "Platform/Testing/TaskEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Timer.h"

namespace base::test {
namespace task_environment_test {
namespace {

TEST(TaskEnvironmentTest, VirtualClocksStartAtTheFixedInstantAndStandStill) {
  TaskEnvironment env;
  EXPECT_TRUE(Clock::isVirtual());
  EXPECT_EQ(Clock::now(), Clock::kVirtualWallStart);
  double mono = Clock::monotonic();
  // A real pause gives the next check its meaning: a clock still tied to real time would have
  // advanced by at least 5 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Clock::monotonic(), mono);
  env.fastForwardBy(90.5);
  EXPECT_EQ(Clock::now(), Clock::kVirtualWallStart + 90.5);
  EXPECT_EQ(Clock::monotonic(), mono + 90.5);

  // A change of the wall clock does not move monotonic time.
  Clock::setVirtualWallTime(100.0);
  EXPECT_EQ(Clock::now(), 100.0);
  EXPECT_EQ(Clock::monotonic(), mono + 90.5);
}

TEST(TaskEnvironmentTest, IdleLoopJumpsToTheNextDueCall) {
  TaskEnvironment env;
  bool fired = false;
  MainLoop::current().postDelayed(3600.0, [&] { fired = true; });
  // Nothing is runnable and no work is pending, so the virtual clock goes straight to the due
  // time. The check below shows that it stops there.
  EXPECT_TRUE(env.runUntil([&] { return fired; }));
  EXPECT_EQ(Clock::now(), Clock::kVirtualWallStart + 3600.0);
}

TEST(TaskEnvironmentTest, RunUntilIdleDoesNotMoveTime) {
  TaskEnvironment env;
  bool fired = false;
  MainLoop::current().postDelayed(1.0, [&] { fired = true; });
  // A call due one second ahead does not keep the loop busy: only what is due at the present
  // virtual time runs.
  env.runUntilIdle();
  EXPECT_FALSE(fired);
  EXPECT_EQ(Clock::now(), Clock::kVirtualWallStart);
}

TEST(TaskEnvironmentTest, WaitsInRealTimeForPendingWorkInsteadOfJumpingPastIt) {
  TaskEnvironment env;
  bool timedOut = false;
  bool replied = false;
  // A 10-second time-out on the main loop, and a worker that replies after real work.
  MainLoop::current().postDelayed(10.0, [&] { timedOut = true; });
  // The queued block counts as pending work while it sleeps. If the loop looked at its own timers
  // alone, it would jump to the 10-second call and set timedOut first.
  DispatchQueue::create("requestQueue")->async([&replied] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The worker posts the write instead of making it, so the plain bool is touched on the main
    // thread only.
    MainLoop::current().post([&replied] { replied = true; });
  });
  EXPECT_TRUE(env.runUntil([&] { return replied || timedOut; }));
  EXPECT_TRUE(replied);
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(Clock::now(), Clock::kVirtualWallStart);
}

TEST(TaskEnvironmentTest, TokenHeldByAPlainThreadKeepsFastForwardWaiting) {
  TaskEnvironment env;
  std::atomic<int> stage{0};
  bool timerFired = false;
  bool resultSeen = false;
  MainLoop::current().postDelayed(5.0, [&] { timerFired = true; });
  // Taken before the thread starts, so the count is already up when fastForwardBy begins.
  PendingWork::Token token;  // e.g. a request in flight
  std::thread worker([&, t = std::move(token)]() mutable {
    while (stage.load() == 0) std::this_thread::yield();
    // The post must come before the release. In the other order the count could reach zero with no
    // reply queued, and time could move to the 5-second call first.
    MainLoop::current().post([&] { resultSeen = !timerFired; });
    t.release();
  });
  stage = 1;
  env.fastForwardBy(10.0);
  worker.join();
  EXPECT_TRUE(resultSeen);  // the reply ran before time moved on to the 5-second call
  EXPECT_TRUE(timerFired);
}

// A session's token (a call's thread) is work to the task environment, like any token, and is
// told apart by sessionCount(), through moves and an early release.
TEST(TaskEnvironmentTest, ASessionTokenIsCountedAsWorkAndAsASession) {
  // The counters belong to the process, so the test compares differences from these starting
  // values.
  const int work = PendingWork::count();
  const int sessions = PendingWork::sessionCount();
  {
    PendingWork::Token task;
    PendingWork::Token session(PendingWork::Kind::Session);
    EXPECT_EQ(PendingWork::count() - work, 2);
    EXPECT_EQ(PendingWork::sessionCount() - sessions, 1);
    PendingWork::Token moved = std::move(session);
    EXPECT_EQ(PendingWork::sessionCount() - sessions, 1) << "the kind moves with the count";
    // Assignment first gives up the target's own count: work goes from 2 to 1 while sessions stay
    // at 1.
    task = std::move(moved);  // the task's count ends, the session's goes on in its place
    EXPECT_EQ(PendingWork::count() - work, 1);
    EXPECT_EQ(PendingWork::sessionCount() - sessions, 1);
    // All three tokens are now empty, so their destructors at the brace must not subtract again;
    // the checks after the block prove it.
    task.release();
    EXPECT_EQ(PendingWork::count(), work);
    EXPECT_EQ(PendingWork::sessionCount(), sessions);
  }
  EXPECT_EQ(PendingWork::count(), work);
  EXPECT_EQ(PendingWork::sessionCount(), sessions);
}

TEST(TaskEnvironmentTest, RunUntilGivesUpAtTheRealTimeCap) {
  TaskEnvironment env;
  // The predicate is never true, so only the cap of 0.05 real seconds can end the wait.
  EXPECT_FALSE(env.runUntil([] { return false; }, 0.05));
}

TEST(TaskEnvironmentTest, FastForwardUntilNoTasksRemainStopsAtTheHorizonForRepeatingTimers) {
  TaskEnvironment env;
  int fires = 0;
  MainLoop::current().postDelayed(100.0, [&] { ++fires; });
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(Clock::now(), Clock::kVirtualWallStart + 100.0);

  auto timer = Timer::scheduled(60.0, true, [&] { ++fires; });
  // The clock stands at 100 and the horizon is 600 seconds further on. The timer fires at 160, 220
  // and so on up to 700, which is ten times, and with the earlier call makes 11. The last one
  // falls exactly on the horizon and still counts. The result is false because a repeating timer
  // is still scheduled.
  EXPECT_FALSE(env.fastForwardUntilNoTasksRemain(600.0));
  EXPECT_EQ(fires, 11);
  // The callback holds a reference to the local fires, so the timer is stopped while that variable
  // still exists.
  timer->invalidate();
}

TEST(TaskEnvironmentTest, GivesEachTestAFreshAppRootAndRemovesIt) {
  std::string root;
  {
    TaskEnvironment env;
    root = env.appRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(std::filesystem::is_directory(root));
    EXPECT_EQ(AppFolders::root(), root);
  }
  EXPECT_FALSE(std::filesystem::exists(root));
  TaskEnvironment next;
  // The old name is free again by now, yet the new environment must not reuse it.
  EXPECT_NE(next.appRoot(), root);
}

TEST(TaskEnvironmentTest, RealTimeOption) {
  TaskEnvironment env(TaskEnvironment::TimeSource::Real);
  EXPECT_FALSE(Clock::isVirtual());
  EXPECT_FALSE(env.usesVirtualTime());
  bool fired = false;
  MainLoop::current().postDelayed(0.01, [&] { fired = true; });
  EXPECT_TRUE(env.runUntil([&] { return fired; }));
}

TEST(TaskEnvironmentTest, UnbindsAtTheEndSoTheNextEnvironmentBinds) {
  {
    TaskEnvironment first;
    EXPECT_TRUE(first.isBound());
  }
  EXPECT_FALSE(MainLoop::isMainThread());
  EXPECT_FALSE(Clock::isVirtual());
  std::atomic<bool> bound{false};
  // Binding from a second thread can succeed only if the first environment gave up the main-thread
  // role. The atomic carries the answer out, and join() makes sure it is set before it is read.
  std::thread([&] {
    TaskEnvironment onAnotherThread;
    bound = onAnotherThread.isBound() && MainLoop::isMainThread();
  }).join();
  EXPECT_TRUE(bound);
}

}  // namespace
}  // namespace task_environment_test
}  // namespace base::test
