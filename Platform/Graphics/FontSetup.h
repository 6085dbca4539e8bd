// The text system's one-time set-up (the fontconfig configuration with the bundled face, the
// Pango font map and context) normally runs inside the first text measurement. A launch can
// start it on a worker instead, so that it runs alongside the launch's other work (the
// database, the settings): a text call made before it has finished waits for it, and nothing
// else changes. The worker then loads the commonest sizes of the system font in both weights
// (and shapes a first line of Chinese in the home's), until a text call has to wait for it.
#pragma once

#include <cstddef>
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
  // taken only while no other thread waits for it, so that a text call made meanwhile waits at
  // most for the font being loaded. Once a text call has had to wait, the warm-up ends: text
  // is in use, and each font left loads where it is first needed. Returns how many it loaded.
  static std::size_t warmUp(const std::vector<Font>& fonts,
                            const std::function<void(const Font&)>& load);
};

}  // namespace gfx
