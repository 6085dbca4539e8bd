// Voice clip files come from other users (downloaded clips): reading and decoding any bytes
// never crashes, and the reader never counts more bytes than the input holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Platform/Media/AmrClipReader.h"
#include "Platform/Media/AmrDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> copy(data, data + size);
  std::FILE* stream = ::fmemopen(copy.data(), copy.size(), "rb");
  media::AmrClipReader reader;
  if (!reader.open(stream)) return 0;
  media::AmrDecoder decoder;
  media::AmrClipReader::Frame frame{};
  std::int16_t samples[media::AmrDecoder::kFrameSamples];
  while (reader.readFrame(frame) > 0) decoder.decode(frame.data(), samples);
  if (reader.bytesRead() > static_cast<std::int64_t>(size)) std::abort();
  return 0;
}
