// WebLinkOpener: a web address a student taps leaves for the desktop's browser (the "http" and
// "https" handlers of ui::Application, ui::SystemBrowser in the desktop window). Where nothing
// here can open it (a headless run, no browser program), the student is told so with a toast
// rather than a tap that does nothing.
#pragma once

#include <string>

#include "Platform/Kit/Application.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class WebLinkOpener {
 public:
  static constexpr const char* kNoBrowserToast = "无法打开网页：这台设备上没有可用的浏览器";

  // True when the address was handed over; false, after the toast, when it could not be.
  static bool open(const std::string& url) {
    if (ui::Application::sharedApplication().openURL(url)) return true;
    ResourceHandler::showToast(kNoBrowserToast);
    return false;
  }
};
