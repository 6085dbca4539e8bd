/*
 * Lays out the bind prompt once in didInit; setWeiboType then only swaps the button's picture.
 * didInit has to come first, because it creates that button.
 */
#include "UI/Recommend/Views/BindFooterView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Settings/ThirdPartyBindView.h"

BASE_REGISTER_CLASS(BindFooterView, ui::View)

BindFooterView::BindFooterView() = default;
BindFooterView::BindFooterView(const gfx::Rect& frame) : ui::View(frame) {}
BindFooterView::~BindFooterView() = default;

void BindFooterView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  bindBtn_ = ThirdPartyBindView::addBindGround(*this);

  const gfx::Color grey = gfx::Color::fromRGB255(173, 173, 173);
  constexpr double kInset = 30;
  constexpr double kGap = 100;
  // The lines share what the insets and the caption's gap leave. At width 320 each is (320 - 60 -
  // 100) / 2 = 80 wide, at x 30 and 210, with the caption between them from 110 to 210.
  const double lineWidth = (w - 2 * kInset - kGap) / 2;
  for (double x : {kInset, kInset + lineWidth + kGap}) {
    // 7 points down puts the line at the middle of the 15-point caption.
    auto line = ui::View::create(gfx::Rect(x, kCaptionTop + 7, lineWidth, 1));
    line->setBackgroundColor(grey);
    addSubview(line);
  }
  captionLabel_ = ui::Label::create(gfx::Rect(kInset + lineWidth, kCaptionTop, kGap, 15));
  captionLabel_->setText(kCaption);
  captionLabel_->setTextAlignment(gfx::TextAlignment::Center);
  captionLabel_->setFont(gfx::Font::systemFont(10));
  captionLabel_->setTextColor(grey);
  captionLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(captionLabel_);
}

void BindFooterView::setWeiboType(int type) {
  // An unknown service has no picture, and the button keeps the one it has.
  if (const char* picture = ThirdPartyBindView::servicePicture(type)) bindBtn_->setBackgroundImage(gfx::Image::named(picture), ui::kControlStateNormal);
}
