/*
 * Turns the inherited chat bar into a text-only one: changeLayout hides and moves the base's
 * controls and adds a send button, whose tap runs sendMessage. That stops blank input and leaves
 * the actual sending to the base class.
 */
#include "UI/Game/Views/GameTestSendBox.h"

#include <cmath>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TextView.h"
#include "Toolkit/StringExtends.h"

BASE_REGISTER_CLASS(GameTestSendBox, SendMessageBox)

GameTestSendBox::GameTestSendBox() = default;
GameTestSendBox::GameTestSendBox(const gfx::Rect& frame) : SendMessageBox(frame) {}
GameTestSendBox::~GameTestSendBox() = default;
std::shared_ptr<GameTestSendBox> GameTestSendBox::create(const gfx::Rect& frame) {
  return base::make<GameTestSendBox>(frame);
}

void GameTestSendBox::changeLayout() {
  const double h = frame().height();
  // Comments carry text only: no voice and no media box.
  pttButton()->setAlpha(0);
  arrow()->setAlpha(0);
  emoIconButton()->setFrame(gfx::Rect(3, 0, 45, h));

  // Only x and width change, so the field keeps its height and vertical place. It spans 50 to 240,
  // between the emoji button ending at 48 and the send button starting at 260.
  gfx::Rect field = textBackGoundView()->frame();
  field.origin.x = 50;
  field.size.width = 190;
  textBackGoundView()->setFrame(field);
  if (auto box = gfx::Image::named("pm_inputBox")) {
    textBackGoundView()->setImage(
        box->stretchable(std::trunc(box->size().width / 2), std::trunc(box->size().height / 2)));
  }
  inputTextView()->setFrame(field);

  sendBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(260, 0, 55, h));
  sendBtn_->setTitle(kSendTitle, ui::kControlStateNormal);
  // The box owns the button, so a strong capture would keep both alive. shared_from_this needs a
  // box held by a shared_ptr, as create returns.
  std::weak_ptr<GameTestSendBox> weak = std::static_pointer_cast<GameTestSendBox>(shared_from_this());
  sendBtn_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto self = weak.lock()) self->sendMessage();
      },
      ui::kControlEventTouchUpInside);
  addSubview(sendBtn_);
}

void GameTestSendBox::sendMessage() {
  if (!inputTextView() || StringExtends::isEmpty(inputTextView()->text())) return;
  SendMessageBox::sendMessage();
}
