#include "UI/Credits/Views/CreditsLevelView.h"

#include <algorithm>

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

void CreditsLevelView::didInit() {
  ui::View::didInit();
  auto track = ui::ImageView::create(gfx::Image::named("credits_level_background"));
  const gfx::Size size = track->frame().size;
  addSubview(track);
  clipView_ = ui::View::create(gfx::Rect(0, 0, size.width, size.height));
  clipView_->setClipsToBounds(true);
  bar_ = ui::ImageView::create(gfx::Image::named("credits_level_bar"));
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

void CreditsLevelView::setPercent(double percent) {
  const double p = std::clamp(percent, 0.0, 1.0);
  const gfx::Size bar = bar_->frame().size;
  clipView_->setFrame(gfx::Rect(0, 0, bar.width * p, bar.height));
}

void CreditsLevelView::setTitle(const std::string& title) { leveltitle_->setText(title); }
