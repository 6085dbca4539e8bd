/*
 * Lays out a one-row audio bar: a play button at the left, a free content area, a duration label
 * and an optional operation view at the right. didInit builds the fixed parts, so it must run
 * before the setters that use them. The setters change what is shown and do not start or stop
 * playback.
 */
#include "UI/Common/Views/AudioPreviewView.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(AudioPreviewView, ui::ImageView)

AudioPreviewView::AudioPreviewView() = default;

AudioPreviewView::AudioPreviewView(const gfx::Rect& frame) : ui::ImageView(frame) {}

AudioPreviewView::~AudioPreviewView() {
  // The operation view comes from outside and may be held there too, so it is detached rather than
  // left in this view.
  if (operationView_) operationView_->removeFromSuperview();
}

void AudioPreviewView::didInit() {
  ui::ImageView::didInit();
  setUserInteractionEnabled(true);
  setBackgroundColor(gfx::Color::fromRGB255(234, 238, 241));
  std::weak_ptr<base::Object> weak = weak_from_this();
  playBtn_ = ui::Button::create();
  playBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<AudioPreviewView>(weak.lock())) self->actionPlayOrPause();
  }, ui::kControlEventTouchUpInside);
  addSubview(playBtn_);
  contentView_ = base::make<ui::View>();
  contentView_->setBackgroundColor(gfx::Color::clear());
  addSubview(contentView_);
  durationLabel_ = ui::Label::create();
  durationLabel_->setFont(gfx::Font::systemFont(12));
  durationLabel_->setTextAlignment(gfx::TextAlignment::Center);
  durationLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(durationLabel_);
}

// Passing null removes the current view, and the layout pass then gives its space to the content
// area.
void AudioPreviewView::setOperationView(const std::shared_ptr<ui::View>& view) {
  if (operationView_ == view) return;
  if (operationView_) operationView_->removeFromSuperview();
  operationView_ = view;
  if (operationView_) addSubview(operationView_);
  setNeedsLayout();
}

void AudioPreviewView::setDuration(float seconds) {
  // Rounded before the split, so 59.6 becomes 60 and reads 01:00, not 00:60. Minutes are not
  // turned into hours: 3725 seconds read 62:05.
  const int whole = int(std::lround(seconds));
  durationLabel_->setText(base::format("%02d:%02d", whole / 60, whole % 60));
}

void AudioPreviewView::setPlaying(bool playing) {
  playBtn_->setImage(playing ? imageForPlaying() : imageForStopping(), ui::kControlStateNormal);
}

void AudioPreviewView::layoutSubviews() {
  const double w = bounds().size.width, h = bounds().size.height;
  // Works inward from both ends. At 300 x 50, s is 40 and left is 50; an operation view takes 255
  // to 295, the label 200 to 250, and the content 50 to 195. Without one, the label takes 245 to
  // 295 and the content reaches 240.
  const double s = h - 10;
  playBtn_->setFrame(gfx::Rect(5, 5, s, s));
  const double left = 5 + s + 5;
  double right = w - 5;
  if (operationView_) {
    operationView_->setFrame(gfx::Rect(right - s, 5, s, s));
    right -= s + 5;
  }
  durationLabel_->setFrame(gfx::Rect(right - 50, (h - 15) / 2, 50, 15));
  right -= 55;
  contentView_->setFrame(gfx::Rect(left, 0, right - left, h));
}
