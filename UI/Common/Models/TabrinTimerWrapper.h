// Holds a main-loop timer for an owner without keeping the owner alive: the owner holds the
// wrapper and is its delegate (held weakly); each firing of the wrapped timer reaches the
// delegate. The timer runs in the common modes, so it keeps firing while a list scrolls.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"

namespace base {
class Timer;
}
class TabrinTimerWrapper;

class TimerDelegate {
 public:
  virtual ~TimerDelegate() = default;
  virtual void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) = 0;
};

class TabrinTimerWrapper : public base::Object {
  BASE_DECLARE_CLASS(TabrinTimerWrapper)

 public:
  TabrinTimerWrapper();
  ~TabrinTimerWrapper() override;

  // Makes a new timer aimed at this wrapper and wraps it (which schedules it).
  void startTimerWithTimeInterval(double interval, bool repeats);
  // The same timer: nothing. Otherwise the current one is stopped and dropped, and the new one
  // (if any) is kept and scheduled on the main loop in the common modes.
  void setWrappedTimer(std::shared_ptr<base::Timer> timer);
  const std::shared_ptr<base::Timer>& wrappedTimer() const { return wrappedTimer_; }
  // Invalidates the wrapped timer (kept until replaced).
  void stopTimer();

  std::shared_ptr<TimerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TimerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void timerFired(base::Timer* timer);

  std::shared_ptr<base::Timer> wrappedTimer_;
  std::weak_ptr<TimerDelegate> delegate_;
};
