// AMR-NB encoding of 20 ms frames of 8 kHz mono speech at 12.2 kbit/s, discontinuous
// transmission off, after noise suppression. Each frame gives exactly 32 bytes: the frame
// header byte and 31 bytes of speech.
#pragma once

#include <array>
#include <cstdint>

namespace media {

class AmrEncoder {
 public:
  static constexpr int kSampleRate = 8000;
  static constexpr int kFrameSamples = 160;
  static constexpr std::size_t kFrameBytes = 32;

  explicit AmrEncoder(bool suppressNoise = true);
  ~AmrEncoder();
  AmrEncoder(const AmrEncoder&) = delete;
  AmrEncoder& operator=(const AmrEncoder&) = delete;

  // Encodes one frame of kFrameSamples samples; the encoded bytes (kFrameBytes).
  std::array<std::uint8_t, kFrameBytes> encode(const std::int16_t* samples);

 private:
  void* encoder_ = nullptr;
  void* preprocess_ = nullptr;
};

}  // namespace media
