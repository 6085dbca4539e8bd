#include "Platform/Desktop/DesktopShell.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace desktop_shell_test {
namespace {

// Records where a finger went, in window points.
class TrackpadView : public View {
 public:
  explicit TrackpadView(const gfx::Rect& frame) : View(frame) {}
  void touchesBegan(const TouchSet& t) override { record("began", t); }
  void touchesMoved(const TouchSet& t) override { record("moved", t); }
  void touchesEnded(const TouchSet& t) override { record("ended", t); }
  std::vector<std::string> events;

 private:
  void record(const char* phase, const TouchSet& touches) {
    gfx::Point p = touches.front()->locationInView(nullptr);
    events.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," +
                     std::to_string(int(p.y)));
  }
};

// Input as the window system delivers it, in window pixels.
void mouse(Uint32 type, int x, int y, Uint32 buttons = SDL_BUTTON_LMASK) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = buttons;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void typeText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  SDL_PushEvent(&e);
}

// The shell's window (the only one titled "test").
SDL_Window* shellWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), "test") == 0) return w;
  }
  return nullptr;
}

// The colour the window shows at a window pixel, as 0xRRGGBB.
Uint32 shownAt(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || x >= surface->w || y >= surface->h) return 0xdeadbeef;
  Uint32 pixel = 0;
  std::memcpy(&pixel, static_cast<const char*>(surface->pixels) + y * surface->pitch +
                          x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

class DesktopShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display needed: the window library's own offscreen driver (for this suite only: the
    // window tests' app, started as a child, must find the display).
    if (const char* was = std::getenv("SDL_VIDEODRIVER")) driverBefore_ = was;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Application::resetForTesting();
    Keyboard::shared().resetForTesting();
    window_ = Window::create();
    window_->setBackgroundColor(gfx::Color::white());
    button_ = Button::create(ButtonType::Custom, gfx::Rect(20, 40, 120, 44));
    button_->setBackgroundColor(gfx::Color(0, 0, 1));
    button_->addTarget({}, [this](Control& control) {
      ++taps_;
      control.setBackgroundColor(gfx::Color(1, 0, 0));
    }, kControlEventTouchUpInside);
    field_ = TextField::create(gfx::Rect(20, 100, 280, 30));
    pad_ = base::make<TrackpadView>(gfx::Rect(0, 150, 320, 100));
    window_->addSubview(button_);
    window_->addSubview(field_);
    window_->addSubview(pad_);
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    Keyboard::shared().resetForTesting();
    Application::resetForTesting();
    if (driverBefore_) {
      setenv("SDL_VIDEODRIVER", driverBefore_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }
  std::optional<std::string> driverBefore_;

  base::test::TaskEnvironment env_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<Button> button_;
  std::shared_ptr<TextField> field_;
  std::shared_ptr<TrackpadView> pad_;
  int taps_ = 0;
};

TEST_F(DesktopShellTest, FramesComeOnlyWhenTheScreenChanged) {
  DesktopShell shell({"test", 2, {}});
  ASSERT_TRUE(shell.open());
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(shell.framesShown(), 1u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(shell.framesShown(), 1u);

  // A click on the button: a tap through the touch path, and one frame for its new colour.
  mouse(SDL_MOUSEBUTTONDOWN, 160, 124);
  mouse(SDL_MOUSEBUTTONUP, 160, 124);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(shell.framesShown(), 2u);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(shell.framesShown(), 2u);
}

// A line asked for before a frame is logged once that frame is shown; asked for when nothing
// changes, it is logged at once, since the window already shows what it is about.
TEST_F(DesktopShellTest, ALineAskedForAfterTheNextFrameFollowsThatFrame) {
  DesktopShell* running = nullptr;
  std::vector<std::pair<std::string, std::uint64_t>> lines;  // with the frames shown by then
  base::Logger::setSink([&](base::LogLevel, const std::string& line) {
    lines.emplace_back(line, running ? running->framesShown() : 0);
  });
  auto logged = [&lines](const std::string& text) {
    int n = 0;
    for (const auto& [line, frames] : lines) n += line.find(text) != std::string::npos;
    return n;
  };
  auto framesWhenLogged = [&lines](const std::string& text) -> std::uint64_t {
    for (const auto& [line, frames] : lines) {
      if (line.find(text) != std::string::npos) return frames;
    }
    return 0;
  };
  std::uint64_t framesWhenAsked = 0;
  DesktopShell shell({"test", 2, [&] {
                        if (taps_ == 1 && framesWhenAsked == 0) {
                          framesWhenAsked = running->framesShown();
                          running->logAfterNextFrame("the red button shown");
                        }
                      }});
  running = &shell;
  ASSERT_TRUE(shell.open());
  EXPECT_TRUE(shell.runBatch());
  mouse(SDL_MOUSEBUTTONDOWN, 160, 124);
  mouse(SDL_MOUSEBUTTONUP, 160, 124);
  EXPECT_TRUE(shell.runBatch());
  ASSERT_EQ(taps_, 1);
  EXPECT_EQ(shell.framesShown(), framesWhenAsked + 1) << "the button's new colour was drawn";
  EXPECT_EQ(logged("the red button shown"), 1);
  EXPECT_EQ(framesWhenLogged("the red button shown"), framesWhenAsked + 1) << "after the frame";
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(logged("the red button shown"), 1) << "once";

  shell.logAfterNextFrame("nothing changed");
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(logged("nothing changed"), 1);
  base::Logger::setSink({});
}

TEST_F(DesktopShellTest, MousePressDragAndReleaseAreOneFingerInPoints) {
  DesktopShell shell({"test", 2, {}});
  ASSERT_TRUE(shell.open());
  mouse(SDL_MOUSEBUTTONDOWN, 40, 320);
  mouse(SDL_MOUSEMOTION, 140, 340);
  mouse(SDL_MOUSEMOTION, 240, 360);
  mouse(SDL_MOUSEBUTTONUP, 300, 380);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(pad_->events, (std::vector<std::string>{"began 20,160", "moved 70,170", "moved 120,180",
                                                    "moved 150,190", "ended 150,190"}));
  // Motion without the button down is no finger.
  pad_->events.clear();
  mouse(SDL_MOUSEMOTION, 100, 320, 0);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_TRUE(pad_->events.empty());
  // A click is no move, though the window system reports motion to the press's own point.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 320);
  mouse(SDL_MOUSEMOTION, 100, 320);
  mouse(SDL_MOUSEBUTTONUP, 100, 320);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(pad_->events, (std::vector<std::string>{"began 50,160", "ended 50,160"}));
}

TEST_F(DesktopShellTest, TheKeyboardTypesIntoTheFocusedInputAndItsAreaShows) {
  DesktopShell shell({"test", 2, {}});
  ASSERT_TRUE(shell.open());
  // Typing with nothing in focus goes nowhere.
  typeText("x");
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(field_->text(), "");
  const auto before = shell.framesShown();

  mouse(SDL_MOUSEBUTTONDOWN, 200, 230);
  mouse(SDL_MOUSEBUTTONUP, 200, 230);
  EXPECT_TRUE(shell.runBatch());
  ASSERT_TRUE(field_->isFirstResponder());
  EXPECT_TRUE(Keyboard::shared().isVisible());
  EXPECT_GT(shell.framesShown(), before);  // the keyboard's area came up

  typeText("你好");
  typeText("ab");
  key(SDLK_BACKSPACE);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(field_->text(), "你好a");
}

// The idle hook is for work that must not hold up anything the run has to do: it comes only
// once input, ready work and due timers are done and their frame is shown.
TEST_F(DesktopShellTest, TheIdleHookWaitsUntilNothingIsReady) {
  auto& loop = base::MainLoop::current();
  int tasks = 0;
  loop.post([&] {
    ++tasks;
    loop.post([&] { ++tasks; });  // work that makes more work
  });
  loop.postDelayed(0, [&] { ++tasks; });        // due at once
  loop.postDelayed(3600, [&] { tasks += 100; });  // not due: nothing to wait for
  struct Seen {
    int tasks, taps;
    std::uint64_t frames;
  };
  std::vector<Seen> seen;
  DesktopShell* running = nullptr;
  DesktopShell shell({"test", 2, {}, [&] {
                        seen.push_back({tasks, taps_, running->framesShown()});
                        running->quit();
                      }});
  running = &shell;
  ASSERT_TRUE(shell.open());
  mouse(SDL_MOUSEBUTTONDOWN, 100, 120);
  mouse(SDL_MOUSEBUTTONUP, 100, 120);
  shell.run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].tasks, 3);
  EXPECT_EQ(seen[0].taps, 1);
  EXPECT_GE(seen[0].frames, 1u) << "after the frame";
  EXPECT_EQ(shownAt(shellWindow(), 100, 120), 0xff0000u) << "the tap's frame is shown";
}

