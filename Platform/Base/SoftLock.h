// base::SoftLock: a binary lock for code that may release it without holding it (a push/pop
// pair where the pop can run twice, or on a path that never took it). Unlike std::mutex, an
// unlock() while free is harmless, and the lock is not tied to the thread that took it.
#pragma once

#include <condition_variable>
#include <mutex>

namespace base {

class SoftLock {
 public:
  void lock() {
    std::unique_lock<std::mutex> guard(mutex_);
    freed_.wait(guard, [this] { return !held_; });
    held_ = true;
  }
  bool tryLock() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (held_) return false;
    held_ = true;
    return true;
  }
  // Frees the lock; does nothing when it is free.
  void unlock() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (!held_) return;
      held_ = false;
    }
    freed_.notify_one();
  }
  bool isLocked() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return held_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  bool held_ = false;
};

}  // namespace base
