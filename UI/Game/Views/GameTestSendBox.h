// GameTestSendBox: the chat input bar cut down for test comments: the emoji button, the text
// field and a "发送" button; no voice button and no attachment panel.
#pragma once

#include <memory>

#include "UI/PersonalMessage/Views/SendMessageBox.h"

namespace ui {
class Button;
}

class GameTestSendBox : public SendMessageBox {
  BASE_DECLARE_CLASS(GameTestSendBox)

 public:
  static constexpr const char* kSendTitle = "发送";

  GameTestSendBox();
  explicit GameTestSendBox(const gfx::Rect& frame);
  ~GameTestSendBox() override;
  static std::shared_ptr<GameTestSendBox> create(const gfx::Rect& frame);

  void changeLayout() override;
  // The send button: nothing for a blank input.
  void sendMessage() override;
  using SendMessageBox::sendMessage;  // a text view's send stays the box's

  ui::Button* sendBtn() const { return sendBtn_.get(); }

 private:
  std::shared_ptr<ui::Button> sendBtn_;
};
