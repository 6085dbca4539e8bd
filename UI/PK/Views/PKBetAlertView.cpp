#include "UI/PK/Views/PKBetAlertView.h"

#include <limits>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(PKBetAlertView, MaskView)

namespace {

const gfx::Color kBetChosenColor = gfx::Color::fromRGB255(0xF0, 0x8A, 0x24);
const gfx::Color kBetPlainColor = gfx::Color::fromRGB255(0xE4, 0xE4, 0xE4);
const gfx::Color kBetPlainTextColor = gfx::Color::fromRGB255(0x55, 0x55, 0x55);

std::shared_ptr<ui::Button> betChoiceButton(const std::string& title) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect());
  button->setTitle(title, ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::boldSystemFont(15));
  button->layer().setCornerRadius(4);
  return button;
}

void paintBetChoice(ui::Button& button, bool chosen) {
  button.setBackgroundColor(chosen ? kBetChosenColor : kBetPlainColor);
  button.setTitleColor(chosen ? gfx::Color::white() : kBetPlainTextColor, ui::kControlStateNormal);
}

}  // namespace

PKBetAlertView::PKBetAlertView() = default;
PKBetAlertView::PKBetAlertView(const gfx::Rect& frame, bool withActionButton) : MaskView(frame, withActionButton) {}
PKBetAlertView::~PKBetAlertView() = default;

std::shared_ptr<PKBetAlertView> PKBetAlertView::create(const gfx::Rect& frame, bool withActionButton) {
  return base::make<PKBetAlertView>(frame, withActionButton);
}

void PKBetAlertView::didInit() {
  MaskView::didInit();
  std::weak_ptr<PKBetAlertView> weak = std::static_pointer_cast<PKBetAlertView>(shared_from_this());
  for (std::size_t i = 0; i < kAmounts.size(); ++i) {
    amountButtons_[i] = betChoiceButton(std::to_string(kAmounts[i]));
    amountButtons_[i]->addTarget(weak, [weak, i](ui::Control&) {
      if (auto self = weak.lock()) self->chooseAmountAt(i);
    }, ui::kControlEventTouchUpInside);
    contentView_->addSubview(amountButtons_[i]);
  }
  amountField_ = ui::TextField::create();
  amountField_->setBackgroundColor(gfx::Color::white());
  amountField_->setFont(gfx::Font::systemFont(15));
  amountField_->setPlaceholder("输入下注积分");
  amountField_->setKeyboardType(ui::KeyboardType::NumberPad);
  amountField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  amountField_->layer().setBorderWidth(1);
  amountField_->layer().setBorderColor(kBetPlainColor);
  amountField_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->markChoices();
  }, ui::kControlEventEditingChanged);
  contentView_->addSubview(amountField_);

  ownerButton_ = betChoiceButton(kOwnerTitle);
  challengerButton_ = betChoiceButton(kChallengerTitle);
  ownerButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->setBetOnOwner(true);
  }, ui::kControlEventTouchUpInside);
  challengerButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->setBetOnOwner(false);
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(ownerButton_);
  contentView_->addSubview(challengerButton_);
  contentView_->setUserInteractionEnabled(true);
  contentLabel().setHidden(true);
  markChoices();
}

void PKBetAlertView::setShouldBetOnWhich(bool ask) {
  shouldBetOnWhich_ = ask;
  setNeedsLayout();
}

void PKBetAlertView::setBetOnOwner(bool onOwner) {
  betOnOwner_ = onOwner;
  markChoices();
}

void PKBetAlertView::chooseAmountAt(std::size_t index) {
  if (index >= kAmounts.size()) return;
  amountField_->setText(std::to_string(kAmounts[index]));
  markChoices();
}

std::optional<std::int64_t> PKBetAlertView::typedAmount() const {
  const std::string& text = amountField_->text();
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const std::size_t end = text.find_last_not_of(' ');
  std::int64_t value = 0;
  for (std::size_t i = begin; i <= end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return 0;
    // A number too long for the credits saturates; the server judges what it can pay.
    if (value > (std::numeric_limits<std::int32_t>::max() - (c - '0')) / 10) {
      value = std::numeric_limits<std::int32_t>::max();
      continue;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

void PKBetAlertView::markChoices() {
  const auto amount = typedAmount();
  for (std::size_t i = 0; i < kAmounts.size(); ++i)
    if (amountButtons_[i]) paintBetChoice(*amountButtons_[i], amount && *amount == kAmounts[i]);
  if (ownerButton_) paintBetChoice(*ownerButton_, betOnOwner_);
  if (challengerButton_) paintBetChoice(*challengerButton_, !betOnOwner_);
}

double PKBetAlertView::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width();
  const double inner = width - 2 * kMargin;
  const double buttonWidth = (inner - 2 * kMargin) / 3;
  double y = kMargin + 5;
  for (std::size_t i = 0; i < kAmounts.size(); ++i)
    amountButtons_[i]->setFrame(gfx::Rect(kMargin + i * (buttonWidth + kMargin), y, buttonWidth, kRowHeight));
  y += kRowHeight + kMargin;
  amountField_->setFrame(gfx::Rect(kMargin, y, inner, kRowHeight));
  y += kRowHeight + kMargin;
  ownerButton_->setHidden(!shouldBetOnWhich_);
  challengerButton_->setHidden(!shouldBetOnWhich_);
  if (shouldBetOnWhich_) {
    const double half = (inner - kMargin) / 2;
    ownerButton_->setFrame(gfx::Rect(kMargin, y, half, kRowHeight));
    challengerButton_->setFrame(gfx::Rect(kMargin + half + kMargin, y, half, kRowHeight));
    y += kRowHeight + kMargin;
  }
  return y + 5;
}

void PKBetAlertView::buttonSend() {
  const auto amount = typedAmount();
  if (!amount) {
    TabrinToast::show(kEmptyToast);
    return;
  }
  if (*amount < kMinimumBet) {
    TabrinToast::show(kTooLowToast);
    return;
  }
  base::Value data = base::Value::dictionary({{kScoreKey, base::Value(static_cast<long long>(*amount))}});
  if (shouldBetOnWhich_) data.set(kOnOwnerKey, base::Value(betOnOwner_));
  setDataDic(std::move(data));
  amountField_->resignFirstResponder();
  MaskView::buttonSend();
}
