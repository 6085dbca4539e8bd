// The demo services' own clock: the wall clock in milliseconds since 1970, as the real service
// stamps what it stores.
#pragma once

#include <algorithm>
#include <chrono>

namespace demo {

// The time of the write being answered, while the server answers a write it may keep and while
// it plays a kept write again at its start: what the write stamps, the intervals it checks and
// its journal entry's time are one time, so a write played again stamps what its first answer
// did (0: none).
inline thread_local long long pinnedWriteMillis = 0;

inline long long wallClockMillis() {
  if (pinnedWriteMillis > 0) return pinnedWriteMillis;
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
