// What every fuzz target shares.
#pragma once

#include <string>

#include "Platform/Base/Logging.h"

namespace fuzz {

// Parsers log what they refuse; millions of refused inputs would drown the fuzzer's own output.
// Call at the top of the target: the first call silences the log, the others cost nothing.
inline void silenceLogs() {
  static const bool silenced = [] {
    base::Logger::setSink([](base::LogLevel, const std::string&) {});
    return true;
  }();
  (void)silenced;
}

}  // namespace fuzz
