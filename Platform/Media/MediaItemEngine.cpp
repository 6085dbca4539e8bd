/*
 * Runs one worker thread that opens the source, tops up a sample buffer and a picture queue, then
 * sleeps until the main loop puts a new token in work_. The shared buffers and flags are guarded
 * by mutex_, which the worker releases for its slow decoder calls, so taking sound does not wait
 * for the network. A seek empties the buffers at once and bumps generation_, by which the worker
 * recognises a step begun earlier and discards it.
 */
#include "Platform/Media/MediaItemEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Base/MainLoop.h"
#include "Platform/Media/VideoFrame.h"

namespace media {

namespace {
// Sound decoded ahead of what the device holds: refilled below the low mark up to the high one.
constexpr double kAudioLowSeconds = 1.0;
constexpr double kAudioHighSeconds = 2.0;
// Sound decoded ahead while pictures are still wanted (a file whose pictures lie far behind its
// sound) stops here.
constexpr double kAudioCapSeconds = 15;
// Pictures decoded ahead: enough for a silent video; the cap bounds memory when a file's sound
// lies far behind its pictures (the oldest are dropped).
constexpr std::size_t kFramesLow = 6;
constexpr std::size_t kFramesHigh = 12;
constexpr std::size_t kFramesCap = 48;
}  // namespace

MediaItemEngine::MediaItemEngine(std::string url) : url_(std::move(url)) {}

MediaItemEngine::~MediaItemEngine() { shutdown(); }

void MediaItemEngine::start(std::function<void(bool, MediaError)> didOpen) {
  if (thread_.joinable()) return;
  didOpen_ = std::move(didOpen);
  work_ = std::make_unique<base::PendingWork::Token>();
  thread_ = std::thread([this] { run(); });
}

void MediaItemEngine::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    work_.reset();
  }
  // Without this the join below could last as long as a read blocks. A repeated call, such as the
  // destructor's after an explicit one, finds no joinable thread.
  decoder_.interrupt();
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void MediaItemEngine::run() {
  MediaError error;
  const auto result = decoder_.open(url_, &error);
  const bool opened = result == MediaDecoder::OpenResult::Opened;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    info_.opened = opened;
    info_.audio = decoder_.hasAudio();
    info_.video = decoder_.hasVideo();
    info_.rate = decoder_.sampleRate();
    info_.channels = decoder_.channels();
    info_.duration = decoder_.duration();
    ended_ = !opened;
  }
  if (!opened && !error)
    error = {MediaError::kDomain, MediaError::kUnknown, "The operation could not be completed", ""};
  // Filling comes before the news is posted, so sound and pictures are normally waiting by the
  // time didOpen_ runs.
  if (opened) fill();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted until the main loop has taken the news.
    auto token = std::make_shared<base::PendingWork::Token>();
    work_.reset();
    if (!quit_)
      base::MainLoop::current().post([token, call = didOpen_, opened, error] {
        if (call) call(opened, error);
      });
  }
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [&] { return quit_ || work_ != nullptr; });
    if (quit_) return;
    if (seekTo_) {
      const double target = *seekTo_;
      seekTo_.reset();
      lock.unlock();
      const bool moved = decoder_.seek(target);
      lock.lock();
      if (!moved) ended_ = true;
    }
    lock.unlock();
    fill();
    lock.lock();
    // A seek that arrived during fill() keeps the token, so the wait above passes at once and the
    // new target is served.
    if (!seekTo_) work_.reset();
  }
}

// The caller holds mutex_. Amounts are interleaved samples: at 44100 Hz in stereo the high mark is
// 2 * 44100 * 2 = 176400 and the cap 1323000. The cap stops decoding even when pictures are short.
bool MediaItemEngine::enoughLocked() const {
  const std::size_t ahead = pcm_.size() - pcmRead_;
  const bool audioEnough =
      !info_.audio ||
      ahead >= static_cast<std::size_t>(kAudioHighSeconds * info_.rate) * info_.channels;
  const bool videoEnough = !info_.video || frames_.size() >= kFramesHigh;
  const bool audioFull =
      info_.audio && ahead >= static_cast<std::size_t>(kAudioCapSeconds * info_.rate) * info_.channels;
  return (audioEnough && videoEnough) || audioFull;
}

