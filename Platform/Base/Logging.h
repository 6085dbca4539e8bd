// The one logger. Every line starts with its level tag and, except INFO, the source line:
// "<TRACE>(%d): ", "<DEBUG>(%d): ", "<INFO>: ", "<WARN>(%d): ", "<ERROR>(%d): ", "<FATAL>(%d): ".
//
//   TLOG_WARN("send message isnot main thread!!!!!");
//   TLOG_ERROR("Loading extension error : %@", name);
//
// Passwords, tokens and credentials never reach a line: the logger masks values that follow
// known secret keys (see Logger::redact), and callers must not pass secrets as arguments.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Format.h"

namespace base {

enum class LogLevel { Trace = 0, Debug, Info, Warn, Error, Fatal, Off };

class Logger {
 public:
  using Sink = std::function<void(LogLevel level, const std::string& line)>;

  // Writes one line (prefix + redacted message) to the sinks when `level` passes the filter.
  static void log(LogLevel level, int sourceLine, const std::string& message);
  // Text printed as it stands (no tag, no added newline), for the few untagged outputs.
  // It goes to standard output, or to the capture sink with level LogLevel::Off. It is
  // redacted like any line, and dropped only when the minimum level is Off.
  static void plain(const std::string& text);

  static void setMinimumLevel(LogLevel level);
  static LogLevel minimumLevel();
  static bool isEnabled(LogLevel level) { return level >= minimumLevel(); }

  // Replaces the default sink (standard error, one write(2) per line). An empty sink
  // restores the default. The sink is called under the logger's lock, so lines never
  // interleave; a sink that logs again has that line written straight to standard error.
  static void setSink(Sink sink);

  // The prefix for a level and line, e.g. "<WARN>(12): ".
  static std::string prefix(LogLevel level, int sourceLine);
  // Masks secrets in a message, replacing each secret value with "******". A key is secret
  // when, lower-cased and stripped of '_', '-' and '.', it contains one of: password,
  // passwd, pwd, passcode, token, secret, credential, authorization, apikey, privatekey,
  // smscode, verifycode, verificationcode, validatecode, authcode, checkcode, captcha,
  // securitycode; or is exactly "pass", "auth" or "vcode". Shapes masked:
  //   key=value            query strings and form bodies (value ends at & ; , space quote ) ] } < >)
  //   key = value;         Foundation dictionary descriptions, also key = "value";
  //   "key":"value"        JSON, also "key": 123, 'key': 'value'
  //   key: value           headers and free text; `Authorization: Basic xxx` keeps the scheme
  //                        word and masks the credential ("Authorization: Basic ******")
  //   key="value"          XML attributes (also single-quoted, e.g. ICE pwd='...')
  //   <key>value</key>     XML elements
  //   scheme://user:pass@  URL userinfo: the password part is masked, the user kept
  // Quoted values keep their quotes; empty values and values that open an object or array
  // ({ [ or () are left as they are (the keys inside are checked on their own). A message
  // with none of the key stems and no "://" is returned unchanged after one quick scan.
  static std::string redact(std::string_view message);

  // Crash reporting. installCrashHandler() sets std::set_terminate to a handler that logs
  //   "<FATAL>(%d): \nUncaught exception (%@):\n\t%@\nStack Trace: %@"
  // with the exception's type name, its what() text and the current backtrace, then aborts.
  // No signal handlers are installed: fatal signals keep their default (core dump, or the
  // sanitizer's own report in sanitizer builds).
  static void installCrashHandler();
  // The message body of that line (without the prefix), for the handler and for tests.
  static std::string uncaughtExceptionMessage(std::string_view name, std::string_view reason,
                                              const std::vector<std::string>& stack);
  // Symbolised frames of the calling thread, innermost first, skipping `skip` frames.
  static std::vector<std::string> currentStackTrace(int skip = 0);
};

// The system's text for an errno value, for error messages and log lines.
std::string errnoText(int err);

}  // namespace base

#define TLOG_AT(level, ...)                                                      \
  do {                                                                           \
    if (::base::Logger::isEnabled(level))                                        \
      ::base::Logger::log(level, __LINE__, ::base::format(__VA_ARGS__));         \
  } while (0)

#define TLOG_TRACE(...) TLOG_AT(::base::LogLevel::Trace, __VA_ARGS__)
#define TLOG_DEBUG(...) TLOG_AT(::base::LogLevel::Debug, __VA_ARGS__)
#define TLOG_INFO(...) TLOG_AT(::base::LogLevel::Info, __VA_ARGS__)
#define TLOG_WARN(...) TLOG_AT(::base::LogLevel::Warn, __VA_ARGS__)
#define TLOG_ERROR(...) TLOG_AT(::base::LogLevel::Error, __VA_ARGS__)
#define TLOG_FATAL(...) TLOG_AT(::base::LogLevel::Fatal, __VA_ARGS__)
