/*
 * Loads images by name, from files and from bytes, and derives new images from existing ones. An
 * Image is a thin wrapper of shared Pixels plus its own scale, orientation, cap insets and
 * resizing mode. Variants that differ only in those settings share one bitmap, while cropping,
 * turning and scaling draw into a new one. Named pictures pass through a process-wide cache
 * guarded by a mutex, then disk, then ImageCodec, which may put decoding off until
 * Pixels::surface() is called. Pixel widths and heights describe the bitmap as stored, whereas
 * size() is in points with the orientation applied.
 */
#include "Platform/Graphics/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <unordered_map>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/ExifReader.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {

// 64 MiB (67,108,864 bytes). readFile() compares the size with it before allocating, so a larger
// file costs no memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Reads the whole file in one go, taking its size by seeking to the end; a failed tellg() gives -1
// and is refused. An empty file counts as read and leaves `out` empty, so callers must cope with
// zero bytes, as fromData() does by returning null.
bool readFile(const std::string& path, base::Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes) return false;
  in.seekg(0);
  out.resize(static_cast<std::size_t>(size));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size)) || size == 0;
}

// Files named "...@2x..." hold pictures of scale 2.
double scaleOfFile(const std::string& path) {
  // Only the last path component is searched, so a folder called "art@2x" does not turn
  // "art@2x/icon.png" into a picture of scale 2.
  std::size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  return file.find("@2x") != std::string::npos ? 2.0 : 1.0;
}

// A JPEG carries its orientation in its EXIF data; every other format is stored upright.
ImageOrientation orientationOfData(const std::uint8_t* bytes, std::size_t length) {
  if (ImageCodec::detect(bytes, length) != ImageFormat::JPEG) return ImageOrientation::Up;
  return Image::orientationFromExif(ExifReader::orientation(bytes, length));
}

// Tests by opening for reading, so a file that cannot be opened counts as absent and named() moves
// on to its next candidate.
bool fileExists(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// A resource name is a plain relative name: no "..", no absolute path, no control bytes.
bool isSafeResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // `<=` lets the loop run once more after a trailing slash: for "a/" start reaches 2, the size,
  // the last part is empty and the name is refused. "a//b" fails on its empty middle part in the
  // same way.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

// `mutex` guards both containers. `images` is keyed by the name exactly as the caller gave it, so
// "icon" and "icon.png" are separate entries. `reportedMissing` holds the names already warned
// about.
struct NamedCache {
  std::mutex mutex;
  std::unordered_map<std::string, ImagePtr> images;
  std::set<std::string> reportedMissing;
};

// Created on first use, which C++ makes thread-safe, and never deleted, so it can still be used
// while other static objects are being destroyed.
NamedCache& namedCache() {
  static NamedCache* cache = new NamedCache();
  return *cache;
}

// Sides are raised to at least 1 pixel. Cairo reports failure through the surface's status rather
// than a null pointer, so a null test on the result proves nothing.
cairo_surface_t* newSurface(int w, int h) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
}

}  // namespace

// A non-empty environment variable wins over the bundle's folder; "Resources", relative to the
// working directory, is the last resort. The result has no added slash, so named() appends one.
std::string Image::resourcesDirectory() {
  if (const char* dir = std::getenv("TABRIN_RESOURCES"); dir && *dir) return dir;
  // The bundle's own folder, found as the bundle finds it (the source tree, else beside the
  // executable), so a program started from any folder finds its pictures.
  const std::string bundle = base::Bundle::resourcePath();
  return bundle.empty() ? "Resources" : bundle;
}

// Also forgets the reported names, so a picture still missing is warned about again. A named()
// call that is loading at this moment does so without the lock and may add its image after the
// clear.
void Image::clearNamedCache() {
  NamedCache& cache = namedCache();
  std::lock_guard<std::mutex> guard(cache.mutex);
  cache.images.clear();
  cache.reportedMissing.clear();
}

