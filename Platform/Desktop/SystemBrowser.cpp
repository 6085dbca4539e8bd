#include "Platform/Desktop/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Desktop/HandoffWebEngine.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/WebView.h"

extern char** environ;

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
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return url.find("://") + 3 < url.size();  // a host follows
}

bool SystemBrowser::open(const std::string& url) {
  if (!isWebLink(url)) {
    TLOG_WARN("system browser: not a web link, not handed over");
    return false;
  }
  std::string program = base::Settings::getString("system_browser");
  if (program.empty()) return false;
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    TLOG_ERROR("system browser: cannot start %s: %s", program.c_str(), std::strerror(rc));
    return false;
  }
  // The browser's launcher is reaped when it ends, so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void SystemBrowser::install() {
  auto& app = Application::sharedApplication();
  app.registerURLHandler("http", [](const std::string& url) { return open(url); });
  app.registerURLHandler("https", [](const std::string& url) { return open(url); });
  WebView::setEngineFactory([] { return std::make_unique<HandoffWebEngine>(); });
}

}  // namespace ui
