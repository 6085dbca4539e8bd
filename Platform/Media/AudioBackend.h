// The one audio interface of the system: opens capture and playback streams of 16-bit mono
// (or more channels) PCM at a sample rate. Two back ends implement it: SdlAudioBackend, the
// sound device of the desktop, and FileAudioBackend, which records from a PCM source and plays
// into a PCM file on the main loop's clock (CI, tests, machines without a sound device).
//
// current() is the back end the process uses: the one installed with setCurrent(), else the
// desktop's: the SDL back end when SDL's audio subsystem starts (playback nowhere otherwise),
// with a capture the device cannot give heard from the sound file the setting
// "microphone_sound" names (FileAudioBackend::openMicrophoneStandIn); without a device or such a
// file there is no microphone and openCapture gives null.
//
// The output volume (0..1, 1 at start) is the process's playback level: every playback stream
// of either back end scales the samples it is given by it as they are written, so a change is
// heard from the next samples on. Capture is never scaled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace media {

class AudioStream;

class AudioBackend {
 public:
  struct Format {
    int sampleRate = 8000;
    int channels = 1;
  };

  virtual ~AudioBackend() = default;

  // A running stream, or null when the device cannot be opened.
  virtual std::unique_ptr<AudioStream> openCapture(const Format& format) = 0;
  virtual std::unique_ptr<AudioStream> openPlayback(const Format& format) = 0;

  static std::shared_ptr<AudioBackend> current();
  // Installs the process's back end (null returns to the default choice).
  static void setCurrent(std::shared_ptr<AudioBackend> backend);

  // The playback level, 0..1 (any thread); values outside are clamped, NaN is ignored.
  static float outputVolume();
  static void setOutputVolume(float volume);
  // `samples` at the output volume: `samples` itself at full volume, else `scratch` filled
  // with the scaled copy (rounded, within the 16-bit range).
  static const std::int16_t* applyOutputVolume(const std::int16_t* samples, std::size_t count,
                                               std::vector<std::int16_t>& scratch);
};

}  // namespace media
