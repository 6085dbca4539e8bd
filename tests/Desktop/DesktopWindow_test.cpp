// The program in its desktop window, on a private X server (Xvfb): real mouse events go to the
// window through the X server (xdotool), the window's pixels are read back from the X server and
// compared with the PNG the renderer wrote of the same screen, a guest logs in by clicking and
// typing into the login form, and closing the window the way a window manager's close button
// does ends the program cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/WaitCeiling.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

// Last: Xlib defines macros (Bool, Status, None) that would rename words in other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop_window_test {
namespace {

namespace fs = std::filesystem;

using testsupport::waitFor;
using Child = testsupport::ChildProcess;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  Child child;
  if (!child.start(argv, env)) return -1;
  return child.waitForExit(30);
}

class DesktopWindow : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    // A private X server on a display number it picks itself (written to our pipe).
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_TRUE(xvfb_.start({"Xvfb", "-displayfd", "3", "-screen", "0", "800x1200x24",
                             "-nolisten", "tcp"},
                            {}, dir_ + "/xvfb.log", fds[1]))
        << "Xvfb is missing (scripts/install-deps installs it)";
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << readFile(dir_ + "/xvfb.log");
    display_ = ":" + number;
    x_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(x_, nullptr);
    // The program makes and drops windows while it starts: a window we are looking at may be
    // gone by the time we ask for its name. Xlib's default handler would end this process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }

  void TearDown() override {
    app_.stop();
    if (x_) XCloseDisplay(x_);
    xvfb_.stop();
    TemporaryFolderTest::TearDown();
  }

  void startApp() {
    // Leaks are checked in the program too. The window system's client libraries keep a few
    // process-wide blocks until exit (the desktop-bus connection's buffers among them): those
    // libraries, and only those, are named in a suppression file.
    const std::string suppressions = dir_ + "/window-system.supp";
    std::ofstream(suppressions) << "leak:libSDL2-2.0.so\n"
                                   "leak:libX11.so\n"
                                   "leak:libxcb.so\n"
                                   "leak:libdbus-1.so\n";
    ASSERT_TRUE(app_.start({QUADHAVEN_BIN, "--out", dir_ + "/screens", "--app_root=" + dir_ + "/root",
                            // The login's sign-in chest would cover the home these roads click.
                            "--log_level=debug", "--sign_in_chest=off"},
                           {"DISPLAY=" + display_, "LSAN_OPTIONS=suppressions=" + suppressions},
                           dir_ + "/app.log"));
  }

  // The program's top-level window, once it is shown.
  Window findWindow() {
    Window found = 0;
    waitFor(60, [&] {
      Window rootReturn, parent;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(x_, DefaultRootWindow(x_), &rootReturn, &parent, &children, &count)) return false;
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(x_, children[i], &name) && name && std::string(name) == "QuadHaven" &&
            XGetWindowAttributes(x_, children[i], &attributes) && attributes.map_state == IsViewable) {
          found = children[i];
        }
        if (name) XFree(name);
      }
      if (children) XFree(children);
      return found != 0;
    });
    return found;
  }

  // The share of pixels (0..1) whose colour differs by more than a little between the window
  // and the PNG drawn over black (the window's background); 1 when the sizes differ.
  double difference(Window window, const std::string& png) {
    auto image = gfx::Image::fromFile(png);
    if (!image) return 1;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_, window, &attributes)) return 1;
    if (attributes.width != image->pixelWidth() || attributes.height != image->pixelHeight()) return 1;
    XImage* shot = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) return 1;
    long differing = 0;
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        unsigned long p = XGetPixel(shot, x, y);
        int r = int((p & shot->red_mask) >> 16), g = int((p & shot->green_mask) >> 8),
            b = int(p & shot->blue_mask);
        std::uint32_t q = image->pixelAt(x, y);  // premultiplied: over black it is its colour
        int qr = int((q >> 16) & 0xff), qg = int((q >> 8) & 0xff), qb = int(q & 0xff);
        if (std::abs(r - qr) > 8 || std::abs(g - qg) > 8 || std::abs(b - qb) > 8) ++differing;
      }
    }
    XDestroyImage(shot);
    return double(differing) / (double(attributes.width) * attributes.height);
  }

  // The icon the window gives the window system (_NET_WM_ICON: width, height, then ARGB
  // pixels, one to a long): empty when it gives none.
  std::vector<unsigned long> windowIcon(Window window) {
    std::vector<unsigned long> icon;
    Atom property = XInternAtom(x_, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, window, property, 0, 1 << 22, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success && data) {
      if (format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        icon.assign(values, values + count);
      }
      XFree(data);
    }
    return icon;
  }

  // The window's colour at a pixel, as 0xRRGGBB; -1 when it cannot be read.
  long pixel(Window window, int x, int y) {
    XImage* shot = XGetImage(x_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!shot) return -1;
    unsigned long p = XGetPixel(shot, 0, 0);
    long rgb = long(((p & shot->red_mask) >> 16) << 16 | ((p & shot->green_mask) >> 8) << 8 |
                    (p & shot->blue_mask));
    XDestroyImage(shot);
    return rgb;
  }

  // Waits until the window shows `colour` (each channel within a little) at a pixel.
  bool waitForColour(Window window, int x, int y, long colour, double ceilingSeconds = 60) {
    return waitFor(ceilingSeconds, [&] {
      long p = pixel(window, x, y);
      if (p < 0) return false;
      for (int shift : {0, 8, 16}) {
        if (std::abs(int((p >> shift) & 0xff) - int((colour >> shift) & 0xff)) > 8) return false;
      }
      return true;
    });
  }

  // The newest PNG the program wrote of a screen that came on top.
  std::string newestScreen() {
    std::string newest;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_ + "/screens", ec)) {
      std::string path = entry.path().string();
      if (entry.path().extension() == ".png" && path > newest) newest = path;
    }
    return newest;
  }

  // Waits until the window shows the newest PNG the program wrote of a screen that came on top
  // (of the class `screenClass` when one is named): under 0.5 % of the pixels differ.
  ::testing::AssertionResult showsNewestScreen(Window window, const std::string& screenClass = "") {
    std::string screen;
    double diff = 1;
    if (waitFor(60, [&] {
          screen = newestScreen();
          diff = screen.empty() ? 1 : difference(window, screen);
          return screen.find(screenClass) != std::string::npos && diff < 0.005;
        })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << (screen.empty() ? "no screen written" : screen)
                                         << " differs from the window in " << diff * 100
                                         << "% of pixels\n"
                                         << readFile(dir_ + "/app.log");
  }

  // A real click through the X server, at window pixels.
  void click(Window window, int x, int y) {
    ASSERT_EQ(run({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x),
                   std::to_string(y), "click", "1"},
                  {"DISPLAY=" + display_}),
              0)
        << "xdotool is missing (scripts/install-deps installs it)";
  }

  // Real key presses through the X server, to the window under the pointer (Xvfb runs no window
  // manager: the keyboard focus follows the pointer).
  void type(const std::string& text) {
    ASSERT_EQ(run({"xdotool", "type", "--delay", "30", text}, {"DISPLAY=" + display_}), 0);
  }

  // What a window manager's close button sends.
  void askToClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &event);
    XFlush(x_);
  }

  std::string display_;
  Display* x_ = nullptr;
  Child xvfb_;
  Child app_;
};

