// What the control tests share: a main loop on the mock clock, a window with a touch driver,
// renders of views to PNG files people can look at, and colour probes of those renders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "tests/UI/LookChecks.h"

namespace controls_test {

// A colour as rendered, un-premultiplied, 0..255.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool near(int R, int G, int B, int tolerance = 12) const {
    return a > 200 && std::abs(r - R) <= tolerance && std::abs(g - G) <= tolerance &&
           std::abs(b - B) <= tolerance;
  }
  bool clear() const { return a < 20; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// The pixel of a scale-2 render at a point (x, y in points).
inline Rgba probe(const gfx::Image& image, double x, double y) {
  const std::uint32_t argb = image.pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
  Rgba c;
  c.a = static_cast<int>((argb >> 24) & 0xff);
  if (c.a == 0) return c;
  c.r = static_cast<int>(((argb >> 16) & 0xff) * 255 / c.a);
  c.g = static_cast<int>(((argb >> 8) & 0xff) * 255 / c.a);
  c.b = static_cast<int>((argb & 0xff) * 255 / c.a);
  return c;
}

// The bundled picture `name`'s own colour at a point given as fractions (0..1) of its width
// and height: what a render of it shows there.
inline Rgba pictureColour(const std::string& name, double fx, double fy) {
  Rgba c;
  const gfx::ImagePtr picture = gfx::Image::named(name);
  if (!picture) return c;
  const std::uint32_t argb = picture->pixelAt(static_cast<int>(fx * (picture->pixelWidth() - 1)),
                                              static_cast<int>(fy * (picture->pixelHeight() - 1)));
  c.a = static_cast<int>((argb >> 24) & 0xff);
  if (c.a == 0) return c;
  c.r = static_cast<int>(((argb >> 16) & 0xff) * 255 / c.a);
  c.g = static_cast<int>(((argb >> 8) & 0xff) * 255 / c.a);
  c.b = static_cast<int>((argb & 0xff) * 255 / c.a);
  return c;
}

// Whether a scale-2 render shows the bundled picture `name` filling `shown` (points) at the
// point (x, y): the render's colour there is the picture's own, within `tolerance`.
inline bool showsPictureAt(const gfx::Image& image, const std::string& name, const gfx::Rect& shown, double x, double y,
                           int tolerance = 16) {
  const Rgba own = pictureColour(name, (x - shown.minX()) / shown.width(), (y - shown.minY()) / shown.height());
  return own.a > 200 && probe(image, x, y).near(own.r, own.g, own.b, tolerance);
}

// Whether any pixel of `area` (points) has the colour: text ink, a thin line.
inline bool hasInk(const gfx::Image& image, const gfx::Rect& area, int r, int g, int b,
                   int tolerance = 24) {
  for (double y = area.minY(); y < area.maxY(); y += 0.5) {
    for (double x = area.minX(); x < area.maxX(); x += 0.5) {
      if (probe(image, x, y).near(r, g, b, tolerance)) return true;
    }
  }
  return false;
}

// How far `area` of a screen (rendered at scale 2) lies from `photo` filling it as an image view
// fills its frame, cut to its shape (`squashed`: stretched to it instead): the mean difference of
// a grid of 16 x 6 cells' mean colours, 0-255. A photograph drawn whole and unsquashed where it
// belongs measures a few units; another picture, a squashed one or a bar over it, tens.
inline double differenceFromPhoto(const gfx::Image& screen, const gfx::Rect& area, const gfx::Image& photo,
                                  bool squashed = false) {
  const double pw = photo.pixelWidth(), ph = photo.pixelHeight();
  const double scale = std::max(area.width() / pw, area.height() / ph);
  const double sx = squashed ? area.width() / pw : scale, sy = squashed ? area.height() / ph : scale;
  const double left = (pw - area.width() / sx) / 2, top = (ph - area.height() / sy) / 2;
  const int columns = 16, rows = 6;
  double total = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      double on[3] = {0, 0, 0}, want[3] = {0, 0, 0};
      int n = 0;
      for (double y = area.minY() + area.height() * row / rows; y < area.minY() + area.height() * (row + 1) / rows; y += 1) {
        for (double x = area.minX() + area.width() * column / columns; x < area.minX() + area.width() * (column + 1) / columns; x += 1) {
          const Rgba s = probe(screen, x, y);
          const std::uint32_t p = photo.pixelAt(static_cast<int>(left + (x - area.minX()) / sx),
                                                static_cast<int>(top + (y - area.minY()) / sy));
          on[0] += s.r, on[1] += s.g, on[2] += s.b;
          want[0] += (p >> 16) & 0xff, want[1] += (p >> 8) & 0xff, want[2] += p & 0xff;
          ++n;
        }
      }
      if (n == 0) continue;
      for (int c = 0; c < 3; ++c) total += std::abs(on[c] - want[c]) / n;
    }
  }
  return total / (columns * rows * 3);
}

// Renders the view at scale 2 and writes it to <tmp>/tabrin-controls/<name>.png. The view is
// checked as a user would see it (LookChecks.h), its bounds standing for the screen: text that
// cannot be read on its ground, or that is cut, fails the test.
inline std::shared_ptr<gfx::Image> render(const ui::View& view, const std::string& name) {
  const std::string dir = std::string(::testing::TempDir()) + "tabrin-controls";
  base::FileUtil::createDirectory(dir);
  auto image = ui::renderToImage(view, 2);
  EXPECT_TRUE(image) << name;
  if (image) {
    EXPECT_TRUE(image->writePng(dir + "/" + name + ".png")) << name;
    lookcheck::expectFinishedLook(name, lookcheck::Scene{&view});
  }
  return image;
}

