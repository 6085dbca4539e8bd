// ui::HandoffWebEngine: the web engine of the desktop app. It is the headless engine (the page
// loads, starts and finishes as the web view's rules expect), and each web page it is told to
// load is opened in the desktop's browser too, since the window draws no web pages.
#pragma once

#include "Platform/Kit/HeadlessWebEngine.h"

namespace ui {

class HandoffWebEngine : public HeadlessWebEngine {
 public:
  void load(const WebRequest& request) override;
};

}  // namespace ui
