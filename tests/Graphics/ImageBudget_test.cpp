// Pictures decoded for the box they are shown in: a small file that claims a huge picture (a
// "picture bomb", PNG, JPEG and GIF) costs an avatar's, a thumbnail's or a screen's pixels, not
// the claim's; the reduction averages what it drops; and the process's decoded pixels are
// counted while the pictures live.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodec.h"

namespace gfx {
namespace image_budget_test {
namespace {

constexpr int kBombSide = 7000;

void appendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<base::Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A PNG of one colour, written a row at a time: a few hundred kilobytes that claim
// `width` × `height` pixels. `rgba` rows when alpha, else RGB.
base::Bytes solidPng(int width, int height, const unsigned char rgba[4], bool alpha) {
  base::Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendPng, nullptr);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, 0, PNG_FILTER_UP);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * channels);
  for (int x = 0; x < width; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * channels], rgba, channels);
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

base::Bytes solidJpeg(int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 50, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3, 0x80);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  base::Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

int appendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<base::Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// One frame of colour 1 on a screen of that size (interlaced when asked).
base::Bytes solidGif(int width, int height, bool interlaced) {
  base::Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGif, &error);
  GifColorType colours[2] = {{0, 0, 0}, {0x20, 0x40, 0x60}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, width, height, 1, 0, map);
  EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width), 1);
  for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

TEST(ImageBudget, APictureBombIsDecodedWithinTheBoxOfAnAvatarAThumbnailAndTheScreen) {
  const unsigned char grey[4] = {0x80, 0x80, 0x80, 0xff};
  const struct {
    const char* name;
    base::Bytes bytes;
  } bombs[] = {
      {"png", solidPng(kBombSide, kBombSide, grey, false)},
      {"jpeg", solidJpeg(kBombSide, kBombSide)},
      {"gif", solidGif(kBombSide, kBombSide, false)},
      {"interlaced gif", solidGif(kBombSide, kBombSide, true)},
  };
  const struct {
    const char* name;
    Size box;
  } boxes[] = {{"an avatar", Size(80, 80)}, {"a thumbnail", Size(640, 960)}, {"the screen", Size(640, 1136)}};
  for (const auto& bomb : bombs) {
    ASSERT_FALSE(bomb.bytes.empty()) << bomb.name;
    EXPECT_LT(bomb.bytes.size(), 1u << 20) << bomb.name << ": a small file";
    for (const auto& box : boxes) {
      SCOPED_TRACE(std::string(bomb.name) + " for " + box.name);
      const long long before = ImageCodec::decodedPixels();
      auto image = Image::fromData(bomb.bytes.data(), bomb.bytes.size(), 1.0, box.box);
      ASSERT_TRUE(image);
      const long long pixels = static_cast<long long>(image->pixelWidth()) * image->pixelHeight();
      // It covers the box (both sides), and is less than twice the box on the nearer side.
      EXPECT_GE(image->pixelWidth(), box.box.width);
      EXPECT_GE(image->pixelHeight(), box.box.height);
      EXPECT_LT(std::min(image->pixelWidth() / box.box.width, image->pixelHeight() / box.box.height), 2);
      EXPECT_LE(pixels, 4 * static_cast<long long>(box.box.width * box.box.height) + 8 * kBombSide);
      EXPECT_EQ(ImageCodec::decodedPixels() - before, pixels) << "counted while it lives";
      // The picture's size in points is still the picture's.
      EXPECT_NEAR(image->size().width, kBombSide, kBombSide / 100.0);
      EXPECT_NEAR(image->size().height, kBombSide, kBombSide / 100.0);
      const std::uint32_t middle = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
      EXPECT_EQ(middle >> 24, 0xffu) << std::hex << middle;
      image.reset();
      EXPECT_EQ(ImageCodec::decodedPixels(), before) << "and no longer once it is gone";
    }
  }
}

