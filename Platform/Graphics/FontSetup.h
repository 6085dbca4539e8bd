// The text system's one-time set-up (the fontconfig configuration with the bundled face, the
// Pango font map and context) normally runs inside the first text measurement. A launch can
// start it on a worker instead, so that it runs alongside the launch's other work (the
// database, the settings): a text call made before it has finished waits for it, and nothing
// else changes. The worker then loads the commonest sizes of the system font in both weights.
#pragma once

namespace gfx {

class FontSetup {
 public:
  FontSetup() = delete;

  // Starts the set-up on a worker (counted as pending work); nothing when it has run.
  static void startInBackground();
};

}  // namespace gfx
