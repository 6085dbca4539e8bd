#include "UI/Common/Controllers/WebPageController.h"

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"

BASE_REGISTER_CLASS(WebPageController, HelpInfoWebContainer)

WebPageController::WebPageController() = default;
WebPageController::~WebPageController() = default;

void WebPageController::initWithJS(const base::Value& json) {
  // The arguments come from a page: it may open only a page the app shows in its own engine
  // (anything else would go to the desktop's browser at the page's will).
  const std::string url = json["url"].isString() ? json["url"].stringValue() : std::string();
  if (WebBridge::showsInApp(url)) {
    setUrlStr(url);
  } else if (!url.empty()) {
    TLOG_WARN("web page screen: \"%@\" is no page of the app's hosts; nothing is loaded", url);
  }
  setTitleStr(json["title"].isString() ? json["title"].stringValue() : std::string());
  setFullContent(json["fullContent"].boolValue());
}
