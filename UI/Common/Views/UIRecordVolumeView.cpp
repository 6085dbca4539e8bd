#include "UI/Common/Views/UIRecordVolumeView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(UIRecordVolumeView, ui::View)

UIRecordVolumeView::UIRecordVolumeView() = default;
UIRecordVolumeView::UIRecordVolumeView(const gfx::Rect& frame) : ui::View(frame) {}
UIRecordVolumeView::~UIRecordVolumeView() = default;

std::shared_ptr<UIRecordVolumeView> UIRecordVolumeView::create(const gfx::Rect& frame) {
  return base::make<UIRecordVolumeView>(frame);
}

void UIRecordVolumeView::didInit() {
  ui::View::didInit();
  auto backImage = gfx::Image::named("sendMessageBox_volumeback");
  const gfx::Size size = backImage ? backImage->size() : gfx::Size();
  setFrame(gfx::Rect(frame().origin, size));
  setBackgroundColor(gfx::Color::clear());
  back_ = ui::ImageView::create(gfx::Rect(0, 0, size.width, size.height));
  back_->setImage(backImage);
  addSubview(back_);
  // The cover shows from the bottom up: a clipping frame over its lower part.
  coverClip_ = ui::View::create(gfx::Rect(0, size.height, size.width, 0));
  coverClip_->setClipsToBounds(true);
  coverClip_->setBackgroundColor(gfx::Color::clear());
  cover_ = ui::ImageView::create(gfx::Rect(0, -size.height, size.width, size.height));
  cover_->setImage(gfx::Image::named("sendMessageBox_volume"));
  coverClip_->addSubview(cover_);
  addSubview(coverClip_);
}

void UIRecordVolumeView::setCurrentVolume(float volume) {
  if (!std::isfinite(volume)) volume = 0;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  const double h = bounds().height();
  const double shown = h * volume_;
  coverClip_->setFrame(gfx::Rect(0, h - shown, bounds().width(), shown));
  cover_->setFrame(gfx::Rect(0, shown - h, bounds().width(), h));
}
