#include "UI/Common/Controllers/WebPageController.h"

BASE_REGISTER_CLASS(WebPageController, HelpInfoWebContainer)

WebPageController::WebPageController() = default;
WebPageController::~WebPageController() = default;

void WebPageController::initWithJS(const base::Value& json) {
  setUrlStr(json["url"].stringValue());
  setTitleStr(json["title"].stringValue());
  setFullContent(json["fullContent"].boolValue());
}
