/*
 * Opens SDL audio devices and wraps each in a stream that owns it until destruction. Capture and
 * playback share one stream class and one open function, told apart by a flag; a call for the
 * other direction gives 0 or false. SDL counts in bytes and the stream interface in 16-bit
 * samples, so sizes are converted on each call.
 */
#include "Platform/Media/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "Platform/Base/Logging.h"
#include "Platform/Media/AudioStream.h"

namespace media {

namespace {

class SdlAudioStream : public AudioStream {
 public:
  SdlAudioStream(SDL_AudioDeviceID device, bool capture) : device_(device), capture_(capture) {
    // SDL opens devices paused; without this nothing would be recorded or played.
    SDL_PauseAudioDevice(device_, 0);
  }
  // Closing discards what is still queued, so a stream must live until its sound has been heard.
  ~SdlAudioStream() override { SDL_CloseAudioDevice(device_); }

  std::size_t read(std::int16_t* out, std::size_t max) override {
    if (!capture_) return 0;
    return SDL_DequeueAudio(device_, out, static_cast<Uint32>(max * sizeof(std::int16_t))) /
           sizeof(std::int16_t);
  }
  bool write(const std::int16_t* samples, std::size_t count) override {
    if (capture_) return false;
    const std::int16_t* heard = AudioBackend::applyOutputVolume(samples, count, scaled_);
    return SDL_QueueAudio(device_, heard, static_cast<Uint32>(count * sizeof(std::int16_t))) == 0;
  }
  std::size_t queuedSamples() const override {
    // Samples are counted over all channels: 100 stereo frames are 400 bytes, or 200 samples.
    return capture_ ? 0 : SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
  }

 private:
  SDL_AudioDeviceID device_;
  bool capture_;
  std::vector<std::int16_t> scaled_;
};

std::unique_ptr<AudioStream> open(const AudioBackend::Format& format, bool capture) {
  if (!SdlAudioBackend::available()) return nullptr;
  SDL_AudioSpec want{};
  want.freq = format.sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(format.channels);
  // Counted in sample frames: 256 are about 5.3 ms at 48000 Hz.
  want.samples = 256;
  want.callback = nullptr;  // queue mode
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to the device's own format behind the queue.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
  if (device == 0) {
    TLOG_WARN("SDL audio %s device: %s", capture ? "capture" : "playback", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlAudioStream>(device, capture);
}

}  // namespace

bool SdlAudioBackend::available() {
  static std::once_flag once;
  static bool started = false;
  // The start is tried once per process. A failure is remembered too, so later opens return null
  // without asking SDL again.
  std::call_once(once, [] {
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started) TLOG_INFO("no SDL audio: %s", SDL_GetError());
  });
  return started;
}

std::unique_ptr<AudioStream> SdlAudioBackend::openCapture(const Format& format) {
  return open(format, true);
}

std::unique_ptr<AudioStream> SdlAudioBackend::openPlayback(const Format& format) {
  return open(format, false);
}

}  // namespace media
