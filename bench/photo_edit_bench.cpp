// The photo editor's figure: a 4000 × 3000 photo turned a quarter, cropped to the editor's
// first crop square and encoded as JPEG at quality 1.0, through the editor (picture source,
// pass-through filter, read-back of the crop, the upright result, the JPEG encoder), against
// the same work done directly: a Cairo surface turned and cut in one paint, its pixels handed
// to libjpeg row by row. CPU time on one thread, median of the repetitions.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/GPUImage/ImageEditViewDelegate.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photo-like picture: a gradient with a few discs, so the encoder has real work.
gfx::ImagePtr makePhoto() {
  gfx::ImageContext context(gfx::Size(kWidth, kHeight), true, 1.0);
  context.drawLinearGradient({{0, gfx::Color::fromRGB255(40, 90, 160)}, {1, gfx::Color::fromRGB255(230, 180, 90)}},
                             gfx::Point(0, 0), gfx::Point(kWidth, kHeight));
  for (int i = 0; i < 12; ++i) {
    context.setFillColor(gfx::Color::fromRGB255(20 * i, 255 - 15 * i, 120, 0.6));
    context.fillEllipseInRect(gfx::Rect(300 * i, 200 * (i % 7), 700, 700));
  }
  return context.image();
}

const gfx::ImagePtr& photo() {
  static const gfx::ImagePtr picture = makePhoto();
  return picture;
}

class KeepResult : public ImageEditViewDelegate {
 public:
  void cancelEdit(bool) override {}
  void finishEditingPhoto(const gfx::ImagePtr& image) override { result = image; }
  void openPhotoLibrary() override {}
  gfx::ImagePtr result;
};

// The crop the editor reads back after one turn, in pixels of the unturned picture.
gfx::Rect editorCrop() {
  static const gfx::Rect crop = [] {
    auto view = ImageEditView::create(gfx::Rect(0, 0, 320, 500), false, 0);
    view->loadImage(photo());
    view->actionSpin();
    view->actionCrop();
    return view->cropRectInPixels().integral();
  }();
  return crop;
}

void BM_EditorTurnCropEncode(benchmark::State& state) {
  auto keep = std::make_shared<KeepResult>();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto view = ImageEditView::create(gfx::Rect(0, 0, 320, 500), false, 0);
    view->setDelegate(keep);
    view->loadImage(photo());
    view->actionSpin();
    view->actionCrop();
    view->actionFinish();
    const base::Bytes jpeg = keep->result ? keep->result->jpegData(1.0) : base::Bytes();
    bytes = jpeg.size();
    benchmark::DoNotOptimize(bytes);
    keep->result.reset();
  }
  if (bytes == 0) state.SkipWithError("the editor gave no picture");
}

std::size_t encodeDirect(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(cinfo.next_scanline) * stride);
    for (int x = 0; x < w; ++x) {
      row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>((src[x] >> 16) & 0xff);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>((src[x] >> 8) & 0xff);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(src[x] & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return size;
}

void BM_DirectCairoLibjpeg(benchmark::State& state) {
  const gfx::Rect crop = editorCrop();
  // The source as its own surface, so only the turn, the cut and the encoding are timed.
  gfx::ImageContext source(gfx::Size(kWidth, kHeight), true, 1.0);
  source.drawImage(*photo(), gfx::Rect(0, 0, kWidth, kHeight));
  cairo_surface_t* src = cairo_get_target(static_cast<cairo_t*>(source.cairoContext()));
  const int cw = static_cast<int>(crop.width()), ch = static_cast<int>(crop.height());
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Turned clockwise: the crop's height becomes the width.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ch, cw);
    cairo_t* cr = cairo_create(out);
    cairo_translate(cr, ch, 0);
    cairo_rotate(cr, M_PI / 2);
    cairo_set_source_surface(cr, src, -crop.minX(), -crop.minY());
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    bytes = encodeDirect(out);
    benchmark::DoNotOptimize(bytes);
    cairo_surface_destroy(out);
  }
  if (bytes == 0) state.SkipWithError("nothing encoded");
}

BENCHMARK(BM_EditorTurnCropEncode)->Repetitions(bench::kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCairoLibjpeg)->Repetitions(bench::kRepetitions)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv);
  bench::stayOnThisCpu();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("photo editor: turn, crop and encode 4000x3000", reporter.median("BM_EditorTurnCropEncode"),
                     reporter.median("BM_DirectCairoLibjpeg"), "ms", 1.3);
  benchmark::Shutdown();
  return 0;
}