// Work another thread posts while the window waits for input ends the wait at once: the shell
// is woken by its own signal (an event of its own where the window system can wait for events,
// a condition where it cannot, as with the dummy driver here), not by its wait's ceiling.
TEST_F(DesktopShellTest, WorkPostedByAnotherThreadWakesTheWait) {
  auto& loop = base::MainLoop::current();
  std::thread poster;
  std::uint64_t wakesBeforeTheTask = 0;
  DesktopShell* running = nullptr;
  DesktopShell shell({"test", 2, {}, [&] {
                        if (poster.joinable()) return;  // idle again before the task ran
                        poster = std::thread([&] {
                          loop.post([&] {
                            wakesBeforeTheTask = running->wakeUps();
                            running->quit();
                          });
                        });
                      }});
  running = &shell;
  ASSERT_TRUE(shell.open());
  shell.run();
  poster.join();
  EXPECT_GE(wakesBeforeTheTask, 1u);
}

TEST_F(DesktopShellTest, ClosingTheWindowEndsTheRun) {
  DesktopShell shell({"test", 2, {}});
  ASSERT_TRUE(shell.open());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  shell.run();  // returns: the window asked to close
  EXPECT_FALSE(shell.runBatch());
}

// The window's own surface holds the screen's pixels: all of them at first, then the changed
// areas, and the whole picture scaled when the system gives the window another size.
TEST_F(DesktopShellTest, TheWindowShowsTheScreensPixelsAtAnySize) {
  DesktopShell shell({"test", 2, {}});
  ASSERT_TRUE(shell.open());
  EXPECT_TRUE(shell.runBatch());
  SDL_Window* window = shellWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shownAt(window, 100, 120), 0x0000ffu);  // the button (20,40 120x44 points)
  EXPECT_EQ(shownAt(window, 400, 20), 0xffffffu);   // the window's background

  mouse(SDL_MOUSEBUTTONDOWN, 100, 120);
  mouse(SDL_MOUSEBUTTONUP, 100, 120);
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(shownAt(window, 100, 120), 0xff0000u);  // only its area changed
  EXPECT_EQ(shownAt(window, 400, 20), 0xffffffu);

  SDL_SetWindowSize(window, 320, 568);  // one window pixel per point
  EXPECT_TRUE(shell.runBatch());
  EXPECT_EQ(shownAt(window, 50, 60), 0xff0000u);
  EXPECT_EQ(shownAt(window, 200, 10), 0xffffffu);
  EXPECT_EQ(shownAt(window, 319, 567), 0xffffffu);
}

}  // namespace
}  // namespace desktop_shell_test
}  // namespace ui
