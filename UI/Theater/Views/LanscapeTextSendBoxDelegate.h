// What the landscape message box tells the overlay that holds it.
#pragma once

#include <string>

class SendMessageBoxLanscape;

class LanscapeTextSendBoxDelegate {
 public:
  virtual ~LanscapeTextSendBoxDelegate() = default;
  // Place the box at (0, overlay height - bar height + offset): a negative offset lifts it, the
  // bar's height puts it just below the visible area.
  virtual void didChangeStateWithOffset(SendMessageBoxLanscape& box, float offset) = 0;
  // The text to send, unchecked (possibly empty).
  virtual void sendText(SendMessageBoxLanscape& box, const std::string& text) = 0;
};
