// Waiting on base::Clock's monotonic clock from a thread of the voice path. Under a test's virtual
// time nothing tells a thread that the clock moved, so the wait looks again every few real
// milliseconds; under real time it sleeps the whole remaining time (or until woken).
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Platform/Base/Clock.h"

namespace talk {

inline constexpr double kClockSlice = 0.005;

// Waits on `wake` (with `lock` held) until the monotonic clock reaches `until` or `done()` holds.
// True when `done()` held.
template <typename Done>
bool waitOnClockUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                      double until, Done done) {
  for (double now = base::Clock::monotonic(); now < until; now = base::Clock::monotonic()) {
    if (done()) return true;
    const double slice = base::Clock::isVirtual() ? std::min(until - now, kClockSlice) : until - now;
    wake.wait_for(lock, std::chrono::duration<double>(slice));
  }
  return done();
}

}  // namespace talk
