/*
 * Pins down how Observable delivers: set stores the value and calls the observers in registration
 * order before it returns. An observer may have an owner, whose end drops it, or none, in which
 * case it stays until removed by id. Some tests change the observer list, or set again, from
 * inside a callback.
 */
#include "Platform/Base/Observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace base {
namespace observable_test {
namespace {

TEST(ObservableTest, EverySetNotifiesEvenWithAnUnchangedValue) {
  Observable<bool> refreshing{false};
  std::vector<bool> seen;
  auto owner = std::make_shared<int>(0);
  refreshing.observe(owner, [&](const bool& v) { seen.push_back(v); });
  refreshing.set(true);
  refreshing.set(true);
  // Assignment acts as a set and notifies too, giving the third entry.
  refreshing = false;
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(refreshing.get());
}

TEST(ObservableTest, InitialObservationFiresOnceAtRegistrationInOrderWithLaterSets) {
  Observable<int> status{3};
  std::vector<std::string> seen;
  auto owner = std::make_shared<int>(0);
  // The last argument asks for a call with the current value before observe returns, hence "a3"
  // ahead of any set.
  status.observe(owner, [&](const int& v) { seen.push_back("a" + std::to_string(v)); }, true);
  status.observe(owner, [&](const int& v) { seen.push_back("b" + std::to_string(v)); }, false);
  EXPECT_EQ(seen, std::vector<std::string>{"a3"});
  status.set(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"a3", "a4", "b4"}));
}

TEST(ObservableTest, ObserverWhoseOwnerIsGoneIsDroppedUncalled) {
  Observable<int> value;
  auto owner = std::make_shared<int>(0);
  int calls = 0;
  value.observe(owner, [&](const int&) { ++calls; });
  value.set(1);
  owner.reset();
  value.set(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(value.observerCount(), 0u);
}

TEST(ObservableTest, ObserversMayRemoveThemselvesOrOthersAndAddDuringDelivery) {
  Observable<int> value;
  std::vector<std::string> seen;
  // Both ids exist before the first callback does, because it captures them by reference and
  // second gets its value only later.
  Observable<int>::ObserverId second = 0;
  Observable<int>::ObserverId first = 0;
  first = value.observe({}, [&](const int& v) {
    seen.push_back("first" + std::to_string(v));
    value.removeObserver(first);
    value.removeObserver(second);
    // The new observer waits for the next set. As first has just removed itself, this line runs
    // once and "late2" appears once.
    value.observe({}, [&](const int& w) { seen.push_back("late" + std::to_string(w)); });
  });
  second = value.observe({}, [&](const int&) { seen.push_back("second"); });
  value.set(1);
  EXPECT_EQ(seen, std::vector<std::string>{"first1"});
  value.set(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first1", "late2"}));
}

TEST(ObservableTest, SetFromInsideACallbackDeliversTheNewValueToEveryone) {
  Observable<int> maxLength{10};
  std::vector<int> seen;
  // The guard ends the recursion: 8 leads to a nested set(5), for which 5 > 5 is false.
  maxLength.observe({}, [&](const int& v) {
    if (v > 5) maxLength.set(5);  // clamps itself
  });
  // Registered after the clamping observer, so it never sees 8.
  maxLength.observe({}, [&](const int& v) { seen.push_back(v); });
  maxLength.set(8);
  EXPECT_EQ(maxLength.get(), 5);
  // The nested set reached everyone first; the outer delivery then goes on with the value
  // current at that point.
  EXPECT_EQ(seen, (std::vector<int>{5, 5}));
}

TEST(ObservableTest, RemoveByOwnerAndEmptyCallback) {
  Observable<std::string> title;
  auto a = std::make_shared<int>(0);
  auto b = std::make_shared<int>(0);
  std::vector<std::string> seen;
  title.observe(a, [&](const std::string& t) { seen.push_back("a:" + t); });
  title.observe(b, [&](const std::string& t) { seen.push_back("b:" + t); });
  // An empty callback yields id 0, the value the id variables above start from.
  EXPECT_EQ(title.observe(a, nullptr), 0u);
  title.removeObservers(a);
  title.set("x");
  EXPECT_EQ(seen, std::vector<std::string>{"b:x"});
}

}  // namespace
}  // namespace observable_test
}  // namespace base
