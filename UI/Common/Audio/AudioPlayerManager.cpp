/*
 * Hands out the shared music and voice players and keeps the state a player reports: its playing
 * flag, load state, current identifier and weakly held observers. Changes made through setPlaying
 * and setLoadState end in stateChanged, which tells the observers whose identifier matches the
 * current item and those that ask for every change. Progress and end reports go to matching
 * observers only. Players also coordinate through a notification: beforePlaying posts it, and the
 * other players pause on hearing it.
 */
#include "UI/Common/Audio/AudioPlayerManager.h"

#include <algorithm>

#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"

BASE_REGISTER_CLASS(AudioPlayerManager, base::Object)

std::shared_ptr<MusicPlayerManager> AudioPlayerManager::defaultMusicPlayerManager() {
  // Kept for the whole run: views of any lifetime hold on to it, so it is never torn down.
  static auto* shared = new std::shared_ptr<MusicPlayerManager>(base::make<MusicPlayerManager>());
  return *shared;
}

std::shared_ptr<VoicePlayerManager> AudioPlayerManager::defaultVoicePlayerManager() {
  static auto* shared = new std::shared_ptr<VoicePlayerManager>(base::make<VoicePlayerManager>());
  return *shared;
}

std::shared_ptr<MusicPlayerManager> AudioPlayerManager::musicPlayerManager() {
  return base::make<MusicPlayerManager>();
}

std::shared_ptr<VoicePlayerManager> AudioPlayerManager::voicePlayerManager() {
  return base::make<VoicePlayerManager>();
}

// Music is only paused, while a voice playback is stopped.
void AudioPlayerManager::pauseSharedPlayers() {
  defaultMusicPlayerManager()->pausePlaying();
  defaultVoicePlayerManager()->stopPlaying();
}

void AudioPlayerManager::resetAudioPlayerManagers() {
  defaultMusicPlayerManager()->clearAllStates();
  defaultVoicePlayerManager()->clearAllStates();
  base::NotificationCenter::defaultCenter().post(kStopGlobalMusic);
}

AudioPlayerManager::AudioPlayerManager() = default;

AudioPlayerManager::~AudioPlayerManager() = default;

void AudioPlayerManager::didInit() {
  // This can't move to the constructor, since shared_from_this needs an owning shared pointer. The
  // weak capture keeps the notification centre from holding the player alive.
  std::weak_ptr<AudioPlayerManager> weak = std::static_pointer_cast<AudioPlayerManager>(shared_from_this());
  pauseToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, kPausePlayingNotification, nullptr, [weak](const base::Notification& n) {
        auto self = weak.lock();
        // The notification carries the player about to start, which must not pause itself.
        if (self && n.object.get() != self.get()) self->pausePlaying();
      });
}

bool AudioPlayerManager::isLoadingOrPlaying() const {
  // A loaded item counts only while it plays, so a paused one gives false. Idle and interrupted
  // loads give false as well.
  if (loadState_ == kLoaded) return isPlaying();
  return loadState_ == kLoading;
}

bool AudioPlayerManager::isUsingAudioDataSource(const AudioDataSource& source) const {
  // An empty identifier never matches, so sources without an item aren't taken for the current
  // one.
  if (usingState_ == 0 || playingAudioIdentifier_.empty()) return false;
  const std::string identifier = source.identifier();
  return !identifier.empty() && identifier == playingAudioIdentifier_;
}

bool AudioPlayerManager::isPlayingAudioDataSource(const AudioDataSource& source) const {
  return isUsingAudioDataSource(source) && isPlaying();
}

void AudioPlayerManager::stopPlayingAudioDataSource(const AudioDataSource& source) {
  if (isUsingAudioDataSource(source)) stopPlaying();
}

void AudioPlayerManager::pausePlayingAudioDataSource(const AudioDataSource& source) {
  if (isUsingAudioDataSource(source)) pausePlaying();
}

