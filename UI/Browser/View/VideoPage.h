// VideoPage: the browser's page of one video. It shows the video's cover (or the video
// placeholder) with a large play button; play streams the video through the local proxy (or,
// after "下载观看", plays the downloaded copy) on its own AV player, pausing the app-wide music
// and voice players first, and draws the pictures in its playback view; its caption bar
// follows as on the audio page. While the video plays the browser's paging is locked.
//
// States: 0 no cover yet, 1 cover shown (ready to play), 2 preparing or downloading, 3
// prepared (playing or paused). A page switched away while preparing stops its player and
// goes back to 1; one switched away while prepared pauses.
#pragma once

#include <memory>
#include <string>

#include "UI/Browser/View/VXAVCaptionViewDelegate.h"
#include "UI/Browser/View/VXResourcePage.h"
#include "UI/Common/VXAVPlayer.h"

namespace ui {
class Button;
}
class PrivPlaybackView;
class VideoResource;
class VXAVCaptionView;

class VideoPage : public VXResourcePage, public VXAVPlayerDelegate, public VXAVCaptionViewDelegate {
  BASE_DECLARE_CLASS(VideoPage)

 public:
  static constexpr double kPlayButtonSize = 80;

  VideoPage();
  ~VideoPage() override;
  // Makes the page's player.
  void didInit() override;

  void addSubviews() override;
  void layoutSubviews() override;
  void setCaptionView(std::shared_ptr<VXCaptionView> captionView) override;
  void displayResource() override;
  void displayResourceFailure() override;
  bool showsLoadingProgress() const override { return true; }
  void displayLoadingProgress(float progress) override;
  bool answersPlayAfterLoaded() const override { return true; }
  void actionPlayAfterLoaded() override;
  void prepareForReuse() override;
  void willSwitchPage() override;

  // ---- the caption bar ----
  void actionPlay() override;
  void actionPause() override;
  void actionBeginChangingProgress() override;
  void actionChangeProgress(float seconds) override;
  void actionEndChangingProgress() override;

  // ---- the player ----
  using VXAVPlayerDelegate::hasPlayed;
  void failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) override;
  void didFinishPlaying(VXAVPlayer& avplayer) override;
  void hasPlayed(VXAVPlayer& avplayer, double played, double buffered) override;
  void didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) override;
  void didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) override;

  std::shared_ptr<VXAVCaptionView> avCaptionView() const;
  std::shared_ptr<VideoResource> videoResource() const;
  const std::shared_ptr<VXAVPlayer>& avplayer() const { return avplayer_; }
  void setAvplayer(std::shared_ptr<VXAVPlayer> avplayer) { avplayer_ = std::move(avplayer); }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<PrivPlaybackView>& playbackView() const { return playbackView_; }
  int displayState() const { return displayState_; }

 private:
  void showPreparingOverlay();

  std::shared_ptr<PrivPlaybackView> playbackView_;
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<VXAVPlayer> avplayer_;
  int displayState_ = 0;
  std::string failureReason_;
};
