// The demo server's reading of the school statistics parameter: raw bytes through the
// protobuf decoder and the same input as Base64 text. Never a crash; entries that decode,
// written again in the shortest form, decode to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/demo-server/SchoolStatsService.h"

namespace {

void varint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

std::string encode(const std::vector<demo::SchoolStatsService::Entry>& entries) {
  std::string out;
  for (const auto& e : entries) {
    std::string inner("\x08");
    varint(inner, static_cast<std::uint64_t>(e.groupId));
    inner += '\x10';
    varint(inner, static_cast<std::uint64_t>(e.time));
    out += '\x0a';
    varint(out, inner.size());
    out += inner;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto entries = demo::SchoolStatsService::decodeEntries(input)) {
    const auto again = demo::SchoolStatsService::decodeEntries(encode(*entries));
    if (!again || *again != *entries) std::abort();
  }
  demo::SchoolStatsService::decodeParameter(input);
  return 0;
}
