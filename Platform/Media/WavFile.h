// Reads a RIFF WAVE file of 16-bit integer PCM (the short interface sounds of the bundle):
// the "fmt " and "data" chunks, any other chunk skipped. Anything else (another encoding,
// 8 or 24 bits, a chunk running past the end, no data) is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

class WavFile {
 public:
  int sampleRate = 0;
  int channels = 0;
  // Interleaved samples.
  std::vector<std::int16_t> samples;

  static std::optional<WavFile> parse(std::string_view bytes);
  static std::optional<WavFile> read(const std::string& path);
};

}  // namespace media