void MediaItemEngine::fill() {
  MediaDecoder::Output out;
  for (;;) {
    std::uint64_t gen;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (quit_ || seekTo_ || ended_ || enoughLocked()) return;
      // Remembered so that a seek during the unlocked decode is noticed. The stale step then
      // changes neither the buffers nor ended_, and the next check of seekTo_ hands control back
      // to run().
      gen = generation_;
    }
    out.pcm.clear();
    out.frames.clear();
    const auto step = decoder_.decodeNext(out);
    std::lock_guard<std::mutex> lock(mutex_);
    if (gen != generation_) continue;  // a seek came in: what was decoded is stale
    readEnd_ = std::max(readEnd_, decoder_.readEnd());
    // Taken samples are erased only once they make up half the buffer, which keeps the shifting
    // cheap: with 60000 of 100000 taken, 40000 move to the front.
    if (pcmRead_ > 0 && pcmRead_ * 2 >= pcm_.size()) {
      pcm_.erase(pcm_.begin(), pcm_.begin() + static_cast<std::ptrdiff_t>(pcmRead_));
      pcmRead_ = 0;
    }
    pcm_.insert(pcm_.end(), out.pcm.begin(), out.pcm.end());
    for (auto& f : out.frames) {
      frames_.push_back(std::make_shared<const VideoFrame>(std::move(f)));
      if (frames_.size() > kFramesCap) frames_.pop_front();
    }
    // A source that breaks midway ends where it broke: what was decoded still plays.
    if (step != MediaDecoder::Step::Decoded) ended_ = true;
  }
}

MediaItemEngine::Info MediaItemEngine::info() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return info_;
}

void MediaItemEngine::requestFillIfLow() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A token in work_ means the worker is already busy. The gap between low and high marks saves
    // wakeups: it is called at 5 pictures left and aims for 12.
    if (!info_.opened || ended_ || work_ || quit_) return;
    const std::size_t ahead = pcm_.size() - pcmRead_;
    const bool audioLow =
        info_.audio &&
        ahead < static_cast<std::size_t>(kAudioLowSeconds * info_.rate) * info_.channels;
    const bool videoLow = info_.video && frames_.size() < kFramesLow;
    if (!audioLow && !videoLow) return;
    work_ = std::make_unique<base::PendingWork::Token>();
  }
  wake_.notify_all();
}

void MediaItemEngine::seek(double seconds) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!info_.opened || quit_) return;
    ++generation_;
    pcm_.clear();
    pcmRead_ = 0;
    frames_.clear();
    // Lets a source that was played to its end be decoded again. readEnd_ stays, since it reports
    // the furthest point read.
    ended_ = false;
    seekTo_ = seconds;
    if (!work_) work_ = std::make_unique<base::PendingWork::Token>();
  }
  wake_.notify_all();
}

std::size_t MediaItemEngine::takePcm(std::int16_t* out, std::size_t max) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t n = std::min(max, pcm_.size() - pcmRead_);
  std::copy_n(pcm_.begin() + static_cast<std::ptrdiff_t>(pcmRead_), n, out);
  pcmRead_ += n;
  return n;
}

std::size_t MediaItemEngine::dropPcm(std::size_t max) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t n = std::min(max, pcm_.size() - pcmRead_);
  pcmRead_ += n;
  return n;
}

std::shared_ptr<const VideoFrame> MediaItemEngine::takeFrameUpTo(double time) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::shared_ptr<const VideoFrame> due;
  // With pictures at 0.04, 0.08 and 0.12 and a time of 0.1, the first is dropped, the second
  // returned and the third kept. The tolerance absorbs rounding.
  while (!frames_.empty() && frames_.front()->time <= time + 1e-6) {
    due = frames_.front();
    frames_.pop_front();
  }
  return due;
}

std::shared_ptr<const VideoFrame> MediaItemEngine::firstFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_.empty() ? nullptr : frames_.front();
}

bool MediaItemEngine::drained() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // work_ is checked too, so the end is not reported while the worker still holds a token.
  return ended_ && !work_ && pcmRead_ == pcm_.size() && frames_.empty();
}

double MediaItemEngine::loadedEnd() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readEnd_;
}

}  // namespace media
