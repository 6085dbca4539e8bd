#include "Platform/Media/AudioBackend.h"

#include <mutex>

#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/SdlAudioBackend.h"

namespace media {

namespace {

std::mutex g_mutex;
std::shared_ptr<AudioBackend> g_current;

}  // namespace

std::shared_ptr<AudioBackend> AudioBackend::current() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_current) {
    if (SdlAudioBackend::available())
      g_current = std::make_shared<SdlAudioBackend>();
    else
      g_current = std::make_shared<FileAudioBackend>();
  }
  return g_current;
}

void AudioBackend::setCurrent(std::shared_ptr<AudioBackend> backend) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_current = std::move(backend);
}

}  // namespace media
