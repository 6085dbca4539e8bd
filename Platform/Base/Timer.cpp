#include "Platform/Base/Timer.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"

namespace base {
namespace {

// Shortest interval a timer keeps; a zero or negative one would spin the loop.
constexpr double kMinimumInterval = 0.0001;

}  // namespace

Timer::Timer(double interval, bool repeats, Callback callback, MainLoop::Owner owner)
    : interval_(interval > kMinimumInterval ? interval : kMinimumInterval),
      repeats_(repeats),
      callback_(std::move(callback)),
      owner_(std::move(owner)),
      hasOwner_(!isEmptyOwner(owner_)) {
  if (!callback_) valid_ = false;
}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::create(double interval, bool repeats, Callback callback,
                                     MainLoop::Owner owner) {
  if (!callback) TLOG_WARN("Timer: created without a callback; it stays invalid");
  return std::make_shared<Timer>(interval, repeats, std::move(callback), std::move(owner));
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback,
                                        MainLoop::Owner owner) {
  auto timer = create(interval, repeats, std::move(callback), std::move(owner));
  MainLoop::current().addTimer(timer, MainLoop::Mode::Default);
  return timer;
}

void Timer::invalidate() {
  valid_ = false;
  MainLoop::current().removeTimer(this);
  // The callback (and what it captures) is released at once, unless it is running right now
  // (then right after it returns). Off the main thread it goes with the timer.
  if (!firing_ && (MainLoop::isMainThread() || !MainLoop::current().isBound())) {
    callback_ = nullptr;
  }
}

bool Timer::ownerGone() const { return hasOwner_ && owner_.expired(); }

void Timer::fire() {
  if (!isValid() || firing_) return;
  if (ownerGone()) {
    invalidate();
    return;
  }
  auto self = shared_from_this();
  firing_ = true;
  callback_();
  firing_ = false;
  if (!repeats_ || !isValid()) invalidate();
}

bool Timer::fireFromLoop(double /*monotonicNow*/) {
  if (!isValid() || firing_) return isValid();
  if (ownerGone()) {
    invalidate();
    return false;
  }
  auto guard = owner_.lock();  // the owner stays alive while its timer runs
  firing_ = true;
  callback_();
  firing_ = false;
  if (!isValid()) {
    callback_ = nullptr;
    return false;
  }
  if (!repeats_) {
    invalidate();
    return false;
  }
  return true;
}

double Timer::fireDate() const {
  auto due = MainLoop::current().timerDue(this);
  if (!due) return 0;
  return Clock::now() + (*due - Clock::monotonic());
}

void Timer::setFireDate(double wallInstant) {
  if (!isValid()) return;
  double due = Clock::monotonic() + (wallInstant - Clock::now());
  MainLoop::current().setTimerDue(this, due);
}

}  // namespace base
