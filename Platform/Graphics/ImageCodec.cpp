/*
 * Turns encoded PNG, JPEG and GIF bytes into cairo surfaces held by Image::Pixels, and turns such
 * pixels back into PNG or JPEG bytes. A decode reads the header's size first, picks a whole
 * reduction factor from the box and the pixel budget, then runs either the whole-picture decoder
 * of the format or its reducing one. Finished surfaces are counted in a process-wide total until
 * cairo frees them, and that total sets the budget of later decodes. Pixels can also be built with
 * a size and a decoder, which runs once when the surface is first asked for.
 */
#include "Platform/Graphics/ImageCodec.h"

#include <cairo.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {

// Refuse absurd sizes before allocating: 16k on a side is far beyond any phone image, and a
// few hundred bytes of PNG can claim 12000 × 12000 pixels (half a gigabyte decoded). The pixel
// budget takes a 48-megapixel camera's photo and nothing much larger.
constexpr int kMaxDimension = 16384;
constexpr long long kMaxPixels = 50'000'000;

// Both tests are needed: 12000 × 12000 passes the side limit, but its 144 million pixels fail the
// product, which is computed in 64 bits. Zero, the size headerDimensions gives for an unreadable
// header, is refused too.
bool sizeOk(long w, long h) {
  return w > 0 && h > 0 && w <= kMaxDimension && h <= kMaxDimension &&
         static_cast<long long>(w) * h <= kMaxPixels;
}

// giflib reads every frame of a file into memory before we see any, each at the size its own
// descriptor claims: walk the blocks first and refuse frames (or a sum of them) beyond the
// budget. Malformed structure is left for giflib to refuse.
bool gifFramesFit(const std::uint8_t* b, std::size_t n) {
  // A GIF opens with a 6-byte signature and a 7-byte screen descriptor. True here does not mean
  // the file is good, just that no frame was found too large.
  if (n < 13) return true;
  std::size_t i = 13;
  // The flag bit says a global colour table follows, of 2^(n+1) entries of 3 bytes. With low bits
  // 7 this skips 3 << 8 = 768 bytes, a table of 256 colours.
  if (b[10] & 0x80) i += std::size_t{3} << ((b[10] & 7) + 1);
  // Sub-blocks are a length byte followed by that many bytes, ended by a length of 0. A false
  // length can carry i past n; the loops' own tests then end the walk without reading there.
  auto skipSubBlocks = [&] {
    while (i < n) {
      const std::size_t len = b[i];
      i += 1 + len;
      if (len == 0) break;
    }
  };
  long long total = 0;
  while (i < n) {
    switch (b[i]) {
      case 0x3B:
        return true;
      case 0x21:
        // The introducer and the extension's label byte; the extension's data follows as
        // sub-blocks.
        i += 2;
        skipSubBlocks();
        break;
      case 0x2C: {
        // The 10-byte image descriptor must be whole before its fields are read: width at offset
        // 5, height at 7 and flags at 9, the sizes little-endian.
        if (i + 10 > n) return true;
        const long w = b[i + 5] | (b[i + 6] << 8), h = b[i + 7] | (b[i + 8] << 8);
        total += static_cast<long long>(w) * h;
        // The sum may reach 100 million pixels. Frames of 4000 × 3000 are 12 million each, so
        // eight of them (96 million) pass and the ninth (108 million) is refused, though each is
        // within sizeOk.
        if (!sizeOk(w, h) || total > 2 * kMaxPixels) return false;
        const std::uint8_t flags = b[i + 9];
        i += 10;
        if (flags & 0x80) i += std::size_t{3} << ((flags & 7) + 1);
        i += 1;  // LZW minimum code size
        skipSubBlocks();
        break;
      }
      default:
        return true;
    }
  }
  return true;
}

// cairo's stride is in bytes and may be longer than the row's pixels, so the offset is added to
// the byte pointer before the cast to 32-bit pixels.
std::uint32_t* rowOf(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          static_cast<std::ptrdiff_t>(y) *
                                              cairo_image_surface_get_stride(s));
}

