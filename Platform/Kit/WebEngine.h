// ui::WebEngine: what a web view needs from a browser engine, so the headless engine of tests
// and a real engine of the desktop shell plug in behind one WebView.
//
// The web view owns the navigation rules (delegate veto, scheme policy, history); the engine
// loads what it is told and reports back through its client on the main loop:
//   - a page's own navigation (a link, a redirect, a form, a script setting location) goes
//     to client->engineRequestsNavigation(); when that returns true the web view calls load();
//   - after load(): engineDidStartLoad(), then engineDidFinishLoad() or engineDidFailLoad().
#pragma once

#include <map>
#include <memory>
#include <string>

namespace ui {

// As the phone numbers them.
enum class WebNavigationType {
  LinkClicked = 0,
  FormSubmitted = 1,
  BackForward = 2,
  Reload = 3,
  FormResubmitted = 4,
  Other = 5,
};

struct WebRequest {
  std::string url;
  std::map<std::string, std::string> headers;
  double timeoutInterval = 60;
};

struct WebError {
  // Cancelled loads (stopLoading, a newer load) use kCancelled, as the phone's URL errors do.
  static constexpr int kCancelled = -999;
  int code = 0;
  std::string message;
};

class WebEngineClient {
 public:
  virtual ~WebEngineClient() = default;
  virtual bool engineRequestsNavigation(const WebRequest& request, WebNavigationType type) = 0;
  virtual void engineDidStartLoad() = 0;
  virtual void engineDidFinishLoad() = 0;
  virtual void engineDidFailLoad(const WebError& error) = 0;
};

class WebEngine {
 public:
  virtual ~WebEngine() = default;
  // The client outlives the engine (the web view owns it).
  void setClient(WebEngineClient* client) { client_ = client; }
  WebEngineClient* client() const { return client_; }

  virtual void load(const WebRequest& request) = 0;
  virtual void loadHTMLString(const std::string& html, const std::string& baseURL) = 0;
  // Abandons the current load (no further callbacks for it).
  virtual void stop() = 0;
  // Runs a script in the page; its result as text ("" when none).
  virtual std::string evaluateScript(const std::string& script) = 0;

 private:
  WebEngineClient* client_ = nullptr;
};

}  // namespace ui
