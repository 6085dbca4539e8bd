// Interface sounds are WAVE files: any bytes parse or are refused without a crash, and what
// is kept never claims more samples than the input holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Media/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto wav = media::WavFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (wav && (wav->samples.size() * 2 > size || wav->channels < 1 || wav->sampleRate < 1)) std::abort();
  return 0;
}
