// ui::GLibPump: runs GLib's default main context from the app's main loop, for the web engine
// (every engine call and callback stays on the main thread).
//
// A helper thread polls the context's file descriptors with its time-out; when one is ready
// or the time-out passes it posts a turn to base::MainLoop, which checks and dispatches the
// context there, then hands the new descriptors back. Nothing spins while the engine is idle.
// kick() asks for a turn soon (after a call into the engine that may have added a source).
//
// start() on the main thread before the first engine call; the thread lives until the
// process ends (it holds nothing the exit needs).
#pragma once

namespace ui {

class GLibPump {
 public:
  static void start();
  static bool isRunning();
  static void kick();
  // Dispatches what is ready now, once, without waiting (for a caller that waits on the engine
  // itself: evaluateScript's bounded wait).
  static void iterate(bool mayBlock);
};

}  // namespace ui