// Adding 127 before dividing rounds to the nearest value: alpha 128 with red 100 gives (12800 +
// 127) / 255 = 50. An opaque pixel needs no arithmetic.
std::uint32_t premultiplied(unsigned a, unsigned r, unsigned g, unsigned b) {
  if (a != 255) {
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---- the decoded-pixel budget ----

std::atomic<long long>& liveDecodedPixels() {
  // An atomic has a trivial destructor, so a surface released while the process shuts down can
  // still subtract from it. Relaxed order is enough throughout, as no other data is published
  // through this count.
  static std::atomic<long long> live{0};
  return live;
}

// cairo tells user data apart by the key's address, so the content is irrelevant but the object
// must be one and the same for setting and reading.
const cairo_user_data_key_t kBudgetKey{};

// Counts a decoded surface's pixels until the surface goes.
void countDecoded(cairo_surface_t* s) {
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return;
  const long long pixels =
      static_cast<long long>(cairo_image_surface_get_width(s)) * cairo_image_surface_get_height(s);
  // The amount is stored with the surface so that exactly what was added is subtracted later,
  // without asking a surface that is being torn down for its size.
  auto* held = new long long(pixels);
  if (cairo_surface_set_user_data(s, &kBudgetKey, held, [](void* p) {
        auto* n = static_cast<long long*>(p);
        liveDecodedPixels().fetch_sub(*n, std::memory_order_relaxed);
        delete n;
      }) != CAIRO_STATUS_SUCCESS) {
    // cairo does not run the callback for data it refused, so the number is freed here. The
    // picture stays usable and is just left out of the total.
    delete held;
    return;
  }
  liveDecodedPixels().fetch_add(pixels, std::memory_order_relaxed);
}

// Rounds up, for a of 0 or more and b above 0: ceilDiv(1001, 4) = 1004 / 4 = 251. Reduced pictures
// use it so that a partial last block still gets a pixel.
long ceilDiv(long a, long b) { return (a + b - 1) / b; }

// Averages whole rows of a picture into one `factor` times smaller on each side, as the rows
// are read: one row of sums is all it holds beside the result.
struct RowReducer {
  long sourceWidth = 0;
  long sourceHeight = 0;
  long factor = 1;
  int outWidth = 0;
  int outHeight = 0;
  // Owned by the reducer until finish() hands it over. The decoders that fill it may leave by
  // longjmp, so the reducer must live in their caller's frame, where its destructor still runs.
  cairo_surface_t* out = nullptr;
  // 64 bits are needed: one pixel adds up to 255 × 255 = 65025 to a colour sum, so a block of
  // about 66,000 pixels would already overflow 32 bits.
  std::vector<std::uint64_t> sums;  // per output column: alpha, red, green, blue (× alpha)
  long rowsTaken = 0;
  int outRow = 0;

  // Must succeed before the first addRow(). On failure the error surface stays in `out` for the
  // destructor to release.
  bool start(long width, long height, long k) {
    sourceWidth = width;
    sourceHeight = height;
    factor = std::max(1L, k);
    outWidth = static_cast<int>(ceilDiv(width, factor));
    outHeight = static_cast<int>(ceilDiv(height, factor));
    out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outWidth, outHeight);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(out);
    sums.assign(static_cast<std::size_t>(outWidth) * 4, 0);
    return true;
  }
  // One source row of straight (not premultiplied) 8-bit pixels, `channels` 3 (RGB) or 4 (RGBA).
  void addRow(const unsigned char* row, int channels) {
    for (long x = 0; x < sourceWidth; ++x) {
      const unsigned char* p = row + x * channels;
      // Colours are weighted by alpha, so the colour hidden under a fully transparent pixel adds
      // nothing to the average.
      const std::uint64_t a = channels == 4 ? p[3] : 255;
      std::uint64_t* sum = &sums[static_cast<std::size_t>(x / factor) * 4];
      sum[0] += a;
      sum[1] += p[0] * a;
      sum[2] += p[1] * a;
      sum[3] += p[2] * a;
    }
    // A block is written when `factor` rows are in, or when the picture ends inside one: 10 rows
    // at factor 4 are written after rows 4, 8 and 10.
    if (++rowsTaken % factor == 0 || rowsTaken == sourceHeight) emitRow();
  }
  void emitRow() {
    if (outRow >= outHeight) return;
    // The rows really summed, fewer in a short last block: with 10 rows at factor 4, the third
    // block has 10 - 2 × 4 = 2. The columns below are counted the same way, so edge pixels are
    // averaged over what exists rather than darkened.
    const long rows = rowsTaken - static_cast<long>(outRow) * factor;
    std::uint32_t* dst = rowOf(out, outRow);
    for (int o = 0; o < outWidth; ++o) {
      const long columns = std::min(factor, sourceWidth - o * factor);
      const std::uint64_t n = static_cast<std::uint64_t>(rows * columns);
      std::uint64_t* sum = &sums[static_cast<std::size_t>(o) * 4];
      // Premultiplied averages: each colour's share of the covered alpha.
      const auto a = static_cast<std::uint32_t>((sum[0] + n / 2) / n);
      // Colour sums carry an extra factor of 255 from the alpha weight. For a 2 × 2 block with one
      // opaque red pixel and three transparent ones, alpha is (255 + 2) / 4 = 64 and red is (65025
      // + 510) / 1020 = 64, a valid premultiplied pair.
      const std::uint64_t scale = 255 * n;
      const auto r = static_cast<std::uint32_t>((sum[1] + scale / 2) / scale);
      const auto g = static_cast<std::uint32_t>((sum[2] + scale / 2) / scale);
      const auto b = static_cast<std::uint32_t>((sum[3] + scale / 2) / scale);
      // Holding the colours to at most their alpha keeps the premultiplied rule that cairo's
      // blending relies on.
      dst[o] = (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
      // The sums are reused for the next block of rows, so they must start again from zero.
      sum[0] = sum[1] = sum[2] = sum[3] = 0;
    }
    ++outRow;
  }
  // Passes ownership to the caller; clearing `out` keeps the destructor from freeing the surface
  // as well. The pixels were written directly to memory, so cairo is told that they changed.
  cairo_surface_t* finish() {
    cairo_surface_t* done = out;
    out = nullptr;
    if (done) cairo_surface_mark_dirty(done);
    return done;
  }
  ~RowReducer() {
    if (out) cairo_surface_destroy(out);
  }
};

// A decoded surface painted smaller (a picture that could not be reduced while read).
cairo_surface_t* paintedSmaller(cairo_surface_t* s, long factor) {
  // Consumes the caller's reference to `s`, whatever happens. If the smaller surface cannot be
  // made, cairo's calls on it do nothing and the error surface returned is turned into null by
  // Pixels::adopt().
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(ceilDiv(w, factor)),
                                                      static_cast<int>(ceilDiv(h, factor)));
  cairo_t* cr = cairo_create(small);
  cairo_scale(cr, 1.0 / static_cast<double>(factor), 1.0 / static_cast<double>(factor));
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return small;
}

// ---- PNG ----

struct ReadCursor {
  const std::uint8_t* data;
  std::size_t length;
  std::size_t offset;
};

// cairo hands over the PNG file in successive pieces, which are joined in order.
cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<base::Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The decoded RGB24 surface an opaque PNG's ARGB32 surface lies over (see opaqueAsArgb);
// drawingSurface() draws from it.
const cairo_user_data_key_t kDecodedStore{};

// An opaque PNG is decoded into an RGB24 surface whose pixels' top bytes are already 0xff
// (decodePngSurface's filler), which is the ARGB32 layout too: an ARGB32 surface is laid over
// the same buffer instead of painting a second copy (two buffers, each faulted in and written
// whole), and keeps the decoded surface alive for as long as it is.
std::shared_ptr<Image::Pixels> opaqueAsArgb(cairo_surface_t* rgb) {
  cairo_surface_flush(rgb);
  const int w = cairo_image_surface_get_width(rgb), h = cairo_image_surface_get_height(rgb);
  const int stride = cairo_image_surface_get_stride(rgb);
  unsigned char* data = cairo_image_surface_get_data(rgb);
  cairo_surface_t* argb =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
  // From here the RGB24 surface's reference belongs to the ARGB32 one. The buffer is freed with
  // the RGB24 surface, so it must outlive the surface laid over it; the callback does that.
  if (cairo_surface_set_user_data(argb, &kDecodedStore, rgb, [](void* s) {
        cairo_surface_destroy(static_cast<cairo_surface_t*>(s));
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(argb);  // an error surface, or out of memory: nothing holds `rgb`
    cairo_surface_destroy(rgb);
    return nullptr;
  }
  return Image::Pixels::adopt(argb);
}

// libpng requires that an error handler does not return. The jump lands in the setjmp of the
// reader that is running, which frees what it holds.
void pngError(png_structp png, png_const_charp message) {
  TLOG_WARN("png: %s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped, where libpng's default would print them; the decode goes on.
void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // The offset grows by checked lengths, so the subtraction cannot wrap. libpng expects the full
  // length or an error, so a short read has to end the decode.
  if (c->length - c->offset < length) png_error(png, "the data ends early");
  std::memcpy(out, c->data + c->offset, length);
  c->offset += length;
}

// Interlaced is kept apart from Failed so that decodePngReduced() can try the whole picture
// instead.
enum class PngRows { Done, Failed, Interlaced };

// Reads a PNG a row at a time into `reducer`. Kept free of C++ objects with destructors:
// libpng's errors longjmp out of its calls.
PngRows readPngRows(const std::uint8_t* bytes, std::size_t length, long factor, RowReducer* reducer) {
  ReadCursor cursor{bytes, length, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return PngRows::Failed;
  png_infop info = png_create_info_struct(png);
  // Volatile because it is set after setjmp and read after a jump back; an ordinary local's value
  // would be indeterminate there. Null until then, which free() accepts.
  unsigned char* volatile row = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(row);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return PngRows::Failed;
  }
  png_set_read_fn(png, &cursor, pngRead);
  png_read_info(png, info);
  // Tested before `reducer` is started, so the fallback begins with nothing allocated. Rows of an
  // interlaced file do not arrive as finished rows from top to bottom, which the running sums
  // need.
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngRows::Interlaced;
  }
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // Every kind of PNG as 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // The row buffer and addRow(row, 4) both count on exactly four bytes a pixel, so another layout
  // is refused before anything is written.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4 ||
      !reducer->start(static_cast<long>(width), static_cast<long>(height), factor)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngRows::Failed;
  }
  row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * 4));
  if (!row) png_error(png, "no memory for a row");
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row, nullptr);
    // addRow() calls nothing in libpng, so an error's jump cannot cross it.
    reducer->addRow(row, 4);
  }
  std::free(row);
  png_destroy_read_struct(&png, &info, nullptr);
  return PngRows::Done;
}

