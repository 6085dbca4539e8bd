/*
 * Builds the badge as a nest of views, with the label inside the disc and the disc inside the
 * ball, so the disc's alpha alone shows or hides the number. The views are made in didInit, and
 * loadData and isHindeNumber use them without a check, so neither may be called before it has run.
 */
#include "UI/Space/Views/XiuQiuView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(XiuQiuView, ui::View)

XiuQiuView::XiuQiuView() = default;
XiuQiuView::XiuQiuView(const gfx::Rect& frame, std::string luckNumber)
    : ui::View(frame), initialNumber_(std::move(luckNumber)) {}
XiuQiuView::~XiuQiuView() = default;

std::shared_ptr<XiuQiuView> XiuQiuView::create(const gfx::Rect& frame, std::string luckNumber) {
  return base::make<XiuQiuView>(frame, std::move(luckNumber));
}

void XiuQiuView::didInit() {
  ui::View::didInit();
  setUserInteractionEnabled(false);
  bollView_ = ui::ImageView::create(gfx::Rect(1, 0, kBallSide, kBallSide));
  bollView_->setImage(gfx::Image::named("activity_xiuqiu"));
  bollView_->setBackgroundColor(gfx::Color::clear());
  addSubview(bollView_);

  // The disc sits a little left of the ball's centre, over its open face.
  luckNumberBg_ = ui::ImageView::create(gfx::Rect(0, 0, kNumberSide, kNumberSide));
  luckNumberBg_->setImage(gfx::Image::named("activity_xiuqiu_number_bg2"));
  // In the ball's own coordinates: the centre is (17, 20), so the disc covers x 7 to 27 and y 10
  // to 30.
  luckNumberBg_->setCenter(gfx::Point(kBallSide / 2 - 3, kBallSide / 2));
  luckNumberBg_->setAlpha(0);
  bollView_->addSubview(luckNumberBg_);

  luckyNum_ = ui::Label::create(luckNumberBg_->bounds());
  luckyNum_->setBackgroundColor(gfx::Color::clear());
  luckyNum_->setTextAlignment(gfx::TextAlignment::Center);
  luckyNum_->setTextColor(gfx::Color::white());
  luckNumberBg_->addSubview(luckyNum_);

  // The constructor's number waits until here because the disc and label exist only now.
  if (!initialNumber_.empty()) loadData(initialNumber_);
}

void XiuQiuView::loadData(const std::string& number) {
  isHindeNumber(false);
  luckyNum_->setText(number);
}

void XiuQiuView::isHindeNumber(bool hide) { luckNumberBg_->setAlpha(hide ? 0 : 1); }
