// Draws the twelve built-in letter papers into Resources/LetterPager/default<N>/: a tiled
// ground ("_bg"), one ornament (a top band "_cell_1", a bottom band "_cell_2" or a top-left
// corner "_cell_3") and a preview ("default<N>.png"). The files are committed; run this again
// only when the papers change (built like make_placeholder_art.cpp):
//   /tmp/make_papers Resources
#include <cstdio>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"

namespace {

struct Paper {
  unsigned ground;
  unsigned ink;
  const char* ornament;  // "_cell_1", "_cell_2" or "_cell_3"
};

// Corner for 0, 1, 3, 6 and 8; bottom band for 2, 5, 9 and 10; top band for 4, 7 and 11.
constexpr Paper kPapers[] = {
    {0xfdf6e3, 0xd9a066, "_cell_3"}, {0xf3f8fd, 0x6a9fd4, "_cell_3"}, {0xfdf0f3, 0xe07a97, "_cell_2"},
    {0xf1faf1, 0x6bbf73, "_cell_3"}, {0xfffbe8, 0xe6b422, "_cell_1"}, {0xf5f0fb, 0x9b7fd1, "_cell_2"},
    {0xeefaf8, 0x3fb3a3, "_cell_3"}, {0xfdf3ec, 0xe38b4f, "_cell_1"}, {0xf6f6f6, 0x8c8c8c, "_cell_3"},
    {0xfef6f6, 0xd65c5c, "_cell_2"}, {0xf2f7ee, 0x86a95b, "_cell_2"}, {0xeef4fb, 0x4f7fbf, "_cell_1"},
};

gfx::Color colorOf(unsigned rgb) {
  return gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

bool write(gfx::ImageContext& context, const std::string& path) {
  if (context.writePng(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = std::string(argc > 1 ? argv[1] : "Resources") + "/LetterPager";
  for (int i = 0; i < 12; ++i) {
    const Paper& p = kPapers[i];
    const std::string name = "default" + std::to_string(i);
    const std::string dir = root + "/" + name;
    base::FileUtil::createDirectory(dir);
    {  // ground: the paper with one ruled line per 24 points
      gfx::ImageContext c(gfx::Size(24, 24), false, 1.0);
      c.setFillColor(colorOf(p.ground));
      c.fillRect(gfx::Rect(0, 0, 24, 24));
      c.setFillColor(colorOf(p.ink).withAlpha(0.25));
      c.fillRect(gfx::Rect(0, 23, 24, 1));
      if (!write(c, dir + "/" + name + "_bg.png")) return 1;
    }
    const std::string ornament = p.ornament;
    if (ornament == "_cell_3") {  // a quarter flower in the top-left corner
      gfx::ImageContext c(gfx::Size(90, 70), false, 1.0);
      c.setFillColor(colorOf(p.ink).withAlpha(0.8));
      c.fillEllipseInRect(gfx::Rect(-40, -40, 90, 90));
      c.setFillColor(colorOf(p.ground));
      c.fillEllipseInRect(gfx::Rect(-20, -20, 50, 50));
      if (!write(c, dir + "/" + name + ornament + ".png")) return 1;
    } else {  // a band of scallops, tiled along the edge
      gfx::ImageContext c(gfx::Size(40, 36), false, 1.0);
      c.setFillColor(colorOf(p.ink).withAlpha(0.85));
      c.fillRect(gfx::Rect(0, ornament == "_cell_1" ? 0 : 18, 40, 18));
      c.fillEllipseInRect(gfx::Rect(0, 6, 40, 24));
      if (!write(c, dir + "/" + name + ornament + ".png")) return 1;
    }
    {  // preview
      gfx::ImageContext c(gfx::Size(60, 80), false, 1.0);
      c.setFillColor(colorOf(p.ground));
      c.fillRect(gfx::Rect(0, 0, 60, 80));
      c.setFillColor(colorOf(p.ink));
      c.fillRect(gfx::Rect(0, 0, 60, 10));
      if (!write(c, dir + "/" + name + ".png")) return 1;
    }
  }
  return 0;
}
