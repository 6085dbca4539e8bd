/*
 * Turns colours into hex text and back one channel at a time, as fractions of 255; alpha is 1 on
 * reading and left out on writing.
 */
#include "Toolkit/ColorAdditions.h"

#include "Platform/Base/Format.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int pairAt(std::string_view hex, std::size_t at) {
  if (hex.size() < at + 2) return 0;
  const int high = hexDigit(hex[at]), low = hexDigit(hex[at + 1]);
  return high < 0 || low < 0 ? 0 : high * 16 + low;
}

}  // namespace

gfx::Color ColorAdditions::hexChangeFloat(std::string_view hex) {
  return gfx::Color(pairAt(hex, 0) / 255.0, pairAt(hex, 2) / 255.0, pairAt(hex, 4) / 255.0, 1.0);
}

std::string ColorAdditions::convertTohexFloat(const gfx::Color& color) {
  // The cast cuts, so 0.5 becomes 127 (0x7f); a green of 0.5 alone gives 127·256 = 32512, written
  // "7f00".
  const auto channel = [](double v) { return static_cast<long>(v * 255); };
  return base::format("%x", channel(color.r()) * 65536 + channel(color.g()) * 256 + channel(color.b()));
}
