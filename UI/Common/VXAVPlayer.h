// VXAVPlayer: plays one remote or local media URL at a time on media::MediaPlayer and turns
// the engine's asynchronous signals into calls on one delegate: preparation started, prepared,
// failed, play or pause switched, item changed or lost, position and buffered time every 0.1 s,
// and the end of playback. It also scrubs in three steps (begin, change, commit). It draws
// nothing; a video view draws player()->currentVideoFrame().
//
//   auto avplayer = base::make<VXAVPlayer>();
//   avplayer->setDelegate(weak_from_this());
//   avplayer->setURL(std::make_shared<const net::Url>(*net::Url::parse(proxyUrl)));
//   // ... didPrepareToPlayWithAVPlayer -> avplayer->play();
//
// A URL is an object: setURL() with the object already held does nothing, another object with
// the same text prepares again. Main thread only; every report is a call on the main loop.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Net/Url.h"

namespace media {
class MediaAsset;
class MediaPlayer;
class MediaPlayerItem;
}  // namespace media

class VXAVPlayer;

// Every call is optional: the defaults do nothing. A delegate that overrides one hasPlayed()
// should bring the other into scope (`using VXAVPlayerDelegate::hasPlayed;`).
class VXAVPlayerDelegate {
 public:
  virtual ~VXAVPlayerDelegate() = default;

  // Each tick: the tick's position in seconds.
  virtual void hasPlayed(VXAVPlayer& avplayer, double played) {}
  // Each tick, after the one above: position and bufferedTime(). Only a delegate that overrides
  // this one makes the wrapper follow the buffered time.
  virtual void hasPlayed(VXAVPlayer& avplayer, double played, double buffered);
  // The asset's tracks have loaded; the playable check is next.
  virtual void willPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {}
  virtual void failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) {}
  // The item is ready to play.
  virtual void didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {}
  // The item's status is unknown, or the player lost its current item.
  virtual void didPlayUnexpectedlyWithAVplayer(VXAVPlayer& avplayer) {}
  // The player's current item is (or became) an item.
  virtual void didChangePlayerItemWithAVplayer(VXAVPlayer& avplayer) {}
  // Play or pause was asked for, or the rate changed.
  virtual void didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) {}
  // The item played to its end.
  virtual void didFinishPlaying(VXAVPlayer& avplayer) {}
};

class VXAVPlayer : public base::Object {
  BASE_DECLARE_CLASS(VXAVPlayer)

 public:
  // Error domain of an asset that loaded but holds nothing playable.
  static constexpr const char* kNotPlayableDomain = "StitchedStreamPlayer";

  VXAVPlayer();
  ~VXAVPlayer() override;

  // Starts preparing `url` (null: forgets the URL and stops the ticks).
  void setURL(std::shared_ptr<const net::Url> url);
  const std::shared_ptr<const net::Url>& URL() const { return URL_; }

  void play();
  void pause();
  // Drops URL, asset and item; keeps the player for the next URL.
  void stop();
  // True while a rate saved by scrubbing is pending or the player's rate is not 0.
  bool isPlaying() const;
  bool isPreparing() const { return isPreparing_; }
  // Seconds of the current item once it is ready (NaN when indefinite), else 0.
  double duration() const;
  // The player's position in seconds; 0 before the first preparation made a player.
  double current() const;
  // The highest end of any loaded time range seen since the URL was last set.
  double bufferedTime() const { return bufferedTime_; }

  // Scrubbing: begin, seek to seconds, commit.
  void prepareChangingProgress();
  void changeProgress(float seconds);
  void commitChangingProgress();

  const std::shared_ptr<media::MediaPlayer>& player() const { return mPlayer_; }
  void setPlayer(std::shared_ptr<media::MediaPlayer> player);
  const std::shared_ptr<media::MediaPlayerItem>& mPlayerItem() const { return mPlayerItem_; }
  void setMPlayerItem(std::shared_ptr<media::MediaPlayerItem> item);
  const std::shared_ptr<media::MediaAsset>& asset() const { return asset_; }
  void setAsset(std::shared_ptr<media::MediaAsset> asset) { asset_ = std::move(asset); }
  std::shared_ptr<VXAVPlayerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VXAVPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
  double intervalRate() const { return intervalRate_; }
  void setIntervalRate(double rate) { intervalRate_ = rate; }

 private:
  friend class VXAVPlayerDelegate;

  void assetDidLoad();
  void prepareToPlayAsset(const std::shared_ptr<media::MediaAsset>& asset);
  void assetFailedToPrepareForPlayback(const media::MediaError& error);
  void initScrubberTimer();
  void addTimeObserver();
  void tick(double seconds);
  void removePlayerTimeObserver();
  // Seconds of the item's duration when it is ready (NaN when indefinite); none (an invalid
  // time) otherwise.
  std::optional<double> playerItemDuration() const;
  void playerItemDidReachEnd();
  void observeItem(const std::shared_ptr<media::MediaPlayerItem>& item);
  void endItemObservation(const std::shared_ptr<media::MediaPlayerItem>& item);
  void observePlayer();
  void endPlayerObservation();
  void itemStatusChanged(int status);
  void playerRateChanged();
  void playerCurrentItemChanged();

  std::shared_ptr<const net::Url> URL_;
  std::shared_ptr<media::MediaPlayer> mPlayer_;
  std::shared_ptr<media::MediaPlayerItem> mPlayerItem_;
  std::shared_ptr<media::MediaAsset> asset_;
  std::weak_ptr<VXAVPlayerDelegate> delegate_;
  double intervalRate_ = 0.1;
  double bufferedTime_ = 0;
  bool isPreparing_ = false;
  float mRestoreAfterScrubbingRate_ = 0;
  bool seekToZeroBeforePlay_ = false;
  // The periodic observer's id on the player; 0 when none is installed.
  int mTimeObserver_ = 0;
  // Set by the default buffered report, so a delegate that does not take it leaves
  // bufferedTime unchanged.
  bool bufferedReportSkipped_ = false;
};
