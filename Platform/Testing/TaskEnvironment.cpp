/*
 * Gives a test its own main loop, clock and temporary app folder, and drives that loop until work
 * is done. The constructor and destructor mirror each other: whatever is installed, bound or
 * redirected at the start is undone at the end. In between, the run methods alternate between
 * draining the loop and moving time, and virtual time jumps straight to the next due task. Work on
 * other threads is tracked through the PendingWork count, and waits for it are measured on the
 * steady clock so that frozen virtual time cannot stall a deadline.
 */
#include "Platform/Testing/TaskEnvironment.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Testing/WaitCeiling.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"

namespace base::test {
namespace {

// Real elapsed time for caps and deadlines, whatever the virtual clocks say.
double realNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Slice of a real-time wait; wake-ups (posts, work ending) end it early.
constexpr double kWaitSlice = 0.05;

std::string makeTempRoot() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tabrin-test-XXXXXX";
  // mkdtemp replaces the X's in place, so after success the pattern holds the real folder path. An
  // empty result tells the constructor to leave the app folders and settings alone.
  if (!mkdtemp(pattern.data())) {
    TLOG_ERROR("TaskEnvironment: could not create a temporary app root under %s", pattern);
    return {};
  }
  return pattern;
}

}  // namespace

TaskEnvironment::TaskEnvironment(TimeSource time) : time_(time) {
  if (time_ == TimeSource::Virtual) Clock::installVirtualTime();
  bound_ = MainLoop::current().bindToCurrentThread();
  if (!bound_) TLOG_ERROR("TaskEnvironment: the main loop is bound elsewhere");
  appRoot_ = makeTempRoot();
  if (!appRoot_.empty()) {
    AppFolders::setRoot(appRoot_);
    // Kept so that the destructor can restore it; both places test appRoot_ so the setting is put
    // back only if it was replaced.
    previousSharedSecureDir_ = Settings::getString("shared_secure_dir");
    Settings::set("shared_secure_dir", Value(appRoot_ + "/device"));
  }
}

TaskEnvironment::~TaskEnvironment() {
  auto& loop = MainLoop::current();
  if (bound_) {
    // Drop what is queued (a worker blocked in a sync onto main is released with "not run"),
    // let work in flight finish, then drop whatever it posted back.
    loop.unbind();
    const double deadline = realNow() + waitCeiling(kTeardownCap);
    // The count is read again after each slice, so teardown ends as soon as the last token goes
    // and at the deadline at the latest.
    while (PendingWork::count() > 0 && realNow() < deadline) {
      PendingWork::waitForChange(PendingWork::count(), kWaitSlice);
    }
    if (PendingWork::count() > 0) {
      TLOG_WARN("TaskEnvironment: %d pieces of work still in flight at teardown",
                PendingWork::count());
    }
    loop.unbind();
  }
  if (time_ == TimeSource::Virtual) Clock::uninstallVirtualTime();
  if (!appRoot_.empty()) {
    Settings::set("shared_secure_dir", Value(previousSharedSecureDir_));
    std::error_code ec;
    // With an error code, a file system failure is not thrown out of the destructor, which would
    // end the process.
    std::filesystem::remove_all(appRoot_, ec);
  }
}

bool TaskEnvironment::waitForPendingWork(double realDeadline) {
  auto& loop = MainLoop::current();
  for (;;) {
    if (loop.hasReadyWork()) return true;
    // Work may post its result and drop its token between the two checks, so the queue is looked
    // at once more before reporting that nothing is ready.
    if (PendingWork::count() == 0) return loop.hasReadyWork();
    double left = realDeadline - realNow();
    if (left <= 0) return false;
    loop.waitForWork(std::min(kWaitSlice, left));
  }
}

