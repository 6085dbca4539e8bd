/*
 * Moves pixels between an Image's premultiplied cairo surface and rows of float colours that
 * filters can change. from() and toImage() carry a whole frame across, while mapRows() reads,
 * shades and writes one row at a time. Both ways share filterReadRow and filterWriteRow, so the
 * division by alpha and the multiplication back match. sample() then reads a frame between its
 * pixels, with clamped() supplying the neighbours.
 */
#include "Platform/Graphics/FilterPixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {

std::uint8_t filterChannelByte(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

void filterReadRow(const std::uint32_t* row, int w, FilterColor* out) {
  for (int x = 0; x < w; ++x) {
    const std::uint32_t p = row[x];
    const float a = static_cast<float>(p >> 24) / 255.0f;
    FilterColor& c = out[x];
    c = FilterColor{0, 0, 0, a};
    // At alpha 0 no colour can be recovered and the division would be by zero, so the pixel stays
    // transparent black.
    if (a > 0) {
      // Red 64 under alpha 128 becomes 64 / 128 = 0.5. The cap holds a channel stored larger than
      // its alpha to 1.
      c.r = std::min(1.0f, static_cast<float>((p >> 16) & 0xff) / 255.0f / a);
      c.g = std::min(1.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f / a);
      c.b = std::min(1.0f, static_cast<float>(p & 0xff) / 255.0f / a);
    }
  }
}

void filterWriteRow(const FilterColor* in, int w, std::uint32_t* row) {
  for (int x = 0; x < w; ++x) {
    const FilterColor& c = in[x];
    // Clamped before it multiplies the colours, so they are scaled by the alpha that is stored.
    // Red 0.5 at alpha 128 / 255 goes back to byte 64.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    row[x] = (static_cast<std::uint32_t>(filterChannelByte(a)) << 24) |
             (static_cast<std::uint32_t>(filterChannelByte(c.r * a)) << 16) |
             (static_cast<std::uint32_t>(filterChannelByte(c.g * a)) << 8) | filterChannelByte(c.b * a);
  }
}

// A plain view of a cairo surface: copying or dropping it neither references nor destroys the
// surface. A null surface member marks failure, and callers test that before touching the rows.
struct FilterSurfaceRows {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0, stride = 0;
  unsigned char* data = nullptr;
  std::uint32_t* row(int y) const {
    // The stride is in bytes and may be more than width × 4, so it is applied to the byte pointer
    // before the cast.
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
  }
};

// The stored pixels of an image, flushed for reading; no surface when it has none.
FilterSurfaceRows filterRowsOf(const Image& image) {
  FilterSurfaceRows rows;
  const auto& store = image.pixels();
  if (!store) return rows;
  cairo_surface_t* surface = store->surface();
  if (!surface) return rows;
  cairo_surface_flush(surface);
  rows.width = cairo_image_surface_get_width(surface);
  rows.height = cairo_image_surface_get_height(surface);
  rows.stride = cairo_image_surface_get_stride(surface);
  rows.data = cairo_image_surface_get_data(surface);
  // Set last, and only with data and a positive size, so testing surface alone is enough for
  // callers.
  if (rows.data && rows.width > 0 && rows.height > 0) rows.surface = surface;
  return rows;
}

FilterSurfaceRows newFilterRows(int w, int h) {
  FilterSurfaceRows rows;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // cairo reports failure through a surface in an error state, not a null pointer, so the status
  // has to be checked.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return rows;
  }
  cairo_surface_flush(surface);
  rows.surface = surface;
  rows.width = w;
  rows.height = h;
  rows.stride = cairo_image_surface_get_stride(surface);
  rows.data = cairo_image_surface_get_data(surface);
  return rows;
}

std::shared_ptr<Image> imageOfFilterRows(const FilterSurfaceRows& rows) {
  // The rows were written behind cairo's back; it must be told before it uses the surface again.
  cairo_surface_mark_dirty(rows.surface);
  auto pixels = Image::Pixels::adopt(rows.surface);
  if (!pixels) return nullptr;
  return base::make<Image>(std::move(pixels), 1.0);
}

}  // namespace

FilterPixels FilterPixels::from(const Image& image) {
  const FilterSurfaceRows in = filterRowsOf(image);
  if (!in.surface) return {};
  FilterPixels out(in.width, in.height);
  for (int y = 0; y < in.height; ++y) filterReadRow(in.row(y), in.width, &out.at(0, y));
  return out;
}

std::shared_ptr<Image> FilterPixels::toImage() const {
  // The members are public, so a caller that changes width or height must keep colors at width ×
  // height entries, which the row indexing below relies on.
  if (empty()) return nullptr;
  const FilterSurfaceRows out = newFilterRows(width, height);
  if (!out.surface) return nullptr;
  for (int y = 0; y < height; ++y)
    filterWriteRow(&colors[static_cast<std::size_t>(y) * width], width, out.row(y));
  return imageOfFilterRows(out);
}

std::shared_ptr<Image> FilterPixels::mapRows(const Image& image,
                                             const std::function<void(FilterColor*, int)>& shade) {
  const FilterSurfaceRows in = filterRowsOf(image);
  if (!in.surface) return nullptr;
  const FilterSurfaceRows out = newFilterRows(in.width, in.height);
  if (!out.surface) return nullptr;
  // One buffer serves all rows and is overwritten by each read, so shade cannot find earlier rows
  // in it.
  std::vector<FilterColor> row(static_cast<std::size_t>(in.width));
  for (int y = 0; y < in.height; ++y) {
    filterReadRow(in.row(y), in.width, row.data());
    shade(row.data(), in.width);
    filterWriteRow(row.data(), in.width, out.row(y));
  }
  return imageOfFilterRows(out);
}

// Needs a non-empty frame: with width 0 the upper bound would be -1, below the lower one, which
// std::clamp does not allow.
const FilterColor& FilterPixels::clamped(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return colors[static_cast<std::size_t>(y) * width + x];
}

FilterColor FilterPixels::sample(float u, float v) const {
  // The half shifts from pixel edges to centres: at width 4, u = 0.125 gives 0, exactly pixel 0,
  // and u = 0.5 gives 1.5, midway between pixels 1 and 2.
  const float fx = u * static_cast<float>(width) - 0.5f;
  const float fy = v * static_cast<float>(height) - 0.5f;
  // floor, not a bare cast, keeps tx in 0..1 left of the first centre: u = 0 gives fx -0.5, x0 -1
  // and tx 0.5, and clamped() turns both columns into column 0.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const FilterColor& c00 = clamped(x0, y0);
  const FilterColor& c10 = clamped(x0 + 1, y0);
  const FilterColor& c01 = clamped(x0, y0 + 1);
  const FilterColor& c11 = clamped(x0 + 1, y0 + 1);
  auto mix = [&](float a, float b, float c, float d) {
    // Blends along x within each of the two rows, then between the rows along y; the four weights
    // add up to 1.
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
          mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
}

}  // namespace gfx
