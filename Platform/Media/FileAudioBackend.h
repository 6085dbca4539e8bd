// The audio back end without a sound device. A capture stream hands out the samples of a PCM
// source (silence once it is used up, or without one) at the format's rate as time passes on
// base::Clock's monotonic clock; a playback stream appends what it is given to a raw PCM sink
// file (16-bit native-endian) and drains its queue at the format's rate on the same clock.
// Under a test's virtual time a recording or a playback therefore runs instantly and exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Media/AudioBackend.h"

namespace media {

class FileAudioBackend : public AudioBackend {
 public:
  FileAudioBackend() = default;

  // What capture streams opened from now on record (each from its start).
  void setCaptureSource(std::vector<std::int16_t> samples);
  // Where playback streams opened from now on write; "" discards.
  void setPlaybackSink(std::string path);

  std::unique_ptr<AudioStream> openCapture(const Format& format) override;
  std::unique_ptr<AudioStream> openPlayback(const Format& format) override;

  // The setting naming the sound file that stands in for a microphone the desktop lacks, as the
  // cameras' settings name a picture and a video file.
  static constexpr const char* kMicrophoneSetting = "microphone_sound";
  // A capture stream that hears the sound file of that setting from its start (silence after
  // its end); null when the setting names no file that readSoundFile reads.
  static std::unique_ptr<AudioStream> openMicrophoneStandIn(const Format& format);
  // The samples of a 16-bit PCM WAVE file or an AMR-NB clip, mixed to mono and brought to
  // `sampleRate`; empty when the file is neither or holds no sound.
  static std::vector<std::int16_t> readSoundFile(const std::string& path, int sampleRate);

 private:
  std::mutex mutex_;
  std::shared_ptr<const std::vector<std::int16_t>> source_;
  std::string sink_;
};

}  // namespace media
