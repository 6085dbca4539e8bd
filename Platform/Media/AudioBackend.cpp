#include "Platform/Media/AudioBackend.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "Platform/Base/Logging.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/SdlAudioBackend.h"

namespace media {

namespace {

std::mutex g_mutex;
std::shared_ptr<AudioBackend> g_current;
std::atomic<float> g_outputVolume{1.0f};

// The desktop's own sound: its device through SDL when SDL's audio starts. A capture the device
// cannot give hears the microphone's stand-in file, when a setting names one; without either
// there is no microphone and a capture cannot open. Playback without the device goes nowhere.
class DesktopAudioBackend : public AudioBackend {
 public:
  std::unique_ptr<AudioStream> openCapture(const Format& format) override {
    if (SdlAudioBackend::available()) {
      if (auto stream = device_.openCapture(format)) return stream;
    }
    if (auto stream = FileAudioBackend::openMicrophoneStandIn(format)) return stream;
    TLOG_WARN("no microphone: no capture device, and the setting \"%s\" names no sound file",
              FileAudioBackend::kMicrophoneSetting);
    return nullptr;
  }
  std::unique_ptr<AudioStream> openPlayback(const Format& format) override {
    if (SdlAudioBackend::available()) return device_.openPlayback(format);
    return silence_.openPlayback(format);
  }

 private:
  SdlAudioBackend device_;
  FileAudioBackend silence_;
};

}  // namespace

std::shared_ptr<AudioBackend> AudioBackend::current() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_current) g_current = std::make_shared<DesktopAudioBackend>();
  return g_current;
}

void AudioBackend::setCurrent(std::shared_ptr<AudioBackend> backend) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_current = std::move(backend);
}

float AudioBackend::outputVolume() { return g_outputVolume.load(); }

void AudioBackend::setOutputVolume(float volume) {
  if (std::isnan(volume)) return;
  g_outputVolume.store(volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume));
}

const std::int16_t* AudioBackend::applyOutputVolume(const std::int16_t* samples, std::size_t count,
                                                    std::vector<std::int16_t>& scratch) {
  const float volume = outputVolume();
  if (volume >= 1.0f || !samples) return samples;
  scratch.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    scratch[i] = static_cast<std::int16_t>(std::lround(static_cast<double>(samples[i]) * volume));
  return scratch.data();
}

}  // namespace media
