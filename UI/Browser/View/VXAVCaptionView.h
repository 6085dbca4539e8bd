// VXAVCaptionView: the caption bar of a song or a video: the caption text above a 40-point
// bar holding, left to right, the play (or pause) button, the buffering slider and the time
// label "m:ss/m:ss". The bar is a view of our own, drawn in the browser's toolbar style; the
// buttons and the slider report to the delegate (the page). Seconds are cut to whole ones in
// the label, never rounded.
#pragma once

#include <memory>
#include <string>

#include "UI/Browser/View/VXCaptionView.h"
#include "UI/Common/Views/TabrinBufferingSliderDelegate.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class TabrinBufferingSlider;
class VXAVCaptionViewDelegate;

class VXAVCaptionView : public VXCaptionView, public TabrinBufferingSliderDelegate {
  BASE_DECLARE_CLASS(VXAVCaptionView)

 public:
  static constexpr double kBarHeight = 40;
  static constexpr double kSliderWidth = 200;
  static constexpr double kSliderHeight = 23;

  VXAVCaptionView();
  ~VXAVCaptionView() override;

  // Sets the caption up, then takes touches and keeps them from the app's global pan.
  void didInit() override;
  void setupCaption() override;

  // The pause button in the bar's first place (playing), or the play button.
  void showStopButton();
  void showPlayButton();
  void setUIEnabled(bool enabled);
  void setMaxProgress(float seconds);
  // Position 0 and the play button.
  void reset();
  void setProgress(float seconds);
  void setProgress(float seconds, float buffered);
  void updateProgressLabel();
  // "%d:%02d/%d:%02d" of a position and a total, both cut to whole seconds; a total that is
  // not a number (an endless stream) or negative counts as 0.
  static std::string progressText(float value, float maximum);

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void layoutSubviews() override;

  void actionBeginChangingProgress() override;
  void actionChangeProgress() override;
  void actionEndChangingProgress() override;
  void actionPlay();
  void actionPause();

  const std::shared_ptr<ui::View>& toolbar() const { return _toolbar; }
  const std::shared_ptr<TabrinBufferingSlider>& slider() const { return _slider; }
  const std::shared_ptr<ui::Button>& playButton() const { return _playBtn; }
  const std::shared_ptr<ui::Button>& pauseButton() const { return _pauseBtn; }
  const std::shared_ptr<ui::Label>& progressLabel() const { return _progressLabel; }
  // The button in the bar's first place now.
  const std::shared_ptr<ui::Button>& firstButton() const { return _firstButton; }
  std::shared_ptr<VXAVCaptionViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<VXAVCaptionViewDelegate> delegate) { _delegate = std::move(delegate); }

 private:
  void setFirstButton(const std::shared_ptr<ui::Button>& button);
  void layoutToolbar();

  std::shared_ptr<ui::View> _toolbar;
  std::shared_ptr<TabrinBufferingSlider> _slider;
  std::shared_ptr<ui::Button> _playBtn;
  std::shared_ptr<ui::Button> _pauseBtn;
  std::shared_ptr<ui::Button> _firstButton;
  std::shared_ptr<ui::Label> _progressLabel;
  std::weak_ptr<VXAVCaptionViewDelegate> _delegate;
};
