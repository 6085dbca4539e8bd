// The root screen's reading of web-page clicks (outside input): never crashes; a text message's
// recipient never runs past its "&"; a screen is named only by a text with exactly one "=".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "App/WebClickCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const WebClickCommand click = WebClickCommand::parse(text);
  switch (click.form) {
    case WebClickCommand::Form::TextMessage:
      if (click.recipient.find('&') != std::string::npos) std::abort();
      break;
    case WebClickCommand::Form::Module:
      if (std::count(text.begin(), text.end(), '=') != 1 || click.module.find('=') != std::string::npos)
        std::abort();
      break;
    case WebClickCommand::Form::Json:
    case WebClickCommand::Form::Unknown:
      break;
  }
  return 0;
}
