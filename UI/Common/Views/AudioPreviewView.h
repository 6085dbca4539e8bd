// A one-line audio bar: a play button at the left, a content area for a subclass, the
// duration ("%02d:%02d") and an optional operation view at the right end. The bar's
// background is its image.
#pragma once

#include <memory>

#include "Platform/Kit/ImageView.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class Label;
}  // namespace ui

class AudioPreviewView : public ui::ImageView {
  BASE_DECLARE_CLASS(AudioPreviewView)

 public:
  AudioPreviewView();
  explicit AudioPreviewView(const gfx::Rect& frame);
  ~AudioPreviewView() override;
  void didInit() override;

  static double viewHeight() { return 40; }

  const std::shared_ptr<ui::View>& operationView() const { return operationView_; }
  // Replaces the view at the right end (nil removes it).
  void setOperationView(const std::shared_ptr<ui::View>& view);
  // Seconds, rounded to the nearest whole second.
  void setDuration(float seconds);
  void setPlaying(bool playing);
  virtual std::shared_ptr<gfx::Image> imageForPlaying() const { return nullptr; }
  virtual std::shared_ptr<gfx::Image> imageForStopping() const { return nullptr; }
  virtual void actionPlayOrPause() {}

  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<ui::Label>& durationLabel() const { return durationLabel_; }
  const std::shared_ptr<ui::View>& contentView() const { return contentView_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<ui::View> contentView_;
  std::shared_ptr<ui::Label> durationLabel_;
  std::shared_ptr<ui::View> operationView_;
};
