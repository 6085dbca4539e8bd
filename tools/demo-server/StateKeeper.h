// demo::StateKeeper: how a demo service's writes outlive the run. The service counts each change
// (changed(), under its own lock) and, once its lock is released and before its reply goes out,
// calls keep() with its state: the keeper (DemoServer: a named text of the state file) gets the
// state when something changed since it last got one. One state is written at a time and each
// is computed after the changes counted before it, so two writes never land out of order.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "Platform/Base/Value.h"

namespace demo {

class StateKeeper {
 public:
  using Keeper = std::function<void(const base::Value& state)>;

  void set(Keeper keeper) {
    std::lock_guard<std::mutex> lock(mutex_);
    keeper_ = std::move(keeper);
  }
  void changed() { revision_.fetch_add(1); }
  // What is there now counts as kept (after a restore).
  void markKept() {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_ = revision_.load();
  }
  // Called without the service's lock: `state` takes it.
  void keep(const std::function<base::Value()>& state) {
    std::lock_guard<std::mutex> lock(mutex_);
    const long long revision = revision_.load();
    if (!keeper_ || revision == kept_) return;
    keeper_(state());
    kept_ = revision;
  }

 private:
  std::mutex mutex_;
  Keeper keeper_;
  std::atomic<long long> revision_{0};
  long long kept_ = 0;
};

}  // namespace demo
