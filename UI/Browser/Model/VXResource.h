// VXResource: what the resource browser knows of a resource it pages through: a loading
// state, the content a page shows, loading and unloading, a caption, and an action menu.
// Loads end asynchronously; resources announce progress and completion by notification
// (TabrinResource names them), on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

namespace gfx {
class Image;
}

class VXResource : public base::Object {
 public:
  // Loading states.
  static constexpr int kNotLoaded = 0;
  static constexpr int kLoading = 1;
  static constexpr int kLoaded = 2;
  static constexpr int kFailed = 3;

  virtual int loadingState() const = 0;
  // The picture a page shows (a photo, a video's cover), or none.
  virtual std::shared_ptr<gfx::Image> content() const = 0;
  virtual void loadResourceAndNotify() = 0;
  virtual void unloadResource() = 0;
  // The caption text, or none (no caption text at all, unlike an empty one).
  virtual std::optional<std::string> caption() const = 0;
  // Titles of the action menu; empty for none.
  virtual std::vector<std::string> menuList() const = 0;
  virtual int actionForMenuAtIndex(int index) = 0;
};
