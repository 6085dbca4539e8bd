// The desktop's sound device through SDL2 audio, in SDL's queue mode (no callback thread of
// ours): capture streams are drained with SDL_DequeueAudio, playback streams are fed with
// SDL_QueueAudio. SDL's audio subsystem is started on first use, beside the video subsystem
// the desktop shell starts.
#pragma once

#include "Platform/Media/AudioBackend.h"

namespace media {

class SdlAudioBackend : public AudioBackend {
 public:
  // True when SDL's audio subsystem starts (a sound server or device answers).
  static bool available();

  std::unique_ptr<AudioStream> openCapture(const Format& format) override;
  std::unique_ptr<AudioStream> openPlayback(const Format& format) override;
};

}  // namespace media
