/*
 * Shows a request card with an avatar, a title, a text and two buttons over a shade that covers
 * the key window. didInit() builds the card and show() puts the shade in the window, the card in
 * the shade and a tap recognizer on the shade. The accept and reject buttons pass dataDic_ to the
 * delegate and then dismiss the card, while a tap beside the card dismisses it without telling the
 * delegate. The animations and the shade's gradient come from PopUpAnimations.
 */
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/Window.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/PopUpAnimations.h"

BASE_REGISTER_CLASS(AdvanceTabrinAlertVIew, ui::View)

AdvanceTabrinAlertVIew::AdvanceTabrinAlertVIew() = default;
AdvanceTabrinAlertVIew::AdvanceTabrinAlertVIew(const gfx::Rect& frame) : ui::View(frame) {}
AdvanceTabrinAlertVIew::~AdvanceTabrinAlertVIew() = default;

std::shared_ptr<AdvanceTabrinAlertVIew> AdvanceTabrinAlertVIew::create(const gfx::Rect& frame) {
  return base::make<AdvanceTabrinAlertVIew>(frame);
}

std::shared_ptr<AdvanceTabrinAlertVIew> AdvanceTabrinAlertVIew::self() {
  return std::static_pointer_cast<AdvanceTabrinAlertVIew>(shared_from_this());
}

// The card is built here and not in a constructor, because self() needs a shared owner, which does
// not exist yet during construction.
void AdvanceTabrinAlertVIew::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  alter_ = ui::ImageView::create(gfx::Image::named("pm_alterView"));
  addSubview(alter_);

  auto bound = ui::ImageView::create(gfx::Image::named("avatar_bound"));
  const gfx::Size avatar = bound->frame().size;
  avatarButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(15, 15, avatar.width, avatar.height));
  avatarButton_->addSubview(bound);
  alter_->addSubview(avatarButton_);
  // A tilt of pi/16 is 11.25 degrees. It has to be set before the frame is read below, since the
  // pin is placed from the tilted outline.
  avatarButton_->setTransform(gfx::AffineTransform::makeRotation(M_PI / 16));

  // Placed from the tilted avatar's frame, above it.
  const gfx::Rect tilted = avatarButton_->frame();
  auto pin = ui::ImageView::create(gfx::Image::named("pin"));
  const gfx::Size pinSize = pin->frame().size;
  // The pin starts about 71% of the way across the avatar: for a tilted frame at x 10 and 70 wide,
  // 10 + 70 / 1.4 gives 60.
  pin->setFrame(gfx::Rect(tilted.minX() + tilted.width() / 1.4, tilted.minY(), pinSize.width,
                          pinSize.height));
  alter_->addSubview(pin);

  title_ = ui::Label::create(gfx::Rect(74, 23, 190, 30));
  title_->setBackgroundColor(gfx::Color::clear());
  alter_->addSubview(title_);

  content_ = ui::Label::create(gfx::Rect(74, 60, 190, 40));
  content_->setBackgroundColor(gfx::Color::clear());
  content_->setNumberOfLines(3);
  content_->setFont(gfx::Font::systemFont(13));
  content_->setTextColor(gfx::Color::gray());
  alter_->addSubview(content_);

  // The card owns its buttons through alter_, so a strong capture in their actions would form a
  // cycle and the card would never be freed.
  std::weak_ptr<AdvanceTabrinAlertVIew> weak = self();
  auto send = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(150, 120, 120, 40), base::Bundle::localizedString("Accept"),
      ControlAdditions::kBtnOrangeBgImageName);
  alter_->addSubview(send);
  send->addTarget(weak, [weak](ui::Control&) {
    if (auto card = weak.lock()) card->buttonSend();
  }, ui::kControlEventTouchUpInside);
  send_ = send;

  auto reject = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(10, 120, 120, 40), base::Bundle::localizedString("reject"),
      ControlAdditions::kBtnCyanBgImageName);
  alter_->addSubview(reject);
  reject->addTarget(weak, [weak](ui::Control&) {
    if (auto card = weak.lock()) card->buttonCancel();
  }, ui::kControlEventTouchUpInside);
  reject_ = reject;

  const gfx::Size card = alter_->frame().size;
  // Centred across the frame given at creation, but placed down the page by the screen's height,
  // with two thirds of the free space above. A card of 280 by 180 in a frame 320 wide on a screen
  // 480 high lands at x 20 and y (460 - 180) / 1.5, about 187.
  alter_->setFrame(gfx::Rect((frame().width() - card.width) / 2,
                             ((gfx::Screen::height() - 20) - card.height) / 1.5, card.width,
                             card.height));
  setUserInteractionEnabled(true);
  alter_->setUserInteractionEnabled(true);
}

