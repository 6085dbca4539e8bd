// Dialog contents given as XHTML-like markup (a server's text may be inside): read into
// styled-text nodes, then laid out at a width with a line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/StyledText.h"
#include "Toolkit/TTStyledTextParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto parser = base::make<TTStyledTextParser>();
  parser->parseLineBreaks = size % 2 == 0;
  parser->parseURLs = true;
  const bool parsed = parser->parseXHTML(input);
  if (!parsed && parser->hasRootNode()) std::abort();
  auto text = gfx::StyledText::make(parser->rootNodes());
  if (base::isValidUtf8(input) && !base::isValidUtf8(text->plainText())) std::abort();
  text->setWidth(size == 0 ? 100 : 20 + data[0] % 200);
  text->setMaxnumOfLines(size % 3);
  if (text->height() < 0) std::abort();
  return 0;
}
