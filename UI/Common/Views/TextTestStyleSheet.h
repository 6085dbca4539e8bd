// The app's style sheet for styled text: the span classes that texts select ("atBox:" for
// mentions, "DefaultTitle" for dialog texts, ...) and the mention colour "atTextColor".
// Entries whose name ends in ":" differ by control state (1: highlighted).
#pragma once

#include "Platform/Graphics/StyleSheet.h"

class TextTestStyleSheet : public gfx::StyleSheet {
  BASE_DECLARE_CLASS(TextTestStyleSheet)

 public:
  TextTestStyleSheet();
  ~TextTestStyleSheet() override;

  static gfx::Color atTextColor() { return gfx::Color::blue(); }
};
