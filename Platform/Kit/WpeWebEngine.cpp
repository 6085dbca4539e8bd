#include "Platform/Kit/WpeWebEngine.h"

#include <cairo.h>
#include <gio/gio.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/GLibPump.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/WebKitLibrary.h"
#include "Platform/Kit/WebPageMessage.h"

namespace ui {

namespace {

double gScriptTimeout = 2.0;
WpeWebEngine::PageRule& pageRule() {
  static WpeWebEngine::PageRule rule;
  return rule;
}
std::function<void(const std::string&)>& handOff() {
  static std::function<void(const std::string&)> f;
  return f;
}
bool showsHere(const std::string& url) {
  return url == "about:blank" || !pageRule() || pageRule()(url);
}
void handOver(const std::string& url) {
  TLOG_INFO("web engine: a page outside the app's hosts goes to the desktop's browser");
  if (handOff()) handOff()(url);
}
// A page's own way to another host: handed over only when it follows the user's tap, and no
// sooner than a second after the last hand-off; anything else (a script's navigation, a
// window it opens, a frame it embeds) is refused without a word to the user.
void handOverTapped(const std::string& url, bool userGesture, double lastInput);
int gLivePages = 0;
constexpr double kFrameInterval = 1.0 / 60;

// Reports the page's scroll position and text-field focus to the app, through the one message
// handler the engine registers. What a page could forge here moves only the scroll bar or the
// keyboard.
constexpr const char* kPageScript = R"JS((function () {
  if (window.__tabrinWatch) return; window.__tabrinWatch = true;
  function post(m) { try { window.webkit.messageHandlers.tabrin.postMessage(m); } catch (e) {} }
  var texts = ['', 'text', 'search', 'email', 'url', 'tel', 'password', 'number'];
  function editable(t) {
    if (!t) return false;
    if (t.tagName === 'INPUT') return texts.indexOf((t.getAttribute('type') || '').toLowerCase()) >= 0;
    return t.tagName === 'TEXTAREA' || t.isContentEditable;
  }
  // Where a field lies on the view: its box in the viewport, as far as the page is zoomed.
  function placed(t) {
    var r = t.getBoundingClientRect(), v = window.visualViewport;
    var s = v ? v.scale : 1, x = v ? v.offsetLeft : 0, y = v ? v.offsetTop : 0;
    return [(r.left - x) * s, (r.top - y) * s, r.width * s, r.height * s].join(',');
  }
  document.addEventListener('focusin', function (e) { if (editable(e.target)) post('focus:1:' + placed(e.target)); }, true);
  document.addEventListener('focusout', function (e) { if (editable(e.target)) post('focus:0'); }, true);
  var queued = false;
  function scrolled() {
    queued = false;
    var d = document.documentElement;
    post('scroll:' + window.scrollX + ',' + window.scrollY + ',' + d.scrollWidth + ',' + d.scrollHeight);
    var f = document.activeElement;
    if (f && editable(f)) post('field:' + placed(f));
  }
  window.addEventListener('scroll', function () {
    if (!queued) { queued = true; requestAnimationFrame(scrolled); }
  }, { passive: true });
  window.addEventListener('load', scrolled);
})();)JS";

// Run in every frame before the frame's own scripts, in a world of its own that no page
// script reaches: a frame whose document is not of the shown page's own origin is emptied
// before any of it runs. The shown page's address is what the app trusts; a frame of another
// origin (a plain-HTTP page inside an HTTPS page, another host's) could otherwise ask the app
// for what the shown page may, and the engine cannot tell the app which frame asked.
constexpr const char* kFrameGuardScript = R"JS((function () {
  if (window === window.top || location.href === 'about:blank') return;
  var a = location.ancestorOrigins;
  if (a && a.length && self.origin === a[a.length - 1]) return;
  // Stopped before a byte of it is parsed; the empty page that follows lets the frame (and the
  // page holding it) finish loading.
  window.stop();
  setTimeout(function () { location.replace('about:blank'); }, 0);
})();)JS";
constexpr const char* kFrameGuardWorld = "tabrin-frames";

// What the engine itself may load: web pages and the empty page, nothing else.
bool engineMayLoad(const std::string& url) {
  std::string scheme = webURLScheme(url);
  return scheme == "http" || scheme == "https" || url == "about:blank";
}

// The one web context of the process (cookies, cache, helper processes). It is ephemeral: no
// page of the app's hosts needs a cookie from one start to the next, so cookies, the page cache
// and the pages' storage stay in memory and nothing is written, under the app folder or
// anywhere else. forgetWebsiteData() drops what it holds when the user logs out.
struct Context {
  WebKitWebContext* context = nullptr;
};

Context& sharedContext() {
  static Context c;
  return c;
}

