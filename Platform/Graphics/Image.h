#pragma once

// An immutable bitmap: premultiplied ARGB32 pixels, a scale (pixels per point) and optional
// nine-slice cap insets. Images are shared objects (they travel inside base::Value as object
// references); a missing or undecodable image is a null pointer.
//
// Sizes in points are pixel sizes divided by the scale. Images loaded by name prefer the
// "@2x" file (scale 2); files loaded by path have scale 1 unless their name contains "@2x".
//
// The app's own pictures (named()) in PNG or JPEG know their size from the file's header and
// are decoded when their pixels are first needed (drawn, read, encoded or transformed), once,
// from whichever thread needs them first; a bundled file whose header reads but whose pixels
// do not decode shows as transparent (logged). Everything else is decoded when loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

namespace gfx {

class Image;
using ImagePtr = std::shared_ptr<Image>;

enum class ImageFormat { Unknown, PNG, JPEG, GIF };

// How the stored pixels are turned to show the picture upright, as a camera records it (the
// EXIF orientation tag of a JPEG). Left and Right (and their mirrors) swap width and height.
enum class ImageOrientation {
  Up,             // EXIF 1: as stored
  Down,           // EXIF 3: turned 180°
  Left,           // EXIF 8: turned 90° counter-clockwise
  Right,          // EXIF 6: turned 90° clockwise
  UpMirrored,     // EXIF 2: mirrored left to right
  DownMirrored,   // EXIF 4: mirrored top to bottom
  LeftMirrored,   // EXIF 5: mirrored across the top-left to bottom-right diagonal
  RightMirrored,  // EXIF 7: mirrored across the other diagonal
};

// How the middle of a nine-slice image fills its area.
enum class ImageResizingMode { Stretch, Tile };

class Image : public base::Object {
 public:
  struct Pixels;  // the pixel store (a cairo image surface), private to the gfx module

  // Loads Resources/<name> ("@2x" preferred, ".png" implied, an explicit extension kept).
  // Results are cached per name. A missing name gives null and is logged once per name.
  static ImagePtr named(std::string_view name);
  // The folder images are looked up in: $TABRIN_RESOURCES, else the bundle's folder
  // (base::Bundle::resourcePath: the source tree's, else the one beside the executable), else
  // "Resources" relative to the working directory.
  static std::string resourcesDirectory();
  static void clearNamedCache();

  // Decodes PNG, JPEG or GIF (first frame), detected by content whatever the extension. A
  // JPEG takes the orientation of its EXIF block.
  static ImagePtr fromFile(const std::string& path);
  static ImagePtr fromData(const base::Bytes& bytes, double scale = 1.0);
  static ImagePtr fromData(const std::uint8_t* bytes, std::size_t length, double scale = 1.0);
  // Decoded for the box it is shown in, in pixels (a side of 0 is free): reduced by the
  // largest whole factor that still covers the box, its scale divided alike, so its size in
  // points stays the picture's and only its pixels are fewer (ImageCodec). Every decode keeps
  // to the process's budget of decoded pixels.
  static ImagePtr fromData(const std::uint8_t* bytes, std::size_t length, double scale, Size boxPixels);
  static ImagePtr fromFile(const std::string& path, Size boxPixels);
  // A transparent image of the given pixel size; null for a non-positive or huge size.
  static ImagePtr blank(int pixelWidth, int pixelHeight, double scale = 1.0);
  // A copy of premultiplied ARGB32 pixels (native endian), `stride` bytes per row, such as a
  // decoded video picture; null for a bad size or a stride shorter than a row.
  static ImagePtr fromARGB32(int pixelWidth, int pixelHeight, int stride, const std::uint8_t* data,
                             double scale = 1.0);

  static ImageFormat detectFormat(const std::uint8_t* bytes, std::size_t length);
  // Pixel dimensions read from the file header only; {0, 0} when unreadable.
  static Size pixelDimensionsOfFile(const std::string& path);

  explicit Image(std::shared_ptr<Pixels> pixels, double scale = 1.0);
  ~Image() override;

  // Points, as shown: width and height swapped for the orientations that turn by 90°.
  Size size() const;
  ImageOrientation orientation() const { return orientation_; }
  // The orientation of an EXIF value (1 to 8); Up for anything else.
  static ImageOrientation orientationFromExif(int exifValue);
  // The same pixels shown with another orientation.
  ImagePtr withOrientation(ImageOrientation orientation) const;
  // A new bitmap with the orientation applied (Up), at this image's scale.
  ImagePtr uprightImage() const;
  // The stored pixels of `pixelRect` (whole pixels, inside the stored picture) as `orientation`
  // shows them, made upright in one paint, at scale 1; null when there are no pixels or no
  // memory for the result.
  ImagePtr uprightPixels(ImageOrientation orientation, const Rect& pixelRect) const;
  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;
  // True for a GIF with more than one frame (only the first is decoded).
  bool isAnimated() const { return animated_; }
  // False while the pixels wait to be decoded (see above).
  bool isDecoded() const;
  // Decodes the pixels now if they wait (on any thread: others needing them meanwhile wait).
  void decode() const;
  // Starts decode() on the shared pool unless the pixels are decoded or being decoded: for a
  // large picture a screen will soon draw, so that its first frame does not decode it.
  void decodeSoon() const;
  // True while another call of decode() (or a drawing) is decoding the pixels: whoever needs
  // them now waits for it.
  bool isBeingDecoded() const;
  // How many pictures are being decoded at this moment, in the whole process.
  static int decodesUnderWay();

  // Nine-slice: caps in points. Corners keep their size; edges and the centre fill the rest.
  bool isResizable() const { return !capInsets_.isZero(); }
  const EdgeInsets& capInsets() const { return capInsets_; }
  ImageResizingMode resizingMode() const { return resizingMode_; }
  // The left/top-cap form: the 1-point column and row after the caps stretch; a cap of 0
  // on an axis stretches the whole axis.
  ImagePtr stretchable(double leftCap, double topCap) const;
  ImagePtr resizable(const EdgeInsets& capInsets,
                     ImageResizingMode mode = ImageResizingMode::Tile) const;

  // Renders at `size` points (nine-slice applied when resizable) at this image's scale.
  ImagePtr renderedAtSize(Size size) const;
  // Exactly `size` points, stretched, at this image's scale.
  ImagePtr scaledToSize(Size size) const;
  // Fits inside `size` keeping the aspect ratio, at scale 1 (pixels = points).
  ImagePtr scaledToFit(Size size) const;
  // A pixel rect of this image: made integral, then clipped to the image; null when empty.
  ImagePtr cropped(Rect pixelRect) const;
  // Scaled down (never up) so the longer side is at most `maxPixels`, at scale 1.
  ImagePtr thumbnail(int maxPixels) const;

  // Encoders. quality 0..1 maps to libjpeg 0..100. Empty on failure.
  base::Bytes jpegData(double quality) const;
  base::Bytes pngData() const;
  bool writePng(const std::string& path) const;
  bool writeJpeg(const std::string& path, double quality) const;

  // Premultiplied ARGB32 of a pixel; 0 outside the image.
  std::uint32_t pixelAt(int x, int y) const;

  const std::shared_ptr<Pixels>& pixels() const { return pixels_; }

 private:
  std::shared_ptr<Pixels> pixels_;
  double scale_ = 1.0;
  bool animated_ = false;
  EdgeInsets capInsets_;
  ImageResizingMode resizingMode_ = ImageResizingMode::Stretch;
  ImageOrientation orientation_ = ImageOrientation::Up;
};

}  // namespace gfx
