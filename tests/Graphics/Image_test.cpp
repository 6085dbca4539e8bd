/*
 * Builds small pictures in memory or in temporary files, sends them through loading, lazy
 * decoding, encoding, cropping, scaling and nine-slice drawing, then reads single pixels back to
 * judge the result. The two-colour picture and the hand-built GIF supply most inputs, and cairo's
 * own PNG reader supplies reference pixels for bundled files. Some tests change state shared by
 * the whole process: the named-picture cache, the logger's sink and the TABRIN_RESOURCES variable.
 * They clear the cache before watching a first use, and undo the sink and the variable before they
 * end.
 */
#include "Platform/Graphics/Image.h"

#include <cairo.h>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"

namespace gfx {
namespace image_test {
namespace {

// Pixels are 0xAARRGGBB words. Alpha is the top byte and the shift is unsigned, so no mask is
// needed: 0x80000080 gives 0x80.
std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }
// The mask drops the alpha left above red: 0xffff0000 shifted by 16 is 0xffff, and masked it is
// 0xff.
std::uint32_t redOf(std::uint32_t argb) { return (argb >> 16) & 0xff; }
std::uint32_t blueOf(std::uint32_t argb) { return argb & 0xff; }

// A 20×10 pt image at scale 1: red left half, blue right half.
ImagePtr twoTone(double scale = 1) {
  // The fills below are in points, so at scale 2 the same calls give 40×20 pixels with the colour
  // border between columns 19 and 20.
  ImageContext c(Size(20, 10), false, scale);
  c.setFillColor(Color::red());
  c.fillRect(Rect(0, 0, 10, 10));
  c.setFillColor(Color::blue());
  c.fillRect(Rect(10, 0, 10, 10));
  return c.image();
}

// Tests that write files take their paths from here. Each test gets a fresh fixture, and TearDown
// runs even after a failed ASSERT, so files do not pile up.
class ImageFileTest : public ::testing::Test {
 protected:
  std::string tempPath(const std::string& name) {
    // The path depends on the name alone, so two tests using the same name would share one file.
    std::string path = ::testing::TempDir() + "gfx_image_" + name;
    // Recorded before the caller creates anything, so a file left half written is removed too.
    created_.push_back(path);
    return path;
  }
  void TearDown() override {
    // The result is ignored on purpose of the loop: a path that was never written, or is already
    // gone, is no error here.
    for (const auto& p : created_) std::remove(p.c_str());
  }
  std::vector<std::string> created_;
};

TEST(ImageNamedTest, LoadsAt2xScaleAndMissingIsNull) {
  auto back = Image::named("navibar_back");
  ASSERT_TRUE(back) << Image::resourcesDirectory();
  // The file is 24 pixels wide at two pixels a point, hence 12 points below.
  EXPECT_EQ(back->scale(), 2);
  EXPECT_EQ(back->size(), Size(12, 21));
  EXPECT_EQ(back->pixelWidth(), 24);
  EXPECT_EQ(Image::named("navibar_back"), back);  // cached
  EXPECT_EQ(Image::named("delete_button.png")->size(), Size(30, 30));
  EXPECT_EQ(Image::named("no_such_image_here"), nullptr);
  // Asked twice, so that a repeated lookup of a missing name gives null as well as the first.
  EXPECT_EQ(Image::named("no_such_image_here"), nullptr);
  EXPECT_EQ(Image::named("../Resources/navibar_back"), nullptr);
  EXPECT_EQ(Image::named("/etc/passwd"), nullptr);
}

// What the decoder gave before it decoded opaque pictures in place: cairo's own PNG reader,
// painted into an ARGB32 surface.
std::vector<std::uint32_t> paintedArgb(const std::string& path, int* w, int* h) {
  // For an opaque PNG cairo gives a surface whose top byte is undefined. Painting it into ARGB32
  // sets alpha to 255, so whole words can be compared.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  *w = cairo_image_surface_get_width(png);
  *h = cairo_image_surface_get_height(png);
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, *w, *h);
  cairo_t* cr = cairo_create(argb);
  // A new image surface starts fully transparent, so painting over it leaves the source's
  // premultiplied values unchanged.
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo must finish pending drawing before the pixel memory is read directly.
  cairo_surface_flush(argb);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < *h; ++y) {
    // The stride counts bytes and may include padding, so the row offset is added before the cast.
    // The rows are packed on copying: pixel (x, y) ends up at y * w + x.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(argb) + y * cairo_image_surface_get_stride(argb));
    out.insert(out.end(), row, row + *w);
  }
  cairo_surface_destroy(argb);
  cairo_surface_destroy(png);
  return out;
}

