// ui::HeadlessWebEngine: the web engine of tests and of the headless build. It renders
// nothing; tests play the page instead:
//
//   auto* page = web->headlessEngine();
//   page->setScriptResult("document.title", "帮助");
//   page->setFailure("https://down.example/", {-1004, "could not connect"});
//   web->loadRequest({"https://help.example/a"});
//   env.runUntilIdle();                         // did-start, then did-finish
//   page->clickLink("tabrinproxy://open?x=1");  // offered to the delegate
//
// A load reports did-start on the next main-loop turn and did-finish (or did-fail, for a URL
// that starts with a registered failure prefix) on the turn after. Every load, HTML string and
// evaluated script is recorded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/WebEngine.h"

namespace ui {

class HeadlessWebEngine : public WebEngine {
 public:
  HeadlessWebEngine();
  ~HeadlessWebEngine() override;

  void load(const WebRequest& request) override;
  void loadHTMLString(const std::string& html, const std::string& baseURL) override;
  void stop() override;
  std::string evaluateScript(const std::string& script) override;

  // ---- The page's side, for tests ----------------------------------------------------------
  void setScriptResult(const std::string& script, const std::string& result);
  void setFailure(const std::string& urlPrefix, WebError error);
  // The page navigates by itself (asked by the document shown; a redirect by none); true when
  // the web view let it load.
  bool clickLink(const std::string& url);
  bool redirect(const std::string& url);
  bool navigate(const std::string& url, WebNavigationType type);

  const std::vector<WebRequest>& loads() const { return loads_; }
  const std::vector<std::string>& scripts() const { return scripts_; }
  const std::string& lastHTML() const { return html_; }
  bool isLoading() const { return loading_; }

 private:
  void start(const std::string& url);

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  unsigned loadGeneration_ = 0;
  bool loading_ = false;
  std::map<std::string, std::string> scriptResults_;
  std::vector<std::pair<std::string, WebError>> failures_;
  std::vector<WebRequest> loads_;
  std::vector<std::string> scripts_;
  std::string html_;
  std::string committed_;  // the document shown: the last load's, from its start
};

}  // namespace ui
