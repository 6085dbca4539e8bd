// Picture helpers: fill-and-crop, stretch, fit, top cut, fixed-size stretchable images,
// composition, view snapshots, the crop frame of the photo editor, and straightening by the
// orientation a camera recorded. Every new bitmap has scale 1 (a pixel per point) and is not
// opaque.
#pragma once

#include <memory>
#include <string_view>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Image;
}
namespace ui {
class View;
}

class ImageAdditions {
 public:
  ImageAdditions() = delete;
  using ImagePtr = std::shared_ptr<gfx::Image>;

  // Exactly `target`, the picture scaled to fill it and centred (what overflows is cut off).
  static ImagePtr imageByScalingAndCroppingForSize(const gfx::Image& image, gfx::Size target);
  // Stretched to exactly `size`, without regard to the aspect ratio. The second image is not used.
  static ImagePtr thumbnailWithImage(const gfx::Image& image, const ImagePtr& unused, gfx::Size size);
  // The largest size of the stored bitmap's aspect ratio that fits the bound (the orientation
  // flag is not applied).
  static ImagePtr thumbnailWithImageScale(const gfx::Image& image, gfx::Size bound);
  // The top part of the stored bitmap in the aspect ratio of `size`, cut at its bottom.
  static ImagePtr clipImageby(const gfx::Image& image, gfx::Size size);
  // The picture upright: the receiver itself when it is upright already, else a new bitmap with
  // its orientation applied (all eight orientations; Down is a 180° turn). Null only for null.
  static ImagePtr convertImgOrientation(const ImagePtr& image);

  // The named resource stretched with the cap insets and rendered at exactly `fixedSize`.
  static ImagePtr resizableImageWithName(std::string_view name, const gfx::EdgeInsets& capInsets,
                                         gfx::Size fixedSize);
  // The base with the top drawn at (left inset, top inset) in its own size; the bottom and right
  // insets are not used.
  static ImagePtr addImage(const gfx::Image& top, const gfx::Image& base, const gfx::EdgeInsets& insets);
  // A snapshot of the part of the view inside the rectangle, shifted by whole points.
  static ImagePtr cropImageFrom(const ui::View& view, gfx::Rect rect);
  // The largest rectangle of the image's aspect ratio centred in a box of the frame's size.
  static gfx::Rect getCropFrame(gfx::Rect frame, gfx::Size imageSize);
};
