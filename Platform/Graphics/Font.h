#pragma once

// A font is a face name plus a point size. Every face the app asks for maps to the bundled
// WenQuanYi Micro Hei (regular or bold), loaded into a private fontconfig set so that host
// fonts never change our metrics. What that face lacks (Arabic, colour emoji, ...) comes from
// the fallback faces of the same set (DejaVu Sans, Noto Color Emoji) when they are installed;
// the bundled face stays first for everything it has. Bold is synthetic emboldening: it keeps the regular
// advances, so bold and regular text of one size measure the same.
//
// Metrics come from Pango on the bundled face, unhinted, in points. Fonts are small values
// and cheap to copy; metrics are cached per (weight, size).

#include <string>
#include <string_view>

namespace gfx {

class Font {
 public:
  // The system font at 17 points.
  Font();

  static Font systemFont(double size);
  static Font boldSystemFont(double size);
  // "Arial", "ArialMT", "Helvetica", ... all map to the bundled face; names that end in
  // "-Bold" or "Bold" (e.g. "ArialMT-Bold", "Helvetica-Bold") give the bold weight. An
  // unknown name (including a custom face that is not bundled) falls back to the system font.
  static Font fontWithName(std::string_view name, double size);

  // The family used for drawing ("WenQuanYi Micro Hei").
  static const char* familyName();
  // The bundled font file path, or empty when it is missing on this machine.
  static std::string fontFilePath();
  // True when the bundled font file was found and loaded.
  static bool isBundledFontAvailable();

  // The name asked for (or the system name).
  const std::string& name() const { return name_; }
  double pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  Font withSize(double size) const;

  // Distance from the baseline up to the top of the line box (positive).
  double ascender() const;
  // Distance from the baseline down to the bottom of the line box (negative).
  double descender() const;
  // ascender - descender: the natural line height of the face.
  double lineHeight() const;
  double capHeight() const;

  // A Pango font description string, e.g. "WenQuanYi Micro Hei Bold 15.5px"-like; for drawing.
  std::string pangoDescription() const;

  friend bool operator==(const Font& a, const Font& b) {
    return a.size_ == b.size_ && a.bold_ == b.bold_;
  }
  friend bool operator!=(const Font& a, const Font& b) { return !(a == b); }

 private:
  Font(std::string name, double size, bool bold);

  std::string name_;
  double size_ = 17;
  bool bold_ = false;
};

}  // namespace gfx
