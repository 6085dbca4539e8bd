// The location service on the settings' position (the tests never ask a GeoClue of the
// machine): coordinates before and after an update, the notification, failures that keep
// the coordinates, the distance filter, the trace lines of the shared helper, and location
// services switched off or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/LocationHelper.h"

namespace location_test {
namespace {

class LocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An app launched earlier in the process leaves its helper updating from the location
    // service; these cases start a helper of their own.
    LocationHelper::releaseInstance();
    base::Settings::set("location_source", base::Value("settings"));
    // Each posted update raises updates_, so the cases compare it with the total since set-up, not
    // with the last step.
    token_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, "kUpdateLocation", nullptr, [this](const base::Notification&) { ++updates_; });
  }
  void TearDown() override {
    // The helper is released while the task environment still exists and before the settings are
    // reset, so the next case starts with a new one.
    LocationHelper::releaseInstance();
    base::Settings::reset();
  }
  // The coordinates are passed as text so that a case can also store empty or malformed ones.
  static void setPosition(const std::string& lat, const std::string& lon) {
    base::Settings::set("location_latitude", base::Value(lat));
    base::Settings::set("location_longitude", base::Value(lon));
  }

  // Declared first, so it is built before the other members and destroyed after them.
  base::test::TaskEnvironment env_;
  base::NotificationCenter::ObserverToken token_;
  int updates_ = 0;
};

TEST_F(LocationTest, UpdatesFromTheSettingsPositionArePostedAndKept) {
  auto helper = LocationHelper::sharedInstance();
  EXPECT_EQ(helper->currentLatitude(), 0);
  EXPECT_EQ(helper->currentLongitude(), 0);
  setPosition("39.9042", "116.4074");
  helper->start();
  // start() does not deliver at once; the update arrives through the task loop, which has to be
  // run until it has been counted.
  EXPECT_TRUE(env_.runUntil([&] { return updates_ == 1; }));
  EXPECT_DOUBLE_EQ(helper->currentLatitude(), 39.9042);
  EXPECT_DOUBLE_EQ(helper->currentLongitude(), 116.4074);

  // Moving less than 5 km is held back; further is taken.
  helper->stop();
  setPosition("39.9132", "116.4074");  // 1 km north
  helper->start();
  // There is no event to wait for when an update is held back, so the queue is drained and the
  // count checked. 0.009 degrees of latitude is about 1 km; the later 0.1 degrees is about 11 km.
  // The filter still applies after stop() and start().
  env_.runUntilIdle();
  EXPECT_EQ(updates_, 1);
  helper->stop();
  setPosition("40.0042", "116.4074");  // 11 km north
  helper->start();
  EXPECT_TRUE(env_.runUntil([&] { return updates_ == 2; }));
  EXPECT_DOUBLE_EQ(helper->currentLatitude(), 40.0042);
}

TEST_F(LocationTest, NoUsablePositionIsAFailureThatKeepsTheCoordinates) {
  std::vector<std::string> lines;
  // The sink refers to the local `lines`, so it must be taken off before the test ends.
  base::Logger::setSink([&](base::LogLevel, const std::string& line) { lines.push_back(line); });
  const auto level = base::Logger::minimumLevel();
  base::Logger::setMinimumLevel(base::LogLevel::Trace);
  auto helper = LocationHelper::sharedInstance();
  // These values match none of the cases below, so a failure that overwrote the coordinates would
  // be seen.
  helper->setCurrentLatitude(31.2);
  helper->setCurrentLongitude(121.5);
  // In turn: nothing set, longitude missing, not a number, latitude beyond 90, longitude beyond
  // 180, and a number followed by other characters, which must not be read as 39.9.
  for (const auto& [lat, lon] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"39.9", ""}, {"abc", "116"}, {"91", "116"}, {"39.9", "181"}, {"39.9x", "116"}}) {
    SCOPED_TRACE(lat + "," + lon);
    setPosition(lat, lon);
    lines.clear();
    helper->start();
    env_.runUntilIdle();
    helper->stop();
    EXPECT_EQ(updates_, 0);
    EXPECT_EQ(helper->currentLatitude(), 31.2);
    EXPECT_EQ(helper->currentLongitude(), 121.5);
    // Other trace lines may appear; exactly one per start must report the failure. `lines` is
    // emptied for each case, so earlier failures are not counted.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("Location manager error") != std::string::npos;
              }), 1);
  }
  base::Logger::setMinimumLevel(level);
  base::Logger::setSink(nullptr);
}

TEST_F(LocationTest, TheSharedHelperHasOneManagerAndTracesTheServiceStateOnEveryCall) {
  std::vector<std::string> lines;
  base::Logger::setSink([&](base::LogLevel, const std::string& line) { lines.push_back(line); });
  const auto level = base::Logger::minimumLevel();
  base::Logger::setMinimumLevel(base::LogLevel::Trace);
  auto a = LocationHelper::sharedInstance();
  auto manager = a->locManager();
  // No position was set at the first call, so services counted as switched off; from here on they
  // count as available. The second call must report the new state although the helper already
  // exists.
  setPosition("39.9", "116.4");
  auto b = LocationHelper::sharedInstance();
  // Level and sink are restored before the checks, because a failing ASSERT leaves the test at
  // once and would leave the sink pointing at a destroyed vector.
  base::Logger::setMinimumLevel(level);
  base::Logger::setSink(nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->locManager(), manager);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("没有开启定位服务"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("授权使用定位"), std::string::npos) << lines[1];
  // A refusal could contain the same words with 没有 in front, so its absence is checked as well.
  EXPECT_EQ(lines[1].find("没有"), std::string::npos) << lines[1];
}

TEST_F(LocationTest, ServicesSwitchedOffOrRefusedGiveNoPositionEvenWithOneInTheSettings) {
  struct Case {
    const char* source;
    bool enabled;
    location::LocationManager::Authorization authorization;
    int updates;
  } cases[] = {{"settings", true, location::LocationManager::kAuthorized, 1},
               {"off", false, location::LocationManager::kDenied, 0},
               {"refused", true, location::LocationManager::kDenied, 0}};
  setPosition("32.0608", "118.781");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    base::Settings::set("location_source", base::Value(c.source));
    EXPECT_EQ(location::LocationManager::locationServicesEnabled(), c.enabled);
    EXPECT_EQ(location::LocationManager::authorizationStatus(), c.authorization);
    auto manager = location::LocationManager::create();
    int updates = 0, failures = 0;
    manager->setUpdateHandler([&](const location::LocationManager::Fix&) { ++updates; });
    manager->setFailureHandler([&](int, const std::string&) { ++failures; });
    manager->startUpdatingLocation();
    // Either outcome ends the wait, so a case that expects a failure does not have to run into a
    // time limit.
    EXPECT_TRUE(env_.runUntil([&] { return updates + failures > 0; }));
    EXPECT_EQ(updates, c.updates);
    // Each case gives exactly one outcome: an expected update means no failure, and no update
    // means one failure.
    EXPECT_EQ(failures, 1 - c.updates);
    // The handlers refer to counters local to this pass of the loop, so updating stops before
    // those go out of scope.
    manager->stopUpdatingLocation();
  }
}

}  // namespace
}  // namespace location_test
