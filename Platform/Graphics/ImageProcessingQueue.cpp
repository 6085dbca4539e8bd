#include "Platform/Graphics/ImageProcessingQueue.h"

#include "Platform/Base/DispatchQueue.h"

namespace gfx {

bool ImageProcessingQueue::isCurrent() {
  return base::DispatchQueue::named(kLabel)->isCurrent();
}

void ImageProcessingQueue::runSynchronously(const std::function<void()>& work) {
  if (!work) return;
  if (isCurrent()) {
    work();
    return;
  }
  // A refused hand-off (the queue would wait for the caller) still gets its work done here:
  // the chain's state is only ever touched by one thread at a time either way.
  if (!base::DispatchQueue::named(kLabel)->sync(work)) work();
}

}  // namespace gfx
