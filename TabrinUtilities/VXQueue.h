// A first-in-first-out queue of values (objects, texts, ...) behind the toast, the floating
// tips, the grab board and push-to-talk. No lock: each owner uses its queue from one thread.
#pragma once

#include <cstddef>
#include <deque>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class VXQueue : public base::Object {
 public:
  // A nil value is ignored; anything else is kept at the back.
  void push(base::Value value);
  // Drops the front value; nothing when empty (read it with peek() first).
  void poll();
  // The front value, nil when empty.
  base::Value peek() const;
  std::size_t length() const { return queue_.size(); }
  void clear() { queue_.clear(); }

 private:
  std::deque<base::Value> queue_;
};
