// ui::LocalNotification and ui::LocalNotificationCenter: reminders that the app schedules for
// a later instant (a programme about to start) and that are handed back to the app when due.
//
// The centre keeps the pending notifications in scheduling order. Each is delivered once, on
// the main loop, when the main loop's wall clock (base::Clock::now()) reaches its fire date —
// so a test's mock clock fires them exactly — to the delivery handler that the app delegate
// installs; it then leaves the pending list. A fire date already past fires at once (on the loop, never inside the call).
// With no handler installed a due notification is logged and dropped.
//
//   ui::LocalNotification note;
//   note.fireDate = start - 10;
//   note.alertBody = "...";
//   note.userInfo = base::Value::dictionary({{"schedule_id", id}});
//   ui::LocalNotificationCenter::shared().scheduleLocalNotification(note);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

namespace base {
class Timer;
}

namespace ui {

struct LocalNotification {
  static constexpr const char* kDefaultSoundName = "default";

  double fireDate = 0;      // seconds since 1970
  std::string timeZone;     // the zone the fire date was chosen in ("" for the device's)
  std::string alertBody;
  std::string soundName;
  base::Value userInfo;     // a dictionary, or nil
  std::uint64_t identifier = 0;  // given by the centre when scheduled
};

class LocalNotificationCenter {
 public:
  using DeliveryHandler = std::function<void(const LocalNotification&)>;

  static LocalNotificationCenter& shared();

  // Adds a copy to the pending list and arms its delivery; returns the identifier it got.
  std::uint64_t scheduleLocalNotification(const LocalNotification& notification);
  // The pending notifications, in scheduling order.
  std::vector<LocalNotification> scheduledLocalNotifications() const;
  // Removes one pending notification (by identifier); false when it was not pending.
  bool cancelLocalNotification(std::uint64_t identifier);
  void cancelAllLocalNotifications();

  // The app delegate's receiver of due notifications (an empty handler removes it).
  void setDeliveryHandler(DeliveryHandler handler);

  // Forgets every pending notification and the handler (a test's fresh start).
  static void resetForTesting();

  LocalNotificationCenter(const LocalNotificationCenter&) = delete;
  LocalNotificationCenter& operator=(const LocalNotificationCenter&) = delete;

 private:
  struct Pending {
    LocalNotification notification;
    std::shared_ptr<base::Timer> timer;
  };

  LocalNotificationCenter();
  ~LocalNotificationCenter();
  void deliver(std::uint64_t identifier);

  std::vector<Pending> pending_;
  DeliveryHandler handler_;
  std::uint64_t nextIdentifier_ = 1;
  std::shared_ptr<int> owner_;  // keeps armed timers from outliving a reset
};

}  // namespace ui