// The lock is held for the lookup and again for the insert, but not during file access, so slow
// loads don't block other names. Two threads may therefore load the same name at once: emplace()
// keeps the first image, and the later thread still returns its own. Failures are not cached, so a
// missing name is searched for on disk at every call.
ImagePtr Image::named(std::string_view name) {
  NamedCache& cache = namedCache();
  std::string key(name);
  {
    std::lock_guard<std::mutex> guard(cache.mutex);
    auto it = cache.images.find(key);
    if (it != cache.images.end()) return it->second;
  }
  ImagePtr image;
  if (isSafeResourceName(name)) {
    std::string dir = resourcesDirectory() + "/";
    std::string base = key, ext = ".png";
    std::size_t dot = key.rfind('.');
    // The dot must lie in the last component and not be the first character of the name.
    // "photo.jpg" splits into "photo" and ".jpg"; "v1.2/icon" keeps its whole name and gets
    // ".png".
    if (dot != std::string::npos && key.find('/', dot) == std::string::npos && dot > 0) {
      base = key.substr(0, dot);
      ext = key.substr(dot);
    }
    if (base.size() > 3 && base.compare(base.size() - 3, 3, "@2x") == 0)
      base.resize(base.size() - 3);
    const std::string candidates[] = {dir + base + "@2x" + ext, dir + base + ext};
    for (const std::string& path : candidates) {
      if (!fileExists(path)) continue;
      // The app's own pictures are decoded when first drawn or read: many are loaded for
      // views that a launch never shows.
      base::Bytes bytes;
      if (!readFile(path, bytes)) {
        TLOG_WARN("image file unreadable: %@", path);
        continue;
      }
      if (auto pixels = ImageCodec::decodeWhenNeeded(bytes)) {
        image = base::make<Image>(pixels, scaleOfFile(path));
        // The orientation is read from the encoded bytes now, while they are at hand; this needs
        // no decoded pixels.
        image->orientation_ = orientationOfData(bytes.data(), bytes.size());
        break;
      }
      // Reached when the codec gives no deferred pixels: the bytes are decoded at once, and if
      // that fails too the next candidate is tried.
      image = fromData(bytes, scaleOfFile(path));
      if (image) break;
    }
  }
  std::lock_guard<std::mutex> guard(cache.mutex);
  if (!image) {
    // insert() reports whether the name is new to the set, which limits the warning to one per
    // name until clearNamedCache().
    if (cache.reportedMissing.insert(key).second) TLOG_WARN("image named %@ not found", key);
    return nullptr;
  }
  cache.images.emplace(key, image);
  return image;
}

ImagePtr Image::fromFile(const std::string& path) {
  base::Bytes bytes;
  if (!readFile(path, bytes)) {
    TLOG_WARN("image file unreadable: %@", path);
    return nullptr;
  }
  return fromData(bytes, scaleOfFile(path));
}

ImagePtr Image::fromData(const base::Bytes& bytes, double scale) {
  return fromData(bytes.data(), bytes.size(), scale);
}

ImagePtr Image::fromFile(const std::string& path, Size boxPixels) {
  base::Bytes bytes;
  if (!readFile(path, bytes)) {
    TLOG_WARN("image file unreadable: %@", path);
    return nullptr;
  }
  return fromData(bytes.data(), bytes.size(), scaleOfFile(path), boxPixels);
}

ImagePtr Image::fromData(const std::uint8_t* bytes, std::size_t length, double scale) {
  return fromData(bytes, length, scale, Size());
}

ImagePtr Image::fromData(const std::uint8_t* bytes, std::size_t length, double scale, Size boxPixels) {
  if (!bytes || length == 0) return nullptr;
  // Turns a box side into whole pixels: 99.2 becomes 100, while zero, negative and NaN become 0.
  // The cap of 1e9 keeps the conversion to int in range, since converting a larger double would be
  // undefined.
  auto side = [](double v) { return v > 0 ? static_cast<int>(std::min(std::ceil(v), 1e9)) : 0; };
  ImageCodec::Decoded decoded =
      ImageCodec::decode(bytes, length, ImageCodec::Box{side(boxPixels.width), side(boxPixels.height)});
  if (!decoded.pixels) return nullptr;
  // Dividing by the factor keeps the size in points when the codec delivers fewer pixels. 400
  // pixels at scale 2 are 200 points; reduced by a factor of 2, 200 pixels at scale 1 are still
  // 200 points.
  auto image = base::make<Image>(decoded.pixels, scale / decoded.factor);
  image->animated_ = decoded.animated;
  image->orientation_ = orientationOfData(bytes, length);
  return image;
}

// Cairo clears a new image surface, so the picture starts fully transparent. At the limit of 16384
// a side the bitmap takes 1 GiB.
ImagePtr Image::blank(int pixelWidth, int pixelHeight, double scale) {
  if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384)
    return nullptr;
  auto pixels = Pixels::adopt(newSurface(pixelWidth, pixelHeight));
  if (!pixels) return nullptr;
  return base::make<Image>(pixels, scale);
}

