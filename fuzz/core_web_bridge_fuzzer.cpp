// The web-page bridge's reading of page URLs (outside input): splitting never crashes; a path
// it accepts can never leave the user's API root; the answer script is one line whose only
// unescaped quotes are the six that delimit its three literals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Settings.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"

namespace {

int unescapedQuotes(const std::string& script) {
  int quotes = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\\') {
      ++i;
    } else if (script[i] == '\'') {
      ++quotes;
    }
  }
  return quotes;
}

void checkPath(const std::string& path) {
  if (!WebBridge::isSafeRelativePath(path)) return;
  const std::string part = path.substr(0, path.find_first_of("?#"));
  if (path.empty() || path[0] == '/' || part.find("..") != std::string::npos ||
      part.find("//") != std::string::npos || path.find('\\') != std::string::npos)
    std::abort();
  const std::size_t colon = path.find(':');
  if (colon != std::string::npos && colon < path.find_first_of("/?#")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The app's two hosts, so that the trust rule has documents to trust.
  static const bool configured = [] {
    base::Settings::set("api_base", base::Value("https://127.0.0.1:8443"));
    base::Settings::set("download_host", base::Value("http://127.0.0.1:8080"));
    return true;
  }();
  (void)configured;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto command = WebBridge::parse(text)) {
    WebBridge::typeForScheme(command->scheme);
    checkPath(command->text);
    checkPath(command->raw);
    const std::string script = WebBridge::callbackScript("GET", command->text, command->raw);
    if (script.find('\n') != std::string::npos || script.find('\r') != std::string::npos ||
        unescapedQuotes(script) != 6)
      std::abort();
  }
  // A document the bridge trusts is one the app shows itself.
  if (WebBridge::isTrustedDocument(text) && !WebBridge::showsInApp(text)) std::abort();
  if (WebBridge::isTrustedDocument(text) && !WebBridge::isAppHostPage(text)) std::abort();
  if (WebBridge::isAppHostPage(text) && !WebBridge::showsInApp(text)) std::abort();
  WebBridge::withoutQuery(text);
  return 0;
}
