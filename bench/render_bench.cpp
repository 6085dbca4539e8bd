// The render figures: a 320x568 screen of 50 labels and 20 images drawn at scale 2 through the
// view renderer, against the same drawing made with direct Cairo and Pango calls. Two figures:
// the first frame of a freshly built screen, and a repeated frame of a screen where nothing
// changed. CPU time per frame. The first frame's limit lays every text out afresh, as a freshly
// built screen must; the repeated frame's limit keeps its layouts from frame to frame, as the
// renderer keeps its shaped lines, and draws each frame on a new surface, as ours does. Every
// first frame (and every frame of its limit) draws texts of its own: the renderer keeps the
// lines it shaped recently, and a frame must not find the last one's. Both sides draw on one
// thread, kept on one CPU.
//
// Measured in pairs (bench::runPairs): a run of frames by each side back to back, the order
// swapped every pair, and each figure is the pair whose ratio is the median. Each side's median
// of five repetitions, interleaved, moved the first frame's figure between 1.00 and 1.24 and
// the repeated frame's between 1.05 and 1.28 over five consecutive runs: this virtual machine is
// faster in some seconds than in others, on both sides alike.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/View.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kLabels = 50;
constexpr int kImages = 20;

gfx::Rect labelFrame(int i) { return gfx::Rect(10 + (i % 2) * 150, 10 + (i / 2) * 22, 140, 20); }
gfx::Rect imageFrame(int i) { return gfx::Rect(10 + (i % 5) * 60, 10 + (i / 5) * 60, 40, 40); }
// The texts of a round: each round's differ from the last few rounds' (by one letter, so the
// work stays the same), or a first frame would find its lines already shaped and kept from the
// round before, which no freshly built screen of new texts does. The letter comes first: most
// labels are cut, and a cut line shows only the text's start.
int g_round = 0;
std::string labelText(int i) {
  return char('a' + g_round % 26) + (" 第" + std::to_string(i) + "条 message text");
}

std::shared_ptr<gfx::Image> makeImage() {
  gfx::ImageContext context(gfx::Size(40, 40), false, 2);
  context.setFillColor(gfx::Color::fromRGB255(255, 160, 0));
  context.fillRect(gfx::Rect(0, 0, 40, 40));
  context.setFillColor(gfx::Color::fromRGB255(0, 100, 200));
  context.fillEllipseInRect(gfx::Rect(5, 5, 30, 30));
  return context.image();
}

struct Screen {
  std::shared_ptr<ui::View> root;
  std::shared_ptr<gfx::Image> image;
};

Screen buildScreen() {
  Screen s;
  s.image = makeImage();
  s.root = ui::View::create(gfx::Rect(0, 0, 320, 568));
  s.root->setBackgroundColor(gfx::Color::white());
  for (int i = 0; i < kImages; ++i) {
    auto v = ui::ImageView::create(imageFrame(i));
    v->setImage(s.image);
    s.root->addSubview(v);
  }
  for (int i = 0; i < kLabels; ++i) {
    auto l = ui::Label::create(labelFrame(i));
    l->setText(labelText(i));
    l->setFont(gfx::Font::systemFont(14));
    s.root->addSubview(l);
  }
  return s;
}

// White, then the images scaled into their rects: what both direct drawings start with.
void paintDirectBackground(cairo_t* cr, cairo_surface_t* imageSurface, double iw, double ih) {
  cairo_scale(cr, 2, 2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (int i = 0; i < kImages; ++i) {
    gfx::Rect r = imageFrame(i);
    cairo_save(cr);
    cairo_translate(cr, r.x(), r.y());
    cairo_scale(cr, r.width() / iw, r.height() / ih);
    cairo_set_source_surface(cr, imageSurface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

// The same picture with Cairo and Pango only: white, the images scaled into their rects,
// one line of text per label, vertically centred like the label does.
void drawDirect(const std::shared_ptr<gfx::Image>& image, cairo_surface_t* imageSurface) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
  cairo_t* cr = cairo_create(surface);
  paintDirectBackground(cr, imageSurface, image->pixelWidth(), image->pixelHeight());
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc =
      pango_font_description_from_string(gfx::Font::systemFont(14).pangoDescription().c_str());
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_width(layout, 140 * PANGO_SCALE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int i = 0; i < kLabels; ++i) {
    gfx::Rect r = labelFrame(i);
    std::string text = labelText(i);
    pango_layout_set_text(layout, text.c_str(), int(text.size()));
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    cairo_move_to(cr, r.x(), r.y() + (r.height() - double(h) / PANGO_SCALE) / 2);
    pango_cairo_show_layout(cr, layout);
  }
  pango_font_description_free(desc);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The direct drawing of a screen that keeps what it laid out: one layout per label, made and
// measured once, shown again on every frame.
class KeptDirectScreen {
 public:
  explicit KeptDirectScreen(cairo_surface_t* imageSurface, int imageWidth, int imageHeight)
      : imageSurface_(imageSurface), iw_(imageWidth), ih_(imageHeight) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_scale(cr, 2, 2);
    PangoFontDescription* desc =
        pango_font_description_from_string(gfx::Font::systemFont(14).pangoDescription().c_str());
    for (int i = 0; i < kLabels; ++i) {
      PangoLayout* layout = pango_cairo_create_layout(cr);
      pango_layout_set_font_description(layout, desc);
      pango_layout_set_width(layout, 140 * PANGO_SCALE);
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      std::string text = labelText(i);
      pango_layout_set_text(layout, text.c_str(), int(text.size()));
      int w = 0, h = 0;
      pango_layout_get_size(layout, &w, &h);
      gfx::Rect r = labelFrame(i);
      layouts_.push_back({layout, r.x(), r.y() + (r.height() - double(h) / PANGO_SCALE) / 2});
    }
    pango_font_description_free(desc);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
  }
  ~KeptDirectScreen() {
    for (auto& l : layouts_) g_object_unref(l.layout);
  }
  void draw() const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    cairo_t* cr = cairo_create(surface);
    paintDirectBackground(cr, imageSurface_, iw_, ih_);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const auto& l : layouts_) {
      cairo_move_to(cr, l.x, l.y);
      pango_cairo_show_layout(cr, l.layout);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }

 private:
  struct Kept {
    PangoLayout* layout;
    double x, y;
  };
  cairo_surface_t* imageSurface_;
  double iw_, ih_;
  std::vector<Kept> layouts_;
};

// The image's pixels as a Cairo surface, the way a hand-written renderer would hold them.
cairo_surface_t* directImageSurface(const gfx::Image& image) {
  cairo_surface_t* imageSurface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight());
  cairo_surface_flush(imageSurface);
  unsigned char* data = cairo_image_surface_get_data(imageSurface);
  int stride = cairo_image_surface_get_stride(imageSurface);
  for (int y = 0; y < image.pixelHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < image.pixelWidth(); ++x) row[x] = image.pixelAt(x, y);
  }
  cairo_surface_mark_dirty(imageSurface);
  return imageSurface;
}