// `data` must hold pixelHeight rows of `stride` bytes in Cairo's ARGB32 layout: native-endian
// 32-bit words with premultiplied colour. The pixels are copied, so the caller keeps its buffer.
ImagePtr Image::fromARGB32(int pixelWidth, int pixelHeight, int stride, const std::uint8_t* data, double scale) {
  if (!data || stride < pixelWidth * 4) return nullptr;
  auto image = blank(pixelWidth, pixelHeight, scale);
  if (!image) return nullptr;
  cairo_surface_t* surface = image->pixels()->surface();
  cairo_surface_flush(surface);
  unsigned char* out = cairo_image_surface_get_data(surface);
  const int outStride = cairo_image_surface_get_stride(surface);
  // Rows are copied one at a time because the two strides may differ; the flush before and
  // mark_dirty after are what Cairo requires around direct writes to a surface.
  for (int y = 0; y < pixelHeight; ++y) {
    std::memcpy(out + static_cast<std::size_t>(y) * outStride, data + static_cast<std::size_t>(y) * stride,
                static_cast<std::size_t>(pixelWidth) * 4);
  }
  cairo_surface_mark_dirty(surface);
  return image;
}

ImageFormat Image::detectFormat(const std::uint8_t* bytes, std::size_t length) {
  return ImageCodec::detect(bytes, length);
}

// Looks at no more than the first 64 KiB and decodes no pixels. A shorter file makes read() set
// the fail state, but gcount() still tells how much arrived, and the buffer is cut to that.
Size Image::pixelDimensionsOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Size();
  base::Bytes head(64 * 1024);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return ImageCodec::headerDimensions(head.data(), head.size());
}

// A scale that is zero, negative or not finite becomes 1, so size() can divide by scale_ without a
// check.
Image::Image(std::shared_ptr<Pixels> pixels, double scale)
    : pixels_(std::move(pixels)), scale_(std::isfinite(scale) && scale > 0 ? scale : 1.0) {}

Image::~Image() = default;

// An image without pixels counts as decoded, as there is nothing to wait for.
bool Image::isDecoded() const { return !pixels_ || pixels_->isDecoded(); }

void Image::decode() const {
  if (pixels_) pixels_->surface();
}

// The task captures the shared Pixels, not `this`, so the Image may be destroyed before it runs.
// The checks merely avoid needless tasks; the state can change before the task starts.
void Image::decodeSoon() const {
  if (!pixels_ || pixels_->isDecoded() || pixels_->isBeingDecoded()) return;
  base::DispatchQueue::global()->async([pixels = pixels_] { pixels->surface(); });
}

bool Image::isBeingDecoded() const { return pixels_ && pixels_->isBeingDecoded(); }

int Image::decodesUnderWay() { return Pixels::decodesUnderWay(); }

int Image::pixelWidth() const { return pixels_ ? pixels_->width() : 0; }

int Image::pixelHeight() const { return pixels_ ? pixels_->height() : 0; }

// The four quarter-turned orientations swap the sides: 300 x 200 stored pixels at scale 2 are 150
// x 100 points upright, and 100 x 150 with Right.
Size Image::size() const {
  const Size stored(pixelWidth() / scale_, pixelHeight() / scale_);
  switch (orientation_) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
      return Size(stored.height, stored.width);
    default:
      return stored;
  }
}

// Value 1, and anything outside 2 to 8, means upright.
ImageOrientation Image::orientationFromExif(int exifValue) {
  switch (exifValue) {
    case 2: return ImageOrientation::UpMirrored;
    case 3: return ImageOrientation::Down;
    case 4: return ImageOrientation::DownMirrored;
    case 5: return ImageOrientation::LeftMirrored;
    case 6: return ImageOrientation::Right;
    case 7: return ImageOrientation::RightMirrored;
    case 8: return ImageOrientation::Left;
    default: return ImageOrientation::Up;
  }
}

ImagePtr Image::withOrientation(ImageOrientation orientation) const {
  auto copy = base::make<Image>(pixels_, scale_);
  copy->animated_ = animated_;
  copy->orientation_ = orientation;
  return copy;
}

ImagePtr Image::uprightImage() const {
  if (!pixels_) return nullptr;
  ImagePtr upright = uprightPixels(orientation_, Rect(0, 0, pixelWidth(), pixelHeight()));
  return upright ? base::make<Image>(upright->pixels(), scale_) : nullptr;
}