// cairo's rounding of a premultiplied channel, so that a picture decodes to the same pixels
// whichever road it takes.
inline std::uint32_t timesAlpha(std::uint32_t alpha, std::uint32_t channel) {
  // Divides by 255 with rounding, using shifts. For alpha 128 and channel 255: t = 32640 + 128 =
  // 32768, then (32768 + 128) >> 8 = 128. With alpha 255 a channel comes back unchanged.
  const std::uint32_t t = alpha * channel + 0x80;
  return (t + (t >> 8)) >> 8;
}

// Decodes a whole PNG straight into a cairo surface: libpng's transformations give each row as
// the surface keeps it (B, G, R and then A or 0xff, i.e. native 32-bit ARGB on a little-endian
// machine), so no pass converts the rows afterwards; only a picture with transparency is then
// premultiplied. Opaque pictures come out as RGB24 (see opaqueAsArgb). Null on any error. Kept
// free of C++ objects with destructors: libpng's errors longjmp out of its calls.
cairo_surface_t* decodePngSurface(const std::uint8_t* bytes, std::size_t length, bool* opaque) {
  ReadCursor cursor{bytes, length, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  // Volatile for the same reason as in readPngRows(): both pointers are set after setjmp and freed
  // by the error branch.
  cairo_surface_t* volatile surface = nullptr;
  png_bytep* volatile rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(rows);
    if (surface) cairo_surface_destroy(surface);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return nullptr;
  }
  png_set_read_fn(png, &cursor, pngRead);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  png_set_expand(png);  // palettes, small grey depths and a tRNS chunk to 8-bit RGB(A)
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  // Adds a fourth byte just where the picture has no alpha channel. opaqueAsArgb() depends on that
  // byte being 0xff, as it later serves as alpha.
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  // Lets libpng merge the passes of an interlaced file in the final rows. Like the other
  // transformations it must be set before png_read_update_info(), which settles the row layout.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Read after the update, so transparency from a tRNS chunk counts as alpha, while the filler
  // byte does not.
  const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4 || png_get_bit_depth(png, info) != 8)
    png_error(png, "an unexpected row layout");
  surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                       static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) png_error(png, "no memory for the picture");
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!rows) png_error(png, "no memory for the rows");
  // libpng writes straight into the surface, at cairo's stride, so no row is copied.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(rowOf(surface, static_cast<int>(y)));
  png_read_image(png, rows);
  // Reads on to the end of the file's chunks; an error there still discards the picture, even
  // though its rows are complete.
  png_read_end(png, nullptr);
  std::free(rows);
  rows = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  if (alpha) {
    for (png_uint_32 y = 0; y < height; ++y) {
      std::uint32_t* row = rowOf(surface, static_cast<int>(y));
      for (png_uint_32 x = 0; x < width; ++x) {
        const std::uint32_t p = row[x], a = p >> 24;
        // Opaque pixels are already in their premultiplied form. Fully transparent ones become
        // plain 0, whatever colour the file gave them.
        if (a == 0xff) continue;
        row[x] = a == 0 ? 0
                        : a << 24 | timesAlpha(a, (p >> 16) & 0xff) << 16 | timesAlpha(a, (p >> 8) & 0xff) << 8 |
                              timesAlpha(a, p & 0xff);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
  *opaque = !alpha;
  return surface;
}

std::shared_ptr<Image::Pixels> decodePng(const std::uint8_t* bytes, std::size_t length) {
  // The size is checked from the raw header, before libpng or cairo allocates for it.
  Size dims = ImageCodec::headerDimensions(bytes, length);
  if (!sizeOk(static_cast<long>(dims.width), static_cast<long>(dims.height))) {
    TLOG_WARN("png: bad or oversized header");
    return nullptr;
  }
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "rows are decoded as little-endian ARGB32");
  bool opaque = false;
  cairo_surface_t* png = decodePngSurface(bytes, length, &opaque);
  if (!png) {
    TLOG_WARN("png: decode failed");
    return nullptr;
  }
  // Every image has one pixel layout, ARGB32; an opaque one keeps its RGB24 view for drawing.
  return opaque ? opaqueAsArgb(png) : Image::Pixels::adopt(png);
}

std::shared_ptr<Image::Pixels> decodePngReduced(const std::uint8_t* bytes, std::size_t length, long factor,
                                                long long budget) {
  RowReducer reducer;
  switch (readPngRows(bytes, length, factor, &reducer)) {
    case PngRows::Done:
      return Image::Pixels::adopt(reducer.finish());
    case PngRows::Failed:
      return nullptr;
    case PngRows::Interlaced:
      break;
  }
  // An interlaced picture's rows come in seven passes over the whole: decoded whole, if the
  // whole is a picture of a common size and fits, then painted smaller.
  constexpr long long kMaxInterlacedWhole = 16'000'000;
  const Size dims = ImageCodec::headerDimensions(bytes, length);
  const long long wholePixels = static_cast<long long>(dims.width) * static_cast<long long>(dims.height);
  // The whole picture must be held for a moment, so it is its full size that has to fit. With a
  // budget of 20 million, a 5000 × 4000 picture (20 million pixels) still fails against the 16
  // million limit.
  if (wholePixels > std::min(budget, kMaxInterlacedWhole)) {
    TLOG_WARN("png: an interlaced picture over the decoded-pixel budget");
    return nullptr;
  }
  auto whole = decodePng(bytes, length);
  if (!whole) return nullptr;
  // `whole` keeps its own reference and drops it on return; the extra one taken here is the one
  // paintedSmaller() consumes.
  return Image::Pixels::adopt(paintedSmaller(cairo_surface_reference(whole->surface()), factor));
}

// ---- JPEG ----

struct JpegError {
  // Must stay the first member: libjpeg knows just the address of `mgr`, and jpegErrorExit() casts
  // it back to the whole JpegError to reach `jump`.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Replaces libjpeg's default, which would end the process. Like pngError() it must not return, so
// it jumps back to the decoder or encoder that set `jump`.
void jpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  TLOG_WARN("jpeg: %s", message);
  std::longjmp(err->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}

// Scales the decode down by libjpeg's own steps (1/2, 1/4, 1/8) as far as they go without
// losing more than a quarter of `factor` to rounding; returns the rest, to be averaged (rounded
// up only when the budget asks it).
long setJpegScale(jpeg_decompress_struct& info, long factor, long long budget) {
  // For factor 8, 1/8 fits exactly and 1 is left. For factor 7, 1/8 is too much and 1/4 would
  // reduce by 4 in all, less than three quarters of 7; 1/2 with a rest of 3 reduces by 6 and is
  // taken.
  long denom = 8;
  while (denom > 1 && (denom > factor || denom * (factor / denom) * 4 < factor * 3)) denom /= 2;
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(denom);
  // libjpeg rounds its scaled sides up, so the same rounding predicts the size that the rest will
  // be applied to.
  const long scaledW = ceilDiv(static_cast<long>(info.image_width), denom);
  const long scaledH = ceilDiv(static_cast<long>(info.image_height), denom);
  // Rounding down keeps the result at least as large as asked for. If that breaks the budget the
  // rest is rounded up: factor 7 at 1/2 then averages by 4, a reduction of 8.
  long rest = std::max(1L, factor / denom);
  if (static_cast<long long>(ceilDiv(scaledW, rest)) * ceilDiv(scaledH, rest) > budget) rest = ceilDiv(factor, denom);
  return rest;
}

// Kept free of C++ objects with destructors: longjmp skips them. With a factor over 1 the
// scanlines, already scaled down by libjpeg as far as it goes (1/8), are averaged into
// `reducer` for the rest.
cairo_surface_t* decodeJpegSurface(const std::uint8_t* bytes, std::size_t length, long factor = 1,
                                   RowReducer* reducer = nullptr, long long budget = LLONG_MAX) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  // Volatile because both pointers change after setjmp and the error branch reads them.
  cairo_surface_t* volatile surface = nullptr;
  unsigned char* volatile row = nullptr;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(row);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
  jpeg_read_header(&info, TRUE);
  // Before any buffer is made: a progressive file's coefficients are held whole.
  if (!sizeOk(info.image_width, info.image_height)) {
    TLOG_WARN("jpeg: oversized header");
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // Grey and YCbCr files come out as RGB as well; a colour space libjpeg cannot convert ends in
  // the error branch. The code below counts on three bytes a pixel, which is checked once the
  // decompressor has started.
  info.out_color_space = JCS_RGB;
  // Set once here: nothing that lives across the setjmp above is changed after it (such a
  // variable's value is lost when libjpeg's error jumps back).
  const long rest = reducer ? setJpegScale(info, factor, budget) : 1;
  jpeg_start_decompress(&info);
  // Asked again after scaling, since the buffers are sized from the output and not from the
  // header.
  if (!sizeOk(info.output_width, info.output_height) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  if (reducer) {
    if (!reducer->start(static_cast<long>(info.output_width), static_cast<long>(info.output_height), rest)) {
      jpeg_destroy_decompress(&info);
      return nullptr;
    }
    row = static_cast<unsigned char*>(std::malloc(info.output_width * 3));
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&info, rows, 1);
      reducer->addRow(row, 3);
    }
    // Finishing can still raise an error, so `row` is freed after it: the error branch would
    // otherwise free it a second time.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    return reducer->finish();
  }
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  row = static_cast<unsigned char*>(std::malloc(info.output_width * 3));
  while (info.output_scanline < info.output_height) {
    // Taken before the read, because jpeg_read_scanlines() advances output_scanline.
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&info, rows, 1);
    std::uint32_t* out = rowOf(surface, y);
    for (unsigned x = 0; x < info.output_width; ++x)
      out[x] = premultiplied(255, row[3 * x], row[3 * x + 1], row[3 * x + 2]);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(row);
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Expects `quality` from 0 to 100 and flushed ARGB32 pixels. The compressed buffer is allocated by
// libjpeg, passed out through `out` and `size`, and is the caller's to free.
bool encodeJpegInto(cairo_surface_t* s, int quality, unsigned char** out, unsigned long* size) {
  jpeg_compress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  unsigned char* volatile row = nullptr;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(row);
    return false;
  }
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * 3));
  while (info.next_scanline < info.image_height) {
    const std::uint32_t* in = rowOf(s, static_cast<int>(info.next_scanline));
    for (int x = 0; x < w; ++x) {
      // JPEG has no alpha. The premultiplied colours are written as they stand, as if the picture
      // lay on black: half-transparent white (128 in all four channels) becomes mid grey and
      // transparent pixels become black.
      row[3 * x] = static_cast<unsigned char>((in[x] >> 16) & 0xff);
      row[3 * x + 1] = static_cast<unsigned char>((in[x] >> 8) & 0xff);
      row[3 * x + 2] = static_cast<unsigned char>(in[x] & 0xff);
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::free(row);
  return true;
}

// ---- GIF ----

int gifRead(GifFileType* gif, GifByteType* out, int length) {
  auto* c = static_cast<ReadCursor*>(gif->UserData);
  // Unlike pngRead(), this gives what is left and returns the count; giflib itself treats a short
  // count as a read error.
  std::size_t n = std::min(static_cast<std::size_t>(std::max(length, 0)), c->length - c->offset);
  std::memcpy(out, c->data + c->offset, n);
  c->offset += n;
  return static_cast<int>(n);
}

ImageCodec::Decoded decodeGif(const std::uint8_t* bytes, std::size_t length) {
  ImageCodec::Decoded result;
  ReadCursor cursor{bytes, length, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&cursor, gifRead, &error);
  if (!gif) {
    TLOG_WARN("gif: open failed: %s", GifErrorString(error));
    return result;
  }
  // Both tests come before DGifSlurp(), which loads all frames into memory. The screen size
  // decides the surface and gifFramesFit() covers the frames.
  if (!sizeOk(gif->SWidth, gif->SHeight) || !gifFramesFit(bytes, length)) {
    TLOG_WARN("gif: bad or oversized header");
    DGifCloseFile(gif, &error);
    return result;
  }
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    TLOG_WARN("gif: decode failed");
    DGifCloseFile(gif, &error);
    return result;
  }
  const SavedImage& frame = gif->SavedImages[0];
  // A frame's own colour table takes precedence over the file's shared one; both may be absent, in
  // which case no pixel is painted below.
  const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
  GraphicsControlBlock gcb;
  // Set first because a frame without a graphics control block leaves `gcb` unfilled. This value
  // matches no colour index, so no pixel counts as transparent.
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif, 0, &gcb);

  // cairo clears a new surface, so parts of the screen outside the frame, and pixels skipped
  // below, stay transparent.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gif->SWidth, gif->SHeight);
  cairo_surface_flush(s);
  const GifImageDesc& d = frame.ImageDesc;
  for (int y = 0; y < d.Height; ++y) {
    int sy = d.Top + y;
    // A frame's position comes from the file and may reach beyond the screen; those lines and
    // columns are left out rather than written outside the surface.
    if (sy < 0 || sy >= gif->SHeight) continue;
    std::uint32_t* out = rowOf(s, sy);
    for (int x = 0; x < d.Width; ++x) {
      int sx = d.Left + x;
      if (sx < 0 || sx >= gif->SWidth) continue;
      int index = frame.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
      // A frame may use an index its colour table lacks; that pixel is left transparent instead of
      // being read past the table's end.
      if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      out[sx] = premultiplied(255, c.Red, c.Green, c.Blue);
    }
  }
  cairo_surface_mark_dirty(s);
  result.pixels = Image::Pixels::adopt(s);
  result.animated = gif->ImageCount > 1;
  // Closing frees the frames and colour tables that `frame` and `map` point into, so it comes
  // after the last use of them.
  DGifCloseFile(gif, &error);
  return result;
}

