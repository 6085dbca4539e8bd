/*
 * Places a bar and a percentage label side by side when the view is set up, then drives both from
 * one progress value.
 */
#include "UI/Common/Views/FileUploadProgressView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressView.h"

BASE_REGISTER_CLASS(FileUploadProgressView, ui::View)

FileUploadProgressView::FileUploadProgressView() = default;
FileUploadProgressView::FileUploadProgressView(const gfx::Rect& frame) : ui::View(frame) {}
FileUploadProgressView::~FileUploadProgressView() = default;

std::shared_ptr<FileUploadProgressView> FileUploadProgressView::create(const gfx::Rect& frame) {
  return base::make<FileUploadProgressView>(frame);
}

void FileUploadProgressView::didInit() {
  ui::View::didInit();
  // The pieces are sized from the frame as it is now, so the view should be created at its final
  // size. With a width of 200 the bar takes 167 and the label runs from 170 to 200.
  const double w = frame().size.width;
  const double h = frame().size.height;
  progressView_ = ui::ProgressView::create(gfx::Rect(0, 0, w - 33, h));
  progressView_->setProgressTintColor(gfx::Color::fromRGB255(221, 69, 54));
  progressView_->setTrackTintColor(gfx::Color::fromRGB255(224, 220, 217));
  addSubview(progressView_);

  scaleLable_ = ui::Label::create(gfx::Rect(progressView_->frame().maxX() + 3, 0, 30, h));
  scaleLable_->setFont(gfx::Font::systemFont(9));
  scaleLable_->setBackgroundColor(gfx::Color::clear());
  scaleLable_->setTextColor(gfx::Color::gray());
  addSubview(scaleLable_);
}

void FileUploadProgressView::setProgess(double p) {
  // setProgressView can leave the bar null; the label is still updated then.
  if (progressView_) progressView_->setProgress(p);
  scaleLable_->setText(base::format("%.0f%%", p * 100));
}
