// The voice player: plays AMR clips. A file URL plays at once; a remote clip plays from the
// image cache's file for its URL when one is there, else it is downloaded there first (load
// state 1) and then played, so it is fetched only once. Each clip started is a new
// generation: the AMR player's late reports about an older clip (one that was stopped or
// replaced) are dropped, and only a clip that ran to its end is reported as played
// successfully; a stop or a replacement is reported unsuccessful. Voice is never paused: a
// pause stops it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "UI/Common/Audio/AudioPlayerManager.h"

class AMRPlayer;

class VoicePlayerManager : public AudioPlayerManager, public VXDownloaderDelegate {
  BASE_DECLARE_CLASS(VoicePlayerManager)

 public:
  static constexpr const char* kDownloadFailedText = "音频文件下载失败";

  VoicePlayerManager();
  ~VoicePlayerManager() override;

  void playAudioWithURL(const std::string& url, const std::shared_ptr<AudioDataSource>& source) override;
  void playVoiceAtPath(const std::string& path, const std::shared_ptr<AudioDataSource>& source);
  void stopPlaying() override;
  void pausePlaying() override { stopPlaying(); }
  void clearAllStates() override;

  float current() const override;
  float duration() const override;
  float volume() const override;
  bool shouldStopWhenLeavingScope() const override;

  const std::shared_ptr<AMRPlayer>& amrPlayer() const { return amrPlayer_; }

  void downloadDidFinishWithRequest(net::HttpRequest& request) override;
  void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) override;

 private:
  class Turn;
  friend class Turn;
  void playVoiceAtPath(const std::string& path);
  // Removes a cached download the player has just refused.
  void dropRefusedDownload(const std::string& path);
  // The AMR player's reports, deferred once more to the main loop, with the generation of
  // the clip they are about.
  void amrDidBegin(std::uint64_t generation);
  void amrDidPlayOneTurn(std::uint64_t generation);
  void amrDidEnd(std::uint64_t generation);
  // Tells the sources in use that their clip ended, once per clip.
  void finish(bool successfully);

  std::shared_ptr<AMRPlayer> amrPlayer_;
  std::shared_ptr<Turn> turn_;     // the AMR player's delegate for the current generation
  std::uint64_t generation_ = 0;
  bool endReported_ = true;        // the current clip's end has been told
  bool lastClipRefused_ = false;   // the player refused the last clip it was given
};