WebKitWebContext* sharedWebContext(const WebKitLibrary& lib) {
  Context& c = sharedContext();
  if (c.context) return c.context;
  WebKitWebsiteDataManager* manager = lib.data_manager_new_ephemeral();
  c.context = lib.context_new(manager);
  g_object_unref(manager);
  lib.context_set_cache_model(c.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  WebKitCookieManager* cookies = lib.context_cookie_manager(c.context);
  lib.cookie_set_policy(cookies, WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY);
  return c.context;
}

// Hand-offs to the desktop's browser: at most one a second, whatever a page does.
constexpr double kHandOffInterval = 1.0;
double gLastHandOff = -1e9;
// The last touch or key the user gave a page, and how long a navigation may follow it.
double gLastInput = -1e9;
constexpr double kTapWindow = 2.0;

void handOverTapped(const std::string& url, bool userGesture, double lastInput) {
  // The engine counts the app's own scripts as gestures too: only a finger or a key on the
  // page shortly before makes one.
  if (!userGesture || base::Clock::monotonic() - lastInput > kTapWindow) {
    TLOG_INFO("web engine: a way to another host without a tap is refused");
    return;
  }
  double now = base::Clock::monotonic();
  if (now - gLastHandOff < kHandOffInterval) {
    TLOG_INFO("web engine: a second hand-off within a second is refused");
    return;
  }
  gLastHandOff = now;
  handOver(url);
}

std::string hostOf(const std::string& url) {
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return {};
  std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
  g_uri_unref(uri);
  return host;
}

// True when `certificate` verifies for `host` against the app's own trust file.
bool verifiesAgainstAppTrust(GTlsCertificate* certificate, const std::string& host) {
  std::string caFile = base::Settings::getString("extra_ca_file");
  if (caFile.empty() || host.empty()) return false;
  GError* error = nullptr;
  GList* roots = g_tls_certificate_list_new_from_file(caFile.c_str(), &error);
  if (error) {
    g_error_free(error);
    return false;
  }
  GSocketConnectable* identity = g_network_address_new(host.c_str(), 443);
  bool ok = false;
  for (GList* r = roots; r && !ok; r = r->next) {
    auto flags = g_tls_certificate_verify(certificate, identity, G_TLS_CERTIFICATE(r->data));
    ok = flags == 0;
  }
  g_object_unref(identity);
  g_list_free_full(roots, g_object_unref);
  return ok;
}

WebNavigationType typeOf(const WebKitLibrary& lib, WebKitNavigationAction* action) {
  if (lib.action_is_redirect(action)) return WebNavigationType::Other;
  switch (lib.action_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return WebNavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return WebNavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return WebNavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return WebNavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return WebNavigationType::FormResubmitted;
    default: return WebNavigationType::Other;
  }
}

}  // namespace

// The exportable back end's frames land here; it outlives the engine's Impl until the engine's
// view backend is destroyed (a frame may still be on its way after the engine is gone).
struct FrameSink {
  const WebKitLibrary* lib = nullptr;
  wpe_view_backend_exportable_fdo* exportable = nullptr;
  WpeWebEngine::Impl* owner = nullptr;
};

struct WpeWebEngine::Impl {
  WpeWebEngine* engine = nullptr;
  const WebKitLibrary* lib = nullptr;
  WebKitWebView* view = nullptr;
  FrameSink* sink = nullptr;
  wpe_view_backend* backend = nullptr;
  cairo_surface_t* frame = nullptr;
  int frames = 0;
  gfx::Size size{320, 480};
  double scale = 2;
  bool visible = true;
  bool frameWaiting = false;  // a frame came and its completion is not yet sent
  double lastComplete = 0;
  std::string expected;       // the URL our own load() asked for: no question for it
  unsigned generation = 0;    // posted load events of older loads are dropped
  bool failed = false;
  bool awaitingFrame = false;
  // Set by our own load until the engine says it started: what the engine reports before
  // that (a finish or a failure) belongs to the load it replaced.
  bool awaitingStart = false;
  // After stop() until the next load, ours or the page's: the stopped load's events are dropped.
  bool quiet = false;
  // A load is under way (from our load or the page's own navigation until its end); its
  // time-out is counted against `loadSerial`.
  bool loading = false;
  unsigned loadSerial = 0;
  // The main document of the load under way has come whole: its time-out no longer fails the
  // load (pictures and scripts it loads after do not count).
  bool documentIn = false;
  // The document the main frame shows (its committed address), as the engine reports it, and
  // whether the load under way is one the app asked for (load(), an HTML string).
  std::string committed;
  bool appLoad = false;
  double loadTimeout = WebRequest{}.timeoutInterval;  // our own load's, kept for its retry
  bool scriptsInMarkup = true;
  bool transparent = false;
  // Work in flight only while a load or an input is pending: a view that was never loaded, a
  // refused URL or a page handed over holds nothing.
  base::PendingWork::Token loadToken;
  // After input (a lifted finger, typed text) work goes on until the page's next frame, at
  // most half a second: an app waiting for quiet sees what the input did.
  base::PendingWork::Token inputToken;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  // Set when the engine goes. A task posted with `alive` as its owner keeps `alive` for as long
  // as it runs, so a task that calls out to the app (which may close the view) reads this.
  std::shared_ptr<bool> gone = std::make_shared<bool>(false);
  std::string tlsRetried;     // the host a certificate was already taken for, once
  gfx::Point touchStart;
  bool touchDragging = false;

  Impl() {
    loadToken.release();
    inputToken.release();
  }

