// media::MediaDecoder: the demuxer and decoders of one media source on FFmpeg, used by one thread
// at a time. Sound comes out as interleaved 16-bit PCM at the source's rate in one or two
// channels (libswresample); pictures as VideoFrames scaled to fit the output box (libswscale).
//
// Outside input is bounded: only the file, http(s) and tcp protocols and a list of common media
// containers are opened, probing reads at most kProbeBytes, a video stream larger than
// kMaxPixels is ignored (a source with nothing else is not playable) and its frames come out at
// most kMaxOutputSide pixels on a side. A broken stream ends decoding; it never crashes.
//
// FFmpeg is opened with the first source (FFmpegLibrary); while it cannot be, every source is
// Unreadable, with the loader's reason as the error's failure reason.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrame.h"

namespace media {

class MediaDecoder {
 public:
  static constexpr std::int64_t kProbeBytes = 5 * 1024 * 1024;
  static constexpr int kMaxPixels = 1920 * 1088;
  // The video page is 320 points wide at scale 2.
  static constexpr int kMaxOutputSide = 640;

  enum class OpenResult { Opened, Unreadable, NotPlayable };
  enum class Step { Decoded, End, Failed };

  // What one step produced.
  struct Output {
    std::vector<std::int16_t> pcm;    // appended to; interleaved
    std::vector<VideoFrame> frames;   // appended to
  };

  MediaDecoder();
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // `url`: an http(s) URL or a local path. `error` gets the failure of an Unreadable source.
  OpenResult open(const std::string& url, MediaError* error = nullptr);
  // The same from bytes in memory (kept by the caller while the decoder lives).
  OpenResult openBytes(std::string_view bytes);

  bool hasAudio() const;
  bool hasVideo() const;
  int sampleRate() const;  // of the PCM given out; 0 without sound
  int channels() const;
  // Seconds; NaN when the source tells no length.
  double duration() const;
  // The container's "title" tag; "" when it has none.
  std::string title() const;

  // Reads one packet and decodes what it holds into `out`. End when the source is used up
  // and the decoders drained; Failed when reading broke down.
  Step decodeNext(Output& out);
  // Moves to `seconds`: what comes out next starts there (sound samples before it are dropped).
  bool seek(double seconds);
  // The end (seconds) of the furthest packet read so far.
  double readEnd() const;

  // Makes any blocking read give up (from any thread); the decoder is then only destroyed.
  void interrupt() { interrupted_.store(true); }

  struct Impl;

 private:
  OpenResult start(const std::string& url, MediaError* error);

  std::unique_ptr<Impl> impl_;
  std::atomic<bool> interrupted_{false};
};

}  // namespace media