void AdvanceTabrinAlertVIew::show() {
  setNeedsLayout();
  auto window = ui::Application::sharedApplication().keyWindow();
  // Without a key window nothing is shown and no shade or recognizer is made.
  if (!window) return;
  const gfx::Rect bounds = window->bounds();
  auto shade = ui::ImageView::create(bounds);
  shade->setImage(backgroundGradientImageWithSize(bounds.size));
  shade->setUserInteractionEnabled(true);
  window->addSubview(shade);
  shade->addSubview(self());
  // The window holds the shade and the shade holds the card, so the card keeps only a weak pointer
  // back; a strong one would be a cycle.
  shade_ = shade;
  std::weak_ptr<AdvanceTabrinAlertVIew> weak = self();
  tap_ = base::make<ui::TapGestureRecognizer>();
  tap_->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
    if (auto card = weak.lock()) card->cancelView(recognizer);
  });
  // This shared_ptr shares ownership with self() but points at the card's
  // GestureRecognizerDelegate base.
  tap_->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(self(), this));
  shade->addGestureRecognizer(tap_);
  // Runs last because the animation needs the shade, which it reaches through shade_.
  performPresentationAnimation();
}

void AdvanceTabrinAlertVIew::performPresentationAnimation() {
  PopUpAnimations::popIn(*this, shade_.lock().get());
}

void AdvanceTabrinAlertVIew::performDismissalAnimation(int kind) {
  PopUpAnimations::dismiss(self(), shade_.lock(), kind);
}

std::shared_ptr<gfx::Image> AdvanceTabrinAlertVIew::backgroundGradientImageWithSize(
    const gfx::Size& size) {
  return PopUpAnimations::backgroundGradientImageWithSize(size);
}

void AdvanceTabrinAlertVIew::buttonSend() {
  // The delegate may let go of the card during its call; this reference keeps it alive until the
  // dismissal has been started.
  auto hold = self();
  if (auto d = delegate()) d->AcceptClick(dataDic_);
  performDismissalAnimation(PopUpAnimations::kDismissFall);
}

void AdvanceTabrinAlertVIew::buttonCancel() {
  auto hold = self();
  if (auto d = delegate()) d->RejectClick(dataDic_);
  // Runs whether or not a delegate is left, so the card closes in both cases.
  performDismissalAnimation(PopUpAnimations::kDismissFall);
}

// Handles taps anywhere on the shade, measured in the card's own coordinates. With a card of 280
// by 180, a tap at (10, 50) is inside and does nothing, while one at (300, 50) dismisses. The
// comparisons are strict, so a tap exactly on the edge counts as outside.
void AdvanceTabrinAlertVIew::cancelView(ui::GestureRecognizer& recognizer) {
  const gfx::Point p = recognizer.locationInView(alter_.get());
  const gfx::Size card = alter_->frame().size;
  if (p.x > 0 && p.x < card.width && p.y > 0 && p.y < card.height) return;
  performDismissalAnimation(PopUpAnimations::kDismissShrink);
}

bool AdvanceTabrinAlertVIew::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  // Leaves touches on a button to that button, so the shade's recognizer does not compete with
  // accept and reject. Any other view, or none, lets the recognizer have the touch, and
  // cancelView() then decides by position.
  return !dynamic_cast<ui::Button*>(touch.view());
}
