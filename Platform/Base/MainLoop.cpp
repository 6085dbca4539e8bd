/*
 * Queues tasks, delayed calls and timers under one mutex and runs them, turn by turn, on the
 * thread that bound the loop. Zero-delay work enters a FIFO, and the rest waits in a map ordered
 * by due time and sequence number until runOnce() moves what is due to the end of the FIFO. User
 * code and captures are run and destroyed with the mutex released, because they may post, cancel
 * or reschedule. A change that may give a sleeping loop something to do raises a wake-up counter
 * under the mutex, then calls notifyWaiters() once the mutex is free.
 */
#include "Platform/Base/MainLoop.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Timer.h"

namespace base {
namespace {

constexpr int kDefaultBit = 1;
constexpr int kTrackingBit = 2;

// Common sets both bits (1 | 2 = 3), so one AND with the current mode tells whether a timer may
// fire. A mask of 1 in Tracking gives 1 & 2 = 0 and the timer waits, while a mask of 3 gives 2 and
// it fires.
int modeBits(MainLoop::Mode mode) {
  switch (mode) {
    case MainLoop::Mode::Default: return kDefaultBit;
    case MainLoop::Mode::Tracking: return kTrackingBit;
    case MainLoop::Mode::Common: return kDefaultBit | kTrackingBit;
  }
  return kDefaultBit;
}

// A call, queued or delayed, or a timer's fire.
struct Call {
  MainLoop::Task task;
  MainLoop::Owner owner;
  bool hasOwner = false;
  std::string key;
  // When set, this is a timer's entry, and the task, owner and key above stay empty. The cancel
  // functions skip such entries, which leave the map through removeTimer().
  std::shared_ptr<Timer> timer;

  bool matches(const MainLoop::Owner& o) const { return hasOwner && sameOwner(owner, o); }
};

// The number is taken as the call enters the FIFO, so numbers rise from front to back. runOnce()
// relies on that to find where its turn ends.
struct ReadyCall {
  std::uint64_t seq;
  Call call;
};

using DueKey = std::pair<double, std::uint64_t>;  // (monotonic due time, sequence)

}  // namespace

// The mutex guards the queues, counters, mode and flags here, and also the scheduling fields of
// the timers (due_, seq_, scheduled_, modeMask_, hasPresetDue_). Methods ending in Locked expect
// the caller to hold it.
struct MainLoop::State {
  mutable std::mutex mutex;
  std::condition_variable wake;
  // Atomic because isMainThread() and notifyWaiters() read it without the mutex. The default id
  // equals no running thread's id, so nobody is the main thread while the loop is unbound.
  std::atomic<std::thread::id> mainThread{};
  bool bound = false;

  std::deque<ReadyCall> ready;
  std::map<DueKey, Call> delayed;  // delayed calls and scheduled timers
  // Shared by both queues. In the map it keeps keys unique and puts equal due times in scheduling
  // order.
  std::uint64_t nextSeq = 1;
  // Raised under the mutex with each change a waiter should see. waitForWork() compares it with
  // the value it saw at the start, which filters out spurious wake-ups.
  std::uint64_t wakeups = 0;

  // Under its own lock: the hook may post events of its own, and it is called outside `mutex`.
  std::mutex hookMutex;
  std::function<void()> wakeHook;

  // After a change that may let a waiting loop run something.
  void notifyWaiters() {
    wake.notify_all();
    // The main thread is awake if it is executing this, so there is no outside wait to interrupt.
    if (std::this_thread::get_id() == mainThread.load()) return;
    std::lock_guard<std::mutex> lock(hookMutex);
    if (wakeHook) wakeHook();
  }

  Mode mode = Mode::Default;
  bool quitRequested = false;
  int nestedDepth = 0;