void TaskEnvironment::runUntilIdle() {
  auto& loop = MainLoop::current();
  const double deadline = realNow() + waitCeiling(kDefaultRealTimeCap);
  for (;;) {
    loop.runUntilIdle();
    if (PendingWork::count() == 0 && !loop.hasReadyWork()) return;
    // False alone does not mean a timeout: the pending work may have ended without posting
    // anything. Only a passed deadline gives up; otherwise the next pass returns through the check
    // above.
    if (!waitForPendingWork(deadline) && realNow() >= deadline) {
      TLOG_WARN("TaskEnvironment: gave up waiting for %d pieces of pending work",
                PendingWork::count());
      return;
    }
  }
}

void TaskEnvironment::fastForwardBy(double seconds) {
  // Written as a negation so that NaN, which fails every comparison, is refused along with
  // negative values.
  if (!(seconds >= 0)) {
    TLOG_ERROR("TaskEnvironment: cannot fast-forward by %f seconds", seconds);
    return;
  }
  auto& loop = MainLoop::current();
  if (time_ == TimeSource::Real) {
    const double end = realNow() + seconds;
    for (;;) {
      loop.runUntilIdle();
      double left = end - realNow();
      if (left <= 0) return;
      double wait = left;
      // Sleeps only to the next due task: with 0.5 seconds left and a timer due in 0.2, it waits
      // 0.2. An overdue task gives no wait, and the next pass runs it.
      if (auto due = loop.nextDueTime()) wait = std::min(wait, *due - Clock::monotonic());
      if (wait > 0) loop.waitForWork(wait);
    }
  }
  const double target = Clock::monotonic() + seconds;
  for (;;) {
    runUntilIdle();
    auto due = loop.nextDueTime();
    // The comparison is strict, so a task due exactly at the target still runs. Advancing by 10
    // with tasks due at 3 and 12 moves the clock to 3, runs that task, then stops here and ends at
    // 10.
    if (!due || *due > target) break;
    Clock::advanceVirtualTimeTo(*due);
  }
  Clock::advanceVirtualTimeTo(target);
}

bool TaskEnvironment::fastForwardUntilNoTasksRemain(double maxSeconds) {
  auto& loop = MainLoop::current();
  auto nothingLeft = [&] { return loop.pendingTaskCount() == 0 && PendingWork::count() == 0; };
  // Under real time the limit becomes the cap of runUntil and is therefore scaled by
  // waitCeiling().
  if (time_ == TimeSource::Real) return runUntil(nothingLeft, maxSeconds);
  const double limit = Clock::monotonic() + maxSeconds;
  for (;;) {
    runUntilIdle();
    auto due = loop.nextDueTime();
    // Can still be false with no timer left, when runUntilIdle() gave up on pending work.
    if (!due) return nothingLeft();
    if (*due > limit) {
      Clock::advanceVirtualTimeTo(limit);
      return false;
    }
    Clock::advanceVirtualTimeTo(*due);
  }
}

bool TaskEnvironment::runUntil(const std::function<bool()>& predicate, double realTimeCap) {
  // Calling an empty std::function would throw.
  if (!predicate) return false;
  auto& loop = MainLoop::current();
  const double deadline = realNow() + waitCeiling(realTimeCap);
  for (;;) {
    if (predicate()) return true;
    double left = deadline - realNow();
    if (left <= 0) return false;
    if (loop.hasReadyWork()) {
      // Takes one step rather than draining the loop, so the predicate is asked again before
      // further tasks run.
      loop.runOnce(false);
      continue;
    }
    auto due = loop.nextDueTime();
    // Virtual time stands still while work is pending; otherwise a timeout timer could fire ahead
    // of a reply already on its way.
    if (PendingWork::count() > 0 || !due) {
      // Something real is under way (or nothing is left but a post from another thread).
      loop.waitForWork(std::min(kWaitSlice, left));
      continue;
    }
    if (time_ == TimeSource::Virtual) {
      Clock::advanceVirtualTimeTo(*due);
    } else {
      double wait = std::min(left, *due - Clock::monotonic());
      if (wait > 0) loop.waitForWork(wait);
    }
  }
}

}  // namespace base::test
