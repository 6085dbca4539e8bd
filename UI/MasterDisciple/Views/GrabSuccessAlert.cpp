/*
 * Shows a card whose height follows from its tip text. didInit builds the views once, setUser
 * writes and measures the tip, and layoutSubviews reads the measured frame to place the buttons
 * and centre the card. Because of this chain, a change of text has to go through setUser, which
 * asks for a new layout. Both buttons close the alert; the chat button first hands the user to the
 * delegate.
 */
#include "UI/MasterDisciple/Views/GrabSuccessAlert.h"

#include <cmath>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GrabSuccessAlert, BaseAlertView)

namespace {

constexpr double kTextTop = 20;
constexpr double kButtonGap = 15;
constexpr double kButtonWidth = 96;
constexpr double kButtonHeight = 30;
constexpr double kBottomPadding = 20;
// The two buttons inside the card: "征服TA" stands at x 190 of a 320-point screen.
constexpr double kCardX = (320 - GrabSuccessAlert::kCardWidth) / 2;
// kCardX is (320 - 286) / 2 = 17, so this is 190 - 17 = 173 in the card's own coordinates.
constexpr double kChatX = 190 - kCardX;
// Mirrors the chat button: 286 - 173 - 96 = 17 points from the left edge, the same gap that the
// chat button, ending at 269, leaves on the right.
constexpr double kContinueX = GrabSuccessAlert::kCardWidth - kChatX - kButtonWidth;

}  // namespace

GrabSuccessAlert::GrabSuccessAlert() = default;
GrabSuccessAlert::GrabSuccessAlert(const gfx::Rect& frame) : BaseAlertView(frame) {}
GrabSuccessAlert::~GrabSuccessAlert() = default;

void GrabSuccessAlert::didInit() {
  BaseAlertView::didInit();
  setBackgroundColor(gfx::Color::clear());
  auto card = gfx::Image::named("grab_disciple_alert_bg");
  // Stretching from the middle keeps the corners of the picture undistorted at whatever height the
  // card gets; a picture that fails to load is passed on as null.
  if (card) card = card->stretchable(std::floor(card->size().width / 2), std::floor(card->size().height / 2));
  contentView_ = ui::ImageView::create(card);
  contentView_->setUserInteractionEnabled(true);
  addSubview(contentView_);
  setAlert(contentView_);

  // The height stays 0 until setUser measures a text; the width is fixed, so only the height
  // varies.
  tipLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect((kCardWidth - kTextWidth) / 2, kTextTop, kTextWidth, 0));
  tipLabel_->setFont(gfx::Font::systemFont(14));
  tipLabel_->setTextColor(gfx::Color::darkGray());
  tipLabel_->setBackgroundColor(gfx::Color::clear());
  contentView_->addSubview(tipLabel_);

  // The alert owns the buttons, so their handlers hold it weakly; a strong capture would make a
  // cycle that keeps both alive. shared_from_this also requires that a shared_ptr already owns the
  // alert when didInit runs.
  std::weak_ptr<GrabSuccessAlert> weak = std::static_pointer_cast<GrabSuccessAlert>(shared_from_this());
  continueButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(kContinueX, 0, kButtonWidth, kButtonHeight), "继续抢",
                                                               ControlAdditions::kBtnOrangeBgImageName);
  continueButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto alert = weak.lock()) alert->actionContinue();
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(continueButton_);
  chatButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(kChatX, 0, kButtonWidth, kButtonHeight), "征服TA",
                                                           ControlAdditions::kBtnCyanBgImageName);
  chatButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto alert = weak.lock()) alert->actionChat();
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(chatButton_);
}

// Stacks from the tip downwards: a tip 60 points high ends at 80, the buttons start at 95 and the
// card is 95 + 30 + 20 = 145 points high.
void GrabSuccessAlert::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  const gfx::Rect text = tipLabel_->frame();
  const double buttonsY = text.maxY() + kButtonGap;
  for (auto* button : {continueButton_.get(), chatButton_.get()}) {
    button->setFrame(gfx::Rect(button->frame().minX(), buttonsY, kButtonWidth, kButtonHeight));
  }
  const double height = buttonsY + kButtonHeight + kBottomPadding;
  const gfx::Rect box = bounds();
  contentView_->setFrame(gfx::Rect(std::floor((box.width() - kCardWidth) / 2), std::floor((box.height() - height) / 2),
                                   kCardWidth, height));
}

std::string GrabSuccessAlert::shortName(const std::string& name) {
  return base::cutToUtf16LimitWithEllipsis(name, kNameLimit, kNameLimit);
}

void GrabSuccessAlert::setUser(std::shared_ptr<UserInfo> user) {
  if (!user || user == user_) return;
  user_ = std::move(user);
  // The name is the user's own text: cut first, then escaped so it never becomes markup.
  const std::string markup = base::format(kTipFormat, base::escapeHtml(shortName(user_->displayName())));
  tipLabel_->setContentStr(markup);
  tipLabel_->setText(TTTabrinStyledTextLabel::textFromXHTML(markup));
  // The 1000 points only leave the height open; rounding the result up keeps the last line from
  // losing a fraction of a point.
  const gfx::Size fit = tipLabel_->sizeThatFits(gfx::Size(kTextWidth, 1000));
  tipLabel_->setFrame(gfx::Rect(tipLabel_->frame().minX(), kTextTop, kTextWidth, std::ceil(fit.height)));
  setNeedsLayout();
}

void GrabSuccessAlert::actionContinue() { dismissView(); }

void GrabSuccessAlert::actionChat() {
  // The delegate is held weakly, so it may be gone by now; the alert is then dismissed without a
  // chat.
  if (auto target = delegate()) target->chatWithUser(user_);
  dismissView();
}
