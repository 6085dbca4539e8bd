// The text system's one-time set-up (the fontconfig configuration with the bundled face, the
// Pango font map and context) normally runs inside the first text measurement. A launch can
// start it on a worker instead, so that it runs alongside the launch's other work (the
// database, the settings): a text call made before it has finished waits for it, and nothing
// else changes. The worker then loads the commonest sizes of the system font in both weights,
// stepping aside for any text call that waits meanwhile.
#pragma once

#include <functional>
#include <vector>

#include "Platform/Graphics/Font.h"

namespace gfx {

class FontSetup {
 public:
  FontSetup() = delete;

  // Starts the set-up on a worker (counted as pending work); nothing when it has run.
  static void startInBackground();

  // Runs `load` for each of `fonts` in turn on the calling thread, each under the text lock
  // taken only while no other thread waits for it: a text call made meanwhile waits at most
  // for the font being loaded, never for the ones after it.
  static void warmUp(const std::vector<Font>& fonts, const std::function<void(const Font&)>& load);
};

}  // namespace gfx
