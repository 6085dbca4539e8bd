#include "Platform/Graphics/ImageCodec.h"

#include <cairo.h>
#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {

// Refuse absurd sizes before allocating: 16k on a side is far beyond any phone image, and a
// few hundred bytes of PNG can claim 12000 × 12000 pixels (half a gigabyte decoded). The pixel
// budget takes a 48-megapixel camera's photo and nothing much larger.
constexpr int kMaxDimension = 16384;
constexpr long long kMaxPixels = 50'000'000;

bool sizeOk(long w, long h) {
  return w > 0 && h > 0 && w <= kMaxDimension && h <= kMaxDimension &&
         static_cast<long long>(w) * h <= kMaxPixels;
}

// giflib reads every frame of a file into memory before we see any, each at the size its own
// descriptor claims: walk the blocks first and refuse frames (or a sum of them) beyond the
// budget. Malformed structure is left for giflib to refuse.
bool gifFramesFit(const std::uint8_t* b, std::size_t n) {
  if (n < 13) return true;
  std::size_t i = 13;
  if (b[10] & 0x80) i += std::size_t{3} << ((b[10] & 7) + 1);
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
        i += 2;
        skipSubBlocks();
        break;
      case 0x2C: {
        if (i + 10 > n) return true;
        const long w = b[i + 5] | (b[i + 6] << 8), h = b[i + 7] | (b[i + 8] << 8);
        total += static_cast<long long>(w) * h;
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

std::uint32_t* rowOf(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          static_cast<std::ptrdiff_t>(y) *
                                              cairo_image_surface_get_stride(s));
}

std::uint32_t premultiplied(unsigned a, unsigned r, unsigned g, unsigned b) {
  if (a != 255) {
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---- PNG (through cairo) ----

struct ReadCursor {
  const std::uint8_t* data;
  std::size_t length;
  std::size_t offset;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length) {
  auto* c = static_cast<ReadCursor*>(closure);
  if (c->length - c->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, c->data + c->offset, length);
  c->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<base::Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

const cairo_user_data_key_t kDecodedStore{};

// An opaque PNG comes out of cairo as RGB24, which has the same 32-bit layout as ARGB32 bar the
// unused top byte. Painting it into a fresh ARGB32 surface would decode a launch-sized picture
// twice over (two buffers, each faulted in and written whole); instead the top byte is set to
// opaque in place and an ARGB32 surface is laid over the same buffer, keeping the decoded
// surface alive for as long as it is.
std::shared_ptr<Image::Pixels> opaqueAsArgb(cairo_surface_t* rgb) {
  cairo_surface_flush(rgb);
  const int w = cairo_image_surface_get_width(rgb), h = cairo_image_surface_get_height(rgb);
  const int stride = cairo_image_surface_get_stride(rgb);
  unsigned char* data = cairo_image_surface_get_data(rgb);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = rowOf(rgb, y);
    for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
  }
  cairo_surface_t* argb =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
  if (cairo_surface_set_user_data(argb, &kDecodedStore, rgb, [](void* s) {
        cairo_surface_destroy(static_cast<cairo_surface_t*>(s));
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(argb);  // an error surface, or out of memory: nothing holds `rgb`
    cairo_surface_destroy(rgb);
    return nullptr;
  }
  return Image::Pixels::adopt(argb);
}

std::shared_ptr<Image::Pixels> decodePng(const std::uint8_t* bytes, std::size_t length) {
  Size dims = ImageCodec::headerDimensions(bytes, length);
  if (!sizeOk(static_cast<long>(dims.width), static_cast<long>(dims.height))) {
    TLOG_WARN("png: bad or oversized header");
    return nullptr;
  }
  ReadCursor cursor{bytes, length, 0};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readFromMemory, &cursor);
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    TLOG_WARN("png: decode failed: %s", cairo_status_to_string(cairo_surface_status(png)));
    cairo_surface_destroy(png);
    return nullptr;
  }
  // Normalise to ARGB32 so every image has one pixel layout.
  if (cairo_image_surface_get_format(png) == CAIRO_FORMAT_RGB24) return opaqueAsArgb(png);
  if (cairo_image_surface_get_format(png) != CAIRO_FORMAT_ARGB32) {
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    png = argb;
  }
  return Image::Pixels::adopt(png);
}

// ---- JPEG ----

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  TLOG_WARN("jpeg: %s", message);
  std::longjmp(err->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}

// Kept free of C++ objects with destructors: longjmp skips them.
cairo_surface_t* decodeJpegSurface(const std::uint8_t* bytes, std::size_t length) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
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
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (!sizeOk(info.output_width, info.output_height) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  row = static_cast<unsigned char*>(std::malloc(info.output_width * 3));
  while (info.output_scanline < info.output_height) {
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
  const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
  GraphicsControlBlock gcb;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif, 0, &gcb);

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gif->SWidth, gif->SHeight);
  cairo_surface_flush(s);
  const GifImageDesc& d = frame.ImageDesc;
  for (int y = 0; y < d.Height; ++y) {
    int sy = d.Top + y;
    if (sy < 0 || sy >= gif->SHeight) continue;
    std::uint32_t* out = rowOf(s, sy);
    for (int x = 0; x < d.Width; ++x) {
      int sx = d.Left + x;
      if (sx < 0 || sx >= gif->SWidth) continue;
      int index = frame.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
      if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      out[sx] = premultiplied(255, c.Red, c.Green, c.Blue);
    }
  }
  cairo_surface_mark_dirty(s);
  result.pixels = Image::Pixels::adopt(s);
  result.animated = gif->ImageCount > 1;
  DGifCloseFile(gif, &error);
  return result;
}

}  // namespace

Image::Pixels::Pixels(cairo_surface_t* s)
    : surface_(s),
      width_(cairo_image_surface_get_width(s)),
      height_(cairo_image_surface_get_height(s)) {
  decoded_.store(true, std::memory_order_release);
}

Image::Pixels::Pixels(int width, int height, Decoder decode)
    : decode_(std::move(decode)), width_(width), height_(height) {}

Image::Pixels::~Pixels() {
  if (surface_) cairo_surface_destroy(surface_);
}

std::shared_ptr<Image::Pixels> Image::Pixels::adopt(cairo_surface_t* s) {
  if (!s) return nullptr;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return std::make_shared<Pixels>(s);
}

cairo_surface_t* Image::Pixels::surface() const {
  if (!isDecoded()) std::call_once(once_, [this] { decodeOnce(); });
  return surface_;
}

void Image::Pixels::decodeOnce() const {
  cairo_surface_t* s = decode_ ? decode_() : nullptr;
  decode_ = nullptr;  // the encoded bytes go with it
  if (s && (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
            cairo_image_surface_get_width(s) != width_ ||
            cairo_image_surface_get_height(s) != height_)) {
    cairo_surface_destroy(s);
    s = nullptr;
  }
  if (!s) {
    TLOG_WARN("image: pixels of a %dx%d picture cannot be decoded; drawn transparent", width_,
              height_);
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  }
  surface_ = s;
  decoded_.store(true, std::memory_order_release);
}

ImageFormat ImageCodec::detect(const std::uint8_t* b, std::size_t n) {
  if (!b) return ImageFormat::Unknown;
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (n >= 8 && std::memcmp(b, kPng, 8) == 0) return ImageFormat::PNG;
  if (n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return ImageFormat::JPEG;
  if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
    return ImageFormat::GIF;
  return ImageFormat::Unknown;
}

ImageCodec::Decoded ImageCodec::decode(const std::uint8_t* bytes, std::size_t length) {
  Decoded result;
  switch (detect(bytes, length)) {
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
  return result;
}

std::shared_ptr<Image::Pixels> ImageCodec::decodeWhenNeeded(base::Bytes& bytes) {
  const ImageFormat format = detect(bytes.data(), bytes.size());
  if (format != ImageFormat::PNG && format != ImageFormat::JPEG) return nullptr;
  const Size dims = headerDimensions(bytes.data(), bytes.size());
  if (!sizeOk(static_cast<long>(dims.width), static_cast<long>(dims.height))) return nullptr;
  auto data = std::make_shared<const base::Bytes>(std::move(bytes));
  return std::make_shared<Image::Pixels>(
      static_cast<int>(dims.width), static_cast<int>(dims.height), [data]() -> cairo_surface_t* {
        std::shared_ptr<Image::Pixels> decoded = ImageCodec::decode(data->data(), data->size()).pixels;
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
      if (n >= 24 && std::memcmp(b + 12, "IHDR", 4) == 0) return Size(be32(16), be32(20));
      return Size();
    case ImageFormat::GIF:
      if (n >= 10) return Size(b[6] | (b[7] << 8), b[8] | (b[9] << 8));
      return Size();
    case ImageFormat::JPEG: {
      std::size_t i = 2;
      while (i + 4 <= n) {
        if (b[i] != 0xff) return Size();
        std::uint8_t marker = b[i + 1];
        if (marker == 0xff) {
          ++i;
          continue;
        }
        std::size_t len = static_cast<std::size_t>(be16(i + 2));
        bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                   marker != 0xcc;
        if (sof) {
          if (i + 9 > n) return Size();
          return Size(be16(i + 7), be16(i + 5));
        }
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
  cairo_surface_t* surface = pixels.surface();
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png_stream(surface, appendToBytes, &out) !=
      CAIRO_STATUS_SUCCESS) {
    TLOG_WARN("png: encode failed");
    out.clear();
  }
  return out;
}

base::Bytes ImageCodec::encodeJpeg(const Image::Pixels& pixels, double quality) {
  cairo_surface_t* surface = pixels.surface();
  cairo_surface_flush(surface);
  int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100.0));
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  base::Bytes out;
  if (encodeJpegInto(surface, q, &buffer, &size) && buffer)
    out.assign(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace gfx
