/*
 * Exercises serial, main and global dispatch queues, then DispatchOnce and SoftLock. In the
 * fixture tests the test thread plays the main thread: tasks run on queue threads, and whatever
 * they send to the main queue runs only while the test pumps the environment. Results come back
 * through atomics, or through plain variables where a sync or a post to main already orders the
 * accesses. Several tests form a waiting cycle on purpose and expect sync to return false without
 * running its task.
 */
#include "Platform/Base/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/SoftLock.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace base {
namespace dispatch_queue_test {
namespace {

// Waits are bounded so a broken queue fails the test instead of hanging it; the bound says
// nothing about speed.
constexpr auto kHangGuard = std::chrono::seconds(20);

class DispatchQueueTest : public ::testing::Test {
 protected:
  // Tests that need the main loop use this fixture; DispatchQueueNoMainLoop is a plain TEST so
  // that it runs without one.
  test::TaskEnvironment env;
};

TEST_F(DispatchQueueTest, SerialQueueRunsTasksInOrderOneAtATime) {
  auto queue = DispatchQueue::create("requestQueue");
  // A plain vector is enough: the serial queue never runs two of these tasks at once, and the
  // closing sync orders them before the reads on the test thread.
  std::vector<int> order;
  std::atomic<int> running{0};
  std::atomic<int> maxRunning{0};
  for (int i = 0; i < 300; ++i) {
    queue->async([&, i] {
      int now = ++running;
      int seen = maxRunning.load();
      // Raises the maximum to now. A failed exchange reloads seen, so the loop ends once the
      // stored value is at least now.
      while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
      }
      order.push_back(i);
      // Yields while this task still counts as running, giving a wrongly parallel task the chance
      // to overlap and push maxRunning to 2.
      std::this_thread::yield();
      --running;
    });
  }
  ASSERT_TRUE(queue->sync([] {}));  // everything before it has run
  ASSERT_EQ(order.size(), 300u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(maxRunning.load(), 1);
}

TEST_F(DispatchQueueTest, SyncOntoTheCurrentQueueRunsInline) {
  auto queue = DispatchQueue::create("databaseQueue");
  std::vector<std::string> steps;
  bool innerRan = false;
  bool wasCurrent = false;
  ASSERT_TRUE(queue->sync([&] {
    steps.push_back("outer");
    wasCurrent = queue->isCurrent() && DispatchQueue::currentQueue() == queue;
    // Queued normally, this call would wait for the outer task, which is itself waiting here.
    // Running it in place gives the order outer, inner, outer-end.
    innerRan = queue->sync([&] { steps.push_back("inner"); });
    steps.push_back("outer-end");
  }));
  EXPECT_TRUE(innerRan);
  EXPECT_TRUE(wasCurrent);
  EXPECT_EQ(steps, (std::vector<std::string>{"outer", "inner", "outer-end"}));
  EXPECT_FALSE(queue->isCurrent());
}

TEST_F(DispatchQueueTest, MainSyncOntoAWorkerWhoseTaskSyncsBackToMainIsRefusedNotDeadlocked) {
  auto queue = DispatchQueue::create("uploadScheduleQueue");
  bool innerRan = false;
  bool innerResult = true;
  bool outer = queue->sync([&] {
    // The main thread is blocked in the outer sync and cannot run this task, so the call has to
    // give up. innerResult starts as true so that false can only come from the call.
    innerResult = DispatchQueue::main()->sync([&] { innerRan = true; });
  });
  EXPECT_TRUE(outer);
  EXPECT_FALSE(innerResult);
  EXPECT_FALSE(innerRan);
}

TEST_F(DispatchQueueTest, TwoQueuesSyncingOntoEachOtherAreRefusedOnOneSide) {
  auto a = DispatchQueue::create("a");
  auto b = DispatchQueue::create("b");
  bool bToA = true;
  // The wait chain is main, a, b and back to a. Only the innermost call closes the cycle, so that
  // one is refused while the outer ones complete.
  ASSERT_TRUE(a->sync([&] { b->sync([&] { bToA = a->sync([] {}); }); }));
  EXPECT_FALSE(bToA);
}

TEST_F(DispatchQueueTest, WorkerSyncOntoMainWaitsForTheMainLoopToRunIt) {
  auto queue = DispatchQueue::create("uploadQueue");
  std::atomic<bool> onMain{false};
  std::atomic<bool> done{false};
  queue->async([&] {
    bool ran = DispatchQueue::main()->sync([&] { onMain = MainLoop::isMainThread(); });
    done = ran;
  });
  // The worker stays blocked until this thread runs the main loop, so the test has to pump here
  // and not block on the queue.
  EXPECT_TRUE(env.runUntil([&] { return done.load(); }));
  EXPECT_TRUE(onMain);
}

TEST_F(DispatchQueueTest, MainQueueAsyncIsTheMainLoopAndSyncFromMainIsInline) {
  auto main = DispatchQueue::main();
  EXPECT_TRUE(main->isMain());
  EXPECT_TRUE(main->isCurrent());
  EXPECT_EQ(DispatchQueue::currentQueue(), main);
  bool ran = false;
  main->async([&] { ran = true; });
  // Even from the main thread, async only queues; the task waits for the next pump.
  EXPECT_FALSE(ran);
  env.runUntilIdle();
  EXPECT_TRUE(ran);
  bool inline_ = false;
  EXPECT_TRUE(main->sync([&] { inline_ = true; }));
  EXPECT_TRUE(inline_);
}

TEST_F(DispatchQueueTest, GlobalQueueRunsTasksConcurrently) {
  // Two tasks that can only finish if both run at the same time.
  std::mutex m;
  std::condition_variable cv;
  int arrived = 0;
  std::atomic<int> finished{0};
  auto task = [&] {
    std::unique_lock<std::mutex> lock(m);
    ++arrived;
    cv.notify_all();
    // The wait gives up the mutex, which lets the second task in. Run one after the other, the
    // first would time out with arrived at 1 and finished would stop at 1.
    if (cv.wait_for(lock, kHangGuard, [&] { return arrived == 2; })) ++finished;
  };
  DispatchQueue::global(DispatchQueue::Priority::Default)->async(task);
  DispatchQueue::global(DispatchQueue::Priority::Low)->async(task);
  EXPECT_TRUE(env.runUntil([&] { return finished.load() == 2; }, 30));
  EXPECT_FALSE(DispatchQueue::global()->isSerial());
  EXPECT_EQ(DispatchQueue::global(), DispatchQueue::global(DispatchQueue::Priority::Default));
}

TEST_F(DispatchQueueTest, GlobalTaskResultPostedToMainIsSeenByTheEnvironment) {
  int result = 0;
  DispatchQueue::global(DispatchQueue::Priority::Background)->async([&result] {
    int computed = 6 * 7;
    // The write to result happens on the main thread, the same one that reads it, so it needs no
    // lock. computed is copied because the worker's frame is gone by then.
    DispatchQueue::main()->async([&result, computed] { result = computed; });
  });
  env.runUntilIdle();
  EXPECT_EQ(result, 42);
}

TEST_F(DispatchQueueTest, AfterWaitsOnTheMainLoopClock) {
  auto queue = DispatchQueue::create("cancelRequestQueue");
  std::atomic<bool> ran{false};
  queue->after(2.0, [&] { ran = true; });
  env.fastForwardBy(1.5);
  // At 1.5 of 2.0 seconds the task is not due; the next 0.5 reaches the delay exactly, which is
  // enough.
  EXPECT_FALSE(ran);
  env.fastForwardBy(0.5);
  // The clock only makes the task due. It still runs on the queue's own thread, so the test waits
  // for the flag.
  EXPECT_TRUE(env.runUntil([&] { return ran.load(); }));
}

TEST_F(DispatchQueueTest, QueuedAndRunningTasksCountAsPendingWork) {
  auto queue = DispatchQueue::create("networkQueue");
  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<void> started;
  queue->async([&, released] {
    started.set_value();
    released.wait_for(kHangGuard);
  });
  queue->async([] {});
  // Waits until the first task is really running, so the count of 2 is one running task plus one
  // queued.
  ASSERT_EQ(started.get_future().wait_for(kHangGuard), std::future_status::ready);
  EXPECT_EQ(PendingWork::count(), 2);
  release.set_value();
  env.runUntilIdle();  // waits for the queue's work to end
  EXPECT_EQ(PendingWork::count(), 0);
}

TEST_F(DispatchQueueTest, DestroyingAQueueRunsWhatIsQueuedThenStops) {
  std::atomic<int> ran{0};
  auto queue = DispatchQueue::create("operatealertTypeArrayy");
  for (int i = 0; i < 50; ++i) queue->async([&] { ++ran; });
  // Dropping the last reference blocks until the queue has drained, so ran can be read straight
  // away without pumping.
  queue.reset();
  EXPECT_EQ(ran.load(), 50);
  EXPECT_EQ(PendingWork::count(), 0);
}

TEST_F(DispatchQueueTest, LastReferenceDroppedByTheQueuesOwnTaskDoesNotHang) {
  auto queue = DispatchQueue::create("selfRelease");
  std::promise<void> go;
  auto goSignal = go.get_future().share();
  std::atomic<bool> finished{false};
  queue->async([q = queue, goSignal, &finished]() mutable {
    goSignal.wait_for(kHangGuard);
    q.reset();  // the last reference: the queue is destroyed on its own thread
    finished = true;
  });
  // The test's reference goes before the signal is given, which makes the copy held by the task
  // the last one.
  queue.reset();
  go.set_value();
  EXPECT_TRUE(env.runUntil([&] { return finished.load(); }));
  env.runUntilIdle();
  EXPECT_EQ(PendingWork::count(), 0);
}

TEST_F(DispatchQueueTest, NamedQueuesAreSharedByLabel) {
  auto a = DispatchQueue::named("databaseQueue");
  auto b = DispatchQueue::named("databaseQueue");
  auto c = DispatchQueue::named("downloadScheduleQueue");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a->label(), "databaseQueue");
  EXPECT_TRUE(a->isSerial());
}

TEST(DispatchQueueNoMainLoop, SyncOntoMainIsRefusedWhenNoThreadRunsTheLoop) {
  bool ran = false;
  EXPECT_FALSE(DispatchQueue::main()->sync([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(DispatchOnce, RunsExactlyOnceAcrossThreads) {
  DispatchOnce once;  // a singleton would keep it in a static
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { once([&] { ++calls; }); });
  for (auto& t : threads) t.join();
  // A call made after the threads have finished is skipped too: nine calls, one run.
  once([&] { ++calls; });
  EXPECT_EQ(calls.load(), 1);
}

TEST(SoftLockTest, UnlockWhenFreeIsHarmlessAndTheLockStillExcludes) {
  SoftLock lock;
  lock.unlock();  // never taken: nothing happens
  EXPECT_FALSE(lock.isLocked());
  EXPECT_TRUE(lock.tryLock());
  // The lock is not recursive: a second try by the same thread fails as well.
  EXPECT_FALSE(lock.tryLock());
  lock.unlock();
  lock.unlock();  // a second pop
  EXPECT_TRUE(lock.tryLock());

  // Released by another thread than the one that took it.
  std::thread([&] { lock.unlock(); }).join();
  lock.lock();
  EXPECT_TRUE(lock.isLocked());
  lock.unlock();
}

}  // namespace
}  // namespace dispatch_queue_test
}  // namespace base
