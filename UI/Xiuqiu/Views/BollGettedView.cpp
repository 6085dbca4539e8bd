/*
 * Builds a caught-ball pop-up from values fixed at construction and reports its single button to a
 * weakly held delegate. The four-argument constructor stores the catch number, the credits and the
 * thrower's name and sets filled_, and didInit lays out fixed frames from those values and the
 * current bounds. The button's handler goes through actionDone, which closes the pop-up before the
 * delegate hears of it.
 */
#include "UI/Xiuqiu/Views/BollGettedView.h"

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

BASE_REGISTER_CLASS(BollGettedView, BaseAlertView)

namespace {

constexpr double kBollGettedBadgeSide = 60;
constexpr double kBollGettedButtonWidth = 120;
constexpr double kBollGettedButtonHeight = 32;

}  // namespace

BollGettedView::BollGettedView() = default;
BollGettedView::BollGettedView(const gfx::Rect& frame) : BaseAlertView(frame) {}
// Only this constructor sets filled_, so the other two give a pop-up whose didInit stops after the
// base setup and leaves the label and button pointers null. A null post gives an empty thrower
// name.
BollGettedView::BollGettedView(const gfx::Rect& frame, int number, int credit,
                               const std::shared_ptr<DMPersonalSpace>& bollSpace)
    : BaseAlertView(frame), filled_(true), number_(number), credit_(credit),
      throwerName_(bollSpace ? bollSpace->name : std::string()) {}
BollGettedView::~BollGettedView() = default;

void BollGettedView::didInit() {
  BaseAlertView::didInit();
  if (!filled_) return;
  const double w = bounds().width();
  const double h = bounds().height();
  setBackgroundColor(gfx::Color::clear());
  layer().setCornerRadius(6);
  setClipsToBounds(true);

  auto picture = ui::ImageView::create(gfx::Rect(0, 0, w, kPictureHeight));
  picture->setImage(gfx::Image::named("bollgetted.jpg"));
  picture->setBackgroundColor(gfx::Color::clear());
  addSubview(picture);

  // The frame is in the picture's coordinates, since the badge is a subview of the picture. A
  // radius of 60 / 2 = 30 together with clipping turns the square label into a circle.
  numberLabel_ = ui::Label::create(gfx::Rect(178, 48, kBollGettedBadgeSide, kBollGettedBadgeSide));
  numberLabel_->setText(base::format("%d", number_));
  numberLabel_->setFont(gfx::Font::boldSystemFont(40));
  numberLabel_->setTextAlignment(gfx::TextAlignment::Center);
  numberLabel_->setTextColor(gfx::Color::white());
  numberLabel_->setBackgroundColor(gfx::Color::fromRGB255(124, 50, 26));
  numberLabel_->setAlpha(0.7);
  numberLabel_->layer().setCornerRadius(kBollGettedBadgeSide / 2);
  numberLabel_->setClipsToBounds(true);
  picture->addSubview(numberLabel_);

  tipsLabel_ = ui::Label::create(gfx::Rect(0, kPictureHeight, w, kTipsHeight));
  // The arguments must follow the order of the placeholders in kTipsFormat: credits for %d, then
  // the name for %@. The text holds a line break, so the label needs its line limit lifted with 0.
  tipsLabel_->setText(base::format(kTipsFormat, credit_, throwerName_));
  tipsLabel_->setFont(gfx::Font::systemFont(14));
  tipsLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tipsLabel_->setNumberOfLines(0);
  tipsLabel_->setTextColor(gfx::Color::black());
  tipsLabel_->setBackgroundColor(gfx::Color::white());
  addSubview(tipsLabel_);

  const double textBottom = tipsLabel_->frame().maxY();
  auto divider = ui::ImageView::create(gfx::Rect(0, textBottom, w, 2));
  divider->setImage(gfx::Image::named("activity_break_line_image"));
  divider->setBackgroundColor(gfx::Color::clear());
  addSubview(divider);

  // The footer starts at the same y as the divider, 209 + 60 = 269, and is added after it, so it
  // would cover the line if the divider were not brought to the front again.
  auto footer = ui::View::create(gfx::Rect(0, textBottom, w, h - textBottom));
  footer->setBackgroundColor(gfx::Color::white());
  addSubview(footer);
  bringSubviewToFront(divider.get());

  // Coordinates are relative to the footer. The button spans 15 to 47 there, so the pop-up must be
  // at least 269 + 47 = 316 high or its clipping cuts the button off.
  doneBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((w - kBollGettedButtonWidth) / 2, 15,
                                                                  kBollGettedButtonWidth, kBollGettedButtonHeight));
  doneBtn_->setTitle(kButtonTitle, ui::kControlStateNormal);
  doneBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  doneBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  doneBtn_->setBackgroundImage(gfx::Image::named("find_friend_search"), ui::kControlStateNormal);
  doneBtn_->setBackgroundColor(gfx::Color::clear());
  doneBtn_->setAdjustsImageWhenHighlighted(true);
  // The view owns the button and the button keeps the handler, so a strong capture would form a
  // cycle and neither would be freed.
  std::weak_ptr<BollGettedView> weak = std::static_pointer_cast<BollGettedView>(shared_from_this());
  doneBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto view = weak.lock()) view->actionDone();
  }, ui::kControlEventTouchUpInside);
  footer->addSubview(doneBtn_);
}

void BollGettedView::actionDone() {
  // Keep the pop-up alive until the delegate has been told, whoever else held it.
  // A second tap while the pop-up leaves would open a second editor.
  if (done_) return;
  // The flag is never reset, so one pop-up tells its delegate at most once.
  done_ = true;
  auto keep = shared_from_this();
  dismissView();
  // If the delegate is already gone, the tap just closes the pop-up.
  if (auto delegate = delegate_.lock()) delegate->BollGetted();
}
