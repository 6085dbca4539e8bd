// Draws the project's flat placeholder artwork into Resources/ (PNG, "@2x" at scale 2) and
// writes Resources/asset-manifest.json with each image's natural size in points.
//
// The PNGs are committed; run this again only when the list or the sizes change:
//   ninja -C <build> tabrin_gfx
//   c++ -std=c++20 -I. tools/artwork/make_placeholder_art.cpp <build>/Platform/libtabrin_gfx.a \
//       <build>/Platform/libtabrin_base.a $(pkg-config --libs pangocairo pangoft2 fontconfig \
//       libjpeg icu-uc icu-i18n libplist-2.0 libcrypto) -lgif -o /tmp/make_art
//   /tmp/make_art Resources

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"

namespace {

struct Art {
  const char* name;
  double width;
  double height;
  unsigned rgb;   // main colour
  int shape;      // 0 rect, 1 rounded rect, 2 circle, 3 chevron, 4 plus, 5 ring
};

constexpr Art kArt[] = {
    {"common_link", 16, 16, 0x3a7bd5, 2},
    {"delete_button", 30, 30, 0xd9534f, 2},
    {"mask_View_Title", 320, 44, 0x2b2b2b, 0},
    {"TSAlertViewBackground", 284, 141, 0xf2f2f2, 1},
    {"pm_alterView", 270, 150, 0xfafafa, 1},
    {"navibar_back", 12, 21, 0xffffff, 3},
    {"Credits_add", 22, 22, 0x5cb85c, 4},
    {"space_level", 28, 14, 0xf0ad4e, 1},
    {"reportBtn", 50, 26, 0x8a8a8a, 1},
    {"space_seperateLine", 300, 1, 0xdddddd, 0},
    {"send_space_file", 44, 44, 0x5bc0de, 1},
    {"send_space_hold", 44, 44, 0x337ab7, 2},
    {"avatar_bound", 60, 60, 0xcccccc, 5},
};

gfx::Color colorOf(unsigned rgb) {
  return gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

void draw(gfx::ImageContext& c, const Art& a) {
  gfx::Rect r(0, 0, a.width, a.height);
  c.setFillColor(colorOf(a.rgb));
  c.setStrokeColor(colorOf(a.rgb));
  switch (a.shape) {
    case 0:
      c.fillRect(r);
      break;
    case 1:
      c.addRoundedRect(r, std::min(6.0, a.height / 2));
      c.fillPath();
      break;
    case 2:
      c.fillEllipseInRect(r);
      break;
    case 3:
      c.setLineWidth(2.5);
      c.beginPath();
      c.moveTo(a.width - 2, 2);
      c.lineTo(2, a.height / 2);
      c.lineTo(a.width - 2, a.height - 2);
      c.strokePath();
      break;
    case 4:
      c.fillEllipseInRect(r);
      c.setFillColor(gfx::Color::white());
      c.fillRect(gfx::Rect(a.width / 2 - 1.5, 5, 3, a.height - 10));
      c.fillRect(gfx::Rect(5, a.height / 2 - 1.5, a.width - 10, 3));
      break;
    case 5:
      c.setLineWidth(3);
      c.addEllipseInRect(r.insetBy(1.5, 1.5));
      c.strokePath();
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "Resources";
  std::string manifest = "{\n  \"images\": {\n";
  for (std::size_t i = 0; i < sizeof kArt / sizeof kArt[0]; ++i) {
    const Art& a = kArt[i];
    gfx::ImageContext context(gfx::Size(a.width, a.height), false, 2.0);
    draw(context, a);
    std::string path = dir + "/" + a.name + "@2x.png";
    if (!context.writePng(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "    \"%s\": {\"width\": %g, \"height\": %g, \"scale\": 2}%s\n",
                  a.name, a.width, a.height, i + 1 < sizeof kArt / sizeof kArt[0] ? "," : "");
    manifest += line;
  }
  manifest += "  }\n}\n";
  std::FILE* f = std::fopen((dir + "/asset-manifest.json").c_str(), "w");
  if (!f) return 1;
  std::fputs(manifest.c_str(), f);
  std::fclose(f);
  return 0;
}
