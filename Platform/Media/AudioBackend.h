// The one audio interface of the system: opens capture and playback streams of 16-bit mono
// (or more channels) PCM at a sample rate. Two back ends implement it: SdlAudioBackend, the
// sound device of the desktop, and FileAudioBackend, which records from a PCM source and plays
// into a PCM file on the main loop's clock (CI, tests, machines without a sound device).
//
// current() is the back end the process uses: the one installed with setCurrent(), else the
// SDL back end when SDL's audio subsystem starts, else a file back end with no source and no
// sink (silence in, nothing out).
#pragma once

#include <memory>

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
};

}  // namespace media
