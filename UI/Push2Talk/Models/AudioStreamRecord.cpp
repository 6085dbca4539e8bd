/*
 * Captures microphone sound on its own thread and passes it on in full buffers. setupAudioSample
 * must come before startRecording, since it derives the buffer size without which no stream is
 * opened. The input thread then alternates between reading and sleeping until stopRecording clears
 * the shared flag and wakes it.
 */
#include "UI/Push2Talk/Models/AudioStreamRecord.h"

#include <pthread.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Media/AudioStream.h"
#include "UI/Push2Talk/Models/TalkClockWait.h"

AudioStreamRecord::AudioStreamRecord(std::shared_ptr<media::AudioBackend> backend)
    : backend_(std::move(backend)) {}

AudioStreamRecord::~AudioStreamRecord() { stopRecording(); }

std::uint32_t AudioStreamRecord::deriveBufferSize(const media::AudioBackend::Format& format,
                                                  double seconds) {
  const double bytesPerFrame = 2.0 * std::max(1, format.channels);
  const double bytes = std::max(0, format.sampleRate) * bytesPerFrame * seconds;
  // 24000 Hz mono for 0.06 s gives 2880 bytes, or 1440 samples. The cap is applied while the value
  // is still a double, so the conversion cannot overflow.
  return static_cast<std::uint32_t>(std::min(bytes, double(kMaxBufferBytes)));
}

void AudioStreamRecord::setupAudioSample(double sampleRate, std::int32_t channels) {
  format_.sampleRate = static_cast<int>(sampleRate);
  format_.channels = channels;
  if (!backend_) {
    base::Logger::plain("startRecording:Could not establish new queue\n");
    return;
  }
  bufferByteSize_ = deriveBufferSize(format_, kBufferSeconds);
  base::Logger::plain("Buffer size: " + std::to_string(bufferByteSize_) + "\n");
}

void AudioStreamRecord::setupAudioCallback(Callback callback, void* obj) {
  callback_ = callback;
  obj_ = obj;
}

void AudioStreamRecord::startRecording() {
  if (recording_) return;
  // Assigning to a std::thread that is still joinable would end the program.
  if (thread_.joinable()) thread_.join();
  // A buffer must hold at least one 16-bit sample; an empty one would count as full on every pass
  // and keep the input thread spinning.
  stream_ = backend_ && bufferByteSize_ >= 2 ? backend_->openCapture(format_) : nullptr;
  if (!stream_) {
    base::Logger::plain("Could not start Audio Queue\n");
    return;
  }
  // Set before the thread starts, because its loop ends as soon as it finds the flag false.
  recording_ = true;
  thread_ = std::thread([this, stream = stream_.get(), token = base::PendingWork::Token()] {
    pthread_setname_np(pthread_self(), "talk-capture");
    inputThread(*stream);
  });
}

void AudioStreamRecord::stopRecording() {
  {
    // Changing the flag under the lock keeps it from slipping in between the input thread's test
    // and its sleep, where the wake-up would be lost.
    std::lock_guard<std::mutex> lock(wakeLock_);
    recording_ = false;
  }
  wake_.notify_all();
  // The thread uses the stream through a bare reference, so it must be finished before the stream
  // is freed. For the same reason the callback, which runs on that thread, must not call
  // stopRecording: the thread would join itself.
  if (thread_.joinable()) thread_.join();
  stream_.reset();
}

void AudioStreamRecord::inputThread(media::AudioStream& stream) {
  std::vector<std::int16_t> buffer(bufferByteSize_ / sizeof(std::int16_t));
  const double samplesPerSecond = double(format_.sampleRate) * std::max(1, format_.channels);
  std::size_t held = 0;
  while (recording_) {
    held += stream.read(buffer.data() + held, buffer.size() - held);
    if (held == buffer.size()) {
      if (callback_) callback_(obj_, buffer.data(), static_cast<unsigned long>(held));
      held = 0;
      continue;
    }
    // Sleep until the missing sound should have come in.
    const double until = base::Clock::monotonic() + double(buffer.size() - held) / samplesPerSecond;
    std::unique_lock<std::mutex> lock(wakeLock_);
    talk::waitOnClockUntil(wake_, lock, until, [this] { return !recording_; });
  }
}