  ~Impl() {
    *gone = true;
    if (frame) cairo_surface_destroy(frame);
    if (view) {
      g_signal_handlers_disconnect_by_data(view, this);
      if (lib) {
        WebKitUserContentManager* ucm = lib->view_content_manager(view);
        g_signal_handlers_disconnect_by_data(ucm, this);
      }
      if (sink) sink->owner = nullptr;
      g_object_unref(view);
      --gLivePages;
      GLibPump::kick();
    }
  }

  WebEngineClient* client() const { return engine->client(); }

  void post(std::function<void()> task) {
    std::weak_ptr<int> weak = alive;
    base::MainLoop::current().post(weak, std::move(task));
  }

  bool ensureView() {
    if (view) return true;
    lib = WebKitLibrary::get();
    if (!lib) return false;
    GLibPump::start();
    static const wpe_view_backend_exportable_fdo_client kClient = {
        nullptr, nullptr,
        [](void* data, wpe_fdo_shm_exported_buffer* buffer) {
          auto* s = static_cast<FrameSink*>(data);
          if (s->owner) s->owner->takeFrame(buffer);
          s->lib->exportable_release_shm(s->exportable, buffer);
          if (!s->owner) s->lib->exportable_frame_complete(s->exportable);
        },
        nullptr, nullptr};
    sink = new FrameSink;
    sink->lib = lib;
    sink->owner = this;
    sink->exportable = lib->exportable_create(&kClient, sink, static_cast<uint32_t>(size.width),
                                              static_cast<uint32_t>(size.height));
    backend = lib->exportable_view_backend(sink->exportable);
    WebKitWebViewBackend* wk = lib->web_view_backend_new(
        backend,
        [](gpointer data) {
          auto* s = static_cast<FrameSink*>(data);
          s->lib->exportable_destroy(s->exportable);
          delete s;
        },
        sink);
    WebKitWebContext* context = sharedWebContext(*lib);
    view = static_cast<WebKitWebView*>(
        g_object_new(lib->web_view_get_type(), "backend", wk, "web-context", context, nullptr));
    ++gLivePages;
    // Before the view exists the scale is lost: set it now.
    lib->backend_set_scale(backend, scale);
    lib->backend_add_state(backend, wpe_view_activity_state_visible | wpe_view_activity_state_in_window |
                                        wpe_view_activity_state_focused);
    WebKitSettings* settings = lib->view_settings(view);
    // window.open() is asked about like any navigation (and opens in this view), not blocked
    // unseen.
    lib->settings_open_windows(settings, TRUE);
    lib->settings_file_access(settings, FALSE);
    lib->settings_universal_access(settings, FALSE);
    lib->settings_developer_extras(settings, FALSE);
    applySettings();

    WebKitUserContentManager* ucm = lib->view_content_manager(view);
    lib->register_message_handler(ucm, "tabrin");
    WebKitUserScript* script =
        lib->user_script_new(kPageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    lib->add_user_script(ucm, script);
    lib->user_script_unref(script);
    WebKitUserScript* guard = lib->user_script_new_for_world(
        kFrameGuardScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        kFrameGuardWorld, nullptr, nullptr);
    lib->add_user_script(ucm, guard);
    lib->user_script_unref(guard);
    g_signal_connect(ucm, "script-message-received::tabrin",
                     G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* r, gpointer d) {
                       static_cast<Impl*>(d)->pageMessage(r);
                     }),
                     this);
    g_signal_connect(view, "decide-policy",
                     G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer d) -> gboolean {
                       return static_cast<Impl*>(d)->decide(decision, type);
                     }),
                     this);
    g_signal_connect(view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer d) {
                       static_cast<Impl*>(d)->loadChanged(event);
                     }),
                     this);
    g_signal_connect(view, "load-failed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                                    gpointer d) -> gboolean {
                       static_cast<Impl*>(d)->loadFailed(error);
                       return TRUE;
                     }),
                     this);
    g_signal_connect(view, "load-failed-with-tls-errors",
                     G_CALLBACK(+[](WebKitWebView*, gchar* uri, GTlsCertificate* certificate,
                                    GTlsCertificateFlags, gpointer d) -> gboolean {
                       return static_cast<Impl*>(d)->tlsFailed(uri, certificate);
                     }),
                     this);
    g_signal_connect(view, "create",
                     G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction* action,
                                    gpointer d) -> WebKitWebView* {
                       // No second view: the page it would show is asked about, then opens here.
                       static_cast<Impl*>(d)->newWindow(action);
                       return nullptr;
                     }),
                     this);
    g_signal_connect(view, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer d) {
                       auto* self = static_cast<Impl*>(d);
                       TLOG_WARN("web engine: the page's process ended");
                       self->failed = true;
                       self->finishLoad(WebError{-1, "the page's process ended"});
                     }),
                     this);
    return true;
  }

  // The page's scripts (never the app's own watcher) and its backdrop, as the web view asks.
  void applySettings() {
    if (!view) return;
    lib->settings_script_markup(lib->view_settings(view), scriptsInMarkup ? TRUE : FALSE);
    WebKitColor backdrop{1, 1, 1, transparent ? 0.0 : 1.0};
    lib->view_set_background(view, &backdrop);
  }

  // ---- loads and their time-outs ------------------------------------------------------
  // A load begins: work is in flight until it ends, and it ends by `timeout` at the latest.
  void beginLoad(double timeout) {
    loading = true;
    documentIn = false;
    awaitingFrame = false;
    loadToken = base::PendingWork::Token();
    unsigned serial = ++loadSerial;
    if (timeout <= 0) timeout = WebRequest{}.timeoutInterval;
    loadTimeout = timeout;
    std::weak_ptr<int> weak = alive;
    base::MainLoop::current().performAfterDelay(weak, timeout, [this, serial] { timedOut(serial); },
                                                "web load time-out");
  }

  // The main document's own request ends its time-out when it has come whole.
  void watchMainDocument(unsigned serial) {
    WebKitWebResource* resource = lib->view_main_resource(view);
    if (!resource) return;
    struct Watch {
      Impl* self;
      unsigned serial;
      std::weak_ptr<int> alive;
    };
    auto* watch = new Watch{this, serial, alive};
    g_signal_connect_data(
        resource, "finished", G_CALLBACK(+[](WebKitWebResource*, gpointer data) {
          auto* w = static_cast<Watch*>(data);
          if (!w->alive.expired() && w->serial == w->self->loadSerial) w->self->documentIn = true;
        }),
        watch, [](gpointer data, GClosure*) { delete static_cast<Watch*>(data); },
        static_cast<GConnectFlags>(0));
  }

  void endLoad() {
    loading = false;
    awaitingStart = false;
    ++loadSerial;
  }

  // The load did not end within its request's time-out: stopped, and reported as the phone's
  // URL loading reports it.
  void timedOut(unsigned serial) {
    if (serial != loadSerial || !loading) return;
    if (documentIn) {
      // The document is in and shown; what it still loads is no failure of the load, and no
      // longer counted as work.
      if (!awaitingFrame) loadToken.release();
      return;
    }
    TLOG_WARN("web engine: the page did not load within its time-out");
    ++generation;
    failed = true;
    if (view) {
      lib->view_stop(view);
      GLibPump::kick();
    }
    finishLoad(WebError{WebError::kTimedOut, "timed out"});
  }

  // ---- frames --------------------------------------------------------------------------
  void takeFrame(wpe_fdo_shm_exported_buffer* buffer) {
    wl_shm_buffer* shm = lib->shm_exported_buffer(buffer);
    int w = lib->shm_width(shm), h = lib->shm_height(shm), stride = lib->shm_stride(shm);
    uint32_t format = lib->shm_format(shm);
    if (w <= 0 || h <= 0 ||
        (format != WL_SHM_FORMAT_ARGB8888 && format != WL_SHM_FORMAT_XRGB8888)) {
      scheduleComplete();
      return;
    }
    if (!frame || cairo_image_surface_get_width(frame) != w ||
        cairo_image_surface_get_height(frame) != h) {
      if (frame) cairo_surface_destroy(frame);
      frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    cairo_surface_flush(frame);
    lib->shm_begin_access(shm);
    const auto* src = static_cast<const unsigned char*>(lib->shm_data(shm));
    unsigned char* dst = cairo_image_surface_get_data(frame);
    int dstStride = cairo_image_surface_get_stride(frame);
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstStride,
                  src + static_cast<std::ptrdiff_t>(y) * stride, row);
    }
    lib->shm_end_access(shm);
    cairo_surface_mark_dirty(frame);
    ++frames;
    if (awaitingFrame) {
      awaitingFrame = false;
      if (!loading) loadToken.release();
    }
    inputToken.release();
    scheduleComplete();
    if (client()) client()->engineNeedsDisplay();
  }

  void awaitInputFrame() {
    inputToken = base::PendingWork::Token();
    std::weak_ptr<int> weak = alive;
    base::MainLoop::current().performAfterDelay(weak, 0.5, [this] { inputToken.release(); },
                                                "web input");
  }

  void scheduleComplete() {
    frameWaiting = true;
    if (!visible) return;  // sent when the page shows again
    double now = base::Clock::monotonic();
    double wait = std::max(0.0, lastComplete + kFrameInterval - now);
    std::weak_ptr<int> weak = alive;
    base::MainLoop::current().performAfterDelay(weak, wait, [this] { completeFrame(); },
                                                "web frame");
  }

  void completeFrame() {
    if (!frameWaiting || !sink) return;
    frameWaiting = false;
    lastComplete = base::Clock::monotonic();
    lib->exportable_frame_complete(sink->exportable);
    GLibPump::kick();
  }

  // ---- navigation ----------------------------------------------------------------------
  gboolean decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // the engine's default
    // Plain casts, not the library's checked cast macros: those call its type functions
    // directly, and the library is opened at run time, not linked.
    auto* action = lib->decision_action(reinterpret_cast<WebKitNavigationPolicyDecision*>(decision));
    WebKitURIRequest* request = lib->action_request(action);
    std::string url = lib->request_uri(request) ? lib->request_uri(request) : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // Goes on to "create", which asks about it once (window.open() arrives only there).
      lib->decision_use(decision);
      return TRUE;
    }
    bool redirect = lib->action_is_redirect(action);
    if (!redirect && !expected.empty() && url == expected) {
      // Our own load(): the web view has already asked.
      expected.clear();
      if (engineMayLoad(url)) {
        lib->decision_use(decision);
      } else {
        lib->decision_ignore(decision);
      }
      return TRUE;
    }
    if (url == "about:blank") {
      lib->decision_use(decision);
      return TRUE;
    }
    WebNavigationType navType = typeOf(*lib, action);
    bool tapped = lib->action_is_user_gesture(action);
    // The document that asked is the one shown now; a server's redirect is asked by none.
    std::string asker = redirect ? std::string() : committed;
    g_object_ref(decision);
    // The question is answered on the app's loop; the engine waits for it meanwhile. The load
    // it lets go on is counted from its start (a frame's navigation has none of its own).
    std::weak_ptr<int> weak = alive;
    auto answer = [this, gone = gone, engineLib = lib, decision, url, navType, tapped, asker] {
      WebRequest r;
      r.url = url;
      r.documentURL = asker;
      bool accepted = client() && client()->engineRequestsNavigation(r, navType);
      if (*gone) {
        // The app closed the view while it answered (a tap that leaves the screen): the
        // engine is gone, only the decision is left to release.
        engineLib->decision_ignore(decision);
        g_object_unref(decision);
        return;
      }
      bool goes = accepted && engineMayLoad(url) && showsHere(url);
      if (accepted && engineMayLoad(url) && !showsHere(url)) handOverTapped(url, tapped, gLastInput);
      if (goes) {
        quiet = false;
        lib->decision_use(decision);
      } else {
        lib->decision_ignore(decision);
      }
      g_object_unref(decision);
      GLibPump::kick();
    };
    struct Guard {
      WebKitPolicyDecision* d;
      const WebKitLibrary* lib;
      bool done = false;
    };
    // If the engine goes away before the answer, the decision is still released (ignored).
    auto guard = std::shared_ptr<Guard>(new Guard{decision, lib}, [](Guard* g) {
      if (!g->done) {
        g->lib->decision_ignore(g->d);
        g_object_unref(g->d);
      }
      delete g;
    });
    base::MainLoop::current().post([weak, guard, answer] {
      if (weak.expired()) return;
      guard->done = true;
      answer();
    });
    return TRUE;
  }

  void newWindow(WebKitNavigationAction* action) {
    WebKitURIRequest* request = lib->action_request(action);
    std::string url = request && lib->request_uri(request) ? lib->request_uri(request) : "";
    if (url.empty() || url == "about:blank") return;
    WebNavigationType navType = typeOf(*lib, action);
    bool tapped = lib->action_is_user_gesture(action);
    std::string asker = committed;
    post([this, gone = gone, url, navType, tapped, asker] {
      WebRequest r;
      r.url = url;
      r.documentURL = asker;
      bool accepted = client() && client()->engineRequestsNavigation(r, navType);
      if (*gone) return;  // the view was closed while the app answered
      if (!accepted || !engineMayLoad(url)) return;
      if (showsHere(url)) {
        startLoad(url, {}, WebRequest{}.timeoutInterval);
      } else if (navType == WebNavigationType::LinkClicked) {
        // A tapped link that names a new window; a window a script opens is refused.
        handOverTapped(url, tapped, gLastInput);
      } else {
        TLOG_INFO("web engine: a window of another host is refused");
      }
    });
  }

  void startLoad(const std::string& url, const std::map<std::string, std::string>& headers,
                 double timeout) {
    if (!ensureView()) return;
    ++generation;
    failed = false;
    expected = url;
    awaitingStart = true;
    quiet = false;
    beginLoad(timeout);
    WebKitURIRequest* request = lib->request_new(url.c_str());
    if (!headers.empty()) {
      void* h = lib->request_headers(request);
      for (const auto& [name, value] : headers) {
        if (h) lib->soup_headers_append(h, name.c_str(), value.c_str());
      }
    }
    lib->view_load_request(view, request);
    g_object_unref(request);
    GLibPump::kick();
  }

  // Load events come for the main frame only. A load that replaces another (ours, or the
  // page's own) makes the engine report the older one's end too, after the new one was asked
  // for: what comes between our load and its start is the older load's and is dropped.
  void loadChanged(WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_COMMITTED) {
      // What the main frame shows, whatever load it was: the page's questions from now on are
      // its document's. Read as the engine reports it, in order with those questions.
      const char* uri = lib->view_uri(view);
      committed = uri ? uri : "";
      watchMainDocument(loadSerial);
      std::string url = committed;
      bool pageNavigation = !appLoad;
      post([this, url, pageNavigation] {
        if (client()) client()->engineDidCommitLoad(url, pageNavigation);
      });
    }
    if (quiet) return;
    unsigned gen = generation;
    if (event == WEBKIT_LOAD_STARTED) {
      failed = false;
      appLoad = awaitingStart;
      if (awaitingStart) {
        awaitingStart = false;
      } else if (!loading) {
        beginLoad(WebRequest{}.timeoutInterval);  // the page's own navigation
      }
      post([this, gen] {
        if (gen == generation && client()) client()->engineDidStartLoad();
      });
    } else if (event == WEBKIT_LOAD_FINISHED) {
      if (failed || awaitingStart) return;
      endLoad();
      // Work goes on until the finished page's first frame is in (an app waiting for quiet
      // draws the page, not the blank before it), at most a second.
      awaitingFrame = true;
      unsigned serial = loadSerial;
      std::weak_ptr<int> weak = alive;
      base::MainLoop::current().performAfterDelay(weak, 1.0, [this, serial] {
        if (serial != loadSerial) return;
        awaitingFrame = false;
        loadToken.release();
      });
      post([this, gen] {
        if (gen == generation && client()) client()->engineDidFinishLoad();
      });
    }
  }

  void loadFailed(GError* error) {
    if (quiet || awaitingStart) return;  // the stopped or replaced load's end
    bool cancelled = error && error->domain == g_quark_from_static_string("WebKitNetworkError") &&
                     error->code == WEBKIT_NETWORK_ERROR_CANCELLED;
    failed = true;  // the finish that follows a failure is the failed load's
    if (cancelled) {
      // Our stop() or a newer load (whose own events follow) cancels a load; only one that
      // nothing follows (the page stopped itself) ends here, once the engine is quiet.
      unsigned serial = loadSerial;
      std::weak_ptr<int> weak = alive;
      base::MainLoop::current().performAfterDelay(weak, 0.3, [this, serial] {
        if (serial != loadSerial || !loading || !view || lib->view_is_loading(view)) return;
        finishLoad(WebError{WebError::kCancelled, "cancelled"});
      });
      return;
    }
    // A navigation the client refused (a response the engine does not show) is no failure of
    // the page.
    if (error && error->domain == g_quark_from_static_string("WebKitPolicyError") &&
        error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) {
      finishLoad(WebError{WebError::kCancelled, "cancelled"});
      return;
    }
    finishLoad(WebError{error ? error->code : -1, error ? error->message : "load failed"});
  }

  void finishLoad(const WebError& e) {
    endLoad();
    loadToken.release();
    unsigned gen = generation;
    post([this, gen, e] {
      if (gen == generation && client()) client()->engineDidFailLoad(e);
    });
  }

  gboolean tlsFailed(const char* uri, GTlsCertificate* certificate) {
    std::string url = uri ? uri : "";
    std::string host = hostOf(url);
    if (host != tlsRetried && verifiesAgainstAppTrust(certificate, host)) {
      tlsRetried = host;
      lib->context_allow_certificate(sharedContext().context, certificate, host.c_str());
      std::string again = url;
      double timeout = loadTimeout;
      post([this, again, timeout] { startLoad(again, {}, timeout); });
      return TRUE;
    }
    TLOG_WARN("web engine: certificate refused for %s", host.c_str());
    return FALSE;  // load-failed follows
  }

  void pageMessage(WebKitJavascriptResult* result) {
    JSCValue* value = lib->result_value(result);
    char* text = value ? lib->js_to_string(value) : nullptr;
    std::string m = text ? text : "";
    g_free(text);
    std::weak_ptr<int> weak = alive;
    const WebPageMessage message = parseWebPageMessage(m);
    switch (message.kind) {
      case WebPageMessage::Kind::Focus:
      case WebPageMessage::Kind::Blur: {
        // A page can only misplace its own field: the keyboard then keeps the wrong part of the
        // view in sight.
        const bool on = message.kind == WebPageMessage::Kind::Focus;
        const gfx::Rect field = message.field;
        post([this, on, field] {
          if (client()) client()->engineTextInputFocused(on, field);
        });
        break;
      }
      case WebPageMessage::Kind::FieldMoved: {
        const gfx::Rect field = message.field;
        post([this, field] {
          if (client()) client()->engineFocusedFieldMoved(field);
        });
        break;
      }
      case WebPageMessage::Kind::Scroll: {
        const gfx::Point offset = message.offset;
        const gfx::Size size = message.contentSize;
        post([this, offset, size] {
          if (client()) client()->engineDidScroll(offset, size);
        });
        break;
      }
      case WebPageMessage::Kind::None: break;
    }
  }
};

