#include "Platform/Kit/ScreenRenderer.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImagePixels.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace screen_renderer_test {
namespace {

// A view that draws itself in a colour it keeps: changing it is known only through
// setNeedsDisplay(), as for any custom-drawn view.
class SwatchView : public View {
 public:
  explicit SwatchView(const gfx::Rect& frame) : View(frame) {}
  void setSwatch(const gfx::Color& color) {
    swatch_ = color;
    setNeedsDisplay();
  }
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override {
    context.setFillColor(swatch_);
    context.fillRect(rect.insetBy(4, 4));
  }

 private:
  gfx::Color swatch_ = gfx::Color(0, 0.6, 0);
};

// A small screen: a white window, a blue card with a child that hangs out of it and a badge
// over it, a swatch with a shape drawn over it, a scrolling container with one row, and a text
// field.
struct Scene {
  std::shared_ptr<Window> window = Window::create();
  std::shared_ptr<View> card = View::create(gfx::Rect(20, 40, 100, 60));
  std::shared_ptr<View> overhang = View::create(gfx::Rect(80, 40, 60, 40));
  std::shared_ptr<View> badge = View::create(gfx::Rect(100, 30, 40, 40));  // over the card
  std::shared_ptr<SwatchView> swatch = base::make<SwatchView>(gfx::Rect(200, 40, 80, 80));
  std::shared_ptr<View> container = View::create(gfx::Rect(0, 200, 320, 100));
  std::shared_ptr<View> row = View::create(gfx::Rect(10, 10, 300, 30));
  std::shared_ptr<TextField> field = TextField::create(gfx::Rect(20, 320, 280, 30));
  std::shared_ptr<Window> extra;
  // No bounds: it draws wherever its path goes.
  std::shared_ptr<ShapeLayer> shape = ShapeLayer::create();

