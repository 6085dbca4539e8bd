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

#include "Platform/Base/Format.h"

namespace base {

enum class LogLevel { Trace = 0, Debug, Info, Warn, Error, Fatal, Off };

class Logger {
 public:
  using Sink = std::function<void(LogLevel level, const std::string& line)>;

  // Writes one line (prefix + redacted message) to the sinks when `level` passes the filter.
  static void log(LogLevel level, int sourceLine, const std::string& message);
  // A line printed as it stands (no tag), for the few untagged outputs.
  static void plain(const std::string& text);

  static void setMinimumLevel(LogLevel level);
  static LogLevel minimumLevel();
  static bool isEnabled(LogLevel level) { return level >= minimumLevel(); }

  // Replaces the default sink (standard error). An empty sink restores the default.
  static void setSink(Sink sink);

  // The prefix for a level and line, e.g. "<WARN>(12): ".
  static std::string prefix(LogLevel level, int sourceLine);
  // Masks secrets in a message: values after keys such as password, passwd, token,
  // Authorization, secret, and userinfo parts of URLs ("https://user:pass@").
  static std::string redact(std::string_view message);
};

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
