// The music player: plays any audio URL (as a rule a local-proxy URL of a song) through the
// VXAVPlayer it owns, created on first use. A play request from the source it already serves
// resumes a paused song; any other request loads the URL (load state 1) and plays once the
// AV player is prepared, with progress and the buffered length every 0.1 s. A stop drops the
// URL and is reported to the source as an unsuccessful end; the media's end is the successful
// one, after which the same source's next request starts the song again. A song that cannot be
// prepared clears every state and shows a toast. Main thread only.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/VXAVPlayer.h"

class MusicPlayerManager : public AudioPlayerManager, public VXAVPlayerDelegate {
  BASE_DECLARE_CLASS(MusicPlayerManager)

 public:
  void didInit() override;
  // The toast of a failure without a reason of its own, and of error -11800 while the
  // network is unreachable.
  static constexpr const char* kLoadFailedText = "音乐加载失败，请稍后重试~";
  static constexpr const char* kNoNetworkText = "无法连接到网络，请检查网络设置后重试~";
  static constexpr int kUnknownError = media::MediaError::kUnknown;

  MusicPlayerManager();
  ~MusicPlayerManager() override;

  void playAudioWithURL(const std::string& url, const std::shared_ptr<AudioDataSource>& source) override;
  void stopPlaying() override;
  void pausePlaying() override;
  void clearAllStates() override;

  float current() const override;
  float duration() const override;

  void prepareChangingProgressWithAudioDataSource(const AudioDataSource& source) override;
  void changeProgress(float seconds, const AudioDataSource& source) override;
  void commitChangingProgressWithAudioDataSource(const AudioDataSource& source) override;

  const std::shared_ptr<VXAVPlayer>& avPlayer() const { return avPlayer_; }

  // VXAVPlayerDelegate
  using VXAVPlayerDelegate::hasPlayed;
  void hasPlayed(VXAVPlayer& avplayer, double played, double buffered) override;
  void failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) override;
  void didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) override;
  void didPlayUnexpectedlyWithAVplayer(VXAVPlayer& avplayer) override;
  void didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) override;
  void didFinishPlaying(VXAVPlayer& avplayer) override;

 private:
  std::shared_ptr<VXAVPlayer> avPlayer_;
  bool endReported_ = true;  // the end of the song being played has been told
  std::atomic<bool> networkReachable_{true};  // as the last reachability report said (any thread)
  base::NotificationCenter::ObserverToken reachabilityToken_;
};
