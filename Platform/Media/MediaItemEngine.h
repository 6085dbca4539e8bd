// media::MediaItemEngine: the decoding side of a MediaPlayerItem. A worker thread opens the
// source and decodes ahead while the main loop asks it to; the main loop takes sound and pictures
// out. The worker works only while it holds a base::PendingWork token that the main loop gave it
// (or the one it starts with), so a test's virtual time waits for it and never runs ahead of it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/PendingWork.h"
#include "Platform/Media/MediaDecoder.h"
#include "Platform/Media/MediaError.h"

namespace media {

struct VideoFrame;

class MediaItemEngine {
 public:
  struct Info {
    bool opened = false;
    bool audio = false;
    bool video = false;
    int rate = 0;
    int channels = 0;
    double duration = 0;
  };

  explicit MediaItemEngine(std::string url);
  ~MediaItemEngine();

  // Starts the worker; `didOpen` runs once on the main loop when the source opened or failed.
  void start(std::function<void(bool, MediaError)> didOpen);
  // Ends the worker (a blocking read gives up) and waits for it.
  void shutdown();

  Info info() const;
  // Asks the worker for more when what is decoded ahead runs low.
  void requestFillIfLow();
  // Drops what is decoded; decoding resumes at `seconds`.
  void seek(double seconds);
  // Moves up to `max` interleaved samples out; the count.
  std::size_t takePcm(std::int16_t* out, std::size_t max);
  // Drops up to `max` samples; the count.
  std::size_t dropPcm(std::size_t max);
  // The last picture due at `time`, dropping the ones before it; null when none is due.
  std::shared_ptr<const VideoFrame> takeFrameUpTo(double time);
  // The next picture, left in place (null when none is decoded).
  std::shared_ptr<const VideoFrame> firstFrame() const;
  // The source is used up and everything decoded has been taken.
  bool drained() const;
  // The end (seconds) of the furthest part of the source read so far.
  double loadedEnd() const;

 private:
  void run();
  void fill();
  bool enoughLocked() const;

  std::string url_;
  MediaDecoder decoder_;  // the worker's, except interrupt()
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::unique_ptr<base::PendingWork::Token> work_;
  std::optional<double> seekTo_;
  std::uint64_t generation_ = 0;
  bool ended_ = false;
  Info info_;
  std::vector<std::int16_t> pcm_;
  std::size_t pcmRead_ = 0;
  std::deque<std::shared_ptr<const VideoFrame>> frames_;
  double readEnd_ = 0;
  std::function<void(bool, MediaError)> didOpen_;
};

}  // namespace media
