// Linked into every test executable: the process defaults that tests rely on, set before main()
// so that a test binary behaves the same under CTest and when run by hand.
#include <cstdlib>
#include <ctime>

extern "C" {

// Process-wide caches of system libraries live until exit by design; our own frames are never
// listed here.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libcurl.so\n"
         "leak:libcairo.so\n"
         "leak:libicuuc.so\n";
}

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
