/*
 * Turns pictures into new bitmaps, mostly by drawing them into an ImageContext of the wanted size
 * at one pixel per point and taking its image; the top cut and the straightening build theirs from
 * pixels instead. No state is kept between calls. The drawing helpers test for an empty size first
 * and answer null, so a null result has to be expected by callers.
 */
#include "Toolkit/ImageAdditions.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Renderer.h"

using gfx::Image;
using gfx::ImageContext;
using gfx::Rect;
using gfx::Size;

ImageAdditions::ImagePtr ImageAdditions::imageByScalingAndCroppingForSize(const Image& image, Size target) {
  if (target.isEmpty()) return nullptr;
  const Size source = image.size();
  Size scaled = target;
  gfx::Point origin;
  // A picture that already has the target size is drawn unscaled at the origin. Its own size needs
  // a test only inside this branch, before the divisions, since otherwise it equals the non-empty
  // target.
  if (source.width != target.width || source.height != target.height) {
    if (source.isEmpty()) return nullptr;
    const double fw = target.width / source.width;
    const double fh = target.height / source.height;
    // The larger factor makes both sides reach the target. For 400x200 into 100x100 the factors
    // are 0.25 and 0.5, so the picture becomes 200x100 and origin.x is -50, which cuts 50 points
    // off each side.
    const double s = std::max(fw, fh);
    scaled = Size(source.width * s, source.height * s);
    if (fw > fh) origin.y = (target.height - scaled.height) / 2;
    if (fw < fh) origin.x = (target.width - scaled.width) / 2;
  }
  ImageContext context(target, false, 1.0);
  context.drawImage(image, Rect(origin, scaled));
  return context.takeImage();
}

ImageAdditions::ImagePtr ImageAdditions::thumbnailWithImage(const Image& image, const ImagePtr&, Size size) {
  if (size.isEmpty()) return nullptr;
  ImageContext context(size, false, 1.0);
  context.drawImage(image, Rect(0, 0, size.width, size.height));
  return context.takeImage();
}

ImageAdditions::ImagePtr ImageAdditions::thumbnailWithImageScale(const Image& image, Size bound) {
  // Measured from the stored pixels, so a recorded rotation does not swap the sides. The draw
  // below overrides the orientation with Up to match; otherwise a rotated picture would be
  // squeezed into the wrong shape.
  const Size source(image.pixelWidth() / image.scale(), image.pixelHeight() / image.scale());
  if (bound.isEmpty() || source.isEmpty()) return nullptr;
  // When the bound is relatively wider than the picture, the height limits, else the width. A
  // 400x200 picture in a 100x100 bound gives 100x50. Smaller pictures are enlarged to the bound.
  const Size fitted = bound.width / bound.height > source.width / source.height
                          ? Size(bound.height * source.width / source.height, bound.height)
                          : Size(bound.width, bound.width * source.height / source.width);
  ImageContext context(fitted, false, 1.0);
  context.drawImage(*image.withOrientation(gfx::ImageOrientation::Up), Rect(0, 0, fitted.width, fitted.height));
  return context.takeImage();
}

ImageAdditions::ImagePtr ImageAdditions::clipImageby(const Image& image, Size size) {
  if (size.isEmpty()) return nullptr;
  // In pixels, at the picture's own scale: one decoded smaller for its view has fewer pixels
  // a point.
  const double width = image.pixelWidth();
  // The full pixel width is kept and the height follows from the ratio: 600 pixels wide with a
  // size of 300x200 gives a cut 400 pixels high.
  auto cut = image.cropped(Rect(0, 0, width, size.height * width / size.width));
  if (!cut) return nullptr;
  return base::make<Image>(cut->pixels(), image.scale());
}

ImageAdditions::ImagePtr ImageAdditions::convertImgOrientation(const ImagePtr& image) {
  if (!image || image->orientation() == gfx::ImageOrientation::Up) return image;
  auto upright = image->uprightImage();
  // A failed turn hands back the picture as it came, so only a null input gives null.
  if (!upright) return image;
  return base::make<Image>(upright->pixels(), 1.0);
}

ImageAdditions::ImagePtr ImageAdditions::resizableImageWithName(std::string_view name,
                                                                const gfx::EdgeInsets& capInsets,
                                                                Size fixedSize) {
  auto named = Image::named(name);
  if (!named || fixedSize.isEmpty()) return nullptr;
  ImageContext context(fixedSize, false, 1.0);
  context.drawImage(*named->resizable(capInsets), Rect(0, 0, fixedSize.width, fixedSize.height));
  return context.takeImage();
}

ImageAdditions::ImagePtr ImageAdditions::addImage(const Image& top, const Image& base,
                                                  const gfx::EdgeInsets& insets) {
  const Size size = base.size();
  if (size.isEmpty()) return nullptr;
  ImageContext context(size, false, 1.0);
  context.drawImage(base, Rect(0, 0, size.width, size.height));
  // Drawn after the base so that it lies over it; whatever reaches past the base's edges is lost,
  // as the context has the base's size.
  context.drawImage(top, Rect(insets.left, insets.top, top.size().width, top.size().height));
  return context.takeImage();
}

ImageAdditions::ImagePtr ImageAdditions::cropImageFrom(const ui::View& view, Rect rect) {
  if (rect.size.isEmpty()) return nullptr;
  ImageContext context(rect.size, false, 1.0);
  // Moves the rectangle's corner to the context's origin. Fractions are dropped toward zero, so an
  // x of 10.7 shifts by 10.
  context.translate(-std::trunc(rect.origin.x), -std::trunc(rect.origin.y));
  ui::Renderer::drawView(view, context);
  return context.takeImage();
}

Rect ImageAdditions::getCropFrame(Rect frame, Size imageSize) {
  const double W = frame.size.width, H = frame.size.height;
  const double r = imageSize.height / imageSize.width;
  // The result is relative to the box, as the frame's origin is not used. A 300x400 frame and a
  // square image give r = 1 against 1.33, so the full width is taken: (0, 50, 300, 300).
  const Rect result = r > H / W ? Rect((W - H / r) / 2, 0, H / r, H) : Rect(0, (H - W * r) / 2, W, W * r);
  TLOG_TRACE("<TRACE>(%d): result crop restrict Rect:%@", __LINE__,
             base::format("{{%g, %g}, {%g, %g}}", result.origin.x, result.origin.y, result.size.width,
                          result.size.height));
  return result;
}
