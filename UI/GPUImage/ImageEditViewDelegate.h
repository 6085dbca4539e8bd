// ImageEditViewDelegate: how the photo editor hands back its outcome. The editor holds its
// delegate weakly.
#pragma once

#include <memory>

namespace gfx {
class Image;
}

class ImageEditViewDelegate {
 public:
  virtual ~ImageEditViewDelegate() = default;

  // The user left the editor without a result; the editor always passes true.
  virtual void cancelEdit(bool cancelled) = 0;
  // The edited picture, always upright (orientation Up).
  virtual void finishEditingPhoto(const std::shared_ptr<gfx::Image>& image) = 0;
  // The user asks for the photo library instead of this picture.
  virtual void openPhotoLibrary() = 0;
};
