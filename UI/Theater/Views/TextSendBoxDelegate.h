// What a channel page's chat text box asks of the page.
#pragma once

#include <string>

class TextSendBox;

class TextSendBoxDelegate {
 public:
  virtual ~TextSendBoxDelegate() = default;
  // Send was pressed (the text unchecked: it may be empty).
  virtual void sendText(TextSendBox& box, const std::string& text) = 0;
  // How far the box wants to be lifted: 0 only the bar shows, negative lifts it by that much.
  virtual void didChangeStateWithOffset(TextSendBox& box, float offset) = 0;
};
