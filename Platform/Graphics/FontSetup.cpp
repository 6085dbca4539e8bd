#include "Platform/Graphics/FontSetup.h"

#include <mutex>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Graphics/PangoSupport.h"

namespace gfx {

namespace {
constexpr double kCommonSizes[] = {14, 15, 16, 12, 13, 10, 17, 18, 11, 20};
}  // namespace

void FontSetup::startInBackground() {
  // The shared instance is made once, under the language's guard for statics: a caller that
  // asks for it meanwhile waits for this one.
  base::DispatchQueue::global()->async([] {
    PangoSupport::shared();
    // The first use of each size loads the face at that size (matching, scaling, the shaping
    // font) and reads its metrics; the sizes screens use most are loaded here, in both
    // weights, while the launch goes on.
    std::vector<Font> fonts;
    for (double size : kCommonSizes) {
      fonts.push_back(Font::systemFont(size));
      fonts.push_back(Font::boldSystemFont(size));
    }
    warmUp(fonts, [](const Font& font) { font.lineHeight(); });
  });
}

void FontSetup::warmUp(const std::vector<Font>& fonts,
                       const std::function<void(const Font&)>& load) {
  TextLock& lock = PangoSupport::shared().lock();
  for (const Font& font : fonts) {
    // Released between fonts; the lock alone would not do it, since it is not fair: this
    // thread would take it again at once and a waiting text call would wait for every font.
    lock.lockWhenUnwanted();
    std::lock_guard<TextLock> held(lock, std::adopt_lock);
    load(font);
  }
}

}  // namespace gfx
