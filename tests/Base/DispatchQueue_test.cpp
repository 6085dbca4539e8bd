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
  test::TaskEnvironment env;
};

TEST_F(DispatchQueueTest, SerialQueueRunsTasksInOrderOneAtATime) {
  auto queue = DispatchQueue::create("requestQueue");
  std::vector<int> order;
  std::atomic<int> running{0};
  std::atomic<int> maxRunning{0};
  for (int i = 0; i < 300; ++i) {
    queue->async([&, i] {
      int now = ++running;
      int seen = maxRunning.load();
      while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
      }
      order.push_back(i);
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
  EXPECT_FALSE(ran);
  env.fastForwardBy(0.5);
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
  queue.reset();
  go.set_value();
  EXPECT_TRUE(env.runUntil([&] { return finished.load(); }));
  env.runUntilIdle();
  EXPECT_EQ(PendingWork::count(), 0);
}

// A worker's sync onto an idle queue runs on the worker as that queue's task; what the task
// queues meanwhile waits for it, then runs in order on the queue's own thread.
TEST_F(DispatchQueueTest, WorkerSyncOntoAnIdleQueueRunsOnTheWorkerAsThatQueuesTask) {
  auto queue = DispatchQueue::create("databaseQueue");
  std::vector<std::string> steps;
  std::thread::id worker, ranOn, queuedRanOn;
  bool current = false;
  std::promise<void> drained;
  std::thread([&] {
    worker = std::this_thread::get_id();
    EXPECT_TRUE(queue->sync([&] {
      ranOn = std::this_thread::get_id();
      current = queue->isCurrent() && DispatchQueue::currentQueue() == queue;
      queue->async([&] { steps.push_back("queued 1"); queuedRanOn = std::this_thread::get_id(); });
      queue->async([&] { steps.push_back("queued 2"); });
      steps.push_back("sync");
    }));
    EXPECT_FALSE(queue->isCurrent());
    EXPECT_EQ(DispatchQueue::currentQueue(), nullptr);
    queue->async([&] { drained.set_value(); });
  }).join();
  ASSERT_EQ(drained.get_future().wait_for(kHangGuard), std::future_status::ready);
  EXPECT_EQ(ranOn, worker);
  EXPECT_TRUE(current);
  EXPECT_NE(queuedRanOn, worker);
  EXPECT_EQ(steps, (std::vector<std::string>{"sync", "queued 1", "queued 2"}));
}

// While another task of the queue runs (or waits its turn), a worker's sync is queued behind it
// and runs on the queue's thread.
TEST_F(DispatchQueueTest, WorkerSyncOntoABusyQueueWaitsItsTurn) {
  auto queue = DispatchQueue::create("databaseQueue");
  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<void> started;
  std::vector<std::string> steps;
  queue->async([&, released] {
    started.set_value();
    released.wait_for(kHangGuard);
    steps.push_back("running");
  });
  queue->async([&] { steps.push_back("queued"); });
  ASSERT_EQ(started.get_future().wait_for(kHangGuard), std::future_status::ready);
  std::thread::id worker, ranOn;
  std::thread caller([&] {
    worker = std::this_thread::get_id();
    EXPECT_TRUE(queue->sync([&] {
      ranOn = std::this_thread::get_id();
      steps.push_back("sync");
    }));
  });
  // The sync is queued (the count says so) before the running task may end.
  const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
  while (queue->queuedCount() < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(queue->queuedCount(), 3u);
  release.set_value();
  caller.join();
  EXPECT_NE(ranOn, worker);
  EXPECT_EQ(steps, (std::vector<std::string>{"running", "queued", "sync"}));
}

// Syncs run by their callers and tasks run by the queue's thread, mixed from several threads:
// never two at once, each thread's tasks in the order it gave them.
TEST_F(DispatchQueueTest, CallerRunSyncsAndQueuedTasksNeverOverlap) {
  auto queue = DispatchQueue::create("databaseQueue");
  std::atomic<int> running{0};
  std::atomic<int> maxRunning{0};
  constexpr int kThreads = 3, kEach = 400;
  std::vector<std::vector<int>> seen(kThreads);  // written by the queue's tasks only
  auto step = [&](int thread, int i) {
    int now = ++running;
    int prior = maxRunning.load();
    while (now > prior && !maxRunning.compare_exchange_weak(prior, now)) {
    }
    seen[static_cast<std::size_t>(thread)].push_back(i);
    if (i % 7 == 0) std::this_thread::yield();
    --running;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        if (t == 0 || i % 3 == 0) {
          queue->async([&step, t, i] { step(t, i); });
        } else {
          EXPECT_TRUE(queue->sync([&step, t, i] { step(t, i); }));
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(queue->sync([] {}));
  EXPECT_EQ(maxRunning.load(), 1);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i);
  }
}

// runIfIdle from the main thread: an idle queue's task runs there and then, as the queue's;
// a busy queue is not waited for.
TEST_F(DispatchQueueTest, RunIfIdleRunsAtOnceOnTheCallerOrNotAtAll) {
  auto queue = DispatchQueue::create("tfdatabase");
  bool current = false;
  bool onMain = false;
  EXPECT_TRUE(queue->runIfIdle([&] {
    current = queue->isCurrent();
    onMain = MainLoop::isMainThread();
  }));
  EXPECT_TRUE(current);
  EXPECT_TRUE(onMain);
  EXPECT_FALSE(queue->isCurrent());

  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<void> started;
  queue->async([&, released] {
    started.set_value();
    released.wait_for(kHangGuard);
  });
  ASSERT_EQ(started.get_future().wait_for(kHangGuard), std::future_status::ready);
  bool ran = false;
  EXPECT_FALSE(queue->runIfIdle([&] { ran = true; }));
  EXPECT_FALSE(ran);
  release.set_value();
  ASSERT_TRUE(queue->sync([] {}));
}

// The last reference dropped inside a sync its caller runs, with work queued behind it: the
// queue's thread drains that work afterwards instead of being joined by a task it waits for.
TEST_F(DispatchQueueTest, LastReferenceDroppedInsideACallerRunSyncDoesNotHang) {
  auto queue = DispatchQueue::create("selfRelease");
  DispatchQueue* raw = queue.get();
  std::promise<void> drained;
  std::thread([&] {
    EXPECT_TRUE(raw->sync([&] {
      queue->async([&] { drained.set_value(); });
      queue.reset();
    }));
  }).join();
  EXPECT_EQ(drained.get_future().wait_for(kHangGuard), std::future_status::ready);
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
  once([&] { ++calls; });
  EXPECT_EQ(calls.load(), 1);
}

TEST(SoftLockTest, UnlockWhenFreeIsHarmlessAndTheLockStillExcludes) {
  SoftLock lock;
  lock.unlock();  // never taken: nothing happens
  EXPECT_FALSE(lock.isLocked());
  EXPECT_TRUE(lock.tryLock());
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
