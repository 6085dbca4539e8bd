// The program: runs the app on the main loop.
//
//   quadhaven [--headless] [--out DIR] [--script FILE] [--user N] [--reset-demo] [--settings=FILE]
//             [--name=value ...]
//
// By default the app talks to a demo server it starts as its child on free loopback ports (the
// demo-server program beside it; the child ends with the app, however the app ends), with the
// run's push server (Prosody) and STUN/TURN server (coturn) beside it; a settings file or
// --api_base=... names another server. The push channel connects to the push server the demo
// server names (plain login allowed only for a loopback host), unless the settings name one.
// The demo server keeps what users change there (registrations, passwords, profiles) in the
// app root's folder "demo" between runs; --reset-demo starts it again from its sample data.
// With the setting "demo_environment" naming a file, a program that finds a running demo
// environment there joins it instead of starting its own, and one that starts its own writes
// it there: two programs then share the servers (scripts/run does so). --user N is the N-th
// sample account (1 by default): a headless start logs in with it, and N > 1 keeps its own app
// folder and device store beside the first's unless the settings name them. With a display
// (and no --headless) the app runs in a desktop window until the window is closed; --out DIR
// then also writes a PNG of each screen it reaches. Headless, it writes a PNG of each screen it
// reaches into DIR (else into a new folder, which it prints) and ends once the app has settled
// (no work in flight and no timer due within the next seconds), returning 0. Either way it ends
// by closing the outbox and the database after the work in flight has finished.
//
// Headless with the embedded server, a start that settles as a guest (no stored account) logs
// in with the server's sample account (--user N), as the login page would; the stored account then
// logs in by itself at the next start. In the window nobody is logged in for the user: a guest
// logs in through the login screen. The program prints "user: <id>" (or "user: guest") at the
// end; headless, it returns 1 when the sample login did not succeed.
//
// --script FILE replays a user's steps once the app has settled, one per line, waiting for the
// app to settle again after each (PNGs of the screens they reach are written as usual):
//   tap X Y        a finger tap at (X, Y) in window points
//   type TEXT      types TEXT into the focused text input
//   return         presses the return key
//   wait SECONDS   lets that much time pass
//   open CLASS     pushes a new screen of the registered class CLASS on the navigation of the
//                  screen on top (a test tool: the screen as a user's way to it would open it)
//   send TYPE JSON sends the task message TYPE with the JSON argument on the bus, as a screen
//                  would (a test tool for writes whose screens have not arrived)
//   broadcast TYPE JSON
//                  hands every screen the result TYPE (status 0) with the JSON argument, as a
//                  screen's own broadcast would (a test tool: 700275 opens the media browser
//                  before the screens that send it have arrived). A "resources" list of
//                  {"url", "sub_url", "type", "duration"} becomes content parts, as a post holds
//                  them, and a number under "default" names the part shown first
//   await-notice SECONDS
//                  waits up to SECONDS for a status-bar notice, prints "notice: <type> <id>" for
//                  each pending one and writes a PNG of the whole screen ("NN-notice.png")
//   tap-title TEXT taps the view titled TEXT (a label's text, a button's title or a text
//                  field's placeholder; line breaks do not count) where a finger reaches it:
//                  on the alert when one is up, scrolled into view when its list hides part of
//                  it; it waits for such a view (a reply, a HUD going away) up to a minute
//   await-title TEXT
//                  waits as tap-title does, without the tap (before a tap at a place whose
//                  screen is still to come)
//   drag X1 Y1 X2 Y2 [HOLD]
//                  a finger dragged from (X1, Y1) to (X2, Y2) over a second; with HOLD, the
//                  finger first rests HOLD seconds where it went down (a long press that lifts
//                  what it pressed, as the cloud screen's tiles are moved)
//   back           taps the back item of the screen on top (the left item of the app's bar,
//                  or the back button of a full-page screen), waiting for it as tap-title does
//   expect-screen CLASS
//                  waits up to a minute for a screen of class CLASS on top, else fails
//   shot NAME      writes a PNG of the whole screen now ("NN-NAME.png"), for a change that
//                  keeps the same screen on top (a page switched inside it, a sheet)
//   raise SIGNAL   sends the program the signal TERM, INT, HUP or KILL at once, without
//                  waiting for the app to settle after the step before (a test tool: the end
//                  of a desktop session, or a crash, at the moment the screen shows something)
// Empty lines and lines starting with "#" are skipped. A step that cannot be played says why on
// stderr and writes a PNG of the whole screen ("NN-failed-step.png"); the program then returns 1.
//
// SIGTERM, SIGINT and SIGHUP end the program in order, in the window or not, whatever step is
// playing: the work in flight finishes and the outbox and the database close, as when the
// window is closed; the program then ends by that signal (base::TerminationSignal).
//
//   quadhaven --open-url URL [--from ID]
//
// hands URL to the app running in a window (as the URL of the application ID, when given) and
// ends: 0 when the app took it, 1 with the reason on stderr when no app runs or it refused it
// (Platform/Desktop/URLHandoff.h). The desktop starts it so for the app's URL schemes
// (App/quadhaven.desktop.in). The app in a window listens for such hand-offs while it runs.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "App/AppDelegate.h"
#include "App/RootViewController.h"
#include "App/PhoneDialer.h"
#include "App/SmsGatewayHandler.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/TerminationSignal.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Platform/Desktop/HandoffWebEngine.h"
#include "Platform/Desktop/SystemBrowser.h"
#include "Platform/Desktop/URLHandoff.h"
#include "Platform/Graphics/FontSetup.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/InstalledApps.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/ScreenRenderer.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/WpeWebEngine.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Home/ZUUIRevealController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "tools/demo-server/DemoDevice.h"
#include "tools/demo-server/DemoServerProcess.h"
#include "tools/demo-server/SmsGatewayService.h"