// The first frame read a line at a time, every `factor`-th pixel of every `factor`-th line
// kept: giflib never holds the frame whole.
ImageCodec::Decoded decodeGifReduced(const std::uint8_t* bytes, std::size_t length, long factor) {
  ImageCodec::Decoded result;
  ReadCursor cursor{bytes, length, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&cursor, gifRead, &error);
  if (!gif) {
    TLOG_WARN("gif: open failed: %s", GifErrorString(error));
    return result;
  }
  if (!sizeOk(gif->SWidth, gif->SHeight)) {
    TLOG_WARN("gif: bad or oversized header");
    DGifCloseFile(gif, &error);
    return result;
  }
  // Rounded up to match the pixels kept: a width of 10 at factor 3 keeps columns 0, 3, 6 and 9,
  // which is 4.
  const long outW = ceilDiv(gif->SWidth, factor), outH = ceilDiv(gif->SHeight, factor);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(outW), static_cast<int>(outH));
  cairo_surface_flush(s);
  int transparent = NO_TRANSPARENT_COLOR;
  bool framed = false;
  bool failed = false;
  std::vector<GifPixelType> line;
  for (bool more = true; more && !failed;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      // An error before the first frame fails the decode; after it, the frame already read is kept
      // and the loop just ends. The extension branches follow the same rule.
      failed = !framed;
      break;
    }
    switch (type) {
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
          failed = !framed;
          more = false;
          break;
        }
        // Transparency is declared in the block before a frame, so blocks after the first frame
        // are ignored. The first byte is the block's length, and the control data needs four
        // bytes.
        if (!framed && code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
          GraphicsControlBlock gcb;
          if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
        }
        // The remaining sub-blocks must be read to the end, or the next record would be looked for
        // in the middle of this one.
        while (block) {
          if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            failed = !framed;
            more = false;
            break;
          }
        }
        break;
      }
      case IMAGE_DESC_RECORD_TYPE: {
        // Seeing the second frame's record is enough to know the file is animated; its pixels are
        // not read.
        if (framed) {  // a second frame: the first is the picture
          result.animated = true;
          more = false;
          break;
        }
        if (DGifGetImageDesc(gif) == GIF_ERROR || !sizeOk(gif->Image.Width, gif->Image.Height)) {
          failed = true;
          break;
        }
        const GifImageDesc& d = gif->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        line.assign(static_cast<std::size_t>(d.Width), 0);
        auto place = [&](int y) {
          const long sy = d.Top + y;
          if (sy < 0 || sy >= gif->SHeight || sy % factor != 0) return;
          std::uint32_t* out = rowOf(s, static_cast<int>(sy / factor));
          for (int x = 0; x < d.Width; ++x) {
            const long sx = d.Left + x;
            if (sx < 0 || sx >= gif->SWidth || sx % factor != 0) continue;
            const int index = line[static_cast<std::size_t>(x)];
            if (index == transparent || !map || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            out[sx / factor] = premultiplied(255, c.Red, c.Green, c.Blue);
          }
        };
        // Interlaced frames store their lines in four passes. Ten lines arrive as 0 and 8, then 4,
        // then 2 and 6, then 1, 3, 5, 7 and 9; `y` is the line's real place, so no later sorting
        // is needed.
        static constexpr int kOffsets[] = {0, 4, 2, 1};
        static constexpr int kSteps[] = {8, 8, 4, 2};
        const int passes = d.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes && !failed; ++pass) {
          const int first = d.Interlace ? kOffsets[pass] : 0, step = d.Interlace ? kSteps[pass] : 1;
          for (int y = first; y < d.Height; y += step) {
            // Lines that will not be kept are read too, because the compressed data is one
            // continuous stream.
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
              failed = true;
              break;
            }
            place(y);
          }
        }
        // The loop goes on after the first frame, to learn whether a second one follows.
        framed = !failed;
        break;
      }
      case TERMINATE_RECORD_TYPE:
      default:
        more = false;
        break;
    }
  }
  DGifCloseFile(gif, &error);
  if (failed || !framed) {
    TLOG_WARN("gif: decode failed");
    cairo_surface_destroy(s);
    return ImageCodec::Decoded{};
  }
  cairo_surface_mark_dirty(s);
  result.pixels = Image::Pixels::adopt(s);
  return result;
}

}  // namespace

