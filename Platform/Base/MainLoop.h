// base::MainLoop: the main thread's run loop. Everything that "runs on the main thread" runs
// here: posted tasks, calls after a delay, timers, and results handed back by worker threads.
//
// Ordering
//   - One FIFO: tasks posted from any thread run in the order they were posted.
//   - A posted task (or a call with a zero delay) never runs synchronously: it runs on a later
//     turn, after the work already queued.
//   - Delayed calls and timers run by due time (monotonic clock, see base::Clock), FIFO on
//     equal due times. A turn first runs the tasks already queued when it began, then the
//     delayed calls and timers that were due at its start.
//
// Owners
//   Calls may name an owner (a weak pointer to any shared object). A call whose owner is gone
//   when it comes due is dropped, never run, and cancelPreviousPerformRequests(owner[, key])
//   removes an owner's calls before they run. An empty weak pointer means "no owner".
//
//   base::MainLoop::current().performAfterDelay(weak_from_this(), 1.0, [this] { stopLoading(); });
//
// Modes
//   The loop runs in Default mode, or in Tracking mode while a touch drags a scroll view.
//   Timers are added for Default, Tracking or Common (both) modes; a timer whose mode is not
//   the current one waits (a Default-mode countdown pauses while the user drags) and fires
//   once, late, when its mode returns. Posted tasks and delayed calls run in every mode.
//
// Threads
//   post(), postDelayed(), performAfterDelay(), cancel...() and wakeUp() are safe from any
//   thread. Running the loop, modes and timers belong to the main thread: the thread that
//   bound the loop (the program's main(), or a test's TaskEnvironment).
//
// Virtual time
//   Under virtual time (tests) a blocking runOnce()/run() that finds nothing ready jumps the
//   clock to the next due call when no cross-thread work is pending (base::PendingWork), and
//   otherwise waits in real time for that work to post back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Owner.h"

namespace base {

class Timer;

class MainLoop {
 public:
  using Task = std::function<void()>;
  // Anything held by shared_ptr can own a call: weak_from_this() converts to this.
  using Owner = base::Owner;

  enum class Mode { Default, Tracking, Common };

  // The one main loop of the process (it exists before any thread binds it; tasks posted
  // early wait for the first run).
  static MainLoop& current();
  // True on the thread that bound the loop.
  static bool isMainThread();

  // Makes the calling thread the main thread. Returns false (and logs) when another binding
  // is active. unbind() drops every queued task, delayed call and timer (their captures are
  // destroyed, they are not run), returns the mode to Default and forgets the main thread.
  bool bindToCurrentThread();
  void unbind();
  bool isBound() const;

  // Queue a task at the end of the FIFO. Any thread. An empty task is ignored.
  void post(Task task);
  void post(Owner owner, Task task);
  // Run `task` after `delay` seconds (negative counts as zero). Any thread.
  void postDelayed(double delay, Task task);
  // Run `task` after `delay` seconds unless `owner` is gone by then or the call is cancelled.
  // `key` names the call for cancelPreviousPerformRequests(owner, key) (a selector and its
  // argument, say "handleSingleTap:" + the touch's id).
  void performAfterDelay(Owner owner, double delay, Task task, std::string key = {});
  // Removes every delayed or queued call of the owner (not of other objects it owns).
  void cancelPreviousPerformRequests(const Owner& owner);
  // Removes the owner's calls made with this key.
  void cancelPreviousPerformRequests(const Owner& owner, const std::string& key);

  // Schedules a timer in a mode (adding it in a second mode widens it; Common covers both).
  // A timer that is invalid, or already scheduled on the loop in that mode, changes nothing.
  void addTimer(const std::shared_ptr<Timer>& timer, Mode mode = Mode::Default);

  // Switch between Default and Tracking (Common is not a mode to run in: refused, logged).
  void setMode(Mode mode);
  Mode currentMode() const;

  // Runs turns until quit() (main thread only).
  void run();
  void quit();

  // One turn: the tasks queued at its start, then the calls and timers due at its start (in
  // the current mode). With `mayBlock` and nothing ready, first waits for work (see Virtual
  // time above). Returns true when something ran. Re-entrant: a task may run a nested turn.
  bool runOnce(bool mayBlock);
  // Runs turns until nothing is ready now. Never waits, never moves the clock.
  void runUntilIdle();
  // "Run the loop once in Default mode up to now", for a modal prompt that has to show
  // before the caller continues: one non-blocking turn in Default mode, then the previous
  // mode is restored. Nested calls deeper than kMaxNestedDepth are refused (false, logged).
  bool runNestedOnce();
  static constexpr int kMaxNestedDepth = 4;

  // --- For the task environment and for waiting callers -----------------------------------
  // Something would run on a turn started now, in the current mode.
  bool hasReadyWork() const;
  // The earliest due time (monotonic) of a call or timer eligible in the current mode.
  std::optional<double> nextDueTime() const;
  // The same, leaving out repeating timers (a ticker that runs for as long as its screen shows
  // keeps no caller from calling the app quiet).
  std::optional<double> nextDueTimeExceptRepeatingTimers() const;
  // Number of queued tasks plus delayed calls plus scheduled timers.
  std::size_t pendingTaskCount() const;
  // Blocks the calling thread up to `realSeconds` until a task is posted or wakeUp() is
  // called. Returns true when woken, false on time-out.
  bool waitForWork(double realSeconds);
  // Wakes a waiting loop. Any thread.
  void wakeUp();
  // Called, on the posting thread, whenever work is posted or the loop woken from a thread
  // other than the main thread: a main thread that waits somewhere else (a window system's
  // event wait) wakes through it. Set on the main thread; an empty function removes it.
  void setWakeHook(std::function<void()> hook);

  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

 private:
  friend class Timer;
  MainLoop();
  ~MainLoop();

  void removeTimer(Timer* timer);
  void setTimerDue(Timer* timer, double monotonicDue);
  std::optional<double> timerDue(const Timer* timer) const;
  void waitWhenIdle();

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace base
