// How the demo server's fuzz targets turn their input into a request: lines taken off the
// front of the input, and a request of a route's method and pattern whose account the first
// byte's high bit picks and whose parameters come from a query text ("a=b&c").
//
// A service that keeps what requests change is made afresh for every input, from the same
// seed, and one input may hold a few requests in a row (parted by a 0x1e byte): a sequence
// such as an upload and then the listing that shows it is explored, every input replays alone
// as it ran, and a run leaves nothing behind (else libFuzzer checks for leaks after nearly
// every input, which made these targets five times slower).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace fuzz {

// A service's route as a target calls it; `api` tells the API host from the download host.
struct DemoRoute {
  bool api = true;
  std::string method;
  std::string pattern;
  demo::DemoServer::Handler handler;
};

// What a service's install() takes: every route it names joins `routes`.
inline auto collectRoutes(std::vector<DemoRoute>& routes, bool api = true) {
  return [&routes, api](std::string method, const std::string& pattern, demo::DemoServer::Handler handler) {
    routes.push_back({api, std::move(method), pattern, std::move(handler)});
  };
}

// The requests an input holds, in order: its pieces between 0x1e bytes, empty ones left out,
// four at most.
inline std::vector<std::string_view> requestsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> out;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && out.size() < 4) {
    const auto end = rest.find('\x1e');
    if (end != 0) out.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return out;
}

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