// Takes over the caller's reference to a surface that must be valid. It starts out decoded, so
// surface() does not run a decoder.
Image::Pixels::Pixels(cairo_surface_t* s)
    : surface_(s),
      width_(cairo_image_surface_get_width(s)),
      height_(cairo_image_surface_get_height(s)) {
  decoded_.store(true, std::memory_order_release);
}

// The size is known before the pixels are. The decoder waits until surface() is first called, and
// its result must have exactly this size.
Image::Pixels::Pixels(int width, int height, Decoder decode)
    : decode_(std::move(decode)), width_(width), height_(height) {}

Image::Pixels::~Pixels() {
  if (surface_) cairo_surface_destroy(surface_);
}

// Takes ownership even when it returns null: an error surface is destroyed here, so callers can
// pass a decoder's result straight in.
std::shared_ptr<Image::Pixels> Image::Pixels::adopt(cairo_surface_t* s) {
  if (!s) return nullptr;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return std::make_shared<Pixels>(s);
}

cairo_surface_t* Image::Pixels::surface() const {
  // Threads that arrive during the decode wait in call_once and then see the finished surface.
  // Once decoded, the first test avoids that step.
  if (!isDecoded()) std::call_once(once_, [this] { decodeOnce(); });
  return surface_;
}

// The pointer is borrowed from this object. Drawing from the RGB24 view tells cairo that the
// source has no transparency, so it need not blend.
cairo_surface_t* Image::Pixels::drawingSurface() const {
  cairo_surface_t* s = surface();
  // Only opaqueAsArgb keeps the decoded RGB24 surface with its ARGB32 one.
  auto* opaque = static_cast<cairo_surface_t*>(cairo_surface_get_user_data(s, &kDecodedStore));
  return opaque != nullptr ? opaque : s;
}