TEST(ImageDecodeTest, NamedPicturesDecodeToTheSamePixelsAsAPaintedCopy) {
  const struct {
    const char* name;
    const char* file;
    Size points;
  } cases[] = {
      {"Default-568h", "Default-568h@2x.png", Size(320, 568)},  // opaque RGB, launch-sized
      {"navibar_back", "navibar_back@2x.png", Size(12, 21)},    // RGBA with soft edges
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    std::vector<std::uint32_t> expected =
        paintedArgb(Image::resourcesDirectory() + "/" + c.file, &w, &h);
    // Without this the picture could come from an earlier test's lookup instead of a new load.
    Image::clearNamedCache();
    ImagePtr image = Image::named(c.name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), c.points);
    EXPECT_EQ(image->scale(), 2.0);
    // Fatal checks, because the loop indexes the reference by these sizes and would run past its
    // end if they differed.
    ASSERT_EQ(image->pixelWidth(), w);
    ASSERT_EQ(image->pixelHeight(), h);
    bool someTranslucent = false;
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t got = image->pixelAt(x, y);
        // Must stay false for the opaque picture, which proves its alpha byte was filled in for
        // every pixel.
        someTranslucent |= alphaOf(got) != 255;
        // The count rises on each mismatch but only the first three are printed; a 640×1136
        // picture has 727040 pixels that could otherwise flood the log.
        if (got != expected[static_cast<std::size_t>(y) * w + x] && ++mismatches <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " != "
                        << expected[static_cast<std::size_t>(y) * w + x];
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(someTranslucent, std::string(c.name) == "navibar_back");
    // Derived pictures read the same pixels (the store outlives the cache's reference).
    Image::clearNamedCache();
    // The crop starts at the origin, so its pixel (3, 3) is the source's pixel (3, 3). It is read
    // after both the cache and this test have let the source go.
    ImagePtr corner = image->cropped(Rect(0, 0, 4, 4));
    image.reset();
    EXPECT_EQ(corner->pixelAt(3, 3), expected[3 * static_cast<std::size_t>(w) + 3]);
  }
  // A JPEG comes out opaque at its file's scale.
  ImagePtr jpeg = Image::named("SchoolConfirmHead.jpg");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->size(), Size(280, 135));
  // x is in points and the picture has two pixels a point, so 279 reads column 558 of 560.
  for (int x : {0, 140, 279}) EXPECT_EQ(alphaOf(jpeg->pixelAt(2 * x, 100)), 255u) << x;
}

