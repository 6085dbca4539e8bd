// The player's bottom bar: play and pause, a progress slider with two time labels (kept hidden:
// the streams are live), full screen, the definition menu button and the chat-input button. It
// holds no playback logic: every tap goes to its delegate, and the player tells it which layout
// to take with update(screenStatus).
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
class Label;
class Slider;
}  // namespace ui
class DefinaitonButton;

class bottomBarDelegate {
 public:
  virtual ~bottomBarDelegate() = default;
  // The play button's selected state at the tap (true: it was playing).
  virtual void playButton(bool selected) = 0;
  // The full-screen button's new selected state.
  virtual void fullScreen(bool selected) = 0;
  // The bar has no voice control and never sends it.
  virtual void voiceButton() = 0;
  // The definition button's new selected state (true: show the menu).
  virtual void defination(bool selected) = 0;
  virtual void messageButton() = 0;
};

class BotomBarView : public ui::View {
  BASE_DECLARE_CLASS(BotomBarView)

 public:
  BotomBarView();
  explicit BotomBarView(const gfx::Rect& frame);
  ~BotomBarView() override;
  static std::shared_ptr<BotomBarView> create(const gfx::Rect& frame);
  void didInit() override;

  // Lays the bar out for a screen status (0 normal, 1 side panel, 2 full screen).
  void update(int screenStatus);
  void setSliderMinValue(float minValue, float maxValue);
  // Ignored unless min <= value <= max (NaN never passes).
  void setSliderCurrentValue(float value, bool animated);
  // `image` redrawn into a bitmap of exactly `size` at scale 1.
  static std::shared_ptr<gfx::Image> scaleToSize(const std::shared_ptr<gfx::Image>& image, const gfx::Size& size);
  // "%d:%02d:%02d" of whole seconds (hours, minutes, seconds).
  static std::string timeText(double seconds);

  const std::shared_ptr<ui::Button>& playButton() const { return playButton_; }
  const std::shared_ptr<ui::Button>& fullScreenButton() const { return fullScreenButton_; }
  void setFullScreenButton(std::shared_ptr<ui::Button> button) { fullScreenButton_ = std::move(button); }
  const std::shared_ptr<DefinaitonButton>& definitionButton() const { return definitionButton_; }
  void setDefinitionButton(std::shared_ptr<DefinaitonButton> button) { definitionButton_ = std::move(button); }
  const std::shared_ptr<ui::Button>& messageButton() const { return messageButton_; }
  const std::shared_ptr<ui::Slider>& playSlider() const { return playSlider_; }
  const std::shared_ptr<ui::Label>& currentPlayTimeLabel() const { return currentPlayTimeLabel_; }
  const std::shared_ptr<ui::Label>& movieDurationLabel() const { return movieDurationLabel_; }
  const std::shared_ptr<ui::ImageView>& backImageView() const { return backImageView_; }
  std::shared_ptr<bottomBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<bottomBarDelegate> delegate) { delegate_ = std::move(delegate); }

  void playButtonEvent();
  void fullScreenButtonEvent();
  void definitionButtonAction();
  void messageButtonAction();
  void voiceButtonAction() {}

 private:
  std::shared_ptr<ui::Button> playButton_;
  std::shared_ptr<ui::Slider> playSlider_;
  std::shared_ptr<ui::Label> currentPlayTimeLabel_;
  std::shared_ptr<ui::Label> movieDurationLabel_;
  std::shared_ptr<ui::Button> fullScreenButton_;
  std::shared_ptr<ui::ImageView> backImageView_;
  std::shared_ptr<ui::Button> messageButton_;
  std::weak_ptr<bottomBarDelegate> delegate_;
  std::shared_ptr<DefinaitonButton> definitionButton_;
};