// Renders every window on screen, lowest first (an alert's overlay over the app), at scale 2,
// and writes it to <tmp>/tabrin-controls/<name>.png. The screen is checked as a user would look
// at it (LookChecks.h): text that cannot be read on its ground, or that is cut, fails the test.
inline std::shared_ptr<gfx::Image> renderScreen(const std::string& name) {
  auto image = lookcheck::composeScreen();
  const std::string dir = std::string(::testing::TempDir()) + "tabrin-controls";
  base::FileUtil::createDirectory(dir);
  EXPECT_TRUE(image) << name;
  if (image) {
    EXPECT_TRUE(image->writePng(dir + "/" + name + ".png")) << name;
    lookcheck::expectFinishedLook(name);
  }
  return image;
}

// For a bar that stays put while a list scrolls under it: the renders before and after the
// scroll agree at each of `points` (on the bar and around it).
inline void expectUnmovedPixels(const gfx::Image& before, const gfx::Image& after,
                                const std::vector<gfx::Point>& points, int tolerance = 6) {
  for (const auto& p : points) {
    const Rgba was = probe(before, p.x, p.y);
    const Rgba now = probe(after, p.x, p.y);
    EXPECT_TRUE(now.near(was.r, was.g, was.b, tolerance)) << p.x << "," << p.y << " " << was << " then " << now;
  }
}

// Each linker shows whole in the render, in front of whatever lies under it (a bar, a video, a
// picture): its top, middle and bottom as the linker itself draws them.
inline void expectLinkersDrawnWhole(const gfx::Image& image, const std::vector<const ui::View*>& linkers) {
  for (const ui::View* linker : linkers) {
    ASSERT_TRUE(linker);
    const gfx::Rect pin = linker->convertRectToView(linker->bounds(), nullptr);
    auto own = ui::renderToImage(*linker, 2);
    ASSERT_TRUE(own);
    for (const double y : {3.0, pin.height() / 2, pin.height() - 3}) {
      const Rgba want = probe(*own, pin.width() / 2, y);
      const Rgba shown = probe(image, pin.minX() + pin.width() / 2, pin.minY() + y);
      EXPECT_TRUE(shown.near(want.r, want.g, want.b, 12)) << "at " << y << ": " << shown << " not " << want;
    }
  }
}

// For a screen whose bar stays put over a scrolling list (`screen` a TabrinContainerController):
// the linkers between the bar and the panel under it hang whole across the bar's lower edge,
// drawn in front of the bar.
template <class Screen>
inline void expectLinkersWholeAcrossBar(const gfx::Image& image, const Screen& screen) {
  const auto bar = screen.tabrinNavigationBar();
  ASSERT_TRUE(bar);
  const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), nullptr);
  ASSERT_EQ(screen.barLinkers().size(), 2u);
  std::vector<const ui::View*> linkers;
  for (const auto& linker : screen.barLinkers()) {
    const gfx::Rect pin = linker->convertRectToView(linker->bounds(), nullptr);
    EXPECT_LT(pin.minY(), barRect.maxY() - 4) << "reaches up over the bar";
    EXPECT_GT(pin.maxY(), barRect.maxY() + 4) << "and down over the panel";
    linkers.push_back(linker.get());
  }
  expectLinkersDrawnWhole(image, linkers);
}

// Whether a finger at `point` (window coordinates) lands on `view` or a view inside it.
inline bool fingerReaches(ui::Window& window, const gfx::Point& point, const ui::View& view) {
  for (const ui::View* v = window.hitTest(point); v; v = v->superview()) {
    if (v == &view) return true;
  }
  return false;
}

// A flat picture of one colour (what a caller hands a control), at scale 2.
inline std::shared_ptr<gfx::Image> swatch(double w, double h, const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(w, h), false, 2.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, w, h));
  return context.image();
}

// A screen on the bus that records the results offered to it.
class RecordingScreen : public BaseViewController {
 public:
  struct Result {
    int type;
    int result;
    base::Value arg;
  };
  bool handleMessage(int type, int result, base::Value arg) override {
    results.push_back({type, result, arg});
    return true;
  }
  std::vector<Result> results;
};

// The main loop on the mock clock, a white window covering the screen and a finger.
// The shared toast as if nothing had been shown: an earlier test's box may still sit in its
// window with messages queued behind it, which would keep this test's message from showing.
inline void resetToast() {
  auto toast = TabrinToast::instance();
  toast->msgQueue().clear();
  toast->frameView().removeFromSuperview();
  toast->frameView().setAlpha(0);
  toast->msgLabel().setText("");
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    resetToast();
    window_ = ui::Window::create();
    window_->setBackgroundColor(gfx::Color::white());
    window_->makeKeyAndVisible();
    driver_ = std::make_unique<ui::TouchDriver>(window_);
  }
  void TearDown() override {
    driver_.reset();
    window_.reset();
    ui::Application::resetForTesting();
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
};

}  // namespace controls_test