constexpr int kFirstFrames = 12;     // a run of first frames: about 20 ms of drawing
constexpr int kRepeatedFrames = 30;  // a run of repeated frames: about 20 ms
constexpr int kPairs = 41;           // odd: one pair holds the median

// Adds what `draw` took to `sum`.
template <typename Draw>
void addTime(bench::Took& sum, Draw draw) {
  const bench::Took took = bench::timeRun([&] {
    draw();
    return true;
  });
  sum.cpu += took.cpu;
  sum.wall += took.wall;
}

// Ours, first frames: each of a freshly built screen, building and tearing down not timed.
bench::Took oursFirstFrames() {
  bench::Took sum{0, 0};
  for (int i = 0; i < kFirstFrames; ++i) {
    ++g_round;
    Screen s = buildScreen();
    addTime(sum, [&] {
      auto image = ui::renderToImage(*s.root);
      benchmark::DoNotOptimize(image);
    });
  }
  return sum;
}

// Ours, repeated frames of one screen (drawn once before, untimed).
bench::Took oursRepeatedFrames(const Screen& s) {
  bench::Took sum{0, 0};
  addTime(sum, [&] {
    for (int i = 0; i < kRepeatedFrames; ++i) {
      auto image = ui::renderToImage(*s.root);
      benchmark::DoNotOptimize(image);
    }
  });
  return sum;
}

bench::Took directFirstFrames(const std::shared_ptr<gfx::Image>& image, cairo_surface_t* imageSurface) {
  bench::Took sum{0, 0};
  addTime(sum, [&] {
    for (int i = 0; i < kFirstFrames; ++i) {
      ++g_round;  // the same texts as ours draws
      drawDirect(image, imageSurface);
    }
  });
  return sum;
}

bench::Took directRepeatedFrames(const KeptDirectScreen& screen) {
  bench::Took sum{0, 0};
  addTime(sum, [&] {
    for (int i = 0; i < kRepeatedFrames; ++i) screen.draw();
  });
  return sum;
}

}  // namespace

int main() {
  bench::stayOnThisCpu();
  auto image = makeImage();
  cairo_surface_t* imageSurface = directImageSurface(*image);
  {
    // One untimed run of each first: the fonts are loaded, the caches filled.
    oursFirstFrames();
    directFirstFrames(image, imageSurface);
    std::vector<bench::Pair> first = bench::runPairs(
        kPairs, [] { return oursFirstFrames(); }, [&] { return directFirstFrames(image, imageSurface); });
    bench::printPairFigure(first, bench::Measure::Cpu, "render 320x568@2x, first frame", "runs", 1.15,
                           1.0 / kFirstFrames);

    Screen screen = buildScreen();
    ui::renderToImage(*screen.root);
    KeptDirectScreen kept(imageSurface, image->pixelWidth(), image->pixelHeight());
    kept.draw();
    std::vector<bench::Pair> repeated = bench::runPairs(
        kPairs, [&] { return oursRepeatedFrames(screen); }, [&] { return directRepeatedFrames(kept); });
    bench::printPairFigure(repeated, bench::Measure::Cpu, "render 320x568@2x, repeated frame", "runs", 1.05,
                           1.0 / kRepeatedFrames);
  }
  cairo_surface_destroy(imageSurface);
  return 0;
}
