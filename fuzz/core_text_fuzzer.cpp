// Texts from servers and pages that the app turns into other texts: HTML into plain text, a
// link's parts taken apart and put together again, and a post's text split at its mentions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Session/MentionSplit.h"
#include "Toolkit/StringExtends.h"
#include "Toolkit/URLComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string plain = StringExtends::stringByConvertingHTMLToPlainTextVelmora(input);
  if (base::isValidUtf8(input) && !base::isValidUtf8(plain)) std::abort();

  auto components = base::make<URLComponents>(input);
  components->paramaterValueForKey("id");
  components->setParamaterValue(input, "q");
  components->buildURL();
  components->buildURLString();

  // The split keeps every character whole and within its limit.
  const std::size_t limit = size == 0 ? 1 : data[0] % 64 + 1;
  if (auto split = MentionSplit::split(input, limit)) {
    if (base::isValidUtf8(input) && !base::isValidUtf8(split->netText)) std::abort();
    if (base::utf16Length(split->netText) > limit) std::abort();
  }
  if (auto point = MentionSplit::splitPoint(input, limit)) {
    if (*point > base::utf16Length(input)) std::abort();
  }
  return 0;
}