  Scene() {
    window->setBackgroundColor(gfx::Color::white());
    card->setBackgroundColor(gfx::Color(0, 0, 1));
    overhang->setBackgroundColor(gfx::Color(1, 0.5, 0));
    container->setBackgroundColor(gfx::Color(0.9, 0.9, 0.9));
    container->setClipsToBounds(true);
    row->setBackgroundColor(gfx::Color(0.5, 0, 0.5));
    field->setBackgroundColor(gfx::Color(1, 1, 0.8));
    shape->setFillColor(gfx::Color(0, 0.5, 0.5));
    shape->setPath(BezierPath::withRect(gfx::Rect(10, 10, 30, 30)));
    swatch->layer().addSublayer(shape);
    card->addSubview(overhang);
    container->addSubview(row);
    badge->setBackgroundColor(gfx::Color(1, 0, 0.5));
    for (auto& v : std::vector<std::shared_ptr<View>>{card, badge, swatch, container, field}) {
      window->addSubview(v);
    }
    window->makeKeyAndVisible();
  }
};

// Pixel by pixel, with the first difference named.
::testing::AssertionResult samePixels(const gfx::Image& a, const gfx::Image& b) {
  if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) {
    return ::testing::AssertionFailure() << "sizes differ";
  }
  for (int y = 0; y < a.pixelHeight(); ++y) {
    for (int x = 0; x < a.pixelWidth(); ++x) {
      if (a.pixelAt(x, y) != b.pixelAt(x, y)) {
        return ::testing::AssertionFailure()
               << "first difference at pixel (" << x << ", " << y << "): " << std::hex
               << a.pixelAt(x, y) << " vs " << b.pixelAt(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

bool covers(const std::vector<ScreenRenderer::PixelRect>& damage, const gfx::Rect& points) {
  // Every pixel centre of the area lies in some damaged rect (checked on a 2-point grid).
  for (double y = points.minY() + 1; y < points.maxY(); y += 2) {
    for (double x = points.minX() + 1; x < points.maxX(); x += 2) {
      bool in = false;
      for (const auto& d : damage) {
        in = in || (x * 2 >= d.x && x * 2 < d.x + d.width && y * 2 >= d.y && y * 2 < d.y + d.height);
      }
      if (!in) return false;
    }
  }
  return true;
}

double damagedShare(const std::vector<ScreenRenderer::PixelRect>& damage, const ScreenRenderer& r) {
  double sum = 0;
  for (const auto& d : damage) sum += double(d.width) * d.height;
  return sum / (double(r.pixelWidth()) * r.pixelHeight());
}

class ScreenRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::resetForTesting();
    Keyboard::shared().resetForTesting();
  }
  void TearDown() override {
    Keyboard::shared().resetForTesting();
    Application::resetForTesting();
  }
  base::test::TaskEnvironment env_;
};

TEST_F(ScreenRendererTest, TheScreenIsTheWindowsRenderAndAnUnchangedScreenDrawsNothing) {
  Scene scene;
  ScreenRenderer screen;
  const auto& first = screen.update();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].width, 640);
  EXPECT_EQ(first[0].height, 1136);
  EXPECT_EQ(screen.stride() >= 640 * 4, true);

  // The window is opaque, so the screen is exactly the window's own render.
  auto window = renderToImage(*scene.window);
  ASSERT_TRUE(window);
  EXPECT_TRUE(samePixels(*screen.image(), *window));

  env_.runUntilIdle();
  EXPECT_TRUE(screen.update().empty());
  EXPECT_TRUE(screen.update().empty());
  EXPECT_EQ(screen.framesDrawn(), 1u);

  screen.invalidate();
  EXPECT_EQ(screen.update().size(), 1u);
  EXPECT_EQ(screen.framesDrawn(), 2u);
}

// Each change is drawn into the kept pixels through its damage only; the result must equal a
// fresh drawing of the whole screen, the damage must cover the areas that changed, and a small
// change must stay a small part of the screen.
TEST_F(ScreenRendererTest, EveryKindOfChangeRedrawsExactlyWhatAFreshFrameShows) {
  // The card and the child hanging out of it, on the screen.
  const gfx::Rect kCard(20, 40, 100, 60), kOverhang(100, 80, 60, 40);
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    std::vector<gfx::Rect> mustCover;  // points
    double maxShare;      // of the screen's pixels
  };
  const std::vector<Case> cases = {
      {"move", [](Scene& s) { s.card->setFrame(gfx::Rect(30, 110, 100, 60)); },
       {gfx::Rect(20, 40, 100, 60), gfx::Rect(30, 110, 100, 60)}, 0.1},
      {"background colour", [](Scene& s) { s.card->setBackgroundColor(gfx::Color(1, 0, 0)); },
       {gfx::Rect(20, 40, 100, 60)}, 0.1},
      {"own drawing", [](Scene& s) { s.swatch->setSwatch(gfx::Color(0.8, 0, 0)); },
       {gfx::Rect(200, 40, 80, 80)}, 0.1},
      {"hidden", [](Scene& s) { s.card->setHidden(true); }, {kCard, kOverhang}, 0.1},
      {"removed", [](Scene& s) { s.card->removeFromSuperview(); }, {kCard, kOverhang}, 0.1},
      {"destroyed", [](Scene& s) {
         s.card->removeFromSuperview();
         s.card.reset();
         s.overhang.reset();
       },
       {kCard, kOverhang}, 0.1},
      {"added", [](Scene& s) {
         auto v = View::create(gfx::Rect(150, 140, 40, 40));
         v->setBackgroundColor(gfx::Color(0, 0, 0));
         s.window->addSubview(v);
       },
       {gfx::Rect(150, 140, 40, 40)}, 0.05},
      {"free sublayer", [](Scene& s) {
         auto layer = Layer::create();
         layer->setFrame(gfx::Rect(5, 5, 20, 20));
         layer->setBackgroundColor(gfx::Color(0, 1, 1));
         s.swatch->layer().addSublayer(layer);
       },
       {gfx::Rect(205, 45, 20, 20)}, 0.05},
      // A shape layer without bounds draws wherever its path goes.
      {"shape path", [](Scene& s) { s.shape->setPath(BezierPath::withRect(gfx::Rect(-60, 50, 20, 20))); },
       {gfx::Rect(210, 50, 30, 30), gfx::Rect(140, 90, 20, 20)}, 0.1},
      // The child hanging outside its parent fades with it.
      {"parent alpha", [](Scene& s) { s.card->setAlpha(0.5); }, {kCard, kOverhang}, 0.1},
      {"scroll", [](Scene& s) { s.container->setBounds(gfx::Rect(0, 15, 320, 100)); },
       {gfx::Rect(0, 200, 320, 100)}, 0.25},
      // Nothing moves, but the card now covers the badge.
      {"stacking", [](Scene& s) { s.window->bringSubviewToFront(s.card.get()); }, {kCard}, 0.1},
      {"window on top", [](Scene& s) {
         auto alert = Window::create(gfx::Rect(40, 150, 240, 120));
         alert->setWindowLevel(kWindowLevelAlert);
         alert->setBackgroundColor(gfx::Color(0.2, 0.2, 0.2));
         s.extra = alert;  // the application lists windows weakly
         Application::sharedApplication().setWindowVisible(alert, true);
       },
       {gfx::Rect(40, 150, 240, 120)}, 0.2},
      {"keyboard", [](Scene& s) { s.field->becomeFirstResponder(); },
       {Keyboard::shownFrame()}, 0.5},
      // What the window no longer paints shows the black behind it.
      {"window background cleared", [](Scene& s) { s.window->setBackgroundColor(gfx::Color::clear()); },
       {gfx::Rect(0, 0, 320, 568)}, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Application::resetForTesting();
    Keyboard::shared().resetForTesting();
    Scene scene;
    ScreenRenderer screen;
    screen.update();
    env_.runUntilIdle();
    ASSERT_TRUE(screen.update().empty());

    c.change(scene);
    env_.runUntilIdle();
    auto damage = screen.update();
    ASSERT_FALSE(damage.empty());
    for (const auto& area : c.mustCover) {
      EXPECT_TRUE(covers(damage, area)) << area.minX() << "," << area.minY() << " " << area.width()
                                        << "x" << area.height();
    }
    EXPECT_LE(damagedShare(damage, screen), c.maxShare);

    ScreenRenderer fresh;
    fresh.update();
    EXPECT_TRUE(samePixels(*screen.image(), *fresh.image()));
    EXPECT_TRUE(screen.update().empty());
  }
}

// A picture whose decoding, once begun, waits until the test lets it end.
struct SlowPicture {
  std::mutex mutex;
  std::condition_variable changed;
  bool mayEnd = false;
  std::shared_ptr<gfx::Image> image;

