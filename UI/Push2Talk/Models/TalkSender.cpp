#include "UI/Push2Talk/Models/TalkSender.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "UI/Push2Talk/Models/TalkClockWait.h"
#include "UI/Push2Talk/Models/TalkManager.h"

namespace {

void RecordBufferListen(void* obj, const std::int16_t* samples, unsigned long count) {
  TLOG_TRACE("recorded packets : %ld", static_cast<long>(count));
  static_cast<TalkSender*>(obj)->handleAudioBuffer(samples, count);
}

}  // namespace

TalkSender::TalkSender(std::int32_t sampleRate, std::shared_ptr<TalkManager> talkManager,
                       std::shared_ptr<media::AudioBackend> backend)
    : talkManager_(std::move(talkManager)), recorder_(std::move(backend)) {
  if (const int error = encoder_.open(sampleRate, 1); error != 0)
    TLOG_ERROR("opus encoder for %d Hz not opened: %d", sampleRate, error);
  recorder_.setupAudioSample(sampleRate, 1);
  recorder_.setupAudioCallback(RecordBufferListen, this);
  frameSize_ = std::max(sampleRate, 0) * 60 / 1000;
  pkgBufferSize_ = 2 * frameSize_;
  pkgBuffer_.assign(static_cast<std::size_t>(pkgBufferSize_), 0);
}

TalkSender::~TalkSender() {
  recorder_.stopRecording();
  delegate_ = nullptr;
  talking_ = false;
  ending_ = true;
  {
    std::lock_guard<std::mutex> lock(lock_);
    frameReady_.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(dataLock_);
    sendWake_.notify_all();
  }
  if (encoding_.joinable()) encoding_.join();
  if (sendingThread_.joinable()) sendingThread_.join();
}

bool TalkSender::start() {
  talking_ = true;
  prepare();
  if (!recorder_.isRecording()) recorder_.startRecording();
  return recorder_.isRecording();
}

void TalkSender::stop() {
  if (recorder_.isRecording()) recorder_.stopRecording();
  std::lock_guard<std::mutex> lock(dataLock_);
  talking_ = false;
  sendWake_.notify_all();
}

void TalkSender::setTalking(bool talking) {
  std::lock_guard<std::mutex> lock(dataLock_);
  talking_ = talking;
  sendWake_.notify_all();
}

void TalkSender::joinFinished(std::thread& thread) {
  // Its flag is down: it is past its last use of the queues and ends at once.
  if (thread.joinable()) thread.join();
}

void TalkSender::prepare() {
  // The encoder's flag first: a sending thread that finds it down with nothing queued ends.
  bool startSending = false, startEncoding = false;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (!running_) startEncoding = running_ = true;
  }
  {
    std::lock_guard<std::mutex> lock(dataLock_);
    if (!sending_) startSending = sending_ = true;
  }
  if (startSending) {
    joinFinished(sendingThread_);
    sendingThread_ = std::thread([this, token = base::PendingWork::Token()] {
      pthread_setname_np(pthread_self(), "talk-send");
      handleSending();
    });
  }
  if (startEncoding) {
    joinFinished(encoding_);
    encoding_ = std::thread([this, token = base::PendingWork::Token()] {
      pthread_setname_np(pthread_self(), "talk-encode");
      handleFrameBuffers();
    });
  }
}

void TalkSender::handleAudioBuffer(const std::int16_t* samples, unsigned long length) {
  if (length > static_cast<unsigned long>(pkgBufferSize_ - pkgBufferEnd_)) {
    TLOG_FATAL("pkgBufferEnd + length > pkgBufferSize");
    return;
  }
  std::copy(samples, samples + length, pkgBuffer_.begin() + pkgBufferEnd_);
  pkgBufferEnd_ += static_cast<std::int32_t>(length);
  if (frameSize_ > 0 && pkgBufferEnd_ >= frameSize_) {
    copyFrame();
    std::copy(pkgBuffer_.begin() + frameSize_, pkgBuffer_.begin() + pkgBufferEnd_, pkgBuffer_.begin());
    pkgBufferEnd_ -= frameSize_;
  }
}

void TalkSender::copyFrame() {
  auto frame = getFrameBuffer();
  std::copy(pkgBuffer_.begin(), pkgBuffer_.begin() + frameSize_, frame->begin());
  {
    std::lock_guard<std::mutex> lock(lock_);
    frameQueue_.push_back(std::move(frame));
  }
  frameReady_.notify_one();
}

