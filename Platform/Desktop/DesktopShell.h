// ui::DesktopShell: the window system in place of the phone's. One window of the emulated
// screen (ui::Screen's points at `scale` pixels per point) shows ScreenRenderer's picture of
// every application window and the soft keyboard's area.
//
//  - Frames: after each batch of input and main-loop work, the screen renderer's damage (only
//    what changed) is copied into the window's own surface and only those areas are shown;
//    when nothing changed nothing is drawn or shown. No GPU renderer is started: the drawing
//    is all Cairo's, and starting one would cost a launch more than it saves.
//  - Mouse: the left button is one finger. Press, drag and release become touchDown, touchMove
//    and touchUp of a ui::TouchDriver on the application window under the pointer, so hit
//    testing, gesture recognizers and controls see exactly what they see in tests.
//  - Keyboard: typed text goes to the text input in focus through ui::Keyboard, Backspace and
//    Return to its backspace() and pressReturn().
//  - Closing the window ends run(); the caller then ends the app. SIGINT and SIGTERM end it
//    too unless the program handles them itself (the app does: base::TerminationSignal, whose
//    handler calls quit()).
//  - The first frame shown is logged ("desktop: first frame shown").
//
// Main thread only (the thread bound to base::MainLoop). The window library stays inside the
// .cpp file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {

class DesktopShell {
 public:
  struct Options {
    std::string title = "QuadHaven";
    double scale = 2;
    // Runs on the main thread after every batch of main-loop work, before the frame is drawn.
    std::function<void()> afterTurn;
    // Runs on the main thread each time run() is about to wait because nothing is ready: no
    // input, no main-loop work, no timer due (the frame of the batch before is shown).
    std::function<void()> idle;
    // The bundled picture the window shows as its icon (the window list, the task bar).
    std::string icon = "Icon";
  };

  // True when the environment names a display to open a window on (DISPLAY, WAYLAND_DISPLAY,
  // or a video driver of the window library in SDL_VIDEODRIVER, such as "dummy").
  static bool displayAvailable();

  explicit DesktopShell(Options options);
  ~DesktopShell();
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  // Opens the window. False (logged) when no window can be opened.
  bool open();
  bool isOpen() const;
  // Runs input, the main loop and frames until the window is closed or quit() is called.
  void run();
  // Ends run() after the current batch. Main thread.
  void quit();
  // One batch: input, main-loop work, afterTurn, a frame when something changed (no waiting).
  // False once the window was closed.
  bool runBatch();
  // How many frames were shown.
  std::uint64_t framesShown() const;
  // How often work posted by another thread ended the shell's sleep (any thread).
  std::uint64_t wakeUps() const;
  // Logs `line` once the next frame has been shown (at once when none is drawn in this batch
  // because nothing changed). Main thread.
  void logAfterNextFrame(std::string line);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ui
