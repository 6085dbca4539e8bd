#include "Platform/Graphics/GraphicsContext.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace gfx {
namespace graphics_context_test {
namespace {

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }
std::uint32_t redOf(std::uint32_t argb) { return (argb >> 16) & 0xff; }

// 40×40 pt at scale 2; pixel helpers take points.
class DrawingTest : public ::testing::Test {
 protected:
  ImageContext ctx{Size(40, 40), false, 2.0};
  std::uint32_t at(double x, double y) {
    auto image = ctx.image();
    return image->pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
  }
};

TEST_F(DrawingTest, FilledRectCoversExactlyItsPixels) {
  ctx.setFillColor(Color::red());
  ctx.fillRect(Rect(10, 10, 5.5, 5));
  EXPECT_EQ(at(10, 10), 0xffff0000u);
  EXPECT_EQ(at(15.25, 14.75), 0xffff0000u);
  EXPECT_EQ(at(15.5, 12), 0u);
  EXPECT_EQ(at(9.75, 12), 0u);
}

TEST_F(DrawingTest, RoundedCornersOnlyWhereAsked) {
  ctx.setFillColor(Color::black());
  ctx.addRoundedRect(Rect(0, 0, 40, 40), 8, kCornerTopLeft | kCornerTopRight);
  ctx.fillPath();
  EXPECT_EQ(alphaOf(at(0, 0)), 0u);    // rounded away
  EXPECT_EQ(alphaOf(at(39.5, 0)), 0u);
  EXPECT_EQ(alphaOf(at(0, 39.5)), 255u);  // square bottom corners
  EXPECT_EQ(alphaOf(at(39.5, 39.5)), 255u);
  EXPECT_EQ(alphaOf(at(20, 20)), 255u);
}

TEST_F(DrawingTest, ClipRestoresWithState) {
  ctx.save();
  ctx.addEllipseInRect(Rect(0, 0, 40, 40));
  ctx.clip();
  ctx.setFillColor(Color::red());
  ctx.fillRect(Rect(0, 0, 40, 40));
  ctx.restore();
  EXPECT_EQ(alphaOf(at(0.5, 0.5)), 0u);
  EXPECT_EQ(at(20, 20), 0xffff0000u);
  EXPECT_EQ(ctx.fillColor(), Color::black());  // fill colour was part of the saved state
  ctx.fillRect(Rect(0, 0, 2, 2));              // clip gone
  EXPECT_EQ(at(0.5, 0.5), 0xff000000u);
}

TEST_F(DrawingTest, EvenOddLeavesHole) {
  ctx.setFillColor(Color::black());
  ctx.addRect(Rect(0, 0, 40, 40));
  ctx.addRect(Rect(10, 10, 20, 20));
  ctx.fillPath(FillRule::EvenOdd);
  EXPECT_EQ(alphaOf(at(5, 5)), 255u);
  EXPECT_EQ(alphaOf(at(20, 20)), 0u);
}

TEST_F(DrawingTest, LinearGradientEndsAndRadialCentre) {
  ctx.drawLinearGradient({{0, Color::black()}, {1, Color::white()}}, Point(0, 0), Point(40, 0),
                         true, true);
  EXPECT_LT(redOf(at(0, 5)), 8u);
  EXPECT_GT(redOf(at(39.5, 5)), 247u);
  EXPECT_NEAR(static_cast<int>(redOf(at(20, 5))), 128, 8);

  ImageContext radial(Size(40, 40), false, 1);
  radial.drawRadialGradient({{0, Color::red()}, {1, Color::red().withAlpha(0)}}, Point(20, 20), 0,
                            Point(20, 20), 20);
  auto image = radial.image();
  EXPECT_GT(alphaOf(image->pixelAt(20, 20)), 240u);
  EXPECT_EQ(alphaOf(image->pixelAt(0, 0)), 0u);  // outside the end circle, not extended
}

TEST_F(DrawingTest, DashedStrokeHasGaps) {
  ctx.setStrokeColor(Color::black());
  ctx.setLineWidth(2);
  ctx.setLineDash(0, {7, 7});
  ctx.strokeLine(Point(0, 20), Point(40, 20));
  EXPECT_EQ(alphaOf(at(3, 20)), 255u);   // first dash 0..7
  EXPECT_EQ(alphaOf(at(10, 20)), 0u);    // gap 7..14
  EXPECT_EQ(alphaOf(at(17, 20)), 255u);  // dash 14..21
  ctx.setLineDash(7, {7, 7});            // phase shifts the pattern
  ctx.setStrokeColor(Color::red());
  ctx.strokeLine(Point(0, 30), Point(40, 30));
  EXPECT_EQ(alphaOf(at(3, 30)), 0u);
  EXPECT_EQ(at(10, 30), 0xffff0000u);
}

TEST_F(DrawingTest, TransformsMoveDrawing) {
  ctx.translate(20, 20);
  ctx.rotate(M_PI / 2);
  ctx.setFillColor(Color::red());
  ctx.fillRect(Rect(0, 0, 10, 2));  // rotated onto +y
  EXPECT_EQ(at(19, 25), 0xffff0000u);
  EXPECT_EQ(alphaOf(at(25, 21)), 0u);
  EXPECT_TRUE(ctx.currentTransform().apply(Point(1, 0)).nearlyEquals(Point(40, 42), 1e-9));
}

TEST_F(DrawingTest, TiledImageRepeatsFromOriginAndAlphaApplies) {
  ImageContext tile(Size(4, 4), false, 2);
  tile.setFillColor(Color::red());
  tile.fillRect(Rect(0, 0, 2, 4));
  auto image = tile.image();
  ctx.drawTiledImage(*image, Rect(0, 0, 40, 40));
  EXPECT_EQ(at(1, 1), 0xffff0000u);
  EXPECT_EQ(alphaOf(at(3, 1)), 0u);
  EXPECT_EQ(at(37, 37), 0xffff0000u);
  EXPECT_EQ(alphaOf(at(39, 37)), 0u);

  ImageContext faded(Size(4, 4), false, 1);
  faded.setAlpha(0.5);
  faded.drawImage(*image, Rect(0, 0, 4, 4));
  EXPECT_NEAR(static_cast<int>(alphaOf(faded.image()->pixelAt(0, 0))), 128, 2);
}

// A nine-sliced picture placed off the pixel grid (a card centred on the screen, a button a
// third of the way along) still fills every pixel inside it with its colour: where two parts
// meet no pale seam lets the backdrop through. Caps that leave the picture no middle (a level
// pill whose caps meet, a linker whose caps cross) still fill the target's middle when it is
// larger than the caps, at odd sizes too.
TEST(NineSliceDrawingTest, PartsMeetWithoutSeamsOffThePixelGrid) {
  ImageContext piece(Size(12, 12), false, 2);
  piece.setFillColor(Color::red());
  piece.fillRect(Rect(0, 0, 12, 12));
  const ImagePtr red = piece.image();
  struct Case {
    const char* what;
    double scale;
    Rect rect;
    ImageResizingMode mode;
    EdgeInsets caps = EdgeInsets(4, 4, 4, 4);
  };
  const Case cases[] = {
      {"half points at scale 2, stretched", 2, Rect(3.25, 5.25, 30.5, 20.25), ImageResizingMode::Stretch},
      {"any fraction at scale 2, stretched", 2, Rect(2.3, 1.7, 25.1, 17.9), ImageResizingMode::Stretch},
      {"half points at scale 1, tiled", 1, Rect(10.5, 4.5, 21, 13.5), ImageResizingMode::Tile},
      {"caps that meet, stretched", 2, Rect(1.3, 2.7, 15.1, 13.3), ImageResizingMode::Stretch, EdgeInsets(6, 3, 6, 9)},
      {"caps that meet, tiled", 2, Rect(4.5, 0.5, 31, 12.5), ImageResizingMode::Tile, EdgeInsets(6, 3, 6, 9)},
      {"caps that cross, stretched", 2, Rect(2.25, 3.75, 17.5, 23.1), ImageResizingMode::Stretch, EdgeInsets(8, 7, 8, 7)},
      {"caps that cross, at scale 1", 1, Rect(3.5, 1.5, 19, 25), ImageResizingMode::Stretch, EdgeInsets(9, 0, 9, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageContext ctx(Size(40, 40), false, c.scale);
    ctx.drawImage(*red->resizable(c.caps, c.mode), c.rect);
    const ImagePtr got = ctx.image();
    int seams = 0;
    // Every pixel wholly inside the rectangle.
    for (int y = static_cast<int>(std::ceil(c.rect.minY() * c.scale));
         y + 1 <= static_cast<int>(std::floor(c.rect.maxY() * c.scale)); ++y) {
      for (int x = static_cast<int>(std::ceil(c.rect.minX() * c.scale));
           x + 1 <= static_cast<int>(std::floor(c.rect.maxX() * c.scale)); ++x) {
        if (got->pixelAt(x, y) != 0xffff0000u && ++seams <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got->pixelAt(x, y);
      }
    }
    EXPECT_EQ(seams, 0);
  }
}

// The same pixels as a PNG of the given format (CAIRO_FORMAT_RGB24 makes an RGB file, ARGB32 an
// RGBA one): colours that change at every pixel, so that scaling blends neighbours.
base::Bytes opaquePng(cairo_format_t format) {
  cairo_surface_t* s = cairo_image_surface_create(format, 24, 16);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < 16; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < 24; ++x)
      row[x] = 0xff000000u | static_cast<std::uint32_t>(x * 10) << 16 |
               static_cast<std::uint32_t>(y * 15) << 8 | static_cast<std::uint32_t>((x * y) & 0xff);
  }
  cairo_surface_mark_dirty(s);
  base::Bytes out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* bytes, unsigned int n) {
        auto* o = static_cast<base::Bytes*>(closure);
        o->insert(o->end(), bytes, bytes + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

// An opaque PNG (decoded without alpha) is drawn from its pixels as opaque, which cairo copies
// rather than blends: whole, scaled, faded, tiled and nine-sliced it draws exactly as the same
// picture stored with an alpha channel of 255 everywhere.
TEST(OpaqueImageDrawingTest, DrawsAsTheSamePictureWithAnAlphaChannel) {
  const ImagePtr opaque = Image::fromData(opaquePng(CAIRO_FORMAT_RGB24), 2);
  const ImagePtr withAlpha = Image::fromData(opaquePng(CAIRO_FORMAT_ARGB32), 2);
  ASSERT_TRUE(opaque && withAlpha);
  const struct {
    const char* what;
    void (*draw)(ImageContext&, const Image&);
  } cases[] = {
      {"whole", [](ImageContext& c, const Image& i) { c.drawImage(i, Rect(1, 2, 12, 8)); }},
      {"scaled up", [](ImageContext& c, const Image& i) { c.drawImage(i, Rect(0.5, 0, 37, 23)); }},
      {"scaled down", [](ImageContext& c, const Image& i) { c.drawImage(i, Rect(3, 3, 7, 5)); }},
      {"faded",
       [](ImageContext& c, const Image& i) {
         c.setAlpha(0.4);
         c.drawImage(i, Rect(0, 0, 20, 20));
       }},
      {"tiled", [](ImageContext& c, const Image& i) { c.drawTiledImage(i, Rect(0, 0, 40, 30)); }},
      {"nine-sliced, stretched",
       [](ImageContext& c, const Image& i) {
         c.drawImage(*i.resizable(EdgeInsets(2, 3, 2, 3), ImageResizingMode::Stretch), Rect(1, 1, 33, 27));
       }},
      {"nine-sliced, tiled",
       [](ImageContext& c, const Image& i) { c.drawImage(*i.resizable(EdgeInsets(2, 3, 2, 3)), Rect(1, 1, 33, 27)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImageContext a(Size(40, 30), false, 2);
    ImageContext b(Size(40, 30), false, 2);
    // A translucent backdrop: where an opaque copy and a blend differ, it shows.
    for (ImageContext* ctx : {&a, &b}) {
      ctx->setFillColor(Color(0.2, 0.4, 0.6, 0.5));
      ctx->fillRect(Rect(0, 0, 40, 30));
    }
    c.draw(a, *opaque);
    c.draw(b, *withAlpha);
    const ImagePtr got = a.image(), expected = b.image();
    int mismatches = 0;
    for (int y = 0; y < got->pixelHeight(); ++y)
      for (int x = 0; x < got->pixelWidth(); ++x)
        if (got->pixelAt(x, y) != expected->pixelAt(x, y) && ++mismatches <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got->pixelAt(x, y)
                        << " != " << expected->pixelAt(x, y);
    EXPECT_EQ(mismatches, 0);
  }
}

class TextDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Font::isBundledFontAvailable()) GTEST_SKIP() << "bundled font not installed";
  }

  // Two drawings of one size: the pixels `expected` inks and the pixels where they differ.
  struct Comparison {
    int inked = 0;
    int differing = 0;
  };
  static Comparison compare(const Image& drawn, const Image& expected) {
    Comparison c;
    for (int y = 0; y < expected.pixelHeight(); ++y) {
      for (int x = 0; x < expected.pixelWidth(); ++x) {
        if (alphaOf(expected.pixelAt(x, y)) > 0) ++c.inked;
        if (drawn.pixelAt(x, y) != expected.pixelAt(x, y)) ++c.differing;
      }
    }
    return c;
  }
};

TEST_F(TextDrawingTest, InkStaysInsideMeasuredRect) {
  ImageContext ctx(Size(200, 80), false, 2);
  Font font = Font::systemFont(15);
  Rect box(10, 10, 120, 60);
  Size used = ctx.drawText("\u6821\u56ed Campus \u7f51\u7edc\U0001F600 text wraps", box, font,
                           Color::black(), TextAlignment::Left);
  Size measured = TextMeasurer::current().sizeOfText(
      "\u6821\u56ed Campus \u7f51\u7edc\U0001F600 text wraps", font, box.size);
  EXPECT_EQ(used, measured);
  EXPECT_GT(used.height, font.lineHeight());  // wrapped
  auto image = ctx.image();
  Rect inked(box.origin, used);
  int inside = 0, outside = 0;
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      if (alphaOf(image->pixelAt(x, y)) < 128) continue;
      // Antialiasing may touch the pixel next to the box edge.
      bool in = inked.insetBy(-1, -1).contains(Point(x / 2.0, y / 2.0));
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(TextDrawingTest, AlignmentMovesInk) {
  Font font = Font::systemFont(14);
  auto inkLeftEdge = [&](TextAlignment alignment) {
    ImageContext ctx(Size(100, 20), false, 1);
    ctx.drawText("Hi", Rect(0, 0, 100, 20), font, Color::black(), alignment);
    auto image = ctx.image();
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 20; ++y)
        if (alphaOf(image->pixelAt(x, y)) > 128) return x;
    return -1;
  };
  int left = inkLeftEdge(TextAlignment::Left);
  int center = inkLeftEdge(TextAlignment::Center);
  int right = inkLeftEdge(TextAlignment::Right);
  EXPECT_GE(left, 0);
  EXPECT_LT(left, 4);
  EXPECT_GT(center, 40);
  EXPECT_GT(right, 80);
}

// A one-line text is drawn from the shaping its measurement made (at no particular scale): at
// scale 2 its ink must span the measured width as it does at scale 1, not half or twice of it.
TEST_F(TextDrawingTest, OneLineInkSpansItsMeasuredWidthAtEveryScale) {
  Font font = Font::systemFont(14);
  const std::string text = "\u7b2c12\u6761 message text";
  TextLayoutOptions options;
  options.multiline = false;
  TextLayout layout = TextMeasurer::current().layout(text, font, options);
  ASSERT_EQ(layout.lineCount(), 1u);
  const double width = layout.size().width;
  for (double scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    ImageContext ctx(Size(width + 20, 30), false, scale);
    layout.draw(ctx, Point(10, 5), Color::black());
    auto image = ctx.image();
    int minX = image->pixelWidth(), maxX = -1, minY = image->pixelHeight(), maxY = -1;
    for (int y = 0; y < image->pixelHeight(); ++y) {
      for (int x = 0; x < image->pixelWidth(); ++x) {
        if (alphaOf(image->pixelAt(x, y)) < 128) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    ASSERT_GE(maxX, 0);
    // From the first glyph's left bearing to the last glyph's right edge, in points.
    EXPECT_GE(minX / scale, 10 - 0.5);
    EXPECT_LT(minX / scale, 10 + 3);
    EXPECT_GT((maxX + 1) / scale, 10 + width - 3);
    EXPECT_LE((maxX + 1) / scale, 10 + width + 1);
    EXPECT_GE(minY / scale, 5 - 0.5);
    EXPECT_LE((maxY + 1) / scale, 5 + layout.size().height + 0.5);
  }
}

// A one-direction line without controls is shaped and drawn as its runs, without a paragraph
// layout; it must measure and draw exactly as Pango's own layout of the same line does, to the
// pixel, whatever its scripts, faces, kerning, marks or substituted characters.
TEST_F(TextDrawingTest, RunsDrawAsTheParagraphLayoutOfTheLine) {
  PangoSupport& support = PangoSupport::shared();
  struct Case {
    std::string text;
    Font font;
  };
  const Case cases[] = {
      {"\u7b2c12\u6761 message text", Font::systemFont(14)},
      {"AVAWAY To Ty. \u6821\u56ed\uff0c\u7f51\u7edc\u3002", Font::systemFont(17)},
      {"cafe\u0301 \u00e9t\u00e9 \u2026", Font::boldSystemFont(15)},
      {"a\U0001F600b \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 \u043f\u0440\u0438", Font::systemFont(13.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto shaped = support.shapeLine(c.text, c.font);
    ASSERT_FALSE(shaped->runs.empty());
    PangoLayout* layout = support.createLineLayout(shaped->text, c.font);
    PangoRectangle logical;
    {
      std::lock_guard<TextLock> guard(support.lock());
      pango_layout_get_extents(layout, nullptr, &logical);
      EXPECT_EQ(shaped->width, logical.width / double(PANGO_SCALE));
      EXPECT_EQ(shaped->baseline, pango_layout_get_baseline(layout) / double(PANGO_SCALE));
    }
    const Size size(logical.width / double(PANGO_SCALE) + 8, 30);
    ImageContext ours(size, false, 2);
    ours.drawTextLine(c.text, Point(3.25, 4.5), c.font, Color::black());
    ImageContext pango(size, false, 2);
    {
      std::lock_guard<TextLock> guard(support.lock());
      auto* cr = static_cast<cairo_t*>(pango.cairoContext());
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, 3.25, 4.5 + c.font.ascender() - shaped->baseline);
      pango_cairo_show_layout(cr, layout);
      g_object_unref(layout);
    }
    const Comparison same = compare(*ours.image(), *pango.image());
    EXPECT_GT(same.inked, 50);
    EXPECT_EQ(same.differing, 0);
  }
}

// Wrapped and cut lines are drawn from the shaping their paragraph's measuring made, shaping
// nothing again, and look as their own texts shaped afresh do.
TEST_F(TextDrawingTest, WrappedAndCutLinesDrawFromTheParagraphsShaping) {
  const Font font = Font::systemFont(15);
  const std::string text = "\u6821\u56ed\u7f51\u7edc\u6b22\u8fce\u4f60\uff0c\u4eca\u5929"
                           "\u5929\u6c14\u5f88\u597d\uff0c\u6211\u4eec\u4e00\u8d77\u53bb"
                           "\u56fe\u4e66\u9986\u5b66\u4e60\u5427\u3002";
  struct Case {
    const char* name;
    LineBreakMode mode;
    bool multiline;
  };
  const Case cases[] = {
      {"tail", LineBreakMode::TruncateTail, false},
      {"middle", LineBreakMode::TruncateMiddle, false},
      {"head", LineBreakMode::TruncateHead, false},
      {"clip", LineBreakMode::Clip, false},
      {"wrapped", LineBreakMode::WordWrap, true},
      {"wrapped and cut", LineBreakMode::TruncateTail, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayoutOptions options;
    options.constraint = Size(100, 0);
    options.lineBreakMode = c.mode;
    options.multiline = c.multiline;
    options.maxLines = c.name == std::string("wrapped and cut") ? 2 : 0;
    const TextLayout layout = TextMeasurer::current().layout(text, font, options);
    ASSERT_GE(layout.lineCount(), 1u);
    // A line that shows its whole paragraph (the clipped one) holds the paragraph's shaping.
    for (const TextLine& line : layout.lines()) EXPECT_NE(!line.shaped, !line.paragraphShaping);
    const Size size(120, layout.size().height + 10);
    // The first drawing keeps the parts it drew; the later ones, at the same scale and at
    // another, draw what it kept, and look the same as the lines shaped afresh.
    for (const double scale : {2.0, 2.0, 3.0}) {
      SCOPED_TRACE(scale);
      ImageContext ours(size, false, scale);
      layout.draw(ours, Point(5, 5), Color::black());
      ImageContext afresh(size, false, scale);
      for (const TextLine& line : layout.lines()) {
        if (line.paragraphShaping) {
          EXPECT_FALSE(line.shaped);  // drawing shaped nothing
          EXPECT_TRUE(line.drawnParts);
        }
        afresh.drawTextLine(line.text, Point(5 + line.rect.minX(), 5 + line.rect.minY()), font,
                            Color::black());
      }
      const Comparison same = compare(*ours.image(), *afresh.image());
      EXPECT_GT(same.inked, 100);
      EXPECT_EQ(same.differing, 0);
    }
  }
}

}  // namespace
}  // namespace graphics_context_test
}  // namespace gfx
