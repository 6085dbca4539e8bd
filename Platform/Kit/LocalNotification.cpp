#include "Platform/Kit/LocalNotification.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"

namespace ui {

LocalNotificationCenter::LocalNotificationCenter() : owner_(std::make_shared<int>(0)) {}

LocalNotificationCenter::~LocalNotificationCenter() = default;

LocalNotificationCenter& LocalNotificationCenter::shared() {
  // Never destroyed: timers may still name it while the process ends.
  static LocalNotificationCenter* center = new LocalNotificationCenter();
  return *center;
}

std::uint64_t LocalNotificationCenter::scheduleLocalNotification(
    const LocalNotification& notification) {
  Pending entry;
  entry.notification = notification;
  entry.notification.userInfo = notification.userInfo.deepCopy();
  const std::uint64_t identifier = nextIdentifier_++;
  entry.notification.identifier = identifier;

  const double delay = std::max(0.0, notification.fireDate - base::Clock::now());
  auto timer = base::Timer::create(delay, false, [this, identifier] { deliver(identifier); },
                                   std::weak_ptr<int>(owner_));
  // Common mode: a reminder is not held back while the user drags a list.
  base::MainLoop::current().addTimer(timer, base::MainLoop::Mode::Common);
  entry.timer = std::move(timer);
  pending_.push_back(std::move(entry));
  return identifier;
}

std::vector<LocalNotification> LocalNotificationCenter::scheduledLocalNotifications() const {
  std::vector<LocalNotification> out;
  out.reserve(pending_.size());
  for (const auto& p : pending_) out.push_back(p.notification);
  return out;
}

bool LocalNotificationCenter::cancelLocalNotification(std::uint64_t identifier) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [identifier](const Pending& p) {
    return p.notification.identifier == identifier;
  });
  if (it == pending_.end()) return false;
  if (it->timer) it->timer->invalidate();
  pending_.erase(it);
  return true;
}

void LocalNotificationCenter::cancelAllLocalNotifications() {
  for (auto& p : pending_) {
    if (p.timer) p.timer->invalidate();
  }
  pending_.clear();
}

void LocalNotificationCenter::setDeliveryHandler(DeliveryHandler handler) {
  handler_ = std::move(handler);
}

void LocalNotificationCenter::deliver(std::uint64_t identifier) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [identifier](const Pending& p) {
    return p.notification.identifier == identifier;
  });
  if (it == pending_.end()) return;
  LocalNotification due = std::move(it->notification);
  pending_.erase(it);
  if (!handler_) {
    TLOG_INFO("local notification %llu due with no receiver", static_cast<unsigned long long>(identifier));
    return;
  }
  DeliveryHandler handler = handler_;  // the handler may replace itself
  handler(due);
}

void LocalNotificationCenter::resetForTesting() {
  LocalNotificationCenter& center = shared();
  center.cancelAllLocalNotifications();
  center.handler_ = nullptr;
  center.owner_ = std::make_shared<int>(0);
  center.nextIdentifier_ = 1;
}

}  // namespace ui
