#include "TabrinUtilities/VXQueue.h"

void VXQueue::push(base::Value value) {
  if (value.isNil()) return;
  queue_.push_back(std::move(value));
}

void VXQueue::poll() {
  if (!queue_.empty()) queue_.pop_front();
}

base::Value VXQueue::peek() const { return queue_.empty() ? base::Value() : queue_.front(); }
