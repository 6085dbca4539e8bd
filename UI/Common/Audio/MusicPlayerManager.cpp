/*
 * Drives one VXAVPlayer for one source at a time and turns its callbacks into the playing flag,
 * the load state and the observers' reports. A new song goes from playAudioWithURL() through
 * kLoading to didPrepareToPlayWithAVPlayer(), which marks it loaded and starts it. The load state
 * decides whether a late callback still counts, and endReported_ lets each started song report one
 * end.
 */
#include "UI/Common/Audio/MusicPlayerManager.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Reachability.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/VXAVPlayer.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(MusicPlayerManager, AudioPlayerManager)

MusicPlayerManager::MusicPlayerManager() = default;

// The delegate goes first: stop() may report a switch, and that handler calls shared_from_this(),
// which cannot work once the last owner is gone.
MusicPlayerManager::~MusicPlayerManager() {
  if (avPlayer_) {
    avPlayer_->setDelegate({});
    avPlayer_->stop();
  }
}

void MusicPlayerManager::didInit() {
  AudioPlayerManager::didInit();
  std::weak_ptr<MusicPlayerManager> weak = std::static_pointer_cast<MusicPlayerManager>(shared_from_this());
  reachabilityToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, net::kReachabilityChangedNotification, nullptr, [weak](const base::Notification& n) {
        auto self = weak.lock();
        auto probe = std::dynamic_pointer_cast<net::Reachability>(n.object);
        if (self && probe) self->networkReachable_ = probe->isReachable();
      });
}

void MusicPlayerManager::playAudioWithURL(const std::string& url, const std::shared_ptr<AudioDataSource>& source) {
  if (source && isUsingAudioDataSource(*source) && loadState() != kLoadInterrupted && avPlayer_ &&
      avPlayer_->URL()) {
    // Posted by hand because beforePlaying() would also stop this player and lose the song about
    // to be resumed.
    base::NotificationCenter::defaultCenter().post(kPausePlayingNotification, shared_from_this());
    endReported_ = false;
    setPlaying(true);
    avPlayer_->play();
    return;
  }
  // Runs before the checks, so an empty or unparsable URL or a null source still ends the current
  // song. It also runs before the new identifier is set, while the old source is still the one in
  // use.
  beforePlaying();
  const auto parsed = url.empty() ? std::nullopt : net::Url::parse(url);
  if (!parsed || !source) return;
  setUsingState(2);
  setPlayingAudioIdentifier(source->identifier());
  endReported_ = false;
  // Set before setURL(), since didPrepareToPlayWithAVPlayer() starts playback only from kLoading.
  setLoadState(kLoading);
  if (!avPlayer_) {
    avPlayer_ = base::make<VXAVPlayer>();
    avPlayer_->setDelegate(std::static_pointer_cast<MusicPlayerManager>(shared_from_this()));
  }
  avPlayer_->setURL(std::make_shared<const net::Url>(*parsed));
  avPlayer_->setIntervalRate(0.1);
}

void MusicPlayerManager::stopPlaying() {
  setPlaying(false);
  // A load under way (1) becomes interrupted (3); a loaded song (2) becomes idle (0).
  setLoadState(loadState() == kLoading ? kLoadInterrupted : kLoadIdle);
  if (avPlayer_) avPlayer_->stop();
}

void MusicPlayerManager::pausePlaying() {
  // A song still loading has no position to hold, so its load is abandoned with a stop, and the
  // next request loads it again.
  if (loadState() == kLoading) setLoadState(kLoadInterrupted);
  if (!avPlayer_) return;
  if (loadState() == kLoadInterrupted)
    avPlayer_->stop();
  else
    avPlayer_->pause();
}

void MusicPlayerManager::clearAllStates() {
  // The base step stops playback, so it must run while avPlayer_ still exists.
  AudioPlayerManager::clearAllStates();
  if (avPlayer_) avPlayer_->setDelegate({});
  avPlayer_.reset();
}

float MusicPlayerManager::current() const { return avPlayer_ ? float(avPlayer_->current()) : 0.f; }

float MusicPlayerManager::duration() const { return avPlayer_ ? float(avPlayer_->duration()) : 0.f; }

void MusicPlayerManager::prepareChangingProgressWithAudioDataSource(const AudioDataSource& source) {
  if (avPlayer_ && isUsingAudioDataSource(source)) avPlayer_->prepareChangingProgress();
}

void MusicPlayerManager::changeProgress(float seconds, const AudioDataSource& source) {
  if (avPlayer_ && isUsingAudioDataSource(source)) avPlayer_->changeProgress(seconds);
}

void MusicPlayerManager::commitChangingProgressWithAudioDataSource(const AudioDataSource& source) {
  if (avPlayer_ && isUsingAudioDataSource(source)) avPlayer_->commitChangingProgress();
}

// ---- VXAVPlayerDelegate ----

void MusicPlayerManager::didPrepareToPlayWithAVPlayer(VXAVPlayer& player) {
  (void)player;
  setPlaying(true);
  if (loadState() == kLoading) {
    setLoadState(kLoaded);
    if (avPlayer_) avPlayer_->play();
  }
}

void MusicPlayerManager::hasPlayed(VXAVPlayer& player, double played, double buffered) {
  (void)played;
  playProgressChanged(player.duration(), player.current(), buffered);
}

void MusicPlayerManager::didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& player) {
  // Keeps a private player alive if an observer drops its last reference during these calls.
  auto self = shared_from_this();
  setPlaying(player.isPlaying());
  // The AV player tells a stop more than once (the request, then the rate falling); the
  // source hears the end once.
  if (!player.URL() && !endReported_) {
    // Set before telling: an observer may start the next song from the callback, which resets the
    // flag, and setting it afterwards would swallow that song's end.
    endReported_ = true;
    playFinishedSuccessfully(false);
  }
}

void MusicPlayerManager::didFinishPlaying(VXAVPlayer& player) {
  (void)player;
  endReported_ = true;
  playFinishedSuccessfully(true);
}

void MusicPlayerManager::failedToPrepareAssetWithError(VXAVPlayer& player, const media::MediaError& error) {
  (void)player;
  // A load that was stopped or paused has nothing left to fail: the user asked for it to end.
  if (loadState() != kLoading) return;
  auto self = shared_from_this();
  clearAllStates();
  if (error.code == kUnknownError && !networkReachable_) {
    TabrinToast::show(kNoNetworkText);
    return;
  }
  // An error that gives no reason still tells the user that the song did not load.
  const std::string& reason = error.localizedFailureReason;
  // A reason of blanks only, such as a space and a newline, counts as none.
  TabrinToast::show(base::trimWhitespaceAndNewlines(reason).empty() ? kLoadFailedText : reason);
}

void MusicPlayerManager::didPlayUnexpectedlyWithAVplayer(VXAVPlayer& player) {
  (void)player;
  TLOG_DEBUG("unexpected");
}
