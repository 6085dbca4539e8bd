/*
 * Appends tracked events and screen names to two bounded lists behind one mutex and hands out
 * copies of them. A screen's class name first passes through the installed namer, if there is one,
 * while a ready-made name is stored as given.
 */
#include "TabrinFoundation/Global/AnalyticsTracker.h"

#include <deque>
#include <mutex>

namespace {

struct Records {
  std::mutex mutex;
  std::deque<AnalyticsTracker::Event> events;
  std::deque<std::string> screens;
  AnalyticsTracker::ScreenNamer namer;
};

// Lives for the process: screens may still appear while statics are torn down.
Records& records() {
  static auto* r = new Records();
  return *r;
}

// The caller must hold the mutex. Trimming follows the append, so with 500 entries stored, the
// 501st pushes out the oldest.
template <class T>
void keep(std::deque<T>& list, T entry) {
  list.push_back(std::move(entry));
  while (list.size() > AnalyticsTracker::kKept) list.pop_front();
}

}  // namespace

void AnalyticsTracker::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                                  long long value) {
  Records& r = records();
  std::lock_guard<std::mutex> lock(r.mutex);
  keep(r.events, Event{category, action, label, value});
}

void AnalyticsTracker::trackScreen(const std::string& className) {
  Records& r = records();
  ScreenNamer namer;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    // Copied so that a concurrent setScreenNamer cannot replace the function while it runs.
    namer = r.namer;
  }
  // The namer runs unlocked: it may read tables of its own.
  const std::optional<std::string> name = namer ? namer(className) : std::optional<std::string>(className);
  if (!name || name->empty()) return;
  // Locked anew, so concurrent views are stored in the order their namers finish.
  std::lock_guard<std::mutex> lock(r.mutex);
  keep(r.screens, *name);
}

void AnalyticsTracker::trackScreenNamed(const std::string& name) {
  if (name.empty()) return;
  Records& r = records();
  std::lock_guard<std::mutex> lock(r.mutex);
  keep(r.screens, name);
}

void AnalyticsTracker::setScreenNamer(ScreenNamer namer) {
  Records& r = records();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.namer = std::move(namer);
}

std::vector<AnalyticsTracker::Event> AnalyticsTracker::events() {
  Records& r = records();
  std::lock_guard<std::mutex> lock(r.mutex);
  // The copy is complete before the lock is released, so callers can iterate it freely.
  return {r.events.begin(), r.events.end()};
}

std::vector<std::string> AnalyticsTracker::screens() {
  Records& r = records();
  std::lock_guard<std::mutex> lock(r.mutex);
  return {r.screens.begin(), r.screens.end()};
}

void AnalyticsTracker::resetForTesting() {
  Records& r = records();
  std::lock_guard<std::mutex> lock(r.mutex);
  // The namer stays installed; only the recorded entries go.
  r.events.clear();
  r.screens.clear();
}
