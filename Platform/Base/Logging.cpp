#include "Platform/Base/Logging.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <typeinfo>

#include "Platform/Base/FileUtil.h"

namespace base {

namespace {

constexpr std::string_view kMask = "******";

std::atomic<int> g_minimumLevel{static_cast<int>(LogLevel::Info)};

struct SinkState {
  std::mutex mutex;
  Logger::Sink sink;
};

SinkState& sinkState() {
  // Leaked on purpose: lines may still be logged while static objects are destroyed.
  static SinkState* state = new SinkState;
  return *state;
}

// Set while a sink runs on this thread, so a sink that logs does not deadlock.
thread_local bool t_inSink = false;

// A line goes out in one write(2) in the common case, so lines from threads do not interleave;
// a line that cannot be written is dropped.
void writeLine(int fd, std::string_view line) { FileUtil::writeAll(fd, line); }

// ---- redaction -------------------------------------------------------------------------

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Characters that end an unquoted value.
bool isValueStop(char c) {
  switch (c) {
    case '&': case ';': case ',': case ' ': case '\t': case '\r': case '\n': case '"':
    case '\'': case ')': case ']': case '}': case '<': case '>':
      return true;
    default:
      return false;
  }
}

// Lower-cased, without '_', '-' and '.', so "New_Password", "x-auth-token" and "sms.code"
// compare as "newpassword", "xauthtoken" and "smscode". Written into `buf`; keys longer
// than the buffer are cut (every stem is far shorter, and such keys are rare).
std::string_view normalizeKey(std::string_view key, char (&buf)[96]) {
  std::size_t n = 0;
  for (char c : key) {
    if (c == '_' || c == '-' || c == '.') continue;
    if (n == sizeof buf) break;
    buf[n++] = lower(c);
  }
  return {buf, n};
}

constexpr std::string_view kSecretStems[] = {
    "password", "passwd",     "pwd",      "passcode",         "token",        "secret",
    "credential", "authorization", "apikey", "privatekey",     "smscode",      "verifycode",
    "verificationcode", "validatecode", "authcode", "checkcode", "captcha", "securitycode",
    // what signs a caller in or a request as theirs: sessions, tickets, signatures
    "session", "ticket", "signature",
};
constexpr std::string_view kSecretExact[] = {"pass", "auth", "vcode", "sid", "sig", "sign"};

bool isSecretKey(std::string_view key) {
  if (key.empty()) return false;
  char buf[96];
  const std::string_view k = normalizeKey(key, buf);
  for (std::string_view e : kSecretExact)
    if (k == e) return true;
  for (std::string_view stem : kSecretStems)
    if (k.find(stem) != std::string_view::npos) return true;
  return false;
}

bool isAuthorizationKey(std::string_view key) {
  char buf[96];
  const std::string_view k = normalizeKey(key, buf);
  return k.find("authorization") != std::string_view::npos || k == "auth";
}

// The quick test: only messages with a separator and one of these stems go the slow way.
// One pass; a stem is compared only where its first letter appears.
bool mayHoldSecret(std::string_view s) {
  if (s.find_first_of("=:<") == std::string_view::npos) return false;
  constexpr std::string_view kStems[] = {"pass", "pwd",  "token", "secret",  "credential", "auth",
                                         "key",  "code", "captcha", "sess", "ticket", "si", "://"};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = lower(s[i]);
    if (c != 'p' && c != 't' && c != 's' && c != 'c' && c != 'a' && c != 'k' && c != ':')
      continue;
    for (std::string_view stem : kStems) {
      if (stem[0] != c || stem.size() > s.size() - i) continue;
      std::size_t k = 1;
      while (k < stem.size() && lower(s[i + k]) == stem[k]) ++k;
      if (k == stem.size()) return true;
    }
  }
  return false;
}

// The key that ends just before s[sep] (after optional blanks and an optional closing quote).
std::string_view keyBefore(std::string_view s, std::size_t sep) {
  std::size_t j = sep;
  while (j > 0 && isSpace(s[j - 1])) --j;
  char quote = 0;
  if (j > 0 && (s[j - 1] == '"' || s[j - 1] == '\'')) {
    quote = s[j - 1];
    --j;
  }
  const std::size_t end = j;
  while (j > 0 && isKeyChar(s[j - 1])) --j;
  if (quote && (j == 0 || s[j - 1] != quote)) return {};
  return s.substr(j, end - j);
}

// End of the closing quote search: index of the matching quote, or s.size().
std::size_t closingQuote(std::string_view s, std::size_t open) {
  const char q = s[open];
  for (std::size_t k = open + 1; k < s.size(); ++k) {
    if (s[k] == '\\') {
      ++k;
      continue;
    }
    if (s[k] == q) return k;
  }
  return s.size();
}

std::size_t bareEnd(std::string_view s, std::size_t from) {
  std::size_t k = from;
  while (k < s.size() && !isValueStop(s[k])) ++k;
  return k;
}

// Handles "scheme://user:pass@host" at s[i] == ':' (with "//" after). Returns the index to
// continue from, having appended the authority (masked when it carries a password).
std::size_t redactUserinfo(std::string_view s, std::size_t i, std::string& out) {
  const std::size_t start = i + 3;
  std::size_t end = start;
  while (end < s.size()) {
    const char c = s[end];
    if (c == '/' || c == '?' || c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
        c == '"' || c == '\'' || c == '<' || c == '>')
      break;
    ++end;
  }
  const std::string_view authority = s.substr(start, end - start);
  const std::size_t at = authority.rfind('@');
  out.append("://");
  if (at == std::string_view::npos) return start;
  const std::size_t colon = authority.find(':');
  if (colon == std::string_view::npos || colon > at || colon + 1 == at) {
    out.append(authority);
    return end;
  }
  out.append(authority.substr(0, colon + 1));
  out.append(kMask);
  out.append(authority.substr(at));
  return end;
}

}  // namespace

