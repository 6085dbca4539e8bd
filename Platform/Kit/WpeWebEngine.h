// ui::WpeWebEngine: the web engine that shows real pages, on WPE WebKit (Debian's
// libwpewebkit) with the freedesktop back end's shared-memory frames: it needs no display, no
// compositor and no GPU, so the window and the headless app draw pages alike.
//
// Where it sits
//   - The engine's library is opened with the first page (WebKitLibrary), and its two helper
//     processes (network, web content) start then, not at launch. They end with the app however
//     it ends: each watches its connection to the app, which the kernel closes when the app
//     exits, is terminated or killed.
//   - Every engine call and callback stays on the main thread, which runs GLib's default
//     context through GLibPump. Callbacks that reach the app (navigation questions, load
//     events) are posted to base::MainLoop, so app code never runs inside the engine.
//   - Each frame arrives as device pixels (the screen's scale), is copied into a Cairo image
//     and drawn by the web view as part of its own drawing; the next frame is allowed no sooner
//     than 1/60 s after the last (the engine draws as fast as it is let otherwise), and a page
//     that is not on screen gets no new frames.
//   - Navigation: every navigation the page makes (link, form, script, redirect, new window) is
//     asked of the client before it goes on; the engine loads only http, https and
//     about:blank, never a file or a custom scheme, whatever the client answers.
//   - evaluateScript waits for the page's answer up to scriptTimeout() (2 s), running the
//     engine meanwhile; an error, an undefined result or no answer is "".
//   - HTTPS is verified by the engine against the system's roots; a certificate it rejects is
//     taken only when it verifies against the app's own trust (the setting "extra_ca_file",
//     the demo CA in the demo run) for that very host. No certificate error is ignored.
//   - The web context is ephemeral: cookies, the page cache and the pages' storage stay in
//     memory, nothing is written to disk, and forgetWebsiteData() drops them (at log-out).
//   - Each load ends by its request's timeoutInterval (a page's own navigation and an HTML
//     string by the default 60 s), counted for its main document alone: a load whose document
//     is still coming then is stopped and fails with WebError::kTimedOut; pictures and scripts
//     the document loads after it do not count.
//   - Trust: the client is told the main frame's committed address (engineDidCommitLoad), and
//     each navigation it is asked about carries the document shown when the page asked
//     (WebRequest::documentURL; none for a redirect). The engine's interface cannot tell which
//     frame asked, so a frame whose document is not of the shown page's origin is stopped
//     before any of it runs. A load replaced by a newer one reports nothing; the newer one does.
//   - The engine counts as work in flight (base::PendingWork) only while a load or an input is
//     pending: a view never loaded, a refused URL or a page handed over holds nothing.
//
// Which pages it shows: setPageRule() names the http(s) pages the app shows itself (an engine
// without security updates shows only the app's own hosts); any other web page, whether a
// screen loads it or a page navigates to it, goes to setHandOff()'s function (the desktop's
// browser) once the client accepted it, and the web view's load then finishes at once, as the
// headless engine's would. A page's own way there is handed over only when it follows the user's
// tap (a link, or a tapped link naming a new window), at most once a second; a script's
// navigation, a window a script opens and a frame of another host are refused silently.
// Without a rule every web page shows.
//
// isAvailable() is false (and the reason logged) when the library cannot be loaded; callers then
// keep the headless engine.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/WebEngine.h"

namespace ui {

class WpeWebEngine : public WebEngine {
 public:
  WpeWebEngine();
  ~WpeWebEngine() override;

  static bool isAvailable();
  // Why isAvailable() is false ("" when it is not).
  static std::string unavailableReason();
  static double scriptTimeout();
  static void setScriptTimeout(double seconds);
  // Web views whose page is alive now (each holds its engine's page).
  static int livePages();
  using PageRule = std::function<bool(const std::string& url)>;
  static void setPageRule(PageRule rule);
  static void setHandOff(std::function<void(const std::string& url)> handOff);

  void load(const WebRequest& request) override;
  void loadHTMLString(const std::string& html, const std::string& baseURL) override;
  void stop() override;
  std::string evaluateScript(const std::string& script) override;

  bool loadsAcceptedNavigations() const override { return true; }
  bool showsInApp(const std::string& url) const override;
  void setViewport(const gfx::Size& size, double scale) override;
  void draw(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  void touch(WebTouchPhase phase, const gfx::Point& point, int id) override;
  void insertText(const std::string& text) override;
  void pressKey(const std::string& name) override;
  void setVisible(bool visible) override;
  void setPageScriptsEnabled(bool on) override;
  void setDrawsBackground(bool on) override;

  // Drops the cookies, cache and storage the pages left (at log-out): the next user's pages
  // find nothing of them.
  static void forgetWebsiteData();

  // For tests: frames received, and whether one is shown.
  int framesReceived() const;
  bool hasFrame() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
