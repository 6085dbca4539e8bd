// The song bar of a contestant's page: the song's title over a buffering slider beside the play
// button, its duration at the right. It plays through the shared music player (one play, no
// repeat by the side menu) and follows it while it is in a window.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Views/AudioPreviewView.h"
#include "UI/Common/Views/TabrinBufferingSliderDelegate.h"

class TabrinBufferingSlider;

class MusicPreviewControl : public AudioPreviewView, public AudioDataSource, public TabrinBufferingSliderDelegate {
  BASE_DECLARE_CLASS(MusicPreviewControl)

 public:
  MusicPreviewControl();
  explicit MusicPreviewControl(const gfx::Rect& frame);
  ~MusicPreviewControl() override;
  void didInit() override;

  const std::string& name() const { return name_; }
  void setName(const std::string& name);
  const std::string& musicURL() const { return musicURL_; }
  void setMusicURL(const std::string& url);
  std::string identifier() const override { return identifier_; }
  void setIdentifier(const std::string& identifier);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<TabrinBufferingSlider>& progressView() const { return progressView_; }

  void reloadData();
  void stopPlayingIfNeeded();
  std::shared_ptr<gfx::Image> imageForPlaying() const override;
  std::shared_ptr<gfx::Image> imageForStopping() const override;
  void actionPlayOrPause() override;

  void layoutSubviews() override;
  void didMoveToWindow() override;

  // AudioDataSource
  void playStateChanged(AudioPlayerManager& player) override;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime,
                           double bufferedTime) override;
  using AudioDataSource::playProgressChanged;

  // TabrinBufferingSliderDelegate
  void actionBeginChangingProgress() override;
  void actionChangeProgress() override;
  void actionEndChangingProgress() override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<TabrinBufferingSlider> progressView_;
  std::string name_;
  std::string musicURL_;
  std::string identifier_;
  bool registered_ = false;
};