// The app's own pictures know their size at once and are decoded on their first use, once,
// whichever threads ask together; a body that does not decode under a good header shows
// transparent at the header's size. Pictures from elsewhere are decoded when loaded.
TEST_F(ImageFileTest, NamedPicturesAreDecodedOnFirstUse) {
  const std::string resources = Image::resourcesDirectory();
  for (const char* name : {"Default-568h", "SchoolConfirmHead.jpg"}) {
    SCOPED_TRACE(name);
    Image::clearNamedCache();
    ImagePtr image = Image::named(name);
    ASSERT_TRUE(image);
    // Size and pixel dimensions are read before the isDecoded checks, which shows that asking for
    // them does not trigger the decode.
    const Size points = image->size();
    const int w = image->pixelWidth(), h = image->pixelHeight();
    ImagePtr stretched = image->stretchable(2, 2);
    EXPECT_FALSE(image->isDecoded());
    EXPECT_FALSE(stretched->isDecoded());  // shares the waiting pixels

    // Loading by path takes the file name as it stands, with its @2x and extension, and decodes at
    // once, so it serves as the reference.
    ImagePtr eager = Image::fromFile(resources + "/" +
                                     (std::string(name) == "Default-568h" ? "Default-568h@2x.png"
                                                                          : "SchoolConfirmHead@2x.jpg"));
    ASSERT_TRUE(eager);
    EXPECT_TRUE(eager->isDecoded());
    EXPECT_EQ(points, eager->size());
    EXPECT_EQ(w, eager->pixelWidth());
    EXPECT_EQ(h, eager->pixelHeight());

    // One slot per reader, sized before the threads start, so no two threads write the same
    // element and the vector never moves.
    std::vector<std::uint32_t> seen(4);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // This is the first pixel read, so the four threads compete to start the decode. The index
      // is captured by value because the loop goes on changing it.
      readers.emplace_back([&, i] { seen[i] = image->pixelAt(w / 2, h / 2); });
    }
    // The results may be read only after the joins, and a thread still joinable when destroyed
    // would end the process.
    for (auto& t : readers) t.join();
    EXPECT_TRUE(image->isDecoded());
    EXPECT_TRUE(stretched->isDecoded());
    for (std::uint32_t p : seen) EXPECT_EQ(eager->pixelAt(w / 2, h / 2), p);
    EXPECT_EQ(eager->pixelAt(3, h - 4), image->pixelAt(3, h - 4));
  }

  // A bundled file cut short after its header.
  const std::string folder = tempPath("resources");
  std::filesystem::create_directories(folder);
  base::Bytes png = twoTone()->pngData();
  // Makes sure that cutting to 50 bytes really loses data. The PNG signature and header chunk take
  // 8 + 25 = 33 bytes, so the size survives and the body does not.
  ASSERT_GT(png.size(), 60u);
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before it is loaded.
  std::ofstream(folder + "/broken@2x.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), 50);
  const char* before = std::getenv("TABRIN_RESOURCES");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer only
  // tells an unset variable from an empty one.
  const std::string saved = before ? before : "";
  ::setenv("TABRIN_RESOURCES", folder.c_str(), 1);
  Image::clearNamedCache();
  ImagePtr broken = Image::named("broken");
  ImagePtr loadedByPath = Image::fromFile(folder + "/broken@2x.png");
  // Restored before the assertions below, so a fatal failure there cannot leave later tests with
  // the temporary folder.
  if (before) {
    ::setenv("TABRIN_RESOURCES", saved.c_str(), 1);
  } else {
    ::unsetenv("TABRIN_RESOURCES");
  }
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(broken);
  // The header says 20×10 pixels and the @2x name makes that 10×5 points.
  EXPECT_EQ(Size(10, 5), broken->size());
  EXPECT_EQ(0u, broken->pixelAt(4, 4));
  // A failed decode also counts as decoded.
  EXPECT_TRUE(broken->isDecoded());
  EXPECT_EQ(nullptr, loadedByPath);  // by path: undecodable is null, as always
}

TEST_F(ImageFileTest, FormatIsDetectedByContentNotExtension) {
  auto image = twoTone();
  base::Bytes jpeg = image->jpegData(0.9);
  base::Bytes png = image->pngData();
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(Image::detectFormat(jpeg.data(), jpeg.size()), ImageFormat::JPEG);
  EXPECT_EQ(Image::detectFormat(png.data(), png.size()), ImageFormat::PNG);

  std::string path = tempPath("photo.png");  // JPEG bytes under a PNG name
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                              static_cast<std::streamsize>(jpeg.size()));
  auto loaded = Image::fromFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->size(), Size(20, 10));
  EXPECT_EQ(loaded->scale(), 1);
  EXPECT_EQ(Image::pixelDimensionsOfFile(path), Size(20, 10));

  // The scale suffix counts even without an extension: 20×10 pixels load as 10×5 points.
  std::string hiDpi = tempPath("T@2x");
  ASSERT_TRUE(image->writePng(hiDpi));
  EXPECT_EQ(Image::fromFile(hiDpi)->size(), Size(10, 5));
}

