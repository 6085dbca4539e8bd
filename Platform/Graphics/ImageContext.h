#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/GraphicsContext.h"

namespace gfx {

// An offscreen context: a transparent (or opaque white) bitmap of `size` points at `scale`
// pixels per point. image() snapshots what has been drawn so far.
class ImageContext : public GraphicsContext {
 public:
  // What the bitmap holds before anything is drawn.
  enum class Start {
    Transparent,  // every pixel clear
    White,        // every pixel opaque white
    // Undefined: for a caller whose first drawing lays an opaque colour over every whole
    // pixel (so the 4 bytes a pixel of clearing would be written only to be overwritten).
    Unset,
  };
  explicit ImageContext(Size size, bool opaque = false, double scale = 2.0);
  ImageContext(Size size, Start start, double scale);
  // Off by default; on, an unset bitmap starts with every byte 0xA5 (a translucent grey no
  // drawing makes by chance), so that a test sees any pixel a drawing left as it found it.
  static void setMarksUnsetPixels(bool marks);
  ~ImageContext() override;

  Size size() const { return size_; }
  double scale() const { return scale_; }
  std::shared_ptr<Image> image() const;
  // Hands the bitmap over without copying it, for a context that is done: nothing may be
  // drawn into this context afterwards, since the image shares its pixels.
  std::shared_ptr<Image> takeImage();
  bool writePng(const std::string& path) const;

 private:
  Size size_;
  double scale_;
  void* surface_ = nullptr;
};

}  // namespace gfx
