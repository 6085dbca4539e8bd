#include "Platform/Graphics/FilterPixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {

std::uint8_t filterChannelByte(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

FilterPixels FilterPixels::from(const Image& image) {
  const auto& store = image.pixels();
  if (!store) return {};
  cairo_surface_t* surface = store->surface();
  if (!surface) return {};
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || w <= 0 || h <= 0) return {};
  FilterPixels out(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const float a = static_cast<float>(p >> 24) / 255.0f;
      FilterColor& c = out.at(x, y);
      c.a = a;
      if (a > 0) {
        c.r = std::min(1.0f, static_cast<float>((p >> 16) & 0xff) / 255.0f / a);
        c.g = std::min(1.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f / a);
        c.b = std::min(1.0f, static_cast<float>(p & 0xff) / 255.0f / a);
      }
    }
  }
  return out;
}

std::shared_ptr<Image> FilterPixels::toImage() const {
  if (empty()) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const FilterColor& c = colors[static_cast<std::size_t>(y) * width + x];
      const float a = std::clamp(c.a, 0.0f, 1.0f);
      row[x] = (static_cast<std::uint32_t>(filterChannelByte(a)) << 24) |
               (static_cast<std::uint32_t>(filterChannelByte(c.r * a)) << 16) |
               (static_cast<std::uint32_t>(filterChannelByte(c.g * a)) << 8) | filterChannelByte(c.b * a);
    }
  }
  cairo_surface_mark_dirty(surface);
  auto pixels = Image::Pixels::adopt(surface);
  if (!pixels) return nullptr;
  return base::make<Image>(std::move(pixels), 1.0);
}

const FilterColor& FilterPixels::clamped(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return colors[static_cast<std::size_t>(y) * width + x];
}

FilterColor FilterPixels::sample(float u, float v) const {
  const float fx = u * static_cast<float>(width) - 0.5f;
  const float fy = v * static_cast<float>(height) - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const FilterColor& c00 = clamped(x0, y0);
  const FilterColor& c10 = clamped(x0 + 1, y0);
  const FilterColor& c01 = clamped(x0, y0 + 1);
  const FilterColor& c11 = clamped(x0 + 1, y0 + 1);
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
          mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
}

}  // namespace gfx