WpeWebEngine::WpeWebEngine() : impl_(std::make_unique<Impl>()) { impl_->engine = this; }

WpeWebEngine::~WpeWebEngine() = default;

bool WpeWebEngine::isAvailable() { return WebKitLibrary::get() != nullptr; }

std::string WpeWebEngine::unavailableReason() { return isAvailable() ? "" : WebKitLibrary::loadError(); }

double WpeWebEngine::scriptTimeout() { return gScriptTimeout; }

void WpeWebEngine::setScriptTimeout(double seconds) { gScriptTimeout = seconds; }

int WpeWebEngine::livePages() { return gLivePages; }

void WpeWebEngine::load(const WebRequest& request) {
  if (!engineMayLoad(request.url)) {
    // A file, a bridge scheme or anything else: never loaded by the engine.
    TLOG_WARN("web engine: not loading a \"%s\" URL", webURLScheme(request.url).c_str());
    impl_->finishLoad(WebError{-1002, "unsupported URL"});
    return;
  }
  if (!showsHere(request.url)) {
    // A page the app loads itself (a server may name any): handed over only when it follows
    // the user's tap, anywhere in the app, as a page's own way is.
    handOverTapped(request.url, true, std::max(gLastInput, TouchDriver::lastLiftTime()));
    // The load ends here, as the headless engine's does.
    unsigned gen = ++impl_->generation;
    Impl* d = impl_.get();
    d->post([d, gen] {
      if (gen == d->generation && d->client()) d->client()->engineDidStartLoad();
      d->post([d, gen] {
        if (gen == d->generation && d->client()) d->client()->engineDidFinishLoad();
      });
    });
    return;
  }
  impl_->startLoad(request.url, request.headers, request.timeoutInterval);
}

