// The demo services' own clock: the wall clock in milliseconds since 1970, as the real service
// stamps what it stores.
#pragma once

#include <algorithm>
#include <chrono>

namespace demo {

inline long long wallClockMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The time of a service's next write: now, and later than `last` (the write before), which it
// becomes.
inline long long nextWriteTime(long long& last) {
  last = std::max(last + 1, wallClockMillis());
  return last;
}

}  // namespace demo