  SlowPicture() {
    auto pixels = std::make_shared<gfx::Image::Pixels>(40, 40, [this]() -> cairo_surface_t* {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [this] { return mayEnd; });
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
      cairo_t* cr = cairo_create(s);
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      return s;
    });
    image = std::make_shared<gfx::Image>(pixels, 1.0);
  }
  void letEnd() {
    std::lock_guard<std::mutex> lock(mutex);
    mayEnd = true;
    changed.notify_all();
  }
};

// A frame that would wait for a picture a worker is decoding is held back, not drawn: the
// screen that covers the picture meanwhile is drawn at once, and once the decode ends the
// next frame shows the picture, as a fresh drawing does.
TEST_F(ScreenRendererTest, AFrameIsHeldBackWhileAPictureItPaintsIsDecodedElsewhere) {
  for (const bool coveredMeanwhile : {false, true}) {
    SCOPED_TRACE(coveredMeanwhile ? "covered meanwhile" : "shown once decoded");
    Application::resetForTesting();
    Keyboard::shared().resetForTesting();
    Scene scene;
    SlowPicture slow;
    auto pictureView = ImageView::create(gfx::Rect(150, 140, 40, 40));
    pictureView->setImage(slow.image);
    scene.window->addSubview(pictureView);
    ScreenRenderer screen;
    screen.setDecodeHold(600);  // far beyond the test: the hold must end with the decode
    base::DispatchQueue::global()->async([image = slow.image] { image->decode(); });
    ASSERT_TRUE(env_.runUntil([&] { return slow.image->isBeingDecoded(); }));

    EXPECT_TRUE(screen.update().empty());
    EXPECT_TRUE(screen.holding());
    EXPECT_EQ(screen.framesDrawn(), 0u);

    if (coveredMeanwhile) {
      auto cover = View::create(gfx::Rect(0, 0, 320, 568));
      cover->setBackgroundColor(gfx::Color(0, 0.3, 0));
      scene.window->addSubview(cover);
      const auto& damage = screen.update();  // the picture is still being decoded
      EXPECT_FALSE(screen.holding());
      ASSERT_EQ(damage.size(), 1u);
      EXPECT_EQ(damage[0].width, 640);  // the held frame's damage came along
      EXPECT_TRUE(slow.image->isBeingDecoded());
      slow.letEnd();
    } else {
      slow.letEnd();
      ASSERT_TRUE(env_.runUntil([&] { return slow.image->isDecoded(); }));
      const auto& damage = screen.update();
      EXPECT_FALSE(screen.holding());
      ASSERT_EQ(damage.size(), 1u);
      EXPECT_EQ(damage[0].width, 640);
    }
    EXPECT_EQ(screen.framesDrawn(), 1u);
    ScreenRenderer fresh;
    fresh.update();
    EXPECT_TRUE(samePixels(*screen.image(), *fresh.image()));
    ASSERT_TRUE(env_.runUntil([&] { return slow.image->isDecoded(); }));
  }
}

}  // namespace
}  // namespace screen_renderer_test
}  // namespace ui
