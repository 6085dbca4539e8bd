// The app's settings: where the servers are, which ports to use, the keys of outside
// services, where the app keeps its files. Never constants in the code.
//
// Sources, later ones winning:
//   1. built-in defaults (below);
//   2. a JSON settings file: --settings=FILE on the command line, else $TABRIN_SETTINGS;
//      its top level is an object of setting names;
//   3. command-line overrides --name=value; --keys.NAME=value sets one outside-service key.
//
// Defaults: api_base "https://127.0.0.1:8443", download_host "http://127.0.0.1:8080",
// store_lookup_url "http://127.0.0.1:8080/store/lookup" (the app store's entry of this app),
// xmpp_host "127.0.0.1", xmpp_port 5222, xmpp_push_sender "push@tabrin" (the only account whose
// pushes are taken), xmpp_allow_plain false (true lets the push channel run without TLS: tests
// on loopback only), stun_host "127.0.0.1", stun_port 3478,
// proxy_port_first 48011, proxy_port_last 48030, extra_ca_file "", app_root "",
// shared_secure_dir ($XDG_CONFIG_HOME/quadhaven-shared, else ~/.config/quadhaven-shared),
// screen_height 568, log_level "info", system_browser "xdg-open" (the program the desktop app
// hands outside web links to, with the link as its one argument), photo_album "" (the folder of
// the saved-photos album; "" means "Photo Album" in the app's Documents), keys {}.
//
// A value whose kind does not fit a known setting (a text where a port belongs) is refused
// with a logged error and the earlier value kept. An unreadable or malformed file is logged and
// skipped: the defaults and the command line still apply. Names that are not known settings
// are kept as given. Values of settings whose name holds "key", "secret", "password" or
// "token" are never written to a log.
//
// load() also applies two settings: a non-empty app_root becomes the AppFolders root, and
// log_level ("trace", "debug", "info", "warn", "error", "fatal", "off") the logger's level.
// Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

namespace base {

class Settings {
 public:
  Settings() = delete;

  // Rebuilds the settings from the defaults, the file and `argv` (argv[0] is skipped;
  // arguments that are not --name=value are left to others). False when the file or an
  // override was refused; the settings are usable either way.
  static bool load(int argc, const char* const* argv);

  // A setting (a deep copy), nil when unknown.
  static Value get(std::string_view name);
  static std::string getString(std::string_view name);
  static std::int64_t getInt(std::string_view name);
  static double getDouble(std::string_view name);
  static bool getBool(std::string_view name);
  // One outside-service key from "keys", "" when absent.
  static std::string serviceKey(std::string_view service);

  // Replaces one setting (tests). Nil restores its default.
  static void set(std::string_view name, const Value& value);
  // Back to the built-in defaults.
  static void reset();
  // The built-in defaults, as a new dictionary.
  static Value defaults();

  // Moves on with every load(), set() and reset(): a reader that keeps what it derived from a
  // setting (read on a hot path) reads it again only when this has moved since.
  static std::uint64_t changes();

  // True when a setting of this name must never be logged.
  static bool isSecretName(std::string_view name);
};

}  // namespace base
