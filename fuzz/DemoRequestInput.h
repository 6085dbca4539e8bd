// How the demo server's fuzz targets turn their input into a request: lines taken off the
// front of the input, and a request of a route's method and pattern whose account the first
// byte's high bit picks and whose parameters come from a query text ("a=b&c").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/demo-server/DemoServer.h"

namespace fuzz {

// The input up to its first line break, taken off the front (all of it when there is none).
inline std::string_view takeLine(std::string_view& input) {
  const auto end = input.find('\n');
  const std::string_view out = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return out;
}

inline demo::RecordedRequest demoRequest(std::string method, std::string pattern, std::uint8_t first,
                                         std::string_view query) {
  demo::RecordedRequest r;
  r.method = std::move(method);
  r.path = std::move(pattern);
  r.user = (first & 0x80) ? "20002" : "20001";
  while (!query.empty()) {
    std::string_view pair = query.substr(0, query.find('&'));
    query = pair.size() < query.size() ? query.substr(pair.size() + 1) : std::string_view();
    const auto eq = pair.find('=');
    r.query.insert({std::string(pair.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1))});
  }
  return r;
}

}  // namespace fuzz
