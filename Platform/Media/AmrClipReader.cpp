#include "Platform/Media/AmrClipReader.h"

#include <cstring>

namespace media {

namespace {

// Storage sizes of the AMR-NB frame types (RFC 4867); types 9 to 15 carry no data.
constexpr std::size_t kDataBytes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

std::size_t AmrClipReader::dataBytesForType(unsigned type) { return kDataBytes[type & 15u]; }

float AmrClipReader::durationForSize(std::int64_t fileSize) {
  return static_cast<float>((static_cast<double>(fileSize) - 6.0) / 32.0 * 0.02);
}

AmrClipReader::~AmrClipReader() { close(); }

bool AmrClipReader::open(const std::string& path) {
  close();
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  return stream != nullptr && open(stream);
}

bool AmrClipReader::open(std::FILE* stream) {
  close();
  if (stream == nullptr) return false;
  char header[kHeader.size()];
  const std::size_t got = std::fread(header, 1, sizeof header, stream);
  if (got != kHeader.size() || std::memcmp(header, kHeader.data(), kHeader.size()) != 0) {
    std::fclose(stream);
    return false;
  }
  file_ = stream;
  bytesRead_ = static_cast<std::int64_t>(got);
  return true;
}

void AmrClipReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  bytesRead_ = 0;
}

std::size_t AmrClipReader::readFrame(Frame& frame) {
  if (file_ == nullptr) return 0;
  if (std::fread(frame.data(), 1, 1, file_) != 1) return 0;
  const std::size_t data = dataBytesForType((frame[0] >> 3) & 15u);
  const std::size_t got = std::fread(frame.data() + 1, 1, data, file_);
  bytesRead_ += static_cast<std::int64_t>(1 + got);
  // A frame cut short is not decoded: the decoder would read bytes that are not there.
  if (got != data) return 0;
  return 1 + data;
}

}  // namespace media
