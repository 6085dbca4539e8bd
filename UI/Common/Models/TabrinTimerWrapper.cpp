/*
 * Wraps one timer at a time and passes its firings to a weakly held delegate. Starting a timer
 * goes through setWrappedTimer(), which stops the previous one before scheduling the next.
 */
#include "UI/Common/Models/TabrinTimerWrapper.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"

BASE_REGISTER_CLASS(TabrinTimerWrapper, base::Object)

TabrinTimerWrapper::TabrinTimerWrapper() = default;

TabrinTimerWrapper::~TabrinTimerWrapper() {
  delegate_.reset();
  stopTimer();
}

void TabrinTimerWrapper::startTimerWithTimeInterval(double interval, bool repeats) {
  // The timer reaches the wrapper weakly: a wrapper that is gone ends its timer.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The callback must name its own timer, which does not exist until create() returns, so the
  // holder is filled afterwards. It holds the timer weakly, since a strong pointer would make the
  // timer own itself through its callback.
  auto holder = std::make_shared<std::weak_ptr<base::Timer>>();
  auto timer = base::Timer::create(interval, repeats, [weakSelf, holder] {
    auto self = std::static_pointer_cast<TabrinTimerWrapper>(weakSelf.lock());
    auto fired = holder->lock();
    if (self && fired) self->timerFired(fired.get());
  }, weakSelf);
  *holder = timer;
  setWrappedTimer(timer);
}

void TabrinTimerWrapper::setWrappedTimer(std::shared_ptr<base::Timer> timer) {
  if (timer == wrappedTimer_) return;
  stopTimer();
  wrappedTimer_ = std::move(timer);
  if (wrappedTimer_) base::MainLoop::current().addTimer(wrappedTimer_, base::MainLoop::Mode::Common);
}

void TabrinTimerWrapper::stopTimer() {
  if (wrappedTimer_ && wrappedTimer_->isValid()) wrappedTimer_->invalidate();
}

void TabrinTimerWrapper::timerFired(base::Timer* timer) {
  // Drops a firing from a timer that has since been replaced.
  if (timer != wrappedTimer_.get()) return;
  if (auto delegate = delegate_.lock()) delegate->handleTimer(*this, *timer);
}
