// Linked into every test executable: the process defaults that tests rely on, set before main()
// so that a test binary behaves the same under CTest and when run by hand.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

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
    // No test, and no program a test starts, reaches the person's own keyring: the secure
    // stores use their files unless a test hands its child a private session bus.
    if (const char* bus = getenv("TABRIN_TEST_SESSION_BUS"))
      setenv("DBUS_SESSION_BUS_ADDRESS", bus, 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The store shared by the maker's apps lives under the configuration folder: each test
    // process gets its own, so no test reads or writes the person's own device record.
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tabrin-config-XXXXXX";
    if (mkdtemp(pattern.data())) {
      configDir = pattern;
      setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    }
  }
  ~ProcessDefaults() {
    if (configDir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(configDir, ec);
  }
  std::string configDir;
};

ProcessDefaults kDefaults;

}  // namespace
