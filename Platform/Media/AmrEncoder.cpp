#include "Platform/Media/AmrEncoder.h"

#include <opencore-amrnb/interf_enc.h>
#include <speex/speex_preprocess.h>

#include <algorithm>

namespace media {

AmrEncoder::AmrEncoder(bool suppressNoise) : encoder_(Encoder_Interface_init(/*dtx=*/0)) {
  if (suppressNoise) {
    SpeexPreprocessState* state = speex_preprocess_state_init(kFrameSamples, kSampleRate);
    int on = 1;
    speex_preprocess_ctl(state, SPEEX_PREPROCESS_SET_DENOISE, &on);
    preprocess_ = state;
  }
}

AmrEncoder::~AmrEncoder() {
  if (preprocess_ != nullptr) speex_preprocess_state_destroy(static_cast<SpeexPreprocessState*>(preprocess_));
  Encoder_Interface_exit(encoder_);
}

std::array<std::uint8_t, AmrEncoder::kFrameBytes> AmrEncoder::encode(const std::int16_t* samples) {
  std::int16_t frame[kFrameSamples];
  std::copy(samples, samples + kFrameSamples, frame);
  if (preprocess_ != nullptr) speex_preprocess_run(static_cast<SpeexPreprocessState*>(preprocess_), frame);
  // Room for the longest frame of any mode; at 12.2 kbit/s the encoder writes 32 bytes.
  std::uint8_t out[64] = {};
  Encoder_Interface_Encode(encoder_, MR122, frame, out, /*forceSpeech=*/0);
  std::array<std::uint8_t, kFrameBytes> bytes{};
  std::copy(out, out + kFrameBytes, bytes.begin());
  return bytes;
}

}  // namespace media
