#include "Platform/Graphics/FontSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/TextLock.h"

namespace gfx {
namespace font_setup_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kCeiling = 60s;

// What the threads of a test did, in the order they did it, and a way to wait for a step.
class Journal {
 public:
  void add(std::string event) {
    std::lock_guard<std::mutex> guard(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
  }
  bool waitFor(const std::string& event) {
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, kCeiling, [&] {
      return std::find(events_.begin(), events_.end(), event) != events_.end();
    });
  }
  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return events_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// Polls a state that has no event of its own (a thread blocked on a lock), up to the ceiling.
template <typename Condition>
bool eventually(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + kCeiling;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(TextLockTest, IsRecursiveForItsOwnerAndExclusiveForOthers) {
  TextLock lock;
  lock.lock();
  lock.lock();
  EXPECT_TRUE(lock.try_lock());
  auto otherTakes = [&] {
    bool took = false;
    std::thread([&] {
      took = lock.try_lock();
      if (took) lock.unlock();
    }).join();
    return took;
  };
  lock.unlock();
  lock.unlock();
  EXPECT_FALSE(otherTakes());
  lock.unlock();
  EXPECT_TRUE(otherTakes());
  lock.lockWhenUnwanted();
  lock.lock();
  EXPECT_FALSE(otherTakes());
  lock.unlock();
  lock.unlock();
  EXPECT_TRUE(otherTakes());
}

// A thread blocked in lock() goes before one that steps aside, whichever started waiting first.
TEST(TextLockTest, WorkThatStepsAsideWaitsForEveryWaiter) {
  TextLock lock;
  Journal journal;
  lock.lock();
  std::thread courteous([&] {
    lock.lockWhenUnwanted();
    journal.add("courteous");
    lock.unlock();
  });
  std::vector<std::thread> callers;
  for (int i = 0; i < 2; ++i) {
    callers.emplace_back([&] {
      lock.lock();
      journal.add("caller");
      lock.unlock();
    });
  }
  ASSERT_TRUE(eventually([&] { return lock.waiters() == 2; }));
  lock.unlock();
  courteous.join();
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(journal.events(), (std::vector<std::string>{"caller", "caller", "courteous"}));
  EXPECT_EQ(lock.waiters(), 0);
}

// The warm-up is held inside one of its fonts while a text call starts waiting: the call gets
// the text system as soon as that font is loaded, and the warm-up loads nothing after it.
struct WarmUpCase {
  const char* name;
  int heldAt;  // index of the font the text call waits for; -1: nobody calls
  std::vector<std::string> events;
  std::size_t loaded;
};

void PrintTo(const WarmUpCase& c, std::ostream* out) { *out << c.name; }

class FontSetupTest : public ::testing::TestWithParam<WarmUpCase> {};

TEST_P(FontSetupTest, ATextCallWaitsForTheFontBeingLoadedOnly) {
  const WarmUpCase& c = GetParam();
  PangoSupport& support = PangoSupport::shared();
  // Sizes of their own per case: a size loaded once is cached, and each case loads anew.
  const int base = 61 + 10 * (c.heldAt + 1);
  std::vector<Font> fonts = {Font::systemFont(base), Font::boldSystemFont(base + 1),
                             Font::systemFont(base + 2)};
  Journal journal;
  std::mutex gateMutex;
  std::condition_variable gateChanged;
  bool gateOpen = false;

  std::size_t loaded = 0;
  std::thread warmUp([&] {
    loaded = FontSetup::warmUp(fonts, [&](const Font& font) {
      const int index = int(font.pointSize()) - base;
      journal.add("load " + std::to_string(index));
      if (index == c.heldAt) {
        std::unique_lock<std::mutex> gate(gateMutex);
        gateChanged.wait_for(gate, kCeiling, [&] { return gateOpen; });
      }
      font.lineHeight();
    });
  });

  double measured = 0;
  std::thread textCall;
  if (c.heldAt >= 0) {
    EXPECT_TRUE(journal.waitFor("load " + std::to_string(c.heldAt)));
    textCall = std::thread([&] {
      std::lock_guard<TextLock> guard(support.lock());
      journal.add("text call");
      measured = Font::boldSystemFont(base + 9).lineHeight();
    });
    EXPECT_TRUE(eventually([&] { return support.lock().waiters() == 1; }));
    {
      std::lock_guard<std::mutex> gate(gateMutex);
      gateOpen = true;
    }
    gateChanged.notify_all();
    textCall.join();
    EXPECT_GT(measured, 0);
  }
  warmUp.join();

  EXPECT_EQ(journal.events(), c.events);
  EXPECT_EQ(loaded, c.loaded);
  EXPECT_EQ(support.lock().waiters(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontSetupTest,
    ::testing::Values(
        WarmUpCase{"NobodyWaits", -1, {"load 0", "load 1", "load 2"}, 3},
        WarmUpCase{"ACallDuringTheFirstFont", 0, {"load 0", "text call"}, 1},
        WarmUpCase{"ACallDuringTheSecondFont", 1, {"load 0", "load 1", "text call"}, 2}),
    [](const ::testing::TestParamInfo<WarmUpCase>& param) { return param.param.name; });

}  // namespace
}  // namespace font_setup_test
}  // namespace gfx
