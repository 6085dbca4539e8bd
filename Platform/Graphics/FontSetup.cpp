#include "Platform/Graphics/FontSetup.h"

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Graphics/Font.h"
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
    // weights, while the launch goes on. A text call meanwhile waits at most for one size.
    for (double size : kCommonSizes) {
      Font::systemFont(size).lineHeight();
      Font::boldSystemFont(size).lineHeight();
    }
  });
}

}  // namespace gfx
