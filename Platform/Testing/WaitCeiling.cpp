/*
 * Stretches the time limits of test waits by one factor, read from the environment on first use
 * and then kept for the process.
 */
#include "Platform/Testing/WaitCeiling.h"

#include <cstdlib>

namespace base::test {

double waitScale() {
  static const double scale = [] {
    constexpr double kDefault = 3.0;
    const char* text = std::getenv("TABRIN_TEST_WAIT_SCALE");
    if (text == nullptr || *text == '\0') return kDefault;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "5x" and "0.5" both fall back to 3.
    return end != text && *end == '\0' && value >= 1.0 ? value : kDefault;
  }();
  return scale;
}

double waitCeiling(double seconds) { return seconds * waitScale(); }

}  // namespace base::test
