/*
 * Keeps a list of observers and calls those whose name and sender fit a posted notification, in
 * the order they were added. The list lives in a shared registry that tokens refer to weakly, so a
 * token may outlast the centre. Removal marks an entry under the lock and takes it out of the
 * list, while a post already under way checks the mark before it calls. Callbacks run, and removed
 * entries are destroyed, with the lock released.
 */
#include "Platform/Base/NotificationCenter.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "Platform/Base/Object.h"

namespace base {
namespace {

struct Entry {
  // Real ids start at 1, because addObserver() raises lastId first. A token uses 0 to mean that it
  // holds nothing.
  std::uint64_t id = 0;
  NotificationCenter::Owner owner;
  bool hasOwner = false;
  std::string name;  // empty: every name
  std::weak_ptr<const Object> sender;
  // Tells "any sender" from a sender that has since been destroyed, which the weak pointer alone
  // can't do.
  bool hasSender = false;
  NotificationCenter::Callback callback;
  // Set under the registry lock but read by post() without it, hence atomic.
  std::atomic<bool> removed{false};

  bool gone() const { return removed.load() || (hasOwner && owner.expired()); }
  bool matches(const Notification& n) const {
    if (!name.empty() && name != n.name) return false;
    if (!hasSender) return true;
    auto s = sender.lock();
    // A destroyed sender gives null here and matches nothing, not even a notification without an
    // object.
    return s && s.get() == n.object.get();
  }
};

}  // namespace

struct NotificationCenter::Registry {
  mutable std::mutex mutex;
  std::vector<std::shared_ptr<Entry>> entries;
  std::uint64_t lastId = 0;

  // Drops removed entries; returns them so they are destroyed after the lock is released
  // (a callback's captures may touch the centre from their destructors).
  std::vector<std::shared_ptr<Entry>> pruneLocked() {
    std::vector<std::shared_ptr<Entry>> dropped;
    std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
      if (!e->gone()) return false;
      dropped.push_back(e);
      return true;
    });
    return dropped;
  }

  // An id that is no longer listed changes nothing, though entries whose owners are gone are still
  // cleared out.
  void remove(std::uint64_t id) {
    std::vector<std::shared_ptr<Entry>> dropped;  // destroyed after the lock is released
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (auto& e : entries) {
        if (e->id == id) e->removed = true;
      }
      dropped = pruneLocked();
    }
  }
};

NotificationCenter::ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_) {
  // Leaves the source empty, so resetting it later can't remove the observer that now belongs to
  // this token.
  other.id_ = 0;
}

NotificationCenter::ObserverToken& NotificationCenter::ObserverToken::operator=(
    ObserverToken&& other) noexcept {
  // Without this test, assigning a token to itself would remove its own observer.
  if (this != &other) {
    // The observer held so far is removed before the new one is taken over.
    reset();
    registry_ = std::move(other.registry_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

// May be called repeatedly, as the id is zeroed the first time. If the registry is gone, there is
// nothing left to remove.
void NotificationCenter::ObserverToken::reset() {
  if (id_ == 0) return;
  if (auto registry = registry_.lock()) registry->remove(id_);
  id_ = 0;
  registry_.reset();
}

bool NotificationCenter::ObserverToken::isActive() const {
  if (id_ == 0) return false;
  auto registry = registry_.lock();
  if (!registry) return false;
  std::lock_guard<std::mutex> lock(registry->mutex);
  for (const auto& e : registry->entries) {
    // An entry whose owner has died may still be listed until the next clean-up, so being found is
    // not enough.
    if (e->id == id_) return !e->gone();
  }
  return false;
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static auto* center = new NotificationCenter();  // lives for the process
  return *center;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter::ObserverToken NotificationCenter::addObserver(
    Owner owner, std::string name, const std::shared_ptr<const Object>& sender,
    Callback callback) {
  // An empty callback registers nothing, so post() can call every entry unchecked.
  if (!callback) return ObserverToken();
  auto entry = std::make_shared<Entry>();
  entry->hasOwner = !isEmptyOwner(owner);
  entry->owner = std::move(owner);
  entry->name = std::move(name);
  entry->hasSender = sender != nullptr;
  entry->sender = sender;
  entry->callback = std::move(callback);
  std::lock_guard<std::mutex> lock(registry_->mutex);
  entry->id = ++registry_->lastId;
  // Nothing looks for duplicates: registering the same owner and name twice gives two entries and
  // two calls per post.
  registry_->entries.push_back(entry);
  return ObserverToken(registry_, entry->id);
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<Object> sender,
                              Value userInfo) {
  post(Notification{name, std::move(sender), std::move(userInfo)});
}

// Works on a copy of the matching entries, so a callback may add, remove or post without deadlock.
// Observers added meanwhile first hear of the next notification.
void NotificationCenter::post(const Notification& notification) {
  std::vector<std::shared_ptr<Entry>> targets;
  std::vector<std::shared_ptr<Entry>> dropped;  // destroyed after the lock is released
  {
    std::lock_guard<std::mutex> lock(registry_->mutex);
    dropped = registry_->pruneLocked();  // observers whose owners are gone
    for (const auto& e : registry_->entries) {
      if (e->matches(notification)) targets.push_back(e);
    }
  }
  dropped.clear();
  for (const auto& e : targets) {
    if (e->removed.load()) continue;  // removed by an earlier observer of this post
    if (e->hasOwner) {
      auto guard = e->owner.lock();  // the owner stays alive while it is called
      if (!guard) continue;
      e->callback(notification);
    } else {
      e->callback(notification);
    }
  }
}

void NotificationCenter::removeObserver(const Owner& owner) {
  std::vector<std::shared_ptr<Entry>> dropped;  // destroyed after the lock is released
  {
    std::lock_guard<std::mutex> lock(registry_->mutex);
    for (auto& e : registry_->entries) {
      // Entries without an owner are never matched here; they go through their token.
      if (e->hasOwner && sameOwner(e->owner, owner)) e->removed = true;
    }
    dropped = registry_->pruneLocked();
  }
}

void NotificationCenter::removeObserver(const Owner& owner, const std::string& name) {
  std::vector<std::shared_ptr<Entry>> dropped;
  {
    std::lock_guard<std::mutex> lock(registry_->mutex);
    for (auto& e : registry_->entries) {
      // Names are compared as stored, so an observer of every name (empty) stays when a particular
      // name is passed.
      if (e->hasOwner && sameOwner(e->owner, owner) && e->name == name) e->removed = true;
    }
    dropped = registry_->pruneLocked();
  }
}

// Leaves out observers whose owners are gone, without removing them from the list.
std::size_t NotificationCenter::observerCount() const {
  std::lock_guard<std::mutex> lock(registry_->mutex);
  std::size_t n = 0;
  for (const auto& e : registry_->entries) {
    if (!e->gone()) ++n;
  }
  return n;
}

}  // namespace base
