#include "UI/Space/Views/XiuQiuView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(XiuQiuView, ui::View)

XiuQiuView::XiuQiuView() = default;
XiuQiuView::XiuQiuView(const gfx::Rect& frame, std::string luckNumber)
    : ui::View(frame), luckNumber_(std::move(luckNumber)) {}
XiuQiuView::~XiuQiuView() = default;

std::shared_ptr<XiuQiuView> XiuQiuView::create(const gfx::Rect& frame, std::string luckNumber) {
  return base::make<XiuQiuView>(frame, std::move(luckNumber));
}

void XiuQiuView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  ballView_ = ui::ImageView::create(gfx::Image::named("activity_xiuqiu"));
  ballView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(ballView_);
  numberBackground_ = ui::ImageView::create(gfx::Image::named("activity_xiuqiu_number_bg2"));
  addSubview(numberBackground_);
  numberLabel_ = ui::Label::create();
  numberLabel_->setBackgroundColor(gfx::Color::clear());
  numberLabel_->setTextColor(gfx::Color::white());
  numberLabel_->setFont(gfx::Font::boldSystemFont(9));
  numberLabel_->setTextAlignment(gfx::TextAlignment::Center);
  numberLabel_->setAdjustsFontSizeToFitWidth(true);
  addSubview(numberLabel_);
  loadData(luckNumber_);
}

void XiuQiuView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Size size = bounds().size;
  ballView_->setFrame(gfx::Rect(0, 0, size.width * 0.75, size.height * 0.75));
  const gfx::Rect badge(size.width * 0.45, size.height * 0.45, size.width * 0.55,
                        size.height * 0.55);
  numberBackground_->setFrame(badge);
  numberLabel_->setFrame(badge);
}

void XiuQiuView::loadData(const std::string& number) {
  luckNumber_ = number;
  numberLabel_->setText(number);
  isHindeNumber(number.empty());
}

void XiuQiuView::isHindeNumber(bool hide) {
  numberLabel_->setHidden(hide);
  numberBackground_->setHidden(hide);
}
