// base::Timer: a one-shot or repeating call on the main loop.
//
//   timer_ = base::Timer::scheduled(1.0, true, [this] { tick(); }, weak_from_this());
//   ...
//   timer_->invalidate();
//
// A repeating timer's fire dates follow its schedule (start + n × interval), so it does not
// drift with the time its callback takes; when the loop was busy past one or more fire dates
// it fires once and resumes on the schedule. A timer with an owner invalidates itself, without
// calling back, once the owner is gone. The loop keeps a scheduled timer alive until it is
// invalidated (or a one-shot has fired), so a caller need not hold it.
//
// Timers belong to the main thread: create, schedule and invalidate them there (invalidate()
// from another thread is accepted and takes effect before the next fire).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Base/MainLoop.h"

namespace base {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void()>;

  // Created and scheduled on the main loop in Default mode; first fire after `interval`.
  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback,
                                          MainLoop::Owner owner = {});
  // Created unscheduled; MainLoop::addTimer() schedules it (its first fire date is fixed
  // then, `interval` after the call, unless setFireDate() chose one).
  static std::shared_ptr<Timer> create(double interval, bool repeats, Callback callback,
                                       MainLoop::Owner owner = {});

  // Stops the timer for good and releases its callback.
  void invalidate();
  bool isValid() const { return valid_.load(); }

  // Fires now, outside the schedule. A one-shot timer is invalidated by it.
  void fire();

  // Next fire date as a wall-clock instant (seconds since 1970); 0 when not scheduled.
  double fireDate() const;
  // Moves the next fire to the given wall-clock instant (the schedule continues from there).
  void setFireDate(double wallInstant);

  double timeInterval() const { return interval_; }
  bool repeats() const { return repeats_; }

  // Public for make_shared; use scheduled() or create().
  Timer(double interval, bool repeats, Callback callback, MainLoop::Owner owner);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

 private:
  friend class MainLoop;

  // Called by the loop when due. Returns true while the timer stays scheduled.
  bool fireFromLoop(double monotonicNow);
  bool ownerGone() const;

  double interval_;
  bool repeats_;
  Callback callback_;
  MainLoop::Owner owner_;
  bool hasOwner_;
  std::atomic<bool> valid_{true};
  bool firing_ = false;

  // Loop bookkeeping (guarded by the loop's lock).
  int modeMask_ = 0;         // 1 = Default, 2 = Tracking
  bool scheduled_ = false;
  double due_ = 0;           // monotonic
  std::uint64_t seq_ = 0;    // ordering among equal due times
  bool hasPresetDue_ = false;
};

}  // namespace base