bool WpeWebEngine::showsInApp(const std::string& url) const { return showsHere(url); }

void WpeWebEngine::setPageRule(PageRule rule) { pageRule() = std::move(rule); }

void WpeWebEngine::setHandOff(std::function<void(const std::string&)> f) { handOff() = std::move(f); }

void WpeWebEngine::loadHTMLString(const std::string& html, const std::string& baseURL) {
  if (!impl_->ensureView()) return;
  ++impl_->generation;
  impl_->failed = false;
  // The page's base decides what its relative links name; a base that is no web page is none.
  std::string base = engineMayLoad(baseURL) ? baseURL : "about:blank";
  impl_->expected = base;
  impl_->awaitingStart = true;
  impl_->quiet = false;
  impl_->beginLoad(WebRequest{}.timeoutInterval);
  impl_->lib->view_load_html(impl_->view, html.c_str(), base.c_str());
  GLibPump::kick();
}

void WpeWebEngine::stop() {
  ++impl_->generation;
  impl_->endLoad();
  impl_->quiet = true;
  impl_->awaitingFrame = false;
  impl_->loadToken.release();
  if (impl_->view) {
    impl_->lib->view_stop(impl_->view);
    GLibPump::kick();
  }
}

std::string WpeWebEngine::evaluateScript(const std::string& script) {
  Impl& d = *impl_;
  if (!d.view) return {};
  struct Answer {
    bool done = false;
    std::string text;
    const WebKitLibrary* lib = nullptr;
  };
  auto answer = std::make_shared<Answer>();
  answer->lib = d.lib;
  auto* held = new std::shared_ptr<Answer>(answer);
  d.lib->view_run_javascript(
      d.view, script.c_str(), nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* a = static_cast<std::shared_ptr<Answer>*>(data);
        const WebKitLibrary* lib = (*a)->lib;
        GError* error = nullptr;
        WebKitJavascriptResult* r =
            lib->view_run_javascript_finish(reinterpret_cast<WebKitWebView*>(source), result, &error);
        if (r) {
          JSCValue* v = lib->result_value(r);
          if (v && !lib->js_is_undefined(v) && !lib->js_is_null(v)) {
            char* s = lib->js_to_string(v);
            (*a)->text = s ? s : "";
            g_free(s);
          }
          lib->result_unref(r);
        }
        if (error) g_error_free(error);
        (*a)->done = true;
        delete a;
      },
      held);
  // Wait, running the engine, for the answer or the time-out (real time: the page is real).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(gScriptTimeout);
  bool timedOut = false;
  guint timer = g_timeout_add(static_cast<guint>(gScriptTimeout * 1000) + 1,
                              [](gpointer flag) -> gboolean {
                                *static_cast<bool*>(flag) = true;
                                return G_SOURCE_REMOVE;
                              },
                              &timedOut);
  while (!answer->done && !timedOut && std::chrono::steady_clock::now() < deadline) {
    GLibPump::iterate(true);
  }
  if (!timedOut) g_source_remove(timer);
  GLibPump::kick();
  if (!answer->done) {
    TLOG_WARN("web engine: the page did not answer a script within %.1f s", gScriptTimeout);
    return {};
  }
  return answer->text;
}