void AudioPlayerManager::registerObserverWithAudioDataSource(const std::shared_ptr<AudioDataSource>& source) {
  if (!source) return;
  // Observers that went away without unregistering leave nothing behind.
  std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : observers_) {
    // Registering twice keeps one entry, so a source isn't told of the same change twice.
    if (weak.lock() == source) return;
  }
  observers_.push_back(source);
}

void AudioPlayerManager::unregisterObserverWithAudioDataSource(const AudioDataSource* source) {
  std::erase_if(observers_, [source](const auto& weak) {
    auto strong = weak.lock();
    // Expired entries go too. This also covers a call from a shared source's destructor, when its
    // weak pointer can no longer be locked.
    return !strong || strong.get() == source;
  });
}

std::size_t AudioPlayerManager::observerCount() const {
  return static_cast<std::size_t>(
      std::count_if(observers_.begin(), observers_.end(), [](const auto& weak) { return !weak.expired(); }));
}

void AudioPlayerManager::playAudioWithURL(const std::string& url, const std::shared_ptr<AudioDataSource>& source) {
  (void)url, (void)source;
}

void AudioPlayerManager::clearAllStates() {
  // Stopping comes first, while the identifier still matches its sources. Once it is cleared, the
  // load state change below reaches only observers that ask for every change.
  stopPlaying();
  playingAudioIdentifier_.clear();
  usingState_ = 0;
  // An interrupted load is forgotten too: nothing is left to resume.
  setLoadState(kLoadIdle);
}

void AudioPlayerManager::setPlaying(bool playing) {
  // Setting the same value again notifies nobody. Otherwise the field changes before the observers
  // are called, so they read the new state.
  if (playing_ == playing) return;
  playing_ = playing;
  stateChanged();
}

void AudioPlayerManager::setLoadState(int state) {
  if (loadState_ == state) return;
  loadState_ = state;
  stateChanged();
}

// Strong copies keep the observers alive during a round of calls and let them register or
// unregister without disturbing the loop. One removed midway is still in the list for that round.
std::vector<std::shared_ptr<AudioDataSource>> AudioPlayerManager::observersSnapshot() const {
  std::vector<std::shared_ptr<AudioDataSource>> list;
  list.reserve(observers_.size());
  for (const auto& weak : observers_) {
    if (auto strong = weak.lock()) list.push_back(std::move(strong));
  }
  return list;
}

void AudioPlayerManager::stateChanged() {
  auto self = shared_from_this();  // an observer may drop the last other reference
  for (const auto& observer : observersSnapshot()) {
    if (observer->shouldPlayStateAllwaysBeNotified() || isUsingAudioDataSource(*observer))
      observer->playStateChanged(*this);
  }
}

void AudioPlayerManager::playProgressChanged(double duration, double currentTime, std::optional<double> bufferedTime) {
  auto self = shared_from_this();
  for (const auto& observer : observersSnapshot()) {
    // The match is checked anew for each observer, because an earlier callback may have changed
    // the current item.
    if (!isUsingAudioDataSource(*observer)) continue;
    observer->playProgressChanged(*this, duration, currentTime);
    // When a buffered length is given, a source gets both forms of the call, the shorter one
    // first.
    if (bufferedTime) observer->playProgressChanged(*this, duration, currentTime, *bufferedTime);
  }
}

void AudioPlayerManager::playFinishedSuccessfully(bool successfully) {
  auto self = shared_from_this();
  // The length is read before any callback, so all observers get the same value even if one of
  // them changes the player.
  const float length = duration();
  for (const auto& observer : observersSnapshot()) {
    if (isUsingAudioDataSource(*observer)) observer->playFinished(*this, successfully, length);
  }
}

void AudioPlayerManager::beforePlaying() {
  base::NotificationCenter::defaultCenter().post(kPausePlayingNotification, shared_from_this());
  // The player's own notification doesn't pause it, so its earlier item is stopped here. An idle
  // or interrupted load is left alone.
  if (loadState_ != kLoadIdle && loadState_ != kLoadInterrupted) stopPlaying();
}
