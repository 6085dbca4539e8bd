/*
 * Builds the bottom strip with its label and tag in didInit, and leaves the two halves, the mark
 * and the heart to the first call that needs them. The update calls rely on didInit having run,
 * since they use the strip's views unchecked. The right half switches between a loaded challenger
 * and the mark on grey, and each of those two updates takes away what the other left showing.
 * layoutSubviews places the strip, its contents and the heart from the current bounds.
 */
#include "UI/Space/Views/PKPreview.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(PKPreview, ui::View)

namespace {

constexpr double kStripHeight = 20;
constexpr double kMarkSide = 40;

}  // namespace

PKPreview::PKPreview() = default;
PKPreview::PKPreview(const gfx::Rect& frame) : ui::View(frame) {}
PKPreview::~PKPreview() = default;

std::shared_ptr<PKPreview> PKPreview::create(const gfx::Rect& frame) {
  return base::make<PKPreview>(frame);
}

void PKPreview::didInit() {
  ui::View::didInit();
  // A provisional frame: with the default empty rect it starts at y = -20, and layoutSubviews sets
  // it again from the bounds of the day.
  const gfx::Rect strip(0, bounds().size.height - kStripHeight, bounds().size.width, kStripHeight);
  statusBgView_ = ui::View::create(strip);
  statusBgView_->setBackgroundColor(gfx::Color::fromRGB255(83, 39, 39).withAlpha(0.5));
  addSubview(statusBgView_);

  statusView_ = ui::View::create(strip);
  statusView_->setBackgroundColor(gfx::Color::clear());
  statusLabel_ = ui::Label::create(gfx::Rect(10, 0, 80, kStripHeight));
  statusLabel_->setTextColor(gfx::Color::fromRGB255(251, 249, 250));
  statusLabel_->setFont(gfx::Font::systemFont(14));
  statusLabel_->setBackgroundColor(gfx::Color::clear());
  statusView_->addSubview(statusLabel_);
  tagView_ = ui::ImageView::create(gfx::Rect(68, 0, 22, 20));
  tagView_->setImage(gfx::Image::named("main_page_pk_tag"));
  tagView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  statusView_->addSubview(tagView_);
  addSubview(statusView_);
}

// Half of what the gap leaves: 300 wide with a gap of 10 gives 0 to 145 here and 155 to 300 in
// rightRect. The gap is read at the time of the call, so setGap by itself moves nothing that
// already has a frame.
gfx::Rect PKPreview::leftRect() const {
  const gfx::Size size = bounds().size;
  return gfx::Rect(0, 0, (size.width - gap_) / 2, size.height);
}

gfx::Rect PKPreview::rightRect() const {
  const gfx::Size size = bounds().size;
  return gfx::Rect((size.width + gap_) / 2, 0, (size.width - gap_) / 2, size.height);
}

std::shared_ptr<ui::ImageView> PKPreview::makeHalf(const gfx::Rect& frame, int grey) {
  auto half = ui::ImageView::create(frame);
  half->setUserInteractionEnabled(true);
  half->setContentMode(ui::ContentMode::ScaleAspectFill);
  half->setClipsToBounds(true);
  half->layer().setBorderWidth(1);
  half->layer().setBorderColor(gfx::Color::fromRGB255(grey, grey, grey));
  // Index 0 keeps a half beneath the strip and the heart even when it is made long after them.
  insertSubview(half, 0);
  return half;
}

void PKPreview::updateLeftWithURL(const std::string& url) {
  if (!leftImageView_) leftImageView_ = makeHalf(leftRect(), 215);
  ButtonImageLoader::setImageWithURL(*leftImageView_, url, nullptr);
}

ui::ImageView& PKPreview::rightImageView() {
  if (!rightImageView_) rightImageView_ = makeHalf(rightRect(), 207);
  return *rightImageView_;
}

void PKPreview::updateRightWithURL(const std::string& url) {
  ui::ImageView& right = rightImageView();
  // Takes away the grey ground that updateRightWithNoChallenger leaves on the same view.
  right.setBackgroundColor(gfx::Color::clear());
  ButtonImageLoader::setImageWithURL(right, url, nullptr);
  // The half may have been made under another gap or size, so its frame is worked out again.
  right.setFrame(rightRect());
  if (pkImageView_) pkImageView_->setHidden(true);
}

void PKPreview::updateRightWithNoChallenger(bool ended) {
  ui::ImageView& right = rightImageView();
  if (!pkImageView_) {
    pkImageView_ = ui::ImageView::create(gfx::Rect(0, 0, kMarkSide, kMarkSide));
    pkImageView_->setUserInteractionEnabled(true);
    pkImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    pkImageView_->setClipsToBounds(true);
    // As a child of the right half, the mark is clipped by it, and its centre below is in the
    // half's own coordinates.
    right.addSubview(pkImageView_);
  }
  pkImageView_->setImage(gfx::Image::named(ended ? "pk_end_no_challenger" : "pk_challenge"));
  pkImageView_->setHidden(false);
  const gfx::Size half = right.bounds().size;
  pkImageView_->setCenter(gfx::Point(half.width / 2, half.height / 2));
  // A pending load of an earlier challenger must not cover the mark.
  ButtonImageLoader::setImageWithURL(right, std::string(), nullptr);
  // Drops a challenger's picture that has already arrived, which would otherwise stay behind the
  // mark and cover the grey.
  right.setImage(nullptr);
  right.setBackgroundColor(gfx::Color::fromRGB255(130, 130, 130));
}

void PKPreview::updateStatus(const std::string& status) { statusLabel_->setText(status); }

void PKPreview::addBreakView() {
  // Done ahead of the early return, so a repeated call still hides the strip but adds no second
  // heart.
  statusBgView_->setAlpha(0);
  tagView_->setAlpha(0);
  statusLabel_->setAlpha(0);
  if (breakView_) return;
  breakView_ = ui::ImageView::create(gfx::Rect(0, 0, 26, 23));
  breakView_->setImage(gfx::Image::named("activity_break_love_image"));
  addSubview(breakView_);
  // The heart has a size but no place yet; layoutSubviews centres it.
  setNeedsLayout();
}

void PKPreview::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Size size = bounds().size;
  const gfx::Rect strip(0, size.height - kStripHeight, size.width, kStripHeight);
  statusBgView_->setFrame(strip);
  statusView_->setFrame(strip);
  // The label widens with the strip; the tag keeps its right margin (90 - 68 - 22 of 90 wide).
  statusLabel_->setFrame(gfx::Rect(10, 0, std::max(80.0, size.width - 85), kStripHeight));
  // Label and tag end at the same x: at 320 wide both reach 245. At 165 or less both stop at their
  // minimum and end at 90.
  tagView_->setFrame(gfx::Rect(std::max(68.0, size.width - 97), 0, 22, 20));
  if (breakView_) breakView_->setCenter(gfx::Point(size.width / 2, size.height - 15));
}