TEST(ImageDecodeTest, BadInputGivesNull) {
  base::Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_EQ(Image::fromData(garbage), nullptr);
  EXPECT_EQ(Image::fromData(base::Bytes()), nullptr);
  base::Bytes png = twoTone()->pngData();
  // The front half still identifies the format, so the refusal has to come from the missing rest.
  png.resize(png.size() / 2);  // truncated
  EXPECT_EQ(Image::fromData(png), nullptr);
  base::Bytes jpeg = twoTone()->jpegData(0.8);
  jpeg.resize(40);
  EXPECT_EQ(Image::fromData(jpeg), nullptr);
  EXPECT_EQ(Image::fromFile("/nonexistent/file.png"), nullptr);
}

// Write callback for giflib: UserData is the pointer given to EGifOpen, and returning fewer bytes
// than asked would be taken as a write error.
int appendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<base::Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// A 2×1 GIF89a with `frames` frames; each: pixel 0 red, pixel 1 transparent.
base::Bytes makeGif(int frames) {
  base::Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGif, &error);
  GifColorType colors[2] = {{0xff, 0, 0}, {0, 0, 0xff}};
  // The library wants a power of two for the colour count. The screen descriptor takes its own
  // copy, so this map is freed separately at the end.
  ColorMapObject* map = GifMakeMapObject(2, colors);
  // Has to come before the screen descriptor, which writes the version into the file; the
  // transparency extension belongs to GIF89a.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 2, 1, 1, 0, map);
  for (int f = 0; f < frames; ++f) {
    // A graphics control block applies only to the image after it, so one is written for each
    // frame. Index 1 is named because the zeroed default would make index 0, the red, transparent.
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = 1;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, 0, 0, 2, 1, false, nullptr);
    GifPixelType line[2] = {0, 1};
    EGifPutLine(gif, line, 2);
  }
  // Closing writes the trailer through the callback, so the output buffer must still be alive
  // here.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// Headers that claim more pixels than the decoder's budget are refused before anything is
// allocated for them (a few hundred bytes can claim gigabytes), in every format.
TEST(ImageDecodeTest, OversizedHeadersAreRefusedBeforeDecoding) {
  std::vector<std::string> lines;
  base::Logger::setSink([&](base::LogLevel, const std::string& line) { lines.push_back(line); });
  // Writes a 16-bit value in either byte order: 8000 is 0x1f40, stored as 1f 40 for PNG and JPEG
  // and as 40 1f for GIF.
  auto put16 = [](base::Bytes& b, std::size_t at, int v, bool bigEndian) {
    b[at] = static_cast<std::uint8_t>(bigEndian ? v >> 8 : v & 0xff);
    b[at + 1] = static_cast<std::uint8_t>(bigEndian ? v & 0xff : v >> 8);
  };
  // 8000 × 8000: each side is allowed, the product is not.
  base::Bytes png = twoTone()->pngData();
  // PNG keeps width at byte 16 and height at byte 20, four bytes each, high byte first. The upper
  // two are zeroed and 8000 goes into the lower two.
  for (int i = 0; i < 2; ++i) {
    png[16 + 4 * i] = 0;
    png[17 + 4 * i] = 0;
    put16(png, 18 + 4 * i, 8000, true);
  }
  base::Bytes jpeg = twoTone()->jpegData(0.8);
  // Looks for the baseline frame marker ff c0. Two length bytes and one precision byte follow it,
  // so height is at +5 and width at +7; the bound keeps the last write, at +8, inside the buffer.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
      put16(jpeg, i + 5, 8000, true);
      put16(jpeg, i + 7, 8000, true);
      break;
    }
  }
  base::Bytes gifScreen = makeGif(1);
  // The screen's width and height follow the six-byte GIF signature, low byte first.
  put16(gifScreen, 6, 8000, false);
  put16(gifScreen, 8, 8000, false);
  // A small screen whose second frame claims the whole budget and more.
  base::Bytes gifFrame = makeGif(2);
  // Searches from the end to reach the last frame first. 0x2c starts an image descriptor with its
  // width at +5; requiring that byte to be 2 skips chance matches in other data. The walk stops at
  // the 13 bytes of signature and screen descriptor.
  for (std::size_t i = gifFrame.size() - 1; i > 13; --i) {
    if (gifFrame[i] == 0x2c && i + 9 < gifFrame.size() && gifFrame[i + 5] == 2) {
      put16(gifFrame, i + 5, 8000, false);
      put16(gifFrame, i + 7, 8000, false);
      break;
    }
  }
  struct Case {
    const char* name;
    const base::Bytes& bytes;
    const char* logged;
  } cases[] = {{"png", png, "png: bad or oversized header"},
               {"jpeg", jpeg, "jpeg: oversized header"},
               {"gif screen", gifScreen, "gif: bad or oversized header"},
               {"gif frame", gifFrame, "gif: bad or oversized header"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since both GIF cases expect the same text and a line from the first
    // would satisfy the second.
    lines.clear();
    EXPECT_EQ(Image::fromData(c.bytes), nullptr);
    bool found = false;
    for (const auto& l : lines) found = found || l.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << "refused by the header, not by a failed decode";
  }
  // The sink captures a local vector by reference, so it must go before the function returns. The
  // loop uses only non-fatal checks, so this line is reached.
  base::Logger::setSink(nullptr);
  // A long strip within the budget still decodes.
  EXPECT_TRUE(Image::fromData(Image::blank(12000, 2)->pngData()));
}

