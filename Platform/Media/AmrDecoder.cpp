#include "Platform/Media/AmrDecoder.h"

#include <opencore-amrnb/interf_dec.h>

namespace media {

AmrDecoder::AmrDecoder() : decoder_(Decoder_Interface_init()) {}

AmrDecoder::~AmrDecoder() { Decoder_Interface_exit(decoder_); }

void AmrDecoder::decode(const std::uint8_t* frame, std::int16_t* samples) {
  Decoder_Interface_Decode(decoder_, frame, samples, /*bfi=*/0);
}

}  // namespace media
