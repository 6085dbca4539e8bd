// Where the chat input bar hands the typed text when the user presses Return or the emoji
// panel's send button. The bar passes whatever is in the field, blank or not; the target
// decides what to send.
#pragma once

#include <string>

class SendMessageAPIDelegate {
 public:
  virtual ~SendMessageAPIDelegate() = default;
  virtual void sendMessage(const std::string& text) = 0;
};
