// TabrinRange: a span of bytes of a cached media file, `begin` the first byte and `end` one
// past the last. A span whose end is not after its begin is empty. Offsets are 32-bit: media
// files of 2 GiB or more are not cached.
#pragma once

#include <cstdint>

struct TabrinRange {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;

  bool isEmpty() const { return end <= begin; }
  std::uint32_t length() const { return isEmpty() ? 0 : end - begin; }
  bool operator==(const TabrinRange&) const = default;
};

// The largest file the byte-range cache takes (its offsets are written as signed 32-bit
// decimals).
inline constexpr std::uint64_t kTabrinRangeMaxFileSize = 0x7fffffffu;
