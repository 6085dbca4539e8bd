// The demo services' own clock: the wall clock in milliseconds since 1970, as the real service
// stamps what it stores.
#pragma once

#include <algorithm>
#include <chrono>

namespace demo {

// While the server plays a kept write again at its start, the write's own time, so what it
// stamps and the intervals it checks are those of its first answer (0: none).
inline thread_local long long replayedWriteMillis = 0;

inline long long wallClockMillis() {
  if (replayedWriteMillis > 0) return replayedWriteMillis;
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
