#include "Platform/Desktop/DesktopShell.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/ScreenRenderer.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {

// The window's icon: the bundled picture's pixels made straight (the window system takes
// them so; the picture's are premultiplied), made on a worker so that opening the window waits
// neither for the picture's decode nor for the conversion, and given to the window by the main
// thread once there.
struct WindowIcon {
  std::atomic<bool> ready{false};
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  void make(const std::string& name) {
    if (const gfx::ImagePtr picture = gfx::Image::named(name)) {
      width = picture->pixelWidth();
      height = picture->pixelHeight();
      pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::uint32_t p = picture->pixelAt(x, y);
          const std::uint32_t a = p >> 24;
          auto straight = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
          pixels[static_cast<std::size_t>(y) * width + x] =
              a << 24 | straight((p >> 16) & 0xff) << 16 | straight((p >> 8) & 0xff) << 8 | straight(p & 0xff);
        }
      }
    }
    ready.store(true, std::memory_order_release);
  }

  // Gives it to `window`; nothing when the picture was missing.
  void apply(SDL_Window* window) const {
    if (pixels.empty()) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
};

// How long the shell sleeps in the window system at most before it looks at the main loop
// again. Work posted from other threads wakes it at once (see run()); this is a safety net.
constexpr double kMaxInputWaitSeconds = 0.01;

// How long frames may be held back at most while a picture they would paint is decoded on a
// worker (ScreenRenderer::setDecodeHold). The launch picture takes a few milliseconds; meanwhile
// the launch goes on, and a first screen ready before it covers the picture undrawn.
constexpr double kDecodeHoldSeconds = 0.05;
}  // namespace

struct DesktopShell::State {
  Options options;
  SDL_Window* window = nullptr;
  bool sdlStarted = false;
  bool quit = false;
  bool exposed = false;  // the window asks for its picture again
  // Set while run() may sleep in the window system: the main loop's wake hook then posts
  // `wakeEvent` (once) so that the sleep ends as soon as another thread posts work.
  std::atomic<bool> sleeping{false};
  Uint32 wakeEvent = static_cast<Uint32>(-1);
  // SDL's video drivers without a window system (dummy, offscreen) cannot sleep until an event
  // comes: SDL_WaitEventTimeout looks for one every millisecond, so a wake would wait up to
  // that long. They have no input to wait for, and the shell sleeps on `woken` instead.
  bool ownWait = false;
  std::mutex wakeMutex;
  std::condition_variable wakeCondition;
  bool woken = false;
  std::atomic<std::uint64_t> wakeUps{0};
  std::unique_ptr<ScreenRenderer> screen;
  std::unique_ptr<TouchDriver> finger;
  bool fingerDown = false;
  gfx::Point fingerAt;  // where the finger last was, in its window
  std::uint64_t framesShown = 0;
  std::string lineAfterFrame;  // logged once the next frame is shown
  std::shared_ptr<WindowIcon> icon;  // until it is given to the window

  // Window pixels -> screen points (the window may have been scaled by the system).
  gfx::Point toPoints(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    gfx::Rect screen = gfx::Screen::bounds();
    double sx = w > 0 ? screen.width() / w : 1 / options.scale;
    double sy = h > 0 ? screen.height() / h : 1 / options.scale;
    return gfx::Point(x * sx, y * sy);
  }

  void press(const gfx::Point& point) {
    // A finger on the soft keyboard presses its key; no window hears it.
    if (Keyboard::shared().takeFingerAt(point)) return;
    auto& app = Application::sharedApplication();
    auto target = app.windowAtScreenPoint(point);
    if (!target) return;
    if (!finger || finger->window() != target.get()) finger = std::make_unique<TouchDriver>(target);
    gfx::Point inWindow = target->convertPointFromScreen(point);
    View* hit = target->hitTest(inWindow);
    TLOG_DEBUG("desktop: finger down at (%.1f, %.1f) on %s", point.x, point.y,
               hit ? hit->className().c_str() : "nothing");
    finger->touchDown({inWindow});
    fingerAt = inWindow;
    fingerDown = finger->hasTouchesDown();
  }

  // A motion to where the finger already is (the release's own point, a repeated motion
  // event) is no move: views that stop tracking a finger that moves would lose the tap.
  void move(const gfx::Point& point) {
    if (!fingerDown || !finger) return;
    const gfx::Point inWindow = finger->window()->convertPointFromScreen(point);
    if (inWindow == fingerAt) return;
    fingerAt = inWindow;
    finger->touchMove({inWindow});
  }

