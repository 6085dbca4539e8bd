// AMR-NB decoding of one stored frame (header byte and data) into 160 samples of 8 kHz mono.
#pragma once

#include <cstdint>

namespace media {

class AmrDecoder {
 public:
  static constexpr int kFrameSamples = 160;

  AmrDecoder();
  ~AmrDecoder();
  AmrDecoder(const AmrDecoder&) = delete;
  AmrDecoder& operator=(const AmrDecoder&) = delete;

  // `frame` holds the header byte and the full data of its type (AmrClipReader::readFrame).
  void decode(const std::uint8_t* frame, std::int16_t* samples);

 private:
  void* decoder_ = nullptr;
};

}  // namespace media
