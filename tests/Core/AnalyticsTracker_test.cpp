// The analytics tracker keeps what the app tracked: events as given, screens under the name the
// app's namer gives their class (none when it declines), and only the latest entries.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TabrinFoundation/Global/AnalyticsTracker.h"

namespace analytics_tracker_test {
namespace {

class AnalyticsTrackerTest : public ::testing::Test {
 protected:
  // An app launched earlier in the process leaves its screen namer behind.
  void SetUp() override {
    AnalyticsTracker::setScreenNamer(nullptr);
    AnalyticsTracker::resetForTesting();
  }
  void TearDown() override {
    AnalyticsTracker::setScreenNamer(nullptr);
    AnalyticsTracker::resetForTesting();
  }
};

TEST_F(AnalyticsTrackerTest, ScreensGoUnderTheirNamesAndTheListKeepsTheLatest) {
  AnalyticsTracker::trackScreen("FooController");
  AnalyticsTracker::setScreenNamer([](const std::string& cls) -> std::optional<std::string> {
    if (cls == "NewLoginController") return std::string("Login");
    return std::nullopt;
  });
  AnalyticsTracker::trackScreen("NewLoginController");
  AnalyticsTracker::trackScreen("TitlesManagerContainer");
  EXPECT_EQ(AnalyticsTracker::screens(), (std::vector<std::string>{"FooController", "Login"}))
      << "without a namer the class; a declined class is not tracked";

  for (std::size_t i = 0; i < AnalyticsTracker::kKept + 3; ++i)
    AnalyticsTracker::trackEvent("c" + std::to_string(i), "button_press", "l", static_cast<long long>(i));
  const auto events = AnalyticsTracker::events();
  ASSERT_EQ(events.size(), AnalyticsTracker::kKept);
  EXPECT_EQ(events.front().category, "c3");
  EXPECT_EQ(events.back().value, static_cast<long long>(AnalyticsTracker::kKept + 2));
}

}  // namespace
}  // namespace analytics_tracker_test
