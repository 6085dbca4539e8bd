/*
 * Serves wall and monotonic readings from the system clocks, or from two stored numbers while
 * virtual time is installed. The atomic flag picks the source, and the mutex guards the numbers
 * and each change of the flag. Virtual time must be installed before it can be moved; the moving
 * methods log an error and change nothing otherwise.
 */
#include "Platform/Base/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "Platform/Base/Logging.h"

namespace base {
namespace {

// Virtual time lives behind one mutex so that wall and monotonic readings always move
// together; the flag is read lock-free on the common (real-time) path.
std::atomic<bool> g_virtual{false};
std::mutex g_mutex;
double g_wall = 0;
double g_mono = 0;

}  // namespace

double Clock::now() {
  if (g_virtual.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Checked again under the lock, since virtual time may have been uninstalled after the first
    // check; the system clock then answers.
    if (g_virtual.load(std::memory_order_relaxed)) return g_wall;
  }
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::monotonic() {
  if (g_virtual.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual.load(std::memory_order_relaxed)) return g_mono;
  }
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::installVirtualTime(double wallStart, double monotonicStart) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_wall = wallStart;
  g_mono = monotonicStart;
  // Stored after both readings, so a thread that sees the flag finds the new start values.
  g_virtual.store(true, std::memory_order_release);
}

void Clock::uninstallVirtualTime() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_virtual.store(false, std::memory_order_release);
}

bool Clock::isVirtual() { return g_virtual.load(std::memory_order_acquire); }

void Clock::advanceVirtualTime(double seconds) {
  // Written as a negated comparison so that NaN is refused along with negative amounts.
  if (!(seconds >= 0)) {
    TLOG_ERROR("Clock: refused to move virtual time by %f seconds", seconds);
    return;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_virtual.load(std::memory_order_relaxed)) {
    TLOG_ERROR("Clock: advanceVirtualTime without virtual time installed");
    return;
  }
  g_wall += seconds;
  g_mono += seconds;
}

void Clock::advanceVirtualTimeTo(double monotonicTarget) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_virtual.load(std::memory_order_relaxed)) {
    TLOG_ERROR("Clock: advanceVirtualTimeTo without virtual time installed");
    return;
  }
  if (monotonicTarget > g_mono) {
    // Wall time moves first because the step is measured from the old g_mono: from 1000 to a
    // target of 1120 both gain 120.
    g_wall += monotonicTarget - g_mono;
    g_mono = monotonicTarget;
  }
}

void Clock::setVirtualWallTime(double wall) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_virtual.load(std::memory_order_relaxed)) {
    TLOG_ERROR("Clock: setVirtualWallTime without virtual time installed");
    return;
  }
  // No order is enforced here, so wall time may go backwards while g_mono stays put.
  g_wall = wall;
}

}  // namespace base
