// base::Observable<T>: a property others can watch (in place of key-value observing).
//
//   base::Observable<bool> refreshing{false};
//   refreshing.observe(weak_from_this(), [this](const bool& on) { showSpinner(on); },
//                      /*initial=*/true);   // called once now with the current value
//   refreshing.set(true);                   // every observer is called, on every set,
//                                           // even when the value did not change
//
// Observers are called in registration order, synchronously, on the setting thread (the
// main thread, as a rule: an Observable is not locked). An observer whose owner is gone is
// dropped without being called. Observers may be added or removed from inside a callback;
// a set() from inside a callback delivers the new value to everyone, then the outer delivery
// continues with the value current at that point.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Base/Owner.h"

namespace base {

template <class T>
class Observable {
 public:
  using Callback = std::function<void(const T&)>;
  using Owner = base::Owner;
  using ObserverId = std::uint64_t;

  Observable() = default;
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }

  void set(T value) {
    value_ = std::move(value);
    notify();
  }
  Observable& operator=(T value) {
    set(std::move(value));
    return *this;
  }

  // Registers an observer (an empty owner means "until removed"); with `initial` it is called
  // once at once with the current value. Returns an id for removeObserver(); 0 for an empty
  // callback, which registers nothing.
  ObserverId observe(Owner owner, Callback callback, bool initial = false) {
    if (!callback) return 0;
    auto entry = std::make_shared<Entry>();
    entry->id = ++lastId_;
    entry->hasOwner = !isEmptyOwner(owner);
    entry->owner = std::move(owner);
    entry->callback = std::move(callback);
    observers_.push_back(entry);
    if (initial && entry->alive()) entry->callback(value_);
    return entry->id;
  }

  void removeObserver(ObserverId id) {
    for (auto& e : observers_) {
      if (e->id == id) e->removed = true;
    }
    prune();
  }
  void removeObservers(const Owner& owner) {
    for (auto& e : observers_) {
      if (e->hasOwner && sameOwner(e->owner, owner)) e->removed = true;
    }
    prune();
  }
  // Live observers (those whose owner is gone are pruned first).
  std::size_t observerCount() {
    prune();
    return observers_.size();
  }

 private:
  struct Entry {
    ObserverId id = 0;
    Owner owner;
    bool hasOwner = false;
    bool removed = false;
    Callback callback;
    bool alive() const { return !removed && (!hasOwner || !owner.expired()); }
  };

  void notify() {
    // A snapshot, so callbacks may add or remove observers; entries are shared, so a removal
    // is seen before the removed observer's turn comes.
    const auto snapshot = observers_;
    ++depth_;
    for (const auto& e : snapshot) {
      if (!e->alive()) continue;
      auto keep = e;  // the entry survives its own removal while it runs
      keep->callback(value_);
    }
    --depth_;
    prune();
  }

  void prune() {
    if (depth_ > 0) return;  // the running delivery holds the entries; prune after it
    std::erase_if(observers_, [](const std::shared_ptr<Entry>& e) { return !e->alive(); });
  }

  T value_{};
  std::vector<std::shared_ptr<Entry>> observers_;
  ObserverId lastId_ = 0;
  int depth_ = 0;
};

}  // namespace base
