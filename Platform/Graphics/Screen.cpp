/*
 * Holds the single process-wide screen height in an atomic, so threads may read and set it
 * concurrently; relaxed order means a change publishes no other data.
 */
#include "Platform/Graphics/Screen.h"

#include <atomic>

#include "Platform/Base/Logging.h"

namespace gfx {

namespace {
std::atomic<double> g_height{Screen::kTallHeight};
}  // namespace

double Screen::height() { return g_height.load(std::memory_order_relaxed); }

void Screen::setHeight(double height) {
  if (height != kTallHeight && height != kShortHeight) {
    TLOG_WARN("Screen::setHeight: unsupported height %f, keeping %f", height, Screen::height());
    return;
  }
  g_height.store(height, std::memory_order_relaxed);
}

}  // namespace gfx