// Draws the part `r` of the stored bitmap, in whole stored pixels, turned as `orientation` says.
// The result has scale 1; uprightImage() wraps the pixels again with its own scale.
ImagePtr Image::uprightPixels(ImageOrientation orientation, const Rect& r) const {
  if (!pixels_) return nullptr;
  const double w = r.width(), h = r.height();
  // Maps a stored pixel position (x, y), taken from r's origin, to its shown position:
  // shown = M · (stored − origin).
  cairo_matrix_t m;
  // The offsets bring the turned picture back into positive coordinates. For Right with w = 4 and
  // h = 2, x' = 2 - y and y' = x: stored corner (0, 0) lands at (2, 0), the top right, and (4, 2)
  // at (0, 4), filling a surface 2 wide and 4 high.
  switch (orientation) {
    case ImageOrientation::Up: cairo_matrix_init(&m, 1, 0, 0, 1, 0, 0); break;
    case ImageOrientation::Down: cairo_matrix_init(&m, -1, 0, 0, -1, w, h); break;
    case ImageOrientation::UpMirrored: cairo_matrix_init(&m, -1, 0, 0, 1, w, 0); break;
    case ImageOrientation::DownMirrored: cairo_matrix_init(&m, 1, 0, 0, -1, 0, h); break;
    // cairo_matrix_init(xx, yx, xy, yy, x0, y0): x' = xx·x + xy·y + x0, y' = yx·x + yy·y + y0.
    case ImageOrientation::Right: cairo_matrix_init(&m, 0, 1, -1, 0, h, 0); break;
    case ImageOrientation::Left: cairo_matrix_init(&m, 0, -1, 1, 0, 0, w); break;
    case ImageOrientation::LeftMirrored: cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0); break;
    case ImageOrientation::RightMirrored: cairo_matrix_init(&m, 0, -1, -1, 0, h, w); break;
  }
  const bool turned = orientation == ImageOrientation::Left || orientation == ImageOrientation::Right ||
                      orientation == ImageOrientation::LeftMirrored ||
                      orientation == ImageOrientation::RightMirrored;
  cairo_surface_t* out = newSurface(static_cast<int>(turned ? h : w), static_cast<int>(turned ? w : h));
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(out);
    return nullptr;
  }
  cairo_t* cr = cairo_create(out);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Must come before the source is set, because Cairo fixes a source to the transform in force at
  // that moment; set afterwards, the transform would not turn the picture.
  cairo_transform(cr, &m);
  // The negative offset puts r's corner at the origin, where the matrix expects it. The nearest
  // filter then copies pixel values without smoothing.
  cairo_set_source_surface(cr, pixels_->surface(), -r.minX(), -r.minY());
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto pixels = Pixels::adopt(out);
  return pixels ? base::make<Image>(pixels, 1.0) : nullptr;
}

// Leaves a middle of one point to stretch: a width of 21 with leftCap 10 gives a right cap of 10.
// An axis whose cap is not positive, or leaves no room for that point, is not given caps.
ImagePtr Image::stretchable(double leftCap, double topCap) const {
  Size s = size();
  EdgeInsets caps;
  if (leftCap > 0 && leftCap + 1 <= s.width) {
    caps.left = leftCap;
    caps.right = s.width - leftCap - 1;
  }
  if (topCap > 0 && topCap + 1 <= s.height) {
    caps.top = topCap;
    caps.bottom = s.height - topCap - 1;
  }
  auto copy = base::make<Image>(pixels_, scale_);
  copy->animated_ = animated_;
  copy->capInsets_ = caps;
  copy->resizingMode_ = ImageResizingMode::Stretch;
  return copy;
}

ImagePtr Image::resizable(const EdgeInsets& capInsets, ImageResizingMode mode) const {
  Size s = size();
  EdgeInsets caps = capInsets;
  // Left and top are clamped first, and the opposite side gets at most what remains: on a width of
  // 20, caps of 15 and 10 become 15 and 5. This order also keeps the upper bound from going
  // negative, which std::clamp does not allow.
  caps.left = std::clamp(caps.left, 0.0, s.width);
  caps.right = std::clamp(caps.right, 0.0, s.width - caps.left);
  caps.top = std::clamp(caps.top, 0.0, s.height);
  caps.bottom = std::clamp(caps.bottom, 0.0, s.height - caps.top);
  auto copy = base::make<Image>(pixels_, scale_);
  copy->animated_ = animated_;
  copy->capInsets_ = caps;
  copy->resizingMode_ = mode;
  return copy;
}

