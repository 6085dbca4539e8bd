// What the emoji and gift panel asks of the composer or input box that shows it.
#pragma once

#include <string>

class PhizsViews;

class PhizsViewsDelegate {
 public:
  virtual ~PhizsViewsDelegate() = default;
  // A cell was tapped: append `meaning` to the text being written, caret at the end.
  virtual void aPhizMeaning(PhizsViews& panel, const std::string& meaning) {
    (void)panel;
    (void)meaning;
  }
  // The send button was tapped.
  virtual void sendMessage() {}
};
