// The output queue of push-to-talk voice: 16-bit PCM handed over one play buffer at a time to a
// playback stream of media::AudioBackend. A stream lives for one listening period (opened by
// startPlaying, closed by stopPlaying, dropping what it had not played yet); each play buffer
// is allocated as sound arrives and freed once the stream has taken its samples.
//
// stopPlaying runs on the main thread while the talk session's receiving thread may be filling
// a buffer: both go through one mutex, so a stop waits for the buffer being filled and the
// filling after it finds the player stopped.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Media/AudioBackend.h"

namespace media {
class AudioStream;
}

class AudioStreamPlayer {
 public:
  // One play buffer: room for queueBufferByteSize() bytes, of which byteSize are sound.
  struct QueueBuffer {
    std::vector<std::int16_t> samples;
    std::uint32_t byteSize = 0;
  };

  // Set up for 8000 Hz mono, playing through `backend`.
  explicit AudioStreamPlayer(std::shared_ptr<media::AudioBackend> backend);
  ~AudioStreamPlayer();
  AudioStreamPlayer(const AudioStreamPlayer&) = delete;
  AudioStreamPlayer& operator=(const AudioStreamPlayer&) = delete;

  // The format of streams opened from now on, and the play buffer size: 60 ms of sound, kept
  // within 2048 to 8192 bytes.
  void setupSampleRate(unsigned sampleRate, unsigned channels);

  // Opens and starts a stream; a stream that cannot be opened leaves the player stopped.
  void startPlaying();
  // Closes the stream at once; sound not yet played is dropped.
  void stopPlaying();
  bool isPlaying() const { return playing_.load(); }
  std::uint32_t queueBufferByteSize() const { return inBufferByteSize_; }
  const media::AudioBackend::Format& format() const { return format_; }

  // Takes one play buffer, fills it with up to queueBufferByteSize() bytes of `samples` and
  // queues it, under the player's lock. False, with nothing queued, when the player is stopped
  // (the caller stops filling).
  bool queueSamples(const std::int16_t* samples, std::size_t count);

 private:
  // A new buffer while playing, none when stopped. Called under mutex_.
  std::unique_ptr<QueueBuffer> getEmptyQueueBuffer();
  // Hands the buffer's sound to the stream; the buffer is freed once taken. Called under mutex_.
  void putQueueBuffer(std::unique_ptr<QueueBuffer> buffer);

  std::shared_ptr<media::AudioBackend> backend_;
  media::AudioBackend::Format format_;
  std::uint32_t inBufferByteSize_ = 0;
  std::mutex mutex_;  // the stream's opening and closing, and each buffer's filling
  std::unique_ptr<media::AudioStream> stream_;
  std::atomic<bool> playing_{false};
};