// Draws the image itself, so its cap insets take part, unlike in scaledToSize().
ImagePtr Image::renderedAtSize(Size size) const {
  if (size.isEmpty() || !std::isfinite(size.width) || !std::isfinite(size.height)) return nullptr;
  ImageContext context(size, false, scale_);
  context.drawImage(*this, Rect(0, 0, size.width, size.height));
  return context.image();
}

ImagePtr Image::scaledToSize(Size size) const {
  if (size.isEmpty()) return nullptr;
  // Without the caps: a plain stretch of the whole bitmap.
  Image plain(pixels_, scale_);
  ImageContext context(size, false, scale_);
  context.drawImage(plain, Rect(0, 0, size.width, size.height));
  return context.image();
}

ImagePtr Image::scaledToFit(Size box) const {
  Size s = size();
  if (box.isEmpty() || s.isEmpty()) return nullptr;
  // The smaller ratio makes both sides fit: 400 x 300 points in a 100 x 100 box gives 0.25, hence
  // 100 x 75. It is not limited to 1, so a small image is enlarged. The result is at scale 1, one
  // pixel to a point.
  double ratio = std::min(box.width / s.width, box.height / s.height);
  Size fitted(std::max(1.0, std::floor(s.width * ratio)), std::max(1.0, std::floor(s.height * ratio)));
  Image plain(pixels_, scale_);
  ImageContext context(fitted, false, 1.0);
  context.drawImage(plain, Rect(0, 0, fitted.width, fitted.height));
  return context.image();
}

ImagePtr Image::cropped(Rect pixelRect) const {
  // The rect is in stored pixels and is trimmed to the bitmap. An image without pixels has empty
  // bounds, so the next test returns before pixels_ is used.
  Rect r = pixelRect.integral().intersection(Rect(0, 0, pixelWidth(), pixelHeight()));
  if (r.isNull() || r.isEmpty()) return nullptr;
  int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
  cairo_surface_t* out = newSurface(w, h);
  cairo_t* cr = cairo_create(out);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, pixels_->surface(), -r.minX(), -r.minY());
  cairo_paint(cr);
  cairo_destroy(cr);
  auto pixels = Pixels::adopt(out);
  return pixels ? base::make<Image>(pixels, scale_) : nullptr;
}

ImagePtr Image::thumbnail(int maxPixels) const {
  if (maxPixels <= 0 || !pixels_) return nullptr;
  int w = pixelWidth(), h = pixelHeight();
  // Capped at 1, so a small picture is not enlarged. 4000 x 3000 with maxPixels 200 gives 0.05,
  // hence 200 x 150; 5000 x 2 would round to a height of 0 and is raised to 1.
  double ratio = std::min(1.0, static_cast<double>(maxPixels) / std::max(w, h));
  int tw = std::max(1, static_cast<int>(std::lround(w * ratio)));
  int th = std::max(1, static_cast<int>(std::lround(h * ratio)));
  Image plain(pixels_, 1.0);
  ImageContext context(Size(tw, th), false, 1.0);
  context.drawImage(plain, Rect(0, 0, tw, th));
  return context.image();
}

base::Bytes Image::jpegData(double quality) const {
  return pixels_ ? ImageCodec::encodeJpeg(*pixels_, quality) : base::Bytes();
}

base::Bytes Image::pngData() const {
  return pixels_ ? ImageCodec::encodePng(*pixels_) : base::Bytes();
}

namespace {
bool writeBytes(const std::string& path, const base::Bytes& bytes) {
  // Checked before opening, since opening truncates: when encoding yields nothing, a file already
  // at the path keeps its contents.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    TLOG_WARN("cannot write image to %@", path);
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
}  // namespace

bool Image::writePng(const std::string& path) const { return writeBytes(path, pngData()); }

bool Image::writeJpeg(const std::string& path, double quality) const {
  return writeBytes(path, jpegData(quality));
}

// Takes stored pixel coordinates, without the orientation, and decodes the bitmap if need be.
// Returns the raw 32-bit word; in an ARGB32 surface colour is premultiplied, so half-opaque red
// reads 0x80800000. Outside the bitmap the result is 0, the same as a fully transparent pixel.
std::uint32_t Image::pixelAt(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
  cairo_surface_t* surface = pixels_->surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // The stride counts bytes, so the row is found on the byte pointer before the cast, and x then
  // counts 32-bit pixels.
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
}

}  // namespace gfx
