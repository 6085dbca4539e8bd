// A styled text made from message markup (see TTTabrinStyledTextParser). Every building
// operation returns null for an empty text.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Graphics/StyledText.h"

class DMEmo;

class TTTabrinStyledText : public gfx::StyledText {
  BASE_DECLARE_CLASS(TTTabrinStyledText)

 public:
  using Gifts = std::vector<std::shared_ptr<DMEmo>>;

  TTTabrinStyledText();
  explicit TTTabrinStyledText(std::vector<std::shared_ptr<gfx::StyledNode>> nodes);
  ~TTTabrinStyledText() override;

  // Line breaks off, links on.
  static std::shared_ptr<TTTabrinStyledText> textFromTabrinText(std::string_view text);
  static std::shared_ptr<TTTabrinStyledText> textFromTabrinText(std::string_view text,
                                                                bool lineBreaks, bool URLs,
                                                                bool isMeIPusblish = false,
                                                                const Gifts& gifts = {});
};
