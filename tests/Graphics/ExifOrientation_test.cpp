// Camera orientation: the EXIF reader over well-formed and broken JPEG heads, and photos that
// carry each of the eight orientations shown upright, checked by pixel probes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ExifReader.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"

namespace gfx {
namespace exif_orientation_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of `v` in the chosen byte order: 0x0112 becomes 01 12 when big and 12 01
// when little.
void put16(Bytes& out, unsigned v, bool big) {
  if (big) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
  } else {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
}

// The order of the two halves has to follow the byte order as well: 8 becomes 00 00 00 08 when big
// and 08 00 00 00 when little.
void put32(Bytes& out, unsigned v, bool big) {
  put16(out, big ? v >> 16 : v & 0xffff, big);
  put16(out, big ? v & 0xffff : v >> 16, big);
}

// A TIFF block with one IFD: an unrelated tag first, then the orientation.
Bytes tiffWithOrientation(unsigned value, bool big, unsigned type = 3, unsigned count = 1) {
  Bytes t = big ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  put16(t, 42, big);
  // Offset of the IFD from the start of the block: it follows directly after the 8-byte header.
  put32(t, 8, big);
  put16(t, 2, big);  // entries
  // Four text bytes fit in the entry's value field, so the zeros are the value itself and no
  // offset is needed. A reader has to step over these 12 bytes to reach the orientation.
  put16(t, 0x010F, big), put16(t, 2, big), put32(t, 4, big), put32(t, 0, big);  // Make
  // A 16-bit value sits at the front of the 4-byte value field in both byte orders, hence the
  // padding after it. Callers pass another `type` or `count` to build an entry that has to be
  // rejected.
  put16(t, 0x0112, big), put16(t, type, big), put32(t, count, big), put16(t, value, big), put16(t, 0, big);
  put32(t, 0, big);  // no next IFD
  return t;
}

Bytes app1(const Bytes& tiff) {
  Bytes seg = {0xFF, 0xE1};
  // The segment length is big-endian whatever the TIFF order, and counts its own 2 bytes and the 6
  // of the identifier: a 38-byte block gives 46.
  put16(seg, static_cast<unsigned>(tiff.size() + 8), true);
  // The explicit length keeps the two zero bytes, at which the string would otherwise end.
  for (char c : std::string("Exif\0\0", 6)) seg.push_back(static_cast<std::uint8_t>(c));
  seg.insert(seg.end(), tiff.begin(), tiff.end());
  return seg;
}

// `jpeg` with `segments` put right after its start-of-image marker.
Bytes withSegments(const Bytes& jpeg, const Bytes& segments) {
  Bytes out = jpeg;
  // Needs at least the two marker bytes in `jpeg`.
  out.insert(out.begin() + 2, segments.begin(), segments.end());
  return out;
}

// 40×20 pixels in four solid quadrants.
enum Quadrant { TL, TR, BL, BR };
// Indexed by Quadrant, so the order has to match the enum and the rectangles in quadrantJpeg().
const Color kColors[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};

Bytes quadrantJpeg() {
  ImageContext c(Size(40, 20), true, 1.0);
  const Rect rects[] = {Rect(0, 0, 20, 10), Rect(20, 0, 20, 10), Rect(0, 10, 20, 10), Rect(20, 10, 20, 10)};
  for (int q = 0; q < 4; ++q) {
    c.setFillColor(kColors[q]);
    c.fillRect(rects[q]);
  }
  // JPEG is lossy even at full quality, so the colours read back may be slightly off; quadrantAt()
  // therefore looks for the nearest one instead of an exact match.
  return c.image()->jpegData(1.0);
}

// Which stored quadrant a pixel shows, by its nearest colour.
int quadrantAt(const Image& image, int x, int y) {
  const std::uint32_t p = image.pixelAt(x, y);
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  // The start value is above any possible distance, which is at most 3 × 255², or 195075, so the
  // first colour is always taken.
  int best = -1, bestDistance = 1 << 30;
  for (int q = 0; q < 4; ++q) {
    const int dr = r - static_cast<int>(kColors[q].r() * 255), dg = g - static_cast<int>(kColors[q].g() * 255),
              db = b - static_cast<int>(kColors[q].b() * 255);
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) best = q, bestDistance = d;
  }
  return best;
}

