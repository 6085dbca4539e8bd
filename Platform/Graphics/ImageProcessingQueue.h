// gfx::ImageProcessingQueue: the one serial queue image filters work on. Changes of a
// processing chain run on it synchronously, so the caller waits for them and sees their
// result; a call made on the queue itself runs at once.
#pragma once

#include <functional>

namespace gfx {

class ImageProcessingQueue {
 public:
  ImageProcessingQueue() = delete;
  static constexpr const char* kLabel = "imageProcessingQueue";
  // Runs `work` on the queue and returns when it is done.
  static void runSynchronously(const std::function<void()>& work);
  static bool isCurrent();
};

}  // namespace gfx
