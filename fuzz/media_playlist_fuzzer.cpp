// A live stream's playlist comes from the download host: any text named as an HLS playlist
// opens as a stream or is refused, and decoding what opens never crashes, never gives a picture
// beyond its own pixel buffer, and always ends (a live playlist that never grows is cut off by
// an interrupt, as leaving the player cuts it off).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include "Platform/Media/MediaDecoder.h"

namespace {

// A private folder for the playlist, so its relative segment names stay inside it.
const std::string& folder() {
  static const std::string dir = [] {
    char name[] = "/tmp/tabrin-playlist-fuzz-XXXXXX";
    const char* made = ::mkdtemp(name);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = folder() + "/index.m3u8";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  media::MediaDecoder decoder;
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    // A live playlist waits for segments that never come: half a second is plenty to decode
    // what a short input holds, and every such input would otherwise cost the fuzzer 2 s.
    if (!done.wait_for(lock, std::chrono::milliseconds(500), [&] { return finished; })) decoder.interrupt();
  });
  if (decoder.open(path) == media::MediaDecoder::OpenResult::Opened) {
    if (!decoder.hasAudio() && !decoder.hasVideo()) std::abort();
    media::MediaDecoder::Output out;
    for (int steps = 0; steps < 500; ++steps) {
      out.pcm.clear();
      out.frames.clear();
      const auto step = decoder.decodeNext(out);
      for (const auto& f : out.frames)
        if (f.width < 1 || f.height < 1 || f.pixels.size() != static_cast<std::size_t>(f.stride) * f.height)
          std::abort();
      if (step != media::MediaDecoder::Step::Decoded) break;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  done.notify_all();
  watchdog.join();
  return 0;
}