// ---- Logger ------------------------------------------------------------------------------

void Logger::setMinimumLevel(LogLevel level) {
  g_minimumLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

LogLevel Logger::minimumLevel() {
  return static_cast<LogLevel>(g_minimumLevel.load(std::memory_order_relaxed));
}

void Logger::setSink(Sink sink) {
  SinkState& state = sinkState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.sink = std::move(sink);
}

std::string Logger::prefix(LogLevel level, int sourceLine) {
  const char* tag = nullptr;
  switch (level) {
    case LogLevel::Trace: tag = "TRACE"; break;
    case LogLevel::Debug: tag = "DEBUG"; break;
    case LogLevel::Info: return "<INFO>: ";
    case LogLevel::Warn: tag = "WARN"; break;
    case LogLevel::Error: tag = "ERROR"; break;
    case LogLevel::Fatal: tag = "FATAL"; break;
    case LogLevel::Off: return std::string();
  }
  std::string out = "<";
  out += tag;
  out += ">(";
  out += std::to_string(sourceLine);
  out += "): ";
  return out;
}

void Logger::log(LogLevel level, int sourceLine, const std::string& message) {
  if (level == LogLevel::Off || !isEnabled(level)) return;
  std::string line = prefix(level, sourceLine);
  line += redact(message);

  if (t_inSink) {
    line.push_back('\n');
    writeLine(STDERR_FILENO, line);
    return;
  }
  SinkState& state = sinkState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.sink) {
    t_inSink = true;
    state.sink(level, line);
    t_inSink = false;
    return;
  }
  line.push_back('\n');
  writeLine(STDERR_FILENO, line);
}

void Logger::plain(const std::string& text) {
  if (minimumLevel() == LogLevel::Off) return;
  std::string line = redact(text);
  if (t_inSink) {
    writeLine(STDOUT_FILENO, line);
    return;
  }
  SinkState& state = sinkState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.sink) {
    t_inSink = true;
    state.sink(LogLevel::Off, line);
    t_inSink = false;
    return;
  }
  std::fflush(stdout);  // keep order with anything printed through stdio
  writeLine(STDOUT_FILENO, line);
}

