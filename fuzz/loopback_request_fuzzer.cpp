// Request heads of peers (players talking to the loopback server): never a crash, and a head
// that parses has an origin-form target and a path free of NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Net/LoopbackRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  int error = 0;
  const auto request = net::LoopbackRequest::parseHead(head, &error);
  if (!request) {
    if (error != 400 && error != 505) std::abort();
    return 0;
  }
  if (request->target.empty() || request->target.front() != '/') std::abort();
  if (request->path.find('\0') != std::string_view::npos) std::abort();
  request->keepAlive();
  request->contentLength();
  request->header("Range");
  return 0;
}
