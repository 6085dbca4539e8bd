#include "Platform/Graphics/FontSetup.h"

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Graphics/PangoSupport.h"

namespace gfx {

void FontSetup::startInBackground() {
  // The shared instance is made once, under the language's guard for statics: a caller that
  // asks for it meanwhile waits for this one.
  base::DispatchQueue::global()->async([] { PangoSupport::shared(); });
}

}  // namespace gfx