namespace {

struct Options {
  bool headless = false;
  std::string outDir;
  std::string scriptPath;
  int user = 1;  // the sample account, counted from 1
  bool resetDemo = false;
  std::string openURL;  // --open-url: hand this URL to the running app and end
  std::string from;     // --from: the identifier of the application handing it over
};

void usage() {
  std::fprintf(stderr,
               "usage: quadhaven [--headless] [--out DIR] [--script FILE] [--user N] [--reset-demo] "
               "[--settings=FILE] [--name=value ...]\n"
               "       quadhaven --open-url URL [--from ID]\n");
}

// Arguments of our own; --name=value ones are the settings' (base::Settings::load).
bool parse(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--reset-demo") {
      options->resetDemo = true;
    } else if (arg == "--out") {
      if (i + 1 >= argc) return false;
      options->outDir = argv[++i];
    } else if (arg == "--open-url") {
      if (i + 1 >= argc) return false;
      options->openURL = argv[++i];
    } else if (arg == "--from") {
      if (i + 1 >= argc) return false;
      options->from = argv[++i];
    } else if (arg == "--script") {
      if (i + 1 >= argc) return false;
      options->scriptPath = argv[++i];
    } else if (arg == "--user") {
      if (i + 1 >= argc) return false;
      options->user = std::atoi(argv[++i]);
      if (options->user < 1 || options->user > 99) return false;
    } else if (arg.rfind("--", 0) != 0 || arg.find('=') == std::string::npos) {
      return false;
    }
  }
  return options->from.empty() || !options->openURL.empty();
}

// A second launch with --open-url: hands the URL to the app that runs and ends.
int handOffToRunningApp(const Options& options) {
  std::string error;
  const std::string path = ui::handoffSocketPath(false, &error);
  if (path.empty()) {
    std::fprintf(stderr, "quadhaven: no running app to hand the URL to (%s)\n", error.c_str());
    return 1;
  }
  const auto result = ui::sendURLHandoff(path, ui::HandoffMessage{options.openURL, options.from}, &error);
  if (result == ui::HandoffResult::Accepted) return 0;
  std::fprintf(stderr, "quadhaven: %s\n", error.c_str());
  return 1;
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
    } else if (auto reveal = std::dynamic_pointer_cast<ZUUIRevealController>(screen)) {
      // The main page: the screen on top of its front side.
      if (!reveal->frontViewController()) break;
      screen = reveal->frontViewController();
    } else {
      break;
    }
  }
  return screen;
}

// Writes a PNG of the window each time another screen comes on top, and writes that screen's
// PNG again once the app has settled, so the picture shows what a replies-filled screen looks
// like rather than its first moment.
class ScreenRecorder {
 public:
  explicit ScreenRecorder(std::string dir) : dir_(std::move(dir)) {}

  bool recordIfNew(const std::shared_ptr<ui::Window>& window) {
    auto screen = visibleScreen(window);
    if (!screen || screen == last_.lock()) return true;
    last_ = screen;
    lastPath_ = base::format("%@/%02d-%@.png", dir_, ++count_, screen->className());
    if (!write(*window)) return false;
    std::printf("screen: %s\n", lastPath_.c_str());
    std::fflush(stdout);
    return true;
  }

  // The whole screen as the desktop window shows it (every window: the status bar's too) as
  // "NN-<name>.png".
  bool recordScreen(const std::string& name) {
    const std::string path = base::format("%@/%02d-%@.png", dir_, ++count_, name);
    ui::ScreenRenderer screen;
    screen.update();
    auto image = screen.image();
    if (!image || !image->writePng(path)) {
      std::fprintf(stderr, "quadhaven: could not write %s\n", path.c_str());
      return false;
    }
    std::printf("screen: %s\n", path.c_str());
    std::fflush(stdout);
    return true;
  }

  // Called on every turn with whether the app is settled: the turn it becomes settled, the
  // screen on top is written again under its name.
  bool settledChanged(const std::shared_ptr<ui::Window>& window, bool settled) {
    const bool becameSettled = settled && !settled_;
    settled_ = settled;
    if (!becameSettled || lastPath_.empty() || visibleScreen(window) != last_.lock()) return true;
    return write(*window);
  }

 private:
  bool write(ui::Window& window) {
    if (ui::renderToPng(window, lastPath_)) return true;
    std::fprintf(stderr, "quadhaven: could not write %s\n", lastPath_.c_str());
    return false;
  }

  std::string dir_;
  std::string lastPath_;
  bool settled_ = false;
  std::weak_ptr<ui::ViewController> last_;
  int count_ = 0;
};

// Settled: nothing ready, nothing in flight on other threads, no call or one-shot timer due
// soon (repeating tickers, such as a banner that pages by itself, run for as long as their
// screen shows). A session's threads (a push-to-talk call ringing or running) last until the
// user ends it, so they are no work in flight: the ringing card and the call screen can be
// looked at and answered.
bool settled(base::MainLoop& loop) {
  constexpr double kQuietSeconds = 3;
  if (loop.hasReadyWork() || base::PendingWork::count() - base::PendingWork::sessionCount() > 0) return false;
  auto next = loop.nextDueTimeExceptRepeatingTimers();
  return !next || *next - base::Clock::monotonic() > kQuietSeconds;
}

