/*
 * These tests drive the shared notification center on a simulated clock and check what fires, when
 * and in what order. The fixture resets the center around each test and installs a handler that
 * records each body with the time it arrived. Tests schedule notes relative to the current time,
 * move the clock forward and compare the record with the list of pending notes.
 */
#include "Platform/Kit/LocalNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace local_notification_test {
namespace {

using ui::LocalNotification;
using ui::LocalNotificationCenter;

// The center is shared by the whole process, so notes left by one test would otherwise fire in the
// next.
class LocalNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalNotificationCenter::resetForTesting();
    // The handler captures the fixture, so it must not outlive it. TearDown resets the center
    // while the fixture's members still exist.
    center().setDeliveryHandler([this](const LocalNotification& n) {
      delivered.push_back({n.alertBody, base::Clock::now()});
    });
  }
  void TearDown() override { LocalNotificationCenter::resetForTesting(); }

  static LocalNotificationCenter& center() { return LocalNotificationCenter::shared(); }

  static LocalNotification note(const std::string& body, double inSeconds) {
    LocalNotification n;
    // The fire date is an absolute time in seconds, so a negative offset gives a date already
    // past.
    n.fireDate = base::Clock::now() + inSeconds;
    n.alertBody = body;
    n.userInfo = base::Value::dictionary({{"schedule_id", body}});
    return n;
  }

  struct Delivery {
    std::string body;
    double at;
  };
  base::test::TaskEnvironment env_;
  std::vector<Delivery> delivered;
};

TEST_F(LocalNotificationTest, ScheduledNotificationsAreListedAndFireOnceWhenDue) {
  const double start = base::Clock::now();
  center().scheduleLocalNotification(note("late", 60));
  center().scheduleLocalNotification(note("early", 10));

  auto listed = center().scheduledLocalNotifications();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].alertBody, "late") << "scheduling order";
  EXPECT_EQ(listed[1].userInfo["schedule_id"].stringValue(), "early");
  EXPECT_NE(listed[0].identifier, listed[1].identifier);

  // The two steps meet exactly at the due time: nothing may fire at 9.5 seconds, and the note must
  // have fired at 10.
  env_.fastForwardBy(9.5);
  EXPECT_TRUE(delivered.empty());
  env_.fastForwardBy(0.5);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].body, "early");
  EXPECT_DOUBLE_EQ(delivered[0].at, start + 10);
  EXPECT_EQ(center().scheduledLocalNotifications().size(), 1u) << "a delivered one leaves the list";

  // Jumps a whole week, far past the remaining note, so a note that repeated daily or weekly would
  // show up as an extra delivery.
  env_.fastForwardBy(7 * 24 * 3600.0);
  ASSERT_EQ(delivered.size(), 2u) << "each fires once, never again";
  EXPECT_EQ(delivered[1].body, "late");
  // Delivery is stamped with the due time, not with the end of the week-long jump.
  EXPECT_DOUBLE_EQ(delivered[1].at, start + 60);
  EXPECT_TRUE(center().scheduledLocalNotifications().empty());
}

TEST_F(LocalNotificationTest, CancelledNotificationsNeverFire) {
  auto keep = center().scheduleLocalNotification(note("keep", 30));
  auto drop = center().scheduleLocalNotification(note("drop", 20));
  EXPECT_TRUE(center().cancelLocalNotification(drop));
  EXPECT_FALSE(center().cancelLocalNotification(drop)) << "no longer pending";
  ASSERT_EQ(center().scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(center().scheduledLocalNotifications()[0].identifier, keep);

  // Passes both due times, 20 and 30 seconds, so the cancelled note had its chance to fire.
  env_.fastForwardBy(60);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].body, "keep");

  center().scheduleLocalNotification(note("a", 5));
  center().scheduleLocalNotification(note("b", 6));
  center().cancelAllLocalNotifications();
  EXPECT_TRUE(center().scheduledLocalNotifications().empty());
  env_.fastForwardBy(60);
  // The count is still the one delivery of "keep" from above; "a" and "b" added nothing.
  EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(LocalNotificationTest, PastFireDateFiresAtOnceAndUserInfoIsACopy) {
  base::Value info = base::Value::dictionary({{"k", "v"}});
  LocalNotification n = note("past", -100);
  n.userInfo = info;
  center().scheduleLocalNotification(n);
  // Changed after scheduling but before the clock moves, so the pending note can be read back and
  // must still hold the old value.
  info.set("k", "changed");
  // Reading entry 0 also relies on the overdue note still being pending: it fires when the clock
  // is moved, not inside the scheduling call.
  EXPECT_EQ(center().scheduledLocalNotifications()[0].userInfo["k"].stringValue(), "v");
  const double now = base::Clock::now();
  env_.fastForwardBy(0.01);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].body, "past");
  // The delivery must come strictly before the end of the 0.01 second step, so a note overdue by
  // 100 seconds gets no further delay.
  EXPECT_LT(delivered[0].at - now, 0.01);
}

}  // namespace
}  // namespace local_notification_test