void WpeWebEngine::setViewport(const gfx::Size& size, double scale) {
  Impl& d = *impl_;
  if (size.width <= 0 || size.height <= 0) return;
  bool sizeChanged = size.width != d.size.width || size.height != d.size.height;
  bool scaleChanged = scale != d.scale;
  d.size = size;
  d.scale = scale > 0 ? scale : 1;
  if (!d.view) return;
  if (sizeChanged) {
    d.lib->backend_set_size(d.backend, static_cast<uint32_t>(size.width),
                            static_cast<uint32_t>(size.height));
  }
  if (scaleChanged) d.lib->backend_set_scale(d.backend, d.scale);
  GLibPump::kick();
}

void WpeWebEngine::draw(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  Impl& d = *impl_;
  if (!d.frame) return;
  auto* cr = static_cast<cairo_t*>(context.cairoContext());
  int w = cairo_image_surface_get_width(d.frame);
  int h = cairo_image_surface_get_height(d.frame);
  cairo_save(cr);
  cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_clip(cr);
  cairo_translate(cr, rect.origin.x, rect.origin.y);
  // The frame is in device pixels of the scale it was drawn for.
  (void)w;
  (void)h;
  cairo_scale(cr, 1 / d.scale, 1 / d.scale);
  cairo_set_source_surface(cr, d.frame, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void WpeWebEngine::touch(WebTouchPhase phase, const gfx::Point& point, int id) {
  Impl& d = *impl_;
  if (!d.view) return;
  auto time = static_cast<uint32_t>(base::Clock::monotonic() * 1000);
  // The engine takes device pixels.
  auto x = static_cast<int32_t>(point.x * d.scale), y = static_cast<int32_t>(point.y * d.scale);
  auto sendTouch = [&](wpe_input_touch_event_type type, int32_t tx, int32_t ty) {
    wpe_input_touch_event_raw raw{type, time, id, tx, ty};
    wpe_input_touch_event event{&raw, 1, type, id, time, 0};
    d.lib->backend_touch(d.backend, &event);
  };
  // A finger that stays put is a click (the engine's own tap from touches does not focus a
  // field); one that moves is a touch sequence, which scrolls the page or reaches its touch
  // handlers. The sequence starts where the finger went down once it has moved far enough.
  constexpr double kSlop = 8;
  switch (phase) {
    case WebTouchPhase::Began:
      d.touchStart = point;
      d.touchDragging = false;
      break;
    case WebTouchPhase::Moved:
      if (!d.touchDragging && std::hypot(point.x - d.touchStart.x, point.y - d.touchStart.y) > kSlop) {
        d.touchDragging = true;
        sendTouch(wpe_input_touch_event_type_down, static_cast<int32_t>(d.touchStart.x * d.scale),
                  static_cast<int32_t>(d.touchStart.y * d.scale));
      }
      if (d.touchDragging) sendTouch(wpe_input_touch_event_type_motion, x, y);
      break;
    case WebTouchPhase::Ended:
    case WebTouchPhase::Cancelled:
      if (d.touchDragging) {
        sendTouch(wpe_input_touch_event_type_up, x, y);
      } else if (phase == WebTouchPhase::Ended) {
        wpe_input_pointer_event move{wpe_input_pointer_event_type_motion, time, x, y, 0, 0, 0};
        d.lib->backend_pointer(d.backend, &move);
        for (uint32_t state : {1u, 0u}) {
          wpe_input_pointer_event click{wpe_input_pointer_event_type_button, time, x, y, 1, state,
                                        state ? static_cast<uint32_t>(wpe_input_pointer_modifier_button1) : 0u};
          d.lib->backend_pointer(d.backend, &click);
        }
      }
      d.touchDragging = false;
      if (phase == WebTouchPhase::Ended) {
        gLastInput = base::Clock::monotonic();
        d.awaitInputFrame();
      }
      break;
  }
  GLibPump::kick();
}

void WpeWebEngine::insertText(const std::string& text) {
  Impl& d = *impl_;
  if (!d.view || text.empty()) return;
  // Whole strings (Chinese from the app's keyboard included) go in as the page's own edit.
  std::string script =
      "document.execCommand('insertText', false, '" + base::escapeJavaScriptString(text) + "')";
  d.lib->view_run_javascript(d.view, script.c_str(), nullptr, nullptr, nullptr);
  d.awaitInputFrame();
  GLibPump::kick();
}

void WpeWebEngine::pressKey(const std::string& name) {
  Impl& d = *impl_;
  if (!d.view) return;
  uint32_t key = 0;
  uint32_t modifiers = 0;
  if (name == "BackSpace") key = 0xff08;
  if (name == "Return") key = 0xff0d;
  // The page's own focus navigation: Tab, and Shift+Tab as the X server sends it.
  if (name == "Tab") key = 0xff09;
  if (name == "ISO_Left_Tab") {
    key = 0xfe20;
    modifiers = wpe_input_keyboard_modifier_shift;
  }
  if (!key) return;
  auto time = static_cast<uint32_t>(base::Clock::monotonic() * 1000);
  gLastInput = base::Clock::monotonic();
  for (bool pressed : {true, false}) {
    wpe_input_keyboard_event event{time, key, 0, pressed, modifiers};
    d.lib->backend_key(d.backend, &event);
  }
  d.awaitInputFrame();
  GLibPump::kick();
}

void WpeWebEngine::setVisible(bool visible) {
  Impl& d = *impl_;
  if (d.visible == visible) return;
  d.visible = visible;
  if (!d.view) return;
  if (visible) {
    d.lib->backend_add_state(d.backend, wpe_view_activity_state_visible);
    if (d.frameWaiting) d.scheduleComplete();
  } else {
    d.lib->backend_remove_state(d.backend, wpe_view_activity_state_visible);
  }
  GLibPump::kick();
}

void WpeWebEngine::setPageScriptsEnabled(bool on) {
  impl_->scriptsInMarkup = on;
  impl_->applySettings();
}

void WpeWebEngine::setDrawsBackground(bool on) {
  impl_->transparent = !on;
  impl_->applySettings();
}

void WpeWebEngine::forgetWebsiteData() {
  Context& c = sharedContext();
  if (!c.context) return;  // no page was ever shown: nothing to forget
  const WebKitLibrary* lib = WebKitLibrary::get();
  if (gLivePages == 0) {
    // The next page gets a new context (whose helper processes start with it).
    g_object_unref(c.context);
    c.context = nullptr;
    return;
  }
  lib->data_manager_clear(lib->context_data_manager(c.context), WEBKIT_WEBSITE_DATA_ALL, 0, nullptr,
                          nullptr, nullptr);
  GLibPump::kick();
}

int WpeWebEngine::framesReceived() const { return impl_->frames; }

bool WpeWebEngine::hasFrame() const { return impl_->frame != nullptr; }

}  // namespace ui