  void release(const gfx::Point& point) {
    if (!fingerDown || !finger) return;
    move(point);
    finger->touchUp();
    fingerDown = false;
    TLOG_DEBUG("desktop: finger up at (%.1f, %.1f)", point.x, point.y);
    // A window that left the screen (a dismissed alert) is not kept alive by the finger.
    auto listed = Application::sharedApplication().windows();
    if (std::none_of(listed.begin(), listed.end(),
                     [&](const auto& w) { return w.get() == finger->window(); })) {
      finger.reset();
    }
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) press(toPoints(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK) move(toPoints(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) release(toPoints(e.button.x, e.button.y));
        break;
      case SDL_TEXTINPUT:
        Keyboard::shared().typeText(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
          Keyboard::shared().backspace();
        } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          Keyboard::shared().pressReturn();
        } else if (e.key.keysym.sym == SDLK_TAB) {
          // SDL sends no text for Tab: a page's form moves on to its next field (back with Shift).
          Keyboard::shared().pressTab((e.key.keysym.mod & KMOD_SHIFT) != 0);
        } else if (e.key.keysym.sym == SDLK_ESCAPE) {
          // The desktop's key for the phone keyboard's own hide key: the focused input lets go.
          Keyboard::shared().dismiss();
        }
        break;
      default:
        break;
    }
  }

  // Pixels of the screen's picture (cairo's ARGB32: native-endian 32-bit words) into the
  // window's surface at (x, y). A window whose pixels have the same layout (ARGB8888, or
  // RGB888, whose top byte is not read) takes them row by row as they are: SDL's conversion
  // looked at every pixel, about four times the instructions of the copy on a whole frame,
  // and the launch shows two whole frames. Other layouts go through SDL's conversion.
  static void copyPixels(int w, int h, const unsigned char* from, int fromStride, SDL_Surface* target,
                         int x, int y) {
    const Uint32 format = target->format->format;
    auto* to = static_cast<unsigned char*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch +
               static_cast<std::ptrdiff_t>(x) * target->format->BytesPerPixel;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
      for (int row = 0; row < h; ++row) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(row) * target->pitch,
                    from + static_cast<std::ptrdiff_t>(row) * fromStride, static_cast<std::size_t>(w) * 4);
      }
      return;
    }
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, from, fromStride, format, to, target->pitch);
  }

  // The picture goes straight into the window's own surface: the drawing is all ours (Cairo),
  // so a GPU renderer would only copy it, and starting one (loading a GL driver, making a
  // context) costs a launch more than the whole copy.
  void frame() {
    if (icon && icon->ready.load(std::memory_order_acquire)) {
      icon->apply(window);
      icon.reset();
    }
    const auto& damage = screen->update();
    if (screen->holding()) return;  // drawn once its picture is decoded (or at the limit)
    if (damage.empty() && !exposed) {
      logLineAfterFrame();  // what the window shows is already what the line is about
      return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) {
      TLOG_ERROR("desktop: the window has no surface: %s", SDL_GetError());
      quit = true;
      return;
    }
    const int width = screen->pixelWidth();
    const int height = screen->pixelHeight();
    auto* pixels = const_cast<unsigned char*>(screen->pixels());
    const int stride = screen->stride();
    if (target->w == width && target->h == height) {
      if (exposed) {
        copyPixels(width, height, pixels, stride, target, 0, 0);
        SDL_UpdateWindowSurface(window);
      } else {
        std::vector<SDL_Rect> rects;
        for (const auto& d : damage) {
          copyPixels(d.width, d.height, pixels + d.y * stride + d.x * 4, stride, target, d.x, d.y);
          rects.push_back(SDL_Rect{d.x, d.y, d.width, d.height});
        }
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
      }
    } else {
      // The system gave the window another size: the whole picture, scaled.
      SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, stride,
                                                               SDL_PIXELFORMAT_ARGB8888);
      if (source) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
      }
      SDL_UpdateWindowSurface(window);
    }
    exposed = false;
    if (++framesShown == 1) TLOG_INFO("desktop: first frame shown");
    logLineAfterFrame();
  }

  void logLineAfterFrame() {
    if (lineAfterFrame.empty()) return;
    TLOG_INFO("%@", lineAfterFrame);
    lineAfterFrame.clear();
  }
};

bool DesktopShell::displayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

DesktopShell::DesktopShell(Options options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  if (!(state_->options.scale > 0)) state_->options.scale = 2;
}

DesktopShell::~DesktopShell() {
  if (state_->wakeEvent != static_cast<Uint32>(-1)) base::MainLoop::current().setWakeHook({});
  state_->finger.reset();
  if (state_->window) SDL_DestroyWindow(state_->window);
  // All of the window library ends with the window, its desktop-bus connection included.
  if (state_->sdlStarted) SDL_Quit();
}

