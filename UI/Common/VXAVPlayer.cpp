/*
 * Drives one media item from URL to end of playback and reports each stage to a weakly held
 * delegate. setURL() loads an asset, assetDidLoad() passes it to prepareToPlayAsset(), and that
 * makes an item and puts it in the player, which is created once and then reused. The item's and
 * player's handlers lead to itemStatusChanged(), playerCurrentItemChanged() and
 * playerRateChanged(). A ready item starts the periodic observer whose tick() reports position and
 * buffering. The observer's id belongs to the current player, so it has to be removed before that
 * player is replaced or released.
 */
#include "UI/Common/VXAVPlayer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Logging.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaPlayerItem.h"

BASE_REGISTER_CLASS(VXAVPlayer, base::Object)

namespace {

constexpr double kTickInterval = 0.1;

// What the engine opens for a URL: a file URL as its path, anything else as it stands.
std::string sourceOf(const net::Url& url) {
  return url.isFileUrl() ? url.filePath() : url.absoluteString();
}

}  // namespace

// Reaching this default shows that the delegate does not override the buffered report; tick()
// reads the flag right after the call.
void VXAVPlayerDelegate::hasPlayed(VXAVPlayer& avplayer, double, double) {
  avplayer.bufferedReportSkipped_ = true;
}

VXAVPlayer::VXAVPlayer() = default;

VXAVPlayer::~VXAVPlayer() {
  asset_.reset();
  // Needs mPlayer_, so it comes before the player is released below.
  removePlayerTimeObserver();
  if (mPlayer_) {
    endPlayerObservation();
    // Whoever still holds the engine's player (a video view) must not hear it play on.
    mPlayer_->pause();
    mPlayer_.reset();
  }
  if (mPlayerItem_) {
    endItemObservation(mPlayerItem_);
    mPlayerItem_.reset();
  }
  delegate_.reset();
  URL_.reset();
}

void VXAVPlayer::setURL(std::shared_ptr<const net::Url> url) {
  if (url == URL_) return;
  URL_.reset();
  // Buffered time only grows during ticks, so a new URL has to start again from 0.
  bufferedTime_ = 0;
  if (!url) {
    removePlayerTimeObserver();
    return;
  }
  URL_ = std::move(url);
  asset_ = media::MediaAsset::create(sourceOf(*URL_));
  isPreparing_ = true;
  std::weak_ptr<VXAVPlayer> weak = std::static_pointer_cast<VXAVPlayer>(shared_from_this());
  asset_->loadValuesAsynchronously([weak] {
    if (auto self = weak.lock()) self->assetDidLoad();
  });
}

void VXAVPlayer::assetDidLoad() {
  // The asset held now may be a newer one still loading (a second setURL() came in): its
  // preparation waits for its own keys, as reading them would.
  if (asset_ && asset_->statusOfValue("tracks") == media::MediaAsset::KeyStatus::Loading) {
    std::weak_ptr<VXAVPlayer> weak = std::static_pointer_cast<VXAVPlayer>(shared_from_this());
    asset_->loadValuesAsynchronously([weak] {
      if (auto self = weak.lock()) self->assetDidLoad();
    });
    return;
  }
  // Uses whatever asset_ holds now, not the asset whose load finished. A null asset passes the key
  // check and is reported as not playable.
  prepareToPlayAsset(asset_);
}

void VXAVPlayer::prepareToPlayAsset(const std::shared_ptr<media::MediaAsset>& asset) {
  if (asset) {
    // A key that failed to load ends the preparation with the engine's own error, before
    // willPrepareToPlayWithAVPlayer() is sent. An asset that loaded but cannot play fails after
    // that call, with the error built below.
    for (const char* key : {"tracks", "playable"}) {
      media::MediaError error;
      if (asset->statusOfValue(key, &error) == media::MediaAsset::KeyStatus::Failed) {
        assetFailedToPrepareForPlayback(error);
        return;
      }
    }
  }
  if (auto d = delegate()) d->willPrepareToPlayWithAVPlayer(*this);
  if (!asset || !asset->isPlayable()) {
    media::MediaError error;
    error.domain = kNotPlayableDomain;
    error.code = 0;
    error.localizedDescription = base::Bundle::localizedString("Item cannot be played");
    error.localizedFailureReason = base::Bundle::localizedString(
        "The assets tracks were loaded, but could not be made playable.");
    assetFailedToPrepareForPlayback(error);
    return;
  }
  // The old item's handlers go first, so its late status or end signal cannot be taken for the new
  // item's.
  if (mPlayerItem_) endItemObservation(mPlayerItem_);
  mPlayerItem_ = media::MediaPlayerItem::create(asset);
  observeItem(mPlayerItem_);
  // A rewind still owed to the previous item must not carry over to this one.
  seekToZeroBeforePlay_ = false;
  if (!mPlayer_) {
    mPlayer_ = media::MediaPlayer::create(mPlayerItem_);
    observePlayer();
  }
  // A player just created already holds the item; this swap serves a player kept from an earlier
  // URL.
  if (mPlayer_ && mPlayer_->currentItem() != mPlayerItem_) mPlayer_->replaceCurrentItem(mPlayerItem_);
}

