// One open stream of 16-bit signed native-endian PCM on an audio back end, either capturing
// (microphone) or playing (speaker). Streams are polled from the main loop: a capture stream
// hands over what it has recorded since the last read, a playback stream takes samples and
// says how many of them are still waiting to be heard. Streams start running when opened.
#pragma once

#include <cstddef>
#include <cstdint>

namespace media {

class AudioStream {
 public:
  virtual ~AudioStream() = default;

  // Capture: moves up to `max` recorded samples into `out`; the count moved (0 for playback).
  virtual std::size_t read(std::int16_t* out, std::size_t max) = 0;
  // Playback: queues `count` samples behind those already queued. False when the device
  // refused them (or for a capture stream).
  virtual bool write(const std::int16_t* samples, std::size_t count) = 0;
  // Playback: samples queued and not yet played.
  virtual std::size_t queuedSamples() const = 0;
};

}  // namespace media