std::string Logger::redact(std::string_view s) {
  if (!mayHoldSecret(s)) return std::string(s);

  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    // Copy the plain run up to the next character that can start a key shape.
    const std::size_t next = std::min(s.find_first_of("=:<", i), s.size());
    out.append(s.substr(i, next - i));
    i = next;
    if (i == s.size()) break;
    const char c = s[i];

    if (c == ':' && s.substr(i, 3) == "://") {
      i = redactUserinfo(s, i, out);
      continue;
    }

    if (c == '=' || c == ':') {
      const std::string_view key = keyBefore(s, i);
      if (!isSecretKey(key)) {
        out.push_back(c);
        ++i;
        continue;
      }
      std::size_t v = i + 1;
      while (v < s.size() && isSpace(s[v])) ++v;
      if (v >= s.size()) {
        out.append(s.substr(i));
        break;
      }
      const char first = s[v];
      if (first == '"' || first == '\'') {
        const std::size_t close = closingQuote(s, v);
        out.append(s.substr(i, v + 1 - i));
        if (close > v + 1) out.append(kMask);
        i = close;  // the closing quote (if any) is copied by the loop
        continue;
      }
      if (first == '{' || first == '[' || first == '(') {
        out.push_back(c);
        ++i;
        continue;
      }
      std::size_t end = bareEnd(s, v);
      if (end == v) {  // empty value: nothing to hide
        out.push_back(c);
        ++i;
        continue;
      }
      // "Authorization: Basic xxx": keep the scheme word, mask the credential after it.
      if (isAuthorizationKey(key) && end < s.size() && s[end] == ' ') {
        bool word = true;
        for (std::size_t k = v; k < end; ++k) word = word && isAlpha(s[k]);
        std::size_t cred = end;
        while (cred < s.size() && s[cred] == ' ') ++cred;
        const std::size_t credEnd = bareEnd(s, cred);
        if (word && credEnd > cred) {
          out.append(s.substr(i, cred - i));
          out.append(kMask);
          i = credEnd;
          continue;
        }
      }
      out.append(s.substr(i, v - i));
      out.append(kMask);
      i = end;
      continue;
    }

    if (c == '<' && i + 1 < s.size() && isAlpha(s[i + 1])) {
      std::size_t e = i + 1;
      while (e < s.size() && isKeyChar(s[e])) ++e;
      const std::string_view name = s.substr(i + 1, e - i - 1);
      const std::size_t gt = s.find('>', e);
      if (isSecretKey(name) && gt != std::string_view::npos && s[gt - 1] != '/') {
        const std::size_t valueEnd = std::min(s.find('<', gt + 1), s.size());
        out.push_back('<');
        out.append(name);
        if (gt > e) out.append(redact(s.substr(e, gt - e)));  // attributes
        out.push_back('>');
        if (valueEnd > gt + 1) out.append(kMask);
        i = valueEnd;
        continue;
      }
    }

    out.push_back(c);
    ++i;
  }
  return out;
}

// ---- crash reporting ---------------------------------------------------------------------

std::vector<std::string> Logger::currentStackTrace(int skip) {
  void* frames[128];
  const int count = ::backtrace(frames, 128);
  std::vector<std::string> out;
  char** symbols = ::backtrace_symbols(frames, count);
  for (int k = skip + 1; k < count; ++k) {  // +1: this function
    out.push_back(symbols ? std::string(symbols[k]) : std::string("?"));
  }
  std::free(symbols);
  return out;
}

std::string Logger::uncaughtExceptionMessage(std::string_view name, std::string_view reason,
                                             const std::vector<std::string>& stack) {
  std::string trace = "(\n";
  for (std::size_t k = 0; k < stack.size(); ++k) {
    trace += "    ";
    trace += std::to_string(k);
    trace += "   ";
    trace += stack[k];
    trace += (k + 1 < stack.size()) ? ",\n" : "\n";
  }
  trace += ")";
  std::string out = "\nUncaught exception (";
  out.append(name);
  out += "):\n\t";
  out.append(reason);
  out += "\nStack Trace: ";
  out += trace;
  return out;
}

namespace {

std::string demangle(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && readable) ? readable : mangled;
  std::free(readable);
  return out;
}

[[noreturn]] void terminateHandler() {
  std::string name = "unknown";
  std::string reason = "terminate called without an active exception";
  if (std::exception_ptr current = std::current_exception()) {
    if (const std::type_info* type = abi::__cxa_current_exception_type())
      name = demangle(type->name());
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      reason = e.what();
    } catch (...) {
      reason = "non-standard exception";
    }
  }
  Logger::log(LogLevel::Fatal, __LINE__,
              Logger::uncaughtExceptionMessage(name, reason, Logger::currentStackTrace(1)));
  std::abort();
}

}  // namespace

void Logger::installCrashHandler() { std::set_terminate(terminateHandler); }

std::string errnoText(int err) { return std::strerror(err); }

}  // namespace base
