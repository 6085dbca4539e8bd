/*
 * Walks the chunks of an in-memory WAVE file and copies out its samples. read loads the file and
 * hands the bytes to parse, which must meet the format chunk before the data chunk and returns at
 * the first data chunk.
 */
#include "Platform/Media/WavFile.h"

#include <cstring>

#include "Platform/Base/FileUtil.h"

namespace media {

namespace {

// The caller guarantees four bytes from `at`. Each goes through uint8_t first, since a signed char
// would spread its sign bit: 44 AC 00 00 (hex) gives 44100.
std::uint32_t le32(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Sounds this long are far beyond any interface sound; a larger claim is refused.
constexpr int kMaxSampleRate = 192000;
constexpr int kMaxChannels = 8;

}  // namespace

std::optional<WavFile> WavFile::parse(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return std::nullopt;
  WavFile wav;
  bool haveFormat = false;
  std::size_t at = 12;
  // `at` never passes the end here, so the subtraction cannot wrap around.
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = le32(bytes, at + 4);
    at += 8;
    if (size > bytes.size() - at) return std::nullopt;
    if (id == "fmt ") {
      // The fields read below fill 16 bytes; a longer chunk's extra bytes are skipped.
      if (size < 16) return std::nullopt;
      const std::uint16_t encoding = le16(bytes, at);
      wav.channels = le16(bytes, at + 2);
      const std::uint32_t rate = le32(bytes, at + 4);
      const std::uint16_t bits = le16(bytes, at + 14);
      if (encoding != 1 || bits != 16 || wav.channels < 1 || wav.channels > kMaxChannels ||
          rate < 1 || rate > kMaxSampleRate)
        return std::nullopt;
      wav.sampleRate = static_cast<int>(rate);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return std::nullopt;
      // Only whole frames count: 10 bytes of stereo make 2 frames, 4 samples, and the last 2 bytes
      // are dropped.
      const std::size_t frames = size / (2u * static_cast<unsigned>(wav.channels));
      wav.samples.resize(frames * static_cast<std::size_t>(wav.channels));
      // The bytes are copied as they lie, which relies on a little-endian host. An empty data
      // chunk still succeeds, with no samples.
      if (!wav.samples.empty())
        std::memcpy(wav.samples.data(), bytes.data() + at, wav.samples.size() * 2);
      return wav;
    }
    at += size + (size & 1u);  // chunks are padded to an even length
    if (at > bytes.size()) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<WavFile> WavFile::read(const std::string& path) {
  auto bytes = base::FileUtil::readFile(path);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

}  // namespace media
