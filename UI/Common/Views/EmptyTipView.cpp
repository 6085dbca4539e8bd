#include "UI/Common/Views/EmptyTipView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(EmptyTipView, ui::View)

namespace {

constexpr double kTextTop = 20;
constexpr double kTextHeight = 60;
constexpr double kButtonWidth = 120;
constexpr double kButtonHeight = 36;

}  // namespace

EmptyTipView::EmptyTipView() = default;
EmptyTipView::EmptyTipView(const gfx::Rect& frame) : ui::View(frame) {}
EmptyTipView::~EmptyTipView() = default;

std::shared_ptr<EmptyTipView> EmptyTipView::create(const gfx::Rect& frame) { return base::make<EmptyTipView>(frame); }

void EmptyTipView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  topLine_ = ui::View::create();
  topLine_->setBackgroundColor(gfx::Color::fromRGB255(220, 220, 220));
  topLine_->setHidden(true);
  addSubview(topLine_);

  label_ = ui::Label::create();
  label_->setNumberOfLines(0);
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setFont(gfx::Font::systemFont(14));
  label_->setTextColor(gfx::Color::gray());
  label_->setBackgroundColor(gfx::Color::clear());
  addSubview(label_);

  btn_ = ui::Button::create();
  btn_->titleLabel()->setFont(gfx::Font::systemFont(15));
  btn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  btn_->setBackgroundColor(gfx::Color::fromRGB255(236, 126, 74));
  btn_->layer().setCornerRadius(5);
  addSubview(btn_);
}

void EmptyTipView::showTopLine(bool show) { topLine_->setHidden(!show); }

bool EmptyTipView::topLineShown() const { return !topLine_->isHidden(); }

void EmptyTipView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  topLine_->setFrame(gfx::Rect(0, 0, w, 1));
  label_->setFrame(gfx::Rect(10, kTextTop, w - 20, kTextHeight));
  btn_->setFrame(gfx::Rect((w - kButtonWidth) / 2, kTextTop + kTextHeight + 10, kButtonWidth, kButtonHeight));
}
