// The Opus coding of push-to-talk voice: one encoder and one decoder per call, each owned by the
// call's voice sender or voice receiver and freed with it, so no call ever shares a codec state
// with another (or a sender with a receiver). The encoder is tuned for narrow-band speech; the
// settings stay inside these classes.
//
// Neither class takes a lock: the encoder is used by the sender's encoding thread alone, the
// decoder by the talk session's receiving thread alone (through the receiver), and each is
// closed only once its thread no longer calls it.
#pragma once

#include <cstddef>
#include <cstdint>

struct OpusEncoder;
struct OpusDecoder;

class OpusVoiceEncoder {
 public:
  // The largest packet the encoder is allowed to write; a sender's output buffer holds this many.
  static constexpr std::size_t kMaxPacketBytes = 1500;

  OpusVoiceEncoder() = default;
  ~OpusVoiceEncoder();
  OpusVoiceEncoder(const OpusVoiceEncoder&) = delete;
  OpusVoiceEncoder& operator=(const OpusVoiceEncoder&) = delete;

  // Creates the encoder (voice over IP) and applies the speech settings. 0 on success, or the
  // library's error codes combined by bitwise OR. Once open, another call changes nothing and
  // returns 0 (the first rate and channel count stay); after a failure a later call tries again.
  int open(int sampleRate, int channels);
  bool isOpen() const { return encoder_ != nullptr; }
  // The rate the encoder was created with (0 while closed).
  int sampleRate() const { return sampleRate_; }

  // Encodes one frame of `frameSize` samples per channel into `out`, writing at most
  // min(capacity, kMaxPacketBytes) bytes. The bytes written, a negative library error, or 0
  // while closed.
  int encode(const std::int16_t* pcm, int frameSize, std::uint8_t* out, std::size_t capacity);

 private:
  OpusEncoder* encoder_ = nullptr;
  int sampleRate_ = 0;
  int complexity_ = -1;  // the complexity last set on the encoder
};

class OpusVoiceDecoder {
 public:
  OpusVoiceDecoder() = default;
  ~OpusVoiceDecoder();
  OpusVoiceDecoder(const OpusVoiceDecoder&) = delete;
  OpusVoiceDecoder& operator=(const OpusVoiceDecoder&) = delete;

  // Creates the decoder; 0 on success or the library's error code. Once open, another call
  // changes nothing and returns 0.
  int open(int sampleRate, int channels);
  bool isOpen() const { return decoder_ != nullptr; }
  // Frees the decoder; safe to call twice. A later open makes a fresh one.
  void close();

  // Decodes one packet into `pcm`, at most `frameSize` samples per channel, without forward
  // error correction. The samples per channel written, a negative library error, or 0 while
  // closed. An empty packet decodes to nothing: a missing packet is a gap, never concealed.
  int decode(const std::uint8_t* data, std::int32_t length, std::int16_t* pcm, int frameSize);

 private:
  OpusDecoder* decoder_ = nullptr;
};