TEST(ImageDecodeTest, GifFirstFrameWithTransparency) {
  base::Bytes gif = makeGif(2);
  ASSERT_EQ(Image::detectFormat(gif.data(), gif.size()), ImageFormat::GIF);
  auto image = Image::fromData(gif);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), Size(2, 1));
  EXPECT_EQ(image->pixelAt(0, 0), 0xffff0000u);
  EXPECT_EQ(alphaOf(image->pixelAt(1, 0)), 0u);
  EXPECT_TRUE(image->isAnimated());
  auto still = Image::fromData(makeGif(1));
  ASSERT_TRUE(still);
  EXPECT_FALSE(still->isAnimated());
}

TEST_F(ImageFileTest, EncodeRoundTrips) {
  auto image = twoTone();
  auto png = Image::fromData(image->pngData());
  ASSERT_TRUE(png);
  // PNG is lossless, so the pixels must match exactly, even in columns 9 and 10 on either side of
  // the colour border.
  for (int x : {0, 9, 10, 19}) EXPECT_EQ(png->pixelAt(x, 5), image->pixelAt(x, 5)) << x;
  auto jpeg = Image::fromData(image->jpegData(1.0));
  ASSERT_TRUE(jpeg);
  // JPEG is lossy, so the colours only have to be close, and they are sampled away from the border
  // where they mix.
  EXPECT_GT(redOf(jpeg->pixelAt(2, 5)), 230u);
  EXPECT_GT(blueOf(jpeg->pixelAt(17, 5)), 230u);
  EXPECT_LT(image->jpegData(0.1).size(), image->jpegData(1.0).size());
}

TEST(ImageTransformTest, ScaleCropThumbnailSizes) {
  auto image = twoTone(2);  // 20×10 pt, 40×20 px
  EXPECT_EQ(image->scaledToSize(Size(5, 5))->size(), Size(5, 5));
  EXPECT_EQ(image->scaledToSize(Size(5, 5))->scale(), 2);
  // The smaller ratio wins: 100 / 20 = 5 and 100 / 10 = 10, so the picture grows five times to
  // 100×50.
  auto fit = image->scaledToFit(Size(100, 100));
  EXPECT_EQ(fit->size(), Size(100, 50));
  EXPECT_EQ(fit->scale(), 1);
  // The rectangle is in pixels, not points: 15.5 to 25.5 widens to 15 to 26, which is 11 columns,
  // and the height is clipped to 20. Crop column 0 is source column 15, red, and column 10 is
  // source column 25, blue.
  auto crop = image->cropped(Rect(15.5, -3, 10, 100));  // integral, then clipped
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop->pixelWidth(), 11);
  EXPECT_EQ(crop->pixelHeight(), 20);
  EXPECT_EQ(crop->pixelAt(0, 0), 0xffff0000u);
  EXPECT_EQ(crop->pixelAt(10, 0), 0xff0000ffu);
  EXPECT_EQ(image->cropped(Rect(100, 100, 5, 5)), nullptr);
  // The limit is in pixels and applies to the longer side: 40×20 becomes 10×5.
  auto thumb = image->thumbnail(10);
  EXPECT_EQ(thumb->pixelWidth(), 10);
  EXPECT_EQ(thumb->pixelHeight(), 5);
  EXPECT_EQ(image->thumbnail(1000)->pixelWidth(), 40);  // never enlarged
}