std::unique_ptr<TalkSender::Frame> TalkSender::getFrameBuffer() {
  std::lock_guard<std::mutex> lock(reuseLock_);
  TLOG_TRACE("reuseFrames size : %d", static_cast<int>(reuseFrames_.size()));
  if (reuseFrames_.empty()) return std::make_unique<Frame>(static_cast<std::size_t>(frameSize_), 0);
  auto frame = std::move(reuseFrames_.back());
  reuseFrames_.pop_back();
  return frame;
}

void TalkSender::collectFrameBuffer(std::unique_ptr<Frame> frame) {
  std::lock_guard<std::mutex> lock(reuseLock_);
  reuseFrames_.push_back(std::move(frame));
}

std::vector<std::vector<std::int16_t>> TalkSender::queuedFrames() const {
  std::lock_guard<std::mutex> lock(lock_);
  std::vector<std::vector<std::int16_t>> frames;
  for (const auto& frame : frameQueue_) frames.push_back(*frame);
  return frames;
}

void TalkSender::handleFrameBuffers() {
  std::vector<std::uint8_t> out(OpusVoiceEncoder::kMaxPacketBytes);
  for (;;) {
    std::unique_ptr<Frame> frame;
    {
      std::unique_lock<std::mutex> lock(lock_);
      const auto woken = [this] { return ending_ || !frameQueue_.empty(); };
      while (!talk::waitOnClockUntil(frameReady_, lock, base::Clock::monotonic() + kFrameWait, woken)) {
        // 0.3 s without a frame: the thread ends unless the user is talking.
        if (!talking_) break;
      }
      if (ending_ || frameQueue_.empty()) {
        running_ = false;
        lock.unlock();
        std::lock_guard<std::mutex> data(dataLock_);
        sendWake_.notify_all();  // the sending thread may be waiting for this end
        break;
      }
      TLOG_TRACE("frameQueue size : %d", static_cast<int>(frameQueue_.size()));
      frame = std::move(frameQueue_.front());
      frameQueue_.pop_front();
    }
    std::fill(out.begin(), out.end(), 0);
    const int length = encoder_.encode(frame->data(), frameSize_, out.data(), out.size());
    if (length < 1) {
      TLOG_ERROR("opusEncode ERROR");
    } else {
      {
        std::lock_guard<std::mutex> lock(dataLock_);
        dataQueue_.emplace_back(out.begin(), out.begin() + length);
      }
      // Woken after the lock is free: woken under it, the sending thread would wake only to
      // block on the lock again, two sleeps a packet instead of one.
      sendWake_.notify_all();
    }
    collectFrameBuffer(std::move(frame));
  }
}

void TalkSender::handleSending() {
  // At most one packet every kSendInterval, counted from the last one sent; a packet that finds
  // the interval passed goes out at once.
  double lastSend = -kSendInterval;
  std::unique_lock<std::mutex> lock(dataLock_);
  for (;;) {
    const auto ready = [this] { return ending_ || !dataQueue_.empty() || (!talking_ && !running_); };
    // Every change of what ready() reads is made or announced under dataLock_ with a wake-up
    // (the encoder's queue and end, stop(), setTalking(), the destructor), so no wake-up is
    // missed and the thread sleeps between packets instead of looking 50 times a second.
    sendWake_.wait(lock, ready);
    if (ending_) break;
    if (dataQueue_.empty()) {
      // Nothing left and nothing more to come; prepare() sees the flag under this lock.
      sending_ = false;
      break;
    }
    if (talk::waitOnClockUntil(sendWake_, lock, lastSend + kSendInterval, [this] { return ending_.load(); })) break;
    std::vector<std::uint8_t> packet = std::move(dataQueue_.front());
    dataQueue_.pop_front();
    // Counted before the time is noted and the packet leaves, so whoever waits for the count
    // sees the packet go out at the time the next interval starts from.
    ++sent_;
    lastSend = base::Clock::monotonic();
    lock.unlock();
    talkManager_->sendData(packet.data(), static_cast<std::int32_t>(packet.size()));
    lock.lock();
  }
  lock.unlock();
  if (TalkSenderDelegate* delegate = delegate_.load()) delegate->didFinishSendingWithSender(*this);
}

std::size_t TalkSender::queuedPacketCount() {
  std::lock_guard<std::mutex> lock(dataLock_);
  return dataQueue_.size();
}
