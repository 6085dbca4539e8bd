// The voice sender of one connected call. While the user holds the talk button the microphone
// (AudioStreamRecord) delivers 60-ms buffers, which are cut into frames of `frameSize` samples;
// an encoding thread turns each frame into one Opus packet with the call's own encoder, and a
// sending thread hands the packets to the talk session, at most one every 50 ms, each as one RTP
// packet; a packet that finds the interval since the last one passed leaves at once. The frame
// queue joins the input thread and the encoder (a mutex and a condition); the packet queue joins
// the encoder and the sender (a mutex of its own).
//
// Threads: the recorder's input thread, the encoding thread and the sending thread, each holding
// a base::PendingWork token while it runs. The encoding thread ends once 0.3 s pass without a
// frame while the user is not talking; the sending thread ends once the user is not talking, the
// encoder has ended and every packet is sent, so nothing recorded before a release is left
// behind. start() starts whichever of the two is not running, so a press soon after a release
// loses nothing. Waits and the pacing read base::Clock's monotonic clock.
//
// start, stop and the destruction run on the owner's (main) thread. The destruction stops the
// recorder, clears the flags, wakes and joins both threads (packets not yet sent are dropped),
// and then frees the call's encoder. The sender never decodes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "UI/Push2Talk/Models/AudioStreamRecord.h"
#include "UI/Push2Talk/Models/OpusCodec.h"

class TalkManager;
class TalkSender;

class TalkSenderDelegate {
 public:
  virtual ~TalkSenderDelegate() = default;
  // On the sending thread, when its loop has ended.
  virtual void didFinishSendingWithSender(TalkSender& sender) = 0;
};

class TalkSender {
 public:
  static constexpr double kFrameWait = 0.3;
  static constexpr double kSendInterval = 0.05;

  // Opens the call's encoder for `sampleRate` mono and sets the microphone up for it.
  TalkSender(std::int32_t sampleRate, std::shared_ptr<TalkManager> talkManager,
             std::shared_ptr<media::AudioBackend> backend);
  ~TalkSender();
  TalkSender(const TalkSender&) = delete;
  TalkSender& operator=(const TalkSender&) = delete;

  // The user talks: the threads that are not running start, and the microphone records. False
  // when no microphone opened (the caller then stops the sender).
  bool start();
  // The user lets go: the microphone stops; what it recorded is still encoded and sent.
  void stop();
  // Starts the sending thread and the encoding thread, each unless it is running.
  void prepare();
  // Nothing: held samples begin the next talk spurt.
  void reset() {}

  // One recorded chunk (the input thread's): at most one frame is cut from it; a chunk that would
  // overflow the held samples is dropped.
  void handleAudioBuffer(const std::int16_t* samples, unsigned long length);

  bool talking() const { return talking_.load(); }
  // Under the sending thread's lock, which it wakes: a talk spurt ended here ends that thread.
  void setTalking(bool talking);
  // The encoding thread is running.
  bool running() const { return running_.load(); }
  // The sending thread is running.
  bool sending() const { return sending_.load(); }
  void setDelegate(TalkSenderDelegate* delegate) { delegate_.store(delegate); }
  TalkSenderDelegate* delegate() const { return delegate_.load(); }

  std::int32_t frameSize() const { return frameSize_; }
  std::int32_t pkgBufferSize() const { return pkgBufferSize_; }
  // Samples held towards the next frame (the input thread's, or read when it is not running).
  std::int32_t pkgBufferEnd() const { return pkgBufferEnd_; }
  // Copies of the frames waiting for the encoder, oldest first.
  std::vector<std::vector<std::int16_t>> queuedFrames() const;
  // Encoded packets waiting to be sent.
  std::size_t queuedPacketCount();
  // Packets handed to the talk session so far.
  std::uint64_t sentPacketCount() const { return sent_.load(); }
  AudioStreamRecord& recorder() { return recorder_; }

 private:
  using Frame = std::vector<std::int16_t>;

  void copyFrame();
  std::unique_ptr<Frame> getFrameBuffer();
  void collectFrameBuffer(std::unique_ptr<Frame> frame);
  void handleFrameBuffers();
  void handleSending();
  void joinFinished(std::thread& thread);

  std::shared_ptr<TalkManager> talkManager_;
  OpusVoiceEncoder encoder_;
  AudioStreamRecord recorder_;

  std::int32_t frameSize_ = 0;
  std::int32_t pkgBufferSize_ = 0;
  std::int32_t pkgBufferEnd_ = 0;
  std::vector<std::int16_t> pkgBuffer_;

  mutable std::mutex lock_;  // frameQueue_ and the encoding thread's running_ and its end
  std::condition_variable frameReady_;
  std::deque<std::unique_ptr<Frame>> frameQueue_;
  std::mutex dataLock_;  // dataQueue_ and the sending thread's sending_ and its end
  std::condition_variable sendWake_;
  std::deque<std::vector<std::uint8_t>> dataQueue_;
  std::mutex reuseLock_;
  std::vector<std::unique_ptr<Frame>> reuseFrames_;

  std::atomic<bool> talking_{false};
  std::atomic<bool> running_{false};
  std::atomic<bool> sending_{false};
  std::atomic<bool> ending_{false};
  std::atomic<std::uint64_t> sent_{0};
  std::atomic<TalkSenderDelegate*> delegate_{nullptr};

  std::thread encoding_;
  std::thread sendingThread_;
};
