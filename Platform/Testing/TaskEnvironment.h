// base::test::TaskEnvironment: the main thread, the clocks and a clean app folder for a test.
//
//   TEST(Refresh, EveryTwoMinutes) {
//     base::test::TaskEnvironment env;          // this thread is now the main thread
//     auto page = base::make<MainPage>();
//     env.fastForwardBy(600);                    // five 120-second timer fires, instantly
//   }
//
// With virtual time (the default) the wall clock starts at Clock::kVirtualWallStart and
// both clocks move only when the environment advances them. It advances them only when the
// main loop has nothing ready AND no cross-thread work is pending (base::PendingWork: queue
// tasks, requests in flight, ...); while work is pending it waits in real time, up to a cap,
// for that work to post back. With real time the same calls simply run the loop and wait.
//
// Each environment makes a fresh temporary folder and points base::AppFolders at it; the
// folder is removed at the end. At destruction the loop's remaining tasks are dropped (not
// run), pending cross-thread work is given a moment (up to kTeardownCap) to finish, and the
// main thread is unbound, so the next test can bind its own.
#pragma once

#include <functional>
#include <string>

namespace base::test {

class TaskEnvironment {
 public:
  enum class TimeSource { Virtual, Real };

  // Real-time cap for waiting on pending cross-thread work, unless a call gives its own.
  // Every cap, given or default, is scaled by waitCeiling() (WaitCeiling.h).
  static constexpr double kDefaultRealTimeCap = 10.0;
  static constexpr double kTeardownCap = 5.0;

  explicit TaskEnvironment(TimeSource time = TimeSource::Virtual);
  ~TaskEnvironment();
  TaskEnvironment(const TaskEnvironment&) = delete;
  TaskEnvironment& operator=(const TaskEnvironment&) = delete;

  // Runs everything that is ready, waiting (real time, capped) for pending cross-thread work
  // to post back, until nothing is ready and nothing is pending. Time does not move.
  void runUntilIdle();

  // Advances time by `seconds`, running every task, delayed call and timer that comes due on
  // the way at its own due time. Under real time it runs the loop for that long.
  void fastForwardBy(double seconds);

  // Advances time until no task, delayed call or timer remains, or until `maxSeconds` of
  // (virtual) time have passed: a repeating timer would otherwise never let it end. Returns
  // true when nothing remains.
  bool fastForwardUntilNoTasksRemain(double maxSeconds = 24 * 3600.0);

  // Runs the loop (advancing virtual time when idle) until `predicate` holds. Returns false
  // when `realTimeCap` seconds of real time pass first. With nothing queued, due or pending
  // it waits in real time for a post from another thread (threads that hand work back should
  // hold a base::PendingWork::Token, so the environment knows to wait rather than jump).
  bool runUntil(const std::function<bool()>& predicate, double realTimeCap = kDefaultRealTimeCap);

  bool usesVirtualTime() const { return time_ == TimeSource::Virtual; }
  // The temporary app root of this test (empty when it could not be made). The store that
  // outlives the app ("shared_secure_dir") lies under it too, so each test is a fresh device.
  const std::string& appRoot() const { return appRoot_; }
  bool isBound() const { return bound_; }

 private:
  // Waits for pending work until something is ready or nothing is pending, up to
  // `deadline` (real, steady seconds). True when the loop has ready work.
  bool waitForPendingWork(double realDeadline);

  TimeSource time_;
  bool bound_ = false;
  std::string appRoot_;
  std::string previousSharedSecureDir_;
};

}  // namespace base::test