// The steps of a --script file, played one at a time.
class ScriptPlayer {
 public:
  // False (with the reason on stderr) when the file cannot be read or a line is not a step.
  bool load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "quadhaven: cannot read the script %s\n", path.c_str());
      return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      Step step;
      std::istringstream words(line);
      words >> step.command;
      if (step.command == "tap") {
        if (!(words >> step.x >> step.y)) return bad(path, number, line);
      } else if (step.command == "wait") {
        if (!(words >> step.seconds) || step.seconds < 0) return bad(path, number, line);
      } else if (step.command == "type") {
        step.text = line.size() > 5 ? line.substr(5) : std::string();
      } else if (step.command == "open") {
        if (!(words >> step.text)) return bad(path, number, line);
      } else if (step.command == "send" || step.command == "broadcast") {
        std::string json;
        if (!(words >> step.type) || !std::getline(words >> std::ws, json)) return bad(path, number, line);
        step.argument = base::Json::parse(json);
        if (step.argument.isNil()) return bad(path, number, line);
      } else if (step.command == "await-notice") {
        if (!(words >> step.seconds) || step.seconds <= 0) return bad(path, number, line);
      } else if (step.command == "tap-title" || step.command == "await-title") {
        if (!std::getline(words >> std::ws, step.text) || step.text.empty()) return bad(path, number, line);
      } else if (step.command == "drag") {
        if (!(words >> step.x >> step.y >> step.toX >> step.toY)) return bad(path, number, line);
        // An optional rest before moving; anything else after the points is a mistake.
        if (words >> step.seconds) {
          std::string more;
          if (step.seconds < 0 || words >> more) return bad(path, number, line);
        } else if (!words.eof()) {
          return bad(path, number, line);
        } else {
          step.seconds = 0;
        }
      } else if (step.command == "expect-screen" || step.command == "shot") {
        if (!(words >> step.text)) return bad(path, number, line);
      } else if (step.command == "raise") {
        if (!(words >> step.text) || signalNamed(step.text) == 0) return bad(path, number, line);
      } else if (step.command != "return" && step.command != "back") {
        return bad(path, number, line);
      }
      steps_.push_back(step);
    }
    return true;
  }

  bool done() const { return next_ >= steps_.size(); }
  // Whether the next step is played as soon as the one before it, without waiting for the app
  // to settle (a raised signal).
  bool nextPlaysAtOnce() const { return next_ > 0 && !done() && steps_[next_].command == "raise"; }

  // Plays the next step on the window; false when it could not be played. `recordScreen`
  // writes a PNG of the whole screen under a name.
  bool playNext(const std::shared_ptr<ui::Window>& window,
                const std::function<bool(const std::string&)>& recordScreen) {
    const Step& step = steps_[next_];
    if (play(step, window, recordScreen)) return true;
    // A step cut short because the program is ending did not fail.
    if (base::TerminationSignal::received()) return true;
    recordScreen("failed-step");  // what the screen showed instead
    return false;
  }

 private:
  struct Step {
    std::string command;
    double x = 0;
    double y = 0;
    double toX = 0;
    double toY = 0;
    double seconds = 0;
    std::string text;
    int type = 0;
    base::Value argument;
  };
  // A broadcast's "resources" as the content parts screens send, "default" as one of them.
  static base::Value contentPartsOf(const base::Value& argument) {
    if (!argument.isDictionary() || !argument["resources"].isArray()) return argument;
    auto parts = base::Value::array();
    const base::Value list = argument["resources"];
    for (std::size_t i = 0; i < list.count(); ++i) {
      const base::Value item = list[i];
      parts.arrayRef()->add(base::Value(ContentInfo::generateContentWithItem(
          "", item["url"].stringValue(), item["sub_url"].stringValue(), item["duration"].stringValue(),
          item["type"].stringValue())));
    }
    auto result = base::Value::dictionary({{"resources", parts}});
    const base::Value chosen = argument["default"];
    if (chosen.isNumber() && chosen.intValue() >= 0 && static_cast<std::size_t>(chosen.intValue()) < parts.count())
      result.set("default", parts[static_cast<std::size_t>(chosen.intValue())]);
    return result;
  }

  bool play(const Step& step, const std::shared_ptr<ui::Window>& window,
            const std::function<bool(const std::string&)>& recordScreen) {
    ++next_;
    std::printf("step %zu: %s\n", next_, step.command.c_str());
    std::fflush(stdout);
    if (!window) return false;
    ui::TouchDriver finger(window);
    if (step.command == "tap") {
      // On the soft keyboard the tap presses a key, as a finger's would.
      if (!ui::Keyboard::shared().takeFingerAt(gfx::Point(step.x, step.y)))
        ui::TouchDriver(fingerWindow(window)).tap(gfx::Point(step.x, step.y));
      return true;
    }
    if (step.command == "wait") {
      // Ends early when the program is asked to end.
      const double until = base::Clock::monotonic() + step.seconds;
      waitUntil([&] { return base::Clock::monotonic() >= until; }, step.seconds + kStepCeilingSeconds);
      return true;
    }
    if (step.command == "raise") {
      std::fflush(nullptr);  // what the run printed so far, before a signal that ends it at once
      return ::kill(::getpid(), signalNamed(step.text)) == 0;
    }
    if (step.command == "type") return finger.typeText(step.text);
    if (step.command == "open") return open(window, step.text);
    if (step.command == "send") {
      Global::sendMessage(step.type, step.argument);
      return true;
    }
    if (step.command == "broadcast") {
      Global::sendMessageToControllers(step.type, 0, contentPartsOf(step.argument));
      return true;
    }
    if (step.command == "await-notice") return awaitNotice(step.seconds) && recordScreen("notice");
    if (step.command == "tap-title") return tapTitled(window, step.text, true);
    if (step.command == "await-title") return tapTitled(window, step.text, false);
    if (step.command == "drag") {
      if (step.seconds > 0) {
        finger.pressAndDrag(gfx::Point(step.x, step.y), gfx::Point(step.toX, step.toY), step.seconds, 1.0, 0.2);
      } else {
        finger.drag(gfx::Point(step.x, step.y), gfx::Point(step.toX, step.toY), 1.0, 0.2);
      }
      return true;
    }
    if (step.command == "back") return tapBack(window);
    if (step.command == "expect-screen") return expectScreen(window, step.text);
    if (step.command == "shot") return recordScreen(step.text);
    // A field that sends on Return (the chat's) enters nothing: the press is still played.
    const bool typing = ui::Responder::currentFirstResponder() != nullptr;
    finger.pressReturn();
    return typing;
  }

  // Runs the main loop until a status-bar notice is pending (real seconds up to `seconds`),
  // then names each pending notice.
  static bool awaitNotice(double seconds) {
    auto& loop = base::MainLoop::current();
    auto notices = StatusBarHandle::sharedInstance();
    const double deadline = base::Clock::monotonic() + seconds;
    while (notices->alertArr().empty() || notices->customView().isHidden()) {
      if (base::TerminationSignal::received()) return false;
      if (base::Clock::monotonic() > deadline) {
        std::fprintf(stderr, "quadhaven: no status-bar notice came\n");
        return false;
      }
      if (!loop.runOnce(false)) loop.waitForWork(0.05);
    }
    loop.runUntilIdle();  // the strip rises on the main loop once the list has changed
    for (const auto& alert : notices->alertArr()) {
      std::printf("notice: %d %s\n", alert->type, alert->alertId.c_str());
    }
    std::fflush(stdout);
    return true;
  }
  // Every view under `root`, depth first (a view after those it is drawn under).
  static void collectViews(const std::shared_ptr<ui::View>& root, std::vector<std::shared_ptr<ui::View>>& out) {
    if (!root || root->isHidden() || root->alpha() <= 0.01) return;
    out.push_back(root);
    for (const auto& sub : root->subviews()) collectViews(sub, out);
  }
  static std::string withoutLineBreaks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
  }
  static std::string titleOf(const ui::View& view) {
    if (auto* label = dynamic_cast<const ui::Label*>(&view)) return withoutLineBreaks(label->text());
    if (auto* button = dynamic_cast<const ui::Button*>(&view)) return withoutLineBreaks(button->currentTitle());
    if (auto* field = dynamic_cast<const ui::TextField*>(&view)) return withoutLineBreaks(field->placeholder());
    return "";
  }
  // Whether a finger at the centre of `view` reaches it: the view hit there is the view, holds
  // it, lies in it or lies beside it in its superview (a name drawn on its picture's button).
  static bool reachable(ui::Window& window, const ui::View& view) {
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    const gfx::Rect screen = window.bounds();
    if (r.midX() < screen.x() || r.midX() >= screen.maxX() || r.midY() < screen.y() || r.midY() >= screen.maxY())
      return false;
    const ui::View* hit = window.hitTest(gfx::Point(r.midX(), r.midY()));
    for (const ui::View* v = hit; v; v = v->superview()) {
      if (v == &view || (v == view.superview() && v != hit)) return true;
    }
    for (const ui::View* v = &view; v; v = v->superview()) {
      if (v == hit) return true;
    }
    return false;
  }
  // Brings the view fully into its list's visible part, as a user scrolls to it.
  static void scrollIntoView(const ui::View& view) {
    for (ui::View* v = view.superview(); v; v = v->superview()) {
      auto* list = dynamic_cast<ui::ScrollView*>(v);
      if (!list) continue;
      const gfx::Rect inList = view.convertRectToView(view.bounds(), list);
      if (!list->bounds().contains(inList)) {
        list->scrollRectToVisible(inList, false);
        base::MainLoop::current().runUntilIdle();
      }
      return;
    }
  }
  // Seconds a step that needs something on the screen waits for it (a reply, a HUD going away,
  // a screen coming on top) before it fails: generous for a loaded machine.
  static constexpr double kStepCeilingSeconds = 60;
  // Runs the main loop until `ready` holds; false when the ceiling passed first, or when the
  // program is asked to end.
  static bool waitUntil(const std::function<bool()>& ready, double ceilingSeconds = kStepCeilingSeconds) {
    auto& loop = base::MainLoop::current();
    const double deadline = base::Clock::monotonic() + ceilingSeconds;
    while (!ready()) {
      if (base::TerminationSignal::received() || base::Clock::monotonic() > deadline) return false;
      if (!loop.runOnce(false)) loop.waitForWork(0.05);
    }
    return true;
  }
  // The topmost view titled `title` a finger reaches (on the alert when one is up), scrolled
  // into view; its window in `target`.
  // The window a finger reaches: the alert window while an alert is up, else a visible key
  // window above the app's (an alert of its own window, such as a table alert), else the app's.
  static std::shared_ptr<ui::Window> fingerWindow(const std::shared_ptr<ui::Window>& window) {
    if (ui::AlertPresenter::currentAlert()) return ui::AlertPresenter::alertWindow();
    auto key = ui::Application::sharedApplication().keyWindow();
    if (key && key != window && !key->isHidden() && (!window || key->windowLevel() >= window->windowLevel())) return key;
    return window;
  }
  static std::shared_ptr<ui::View> findTitled(const std::shared_ptr<ui::Window>& window, const std::string& title,
                                              std::shared_ptr<ui::Window>* target,
                                              std::vector<std::shared_ptr<ui::View>>* views) {
    *target = fingerWindow(window);
    const std::string wanted = withoutLineBreaks(title);
    views->clear();
    collectViews(*target, *views);
    std::vector<std::shared_ptr<ui::View>> titled;
    for (const auto& view : *views) {
      if (titleOf(*view) == wanted) titled.push_back(view);
    }
    for (auto it = titled.rbegin(); it != titled.rend(); ++it) {
      scrollIntoView(**it);
      if (reachable(**target, **it)) return *it;
    }
    return nullptr;
  }
  // Taps (when `tap`) the view titled `title` once a finger reaches it.
  static bool tapTitled(const std::shared_ptr<ui::Window>& window, const std::string& title, bool tap) {
    std::shared_ptr<ui::Window> target;
    std::vector<std::shared_ptr<ui::View>> views;
    std::shared_ptr<ui::View> found;
    if (waitUntil([&] { return (found = findTitled(window, title, &target, &views)) != nullptr; })) {
      if (tap) ui::TouchDriver(target).tap(*found);
      return true;
    }
    // What the screen offers instead, for the one who wrote the script.
    std::string offered;
    for (const auto& view : views) {
      const std::string shown = titleOf(*view);
      if (!shown.empty() && reachable(*target, *view)) offered += " \"" + shown + "\"";
    }
    std::fprintf(stderr, "quadhaven: no \"%s\" a finger reaches on the screen %s; titles a finger reaches:%s\n",
                 title.c_str(), visibleScreen(window) ? visibleScreen(window)->className().c_str() : "(none)",
                 offered.c_str());
    return false;
  }
  // The back item of the screen on top a finger reaches: the leftmost item of the app's bar, or
  // the bar's back (or home) picture on a button of a full-page screen.
  static std::shared_ptr<ui::View> findBack(const std::shared_ptr<ui::Window>& window) {
    auto top = visibleScreen(window);
    if (!top) return nullptr;
    std::vector<std::shared_ptr<ui::View>> views;
    std::shared_ptr<ui::View> back;
    if (auto screen = std::dynamic_pointer_cast<TabrinContainerController>(top)) {
      collectViews(screen->tabrinNavigationBar(), views);
      for (const auto& view : views) {
        if (!std::dynamic_pointer_cast<TabrinRadioBox>(view)) continue;
        if (!back || view->convertPointToView(gfx::Point(0, 0), nullptr).x <
                         back->convertPointToView(gfx::Point(0, 0), nullptr).x)
          back = view;
      }
    }
    if (back && !reachable(*window, *back)) back.reset();
    if (!back) {
      // A screen of its own, or a container that hides its bar and draws its own (the photo wall).
      views.clear();
      collectViews(top->view(), views);
      // A screen opened from the home grid carries the way home in the back item's place; the
      // campaign board, the event hub and the class page draw their own.
      for (const char* name : {"navibar_back", "navibar_home", "green_olympic_navi_bar_home", "find_friend_backToMain",
                               "my_class_back_to_main"}) {
        const auto picture = gfx::Image::named(name);
        for (const auto& view : views) {
          auto button = std::dynamic_pointer_cast<ui::Button>(view);
          if (button && picture && (button->imageForState(ui::kControlStateNormal) == picture ||
                                    button->backgroundImageForState(ui::kControlStateNormal) == picture))
            back = view;
        }
      }
    }
    return back && reachable(*window, *back) ? back : nullptr;
  }
  static bool tapBack(const std::shared_ptr<ui::Window>& window) {
    std::shared_ptr<ui::View> back;
    if (!waitUntil([&] { return (back = findBack(window)) != nullptr; })) {
      auto top = visibleScreen(window);
      std::fprintf(stderr, "quadhaven: the screen %s has no back item a finger reaches\n",
                   top ? top->className().c_str() : "(none)");
      return false;
    }
    ui::TouchDriver(window).tap(*back);
    return true;
  }
  static bool expectScreen(const std::shared_ptr<ui::Window>& window, const std::string& name) {
    std::string shown;
    const bool came = waitUntil([&] {
      auto top = visibleScreen(window);
      shown = top ? top->className() : "(none)";
      return shown == name;
    });
    std::printf("screen on top: %s\n", shown.c_str());
    std::fflush(stdout);
    if (came) return true;
    std::fprintf(stderr, "quadhaven: the screen on top is %s, not %s\n", shown.c_str(), name.c_str());
    return false;
  }
  // A screen of the class registered under `name`, pushed on the top screen's navigation.
  static bool open(const std::shared_ptr<ui::Window>& window, const std::string& name) {
    const base::Class* cls = base::Class::named(name);
    auto screen = cls ? base::cast<ui::ViewController>(cls->createInstance()) : nullptr;
    auto top = visibleScreen(window);
    auto nav = top ? top->navigationController() : nullptr;
    if (!screen || !nav) {
      std::fprintf(stderr, "quadhaven: no screen %s to open\n", name.c_str());
      return false;
    }
    nav->pushViewController(screen, false);
    return true;
  }
  // The signal a "raise" step names; 0 for none of those.
  static int signalNamed(const std::string& name) {
    if (name == "TERM") return SIGTERM;
    if (name == "INT") return SIGINT;
    if (name == "HUP") return SIGHUP;
    if (name == "KILL") return SIGKILL;
    return 0;
  }
  static bool bad(const std::string& path, int number, const std::string& line) {
    std::fprintf(stderr, "quadhaven: %s:%d: not a step: %s\n", path.c_str(), number, line.c_str());
    return false;
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

// What the login page does with a number and a password: the session's account and the
// engine's credentials, then the login request; the root's login chain does the rest.
void logInWith(const demo::DemoServer::Account& sample) {
  auto account = base::make<DMAccount>();
  account->userMobile = sample.mobile;
  account->setPassword(sample.password);
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  auto engine = UpLoadResource::sharedInstance();
  engine->setLogin(sample.mobile);
  engine->setPassword(sample.password);
  std::printf("logging in as %s\n", sample.mobile.c_str());
  std::fflush(stdout);
  Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
}

bool isLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

// The settings of the demo environment: the API and download hosts, the push server (unless
// the settings name one; plain login only on loopback; none when the environment has none)
// and the STUN/TURN server.
void applyEnvironment(const demo::DemoServerProcess::Announcement& where) {
  using base::Settings;
  Settings::set("api_base", base::Value(where.apiBase));
  Settings::set("download_host", base::Value(where.downloadBase));
  Settings::set("store_lookup_url", base::Value(where.downloadBase + "/store/lookup"));
  Settings::set("express_query_base", base::Value(where.downloadBase + "/outside/express"));
  Settings::set("weather_base", base::Value(where.downloadBase + "/outside/weather"));
  Settings::set("zaza_service_url", base::Value(where.downloadBase + "/fuisp/services/WebServiceInterface?wsd"));
  Settings::set("extra_ca_file", base::Value(where.caCertPath));
  // The outside services' stand-ins (the demo server's /outside/... routes, under the API host)
  // take any application key: the demo's, unless the settings name keys of their own.
  base::Value keys = Settings::get("keys");
  if (!keys.isDictionary()) keys = base::Value::dictionary();
  for (const char* name : {"sina_weibo_app_key", "sina_weibo_app_secret", "qq_app_id", "renren_app_key"}) {
    if (!keys[name].isString() || keys[name].stringValue().empty()) keys.set(name, base::Value("demo-" + std::string(name)));
  }
  // The place picker asks the demo's stand-in map service with the key it gives out.
  if ((!keys["map_key"].isString() || keys["map_key"].stringValue().empty()) && !where.mapKey.empty())
    keys.set("map_key", base::Value(where.mapKey));
  Settings::set("keys", keys);
  // Where no location service answers, the device stands on the demo's sample campus, unless
  // the settings name a position; a location service that answers still wins.
  if (Settings::getString("location_latitude").empty() && Settings::getString("location_longitude").empty() &&
      !where.sampleLatitude.empty() && !where.sampleLongitude.empty()) {
    Settings::set("location_latitude", base::Value(where.sampleLatitude));
    Settings::set("location_longitude", base::Value(where.sampleLongitude));
  }
  // Invitations link to the landing page of the demo's download host, unless the settings
  // name another.
  if (Settings::get("invite_short_link") == Settings::defaults()["invite_short_link"])
    Settings::set("invite_short_link", base::Value(where.downloadBase + "/d.html"));
  // The theater's upload site likewise (微电影 → 我的 names it).
  if (Settings::get("theater_upload_site") == Settings::defaults()["theater_upload_site"])
    Settings::set("theater_upload_site", base::Value(where.downloadBase + "/theater/upload"));
  // "demo" names the demo server's stand-in SMS gateway.
  if (Settings::getString(SmsGatewayHandler::kSettingName) == "demo")
    Settings::set(SmsGatewayHandler::kSettingName, base::Value(where.apiBase + demo::SmsGatewayService::kPath));
  // The carrier's hall is the demo's stand-in on its download host, with the demo's certificate,
  // unless the settings name the carrier's own.
  if (Settings::getString("jszt_base_url").empty())
    Settings::set("jszt_base_url", base::Value(where.downloadBase + "/outside/jszt"));
  if (Settings::getString("jszt_certificate").empty() && !where.carrierCertPath.empty())
    Settings::set("jszt_certificate", base::Value(where.carrierCertPath));
  const base::Value defaults = Settings::defaults();
  const bool pushNamed = Settings::get("xmpp_host") != defaults["xmpp_host"] ||
                         Settings::get("xmpp_port") != defaults["xmpp_port"];
  if (pushNamed) {
    // The settings' own push server.
  } else if (where.pushPort > 0) {
    Settings::set("xmpp_host", base::Value(where.pushHost));
    Settings::set("xmpp_port", base::Value(where.pushPort));
    Settings::set("xmpp_push_sender", base::Value(where.pushSender));
    Settings::set("xmpp_allow_plain", base::Value(isLoopbackHost(where.pushHost)));
    std::printf("push server: %s:%d\n", where.pushHost.c_str(), where.pushPort);
  } else {
    Settings::set("xmpp_host", base::Value(""));  // no push server: the app runs without pushes
  }
  if (where.turnPort > 0) {
    Settings::set("stun_host", base::Value(where.turnHost));
    Settings::set("stun_port", base::Value(where.turnPort));
    Settings::set("turn_realm", base::Value(where.turnRealm));
    Settings::set("turn_user", base::Value(where.turnUser));
    Settings::set("turn_password", base::Value(where.turnPassword));
  }
}

// A user after the first keeps an app folder and a device store of its own beside the first's,
// unless the settings name them.
void useFoldersOfUser(int user) {
  if (user <= 1) return;
  const std::string suffix = base::format("-user-%d", user);
  if (base::Settings::getString("app_root").empty()) {
    // The first user's root as a path only: making it here would leave a folder of theirs.
    base::AppFolders::setRoot(base::AppFolders::rootPath() + suffix);
  }
  if (base::Settings::get("shared_secure_dir") == base::Settings::defaults()["shared_secure_dir"]) {
    base::Settings::set("shared_secure_dir",
                        base::Value(base::Settings::getString("shared_secure_dir") + suffix));
  }
}

// Lets the work in flight (requests, database writes) finish, within a limit.
void finishWorkInFlight(base::MainLoop& loop) {
  constexpr double kFinishSeconds = 10;
  const double started = base::Clock::monotonic();
  while (true) {
    loop.runUntilIdle();
    int pending = base::PendingWork::count();
    // A call still open is no work that finishes by itself: it ends with its screen.
    if (pending - base::PendingWork::sessionCount() <= 0 || base::Clock::monotonic() - started > kFinishSeconds) break;
    base::PendingWork::waitForChange(pending, 0.05);
  }
}

// Ends the app without losing anything, in order: the work in flight may finish; the screens
// end (their last writes, a chat's draft among them, go to the store); the push channel
// closes; the outbox stops and the database closes after its queued writes; the user defaults
// are written. Each part ends while everything it uses still lives: left to the end of the
// process, the screens and the channel would end among the statics, some of which (the
// interface sounds, OpenSSL) are gone by then.
void closeApp(base::MainLoop& loop, std::shared_ptr<AppDelegate>& delegate) {
  auto& application = ui::Application::sharedApplication();
  application.terminate();
  finishWorkInFlight(loop);
  // The window holds the screens, the delegate the window and the navigation.
  delegate->setWindow(nullptr);
  delegate->setNavigationController(nullptr);
  application.setDelegate(nullptr);
  delegate.reset();
  finishWorkInFlight(loop);
  XMPPConnetHandle::releaseInstance();
  OutboxRunner::releaseInstance();
  UpLoadResource::releaseInstance();
  TabrinNetClock::releaseInstance();
  DataBaseManager::releaseInstance();
  loop.runUntilIdle();
  base::UserDefaults::standard().synchronize();
}

}  // namespace

