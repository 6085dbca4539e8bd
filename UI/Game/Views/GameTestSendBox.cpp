#include "UI/Game/Views/GameTestSendBox.h"

#include "Platform/Kit/Button.h"

BASE_REGISTER_CLASS(GameTestSendBox, SendMessageBox)

GameTestSendBox::GameTestSendBox() = default;
GameTestSendBox::GameTestSendBox(const gfx::Rect& frame) : SendMessageBox(frame) {}
GameTestSendBox::~GameTestSendBox() = default;
std::shared_ptr<GameTestSendBox> GameTestSendBox::create(const gfx::Rect& frame) {
  return base::make<GameTestSendBox>(frame);
}
void GameTestSendBox::changeLayout() {}
void GameTestSendBox::sendMessage() { SendMessageBox::sendMessage(); }
