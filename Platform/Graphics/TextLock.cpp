#include "Platform/Graphics/TextLock.h"

namespace gfx {

void TextLock::lock() { take(false); }

bool TextLock::try_lock() {
  const auto me = std::this_thread::get_id();
  std::lock_guard<std::mutex> guard(state_);
  if (depth_ > 0 && owner_ != me) return false;
  owner_ = me;
  ++depth_;
  return true;
}

void TextLock::unlock() {
  {
    std::lock_guard<std::mutex> guard(state_);
    if (--depth_ > 0) return;
    owner_ = std::thread::id();
  }
  // Both kinds of waiter sleep on the one condition: a thread in lockWhenUnwanted() wakes
  // too, and goes back to sleep while a thread in lock() is still counted.
  released_.notify_all();
}

void TextLock::lockWhenUnwanted() { take(true); }

void TextLock::take(bool stepAside) {
  const auto me = std::this_thread::get_id();
  std::unique_lock<std::mutex> guard(state_);
  if (depth_ > 0 && owner_ == me) {
    ++depth_;
    return;
  }
  if (!stepAside) ++waiters_;
  released_.wait(guard, [&] { return depth_ == 0 && (!stepAside || waiters_ == 0); });
  if (!stepAside) --waiters_;
  owner_ = me;
  depth_ = 1;
}

int TextLock::waiters() const {
  std::lock_guard<std::mutex> guard(state_);
  return waiters_;
}

}  // namespace gfx
