#include "Platform/Desktop/HandoffWebEngine.h"

#include "Platform/Desktop/SystemBrowser.h"

namespace ui {

void HandoffWebEngine::load(const WebRequest& request) {
  HeadlessWebEngine::load(request);
  // Only what the web view's rules let through reaches load(); other schemes stay in the app.
  if (SystemBrowser::isWebLink(request.url)) SystemBrowser::open(request.url);
}

}  // namespace ui
