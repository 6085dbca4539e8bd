// Songs, videos and voice clips come from the download host and from other users: any bytes
// open as media or are refused, and decoding what opens never crashes, never gives a picture
// larger than the output box or beyond its own pixel buffer, and always ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Media/MediaDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  media::MediaDecoder decoder;
  if (decoder.openBytes(std::string_view(reinterpret_cast<const char*>(data), size)) !=
      media::MediaDecoder::OpenResult::Opened)
    return 0;
  if (!decoder.hasAudio() && !decoder.hasVideo()) std::abort();
  if (decoder.hasAudio() && (decoder.channels() < 1 || decoder.channels() > 2)) std::abort();
  media::MediaDecoder::Output out;
  // Bounded: a tiny input cannot claim hours of work here.
  for (int steps = 0; steps < 2000; ++steps) {
    out.pcm.clear();
    out.frames.clear();
    const auto step = decoder.decodeNext(out);
    if (out.pcm.size() % static_cast<std::size_t>(decoder.hasAudio() ? decoder.channels() : 1)) std::abort();
    for (const auto& f : out.frames) {
      if (f.width < 1 || f.height < 1 || f.width > media::MediaDecoder::kMaxOutputSide ||
          f.height > media::MediaDecoder::kMaxOutputSide ||
          f.pixels.size() != static_cast<std::size_t>(f.stride) * f.height || f.stride < f.width * 4)
        std::abort();
    }
    if (step != media::MediaDecoder::Step::Decoded) break;
  }
  decoder.seek(0.5);
  out.pcm.clear();
  out.frames.clear();
  decoder.decodeNext(out);
  return 0;
}
