// The web page figures. A demo rules page (rules/ball.html, served from a loopback server) to
// its first drawn frame: ours opens it in a new ui::WebView on WpeWebEngine (the app's own way:
// the main loop, the GLib pump, the frame copied into the view's picture); the limit is the bare
// engine drawing the same page offscreen in a new view of its own, GLib iterated directly, the
// first frame after the load finished read. Wall time, pairs back to back, goal <= 1.2.
// Then the resident memory one open page adds (the app and the engine's processes together),
// reported without a goal. The launch is not touched: the engine opens with the first web view
// (desktop_bench keeps its figure).
#include <cairo.h>
#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/WpeWebEngine.h"
#include "Platform/Net/LoopbackServer.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kPairs = 15;
const char* const kRulesPage = TABRIN_DEMO_FILES "/rules/ball.html";

// Resident kB of this process and of the engine's processes under it.
long residentKb() {
  auto rssOf = [](const std::string& pid) {
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0L;
  };
  const std::string self = std::to_string(getpid());
  long total = rssOf(self);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    long ppid;
    rest >> state >> ppid;
    if (std::to_string(ppid) == self) total += rssOf(name);
  }
  return total;
}

class Delegate : public ui::WebViewDelegate {
 public:
  void webViewDidFinishLoad(ui::WebView&) override { finished = true; }
  void didFailLoadWithError(ui::WebView&, const ui::WebError&) override { failed = true; }
  bool finished = false;
  bool failed = false;
};

// Ours: a new web view, the page loaded, until the first frame after its load finished.
bench::Took openInApp(const std::string& url, std::shared_ptr<ui::WebView>* keep = nullptr) {
  auto& loop = base::MainLoop::current();
  return bench::timeRun([&] {
    auto delegate = std::make_shared<Delegate>();
    auto web = ui::WebView::create(gfx::Rect(0, 0, 320, 568));
    web->setDelegate(delegate);
    web->layoutIfNeeded();
    web->loadRequest(url);
    auto* engine = static_cast<ui::WpeWebEngine*>(web->engine());
    int framesAtFinish = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && !delegate->failed) {
      if (delegate->finished && framesAtFinish < 0) framesAtFinish = engine->framesReceived();
      if (framesAtFinish >= 0 && engine->framesReceived() > framesAtFinish) {
        if (keep) *keep = web;
        return true;
      }
      if (!loop.runOnce(false)) loop.waitForWork(0.002);
    }
    return false;
  });
}

// The limit: the bare engine, one new view drawing offscreen.
struct Bare {
  wpe_view_backend_exportable_fdo* exportable = nullptr;
  int frames = 0;
  bool finished = false;
};

WebKitWebContext* bareContext() {
  static WebKitWebContext* context = [] {
    wpe_loader_init("libWPEBackend-fdo-1.0.so.1");
    wpe_fdo_initialize_shm();
    return webkit_web_context_new_ephemeral();
  }();
  return context;
}

bench::Took openBare(const std::string& url) {
  return bench::timeRun([&] {
    static const wpe_view_backend_exportable_fdo_client client = {
        nullptr, nullptr,
        [](void* data, wpe_fdo_shm_exported_buffer* buffer) {
          auto* b = static_cast<Bare*>(data);
          wl_shm_buffer* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
          // The same copy into a Cairo image that a drawn frame needs.
          int w = wl_shm_buffer_get_width(shm), h = wl_shm_buffer_get_height(shm);
          cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
          wl_shm_buffer_begin_access(shm);
          std::memcpy(cairo_image_surface_get_data(s), wl_shm_buffer_get_data(shm),
                      static_cast<std::size_t>(wl_shm_buffer_get_stride(shm)) * h);
          wl_shm_buffer_end_access(shm);
          cairo_surface_destroy(s);
          if (b->finished) ++b->frames;
          wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(b->exportable, buffer);
          wpe_view_backend_exportable_fdo_dispatch_frame_complete(b->exportable);
        },
        nullptr, nullptr};
    Bare bare;
    WebKitWebContext* context = bareContext();
    bare.exportable = wpe_view_backend_exportable_fdo_create(&client, &bare, 320, 568);
    wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(bare.exportable);
    // The view owns its backend; the exportable goes with it.
    WebKitWebViewBackend* wk = webkit_web_view_backend_new(
        backend, [](gpointer e) { wpe_view_backend_exportable_fdo_destroy(static_cast<wpe_view_backend_exportable_fdo*>(e)); },
        bare.exportable);
    auto* view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", wk, "web-context", context, nullptr));
    wpe_view_backend_dispatch_set_device_scale_factor(backend, 2.0);
    g_signal_connect(view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer d) {
                       if (e == WEBKIT_LOAD_FINISHED) static_cast<Bare*>(d)->finished = true;
                     }),
                     &bare);
    webkit_web_view_load_uri(view, url.c_str());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (bare.frames == 0 && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, TRUE);
    }
    bool ok = bare.frames > 0;
    g_signal_handlers_disconnect_by_data(view, &bare);
    g_object_unref(view);
    for (int i = 0; i < 20 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    return ok;
  });
}

}  // namespace

int main() {
  base::MainLoop::current().bindToCurrentThread();
  if (!ui::WpeWebEngine::isAvailable()) {
    std::fprintf(stderr, "web engine: %s\n", ui::WpeWebEngine::unavailableReason().c_str());
    return 1;
  }
  ui::WebView::setEngineFactory([] { return std::make_unique<ui::WpeWebEngine>(); });
  net::LoopbackServer server([](const net::LoopbackRequest&) {
    return net::LoopbackResponse::file(kRulesPage, "text/html; charset=utf-8");
  });
  server.start(0, 0);
  const std::string url = server.baseUrl() + "/rules/ball.html";
  // Warm both: the engine's processes start once per process.
  openInApp(url);
  openBare(url);
  auto pairs = bench::runPairs(kPairs, [&] { return openInApp(url); }, [&] { return openBare(url); });
  bench::printPairFigure(pairs, bench::Measure::Wall,
                         "a demo rules page to its first drawn frame in the app vs the bare engine",
                         "15 pages", 1.2);

  // Memory: settle, then one page open and drawn.
  for (int i = 0; i < 50; ++i) base::MainLoop::current().runOnce(false);
  const long before = residentKb();
  std::shared_ptr<ui::WebView> open;
  openInApp(url, &open);
  const long after = residentKb();
  std::printf("resident memory added by one open page: %.1f MB (app and engine processes, %ld -> %ld kB)\n",
              (after - before) / 1024.0, before, after);
  open.reset();
  server.stop();
  return 0;
}
