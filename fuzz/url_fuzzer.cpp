// URLs and their escapes: parsing never crashes and agrees with the look at a URL's pieces;
// decoding gives valid UTF-8 or nothing; what the encoders make decodes back to the original
// text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The look without copies (what a request is admitted by) agrees with the parse.
  net::Url::Parts parts;
  const bool scanned = net::Url::scan(text, parts);
  const auto parsed = net::Url::parse(text);
  if (scanned != parsed.has_value()) std::abort();
  if (parsed && parts.isHttp() != parsed->isHttp()) std::abort();
  // A request is stripped of its user info (Url::userInfoEnd) only where the scan saw some: the
  // two must agree on every web URL, or a password could go out over plain HTTP.
  if (scanned && parts.isHttp() && parts.hasUserInfo != (net::Url::userInfoEnd(text) != std::string_view::npos))
    std::abort();
  if (auto url = parsed) {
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
