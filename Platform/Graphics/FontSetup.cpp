#include "Platform/Graphics/FontSetup.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Graphics/PangoSupport.h"

namespace gfx {

namespace {
// The sizes and weights screens use most: first those of the home (the first screen of most
// launches) in the order it asks for them, then the others.
constexpr std::pair<double, bool> kCommonFonts[] = {
    {14, false}, {16, false}, {15, false}, {15, true},  {12, false}, {13, true},  {13, false},
    {10, false}, {14, true},  {16, true},  {12, true},  {10, true},  {17, false}, {17, true},
    {18, false}, {18, true},  {11, false}, {11, true},  {20, false}, {20, true}};
// How many of those the home shows in its first frame.
constexpr std::size_t kHomeFonts = 9;
// The first line of Chinese shaped in a size costs far more than the next ones (the face's Han
// coverage and shaping at that size): for the home's sizes that cost is paid here too.
constexpr const char* kHanSample = "中";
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
    for (const auto& [size, bold] : kCommonFonts)
      fonts.push_back(bold ? Font::boldSystemFont(size) : Font::systemFont(size));
    const std::vector<Font> home(fonts.begin(), fonts.begin() + kHomeFonts);
    warmUp(fonts, [&home](const Font& font) {
      font.lineHeight();
      if (std::find(home.begin(), home.end(), font) != home.end())
        PangoSupport::shared().shapeLine(kHanSample, font);
    });
  });
}

std::size_t FontSetup::warmUp(const std::vector<Font>& fonts,
                              const std::function<void(const Font&)>& load) {
  TextLock& lock = PangoSupport::shared().lock();
  std::size_t loaded = 0;
  for (const Font& font : fonts) {
    // Released between fonts; the lock alone would not do it, since it is not fair: this
    // thread would take it again at once and a waiting text call would wait for every font.
    lock.lockWhenUnwanted();
    bool waitedFor = false;
    {
      std::lock_guard<TextLock> held(lock, std::adopt_lock);
      load(font);
      ++loaded;
      waitedFor = lock.waiters() > 0;
    }
    // A text call had to wait for this font: text is in use now, and every further font
    // loaded here would hold up its next call again. The rest load where first needed.
    if (waitedFor) break;
  }
  return loaded;
}

}  // namespace gfx
