// The program: runs the app on the main loop.
//
//   quadhaven [--headless] [--out DIR] [--settings=FILE] [--name=value ...]
//
// By default the app talks to a demo server started in this process on free loopback ports;
// a settings file or --api_base=... names another server. With a display (and no --headless)
// the app runs in a desktop window until the window is closed; --out DIR then also writes a
// PNG of each screen it reaches. Headless, it writes a PNG of each screen it reaches into DIR
// (else into a new folder, which it prints) and ends once the app has settled (no work in
// flight and no timer due within the next seconds), returning 0. Either way it ends by closing
// the outbox and the database after the work in flight has finished.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/AppDelegate.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Platform/Desktop/SystemBrowser.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "tools/demo-server/DemoServer.h"

namespace {

struct Options {
  bool headless = false;
  std::string outDir;
};

void usage() {
  std::fprintf(stderr, "usage: quadhaven [--headless] [--out DIR] [--settings=FILE] [--name=value ...]\n");
}

// Arguments of our own; --name=value ones are the settings' (base::Settings::load).
bool parse(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--out") {
      if (i + 1 >= argc) return false;
      options->outDir = argv[++i];
    } else if (arg.rfind("--", 0) != 0 || arg.find('=') == std::string::npos) {
      return false;
    }
  }
  return true;
}

// The screen shown on top: a presented screen over the navigation's top screen.
std::shared_ptr<ui::ViewController> visibleScreen(const std::shared_ptr<ui::Window>& window) {
  if (!window) return nullptr;
  std::shared_ptr<ui::ViewController> screen = window->rootViewController();
  for (int depth = 0; screen && depth < 16; ++depth) {
    if (auto presented = screen->presentedViewController()) {
      screen = presented;
    } else if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(screen)) {
      auto top = nav->topViewController();
      if (!top) break;
      screen = top;
    } else {
      break;
    }
  }
  return screen;
}

// Writes a PNG of the window each time another screen comes on top.
class ScreenRecorder {
 public:
  explicit ScreenRecorder(std::string dir) : dir_(std::move(dir)) {}

  bool recordIfNew(const std::shared_ptr<ui::Window>& window) {
    auto screen = visibleScreen(window);
    if (!screen || screen == last_.lock()) return true;
    last_ = screen;
    std::string path = base::format("%@/%02d-%@.png", dir_, ++count_, screen->className());
    if (!ui::renderToPng(*window, path)) {
      std::fprintf(stderr, "quadhaven: could not write %s\n", path.c_str());
      return false;
    }
    std::printf("screen: %s\n", path.c_str());
    std::fflush(stdout);
    return true;
  }

 private:
  std::string dir_;
  std::weak_ptr<ui::ViewController> last_;
  int count_ = 0;
};

// Settled: nothing ready, nothing in flight on other threads, no timer due soon.
bool settled(base::MainLoop& loop) {
  constexpr double kQuietSeconds = 3;
  if (loop.hasReadyWork() || base::PendingWork::count() > 0) return false;
  auto next = loop.nextDueTime();
  return !next || *next - base::Clock::monotonic() > kQuietSeconds;
}

// Ends the app without losing anything: the work in flight (requests, database writes) may
// finish, then the outbox stops and the database closes after its queued writes.
void closeApp(base::MainLoop& loop) {
  constexpr double kFinishSeconds = 10;
  ui::Application::sharedApplication().terminate();
  const double started = base::Clock::monotonic();
  while (true) {
    loop.runUntilIdle();
    int pending = base::PendingWork::count();
    if (pending == 0 || base::Clock::monotonic() - started > kFinishSeconds) break;
    base::PendingWork::waitForChange(pending, 0.05);
  }
  OutboxRunner::releaseInstance();
  UpLoadResource::releaseInstance();
  TabrinNetClock::releaseInstance();
  DataBaseManager::releaseInstance();
  loop.runUntilIdle();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, &options)) {
    usage();
    return 2;
  }
  base::Settings::load(argc, argv);
  // With a display (and no --headless) the app runs in a window; headless otherwise, and when
  // no window opens.
  std::function<void()> afterTurn;
  ui::DesktopShell shell({"QuadHaven", 2, [&] {
                            if (afterTurn) afterTurn();
                          }});
  const bool windowed = !options.headless && ui::DesktopShell::displayAvailable() && shell.open();
  if (!windowed && !options.headless) std::printf("quadhaven: no window; running headless\n");
  if (windowed && options.outDir.empty()) {
    // The window shows the screens; PNGs only when asked for.
  } else if (options.outDir.empty()) {
    std::string pattern = base::format("%@/quadhaven-screens-XXXXXX",
                                       std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    if (!mkdtemp(pattern.data())) {
      std::perror("quadhaven: mkdtemp");
      return 1;
    }
    options.outDir = pattern;
  } else if (!base::FileUtil::createDirectory(options.outDir)) {
    std::fprintf(stderr, "quadhaven: cannot create %s\n", options.outDir.c_str());
    return 1;
  }
  if (!options.outDir.empty()) std::printf("screens: %s\n", options.outDir.c_str());

  auto& loop = base::MainLoop::current();
  loop.bindToCurrentThread();

  // The embedded default: a demo server in this process, unless the settings name a server.
  std::unique_ptr<demo::DemoServer> server;
  if (base::Settings::get("api_base") == base::Settings::defaults()["api_base"]) {
    demo::DemoServer::Options serverOptions;
    serverOptions.httpsPort = 0;
    serverOptions.httpPort = 0;
    serverOptions.certDir = base::AppFolders::ensureSubfolder(base::AppFolders::tmp(), "demo-certs");
    server = std::make_unique<demo::DemoServer>(serverOptions);
    if (!server->start()) {
      std::fprintf(stderr, "quadhaven: the demo server did not start\n");
      return 1;
    }
    base::Settings::set("api_base", base::Value(server->apiBase()));
    base::Settings::set("download_host", base::Value(server->downloadBase()));
    base::Settings::set("extra_ca_file", base::Value(server->caCertPath()));
    std::printf("demo server: %s\n", server->apiBase().c_str());
  }

  auto& application = ui::Application::sharedApplication();
  if (windowed) ui::SystemBrowser::install();
  auto delegate = std::make_shared<AppDelegate>();
  application.setDelegate(delegate);
  application.launch();
  application.becomeActive();

  ScreenRecorder recorder(options.outDir);
  int code = 0;
  if (windowed) {
    afterTurn = [&] {
      if (!options.outDir.empty() && !recorder.recordIfNew(delegate->window())) code = 1;
    };
    shell.run();
  }
  constexpr double kCeilingSeconds = 120;
  const double started = base::Clock::monotonic();
  while (!windowed) {
    loop.runUntilIdle();
    if (!recorder.recordIfNew(delegate->window())) code = 1;
    if (settled(loop)) break;
    if (base::Clock::monotonic() - started > kCeilingSeconds) {
      std::fprintf(stderr, "quadhaven: the app did not settle\n");
      code = 1;
      break;
    }
    if (!loop.hasReadyWork()) base::PendingWork::waitForChange(base::PendingWork::count(), 0.05);
  }
  closeApp(loop);
  if (server) server->stop();
  std::printf("quadhaven: closed\n");
  return code;
}
