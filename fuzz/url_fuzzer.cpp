// URLs and their escapes: parsing never crashes; decoding gives valid UTF-8 or nothing; what
// the encoders make decodes back to the original text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto url = net::Url::parse(text)) {
    url->path();
    url->pathSegments();
    url->pathExtension();
    url->queryItems();
    url->queryValueIgnoringCase("id");
    url->appendingQuery("a=1");
  }
  for (bool plus : {false, true}) {
    if (auto decoded = net::Url::percentDecode(text, plus)) {
      if (!base::isValidUtf8(*decoded)) std::abort();
    }
  }
  if (base::isValidUtf8(text)) {
    const std::string original(text);
    if (net::Url::percentDecode(net::Url::encodeQueryValue(text)) != original) std::abort();
    if (net::Url::percentDecode(net::Url::encodePath(text)) != original) std::abort();
    if (net::Url::percentDecode(net::Url::formEncode(text), true) != original) std::abort();
  }
  return 0;
}