TEST(ExifReader, ReadsTheOrientationTagInBothByteOrders) {
  const Bytes jpeg = quadrantJpeg();
  ASSERT_GT(jpeg.size(), 100u);
  for (bool big : {true, false}) {
    for (unsigned v = 1; v <= 8; ++v) {
      const Bytes data = withSegments(jpeg, app1(tiffWithOrientation(v, big)));
      EXPECT_EQ(ExifReader::orientation(data.data(), data.size()), static_cast<int>(v)) << v << " big " << big;
    }
  }
  // Behind another application segment, and behind fill bytes.
  Bytes app0 = {0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
  Bytes both = app0;
  // An extra 0xFF before the next segment's own 0xFF is legal padding that the reader has to skip.
  both.push_back(0xFF);
  const Bytes exif = app1(tiffWithOrientation(6, true));
  both.insert(both.end(), exif.begin(), exif.end());
  const Bytes data = withSegments(jpeg, both);
  EXPECT_EQ(ExifReader::orientation(data.data(), data.size()), 6);
}

TEST(ExifReader, BrokenOrMissingBlocksGiveNoOrientation) {
  const Bytes jpeg = quadrantJpeg();
  const Bytes good = withSegments(jpeg, app1(tiffWithOrientation(6, true)));
  const std::size_t tiffStart = 2 + 4 + 6;  // SOI, marker and length, "Exif\0\0"
  // Changes one byte in a copy of the good file, so a case fails for that byte alone.
  auto patched = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* name;
    Bytes data;
  };
  // The patched offsets hit high bytes of big-endian fields: the IFD offset 8 becomes 0xF008, the
  // entry count 2 becomes 0x4002, and the segment length 46 becomes 0xFF2E. The cut leaves 20
  // bytes of the TIFF block, ending inside its first entry.
  const std::vector<Case> cases = {
      {"no EXIF block", jpeg},
      {"not a JPEG", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0}},
      {"empty", Bytes{}},
      {"only the start marker", Bytes{0xFF, 0xD8}},
      {"value 0", withSegments(jpeg, app1(tiffWithOrientation(0, true)))},
      {"value 9", withSegments(jpeg, app1(tiffWithOrientation(9, false)))},
      {"not a short", withSegments(jpeg, app1(tiffWithOrientation(6, true, 4)))},
      {"two values", withSegments(jpeg, app1(tiffWithOrientation(6, true, 3, 2)))},
      {"bad byte order", patched(tiffStart, 'X')},
      {"bad magic", patched(tiffStart + 3, 43)},
      {"IFD beyond the block", patched(tiffStart + 6, 0xF0)},
      {"entry count beyond the block", patched(tiffStart + 8, 0x40)},
      {"segment longer than the data", patched(4, 0xFF)},
      {"segment length below 2", [&] { Bytes b = patched(4, 0); b[5] = 1; return b; }()},
      {"cut inside the block", Bytes(good.begin(), good.begin() + static_cast<long>(tiffStart + 20))},
      {"after the start of scan", withSegments(jpeg, [] {
         // An empty start-of-scan segment. Image data follows that marker, so the intact EXIF
         // block behind it must not be read.
         Bytes b = {0xFF, 0xDA, 0x00, 0x02};
         Bytes e = app1(tiffWithOrientation(6, true));
         b.insert(b.end(), e.begin(), e.end());
         return b;
       }())},
  };
  for (const auto& c : cases) EXPECT_EQ(ExifReader::orientation(c.data.data(), c.data.size()), 0) << c.name;
  // A null pointer gives 0 even when the length claims there is data.
  EXPECT_EQ(ExifReader::orientation(nullptr, 10), 0);
}

TEST(ExifOrientation, EachOrientationIsShownUpright) {
  // Where each stored quadrant ends up once the picture is shown upright, by the EXIF
  // definitions of where the stored first row and column belong.
  struct Case {
    int exif;
    ImageOrientation orientation;
    Size shown;
    // The stored quadrant expected at each corner of the upright picture.
    int tl, tr, bl, br;
  };
  // Orientation 6 turns the stored picture a quarter clockwise: its bottom left comes to the top
  // left and its top left to the top right, giving BL, TL, BR, TR. Values 5 to 8 swap the sides,
  // so 40×20 is shown as 20×40.
  const std::vector<Case> cases = {
      {1, ImageOrientation::Up, Size(40, 20), TL, TR, BL, BR},
      {2, ImageOrientation::UpMirrored, Size(40, 20), TR, TL, BR, BL},
      {3, ImageOrientation::Down, Size(40, 20), BR, BL, TR, TL},
      {4, ImageOrientation::DownMirrored, Size(40, 20), BL, BR, TL, TR},
      {5, ImageOrientation::LeftMirrored, Size(20, 40), TL, BL, TR, BR},
      {6, ImageOrientation::Right, Size(20, 40), BL, TL, BR, TR},
      {7, ImageOrientation::RightMirrored, Size(20, 40), BR, TR, BL, TL},
      {8, ImageOrientation::Left, Size(20, 40), TR, BR, TL, BL},
  };
  const Bytes jpeg = quadrantJpeg();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exif);
    // Odd values are written big-endian and even ones little-endian, so both orders pass through
    // the full decode.
    const Bytes data = withSegments(jpeg, app1(tiffWithOrientation(static_cast<unsigned>(c.exif), c.exif % 2)));
    auto photo = Image::fromData(data);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->orientation(), c.orientation);
    EXPECT_EQ(photo->size(), c.shown);
    EXPECT_EQ(photo->pixelWidth(), 40) << "the stored bitmap is kept as it is";

    auto upright = photo->uprightImage();
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->orientation(), ImageOrientation::Up);
    ASSERT_EQ(upright->size(), c.shown);
    // The probes sit at the quarter points, the middle of each quadrant, away from the borders
    // where JPEG blurs neighbouring colours.
    const int w = upright->pixelWidth(), h = upright->pixelHeight();
    EXPECT_EQ(quadrantAt(*upright, w / 4, h / 4), c.tl);
    EXPECT_EQ(quadrantAt(*upright, 3 * w / 4, h / 4), c.tr);
    EXPECT_EQ(quadrantAt(*upright, w / 4, 3 * h / 4), c.bl);
    EXPECT_EQ(quadrantAt(*upright, 3 * w / 4, 3 * h / 4), c.br);

    // Drawing applies the orientation too.
    ImageContext drawn(c.shown, false, 1.0);
    drawn.drawImage(*photo, Rect(0, 0, c.shown.width, c.shown.height));
    auto shown = drawn.image();
    // Two opposite corners are enough here: among the four orientations that share a size, no two
    // have the same pair.
    EXPECT_EQ(quadrantAt(*shown, w / 4, h / 4), c.tl);
    EXPECT_EQ(quadrantAt(*shown, 3 * w / 4, 3 * h / 4), c.br);
  }
}

}  // namespace
}  // namespace exif_orientation_test
}  // namespace gfx
