// What every fuzz target shares.
#pragma once

#include <cstdlib>
#include <string>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"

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

// A page file's {"CampusSpace", "DispalyData"} wrappers: every tile height written ("news_h")
// is a non-negative whole number in decimal text, or the run aborts.
inline void checkTileHeights(const base::Value& wrappers) {
  auto list = wrappers.arrayRef();
  if (!list) return;
  for (const auto& wrapper : list->items()) {
    const base::Value h = wrapper["DispalyData"]["news_h"];
    if (!h.isPresent()) continue;
    const std::string text = h.stringValue();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) std::abort();
  }
}

}  // namespace fuzz
