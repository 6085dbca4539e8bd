#include "Platform/Base/Settings.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"

namespace base {
namespace {

struct SettingsState {
  std::mutex mutex;
  Value values;  // a dictionary; nil until first use
  std::atomic<std::uint64_t> changes{0};
};

SettingsState& state() {
  static SettingsState* s = new SettingsState();  // lives for the whole process
  return *s;
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string defaultSharedSecureDir() {
  std::string config = envOrEmpty("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return config + "/quadhaven-shared";
  std::string home = envOrEmpty("HOME");
  if (home.empty()) home = "/tmp";
  return home + "/.config/quadhaven-shared";
}

Value builtInDefaults() {
  return Value::dictionary({
      {"api_base", "https://127.0.0.1:8443"},
      {"download_host", "http://127.0.0.1:8080"},
      {"store_lookup_url", "http://127.0.0.1:8080/store/lookup"},
      // The download page's short link that ends the SMS invitations.
      {"invite_short_link", "http://127.0.0.1:8080/d.html"},
      // The web site where users upload theater videos, named on the user's theater page.
      {"theater_upload_site", "http://127.0.0.1:8080/theater/upload"},
      {"xmpp_host", "127.0.0.1"},
      {"xmpp_port", 5222},
      {"xmpp_push_sender", "push@tabrin"},
      {"xmpp_allow_plain", false},
      {"stun_host", "127.0.0.1"},
      {"stun_port", 3478},
      // The STUN/TURN server's long-term TURN credentials (the demo environment names them).
      {"turn_realm", ""},
      {"turn_user", ""},
      {"turn_password", ""},
      // A file naming a running demo environment that the program joins, or where it names
      // the one it starts (App/main.cpp); "" for neither.
      {"demo_environment", ""},
      {"proxy_port_first", 48011},
      {"proxy_port_last", 48030},
      {"extra_ca_file", ""},
      {"app_root", ""},
      {"shared_secure_dir", defaultSharedSecureDir()},
      // Where the secure stores keep their items: "auto" for the desktop's Secret Service when
      // one is reachable and unlocked (the owner-only files otherwise), "file" for the files.
      {"secure_store", "auto"},
      {"screen_height", 568},
      {"log_level", "info"},
      {"system_browser", "xdg-open"},
      // The folder that stands for the phone's saved-photos album; "" for "Photo Album" in
      // the app's Documents (base::PhotoAlbum).
      {"photo_album", ""},
      // The public parcel-query service ("<base>/query?type=&postid=").
      {"express_query_base", "http://127.0.0.1:8080/outside/express"},
      // The program a tapped phone number is handed to; "" copies the number instead.
      {"phone_dialer", ""},
      // The public weather service ("<base>/data/<code>.html"), the reverse geocoder ("" for the
      // download host's stand-in) and the file that stands in for the torch ("" for none).
      {"weather_base", "http://127.0.0.1:8080/outside/weather"},
      {"reverse_geocoder_base", ""},
      {"torch_file", ""},
      // The college's campus-card service (plain HTTP SOAP), its customer id and the two
      // namespaces of its messages.
      {"zaza_service_url", "http://127.0.0.1:8080/fuisp/services/WebServiceInterface?wsd"},
      {"zaza_cust_id", "10052"},
      {"zaza_operation_ns", "http://webservice.fuisp.demo/"},
      {"zaza_bean_ns", "http://bean.fuisp.demo/xsd"},
      // The app market: installed apps (URL scheme -> the program that opens its links) and
      // the scheme of the partner app that receives the signed sign-on record.
      {"installed_apps", Value::dictionary()},
      {"partner_app_scheme", "cn.edu.campus.yanhu"},
      // The carrier's self-service hall: its plain-HTTP base, the app's partner product number
      // and the DER certificate file whose RSA key encrypts the account parameter.
      {"jszt_base_url", ""},
      {"jszt_pro_id", "58936"},
      {"jszt_certificate", ""},
      {"keys", Value::dictionary()},
  });
}

Value& valuesLocked(SettingsState& s) {
  if (!s.values.isDictionary()) s.values = builtInDefaults();
  return s.values;
}

std::string loggable(std::string_view name, const Value& value) {
  return Settings::isSecretName(name) ? std::string("<redacted>") : value.description();
}

// Whole-text integer, or nothing ("5222" yes, "52x", "" and "1e3" no).
std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// `candidate` fitted to the kind of the known setting `current`, or nil when it does not fit.
// Text from the command line is read as the setting's kind.
Value fitted(const Value& current, const Value& candidate) {
  if (current.isNil()) return candidate;  // not a known setting: kept as given
  if (current.isInteger()) {
    if (candidate.isInteger()) return candidate;
    if (candidate.isDouble() && candidate.doubleValue() == static_cast<double>(candidate.integerValue())) {
      return Value(candidate.integerValue());
    }
    if (candidate.isString()) {
      if (auto v = parseInteger(candidate.string())) return Value(*v);
    }
    return Value();
  }
  if (current.isString()) return candidate.isString() ? candidate : Value();
  if (current.isDictionary()) return candidate.isDictionary() ? candidate.deepCopy() : Value();
  return candidate.type() == current.type() ? candidate : Value();
}

// Applies one override; false when refused.
bool applyLocked(Value& values, std::string_view name, const Value& candidate,
                 const char* source) {
  const std::string key(name);
  if (key.rfind("keys.", 0) == 0 && key.size() > 5) {
    if (!candidate.isString()) {
      TLOG_ERROR("setting %@ from %s: a service key must be text", key, source);
      return false;
    }
    Value keys = values["keys"];
    if (!keys.isDictionary()) {
      keys = Value::dictionary();
      values.set("keys", keys);
    }
    keys.set(key.substr(5), candidate);
    return true;
  }
  Value value = fitted(values[key], candidate);
  if (value.isNil()) {
    // The refused value itself is not logged: it may be a secret put under the wrong name.
    TLOG_ERROR("setting %@ from %s: refused a value of the wrong kind", key, source);
    return false;
  }
  values.set(key, value);
  TLOG_DEBUG("setting %@ = %@ (%s)", key, loggable(key, value), source);
  return true;
}

bool applyFileLocked(Value& values, const std::string& path) {
  auto text = FileUtil::readFile(path);
  if (!text) {
    TLOG_ERROR("cannot read settings file %@", path);
    return false;
  }
  std::string error;
  Value parsed = Json::parse(*text, &error);
  if (!parsed.isDictionary()) {
    TLOG_ERROR("settings file %@ is not a JSON object: %@", path, error);
    return false;
  }
  bool ok = true;
  for (const auto& [name, value] : *parsed.dictionaryRef()) {
    ok = applyLocked(values, name, value, "file") && ok;
  }
  return ok;
}

bool parseLogLevel(const std::string& text, LogLevel* level) {
  static const struct {
    const char* name;
    LogLevel level;
  } kLevels[] = {{"trace", LogLevel::Trace}, {"debug", LogLevel::Debug},
                 {"info", LogLevel::Info},   {"warn", LogLevel::Warn},
                 {"error", LogLevel::Error}, {"fatal", LogLevel::Fatal},
                 {"off", LogLevel::Off}};
  const std::string lower = asciiLowercase(text);
  for (const auto& l : kLevels) {
    if (lower == l.name) {
      *level = l.level;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Settings::load(int argc, const char* const* argv) {
  // Split the command line first: the file named there is read before the overrides.
  std::string file = envOrEmpty("TABRIN_SETTINGS");
  std::vector<std::pair<std::string, std::string>> overrides;
  for (int i = 1; i < argc && argv; ++i) {
    if (!argv[i]) continue;
    std::string_view arg(argv[i]);
    if (arg.substr(0, 2) != "--") continue;
    std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 2) continue;
    std::string name(arg.substr(2, eq - 2));
    std::string value(arg.substr(eq + 1));
    if (name == "settings") {
      file = value;
    } else if (name.rfind("gtest_", 0) != 0) {
      overrides.emplace_back(std::move(name), std::move(value));
    }
  }

  bool ok = true;
  std::string appRoot;
  std::string logLevel;
  {
    SettingsState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    Value values = builtInDefaults();
    if (!file.empty()) ok = applyFileLocked(values, file) && ok;
    for (const auto& [name, value] : overrides) {
      ok = applyLocked(values, name, Value(value), "command line") && ok;
    }
    s.values = values;
    s.changes.fetch_add(1, std::memory_order_release);
    appRoot = values["app_root"].stringValue();
    logLevel = values["log_level"].stringValue();
  }

  if (!appRoot.empty()) AppFolders::setRoot(appRoot);
  LogLevel level = LogLevel::Info;
  if (parseLogLevel(logLevel, &level)) {
    Logger::setMinimumLevel(level);
  } else {
    TLOG_ERROR("unknown log_level %@", logLevel);
    ok = false;
  }
  return ok;
}

Value Settings::get(std::string_view name) {
  SettingsState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return valuesLocked(s)[name].deepCopy();
}

std::string Settings::getString(std::string_view name) { return get(name).stringValue(); }
std::int64_t Settings::getInt(std::string_view name) { return get(name).integerValue(); }
double Settings::getDouble(std::string_view name) { return get(name).doubleValue(); }
bool Settings::getBool(std::string_view name) { return get(name).boolValue(); }

std::string Settings::serviceKey(std::string_view service) {
  SettingsState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Value key = valuesLocked(s)["keys"][service];
  return key.isString() ? key.string() : std::string();
}

void Settings::set(std::string_view name, const Value& value) {
  SettingsState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Value& values = valuesLocked(s);
  if (value.isNil()) {
    values.set(name, builtInDefaults()[name]);
  } else {
    values.set(name, value.deepCopy());
  }
  s.changes.fetch_add(1, std::memory_order_release);
}

void Settings::reset() {
  SettingsState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.values = builtInDefaults();
  s.changes.fetch_add(1, std::memory_order_release);
}

std::uint64_t Settings::changes() { return state().changes.load(std::memory_order_acquire); }

Value Settings::defaults() { return builtInDefaults(); }

bool Settings::isSecretName(std::string_view name) {
  const std::string lower = asciiLowercase(name);
  for (const char* word : {"key", "secret", "password", "token"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace base
