// media::MediaPlayer: plays its current media::MediaPlayerItem. Sound goes to a playback stream of
// media::AudioBackend::current(); pictures become media::VideoFrames that a view draws. The clock
// of playback is the sound heard (what the stream has played), or the main loop's clock when the
// item has no sound, so under a test's virtual time a song plays through at once.
//
//   auto player = media::MediaPlayer::create(item);
//   player->setRateHandler([] { ... });                    // every change of rate()
//   auto tick = player->addPeriodicTimeObserver(0.1, [](double seconds) { ... });
//   player->play();
//
// A rate of 1 plays and 0 pauses; at the end of the item the rate drops to 0 after the item's
// end handler has run. Everything here is main-loop only; the decoding runs on the item's worker.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Base/Object.h"

namespace base {
class Timer;
}

namespace media {

class AudioStream;
class MediaPlayerItem;
struct VideoFrame;

class MediaPlayer : public base::Object {
 public:
  using ObserverId = int;

  // The player starts paused with `item` (may be null) as its current item.
  static std::shared_ptr<MediaPlayer> create(std::shared_ptr<MediaPlayerItem> item);
  ~MediaPlayer() override;

  const std::shared_ptr<MediaPlayerItem>& currentItem() const { return item_; }
  void replaceCurrentItem(std::shared_ptr<MediaPlayerItem> item);

  float rate() const { return rate_; }
  void setRate(float rate);
  void play() { setRate(1); }
  void pause() { setRate(0); }

  // Seconds on the current item's timeline (0 without an item).
  double currentTime() const;
  // Moves playback to `seconds` (clamped to the item); decoding restarts there. A paused video
  // shows the picture found there.
  void seekToTime(double seconds);

  // Calls `tick` every `interval` seconds of main-loop time while the player has a ready item
  // and a rate other than 0, with the current time. Ids are never reused.
  ObserverId addPeriodicTimeObserver(double interval, std::function<void(double)> tick);
  void removeTimeObserver(ObserverId id);

  void setRateHandler(std::function<void()> handler) { rateHandler_ = std::move(handler); }
  void setCurrentItemHandler(std::function<void()> handler) { itemHandler_ = std::move(handler); }

  // The picture for the current time (null before the first one and without video).
  std::shared_ptr<const VideoFrame> currentVideoFrame() const { return frame_; }
  // Called whenever currentVideoFrame() changes.
  ObserverId addVideoFrameObserver(std::function<void()> observer);
  void removeVideoFrameObserver(ObserverId id);

 private:
  MediaPlayer() = default;

  struct TimeObserver {
    double interval;
    std::function<void(double)> tick;
    std::shared_ptr<base::Timer> timer;
  };

  bool running() const;
  bool hasAudio() const;
  void itemBecameReady(MediaPlayerItem& item);
  void pump();
  void startPump();
  void stopPump();
  void updateTimers();
  void finish();
  void closeAudio();

  std::shared_ptr<MediaPlayerItem> item_;
  float rate_ = 0;
  std::function<void()> rateHandler_;
  std::function<void()> itemHandler_;
  std::map<ObserverId, TimeObserver> timeObservers_;
  std::map<ObserverId, std::function<void()>> frameObservers_;
  ObserverId nextId_ = 1;
  std::shared_ptr<base::Timer> pumpTimer_;
  std::unique_ptr<AudioStream> stream_;
  std::shared_ptr<const VideoFrame> frame_;
  // The clock of playback: the item time at `clockStart_`, and what has run since.
  double clockBase_ = 0;
  double clockStart_ = 0;          // main-loop monotonic seconds (no sound)
  std::uint64_t samplesQueued_ = 0; // written to the stream so far
  std::uint64_t droppedFrames_ = 0; // sound dropped for want of a device
  int rateHz_ = 0;
  int channels_ = 1;
  bool audioDevice_ = true;
  std::vector<std::int16_t> buffer_;
  bool ended_ = false;
  // Paused after a seek: the first picture decoded there is shown.
  bool stillFramePending_ = false;
};

}  // namespace media
