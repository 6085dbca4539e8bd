// How a decoded picture of the demo's sample video looks, for the tests that play it: its mean
// colour and how far its pixels' brightness spreads. The sample is a pan over three photographs
// (tools/demo-server/make-sample-video); a player that shows nothing, one flat colour or a
// test pattern's single bar fails these.
#pragma once

#include <cmath>
#include <ostream>

#include "Platform/Media/VideoFrame.h"

namespace testsupport {

struct FrameLook {
  double r = 0, g = 0, b = 0;  // mean, 0-255
  double spread = 0;           // standard deviation of the brightness, 0-255
};

inline FrameLook lookOf(const media::VideoFrame& frame) {
  FrameLook look;
  double sum = 0, squares = 0;
  const double n = static_cast<double>(frame.width) * frame.height;
  if (n <= 0) return look;
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * frame.stride;
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* px = row + x * 4;  // B, G, R, A in memory
      look.b += px[0];
      look.g += px[1];
      look.r += px[2];
      const double brightness = 0.299 * px[2] + 0.587 * px[1] + 0.114 * px[0];
      sum += brightness;
      squares += brightness * brightness;
    }
  }
  look.r /= n;
  look.g /= n;
  look.b /= n;
  const double mean = sum / n;
  look.spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
  return look;
}

// The sample's last picture, the boats on a lake at dusk (feed/dusk.jpg): its mean colour.
constexpr double kSampleLastR = 113, kSampleLastG = 100, kSampleLastB = 87;

inline bool isSampleLastPicture(const FrameLook& look, double tolerance = 24) {
  return std::abs(look.r - kSampleLastR) <= tolerance && std::abs(look.g - kSampleLastG) <= tolerance &&
         std::abs(look.b - kSampleLastB) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const FrameLook& look) {
  return out << "mean rgb(" << look.r << ", " << look.g << ", " << look.b << "), spread " << look.spread;
}

}  // namespace testsupport
