// An "sms:" link as another program or a page may hand it over: any text is read without
// failing; a taken link has at least one recipient, none blank or holding a control
// character, and a body that is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "App/SmsGatewayHandler.h"
#include "Platform/Base/StringUtil.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string url(reinterpret_cast<const char*>(data), size);
  const auto text = SmsGatewayHandler::parse(url);
  if (!text) return 0;
  if (text->recipients.empty()) std::abort();
  for (const auto& r : text->recipients) {
    if (r.empty() || r.front() == ' ' || r.back() == ' ') std::abort();
    for (unsigned char c : r)
      if (c < 0x20 || c == 0x7f) std::abort();
  }
  if (!base::isValidUtf8(text->body)) std::abort();
  return 0;
}
