// ui::WebEngine: what a web view needs from a browser engine, so the headless engine of tests
// and a real engine of the desktop shell plug in behind one WebView.
//
// The web view owns the navigation rules (delegate veto, scheme policy, history); the engine
// loads what it is told and reports back through its client on the main loop:
//   - a page's own navigation (a link, a redirect, a form, a script setting location) goes
//     to client->engineRequestsNavigation(); when that returns true the web view calls load();
//   - after load(): engineDidStartLoad(), engineDidCommitLoad() once the main frame shows the
//     new document, then engineDidFinishLoad() or engineDidFailLoad().
//
// An engine that draws (WpeWebEngine) also asks for repaints (engineNeedsDisplay), reports the
// page's scroll position, and lets the page go on with a navigation the web view accepted
// instead of being told to load it again (loadsAcceptedNavigations(): a form's body and a
// redirect's chain stay the engine's).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class GraphicsContext;
}

namespace ui {

// The URL's scheme in lower case ("" when it has none).
std::string webURLScheme(const std::string& url);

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
  // A load's time-out counts the main document's own request (its answer, a redirect's chain),
  // not the pictures and scripts the page loads after it.
  double timeoutInterval = 60;
  // For a navigation the page asks for: the address of the document shown in the main frame
  // when it asked (its committed page, not a navigation still pending). "" when no shown
  // document asked: the app's own load, a server's redirect.
  std::string documentURL;
};

struct WebError {
  // Cancelled loads (stopLoading, a newer load) use kCancelled, as the phone's URL errors do.
  static constexpr int kCancelled = -999;
  // A load that did not end within its request's timeoutInterval.
  static constexpr int kTimedOut = -1001;
  int code = 0;
  std::string message;
};

class WebEngineClient {
 public:
  virtual ~WebEngineClient() = default;
  virtual bool engineRequestsNavigation(const WebRequest& request, WebNavigationType type) = 0;
  virtual void engineDidStartLoad() = 0;
  // The main frame shows a new document from `url` (its address after redirects).
  // `pageNavigation`: the page's own navigation (a link, a form, a script), not a load the client
  // asked for.
  virtual void engineDidCommitLoad(const std::string& url, bool pageNavigation) {
    (void)url;
    (void)pageNavigation;
  }
  virtual void engineDidFinishLoad() = 0;
  virtual void engineDidFailLoad(const WebError& error) = 0;
  // A drawing engine has a new frame of the page.
  virtual void engineNeedsDisplay() {}
  // The page scrolled (offset and content size in points).
  virtual void engineDidScroll(const gfx::Point& offset, const gfx::Size& contentSize) {
    (void)offset;
    (void)contentSize;
  }
  // A text field of the page gained (true) or lost the focus. `field`: where the focused field
  // lies in the page's viewport, in points (empty when the engine cannot tell).
  virtual void engineTextInputFocused(bool focused, const gfx::Rect& field) {
    (void)focused;
    (void)field;
  }
  // The page moved its focused field (a scroll): where it lies now.
  virtual void engineFocusedFieldMoved(const gfx::Rect& field) { (void)field; }
};

// A touch on the page, in the web view's points.
enum class WebTouchPhase { Began, Moved, Ended, Cancelled };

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

  // ---- Engines that draw (the defaults do nothing) --------------------------------------
  // True when a page's own navigation that the client accepted goes on in the engine, so the
  // web view does not call load() for it.
  virtual bool loadsAcceptedNavigations() const { return false; }
  // False for a web page this engine hands to the desktop's browser instead of showing it.
  virtual bool showsInApp(const std::string& url) const {
    (void)url;
    return true;
  }
  // The page's size in points and the screen's scale.
  virtual void setViewport(const gfx::Size& size, double scale) {
    (void)size;
    (void)scale;
  }
  // Draws the last frame into `rect` (the web view's bounds).
  virtual void draw(gfx::GraphicsContext& context, const gfx::Rect& rect) {
    (void)context;
    (void)rect;
  }
  virtual void touch(WebTouchPhase phase, const gfx::Point& point, int id) {
    (void)phase;
    (void)point;
    (void)id;
  }
  // Text typed into the focused field of the page; a named key ("BackSpace", "Return", "Tab",
  // "ISO_Left_Tab": Shift+Tab).
  virtual void insertText(const std::string& text) { (void)text; }
  virtual void pressKey(const std::string& name) { (void)name; }
  // The web view left the screen (false) or came back; a hidden page draws nothing.
  virtual void setVisible(bool visible) { (void)visible; }
  // Off: the page's own scripts (its <script> elements and event attributes) do not run.
  virtual void setPageScriptsEnabled(bool on) { (void)on; }
  // Off: a page without a background of its own shows what is behind the web view.
  virtual void setDrawsBackground(bool on) { (void)on; }

 private:
  WebEngineClient* client_ = nullptr;
};

}  // namespace ui