namespace {
std::atomic<int>& underWay() {
  static std::atomic<int> count{0};
  return count;
}
}  // namespace

int Image::Pixels::decodesUnderWay() { return underWay().load(std::memory_order_acquire); }

void Image::Pixels::decodeOnce() const {
  underWay().fetch_add(1, std::memory_order_acq_rel);
  decoding_.store(true, std::memory_order_release);
  // Runs inside call_once, so one thread at a time is here and `decode_` is used a single time.
  cairo_surface_t* s = decode_ ? decode_() : nullptr;
  decode_ = nullptr;  // the encoded bytes go with it
  // The header's size has already been given out as the picture's size, so pixels of another size
  // are treated as a failed decode.
  if (s && (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
            cairo_image_surface_get_width(s) != width_ ||
            cairo_image_surface_get_height(s) != height_)) {
    cairo_surface_destroy(s);
    s = nullptr;
  }
  if (!s) {
    TLOG_WARN("image: pixels of a %dx%d picture cannot be decoded; drawn transparent", width_,
              height_);
    // A new surface is cleared, hence transparent. The failure is final, as call_once does not run
    // again, and callers get a surface to draw instead of null.
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  }
  surface_ = s;
  // Stored after `surface_` with release order, so a thread that sees the flag also sees the
  // pointer and the finished pixels.
  decoded_.store(true, std::memory_order_release);
  underWay().fetch_sub(1, std::memory_order_acq_rel);
}

