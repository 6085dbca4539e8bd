/*
 * Plays one item from the main loop: a repeating pump moves samples from the item's engine to the
 * device stream, then shows the picture due at currentTime(). Time is clockBase_ plus the sound
 * the device has played since; without sound or a device, elapsed monotonic time takes its place.
 * running() decides whether the time observers' timers exist and whether the pump plays, so a
 * change to the item, rate_ or ended_ has to be followed by a fresh look at both.
 */
#include "Platform/Media/MediaPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Timer.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/MediaItemEngine.h"
#include "Platform/Media/MediaPlayerItem.h"
#include "Platform/Media/VideoFrame.h"

namespace media {

namespace {
// The pump moves sound to the device and pictures to the view this often, keeping this much
// sound queued on the device (more than one interval, so the device never runs dry).
constexpr double kPumpInterval = 0.1;
constexpr double kDeviceSeconds = 0.25;
}  // namespace

std::shared_ptr<MediaPlayer> MediaPlayer::create(std::shared_ptr<MediaPlayerItem> item) {
  // replaceCurrentItem() uses shared_from_this(), so a shared_ptr must own the player before it is
  // given an item.
  std::shared_ptr<MediaPlayer> player(new MediaPlayer());
  if (item) player->replaceCurrentItem(std::move(item));
  return player;
}

MediaPlayer::~MediaPlayer() {
  stopPump();
  for (auto& [id, observer] : timeObservers_)
    if (observer.timer) observer.timer->invalidate();
  if (item_) {
    item_->playerHook_ = nullptr;
    item_->detach();
  }
}

void MediaPlayer::replaceCurrentItem(std::shared_ptr<MediaPlayerItem> item) {
  if (item == item_) return;
  stopPump();
  closeAudio();
  if (item_) {
    item_->playerHook_ = nullptr;
    item_->detach();
  }
  item_ = std::move(item);
  clockBase_ = 0;
  clockStart_ = base::Clock::monotonic();
  ended_ = false;
  audioDevice_ = true;
  const bool hadFrame = frame_ != nullptr;
  frame_.reset();
  if (item_) {
    std::weak_ptr<MediaPlayer> weak = std::static_pointer_cast<MediaPlayer>(shared_from_this());
    auto* raw = item_.get();
    // The player owns the item and the item owns this hook, so a strong reference to either would
    // form a cycle. raw is compared before it is used, which makes news from a replaced item go
    // unheard.
    item_->playerHook_ = [weak, raw] {
      if (auto self = weak.lock())
        if (self->item_.get() == raw) self->itemBecameReady(*raw);
    };
    item_->attach();
  }
  updateTimers();
  if (hadFrame)
    for (auto [id, observer] : std::map(frameObservers_)) observer();
  if (itemHandler_) {
    auto handler = itemHandler_;
    handler();
  }
}

bool MediaPlayer::running() const {
  return item_ && item_->status() == MediaPlayerItem::Status::ReadyToPlay && rate_ != 0 && !ended_;
}

void MediaPlayer::itemBecameReady(MediaPlayerItem&) {
  if (running()) startPump();
  updateTimers();
}

void MediaPlayer::setRate(float rate) {
  if (rate == rate_) return;
  if (item_ && !hasAudio()) {
    // A silent item runs on the main loop's clock: restart it from where it stands.
    clockBase_ = currentTime();
    clockStart_ = base::Clock::monotonic();
  }
  rate_ = rate;
  if (running() || stillFramePending_)
    startPump();
  else
    stopPump();
  updateTimers();
  if (rateHandler_) {
    auto handler = rateHandler_;
    handler();
  }
}

bool MediaPlayer::hasAudio() const {
  return item_ && item_->engine_ && audioDevice_ && item_->engine_->info().audio;
}

double MediaPlayer::currentTime() const {
  if (!item_ || !item_->engine_) return 0;
  double t = clockBase_;
  if (hasAudio()) {
    if (stream_) {
      // The stream counts interleaved samples, samplesQueued_ counts frames. With 88200 frames
      // written at 44100 Hz and 11025 still queued, 77175 have been heard: 1.75 seconds past
      // clockBase_.
      const std::size_t queued = stream_->queuedSamples() / static_cast<std::size_t>(channels_);
      const std::uint64_t heard = samplesQueued_ > queued ? samplesQueued_ - queued : 0;
      t += static_cast<double>(heard) / rateHz_;
    }
  } else if (running()) {
    t += base::Clock::monotonic() - clockStart_;
  }
  const double end = item_->duration();
  if (std::isfinite(end) && end > 0) t = std::min(t, end);
  return std::max(0.0, t);
}

void MediaPlayer::seekToTime(double seconds) {
  if (!item_ || !item_->engine_) return;
  double target = std::max(0.0, std::isfinite(seconds) ? seconds : 0.0);
  const double end = item_->duration();
  if (std::isfinite(end) && end > 0) target = std::min(target, end);
  item_->engine_->seek(target);
  // Sound already queued belongs to the old position. Letting the stream go also zeroes the counts
  // that currentTime() adds to clockBase_, so time starts at the target; the next pump that plays
  // opens a new stream.
  closeAudio();
  clockBase_ = target;
  clockStart_ = base::Clock::monotonic();
  ended_ = false;
  stillFramePending_ = item_->engine_->info().video;
  startPump();
  updateTimers();
}

MediaPlayer::ObserverId MediaPlayer::addPeriodicTimeObserver(double interval,
                                                             std::function<void(double)> tick) {
  const ObserverId id = nextId_++;
  timeObservers_[id] = TimeObserver{std::max(0.001, interval), std::move(tick), nullptr};
  updateTimers();
  return id;
}

void MediaPlayer::removeTimeObserver(ObserverId id) {
  auto it = timeObservers_.find(id);
  if (it == timeObservers_.end()) return;
  if (it->second.timer) it->second.timer->invalidate();
  timeObservers_.erase(it);
}

MediaPlayer::ObserverId MediaPlayer::addVideoFrameObserver(std::function<void()> observer) {
  const ObserverId id = nextId_++;
  frameObservers_[id] = std::move(observer);
  return id;
}

void MediaPlayer::removeVideoFrameObserver(ObserverId id) { frameObservers_.erase(id); }

void MediaPlayer::updateTimers() {
  const bool run = running();
  std::weak_ptr<MediaPlayer> weak = std::static_pointer_cast<MediaPlayer>(shared_from_this());
  for (auto& [id, observer] : timeObservers_) {
    if (run && !observer.timer) {
      // The timer finds its observer by id on each tick, since the entry may be gone by then. tick
      // is copied before the call so that it may remove itself while running.
      const ObserverId key = id;
      observer.timer = base::Timer::scheduled(observer.interval, true, [weak, key] {
        auto self = weak.lock();
        if (!self) return;
        auto it = self->timeObservers_.find(key);
        if (it == self->timeObservers_.end() || !it->second.tick) return;
        auto tick = it->second.tick;
        tick(self->currentTime());
      }, weak);
    } else if (!run && observer.timer) {
      observer.timer->invalidate();
      observer.timer.reset();
    }
  }
}

void MediaPlayer::startPump() {
  if (pumpTimer_) return;
  std::weak_ptr<MediaPlayer> weak = std::static_pointer_cast<MediaPlayer>(shared_from_this());
  pumpTimer_ = base::Timer::scheduled(kPumpInterval, true, [weak] {
    if (auto self = weak.lock()) self->pump();
  }, weak);
  // Pumps at once instead of an interval later. The timer exists by now, so a pump that finds
  // nothing to do can cancel it.
  pump();
}

void MediaPlayer::stopPump() {
  if (!pumpTimer_) return;
  pumpTimer_->invalidate();
  pumpTimer_.reset();
}

void MediaPlayer::closeAudio() {
  stream_.reset();
  samplesQueued_ = 0;
  droppedFrames_ = 0;
}

void MediaPlayer::pump() {
  if (!item_ || !item_->engine_) return stopPump();
  auto engine = item_->engine_;
  if (!running()) {
    // Paused: only the picture of a seek is awaited.
    if (stillFramePending_) {
      // firstFrame() leaves the picture queued, so playback still takes it in its turn. If the
      // engine is drained without one, the pump stops.
      if (auto frame = engine->firstFrame()) {
        stillFramePending_ = false;
        frame_ = std::move(frame);
        // Walks a copy of the map, so an observer may add or remove observers during its call.
        for (auto [id, observer] : std::map(frameObservers_)) observer();
      } else if (!engine->drained()) {
        engine->requestFillIfLow();
        return;
      }
    }
    return stopPump();
  }
  stillFramePending_ = false;
  const auto info = engine->info();
  if (info.audio && audioDevice_ && !stream_) {
    if (auto backend = AudioBackend::current())
      stream_ = backend->openPlayback(AudioBackend::Format{info.rate, info.channels});
    if (!stream_) {
      // No sound device: the pictures and the end follow the main loop's clock instead.
      audioDevice_ = false;
      clockStart_ = base::Clock::monotonic();
      droppedFrames_ = 0;
    }
    rateHz_ = info.rate;
    channels_ = info.channels;
    samplesQueued_ = 0;
  }
  const bool withSound = info.audio && stream_ != nullptr;
  if (withSound) {
    // In stereo at 44100 Hz the target is 11025 * 2 = 22050 samples. The room left is rounded down
    // to whole frames, as a split one would shift the channels.
    const std::size_t target = static_cast<std::size_t>(kDeviceSeconds * info.rate) * info.channels;
    const std::size_t queued = stream_->queuedSamples();
    if (queued < target) {
      buffer_.resize((target - queued) / info.channels * info.channels);
      const std::size_t n = engine->takePcm(buffer_.data(), buffer_.size());
      if (n > 0 && stream_->write(buffer_.data(), n)) samplesQueued_ += n / info.channels;
    }
  } else if (info.audio && info.rate > 0) {
    // Sound without a device is dropped as it falls due.
    const auto due = static_cast<std::uint64_t>((currentTime() - clockBase_) * info.rate);
    // droppedFrames_ counts sound frames, not pictures. With 88200 due and 83790 already dropped,
    // 4410 frames go now, which is 8820 samples in stereo.
    if (due > droppedFrames_)
      droppedFrames_ += engine->dropPcm((due - droppedFrames_) * info.channels) / info.channels;
  }
  if (auto frame = engine->takeFrameUpTo(currentTime())) {
    frame_ = std::move(frame);
    for (auto [id, observer] : std::map(frameObservers_)) observer();
  }
  engine->requestFillIfLow();
  // The engine runs empty before the device does, so the end waits until the queued sound has been
  // played.
  if (engine->drained() && (!withSound || stream_->queuedSamples() == 0)) finish();
}

void MediaPlayer::finish() {
  if (ended_) return;
  // The local copy keeps the item alive through reachedEnd() even if the player lets go of it.
  // ended_ is set before updateTimers() so that running() is false and the observers' timers are
  // cancelled.
  auto item = item_;
  ended_ = true;
  stopPump();
  updateTimers();
  if (item) item->reachedEnd();
  setRate(0);
}

}  // namespace media
