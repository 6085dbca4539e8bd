// AudioPage: the browser's page of one song. It shows the music placeholder with a large play
// button; play streams the song through the local proxy (or, after "下载欣赏", plays the
// downloaded copy) on its own AV player, and its caption bar follows: position, buffered
// part, play and pause. While the song plays the browser's paging is locked.
//
// States: 0 idle (placeholder, play button), 1 preparing or downloading (the overlay), 2
// prepared (playing or paused; play and pause toggle within it). A page switched away while
// preparing stops its player and goes back to 0, and one switched away while prepared
// pauses: nothing plays from a page that is not shown.
#pragma once

#include <memory>
#include <string>

#include "UI/Browser/View/VXAVCaptionViewDelegate.h"
#include "UI/Browser/View/VXResourcePage.h"
#include "UI/Common/VXAVPlayer.h"

namespace ui {
class Button;
}
class AudioResource;
class VXAVCaptionView;

class AudioPage : public VXResourcePage, public VXAVPlayerDelegate, public VXAVCaptionViewDelegate {
  BASE_DECLARE_CLASS(AudioPage)

 public:
  static constexpr double kPlayButtonSize = 80;

  AudioPage();
  ~AudioPage() override;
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
  std::shared_ptr<AudioResource> audioResource() const;
  const std::shared_ptr<VXAVPlayer>& avplayer() const { return avplayer_; }
  void setAvplayer(std::shared_ptr<VXAVPlayer> avplayer) { avplayer_ = std::move(avplayer); }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  int displayState() const { return displayState_; }

  // "%d%%" of a loading progress of 0 to 1, rounded to the nearest percent (halves away
  // from zero).
  static std::string percentText(float progress);

 private:
  // The overlay as a new preparation or download shows it: the spinner, no text.
  void showPreparingOverlay();

  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<VXAVPlayer> avplayer_;
  int displayState_ = 0;
  // What the player gave as the reason of its last failure ("" when none).
  std::string failureReason_;
};
