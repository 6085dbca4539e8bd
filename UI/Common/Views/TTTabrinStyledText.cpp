/*
 * Turns message markup into a styled text by running a new parser for each call and wrapping the
 * root nodes it leaves.
 */
#include "UI/Common/Views/TTTabrinStyledText.h"

#include <utility>

#include "Platform/Base/Object.h"
#include "UI/Common/Views/TTTabrinStyledTextParser.h"

BASE_REGISTER_CLASS(TTTabrinStyledText, gfx::StyledText)

TTTabrinStyledText::TTTabrinStyledText() = default;
TTTabrinStyledText::TTTabrinStyledText(std::vector<std::shared_ptr<gfx::StyledNode>> nodes)
    : gfx::StyledText(std::move(nodes)) {}
TTTabrinStyledText::~TTTabrinStyledText() = default;

std::shared_ptr<TTTabrinStyledText> TTTabrinStyledText::textFromTabrinText(std::string_view text) {
  return textFromTabrinText(text, false, true);
}

std::shared_ptr<TTTabrinStyledText> TTTabrinStyledText::textFromTabrinText(
    std::string_view text, bool lineBreaks, bool URLs, bool isMeIPusblish, const Gifts& gifts) {
  auto parser = base::make<TTTabrinStyledTextParser>();
  // The options have to be set before parseTabrinText runs, because that call already builds the
  // nodes.
  parser->parseLineBreaks = lineBreaks;
  parser->setIsMePublish(isMeIPusblish);
  parser->parseURLs = URLs;
  parser->parseTabrinText(text, gifts);
  // No root node means there was nothing to show, as with an empty input.
  if (!parser->hasRootNode()) return nullptr;
  return base::make<TTTabrinStyledText>(parser->rootNodes());
}