  bool eligible(const Call& call) const {
    return !call.timer || (call.timer->modeMask_ & modeBits(mode)) != 0;
  }
  // The map is sorted by due time, so the scan stops at the first entry after now. Due timers of
  // another mode are stepped over and don't count as ready.
  bool hasReadyLocked(double now) const {
    if (!ready.empty()) return true;
    for (const auto& [key, call] : delayed) {
      if (key.first > now) break;
      if (eligible(call)) return true;
    }
    return false;
  }
  // The first eligible entry is the earliest one, thanks to the sort order. Its time may already
  // be past.
  std::optional<double> nextDueLocked(bool repeatingTimers = true) const {
    for (const auto& [key, call] : delayed) {
      if (!repeatingTimers && call.timer && call.timer->repeats()) continue;
      if (eligible(call)) return key.first;
    }
    return std::nullopt;
  }
};

MainLoop::MainLoop() : state_(std::make_unique<State>()) {}
MainLoop::~MainLoop() = default;

MainLoop& MainLoop::current() {
  // Never destroyed: worker threads may still post while the process exits.
  static MainLoop* loop = new MainLoop();
  return *loop;
}

bool MainLoop::isMainThread() {
  return current().state_->mainThread.load() == std::this_thread::get_id();
}

bool MainLoop::bindToCurrentThread() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->bound) {
    TLOG_ERROR("MainLoop: already bound to another thread (or bound twice)");
    return false;
  }
  state_->bound = true;
  state_->mainThread.store(std::this_thread::get_id());
  return true;
}

// Each round swaps the queues out under the lock and lets them be destroyed after it is released,
// so a destructor that posts takes the lock normally and its task is met by the next round.
void MainLoop::unbind() {
  std::vector<std::shared_ptr<Timer>> timers;
  // Destroying a dropped task may post more (a destructor posting a clean-up): drop again
  // until nothing is left, with a bound in case something keeps re-posting itself.
  for (int round = 0; round < 16; ++round) {
    std::deque<ReadyCall> ready;
    std::map<DueKey, Call> delayed;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      if (round == 0) {
        state_->mode = Mode::Default;
        state_->quitRequested = false;
      }
      ready.swap(state_->ready);
      delayed.swap(state_->delayed);
      // Marks the timer as finished while the lock is held, so no later code takes it for one that
      // still has an entry here.
      auto retire = [](Call& call) {
        if (!call.timer) return;
        call.timer->scheduled_ = false;
        call.timer->modeMask_ = 0;
        call.timer->valid_ = false;
      };
      for (auto& [key, call] : delayed) retire(call);
      for (auto& r : ready) retire(r.call);
    }
    if (ready.empty() && delayed.empty()) break;
    for (auto& [key, call] : delayed) {
      if (call.timer) timers.push_back(call.timer);
    }
    for (auto& r : ready) {
      if (r.call.timer) timers.push_back(r.call.timer);
    }
  }
  for (auto& timer : timers) {
    // Others may still hold the timer, so its callback is emptied to free the captures now. A
    // timer that is firing is left alone, since this would destroy the function while it runs.
    if (!timer->firing_) timer->callback_ = nullptr;
  }
  timers.clear();
  std::lock_guard<std::mutex> lock(state_->mutex);
  // The binding is given up last, so destructors run above still see this thread as the main one.
  state_->bound = false;
  state_->mainThread.store(std::thread::id());
}

bool MainLoop::isBound() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->bound;
}

void MainLoop::post(Task task) { post(Owner(), std::move(task)); }

void MainLoop::post(Owner owner, Task task) {
  performAfterDelay(std::move(owner), 0, std::move(task));
}

void MainLoop::postDelayed(double delay, Task task) {
  performAfterDelay(Owner(), delay, std::move(task));
}

