#include "UI/Common/Views/UICreditsNumberView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(UICreditsNumberView, ui::View)

UICreditsNumberView::UICreditsNumberView() = default;
UICreditsNumberView::UICreditsNumberView(const gfx::Rect& frame, int number)
    : ui::View(frame), number_(number) {}
UICreditsNumberView::~UICreditsNumberView() = default;

std::shared_ptr<UICreditsNumberView> UICreditsNumberView::create(const gfx::Rect& frame, int number) {
  return base::make<UICreditsNumberView>(frame, number);
}

void UICreditsNumberView::didInit() {
  ui::View::didInit();
  icon_ = ui::ImageView::create(gfx::Image::named("space_redits_add"));
  gfx::Rect icon = icon_->frame();
  icon.origin.x = 5;
  icon_->setFrame(icon);
  addSubview(icon_);
  label_ = ui::Label::create(gfx::Rect(icon.maxX(), icon.minY(), 30, icon.height()));
  label_->setFont(gfx::Font::boldSystemFont(10.5));
  // A grey deep enough to read on the white rows it counts on.
  label_->setTextColor(gfx::Color::fromRGB255(118, 118, 118));
  label_->setBackgroundColor(gfx::Color::clear());
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setText(base::format("%d", number_));
  addSubview(label_);
  setFrame(gfx::Rect(0, 0, label_->frame().maxX(), icon.height()));
  setCredits(number_);
}

void UICreditsNumberView::setCredits(int credits) {
  number_ = credits;
  label_->setText(base::format("%d", credits));
}
