#include "UI/Xiuqiu/Views/BollGettedView.h"

#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Xiuqiu/Views/BollGettedViewDelegate.h"

BASE_REGISTER_CLASS(BollGettedView, ui::View)

namespace {

constexpr double kBollGettedBandHeight = 50;
constexpr double kBollGettedBallWidth = 80;
constexpr double kBollGettedBallHeight = 120;
constexpr double kBollGettedButtonWidth = 160;
constexpr double kBollGettedButtonHeight = 40;

std::shared_ptr<ui::Label> bollGettedLabel(const gfx::Rect& frame, double size, const gfx::Color& colour, bool bold) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
  label->setTextColor(colour);
  return label;
}

}  // namespace

BollGettedView::BollGettedView() = default;
BollGettedView::BollGettedView(const gfx::Rect& frame, int number, int credit,
                               std::shared_ptr<DMPersonalSpace> bollSpace)
    : ui::View(frame), number_(number), credit_(credit), bollSpace_(std::move(bollSpace)) {}
BollGettedView::~BollGettedView() = default;

void BollGettedView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  const double h = bounds().height();
  const gfx::Color red = gfx::Color::fromRGB255(214, 48, 49);

  auto panel = ui::View::create(gfx::Rect(0, 0, w, h));
  panel->setBackgroundColor(gfx::Color::fromRGB255(255, 251, 255));
  panel->layer().setCornerRadius(8);
  panel->layer().setBorderWidth(1);
  panel->layer().setBorderColor(gfx::Color::fromRGB255(231, 227, 231));
  panel->setClipsToBounds(true);
  addSubview(panel);

  auto band = ui::View::create(gfx::Rect(0, 0, w, kBollGettedBandHeight));
  band->setBackgroundColor(red);
  panel->addSubview(band);
  auto title = bollGettedLabel(gfx::Rect(0, 0, w, kBollGettedBandHeight), 18, gfx::Color::white(), true);
  title->setText(kTitle);
  band->addSubview(title);

  // The ball with the lucky number on it, drawn as the post's header draws it.
  auto ball = ui::ImageView::create(gfx::Rect((w - kBollGettedBallWidth) / 2, kBollGettedBandHeight + 12, kBollGettedBallWidth, kBollGettedBallHeight));
  ball->setImage(gfx::Image::named("activity_xiuqiu"));
  ball->setContentMode(ui::ContentMode::ScaleAspectFit);
  panel->addSubview(ball);
  auto badge = ui::ImageView::create(gfx::Rect(kBollGettedBallWidth / 2 - 20, kBollGettedBallHeight / 2 - 22, 40, 40));
  badge->setImage(gfx::Image::named("activity_xiuqiu_number_bg2"));
  ball->addSubview(badge);
  auto onBall = bollGettedLabel(badge->bounds(), 16, gfx::Color::white(), true);
  onBall->setText(std::to_string(number_));
  badge->addSubview(onBall);

  const double textTop = kBollGettedBandHeight + 12 + kBollGettedBallHeight + 8;
  numberLabel_ = bollGettedLabel(gfx::Rect(10, textTop, w - 20, 22), 16, gfx::Color::fromRGB255(85, 85, 85), false);
  numberLabel_->setText(base::format("你的幸运数字：%d", number_));
  panel->addSubview(numberLabel_);
  creditLabel_ = bollGettedLabel(gfx::Rect(10, textTop + 26, w - 20, 22), 16, red, true);
  creditLabel_->setText(base::format("获得%d积分", credit_));
  panel->addSubview(creditLabel_);

  writeButton_ = ui::Button::create(ui::ButtonType::Custom,
                                    gfx::Rect((w - kBollGettedButtonWidth) / 2, h - kBollGettedButtonHeight - 16, kBollGettedButtonWidth, kBollGettedButtonHeight));
  if (auto picture = gfx::Image::named("common_btn_cyan")) {
    writeButton_->setBackgroundImage(picture->resizable(gfx::EdgeInsets(10, 10, 10, 10)), ui::kControlStateNormal);
  } else {
    writeButton_->setBackgroundColor(gfx::Color::fromRGB255(38, 166, 190));
  }
  if (auto picture = gfx::Image::named("common_btn_cyan_touch")) {
    writeButton_->setBackgroundImage(picture->resizable(gfx::EdgeInsets(10, 10, 10, 10)),
                                     ui::kControlStateHighlighted);
  }
  writeButton_->setTitle(kButtonTitle, ui::kControlStateNormal);
  writeButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  writeButton_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  std::weak_ptr<BollGettedView> weakSelf = std::static_pointer_cast<BollGettedView>(shared_from_this());
  writeButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto view = weakSelf.lock()) view->actionWriteCouplePost();
  }, ui::kControlEventTouchUpInside);
  panel->addSubview(writeButton_);
}

void BollGettedView::show() {
  setHidden(false);
  setAlpha(0);
  std::weak_ptr<BollGettedView> weakSelf = std::static_pointer_cast<BollGettedView>(shared_from_this());
  ui::View::animate(kShowDuration, [weakSelf] {
    if (auto view = weakSelf.lock()) view->setAlpha(1);
  });
}

void BollGettedView::actionWriteCouplePost() {
  // Keep the pop-up alive until the delegate has been told, whoever else held it.
  auto keep = shared_from_this();
  removeFromSuperview();
  if (auto delegate = delegate_.lock()) delegate->BollGetted();
}
