// base::NotificationCenter: named broadcasts inside the process.
//
//   token_ = base::NotificationCenter::defaultCenter().addObserver(
//       weak_from_this(), "kUpdateLocation", nullptr,
//       [this](const base::Notification& n) { updateLocation(n.userInfo); });
//   base::NotificationCenter::defaultCenter().post("kUpdateLocation");
//
// Delivery is synchronous, on the posting thread, in registration order. An observer filters
// by name (empty = every name) and by sender (null = any sender). An observer is removed when
// its token is destroyed or reset, when its owner is gone (it is skipped and dropped, never
// called), or by removeObserver(owner). Observers may be added or removed during a delivery:
// one removed is not called afterwards; one added is not called for the notification already
// being delivered. Registration and posting are safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Owner.h"
#include "Platform/Base/Value.h"

namespace base {

class Object;

struct Notification {
  std::string name;
  std::shared_ptr<Object> object;  // the sender, may be null
  Value userInfo;                  // nil when none
};

class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;
  using Owner = base::Owner;
  struct Registry;  // internal

  // Removes its observer when destroyed or reset. Movable; default-constructed it holds none.
  class ObserverToken {
   public:
    ObserverToken() = default;
    ~ObserverToken() { reset(); }
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    void reset();
    bool isActive() const;

   private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}
    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
  };

  static NotificationCenter& defaultCenter();

  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // `owner` may be empty (the observer then lives until its token goes). `sender` is held
  // weakly; an observer of a sender that is gone receives nothing more. An empty callback
  // registers nothing and returns an inactive token.
  [[nodiscard]] ObserverToken addObserver(Owner owner, std::string name,
                                          const std::shared_ptr<const Object>& sender,
                                          Callback callback);

  void post(const std::string& name, std::shared_ptr<Object> sender = nullptr,
            Value userInfo = Value());
  void post(const Notification& notification);

  // Removes every observer of the owner, or those of one name.
  void removeObserver(const Owner& owner);
  void removeObserver(const Owner& owner, const std::string& name);

  // Observers currently registered (owners already gone may still be counted until the next
  // delivery).
  std::size_t observerCount() const;

 private:
  std::shared_ptr<Registry> registry_;
};

}  // namespace base
