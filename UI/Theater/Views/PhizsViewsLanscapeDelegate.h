// What the landscape emoticon and gift picker asks of the message box that shows it.
#pragma once

#include <string>

class PhizViewsLanscape;

class PhizsViewsLanscapeDelegate {
 public:
  virtual ~PhizsViewsLanscapeDelegate() = default;
  // A cell was tapped: `meaning` is the emoticon's code, or "[:name]" of a gift.
  virtual void aPhizMeaning(PhizViewsLanscape& picker, const std::string& meaning) = 0;
  // The picker's send button was tapped.
  virtual void phizViewsLanscapeSendMessage() = 0;
};
