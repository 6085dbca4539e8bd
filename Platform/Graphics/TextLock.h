// The lock every call into Pango and fontconfig holds (neither is thread-safe). It is
// recursive, like the calls that nest under it, and it knows who is blocked on it: work that
// is only preparing ahead (the font warm-up) takes it with lockWhenUnwanted(), which steps
// aside while anyone waits, so that a text call made meanwhile waits at most for the one step
// under way instead of for every step after it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace gfx {

class TextLock {
 public:
  TextLock() = default;
  TextLock(const TextLock&) = delete;
  TextLock& operator=(const TextLock&) = delete;

  void lock();
  bool try_lock();
  void unlock();

  // Takes the lock when it is free and no thread is blocked in lock(): a thread that starts
  // waiting in lock() meanwhile goes first. Re-entrant like lock().
  void lockWhenUnwanted();

  // Threads blocked in lock() now.
  int waiters() const;

 private:
  // Waits for the lock; `stepAside` also waits while a thread is blocked in lock().
  void take(bool stepAside);

  mutable std::mutex state_;
  std::condition_variable released_;
  std::thread::id owner_;
  int depth_ = 0;
  int waiters_ = 0;
};

}  // namespace gfx
