// One decoded picture of a video, ready to draw: 32-bit pixels in Cairo's ARGB32 layout (native
// endian, premultiplied, always opaque), `stride` bytes per row, and the time it is shown at.
#pragma once

#include <cstdint>
#include <vector>

namespace media {

struct VideoFrame {
  int width = 0;
  int height = 0;
  int stride = 0;
  double time = 0;  // seconds on the item's timeline
  std::vector<std::uint8_t> pixels;
};

}  // namespace media
