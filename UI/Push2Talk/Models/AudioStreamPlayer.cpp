/*
 * Plays 16-bit voice by copying each chunk into a fresh play buffer and writing it to an open
 * backend stream. Sound passes from queueSamples through getEmptyQueueBuffer, which refuses while
 * stopped, to putQueueBuffer. One mutex spans that whole path as well as the opening and closing,
 * so the stream cannot vanish halfway through a chunk.
 */
#include "UI/Push2Talk/Models/AudioStreamPlayer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Platform/Base/Logging.h"
#include "Platform/Media/AudioStream.h"

namespace {

constexpr std::uint32_t kAudioStreamMinBufferBytes = 2048;
constexpr std::uint32_t kAudioStreamMaxBufferBytes = 8192;

}  // namespace

AudioStreamPlayer::AudioStreamPlayer(std::shared_ptr<media::AudioBackend> backend)
    : backend_(std::move(backend)) {
  setupSampleRate(8000, 1);
}

AudioStreamPlayer::~AudioStreamPlayer() { stopPlaying(); }

void AudioStreamPlayer::setupSampleRate(unsigned sampleRate, unsigned channels) {
  format_.sampleRate = static_cast<int>(sampleRate);
  format_.channels = static_cast<int>(channels);
  // 60 ms of 16-bit sound, truncated.
  const auto bytes = static_cast<std::uint32_t>(double(sampleRate) * 2 * 0.06 * channels);
  // 8000 Hz mono gives 960 bytes, raised to 2048 (1024 samples); 48000 Hz stereo gives 11520, cut
  // to 8192.
  inBufferByteSize_ = std::clamp(bytes, kAudioStreamMinBufferBytes, kAudioStreamMaxBufferBytes);
}

void AudioStreamPlayer::startPlaying() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A running stream keeps the format it was opened with; a new one takes effect after a stop and
  // a start.
  if (stream_) return;
  stream_ = backend_ ? backend_->openPlayback(format_) : nullptr;
  if (!stream_) {
    base::Logger::plain("Could not AudioQueueNewOutput new queue\n");
    return;
  }
  playing_ = true;
}

void AudioStreamPlayer::stopPlaying() {
  // Declared outside the locked block, so the stream is destroyed after the mutex is released.
  std::unique_ptr<media::AudioStream> closing;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    closing = std::move(stream_);
  }
}

bool AudioStreamPlayer::queueSamples(const std::int16_t* samples, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto buffer = getEmptyQueueBuffer();
  if (!buffer) return false;
  // Samples beyond one buffer are not queued, so the caller has to split longer sound.
  count = std::min(count, buffer->samples.size());
  std::memcpy(buffer->samples.data(), samples, count * sizeof(std::int16_t));
  // Records just the filled part, so a short chunk is not followed by the buffer's zeros.
  buffer->byteSize = static_cast<std::uint32_t>(count * sizeof(std::int16_t));
  putQueueBuffer(std::move(buffer));
  return true;
}

std::unique_ptr<AudioStreamPlayer::QueueBuffer> AudioStreamPlayer::getEmptyQueueBuffer() {
  if (!playing_ || !stream_) return nullptr;
  auto buffer = std::make_unique<QueueBuffer>();
  buffer->samples.resize(inBufferByteSize_ / sizeof(std::int16_t));
  return buffer;
}

void AudioStreamPlayer::putQueueBuffer(std::unique_ptr<QueueBuffer> buffer) {
  if (!buffer || !stream_) return;
  if (!stream_->write(buffer->samples.data(), buffer->byteSize / sizeof(std::int16_t)))
    base::Logger::plain("Could not AudioQueueEnqueueBuffer\n");
}
