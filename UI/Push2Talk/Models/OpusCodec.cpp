/*
 * Wraps libopus so that voice frames become packets and packets become 16-bit samples again. In
 * both classes the codec pointer doubles as the open flag: open fills it, and encode and decode
 * return 0 while it is null.
 */
#include "UI/Push2Talk/Models/OpusCodec.h"

#include <opus/opus.h>

#include <algorithm>

namespace {

// The library's request that forces one coding mode, and its hybrid mode. Neither is in the
// public header; the library has accepted both since its first stable release.
constexpr int kOpusSetForceModeRequest = 11002;
constexpr int kOpusModeHybrid = 1001;
constexpr int kOpusVoiceComplexity = 10;

}  // namespace

OpusVoiceEncoder::~OpusVoiceEncoder() {
  if (encoder_) opus_encoder_destroy(encoder_);
}

int OpusVoiceEncoder::open(int sampleRate, int channels) {
  if (encoder_) return 0;
  int error = OPUS_OK;
  OpusEncoder* encoder = opus_encoder_create(sampleRate, channels, OPUS_APPLICATION_VOIP, &error);
  // encoder_ is still null here, so after a failed creation a later open starts afresh.
  if (!encoder) return error != OPUS_OK ? error : OPUS_ALLOC_FAIL;
  encoder_ = encoder;
  sampleRate_ = sampleRate;
  // Matches no real complexity, so the first encode on the new encoder sets it.
  complexity_ = -1;
  const int settings = opus_encoder_ctl(encoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE)) |
                       opus_encoder_ctl(encoder, OPUS_SET_BANDWIDTH(OPUS_BANDWIDTH_NARROWBAND)) |
                       opus_encoder_ctl(encoder, kOpusSetForceModeRequest, opus_int32{kOpusModeHybrid});
  // The OR is zero only when every step succeeded; with several errors the value need not be any
  // single one of them.
  return error | settings;
}

int OpusVoiceEncoder::encode(const std::int16_t* pcm, int frameSize, std::uint8_t* out,
                             std::size_t capacity) {
  if (!encoder_ || !pcm || !out) return 0;
  if (complexity_ != kOpusVoiceComplexity) {
    opus_encoder_ctl(encoder_, OPUS_SET_COMPLEXITY(kOpusVoiceComplexity));
    complexity_ = kOpusVoiceComplexity;
  }
  // Taking the minimum first also keeps a huge capacity from overflowing the 32-bit limit.
  const auto limit = static_cast<opus_int32>(std::min(capacity, kMaxPacketBytes));
  return opus_encode(encoder_, pcm, frameSize, out, limit);
}

OpusVoiceDecoder::~OpusVoiceDecoder() { close(); }

int OpusVoiceDecoder::open(int sampleRate, int channels) {
  if (decoder_) return 0;
  int error = OPUS_OK;
  decoder_ = opus_decoder_create(sampleRate, channels, &error);
  if (!decoder_) return error != OPUS_OK ? error : OPUS_ALLOC_FAIL;
  return error;
}

void OpusVoiceDecoder::close() {
  if (decoder_) opus_decoder_destroy(decoder_);
  // Cleared so that the destructor's close after an explicit one does not free the decoder twice.
  decoder_ = nullptr;
}

int OpusVoiceDecoder::decode(const std::uint8_t* data, std::int32_t length, std::int16_t* pcm,
                             int frameSize) {
  if (!decoder_) return 0;
  // The library conceals a lost packet when given none; here nothing is made up.
  if (!data || length <= 0 || !pcm) return OPUS_INVALID_PACKET;
  // frameSize must cover the whole packet, or the library returns an error: 60 ms at 24000 Hz
  // needs 1440.
  return opus_decode(decoder_, data, length, pcm, frameSize, 0);
}
