/*
 * Shows the progress of a song export as a percentage over a spinner. The views are built once in
 * didInit(), which must have run before setProgress(); after that only the percentage text
 * changes. The frames match those of MusicControl, so title and delete button stay in place when
 * strips of equal width are swapped.
 */
#include "UI/Main/View/MusicExportControl.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(MusicExportControl, ui::View)

MusicExportControl::MusicExportControl() = default;
MusicExportControl::MusicExportControl(const gfx::Rect& frame) : ui::View(frame) {}
MusicExportControl::~MusicExportControl() = default;

std::shared_ptr<MusicExportControl> MusicExportControl::create(const gfx::Rect& frame) {
  return base::make<MusicExportControl>(frame);
}

void MusicExportControl::didInit() {
  ui::View::didInit();
  const double w = frame().size.width;
  const gfx::Rect square(5, 2, 35, 35);

  indicatorView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::Gray);
  indicatorView_->setFrame(square);
  addSubview(indicatorView_);

  // Shares the spinner's square and is added after it, so the number lies on top. It stays empty
  // until the first setProgress().
  progressLabel_ = ui::Label::create(square);
  progressLabel_->setFont(gfx::Font::systemFont(12));
  progressLabel_->setTextAlignment(gfx::TextAlignment::Center);
  progressLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(progressLabel_);

  deleteBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 5 - 35, 2, 35, 35));
  deleteBtn_->setImage(gfx::Image::named("common_audio_delete"), ui::kControlStateNormal);
  deleteBtn_->setImage(gfx::Image::named("common_audio_delete_touch"), ui::kControlStateHighlighted);
  addSubview(deleteBtn_);

  // Starts 5 points after the square (5 + 35 + 5 = 45) and ends 5 before the delete button: 230
  // wide in a strip of 320.
  titleLabel_ = ui::Label::create(gfx::Rect(45, 2, deleteBtn_->frame().minX() - 45 - 5, 35));
  titleLabel_->setFont(gfx::Font::systemFont(13.5));
  titleLabel_->setTextColor(gfx::Color::black());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  titleLabel_->setText(kTitle);
  addSubview(titleLabel_);
}

// The spinner is started at each entry into a window, so the owner need not do it.
void MusicExportControl::didMoveToWindow() {
  ui::View::didMoveToWindow();
  if (window()) indicatorView_->startAnimating();
}

// There is no clamping: 1 shows "100%" and 1.5 would show "150%", so the caller keeps the value in
// range.
void MusicExportControl::setProgress(float progress) {
  // Cut, not rounded: 0.999 is still 99%. The product is taken in single precision, where
  // 0.45 * 100 is 45 (in double it would be 44.99999...).
  const float percent = progress * 100.0f;
  progressLabel_->setText(base::format("%d%%", static_cast<int>(percent)));
}