// The other posting functions end here. A zero delay goes straight to the FIFO, and a positive one
// is added to the monotonic clock: at time 100, a delay of 1.5 is filed under 101.5.
void MainLoop::performAfterDelay(Owner owner, double delay, Task task, std::string key) {
  if (!task) return;
  Call call;
  call.task = std::move(task);
  // Recorded before the move, because an expired owner must later be told apart from no owner: the
  // first drops the call, the second lets it run.
  call.hasOwner = !isEmptyOwner(owner);
  call.owner = std::move(owner);
  call.key = std::move(key);
  if (call.hasOwner && call.owner.expired()) return;  // nothing to run it for
  if (!(delay > 0)) delay = 0;  // negative and NaN delays count as zero
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    std::uint64_t seq = state_->nextSeq++;
    if (delay == 0) {
      state_->ready.push_back(ReadyCall{seq, std::move(call)});
    } else {
      state_->delayed.emplace(DueKey{Clock::monotonic() + delay, seq}, std::move(call));
    }
    ++state_->wakeups;
  }
  state_->notifyWaiters();
}

// Searches both queues, since a delayed call that came due may already wait in the FIFO behind the
// running task. The call being run has left the queue and is not affected. Nobody is woken, as a
// removal makes nothing runnable.
void MainLoop::cancelPreviousPerformRequests(const Owner& owner) {
  std::vector<Call> removed;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (auto it = state_->delayed.begin(); it != state_->delayed.end();) {
      if (!it->second.timer && it->second.matches(owner)) {
        removed.push_back(std::move(it->second));
        it = state_->delayed.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = state_->ready.begin(); it != state_->ready.end();) {
      if (!it->call.timer && it->call.matches(owner)) {
        removed.push_back(std::move(it->call));
        it = state_->ready.erase(it);
      } else {
        ++it;
      }
    }
  }
  // `removed` is destroyed here, outside the lock: captures may post from their destructors.
}

void MainLoop::cancelPreviousPerformRequests(const Owner& owner, const std::string& key) {
  std::vector<Call> removed;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (auto it = state_->delayed.begin(); it != state_->delayed.end();) {
      // The key must be equal in full. Calls made without one have an empty key and stay unless an
      // empty key is passed.
      if (!it->second.timer && it->second.matches(owner) && it->second.key == key) {
        removed.push_back(std::move(it->second));
        it = state_->delayed.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = state_->ready.begin(); it != state_->ready.end();) {
      if (!it->call.timer && it->call.matches(owner) && it->call.key == key) {
        removed.push_back(std::move(it->call));
        it = state_->ready.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void MainLoop::addTimer(const std::shared_ptr<Timer>& timer, Mode mode) {
  if (!timer) return;
  if (!timer->isValid()) {
    TLOG_WARN("MainLoop: addTimer of an invalidated timer ignored");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    timer->modeMask_ |= modeBits(mode);
    // This also covers a timer that is firing, as scheduled_ stays true during its callback. A
    // second entry for the same timer is thus avoided.
    if (timer->scheduled_) return;  // widened its modes; its schedule stands
    // A date set beforehand through setTimerDue() wins once over now plus the interval.
    double due = timer->hasPresetDue_ ? timer->due_ : Clock::monotonic() + timer->interval_;
    timer->hasPresetDue_ = false;
    timer->due_ = due;
    timer->seq_ = state_->nextSeq++;
    timer->scheduled_ = true;
    Call call;
    call.timer = timer;
    state_->delayed.emplace(DueKey{due, timer->seq_}, std::move(call));
    ++state_->wakeups;
  }
  state_->notifyWaiters();
}

// Clearing the modes lets a later addTimer() start afresh. If the timer is firing or waits in the
// FIFO, the map has no entry for it, and the cleared scheduled_ flag tells runOnce() not to file
// it again.
void MainLoop::removeTimer(Timer* timer) {
  std::shared_ptr<Timer> keep;  // released after the lock: it may be the last reference
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    timer->modeMask_ = 0;
    if (!timer->scheduled_) return;
    timer->scheduled_ = false;
    // due_ and seq_ must stay equal to the key in the map, or this lookup misses the entry.
    auto it = state_->delayed.find(DueKey{timer->due_, timer->seq_});
    if (it != state_->delayed.end() && it->second.timer.get() == timer) {
      keep = std::move(it->second.timer);
      state_->delayed.erase(it);
    }
  }
}

void MainLoop::setTimerDue(Timer* timer, double monotonicDue) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Looked up before due_ changes, because the old date is part of the key.
    auto it = state_->delayed.find(DueKey{timer->due_, timer->seq_});
    bool inMap = timer->scheduled_ && it != state_->delayed.end() &&
                 it->second.timer.get() == timer;
    timer->due_ = monotonicDue;
    if (!inMap) {
      // Unscheduled, or firing right now: the next scheduling takes this date.
      timer->hasPresetDue_ = true;
      return;
    }
    Call call = std::move(it->second);
    state_->delayed.erase(it);
    // A new number places the timer behind entries already filed for the same moment.
    timer->seq_ = state_->nextSeq++;
    state_->delayed.emplace(DueKey{monotonicDue, timer->seq_}, std::move(call));
    ++state_->wakeups;
  }
  state_->notifyWaiters();
}

std::optional<double> MainLoop::timerDue(const Timer* timer) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!timer->scheduled_ && !timer->hasPresetDue_) return std::nullopt;
  return timer->due_;
}

