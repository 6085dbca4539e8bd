// The voice receiver of one connected call: the talk session's data delegate. Every payload the
// session hands over is one Opus packet of one 60-ms frame; it is decoded at once on the
// session's receiving thread and cut into play buffers that go straight into the output queue.
// No jitter buffer, no reordering, no concealment: packets play in arrival order, a lost one is
// a gap, and packets that arrive while not listening are dropped.
//
// start, stop and the receiver's end run on the main thread; the owner ends the talk session
// (so its receiving thread no longer calls in) before the receiver goes, which frees the call's
// decoder.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "UI/Push2Talk/Models/AudioStreamPlayer.h"
#include "UI/Push2Talk/Models/OpusCodec.h"
#include "UI/Push2Talk/Models/TalkManagerDelegate.h"

class TalkRecver : public TalkManagerDataDelegate {
 public:
  // Opens the call's decoder for `sampleRate` mono and sets the player up for it.
  TalkRecver(std::int32_t sampleRate, std::shared_ptr<media::AudioBackend> backend);
  ~TalkRecver() override;
  TalkRecver(const TalkRecver&) = delete;
  TalkRecver& operator=(const TalkRecver&) = delete;

  // The user listens: the player starts unless it is playing.
  void start();
  // The user stops listening: the player stops if it is playing.
  void stop();
  bool listening() const { return listening_.load(); }
  void setListening(bool listening) { listening_.store(listening); }

  void talkManagerResponsedWithData(TalkManager& manager, const std::uint8_t* data,
                                    std::int32_t length) override;
  // Takes one received voice packet (the delegate operation without its session).
  void receiveVoicePacket(const std::uint8_t* data, std::int32_t length);

  // Samples per 60-ms frame: the most one packet may decode to.
  std::int32_t frameSize() const { return frameSize_; }
  // Samples per play buffer.
  std::int32_t playBufferSize() const { return playBufferSize_; }
  // Capacity of the decoded samples not yet queued, and how many are held now (read on the
  // receiving thread, or once it has ended).
  std::int32_t pkgBufferSize() const { return pkgBufferSize_; }
  std::int32_t pkgBufferEnd() const { return pkgBufferEnd_; }
  AudioStreamPlayer& player() { return player_; }

 private:
  std::atomic<bool> listening_{false};
  OpusVoiceDecoder decoder_;
  AudioStreamPlayer player_;
  std::int32_t frameSize_ = 0;
  std::int32_t playBufferSize_ = 0;
  std::int32_t pkgBufferSize_ = 0;
  std::int32_t pkgBufferEnd_ = 0;
  std::vector<std::int16_t> pkgBuffer_;
};
