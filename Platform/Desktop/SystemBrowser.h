// ui::SystemBrowser: in the desktop app, web links leave for the desktop's own browser, since
// the window draws no web pages (web views keep the headless engine; docs/platform/desktop.md).
//
// install() registers the "http" and "https" handlers of ui::Application, so openURL() of a web
// link opens it in the browser, and gives new web views the HandoffWebEngine, which opens each
// web page they load there as well.
//
// The browser is the program the setting "system_browser" names (default "xdg-open"), started
// with the link as its one argument: no shell sees the link, so nothing in it is interpreted.
// Only absolute http and https links without control characters or spaces are handed over.
#pragma once

#include <string>

namespace ui {

class SystemBrowser {
 public:
  static void install();
  // True when the link may be handed over (see above).
  static bool isWebLink(const std::string& url);
  // Starts the browser on the link; false when it is not a web link or the program could not
  // be started.
  static bool open(const std::string& url);
};

}  // namespace ui