void VXAVPlayer::assetFailedToPrepareForPlayback(const media::MediaError& error) {
  isPreparing_ = false;
  removePlayerTimeObserver();
  if (auto d = delegate()) d->failedToPrepareAssetWithError(*this, error);
}

void VXAVPlayer::observeItem(const std::shared_ptr<media::MediaPlayerItem>& item) {
  std::weak_ptr<VXAVPlayer> weak = std::static_pointer_cast<VXAVPlayer>(shared_from_this());
  item->setStatusHandler([weak](media::MediaPlayerItem::Status status) {
    if (auto self = weak.lock()) self->itemStatusChanged(static_cast<int>(status));
  });
  item->setDidPlayToEndHandler([weak] {
    if (auto self = weak.lock()) self->playerItemDidReachEnd();
  });
  // The handler reports later changes, so the present status is handled here at once. An item
  // still at Unknown therefore sends didPlayUnexpectedlyWithAVplayer() before it becomes ready.
  itemStatusChanged(static_cast<int>(item->status()));
}

void VXAVPlayer::endItemObservation(const std::shared_ptr<media::MediaPlayerItem>& item) {
  item->setStatusHandler(nullptr);
  item->setDidPlayToEndHandler(nullptr);
}

// Installs both handlers and also runs each report once, so the delegate learns the player's
// present item and rate without waiting for a change.
void VXAVPlayer::observePlayer() {
  std::weak_ptr<VXAVPlayer> weak = std::static_pointer_cast<VXAVPlayer>(shared_from_this());
  mPlayer_->setCurrentItemHandler([weak] {
    if (auto self = weak.lock()) self->playerCurrentItemChanged();
  });
  playerCurrentItemChanged();
  mPlayer_->setRateHandler([weak] {
    if (auto self = weak.lock()) self->playerRateChanged();
  });
  playerRateChanged();
}

void VXAVPlayer::endPlayerObservation() {
  if (!mPlayer_) return;
  mPlayer_->setCurrentItemHandler(nullptr);
  mPlayer_->setRateHandler(nullptr);
}

void VXAVPlayer::itemStatusChanged(int status) {
  switch (status) {
    case static_cast<int>(media::MediaPlayerItem::Status::Unknown):
      removePlayerTimeObserver();
      if (auto d = delegate()) d->didPlayUnexpectedlyWithAVplayer(*this);
      break;
    case static_cast<int>(media::MediaPlayerItem::Status::ReadyToPlay):
      // Cleared before the delegate is called, so isPreparing() is already false inside
      // didPrepareToPlayWithAVPlayer(), where play() may be called.
      isPreparing_ = false;
      if (auto d = delegate()) d->didPrepareToPlayWithAVPlayer(*this);
      initScrubberTimer();
      break;
    case static_cast<int>(media::MediaPlayerItem::Status::Failed):
      assetFailedToPrepareForPlayback(mPlayerItem_ ? mPlayerItem_->error() : media::MediaError{});
      break;
    default:
      break;
  }
}

void VXAVPlayer::playerRateChanged() {
  if (auto d = delegate()) d->didSwitchPlayOrPauseWithAVplayer(*this);
}

void VXAVPlayer::playerCurrentItemChanged() {
  auto d = delegate();
  if (!d) return;
  if (!mPlayer_ || !mPlayer_->currentItem())
    d->didPlayUnexpectedlyWithAVplayer(*this);
  else
    d->didChangePlayerItemWithAVplayer(*this);
}

std::optional<double> VXAVPlayer::playerItemDuration() const {
  if (!mPlayer_) return std::nullopt;
  const auto& item = mPlayer_->currentItem();
  if (!item || item->status() != media::MediaPlayerItem::Status::ReadyToPlay) return std::nullopt;
  return item->duration();
}

void VXAVPlayer::initScrubberTimer() {
  // Tests whether there is a duration, not its value: an indefinite item (NaN) still gets ticks,
  // an item that is not ready gets none.
  if (!playerItemDuration()) return;
  addTimeObserver();
}

void VXAVPlayer::addTimeObserver() {
  if (!mPlayer_) return;
  // Keeps at most one observer on the player, even if the item reports ready again.
  removePlayerTimeObserver();
  std::weak_ptr<VXAVPlayer> weak = std::static_pointer_cast<VXAVPlayer>(shared_from_this());
  mTimeObserver_ = mPlayer_->addPeriodicTimeObserver(kTickInterval, [weak](double seconds) {
    if (auto self = weak.lock()) self->tick(seconds);
  });
}

