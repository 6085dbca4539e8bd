// The microphone of push-to-talk: a capture stream of media::AudioBackend read on a thread of its
// own (the input queue's thread), which hands the recorded 16-bit PCM to a callback one full
// buffer of 0.06 s at a time, so at 24000 Hz mono every callback carries exactly one voice frame.
// The stream lives for one recording (opened by startRecording, closed by stopRecording); a
// partly filled buffer is dropped at the stop.
//
// The thread holds a base::PendingWork token while it runs. It waits on base::Clock's monotonic
// clock for the sound to come in, so under a test's virtual time it follows the clock.
// setup*, start, stop and the destruction run on the owner's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/Media/AudioBackend.h"

namespace media {
class AudioStream;
}

class AudioStreamRecord {
 public:
  // Called on the input thread with the owner's object, the samples and their count.
  using Callback = void (*)(void* obj, const std::int16_t* samples, unsigned long count);

  static constexpr double kBufferSeconds = 0.06;
  // The most one buffer may hold.
  static constexpr std::uint32_t kMaxBufferBytes = 0x50000;

  explicit AudioStreamRecord(std::shared_ptr<media::AudioBackend> backend);
  ~AudioStreamRecord();
  AudioStreamRecord(const AudioStreamRecord&) = delete;
  AudioStreamRecord& operator=(const AudioStreamRecord&) = delete;

  // The format of the recordings from now on, and the buffer size for it.
  void setupAudioSample(double sampleRate, std::int32_t channels);
  void setupAudioCallback(Callback callback, void* obj);

  // Opens a capture stream and starts delivering buffers; a stream that cannot be opened leaves
  // the recorder stopped (the reason printed). Nothing when recording already.
  void startRecording();
  // Stops delivering, joins the input thread and closes the stream. Safe to call when stopped.
  void stopRecording();
  bool isRecording() const { return recording_.load(); }

  std::uint32_t bufferByteSize() const { return bufferByteSize_; }
  const media::AudioBackend::Format& format() const { return format_; }

  // Bytes of 16-bit sound for `seconds` of `format`, truncated and capped at kMaxBufferBytes.
  static std::uint32_t deriveBufferSize(const media::AudioBackend::Format& format, double seconds);

 private:
  void inputThread(media::AudioStream& stream);

  std::shared_ptr<media::AudioBackend> backend_;
  media::AudioBackend::Format format_;
  std::uint32_t bufferByteSize_ = 0;
  Callback callback_ = nullptr;
  void* obj_ = nullptr;

  std::atomic<bool> recording_{false};
  std::mutex wakeLock_;
  std::condition_variable wake_;
  std::unique_ptr<media::AudioStream> stream_;
  std::thread thread_;
};
