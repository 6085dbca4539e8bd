// Texts from servers and pages that the app turns into other texts: HTML into plain text, and
// a link's parts taken apart and put together again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"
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
  return 0;
}