int main(int argc, char** argv) {
  // The app folder holds the user's messages, friends and session: nothing the program makes
  // is open to other users, whatever comes first to make it.
  base::AppFolders::restrictNewFilesToOwner();
  Options options;
  if (!parse(argc, argv, &options)) {
    usage();
    return 2;
  }
  if (!options.openURL.empty()) return handOffToRunningApp(options);
  ScriptPlayer script;
  if (!options.scriptPath.empty() && !script.load(options.scriptPath)) return 2;
  base::Settings::load(argc, argv);
  useFoldersOfUser(options.user);
  // And what an earlier run left open is closed now that the root is known.
  base::AppFolders::restrictToOwner();
  // The launch and its first pass ask for several writes of the user defaults in a row (the
  // store's version mark among them); they become one write when that pass ends (in the
  // window: when its main loop is first idle after the first screen is shown, so that the
  // write, a temporary file, two syncs and a rename, does not hold up the first screen), so a
  // crash after the launch still finds everything it stored.
  auto& defaults = base::UserDefaults::standard();
  defaults.beginDeferringSynchronize();
  bool defaultsDeferred = true;
  auto endLaunchDeferral = [&] {
    if (!defaultsDeferred) return;
    defaultsDeferred = false;
    defaults.endDeferringSynchronize();
  };
  // The database file opens on its own queue alongside the window and the launch (the settings
  // name the app folder); the plug-ins' tables follow once they are loaded.
  DataBaseManager::startOpeningFile();
  // The fonts are set up alongside the window and the database; started after the database's
  // queue, whose first task otherwise began about 2 ms later, behind their start.
  gfx::FontSetup::startInBackground();
  // So is the date formatting the home's first pass needs (the refresh header's last update):
  // the first formatter made loads the locale's calendar data and the time zone, once.
  base::DispatchQueue::global()->async(
      [] { base::DateFormatter("MM/dd/yyyy hh:mm").stringFromDate(0); });
  // And the push channel's protocol library, whose TLS set-up (about 1 ms) the launch's
  // channel handle would otherwise do on the main thread.
  base::DispatchQueue::global()->async([] { net::XmppStream::prepareLibrary(); });
  // The plug-ins are loaded now, so that on a first start their tables are made on that queue
  // while the window opens; the launch does not load them again.
  auto delegate = std::make_shared<AppDelegate>();
  delegate->loadExtensionsOnce();
  // The rest of the store's opening (its column map, its start-up commit) is queued behind the
  // tables now rather than when the root first appears, so that it runs while the window
  // opens: the root's first read of the store waited for it.
  DataBaseManager::openInBackground();
  // With a display (and no --headless) the app runs in a window; headless otherwise, and when
  // no window opens.
  std::function<void()> afterTurn;
  std::function<void()> whenIdle;
  bool libraryHeld = false;
  auto releaseLibrary = [&] {
    if (!libraryHeld) return;
    libraryHeld = false;
    net::HttpClient::releaseLibraryLoad();
  };
  ui::DesktopShell shell({"QuadHaven", 2,
                          [&] {
                            if (afterTurn) afterTurn();
                          },
                          [&] {
                            if (whenIdle) whenIdle();
                          }});
  // The end of a desktop session (SIGTERM), Ctrl-C and a closed terminal end the app as the
  // window's close does: the window's run ends, the headless run stops at its next turn, and
  // the program closes the outbox and the database before it goes.
  base::TerminationSignal::install([&shell](int) { shell.quit(); });
  const bool windowed = !options.headless && ui::DesktopShell::displayAvailable() && shell.open();
  // In the window, the network library is opened once the first screen is shown (see whenIdle
  // below): while it loads, the process can start no thread, and the launch starts several.
  // The launch's requests wait for it and go out right after, in order.
  if (windowed) {
    libraryHeld = true;
    net::HttpClient::holdLibraryLoad();
  }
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

  // The embedded default: the demo environment (the demo server as a child process, with its
  // push and STUN/TURN servers) or the running one named by "demo_environment", unless the
  // settings name a server.
  std::unique_ptr<demo::DemoServerProcess> server;
  demo::DemoServerProcess::Announcement where;
  const std::string environmentFile = base::Settings::getString("demo_environment");
  const bool embedded = base::Settings::get("api_base") == base::Settings::defaults()["api_base"];
  if (embedded && !environmentFile.empty() &&
      demo::DemoServerProcess::readEnvironment(environmentFile, &where)) {
    std::printf("demo environment: %s (joined)\n", where.apiBase.c_str());
    if (options.resetDemo) std::printf("quadhaven: --reset-demo: the running demo server keeps its data\n");
  } else if (embedded) {
    // Its certificates are made at start: generous for a loaded machine.
    constexpr double kServerStartSeconds = 60;
    server = std::make_unique<demo::DemoServerProcess>();
    // What users change on the demo server (registrations, passwords, profiles) outlives the
    // run, in the app root's demo folder; --reset-demo starts it again from its sample data.
    server->setState(base::AppFolders::ensureSubfolder(base::AppFolders::root(), "demo") + "/demo-server.db",
                     options.resetDemo);
    const std::string certDir =
        base::AppFolders::ensureSubfolder(base::AppFolders::tmp(), "demo-certs");
    const std::string servicesDir =
        base::AppFolders::ensureSubfolder(base::AppFolders::tmp(), "demo-services");
    std::string error;
    if (!server->start(demo::DemoServerProcess::programBesideExecutable(), certDir, servicesDir, &error) ||
        !server->waitUntilListening(kServerStartSeconds, &error)) {
      std::fprintf(stderr, "quadhaven: the demo server did not start: %s\n", error.c_str());
      return 1;
    }
    where = server->announcement();
    std::printf("demo server: %s (process %d)\n", where.apiBase.c_str(), static_cast<int>(server->pid()));
    if (!environmentFile.empty() &&
        !demo::DemoServerProcess::writeEnvironment(environmentFile, where, server->pid())) {
      std::fprintf(stderr, "quadhaven: cannot write %s: no second client can join\n", environmentFile.c_str());
    }
  }
  if (embedded) {
    applyEnvironment(where);
    // The demo user's phone: sample photos, a song and the cameras' takes, unless the
    // settings name the user's own, and a few files among the phone's documents.
    demo::DemoDevice::prepare(base::AppFolders::ensureSubfolder(base::AppFolders::root(), "demo") + "/device",
                              base::AppFolders::documents());
  }

  auto& application = ui::Application::sharedApplication();
  if (windowed) ui::SystemBrowser::install();
  // Web pages: the app's own hosts show in the real engine, headless and in the window alike;
  // any other page goes to the desktop's browser (in the window) or is only logged. The engine
  // is opened with the first web view, not here.
  ui::WpeWebEngine::setPageRule([](const std::string& url) { return WebBridge::showsInApp(url); });
  ui::WpeWebEngine::setHandOff([windowed](const std::string& url) {
    if (windowed) ui::SystemBrowser::open(url);
  });
  ui::WebView::setEngineFactory([windowed]() -> std::unique_ptr<ui::WebEngine> {
    if (ui::WpeWebEngine::isAvailable()) return std::make_unique<ui::WpeWebEngine>();
    if (windowed) return std::make_unique<ui::HandoffWebEngine>();
    return nullptr;
  });
  // Tapped phone numbers go to the dialler the settings name, else to the pasteboard.
  PhoneDialer::install();
  // The apps the settings name as installed open by their schemes, in the window or not.
  ui::InstalledApps::install();
  // Texts go to the gateway the settings name; without one the device cannot send texts.
  SmsGatewayHandler::install();
  application.setDelegate(delegate);
  application.launch();
  application.becomeActive();
  // In the window, other programs hand the app URLs (quadhaven --open-url) while it runs.
  std::unique_ptr<ui::URLHandoffListener> handoff;
  if (windowed) {
    std::string error;
    const std::string path = ui::handoffSocketPath(true, &error);
    if (!path.empty()) handoff = std::make_unique<ui::URLHandoffListener>(path);
    if (!handoff || !handoff->start(&error)) {
      handoff.reset();
      std::fprintf(stderr, "quadhaven: no URL hand-off: %s\n", error.c_str());
    }
  }

  ScreenRecorder recorder(options.outDir);
  int code = 0;
  // The root screen as the launch leaves it, before its first pass changes anything.
  if (!options.outDir.empty() && !recorder.recordIfNew(delegate->window())) code = 1;
  // Once the app has settled: the sample login of a guest (headless only: in the window the
  // user logs in through the login screen), then the script's next step. False when nothing is
  // left to do.
  bool sampleLoginTried = false;
  bool sampleLoginReported = false;
  auto nextStep = [&] {
    const bool guest = CampusSingleton::sharedInstance()->isGuestUser();
    if (!windowed && embedded && guest && !sampleLoginTried &&
        where.accounts.size() >= static_cast<std::size_t>(options.user)) {
      sampleLoginTried = true;
      logInWith(where.accounts[static_cast<std::size_t>(options.user) - 1]);
      return true;
    }
    if (sampleLoginTried && !sampleLoginReported && !guest) {
      // What the login page reports once its login went through: the home's pages, loaded for
      // the guest, reload as the user's.
      sampleLoginReported = true;
      Global::sendMessageToControllers(kTaskMsgLoginSucceeded, 0, base::Value());
      return true;
    }
    if (!script.done()) {
      if (!script.playNext(delegate->window(), [&](const std::string& name) {
            return options.outDir.empty() || recorder.recordScreen(name);
          })) {
        std::fprintf(stderr, "quadhaven: the step could not be played\n");
        code = 1;
      }
      return true;
    }
    return false;
  };
  // Who is logged in when the app ends.
  auto printUser = [] {
    auto session = CampusSingleton::sharedInstance();
    std::printf("user: %s\n", session->isGuestUser() ? "guest" : session->currentUserID().c_str());
  };
  if (windowed) {
    bool stepsDone = false;
    bool firstScreenMarked = false;
    // The network library's opening and the launch's one write of the user defaults (a
    // temporary file, two syncs and a rename) wait for the first idle moment after the first
    // screen is shown: the loop is first idle much earlier, while the root's launch picture
    // waits for the store, and both then ran beside the building of the first screen (the
    // library's loading holding the loader's lock, which the text library's font threads and
    // the screen's queues need to start). Should no screen come, they go a little later.
    constexpr double kLaunchWaitSeconds = 2;
    double firstIdle = -1;
    whenIdle = [&] {
      const double now = base::Clock::monotonic();
      if (firstIdle < 0) firstIdle = now;
      if (!firstScreenMarked && now - firstIdle < kLaunchWaitSeconds) return;
      releaseLibrary();
      endLaunchDeferral();
    };
    afterTurn = [&] {
      // The root's launch picture stands until the root has chosen the first screen (the home,
      // or the login); the frame that first shows that screen is when the launch is over.
      if (!firstScreenMarked) {
        auto screen = visibleScreen(delegate->window());
        if (screen && !std::dynamic_pointer_cast<RootViewController>(screen)) {
          firstScreenMarked = true;
          shell.logAfterNextFrame("desktop: first screen shown");
        }
      }
      const bool quiet = settled(loop);
      if (!options.outDir.empty() && (!recorder.recordIfNew(delegate->window()) ||
                                      !recorder.settledChanged(delegate->window(), quiet)))
        code = 1;
      if (!stepsDone && (quiet || script.nextPlaysAtOnce())) stepsDone = !nextStep();
    };
    shell.run();
    handoff.reset();  // no hand-off reaches an app that is closing
    releaseLibrary();  // closed before it was ever idle: what the launch asked for still goes
    printUser();
  }
  // How long the app may stay busy after its last step before the run gives up on it (a
  // script's whole run may be longer: each step starts the count again).
  constexpr double kCeilingSeconds = 120;
  double started = base::Clock::monotonic();
  while (!windowed) {
    loop.runUntilIdle();
    endLaunchDeferral();
    if (!recorder.recordIfNew(delegate->window())) code = 1;
    if (base::TerminationSignal::received()) {
      printUser();
      break;
    }
    if (script.nextPlaysAtOnce()) {
      nextStep();
      continue;
    }
    const bool quiet = settled(loop);
    if (!recorder.settledChanged(delegate->window(), quiet)) code = 1;
    if (quiet) {
      if (nextStep()) {
        started = base::Clock::monotonic();
        continue;
      }
      printUser();
      if (sampleLoginTried && CampusSingleton::sharedInstance()->isGuestUser()) code = 1;
      break;
    }
    if (base::Clock::monotonic() - started > kCeilingSeconds) {
      std::fprintf(stderr, "quadhaven: the app did not settle\n");
      code = 1;
      break;
    }
    if (!loop.hasReadyWork()) base::PendingWork::waitForChange(base::PendingWork::count(), 0.05);
  }
  endLaunchDeferral();
  closeApp(loop, delegate);
  if (server) {
    if (!environmentFile.empty()) ::unlink(environmentFile.c_str());
    server->stop();
  }
  std::printf("quadhaven: closed\n");
  // Asked to end by a signal: ended by it, now that nothing is lost.
  base::TerminationSignal::endAsReceived();
  return code;
}
