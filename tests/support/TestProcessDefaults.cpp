// Linked into every test executable: the process defaults that tests rely on, set before main()
// so that a test binary behaves the same under CTest and when run by hand.
#include <cstdlib>
#include <ctime>

extern "C" {

// The leak suppressions are in tools/sanitizer/LeakSuppressions.cpp (the program uses them too).
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}  // extern "C"

namespace {

struct ProcessDefaults {
  ProcessDefaults() {
    // Dates in tests are pinned to the app's home time zone unless a test run overrides it.
    setenv("TZ", "Asia/Shanghai", 0);
    tzset();
    setenv("TABRIN_SOURCE_DIR", TABRIN_SOURCE_DIR, 0);
  }
};

const ProcessDefaults kDefaults;

}  // namespace
