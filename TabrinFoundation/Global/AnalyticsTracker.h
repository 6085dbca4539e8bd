// AnalyticsTracker: where the app's analytics go. No analytics service is reachable from here, so
// the tracker only keeps the latest events and screen views in memory, where tests (and a
// debugging session) can read what the app tracked. Screens report their class when they appear;
// the name a screen is tracked under comes from the namer the app installs (the class name when
// none is set, nothing when the namer declines).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AnalyticsTracker {
 public:
  struct Event {
    std::string category;
    std::string action;
    std::string label;
    long long value = 0;
  };
  using ScreenNamer = std::function<std::optional<std::string>(const std::string& className)>;

  // The most recent entries kept of each kind; older ones are dropped.
  static constexpr std::size_t kKept = 500;

  static void trackEvent(const std::string& category, const std::string& action, const std::string& label,
                         long long value);
  static void trackScreen(const std::string& className);
  // A view tracked under `name` itself, not through the namer.
  static void trackScreenNamed(const std::string& name);
  static void setScreenNamer(ScreenNamer namer);

  static std::vector<Event> events();
  static std::vector<std::string> screens();
  static void resetForTesting();
};
