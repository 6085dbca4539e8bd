/*
 * Hands web links to an external browser program: the handlers and web engine set up by install()
 * both lead to open(), which checks each link itself before starting anything.
 */
#include "Platform/Desktop/SystemBrowser.h"

#include <cstring>
#include <memory>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Process.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Desktop/HandoffWebEngine.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/WebView.h"

namespace ui {

namespace {
bool startsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}
}  // namespace

bool SystemBrowser::isWebLink(const std::string& url) {
  bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  if (!web) return false;
  if (base::hasAsciiSpaceOrControl(url)) return false;
  return url.find("://") + 3 < url.size();  // a host follows
}

bool SystemBrowser::open(const std::string& url) {
  if (!isWebLink(url)) {
    TLOG_WARN("system browser: not a web link, not handed over");
    return false;
  }
  return base::startProgram(base::Settings::getString("system_browser"), {url}, "system browser");
}

void SystemBrowser::install() {
  auto& app = Application::sharedApplication();
  // The handlers capture nothing, so they stay valid after install() returns.
  app.registerURLHandler("http", [](const std::string& url) { return open(url); });
  app.registerURLHandler("https", [](const std::string& url) { return open(url); });
  WebView::setEngineFactory([] { return std::make_unique<HandoffWebEngine>(); });
}

}  // namespace ui
