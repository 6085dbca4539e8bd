// Dialog contents given as markup (a server's text may be inside): read into the text a label
// shows and the class of its first styled run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto styled = TTTabrinStyledTextLabel::parse(input);
  if (!styled.parsed && !styled.text.empty()) std::abort();
  if (base::isValidUtf8(input) && !base::isValidUtf8(styled.text)) std::abort();
  return 0;
}
