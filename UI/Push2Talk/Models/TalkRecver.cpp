/*
 * Decoded samples gather in pkgBuffer_ behind what earlier packets left and leave from its front
 * in whole play buffers; a remainder shorter than one waits for the next packet. Whether a packet
 * is taken depends on the player's state, which start() and stop() switch, not on listening_. The
 * constructor fixes the sizes that receiveVoicePacket() relies on.
 */
#include "UI/Push2Talk/Models/TalkRecver.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/Logging.h"

TalkRecver::TalkRecver(std::int32_t sampleRate, std::shared_ptr<media::AudioBackend> backend)
    : player_(std::move(backend)) {
  decoder_.open(sampleRate, 1);
  player_.setupSampleRate(static_cast<unsigned>(std::max(sampleRate, 0)), 1);
  frameSize_ = sampleRate * 60 / 1000;
  // The player counts bytes, this class 16-bit samples, hence the halving.
  playBufferSize_ = static_cast<std::int32_t>(player_.queueBufferByteSize() / 2);
  pkgBufferSize_ = playBufferSize_ + 2 * std::max(frameSize_, 0);
  pkgBuffer_.assign(static_cast<std::size_t>(pkgBufferSize_), 0);
}

TalkRecver::~TalkRecver() {
  player_.stopPlaying();
  decoder_.close();
}

void TalkRecver::start() {
  TLOG_TRACE("before start playing");
  listening_ = true;
  if (!player_.isPlaying()) player_.startPlaying();
  TLOG_TRACE("after start playing");
}

// Leaves pkgBufferEnd_ alone, so a held remainder precedes the first packet decoded after the next
// start().
void TalkRecver::stop() {
  TLOG_TRACE("before stop playing");
  if (player_.isPlaying()) player_.stopPlaying();
  TLOG_TRACE("after stop playing");
  listening_ = false;
}

void TalkRecver::talkManagerResponsedWithData(TalkManager&, const std::uint8_t* data,
                                              std::int32_t length) {
  receiveVoicePacket(data, length);
}

void TalkRecver::receiveVoicePacket(const std::uint8_t* data, std::int32_t length) {
  if (!player_.isPlaying()) {
    TLOG_ERROR("data arrived, but the player is not playing");
    return;
  }
  // What is held stays below one play buffer, so a whole frame always fits behind it.
  const std::int32_t room = std::min(frameSize_, pkgBufferSize_ - pkgBufferEnd_);
  const int decoded = decoder_.decode(data, length, pkgBuffer_.data() + pkgBufferEnd_, room);
  // A failed or empty decode adds nothing and keeps the held samples.
  if (decoded > 0) pkgBufferEnd_ += decoded;

  std::int32_t queued = 0;
  // With 960-sample frames and 640-sample play buffers, the first packet queues one and holds 320;
  // the second makes 1280, queues two and holds none.
  while (pkgBufferEnd_ - queued >= playBufferSize_) {
    if (!player_.queueSamples(pkgBuffer_.data() + queued, static_cast<std::size_t>(playBufferSize_))) {
      // Stopped meanwhile: what was not queued is dropped.
      pkgBufferEnd_ = 0;
      return;
    }
    queued += playBufferSize_;
  }
  std::copy(pkgBuffer_.begin() + queued, pkgBuffer_.begin() + pkgBufferEnd_, pkgBuffer_.begin());
  pkgBufferEnd_ -= queued;
}
