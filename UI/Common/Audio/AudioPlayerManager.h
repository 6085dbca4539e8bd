// The base of the app's two players, each playing one source at a time: MusicPlayerManager
// (any audio URL, through VXAVPlayer) and VoicePlayerManager (AMR clips, downloaded first when
// remote). One shared instance of each serves the whole app; a view that must not disturb them
// (a composer playing back what was just recorded) makes a private one.
//
//   auto player = AudioPlayerManager::defaultVoicePlayerManager();
//   player->registerObserverWithAudioDataSource(control);    // held weakly
//   player->playAudioWithURL(url, control);                   // the control's identifier
//
// Observers hear playStateChanged() when the playing flag or the load state changes (only
// those the player is in use by, or that ask for every change), progress while the item plays
// and the end, in registration order, over a snapshot of the list. Any player that starts
// posts "kPausePlayingNotification" with itself as object; every other player, shared or
// private, then pauses (a voice player stops). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"

class AudioDataSource;
class MusicPlayerManager;
class VoicePlayerManager;

class AudioPlayerManager : public base::Object {
  BASE_DECLARE_CLASS(AudioPlayerManager)

 public:
  void didInit() override;
  // Load states.
  static constexpr int kLoadIdle = 0;
  static constexpr int kLoading = 1;
  static constexpr int kLoaded = 2;
  static constexpr int kLoadInterrupted = 3;
  static constexpr int kVoiceDownloadFailed = 4;

  static constexpr const char* kPausePlayingNotification = "kPausePlayingNotification";
  static constexpr const char* kStopGlobalMusic = "kStopGlobalMusic";
  static constexpr const char* kPlayMusicNotification = "kPlayMusicNotification";

  // The shared players, created once on first use and kept for the whole run.
  static std::shared_ptr<MusicPlayerManager> defaultMusicPlayerManager();
  static std::shared_ptr<VoicePlayerManager> defaultVoicePlayerManager();
  // New private players, owned by the caller.
  static std::shared_ptr<MusicPlayerManager> musicPlayerManager();
  static std::shared_ptr<VoicePlayerManager> voicePlayerManager();
  // The class-side pausePlaying: pauses the shared music player and stops the shared voice
  // player (before something else takes the audio hardware).
  static void pauseSharedPlayers();
  // Both shared players back to idle, without source or engine; then "kStopGlobalMusic".
  static void resetAudioPlayerManagers();

  AudioPlayerManager();
  ~AudioPlayerManager() override;

  bool isPlaying() const { return playing_; }
  bool playing() const { return playing_; }
  int loadState() const { return loadState_; }
  int usingState() const { return usingState_; }
  const std::string& playingAudioIdentifier() const { return playingAudioIdentifier_; }
  // While loaded: isPlaying(); otherwise true exactly while loading.
  bool isLoadingOrPlaying() const;
  // The player has a source and plays the item of this source's identifier.
  bool isUsingAudioDataSource(const AudioDataSource& source) const;
  bool isPlayingAudioDataSource(const AudioDataSource& source) const;
  void stopPlayingAudioDataSource(const AudioDataSource& source);
  void pausePlayingAudioDataSource(const AudioDataSource& source);

  // Once each; the list does not own its members.
  void registerObserverWithAudioDataSource(const std::shared_ptr<AudioDataSource>& source);
  void unregisterObserverWithAudioDataSource(const AudioDataSource* source);
  std::size_t observerCount() const;

  // An empty URL starts nothing.
  virtual void playAudioWithURL(const std::string& url, const std::shared_ptr<AudioDataSource>& source);
  virtual void stopPlaying() {}
  virtual void pausePlaying() {}
  // Stops, forgets the source and drops the engine.
  virtual void clearAllStates();

  virtual float current() const { return 0; }
  virtual float duration() const { return 0; }
  virtual float volume() const { return 0; }
  float getAmrHasPlayedPersent() const { return 0; }
  virtual bool shouldStopWhenLeavingScope() const { return false; }

  // Scrubbing, acted on only while the player is in use by the source (music only).
  virtual void prepareChangingProgressWithAudioDataSource(const AudioDataSource& source) { (void)source; }
  virtual void changeProgress(float seconds, const AudioDataSource& source) { (void)seconds, (void)source; }
  virtual void commitChangingProgressWithAudioDataSource(const AudioDataSource& source) { (void)source; }
  void seekAudioDataSource(const AudioDataSource& source, float percentage) { (void)source, (void)percentage; }

 protected:
  void setPlaying(bool playing);
  void setLoadState(int state);
  void setUsingState(int state) { usingState_ = state; }
  void setPlayingAudioIdentifier(std::string identifier) { playingAudioIdentifier_ = std::move(identifier); }
  // Progress to the sources in use; the buffered length goes to music's own operation too.
  void playProgressChanged(double duration, double currentTime, std::optional<double> bufferedTime);
  void playFinishedSuccessfully(bool successfully);
  // Pauses every other player, then stops this one unless it is idle or interrupted.
  void beforePlaying();
  std::vector<std::shared_ptr<AudioDataSource>> observersSnapshot() const;

 private:
  void stateChanged();

  std::vector<std::weak_ptr<AudioDataSource>> observers_;
  int usingState_ = 0;
  int loadState_ = kLoadIdle;
  bool playing_ = false;
  std::string playingAudioIdentifier_;
  base::NotificationCenter::ObserverToken pauseToken_;
};