TEST(ImageNineSliceTest, CornersKeepExactPixelsWhenStretched) {
  // 10×10 pt at scale 1: a 3-pt green frame, white centre, a black dot in the top-left corner.
  ImageContext c(Size(10, 10), false, 1);
  c.setFillColor(Color::green());
  // The order matters, as each fill covers the one before: green everywhere, white over the middle
  // 4×4, then the dot on the corner.
  c.fillRect(Rect(0, 0, 10, 10));
  c.setFillColor(Color::white());
  c.fillRect(Rect(3, 3, 4, 4));
  c.setFillColor(Color::black());
  c.fillRect(Rect(0, 0, 1, 1));
  auto source = c.image();

  auto stretched = source->resizable(EdgeInsets(3, 3, 3, 3), ImageResizingMode::Stretch);
  EXPECT_TRUE(stretched->isResizable());
  // With 3-pixel edges the centre covers columns 3 to 46 and rows 3 to 26, so green starts again
  // at column 47 and row 27.
  auto big = stretched->renderedAtSize(Size(50, 30));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size(), Size(50, 30));
  EXPECT_EQ(big->pixelAt(0, 0), 0xff000000u);    // corner dot kept, not smeared
  EXPECT_EQ(big->pixelAt(1, 1), 0xff00ff00u);    // frame
  EXPECT_EQ(big->pixelAt(2, 15), 0xff00ff00u);   // left edge stays 3 px wide
  EXPECT_EQ(big->pixelAt(3, 15), 0xffffffffu);   // centre stretched
  EXPECT_EQ(big->pixelAt(47, 15), 0xff00ff00u);  // right edge
  EXPECT_EQ(big->pixelAt(46, 15), 0xffffffffu);
  EXPECT_EQ(big->pixelAt(25, 27), 0xff00ff00u);  // bottom edge

  auto capped = source->stretchable(4, 4);  // 1-pt strip after the caps stretches
  // The far insets are what remains after the cap and the one-point strip: 10 - 4 - 1 = 5.
  EXPECT_EQ(capped->capInsets(), EdgeInsets(4, 4, 5, 5));
  auto tiled = source->resizable(EdgeInsets(3, 3, 3, 3))->renderedAtSize(Size(40, 40));
  EXPECT_EQ(tiled->pixelAt(0, 0), 0xff000000u);
  EXPECT_EQ(tiled->pixelAt(20, 20), 0xffffffffu);
}

TEST(ImageTest, PixelsWithAPaddedStrideAreCopiedRowByRow) {
  // 3 x 2 pixels, rows of 16 bytes (4 bytes of padding), red then blue rows.
  std::vector<std::uint8_t> data(16 * 2, 0xEE);
  // The 0xEE filler exposes a copy that ignores the stride: it would take bytes 12 to 15 as pixel
  // (0, 1) and give 0xEEEEEEEE instead of blue.
  for (int x = 0; x < 3; ++x) {
    const std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
    std::memcpy(data.data() + x * 4, &red, 4);
    std::memcpy(data.data() + 16 + x * 4, &blue, 4);
  }
  // Three pixels need 12 bytes, so a stride of 16 is accepted and the 8 tried further down is not.
  auto image = Image::fromARGB32(3, 2, 16, data.data());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 3);
  EXPECT_EQ(image->pixelHeight(), 2);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(image->pixelAt(x, 0), 0xFFFF0000u) << x;
    EXPECT_EQ(image->pixelAt(x, 1), 0xFF0000FFu) << x;
  }
  // A stride shorter than a row, no pixels, or no size give nothing.
  EXPECT_FALSE(Image::fromARGB32(3, 2, 8, data.data()));
  EXPECT_FALSE(Image::fromARGB32(3, 2, 16, nullptr));
  EXPECT_FALSE(Image::fromARGB32(0, 2, 16, data.data()));
}

}  // namespace
}  // namespace image_test
}  // namespace gfx
