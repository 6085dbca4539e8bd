// The generic screen of one web page, opened by a page's link through the web bridge, which
// creates it by class name and hands it the link's JSON arguments: "url" (the page), "title"
// (the bar's title) and "fullContent" (true: the page fills the whole panel; absent: false).
// A "url" that is no page of the app's own hosts (WebBridge::showsInApp) loads nothing.
#pragma once

#include "Platform/Base/Value.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"

class WebPageController : public HelpInfoWebContainer {
  BASE_DECLARE_CLASS(WebPageController)

 public:
  WebPageController();
  ~WebPageController() override;

  void initWithJS(const base::Value& json) override;
};
