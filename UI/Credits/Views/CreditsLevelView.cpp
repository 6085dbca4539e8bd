/*
 * Draws the progress by clipping: the bar picture always has the full width, and a clipping view
 * around it is made percent_ as wide, so the bar is cut off and never squeezed. didInit() stacks
 * track, clipped bar and text in drawing order; layoutSubviews() later fits them to a new frame
 * from the stored fraction.
 */
#include "UI/Credits/Views/CreditsLevelView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CreditsLevelView, ui::View)

CreditsLevelView::CreditsLevelView() = default;
CreditsLevelView::CreditsLevelView(const gfx::Rect& frame) : ui::View(frame) {}
CreditsLevelView::~CreditsLevelView() = default;

std::shared_ptr<CreditsLevelView> CreditsLevelView::create(const gfx::Rect& frame) {
  return base::make<CreditsLevelView>(frame);
}

namespace {

// The track and the bar stretch between their rounded ends.
gfx::ImagePtr stretchable(const char* name) {
  auto picture = gfx::Image::named(name);
  if (!picture) return picture;
  // Half the height covers a round end: a picture 15 points high keeps 7 points on either side,
  // and only the middle stretches.
  const double cap = std::floor(picture->size().height / 2);
  return picture->resizable(gfx::EdgeInsets{0, cap, 0, cap}, gfx::ImageResizingMode::Stretch);
}

}  // namespace

void CreditsLevelView::didInit() {
  ui::View::didInit();
  track_ = ui::ImageView::create(stretchable("credits_level_background"));
  const gfx::Size size = track_->frame().size;
  addSubview(track_);
  clipView_ = ui::View::create(gfx::Rect(0, 0, size.width, size.height));
  clipView_->setClipsToBounds(true);
  bar_ = ui::ImageView::create(stretchable("credits_level_bar"));
  clipView_->addSubview(bar_);
  addSubview(clipView_);
  leveltitle_ = ui::Label::create(gfx::Rect(0, 0, size.width, size.height));
  leveltitle_->setBackgroundColor(gfx::Color::clear());
  leveltitle_->setTextColor(gfx::Color::white());
  leveltitle_->setFont(gfx::Font::systemFont(10.5));
  leveltitle_->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(leveltitle_);
  setFrame(gfx::Rect(frame().origin, size));
}

void CreditsLevelView::layoutSubviews() {
  const gfx::Rect whole = bounds();
  track_->setFrame(whole);
  // The whole width, not the clipped one. At 200 points and a fraction of 0.25 the bar stays 200
  // wide and the clip view shows its first 50.
  bar_->setFrame(whole);
  leveltitle_->setFrame(whole);
  clipView_->setFrame(gfx::Rect(0, 0, whole.width() * percent_, whole.height()));
}

void CreditsLevelView::setPercent(double percent) {
  // Stored after clamping, so layoutSubviews() can multiply by it without a further check.
  percent_ = std::clamp(percent, 0.0, 1.0);
  clipView_->setFrame(gfx::Rect(0, 0, bounds().width() * percent_, bounds().height()));
}

void CreditsLevelView::setTitle(const std::string& title) { leveltitle_->setText(title); }
