// AVResourcePage: what the song and video pages of the browser share. Each owns one AV player
// and is its delegate and its caption bar's: the bar's play, pause and slider go to the player,
// the player's position and buffered time go to the bar, the pages lock while it plays, and a
// failed preparation shows the failure mark with the player's reason. The kinds give their
// state numbers (the audio page counts 0 idle, 1 preparing, 2 prepared; the video page 1 cover,
// 2 preparing, 3 prepared) and what the page shows and starts.
#pragma once

#include <memory>
#include <string>

#include "UI/Browser/View/VXAVCaptionViewDelegate.h"
#include "UI/Browser/View/VXResourcePage.h"
#include "UI/Common/VXAVPlayer.h"

namespace net {
struct NetError;
}
namespace ui {
class Button;
}
class VXAVCaptionView;

class AVResourcePage : public VXResourcePage, public VXAVPlayerDelegate, public VXAVCaptionViewDelegate {
  BASE_DECLARE_CLASS(AVResourcePage)

 public:
  static constexpr double kPlayButtonSize = 80;

  ~AVResourcePage() override;
  // Makes the page's player.
  void didInit() override;

  void layoutSubviews() override;
  void setCaptionView(std::shared_ptr<VXCaptionView> captionView) override;
  bool showsLoadingProgress() const override { return true; }
  void displayLoadingProgress(float progress) override;
  bool answersPlayAfterLoaded() const override { return true; }
  void actionPlayAfterLoaded() override;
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
  void didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) override;

  std::shared_ptr<VXAVCaptionView> avCaptionView() const;
  const std::shared_ptr<VXAVPlayer>& avplayer() const { return avplayer_; }
  void setAvplayer(std::shared_ptr<VXAVPlayer> avplayer) { avplayer_ = std::move(avplayer); }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  int displayState() const { return displayState_; }

  // "%d%%" of a loading progress of 0 to 1, rounded to the nearest percent (halves away
  // from zero).
  static std::string percentText(float progress);

 protected:
  AVResourcePage() = default;

  // The state before preparing (where leaving a preparing page returns), while preparing or
  // downloading, and once prepared.
  virtual int readyState() const = 0;
  virtual int preparingState() const = 0;
  virtual int preparedState() const = 0;
  // Starts the record's whole download ("下载欣赏", "下载观看").
  virtual void startDownload() = 0;
  // Keeps a preparation's failure in the record.
  virtual void keepError(const net::NetError& error) = 0;

  // The large play button in the middle of the page, which plays.
  void addPlayButton();
  // Hands the player the address to prepare, as a new object each time, so it prepares again
  // even for the same address. Nothing for an empty or malformed one.
  void playURL(const std::string& address);
  // The overlay as a new preparation or download shows it: the spinner, no text.
  void showPreparingOverlay();
  // The failure mark; while preparing, with the player's reason ("载入失败!" without one).
  // True when it was shown for a preparation.
  bool showFailureMark();
  // Prepared: the bar takes the length, the state moves on and the player plays.
  void startPrepared(VXAVPlayer& avplayer);

  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<VXAVPlayer> avplayer_;
  int displayState_ = 0;
  // What the player gave as the reason of its last failure ("" when none).
  std::string failureReason_;
};
