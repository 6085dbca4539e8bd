// Reads an AMR-NB voice clip file: the six-byte header "#!AMR\n", then frames of a one-byte
// header (frame type in bits 3 to 6) and the storage size of that type. Nothing else of the
// file is trusted: a file with another header is refused, and a frame cut short at the end
// of the file ends the clip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace media {

class AmrClipReader {
 public:
  static constexpr std::string_view kHeader{"#!AMR\n", 6};
  // The longest frame, header byte included (12.2 kbit/s).
  static constexpr std::size_t kMaxFrameBytes = 32;
  using Frame = std::array<std::uint8_t, kMaxFrameBytes>;

  // Bytes after the header byte for frame type 0..15.
  static std::size_t dataBytesForType(unsigned type);
  // Seconds of a clip file of `fileSize` bytes at 12.2 kbit/s: (size - 6) / 32 * 0.02.
  static float durationForSize(std::int64_t fileSize);

  AmrClipReader() = default;
  ~AmrClipReader();
  AmrClipReader(const AmrClipReader&) = delete;
  AmrClipReader& operator=(const AmrClipReader&) = delete;

  // Opens a clip file and checks its header. False (and nothing open) when the file cannot
  // be opened or does not begin with "#!AMR\n".
  bool open(const std::string& path);
  // The same over a stream the reader takes over (closed by close()).
  bool open(std::FILE* stream);
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // The next whole frame into `frame`; its length (header byte included), or 0 at the end.
  std::size_t readFrame(Frame& frame);

  // Bytes consumed so far, header included.
  std::int64_t bytesRead() const { return bytesRead_; }

 private:
  std::FILE* file_ = nullptr;
  std::int64_t bytesRead_ = 0;
};

}  // namespace media
