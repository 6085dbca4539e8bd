// The inline music player wherever a post, message or page carries a song: a framed box with
// the song's title, a play/pause button, a buffering slider and a time label ("m:ss/m:ss"), or
// a stop button in the time label's place. It plays through the shared music player and
// follows it as an AudioDataSource observer while it is in a window, so every control with the
// same identifier shows the same playback. The song's name, URL and length come from its data
// source.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Views/TabrinBufferingSliderDelegate.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class TabrinBufferingSlider;
class TabrinMusicDataSource;

class TabrinMusicControl : public ui::Control, public AudioDataSource, public TabrinBufferingSliderDelegate {
  BASE_DECLARE_CLASS(TabrinMusicControl)

 public:
  void didInit() override;
  static constexpr double kInset = 5;
  static constexpr double kButtonRowY = 5 + 23 + 6;  // 34
  static constexpr double kSliderX = 5 + 40 + 5;     // 50

  // Without a stop button (the time label in its place).
  TabrinMusicControl();
  explicit TabrinMusicControl(bool withStopButton);
  explicit TabrinMusicControl(const gfx::Rect& frame);  // the frame is not used
  ~TabrinMusicControl() override;

  static std::shared_ptr<TabrinMusicControl> initWithStopButton(bool withStopButton);
  static double viewHeight() { return 5 + 23 + 6 + 40 + 5; }

  std::weak_ptr<TabrinMusicDataSource> dataSource() const { return dataSource_; }
  void setDataSource(const std::shared_ptr<TabrinMusicDataSource>& dataSource);
  std::string identifier() const override { return identifier_; }
  void setIdentifier(const std::string& identifier);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<TabrinBufferingSlider>& progressView() const { return progressView_; }
  const std::shared_ptr<ui::Label>& rateLabel() const { return rateLabel_; }
  const std::shared_ptr<ui::Button>& stopBtn() const { return stopBtn_; }
  float duration() const { return duration_; }

  void reloadData();
  void setProgress(float progress, float total);
  void setPlaying(bool playing);
  void actionPlayOrPause();
  void actionStop();
  void stopPlayingIfNeeded();
  bool hideRateLabel() const;
  void setHideRateLabel(bool hide);

  // The view's own background stays clear; the colour fills the frame.
  void setBackgroundColor(const gfx::Color& color) override;
  const gfx::Color& bgColor() const { return bgColor_; }
  void setBgColor(const gfx::Color& color) { bgColor_ = color; setNeedsDisplay(); }
  const gfx::Color& lineColor() const { return lineColor_; }
  void setLineColor(const gfx::Color& color) { lineColor_ = color; hasLineColor_ = true; setNeedsDisplay(); }
  const gfx::Color& borderColor() const { return borderColor_; }
  void setBorderColor(const gfx::Color& color) { borderColor_ = color; hasBorderColor_ = true; setNeedsDisplay(); }

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  void didMoveToWindow() override;

  // AudioDataSource
  void playStateChanged(AudioPlayerManager& player) override;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime,
                           double bufferedTime) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;
  using AudioDataSource::playProgressChanged;

  // TabrinBufferingSliderDelegate
  void actionBeginChangingProgress() override;
  void actionChangeProgress() override;
  void actionEndChangingProgress() override;

 private:
  std::shared_ptr<AudioDataSource> selfSource();
  bool inUse() const;

  bool withStopButton_ = false;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<TabrinBufferingSlider> progressView_;
  std::shared_ptr<ui::Label> rateLabel_;
  std::shared_ptr<ui::Button> stopBtn_;
  std::weak_ptr<TabrinMusicDataSource> dataSource_;
  float duration_ = 0;
  std::string identifier_;
  gfx::Color bgColor_;
  gfx::Color lineColor_;
  gfx::Color borderColor_;
  bool hasLineColor_ = false;
  bool hasBorderColor_ = false;
  bool registered_ = false;
};
