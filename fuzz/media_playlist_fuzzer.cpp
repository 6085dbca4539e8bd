// A live stream's playlist comes from the download host: any text named as an HLS playlist
// opens as a stream or is refused, and decoding what opens never crashes, never gives a picture
// beyond its own pixel buffer, and always ends (a live playlist that never grows is cut off by
// an interrupt, as leaving the player cuts it off).
#include <algorithm>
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
#include "fuzz/FuzzSupport.h"

namespace {

// A private folder for the playlist, so its relative segment names stay inside it.
const std::string& folder() {
  static const std::string dir = fuzz::scratchFolder("tabrin-playlist-fuzz");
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
  int steps = 0;  // decoding steps so far, under `mutex`
  std::thread watchdog([&] {
    // A live playlist waits for segments that never come, and most inputs are live ones (no
    // end tag). What a short input holds decodes step by step: the wait is cut when no step
    // ends for a tenth of a second (the reload wait), or after half a second in all.
    std::unique_lock<std::mutex> lock(mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
      const int seen = steps;
      const auto until = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
      if (done.wait_until(lock, until, [&] { return finished || steps != seen; })) {
        if (finished) return;
        continue;
      }
      if (!finished) decoder.interrupt();
      return;
    }
  });
  if (decoder.open(path) == media::MediaDecoder::OpenResult::Opened) {
    if (!decoder.hasAudio() && !decoder.hasVideo()) std::abort();
    media::MediaDecoder::Output out;
    for (int n = 0; n < 500; ++n) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++steps;
      }
      done.notify_all();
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