// An interlaced PNG of one colour (its rows come in seven passes over the whole).
base::Bytes interlacedPng(int width, int height) {
  base::Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendPng, nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<std::size_t>(width), 0x80);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height), row.data());
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(ImageBudget, AnInterlacedPictureIsReducedOnlyWhenItsWholeIsOfACommonSize) {
  const base::Bytes small = interlacedPng(800, 600);
  auto shown = Image::fromData(small.data(), small.size(), 1.0, Size(80, 80));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->pixelWidth(), 115) << "a seventh of 800: 600 / 80 is the nearer side";
  EXPECT_EQ(shown->pixelHeight(), 86);
  EXPECT_NEAR(shown->size().width, 800, 1e-6);
  EXPECT_NEAR(shown->size().height, 600, 8) << "the last row's rounding";
  const base::Bytes bomb = interlacedPng(kBombSide, kBombSide);
  ASSERT_FALSE(bomb.empty());
  const long long before = ImageCodec::decodedPixels();
  EXPECT_EQ(Image::fromData(bomb.data(), bomb.size(), 1.0, Size(80, 80)), nullptr)
      << "its seven passes need the whole picture: refused, not decoded whole";
  EXPECT_EQ(ImageCodec::decodedPixels(), before);
}

TEST(ImageBudget, AReducedPictureIsTheAverageOfWhatItDrops) {
  // 4 × 2: left block opaque red and white, right block half-transparent blue.
  const std::vector<unsigned char> rgba = {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 128, 0, 0, 255, 128,
                                           255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 128, 0, 0, 255, 128};
  base::Bytes png;
  png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(w);
  ASSERT_EQ(setjmp(png_jmpbuf(w)), 0);
  png_set_write_fn(w, &png, appendPng, nullptr);
  png_set_IHDR(w, info, 4, 2, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w, info);
  for (int y = 0; y < 2; ++y) png_write_row(w, const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * 16]));
  png_write_end(w, info);
  png_destroy_write_struct(&w, &info);

  auto full = Image::fromData(png.data(), png.size(), 1.0, Size());
  ASSERT_TRUE(full);
  EXPECT_EQ(full->pixelWidth(), 4);
  auto half = Image::fromData(png.data(), png.size(), 1.0, Size(2, 1));
  ASSERT_TRUE(half);
  ASSERT_EQ(half->pixelWidth(), 2);
  ASSERT_EQ(half->pixelHeight(), 1);
  EXPECT_EQ(half->scale(), 0.5) << "two pixels a point: the same 4 × 2 points";
  EXPECT_EQ(half->size(), Size(4, 2));
  // Red and white: opaque pink. Blue at half alpha: premultiplied, blue 128 of alpha 128.
  EXPECT_EQ(half->pixelAt(0, 0), 0xffff8080u);
  EXPECT_EQ(half->pixelAt(1, 0), 0x80000080u);
}

TEST(ImageBudget, TheReductionCoversTheBoxAndKeepsToTheBudget) {
  using Box = ImageCodec::Box;
  const struct {
    long width, height;
    Box box;
    long long budget;
    int factor;
  } cases[] = {
      {7000, 7000, Box{80, 80}, 1'000'000'000, 87},
      {7000, 7000, Box{640, 960}, 1'000'000'000, 7},
      {7000, 7000, Box{640, 1136}, 1'000'000'000, 6},
      {7000, 7000, Box{}, 1'000'000'000, 1},             // no box: the whole picture
      {7000, 7000, Box{}, 49'000'000 - 1, 2},            // one pixel short: halved
      {7000, 7000, Box{640, 1136}, 1'000'000, 7},        // the box, then the budget
      {320, 240, Box{640, 960}, 1'000'000, 1},           // never enlarged
      {7000, 100, Box{0, 50}, 1'000'000'000, 2},         // a side of 0 is free
      {7000, 7000, Box{80, 80}, 0, 0},                   // nothing left: refused
      {16384, 16384, Box{}, 1, 16384},                   // one pixel left: one pixel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.box.width) +
                 "x" + std::to_string(c.box.height) + ", budget " + std::to_string(c.budget));
    EXPECT_EQ(ImageCodec::reductionFor(c.width, c.height, c.box, c.budget), c.factor);
  }
}

}  // namespace
}  // namespace image_budget_test
}  // namespace gfx