void MainLoop::setMode(Mode mode) {
  if (mode == Mode::Common) {
    TLOG_ERROR("MainLoop: the common modes are not a mode to run in");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->mode = mode;
    // Timers held back by the old mode may be eligible now, so a waiting loop has to look again.
    ++state_->wakeups;
  }
  state_->notifyWaiters();
}

MainLoop::Mode MainLoop::currentMode() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->mode;
}

void MainLoop::run() {
  if (!isMainThread()) {
    TLOG_ERROR("MainLoop: run() called off the main thread");
    return;
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      // The request is read between turns and used up here. A quit() made before run() therefore
      // ends the next run() without a turn, and the one after that runs normally.
      if (state_->quitRequested) {
        state_->quitRequested = false;
        return;
      }
    }
    runOnce(true);
  }
}

void MainLoop::quit() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->quitRequested = true;
    ++state_->wakeups;
  }
  state_->notifyWaiters();
}

void MainLoop::waitWhenIdle() {
  if (Clock::isVirtual()) {
    // Virtual time may jump only when no other thread still owes a result. Otherwise a later timer
    // could overtake work that was started before it.
    if (PendingWork::count() == 0) {
      if (auto due = nextDueTime()) {
        Clock::advanceVirtualTimeTo(*due);
        return;
      }
    }
    // Work on other threads (or nothing at all): wait for a post, a wake-up, or a change.
    waitForWork(0.05);
    return;
  }
  double wait = 0.25;
  // Sleeps until the next due time, but at most 0.25 s, so run() regularly gets to check for a
  // quit. A call due in 0.1 s gives 0.1, and an overdue one gives 0 and no wait.
  if (auto due = nextDueTime()) wait = std::min(wait, std::max(0.0, *due - Clock::monotonic()));
  if (wait > 0) waitForWork(wait);
}