ImageFormat ImageCodec::detect(const std::uint8_t* b, std::size_t n) {
  if (!b) return ImageFormat::Unknown;
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (n >= 8 && std::memcmp(b, kPng, 8) == 0) return ImageFormat::PNG;
  // The start marker followed by the 0xff that opens the next one. The length test comes first in
  // each case, so short data is not read past its end.
  if (n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return ImageFormat::JPEG;
  if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
    return ImageFormat::GIF;
  return ImageFormat::Unknown;
}

long long ImageCodec::decodedPixels() { return liveDecodedPixels().load(std::memory_order_relaxed); }

int ImageCodec::reductionFor(long width, long height, Box box, long long budget) {
  // Zero means the picture must be refused. This is also how a used-up budget arrives, since
  // decode() passes what is left, which can be zero or less.
  if (width <= 0 || height <= 0 || budget <= 0) return 0;
  // The largest factor that still covers the box on both sides.
  long k = 1;
  if (box.width > 0 || box.height > 0) {
    // A 4000 × 3000 picture for a 500 × 300 box gives 8 by width and 10 by height; the smaller, 8,
    // leaves 500 × 375 and still covers both sides. LONG_MAX lets a free side drop out of the
    // minimum.
    const long byWidth = box.width > 0 ? width / box.width : LONG_MAX;
    const long byHeight = box.height > 0 ? height / box.height : LONG_MAX;
    k = std::max(1L, std::min(byWidth, byHeight));
  }
  // Then as far as the budget asks.
  auto pixels = [&](long f) { return static_cast<long long>(ceilDiv(width, f)) * ceilDiv(height, f); };
  if (pixels(k) > budget) {
    // Starts near the answer instead of counting up from k. For 4000 × 3000 and a budget of
    // 1,000,000, the root of 12 gives 3; 1334 × 1000 is still too many, so the loop goes on to 4,
    // which gives 1000 × 750.
    k = std::max(k, static_cast<long>(std::sqrt(static_cast<double>(width) * static_cast<double>(height) /
                                                static_cast<double>(budget))));
  }
  while (pixels(k) > budget) {
    if (k >= std::max(width, height)) return 0;
    ++k;
  }
  return static_cast<int>(std::min<long>(k, INT_MAX));
}

ImageCodec::Decoded ImageCodec::decode(const std::uint8_t* bytes, std::size_t length) {
  return decode(bytes, length, Box{});
}

ImageCodec::Decoded ImageCodec::decode(const std::uint8_t* bytes, std::size_t length, Box box) {
  // The budget is what other live decoded pictures leave at this moment, so the same file can come
  // out smaller when many are held.
  return decodeWithin(bytes, length, box, kDecodedPixelBudget - decodedPixels());
}

ImageCodec::Decoded ImageCodec::decodeWithin(const std::uint8_t* bytes, std::size_t length, Box box,
                                             long long budget) {
  const ImageFormat format = detect(bytes, length);
  const Size dims = headerDimensions(bytes, length);
  Decoded result;
  const long width = static_cast<long>(dims.width), height = static_cast<long>(dims.height);
  // An unreadable or oversized header gets factor 1 on purpose: it then reaches the format's own
  // decoder, or the unknown-format branch, which logs and refuses it.
  const int factor = sizeOk(width, height) ? reductionFor(width, height, box, budget) : 1;
  if (factor == 0) {
    TLOG_WARN("image: a %ldx%ld picture is over the decoded-pixel budget", width, height);
    return result;
  }
  if (factor > 1 && format != ImageFormat::Unknown) {
    switch (format) {
      case ImageFormat::PNG:
        result.pixels = decodePngReduced(bytes, length, factor, budget);
        break;
      case ImageFormat::JPEG: {
        // Declared here, outside decodeJpegSurface(), because a longjmp in there would skip its
        // destructor.
        RowReducer reducer;
        result.pixels = Image::Pixels::adopt(decodeJpegSurface(bytes, length, factor, &reducer, budget));
        break;
      }
      case ImageFormat::GIF:
        result = decodeGifReduced(bytes, length, factor);
        break;
      case ImageFormat::Unknown:
        break;
    }
    // The true ratio differs from the factor when sides round up: 4001 pixels at factor 8 give
    // 501, a ratio of about 7.99. Dividing the scale by it keeps the width in points.
    if (result.pixels) {
      // What the sides were divided by in the end (libjpeg's steps are its own).
      result.factor = static_cast<double>(width) / result.pixels->width();
      countDecoded(result.pixels->surface());
    }
    return result;
  }
  switch (format) {
    case ImageFormat::PNG:
      result.pixels = decodePng(bytes, length);
      break;
    case ImageFormat::JPEG:
      result.pixels = Image::Pixels::adopt(decodeJpegSurface(bytes, length));
      break;
    case ImageFormat::GIF:
      result = decodeGif(bytes, length);
      break;
    case ImageFormat::Unknown:
      TLOG_WARN("image: unknown format (%lu bytes)", static_cast<unsigned long>(length));
      break;
  }
  // The count is tied to the surface and not to Pixels, so it lasts as long as some reference to
  // the surface does.
  if (result.pixels) countDecoded(result.pixels->surface());
  return result;
}

std::shared_ptr<Image::Pixels> ImageCodec::decodeWhenNeeded(base::Bytes& bytes) {
  const ImageFormat format = detect(bytes.data(), bytes.size());
  // Null tells the caller that this picture cannot wait. The bytes are moved from after these
  // tests, so on null they are still the caller's to decode at once.
  if (format != ImageFormat::PNG && format != ImageFormat::JPEG) return nullptr;
  const Size dims = headerDimensions(bytes.data(), bytes.size());
  if (!sizeOk(static_cast<long>(dims.width), static_cast<long>(dims.height))) return nullptr;
  // Held through a shared pointer, so copying the closure does not copy the file. decodeOnce()
  // drops the closure and the bytes with it.
  auto data = std::make_shared<const base::Bytes>(std::move(bytes));
  return std::make_shared<Image::Pixels>(
      static_cast<int>(dims.width), static_cast<int>(dims.height), [data]() -> cairo_surface_t* {
        // The app's own pictures, of the size their header gave: never reduced.
        std::shared_ptr<Image::Pixels> decoded =
            ImageCodec::decodeWithin(data->data(), data->size(), Box{}, LLONG_MAX).pixels;
        // `decoded` gives up its reference when the closure returns, so the surface needs one of
        // its own to survive.
        return decoded ? cairo_surface_reference(decoded->surface()) : nullptr;
      });
}

Size ImageCodec::headerDimensions(const std::uint8_t* b, std::size_t n) {
  auto be16 = [&](std::size_t i) { return (b[i] << 8) | b[i + 1]; };
  auto be32 = [&](std::size_t i) {
    return (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) |
           (std::uint32_t(b[i + 2]) << 8) | b[i + 3];
  };
  switch (detect(b, n)) {
    case ImageFormat::PNG:
      // IHDR is the first chunk: after the 8-byte signature come its length at 8, its name at 12,
      // then width at 16 and height at 20, big-endian.
      if (n >= 24 && std::memcmp(b + 12, "IHDR", 4) == 0) return Size(be32(16), be32(20));
      return Size();
    case ImageFormat::GIF:
      // GIF sizes are little-endian: the bytes 0x40, 0x01 give 0x40 + 256 = 320.
      if (n >= 10) return Size(b[6] | (b[7] << 8), b[8] | (b[9] << 8));
      return Size();
    case ImageFormat::JPEG: {
      std::size_t i = 2;
      // Walks the segments after the 2-byte start marker. Four bytes are needed for a marker and
      // its length, and a byte other than 0xff where a marker belongs ends the search.
      while (i + 4 <= n) {
        if (b[i] != 0xff) return Size();
        std::uint8_t marker = b[i + 1];
        // A marker may be preceded by extra 0xff fill bytes; stepping one byte at a time finds the
        // last of them.
        if (marker == 0xff) {
          ++i;
          continue;
        }
        std::size_t len = static_cast<std::size_t>(be16(i + 2));
        // The markers 0xc0 to 0xcf start a frame and hold its size, apart from 0xc4, 0xc8 and
        // 0xcc, which share the range but mean other things.
        bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                   marker != 0xcc;
        if (sof) {
          if (i + 9 > n) return Size();
          // The segment stores the height first, at offset 5, and the width at 7, hence the
          // swapped order.
          return Size(be16(i + 7), be16(i + 5));
        }
        // The length counts its own two bytes but not the marker: a segment at 2 of length 16 ends
        // at 20. Even a length of 0 moves on by 2, so the walk ends.
        i += 2 + len;
      }
      return Size();
    }
    case ImageFormat::Unknown:
      break;
  }
  return Size();
}

base::Bytes ImageCodec::encodePng(const Image::Pixels& pixels) {
  base::Bytes out;
  // Decodes the picture now if it was still waiting; encodeJpeg() does so too.
  cairo_surface_t* surface = pixels.surface();
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png_stream(surface, appendToBytes, &out) !=
      CAIRO_STATUS_SUCCESS) {
    TLOG_WARN("png: encode failed");
    // Pieces written before the failure are dropped, so the result is a whole file or nothing.
    out.clear();
  }
  return out;
}

base::Bytes ImageCodec::encodeJpeg(const Image::Pixels& pixels, double quality) {
  cairo_surface_t* surface = pixels.surface();
  cairo_surface_flush(surface);
  // Out-of-range values are held to the ends: 0.8 becomes 80 and 1.7 becomes 100.
  int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100.0));
  // Starting from null makes libjpeg allocate the buffer with malloc, which is why it is released
  // with free() once the bytes are copied.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  base::Bytes out;
  if (encodeJpegInto(surface, q, &buffer, &size) && buffer)
    out.assign(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace gfx