bool DesktopShell::open() {
  if (state_->window) return true;
  // A click on the window while another has focus is a touch too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The mouse is the finger: no synthetic touch events from it, and none the other way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The window's surface is the window system's own image (shared memory on X11), not a GPU
  // texture behind it: see frame().
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The window library looks for the desktop bus (input methods, the screen saver); without a
  // session bus its bus library would start one of its own for the X display (forking a launcher
  // from this many-threaded process), and the app starts no bus. "disabled:" names no bus: the
  // bus libraries fail on it at once (the secure store reads it as no bus too).
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    TLOG_ERROR("desktop: no window system: %s", SDL_GetError());
    return false;
  }
  state_->sdlStarted = true;
  const gfx::Rect screen = gfx::Screen::bounds();
  const double scale = state_->options.scale;
  const int width = static_cast<int>(std::lround(screen.width() * scale));
  const int height = static_cast<int>(std::lround(screen.height() * scale));
  state_->window = SDL_CreateWindow(state_->options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
  if (!state_->window) {
    TLOG_ERROR("desktop: cannot open a window: %s", SDL_GetError());
    return false;
  }
  if (!state_->options.icon.empty()) {
    state_->icon = std::make_shared<WindowIcon>();
    base::DispatchQueue::global()->async([icon = state_->icon, name = state_->options.icon] {
      icon->make(name);
      base::MainLoop::current().wakeUp();
    });
  }
  if (!SDL_GetWindowSurface(state_->window)) {
    TLOG_ERROR("desktop: cannot draw into the window: %s", SDL_GetError());
    SDL_DestroyWindow(state_->window);
    state_->window = nullptr;
    return false;
  }
  state_->screen = std::make_unique<ScreenRenderer>(screen.size, scale);
  state_->screen->setDecodeHold(kDecodeHoldSeconds);
  state_->wakeEvent = SDL_RegisterEvents(1);
  if (state_->wakeEvent != static_cast<Uint32>(-1)) {
    State* state = state_.get();
    const char* driver = SDL_GetCurrentVideoDriver();
    state->ownWait = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    base::MainLoop::current().setWakeHook([state] {
      if (!state->sleeping.exchange(false)) return;
      ++state->wakeUps;
      if (state->ownWait) {
        std::lock_guard<std::mutex> lock(state->wakeMutex);
        state->woken = true;
        state->wakeCondition.notify_one();
        return;
      }
      SDL_Event wake{};
      wake.type = state->wakeEvent;
      SDL_PushEvent(&wake);
    });
  }
  SDL_ShowWindow(state_->window);
  SDL_StartTextInput();
  TLOG_INFO("desktop: window %dx%d pixels", width, height);
  return true;
}

bool DesktopShell::isOpen() const { return state_->window != nullptr; }

bool DesktopShell::runBatch() {
  if (!isOpen() || state_->quit) return false;
  SDL_Event e;
  while (!state_->quit && SDL_PollEvent(&e)) {
    state_->handle(e);
    base::MainLoop::current().runUntilIdle();
  }
  if (state_->quit) return false;
  base::MainLoop::current().runUntilIdle();
  if (state_->options.afterTurn) state_->options.afterTurn();
  state_->frame();
  return !state_->quit;
}

void DesktopShell::run() {
  auto& loop = base::MainLoop::current();
  while (runBatch()) {
    if (loop.hasReadyWork()) continue;
    // From here on, work another thread posts (or a call it makes due sooner) wakes the wait
    // below through the loop's hook; what was posted before is seen by the looks below.
    state_->sleeping = true;
    if (state_->options.idle) state_->options.idle();
    if (loop.hasReadyWork()) {
      state_->sleeping = false;
      continue;
    }
    double wait = kMaxInputWaitSeconds;
    if (auto due = loop.nextDueTime()) {
      wait = std::min(wait, std::max(0.0, *due - base::Clock::monotonic()));
    }
    // Wakes at once for input and for work posted by other threads.
    if (wait > 0 && state_->ownWait) {
      std::unique_lock<std::mutex> lock(state_->wakeMutex);
      state_->wakeCondition.wait_for(lock, std::chrono::duration<double>(wait), [this] { return state_->woken; });
      state_->woken = false;
    } else if (wait > 0) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    }
    state_->sleeping = false;
  }
}

void DesktopShell::quit() { state_->quit = true; }

std::uint64_t DesktopShell::framesShown() const { return state_->framesShown; }

std::uint64_t DesktopShell::wakeUps() const { return state_->wakeUps.load(); }

void DesktopShell::logAfterNextFrame(std::string line) { state_->lineAfterFrame = std::move(line); }

}  // namespace ui