void VXAVPlayer::tick(double seconds) {
  TLOG_TRACE("<TRACE>(%d): [mPlayer currentTime] : %f, time : %f", __LINE__, current(), seconds);
  auto d = delegate();
  // Ignores a tick that arrives after the observer was removed.
  if (!mTimeObserver_ || !d) return;
  d->hasPlayed(*this, seconds);
  const double before = bufferedTime_;
  // Checked again because the delegate may have stopped playback in the call above. If
  // bufferedTime_ is 12 and the ranges are (0, 10) and (8, 7), given as start and length, their
  // ends are 10 and 15 and the result is 15. If the delegate skips the buffered report, the value
  // goes back to 12.
  if (mPlayer_ && mPlayer_->currentItem())
    for (const auto& [start, length] : mPlayer_->currentItem()->loadedTimeRanges())
      bufferedTime_ = std::max(bufferedTime_, start + length);
  bufferedReportSkipped_ = false;
  d->hasPlayed(*this, seconds, bufferedTime_);
  // A delegate that does not take the buffered report does not ask for the buffered time.
  if (bufferedReportSkipped_) bufferedTime_ = before;
}

void VXAVPlayer::removePlayerTimeObserver() {
  if (!mTimeObserver_) return;
  if (mPlayer_) mPlayer_->removeTimeObserver(mTimeObserver_);
  mTimeObserver_ = 0;
}

// Saves the rate before zeroing it. Scrubbing from rate 1 stores 1, so isPlaying() stays true
// while the player stands still. Call it once per scrub: a second call before the commit would
// store 0 and playback would not resume. Ticks stop so that position reports do not arrive during
// the drag.
void VXAVPlayer::prepareChangingProgress() {
  mRestoreAfterScrubbingRate_ = mPlayer_ ? mPlayer_->rate() : 0;
  if (mPlayer_) mPlayer_->setRate(0);
  removePlayerTimeObserver();
}

void VXAVPlayer::changeProgress(float seconds) {
  TLOG_TRACE("<TRACE>(%d): progress = %f", __LINE__, static_cast<double>(seconds));
  const auto duration = playerItemDuration();
  if (!duration || !std::isfinite(*duration)) return;
  // Limits the upper end: 130 on a 120-second item seeks to 120. A duration being present also
  // proves that mPlayer_ is not null.
  const double target = std::min(static_cast<double>(seconds), *duration);
  mPlayer_->seekToTime(target);
}

void VXAVPlayer::commitChangingProgress() {
  if (!mTimeObserver_) {
    const auto duration = playerItemDuration();
    if (!duration) return;
    if (std::isfinite(*duration)) addTimeObserver();
  }
  if (mRestoreAfterScrubbingRate_ != 0) {
    if (mPlayer_) mPlayer_->setRate(mRestoreAfterScrubbingRate_);
    // With no saved rate left, isPlaying() depends on the player's rate again.
    mRestoreAfterScrubbingRate_ = 0;
  }
}

void VXAVPlayer::play() {
  if (mPlayer_) {
    // After an item has ended, the player is rewound first, so that play() starts it over.
    if (seekToZeroBeforePlay_) {
      seekToZeroBeforePlay_ = false;
      mPlayer_->seekToTime(0);
    }
    mPlayer_->play();
  }
  // Sent even without a player. The rate handler can report the same switch, so a delegate must
  // accept repeats.
  if (auto d = delegate()) d->didSwitchPlayOrPauseWithAVplayer(*this);
}

void VXAVPlayer::pause() {
  if (mPlayer_) mPlayer_->pause();
  if (auto d = delegate()) d->didSwitchPlayOrPauseWithAVplayer(*this);
}

void VXAVPlayer::stop() {
  asset_.reset();
  // Removes the tick observer while the player is still there, and clears URL_, so the same URL
  // object can be set again later.
  setURL(nullptr);
  if (mPlayer_) {
    mPlayer_->pause();
    // The player's own handlers stay installed for the next URL, so emptying it can send
    // didPlayUnexpectedlyWithAVplayer().
    mPlayer_->replaceCurrentItem(nullptr);
  }
  if (mPlayerItem_) {
    endItemObservation(mPlayerItem_);
    mPlayerItem_.reset();
  }
  if (auto d = delegate()) d->didSwitchPlayOrPauseWithAVplayer(*this);
}

bool VXAVPlayer::isPlaying() const {
  return mRestoreAfterScrubbingRate_ != 0 || (mPlayer_ && mPlayer_->rate() != 0);
}

double VXAVPlayer::duration() const {
  const auto d = playerItemDuration();
  return d ? *d : 0;
}

double VXAVPlayer::current() const { return mPlayer_ ? mPlayer_->currentTime() : 0; }

void VXAVPlayer::playerItemDidReachEnd() {
  // Only marks the rewind; the next play() performs it.
  seekToZeroBeforePlay_ = true;
  if (auto d = delegate()) d->didFinishPlaying(*this);
}

void VXAVPlayer::setPlayer(std::shared_ptr<media::MediaPlayer> player) {
  if (player == mPlayer_) return;
  // The observer id and the handlers belong to the old player, so both are removed before the
  // pointer changes. Ticks do not restart here; they are installed when an item becomes ready or a
  // scrub is committed.
  removePlayerTimeObserver();
  endPlayerObservation();
  mPlayer_ = std::move(player);
  if (mPlayer_) observePlayer();
}

void VXAVPlayer::setMPlayerItem(std::shared_ptr<media::MediaPlayerItem> item) {
  // Changes the pointer alone: no handlers are moved and the player keeps its current item.
  mPlayerItem_ = std::move(item);
}