TEST_F(DesktopWindow, ShowsTheRenderedScreenTakesRealClicksAndClosesCleanly) {
  startApp();
  Window window = findWindow();
  ASSERT_NE(window, 0u) << readFile(dir_ + "/app.log");
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(x_, window, &attributes));
  EXPECT_EQ(attributes.width, 640);
  EXPECT_EQ(attributes.height, 1136);
  // The window's icon is the app's mark: the bundled picture, pixel for pixel where it is
  // opaque (the window system takes straight alpha; the picture is premultiplied).
  {
    auto mark = gfx::Image::fromFile(gfx::Image::resourcesDirectory() + "/Icon@2x.png");
    ASSERT_TRUE(mark);
    // Made on a worker and given to the window once made.
    std::vector<unsigned long> icon;
    EXPECT_TRUE(waitFor(60, [&] {
      icon = windowIcon(window);
      return icon.size() >= 2;
    }));
    ASSERT_GE(icon.size(), 2u) << "the window has no icon";
    ASSERT_EQ(icon[0], static_cast<unsigned long>(mark->pixelWidth()));
    ASSERT_EQ(icon[1], static_cast<unsigned long>(mark->pixelHeight()));
    ASSERT_EQ(icon.size(), 2 + icon[0] * icon[1]);
    int opaque = 0, same = 0;
    for (int y = 0; y < mark->pixelHeight(); ++y) {
      for (int x = 0; x < mark->pixelWidth(); ++x) {
        const std::uint32_t p = mark->pixelAt(x, y);
        if (p >> 24 != 0xff) continue;
        ++opaque;
        same += (icon[2 + std::size_t(y) * icon[0] + x] & 0xffffffffu) == p;
      }
    }
    EXPECT_GT(opaque, mark->pixelWidth() * mark->pixelHeight() / 2);
    EXPECT_EQ(same, opaque);
  }

  // The window shows what the renderer wrote of the screen on top.
  EXPECT_TRUE(showsNewestScreen(window));

  // Real clicks reach the app as touches at the same place in points (pixels / 2), and the
  // window keeps showing what the renderer draws.
  click(window, 320, 568);
  click(window, 100, 1000);
  EXPECT_TRUE(waitFor(60, [&] {
    std::string log = readFile(dir_ + "/app.log");
    return log.find("desktop: finger down at (160.0, 284.0)") != std::string::npos &&
           log.find("desktop: finger up at (50.0, 500.0)") != std::string::npos;
  })) << readFile(dir_ + "/app.log");
  EXPECT_TRUE(showsNewestScreen(window));

  askToClose(window);
  EXPECT_EQ(app_.waitForExit(60), 0) << readFile(dir_ + "/app.log");
  std::string log = readFile(dir_ + "/app.log");
  EXPECT_NE(log.find("quadhaven: closed"), std::string::npos) << log;
  // The database was closed: nothing is left in its write-ahead log.
  for (const auto& entry : fs::recursive_directory_iterator(dir_ + "/root")) {
    EXPECT_NE(entry.path().extension(), ".db-wal") << entry.path();
  }
}

