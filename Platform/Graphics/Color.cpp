/*
 * Turns colour components, hex text and images into Color values, and those values back into hex
 * text or pixel words. The public constructor clamps what it is given, so fromRGB255, fromWhite
 * and fromHex, which build through it, cannot leave 0..1. patternImage and withAlpha write members
 * directly and have to keep that range themselves.
 */
#include "Platform/Graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Platform/Graphics/Image.h"

namespace gfx {

namespace {

double clamp01(double v) {
  if (!(v > 0)) return 0;  // also maps NaN to 0
  return v > 1 ? 1 : v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int to255(double v) { return static_cast<int>(std::lround(clamp01(v) * 255.0)); }

}  // namespace

Color::Color(double red, double green, double blue, double alpha)
    : r_(clamp01(red)), g_(clamp01(green)), b_(clamp01(blue)), a_(clamp01(alpha)) {}

Color Color::fromRGB255(double red, double green, double blue, double alpha) {
  return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

Color Color::fromWhite(double white, double alpha) { return Color(white, white, white, alpha); }

std::optional<Color> Color::fromHex(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  // Both allowed lengths are even, so text[i + 1] in the loop stays inside the text.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255 for the six-digit form: "#ff8000" fills 255, 128, 0 and ends with alpha
  // 255 / 255.0 = 1.
  int bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return fromRGB255(bytes[0], bytes[1], bytes[2], bytes[3] / 255.0);
}

Color Color::patternImage(std::shared_ptr<const Image> image) {
  Color c;
  if (!image) return c;
  // The components stay 0, so argb32() of a pattern colour gives opaque black, not the image.
  c.a_ = 1;
  c.pattern_ = std::move(image);
  return c;
}

Color Color::withAlpha(double alpha) const {
  Color c = *this;
  c.a_ = clamp01(alpha);
  return c;
}

std::string Color::hexString() const {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", to255(r_), to255(g_), to255(b_));
  return buf;
}

std::uint32_t Color::argb32() const {
  auto premul = [this](double v) {
    // Alpha is multiplied in before the single rounding: red 1 at alpha 0.5 gives 127.5, rounded
    // to 128, the same byte as the alpha.
    return static_cast<std::uint32_t>(std::lround(clamp01(v) * a_ * 255.0));
  };
  return (static_cast<std::uint32_t>(to255(a_)) << 24) | (premul(r_) << 16) | (premul(g_) << 8) |
         premul(b_);
}

// Patterns compare by pointer, so two separate images with equal pixels make unequal colours.
bool operator==(const Color& a, const Color& b) {
  constexpr double kTolerance = 1.0 / 512.0;
  return std::fabs(a.r_ - b.r_) < kTolerance && std::fabs(a.g_ - b.g_) < kTolerance &&
         std::fabs(a.b_ - b.b_) < kTolerance && std::fabs(a.a_ - b.a_) < kTolerance &&
         a.pattern_ == b.pattern_;
}

}  // namespace gfx
