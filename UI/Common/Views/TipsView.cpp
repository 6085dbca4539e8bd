#include "UI/Common/Views/TipsView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(TipsView, ui::View)

TipsView::TipsView() = default;
TipsView::TipsView(const gfx::Rect& frame) : ui::View(frame) {}
TipsView::~TipsView() = default;

std::shared_ptr<TipsView> TipsView::create(const gfx::Rect& frame) {
  return base::make<TipsView>(frame);
}

void TipsView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(37, 37, 37));
  setAlpha(0.8);
  layer().setCornerRadius(2);
  textLb_ = ui::Label::create();
  textLb_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  textLb_->setTextAlignment(gfx::TextAlignment::Center);
  textLb_->setFont(gfx::Font::systemFont(13.5));
  textLb_->setTextColor(gfx::Color::gray());
  addSubview(textLb_);
}

void TipsView::setTipsStr(const std::string& text) { textLb_->setText(text); }

void TipsView::tipsViewUpAnimation(const std::shared_ptr<TipsView>& view, const gfx::Rect& rect) {
  if (!view) return;
  view->setFrame(gfx::Rect(0, rect.height(), rect.width(), kHeight));
  ui::View::animate(
      kSlideDuration,
      [&] { view->setFrame(gfx::Rect(0, rect.height() - kHeight, rect.width(), kHeight)); },
      [view, rect](bool) { tipsViewDownAnimation(view, rect); });
}

void TipsView::tipsViewDownAnimation(const std::shared_ptr<TipsView>& view, const gfx::Rect& rect) {
  if (!view) return;
  ui::View::animate(
      kSlideDuration, kPause, ui::AnimationOptions(),
      [&] { view->setFrame(gfx::Rect(0, rect.height(), rect.width(), kHeight)); },
      [view](bool) { view->removeFromSuperview(); });
}