// A guest opens the login form from the home's title bar, types the sample account's number
// and password with real key presses, and logs in with a click; the window then shows the
// renderer's picture of the home as the logged-in user sees it. The places are the login form's
// own layout in window pixels (points x 2); each step waits until the window shows what it
// needs before the next click, as a person looking at the screen would.
TEST_F(DesktopWindow, AGuestLogsInByClickingAndTypingIntoTheLoginForm) {
  constexpr long kTabBand = 0xefefef;     // the entry card's band of login and register tabs
  constexpr long kLoginButton = 0xb35c00;  // the form's orange "log in now" button
  constexpr long kTitleBar = 0x2f3a45;    // the home's title bar, not dimmed
  constexpr long kDimmedTitleBar = 0x13171c;  // the same under a new user's first-entry tip
  startApp();
  Window window = findWindow();
  ASSERT_NE(window, 0u) << readFile(dir_ + "/app.log");
  // The guest's home is on the window.
  ASSERT_TRUE(showsNewestScreen(window, "HomePageViewController"));

  // The title bar's "log in" button opens the entry card with its tabs.
  click(window, 256, 84);
  ASSERT_TRUE(waitForColour(window, 100, 700, kTabBand))
      << std::hex << pixel(window, 100, 700) << "\n" << readFile(dir_ + "/app.log");
  // The login tab turns the card into the login form, its button at the bottom.
  click(window, 175, 682);
  ASSERT_TRUE(waitForColour(window, 182, 786, kLoginButton)) << std::hex << pixel(window, 182, 786);
  // A click on the number field brings up the keyboard and lifts the form by 280 pixels.
  click(window, 320, 576);
  ASSERT_TRUE(waitForColour(window, 182, 506, kLoginButton)) << std::hex << pixel(window, 182, 506);
  type("13900000001");
  click(window, 320, 396);  // the password field, lifted
  type("demo-apple-11");
  click(window, 182, 506);  // "log in now"

  // Logged in: the form and its dimmed layer are gone; a new user's first entry lays the cover
  // tip over the home, and a click closes it. The window shows the renderer's picture of the
  // home the user now sees.
  ASSERT_TRUE(waitForColour(window, 320, 40, kDimmedTitleBar)) << std::hex << pixel(window, 320, 40);
  // The tip takes clicks once its entrance has ended, which on a loaded machine can be after
  // its shade looks finished: like a user, click again while it stays.
  bool tipClosed = false;
  for (int attempt = 0; attempt < 4 && !tipClosed; ++attempt) {
    click(window, 320, 600);
    tipClosed = waitForColour(window, 320, 40, kTitleBar, 20);
  }
  ASSERT_TRUE(tipClosed) << std::hex << pixel(window, 320, 40);
  EXPECT_TRUE(showsNewestScreen(window, "HomePageViewController"));

  askToClose(window);
  EXPECT_EQ(app_.waitForExit(60), 0) << readFile(dir_ + "/app.log");
  std::string log = readFile(dir_ + "/app.log");
  EXPECT_NE(log.find("user: 20001"), std::string::npos) << log;
}

}  // namespace
}  // namespace desktop_window_test
