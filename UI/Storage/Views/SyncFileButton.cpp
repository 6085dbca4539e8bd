#include "UI/Storage/Views/SyncFileButton.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ColorAdditions.h"

BASE_REGISTER_CLASS(SyncFileButton, ui::Button)

namespace {

constexpr double kMinimumNameFontSize = 8;

}  // namespace

SyncFileButton::SyncFileButton() = default;
SyncFileButton::~SyncFileButton() = default;

std::shared_ptr<SyncFileButton> SyncFileButton::create(const gfx::Rect& frame) {
  auto button = base::make<SyncFileButton>();
  button->setFrame(frame);
  button->build(frame.size);
  return button;
}

void SyncFileButton::build(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;

  fileName_ = ui::Label::create(gfx::Rect(0, h, w, kNameHeight));
  fileName_->setFont(gfx::Font::fontWithName("Helvetica", kNameFontSize));
  fileName_->setAdjustsFontSizeToFitWidth(true);
  fileName_->setMinimumFontSize(kMinimumNameFontSize);
  fileName_->setBackgroundColor(gfx::Color::clear());
  fileName_->setTextAlignment(gfx::TextAlignment::Center);
  fileName_->setTextColor(ColorAdditions::hexChangeFloat("6e6966"));
  fileName_->setUserInteractionEnabled(false);
  addSubview(fileName_);

  bottomIcon_ = ui::ImageView::create(gfx::Rect(w - kBottomIconWidth, h - kBottomIconHeight, kBottomIconWidth,
                                                kBottomIconHeight));
  bottomIcon_->setUserInteractionEnabled(false);
  addSubview(bottomIcon_);

  // Sized by the mark's own picture, then emptied until a video is shown.
  mark_ = ui::ImageView::create(gfx::Image::named(kVideoMarkImage));
  mark_->setCenter(gfx::Point(w / 2, h / 2));
  mark_->setImage(nullptr);
  mark_->setUserInteractionEnabled(false);
  addSubview(mark_);
}

void SyncFileButton::setButton(const base::Value& row) {
  fileName_->setText(row["_sync_files_name"].stringValue());
  setBottomIconWithStatus(row["_sync_files_status"].intValue());
  mark_->setImage(row["_sync_files_type"].intValue() == kTypeVideo ? gfx::Image::named(kVideoMarkImage) : nullptr);
}

void SyncFileButton::setBottomIconWithStatus(int status) {
  switch (status) {
    case kStatusUploading:
      bottomIcon_->setImage(gfx::Image::named(kUploadingImage));
      break;
    case kStatusDownloading:
      bottomIcon_->setImage(gfx::Image::named(kDownloadingImage));
      break;
    default:
      bottomIcon_->setImage(nullptr);
      break;
  }
}

void SyncFileButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  // The button's own picture is laid out anew; the marks stay drawn over it.
  if (bottomIcon_) bringSubviewToFront(bottomIcon_.get());
  if (mark_) bringSubviewToFront(mark_.get());
}
