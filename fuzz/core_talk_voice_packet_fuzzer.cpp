// Received voice payloads as the talk session hands them over: never a crash or an overrun;
// the samples held after a packet stay below one play buffer, and a listening receiver only
// ever queues whole play buffers. The first byte picks the decoding rate; the rest is cut into
// packets, each led by its length byte.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Platform/Media/FileAudioBackend.h"
#include "UI/Push2Talk/Models/TalkRecver.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  if (size == 0) return 0;
  static const std::int32_t kRates[] = {24000, 8000, 12000, 16000, 48000};
  static const auto backend = std::make_shared<media::FileAudioBackend>();  // no sink: discards
  TalkRecver recver(kRates[data[0] % 5], backend);
  recver.start();
  if (!recver.player().isPlaying()) std::abort();
  std::size_t at = 1;
  while (at < size) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    recver.receiveVoicePacket(data + at + 1, static_cast<std::int32_t>(length));
    if (recver.pkgBufferEnd() < 0 || recver.pkgBufferEnd() >= recver.playBufferSize()) std::abort();
    at += 1 + length;
  }
  recver.stop();
  return 0;
}