bool MainLoop::runOnce(bool mayBlock) {
  if (!isMainThread()) {
    TLOG_ERROR("MainLoop: runOnce() called off the main thread");
    return false;
  }
  if (mayBlock && !hasReadyWork()) {
    waitWhenIdle();
  }

  std::unique_lock<std::mutex> lock(state_->mutex);
  // Read once, so the set of due calls is fixed for the turn however long its tasks take.
  const double now = Clock::monotonic();
  // Calls and timers due at the start of the turn join the FIFO after what is queued.
  for (auto it = state_->delayed.begin(); it != state_->delayed.end();) {
    if (it->first.first > now) break;
    if (!state_->eligible(it->second)) {
      ++it;
      continue;
    }
    state_->ready.push_back(ReadyCall{state_->nextSeq++, std::move(it->second)});
    it = state_->delayed.erase(it);
  }
  // Work posted during the turn gets this number or higher and waits for a later one. With limit
  // 8, tasks 5 to 7 run, and a task posted by 5 becomes 8 and stays queued.
  const std::uint64_t limit = state_->nextSeq;

  bool ran = false;
  while (!state_->ready.empty() && state_->ready.front().seq < limit) {
    // Taken one at a time, so a task can still cancel those behind it and a nested turn can run
    // them without running this one twice.
    Call call = std::move(state_->ready.front().call);
    state_->ready.pop_front();
    lock.unlock();

    if (call.timer) {
      bool again = call.timer->fireFromLoop(now);
      ran = true;
      lock.lock();
      Timer* t = call.timer.get();
      // The callback ran without the lock and may have removed the timer, which clears scheduled_.
      if (again && t->scheduled_) {
        double next;
        if (t->hasPresetDue_) {
          next = t->due_;  // setFireDate() from its own callback
          t->hasPresetDue_ = false;
        } else {
          // Next point of the schedule after now: no drift, no burst of missed fires.
          double k = std::floor((now - t->due_) / t->interval_) + 1;
          if (k < 1) k = 1;
          next = t->due_ + k * t->interval_;
        }
        t->due_ = next;
        t->seq_ = state_->nextSeq++;
        state_->delayed.emplace(DueKey{next, t->seq_}, std::move(call));
      } else {
        t->scheduled_ = false;
        lock.unlock();
        call = Call();  // may drop the last reference to the timer
        lock.lock();
      }
      continue;
    }

    if (call.hasOwner) {
      auto guard = call.owner.lock();  // the owner stays alive while its call runs
      // If the owner is gone, the task is dropped unrun and doesn't count towards the return
      // value.
      if (guard) {
        call.task();
        ran = true;
      }
    } else {
      call.task();
      ran = true;
    }
    call = Call();  // destroy captures before taking the lock again
    lock.lock();
  }
  return ran;
}

// Tasks posted by one turn are seen by the next check, so this returns once a check finds nothing
// ready.
void MainLoop::runUntilIdle() {
  if (!isMainThread()) {
    TLOG_ERROR("MainLoop: runUntilIdle() called off the main thread");
    return;
  }
  while (hasReadyWork()) runOnce(false);
}

bool MainLoop::runNestedOnce() {
  if (!isMainThread()) {
    TLOG_ERROR("MainLoop: runNestedOnce() called off the main thread");
    return false;
  }
  Mode saved;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Depths 0 to 3 are let through, so four nested turns may be active at once and a fifth is
    // refused.
    if (state_->nestedDepth >= kMaxNestedDepth) {
      TLOG_ERROR("MainLoop: nested run refused at depth %d", state_->nestedDepth);
      return false;
    }
    ++state_->nestedDepth;
    saved = state_->mode;
    state_->mode = Mode::Default;
  }
  runOnce(false);
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Overrides a setMode() made during the nested turn. The result true means the turn was allowed,
  // not that something ran.
  state_->mode = saved;
  --state_->nestedDepth;
  return true;
}

bool MainLoop::hasReadyWork() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->hasReadyLocked(Clock::monotonic());
}

std::optional<double> MainLoop::nextDueTime() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->nextDueLocked();
}

std::optional<double> MainLoop::nextDueTimeExceptRepeatingTimers() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->nextDueLocked(false);
}

// Includes timers held back by the current mode, but not the call being run, which has already
// left the queue.
std::size_t MainLoop::pendingTaskCount() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->ready.size() + state_->delayed.size();
}

bool MainLoop::waitForWork(double realSeconds) {
  std::unique_lock<std::mutex> lock(state_->mutex);
  if (!state_->ready.empty()) return true;
  if (!(realSeconds > 0)) return false;
  // Read under the lock that wait_for() releases, so a change made after this point can't be
  // missed.
  const std::uint64_t seen = state_->wakeups;
  return state_->wake.wait_for(lock, std::chrono::duration<double>(realSeconds),
                               [&] { return state_->wakeups != seen || !state_->ready.empty(); });
}

void MainLoop::setWakeHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(state_->hookMutex);
  state_->wakeHook = std::move(hook);
}

void MainLoop::wakeUp() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    ++state_->wakeups;
  }
  state_->notifyWaiters();
}

}  // namespace base
