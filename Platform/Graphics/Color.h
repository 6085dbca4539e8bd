#pragma once

// An RGBA colour with components in 0..1 (not premultiplied), or a pattern colour that
// tiles an image from the origin at the image's own size, unscaled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gfx {

class Image;

class Color {
 public:
  // Transparent black (the clear colour).
  Color() = default;
  // Components are clamped to 0..1.
  Color(double red, double green, double blue, double alpha = 1.0);

  static Color fromRGBA(double red, double green, double blue, double alpha = 1.0) {
    return Color(red, green, blue, alpha);
  }
  // Components 0..255, each divided by 255 (alpha stays 0..1).
  static Color fromRGB255(double red, double green, double blue, double alpha = 1.0);
  static Color fromWhite(double white, double alpha = 1.0);
  // Hex text: "RRGGBB" or "RRGGBBAA", optionally prefixed by "#" or "0x"/"0X", case
  // insensitive, surrounding spaces ignored. Six digits give alpha 1. Anything else
  // (wrong length, non-hex digit, empty) gives nullopt.
  static std::optional<Color> fromHex(std::string_view text);
  // A colour that tiles `image`; a null image gives the clear colour.
  static Color patternImage(std::shared_ptr<const Image> image);

  static Color clear() { return Color(0, 0, 0, 0); }
  static Color black() { return Color(0, 0, 0); }
  static Color white() { return Color(1, 1, 1); }
  static Color darkGray() { return fromWhite(1.0 / 3.0); }
  // The grey of secondary text: dark enough (40% white) to read at 4.5:1 on white and on the
  // pages' light grey ground; the rest of the greys keep their thirds.
  static Color gray() { return fromWhite(0.4); }
  static Color lightGray() { return fromWhite(2.0 / 3.0); }
  static Color red() { return Color(1, 0, 0); }
  static Color green() { return Color(0, 1, 0); }
  static Color blue() { return Color(0, 0, 1); }
  static Color cyan() { return Color(0, 1, 1); }
  static Color yellow() { return Color(1, 1, 0); }
  static Color magenta() { return Color(1, 0, 1); }
  static Color orange() { return Color(1, 0.5, 0); }
  static Color purple() { return Color(0.5, 0, 0.5); }
  // The phone's brown, a shade deeper: the lists' names in it read at 4.5:1 on their pale grey.
  static Color brown() { return Color(0.582, 0.388, 0.194); }
  // The neutral grey shown under scrolled-past content.
  static Color underPage() { return fromRGB255(0x47, 0x4a, 0x51); }

  // Components 0..1 (not premultiplied).
  double r() const { return r_; }
  double g() const { return g_; }
  double b() const { return b_; }
  double a() const { return a_; }
  double alpha() const { return a_; }
  bool isPattern() const { return pattern_ != nullptr; }
  const std::shared_ptr<const Image>& pattern() const { return pattern_; }
  bool isClear() const { return !isPattern() && a_ == 0; }

  Color withAlpha(double alpha) const;
  // "rrggbb", lower case, each component rounded to 0..255 (alpha not included).
  std::string hexString() const;
  // Premultiplied ARGB32 as stored in an image pixel.
  std::uint32_t argb32() const;

  // Same components within 1/512 (less than one 8-bit step) and the same pattern image.
  friend bool operator==(const Color& a, const Color& b);
  friend bool operator!=(const Color& a, const Color& b) { return !(a == b); }

 private:
  double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
  std::shared_ptr<const Image> pattern_;
};

}  // namespace gfx
