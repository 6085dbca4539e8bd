// Every kind of PNG decodes to the pixels cairo's own PNG reader gives for it (premultiplied
// ARGB32, opaque pictures with a full top byte): colour types, bit depths, palettes with and
// without transparency, 16-bit channels and interlacing. A broken file gives no picture.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"

namespace gfx {
namespace png_decode_test {
namespace {

constexpr int kWidth = 37;  // odd sizes: rows of 1-, 2- and 4-bit pixels end inside a byte
constexpr int kHeight = 11;

void append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<base::Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

struct Kind {
  const char* name;
  int colour;
  int depth;
  bool interlaced;
  bool transparentEntries;  // a tRNS chunk: palette alphas, or one transparent grey/colour
};

// A picture of `kind` whose samples vary over the whole range (alpha too, where there is one).
base::Bytes encode(const Kind& kind) {
  base::Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append, nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, kind.depth, kind.colour,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const int maxSample = (1 << kind.depth) - 1;
  if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(static_cast<std::size_t>(maxSample + 1));
    std::vector<png_byte> alphas(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 91)};
      alphas[i] = static_cast<png_byte>(i * 255 / palette.size());
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (kind.transparentEntries) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  } else if (kind.transparentEntries) {
    png_color_16 key{};
    key.gray = key.red = static_cast<png_uint_16>(maxSample / 3);
    key.green = key.blue = 0;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  if (kind.depth == 16) png_set_swap(png);  // rows are given in the machine's order below
  const int channels = kind.colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                       : kind.colour == PNG_COLOR_TYPE_RGB     ? 3
                       : kind.colour == PNG_COLOR_TYPE_GA      ? 2
                                                               : 1;
  if (kind.depth < 8) png_set_packing(png);  // one sample a byte in the rows below
  const int passes = png_set_interlace_handling(png);
  std::vector<std::vector<std::uint8_t>> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    row.resize(static_cast<std::size_t>(kWidth) * channels * (kind.depth == 16 ? 2 : 1));
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int sample = (x * 7 + y * 13 + c * 29) % (maxSample + 1);
        const std::size_t at = static_cast<std::size_t>(x * channels + c);
        if (kind.depth == 16) {
          const std::uint16_t wide = static_cast<std::uint16_t>(sample * 257 + (x + y) % 200);
          std::memcpy(&row[at * 2], &wide, 2);
        } else {
          row[at] = static_cast<std::uint8_t>(sample);
        }
      }
    }
  }
  for (int pass = 0; pass < passes; ++pass)
    for (auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct Cursor {
  const base::Bytes* bytes;
  std::size_t at;
};

// cairo's reading of the same file, as ARGB32 (RGB24 with its top byte set).
std::vector<std::uint32_t> cairoPixels(const base::Bytes& png) {
  Cursor cursor{&png, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* out, unsigned int length) {
        auto* c = static_cast<Cursor*>(closure);
        if (c->bytes->size() - c->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, c->bytes->data() + c->at, length);
        c->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &cursor);
  std::vector<std::uint32_t> pixels;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                               y * cairo_image_surface_get_stride(s));
      for (int x = 0; x < cairo_image_surface_get_width(s); ++x) pixels.push_back(opaque ? row[x] | 0xff000000u : row[x]);
    }
  }
  cairo_surface_destroy(s);
  return pixels;
}

TEST(PngDecode, EveryKindOfPictureGivesThePixelsCairoReads) {
  const Kind kinds[] = {
      {"RGB", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"RGB, a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
      {"RGBA, 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
      {"RGB, 16-bit, interlaced", PNG_COLOR_TYPE_RGB, 16, true, false},
      {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
      {"grey, 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
      {"grey, 2-bit, a transparent grey", PNG_COLOR_TYPE_GRAY, 2, false, true},
      {"grey, 4-bit, interlaced", PNG_COLOR_TYPE_GRAY, 4, true, false},
      {"grey and alpha", PNG_COLOR_TYPE_GA, 8, false, false},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
      {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
      {"palette, 4-bit, with alphas, interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const base::Bytes png = encode(kind);
    ASSERT_FALSE(png.empty());
    const std::vector<std::uint32_t> expected = cairoPixels(png);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kWidth * kHeight));
    auto image = Image::fromData(png.data(), png.size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelWidth(), kWidth);
    ASSERT_EQ(image->pixelHeight(), kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (image->pixelAt(x, y) != expected[static_cast<std::size_t>(y * kWidth + x)] && wrong++ < 3)
          ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << image->pixelAt(x, y) << " not "
                        << expected[static_cast<std::size_t>(y * kWidth + x)];
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PngDecode, ABrokenFileGivesNoPixels) {
  const base::Bytes whole = encode({"RGB", PNG_COLOR_TYPE_RGB, 8, false, false});
  ASSERT_FALSE(whole.empty());
  // Cut inside the pixel data, and one pixel byte altered (the stream's checksum then fails).
  base::Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  base::Bytes altered = whole;
  altered[altered.size() - 20] ^= 0x55;
  for (const base::Bytes* bytes : {&cut, &altered}) {
    auto image = Image::fromData(bytes->data(), bytes->size());
    // A picture whose header was read keeps its size and is drawn transparent; none is fine too.
    if (image) {
      EXPECT_EQ(image->pixelAt(0, 0), 0u);
      EXPECT_EQ(image->pixelAt(kWidth - 1, kHeight - 1), 0u);
    }
  }
}

}  // namespace
}  // namespace png_decode_test
}  // namespace gfx
