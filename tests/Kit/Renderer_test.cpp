#include "Platform/Kit/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/CoveredLayers.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace renderer_test {
namespace {

struct Argb {
  int a, r, g, b;
};

Argb pixel(const gfx::Image& image, double xPoints, double yPoints) {
  std::uint32_t p = image.pixelAt(int(xPoints * 2), int(yPoints * 2));
  return Argb{int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

bool near(const Argb& p, int a, int r, int g, int b, int tolerance = 3) {
  return std::abs(p.a - a) <= tolerance && std::abs(p.r - r) <= tolerance &&
         std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string describe(const Argb& p) {
  return "argb(" + std::to_string(p.a) + "," + std::to_string(p.r) + "," + std::to_string(p.g) +
         "," + std::to_string(p.b) + ")";
}

std::shared_ptr<gfx::Image> solidImage(const gfx::Color& color, double w, double h) {
  gfx::ImageContext context(gfx::Size(w, h), false, 2);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, w, h));
  return context.image();
}

// One screen with the pieces a render must get right, and its pixels checked at chosen
// points. The PNG is kept in the build folder so a person can look at it.
TEST(Renderer, CompositeScreenHasTheExpectedPixels) {
  base::test::TaskEnvironment env;
  auto window = Window::create(gfx::Rect(0, 0, 320, 200));
  window->setBackgroundColor(gfx::Color::white());

  // A rounded card with a border, clipping its contents.
  auto card = View::create(gfx::Rect(20, 20, 120, 80));
  card->setBackgroundColor(gfx::Color::fromRGB255(0, 128, 255));
  card->layer().setCornerRadius(20);
  card->layer().setMasksToBounds(true);
  card->layer().setBorderWidth(4);
  card->layer().setBorderColor(gfx::Color::red());
  window->addSubview(card);
  auto inside = View::create(gfx::Rect(-10, -10, 40, 40));  // pokes out of the top left
  inside->setBackgroundColor(gfx::Color::green());
  card->addSubview(inside);

  // An image view (aspect fit, centred), a label, hidden and half-transparent views.
  auto imageView = ImageView::create(gfx::Rect(160, 20, 60, 40));
  imageView->setImage(solidImage(gfx::Color::fromRGB255(255, 200, 0), 20, 20));
  imageView->setContentMode(ContentMode::ScaleAspectFit);
  window->addSubview(imageView);

  auto label = Label::create(gfx::Rect(20, 120, 200, 30));
  label->setText("HHHH 中文");
  label->setFont(gfx::Font::boldSystemFont(24));
  window->addSubview(label);

  auto hidden = View::create(gfx::Rect(240, 20, 60, 60));
  hidden->setBackgroundColor(gfx::Color::black());
  hidden->setHidden(true);
  window->addSubview(hidden);

  auto faded = View::create(gfx::Rect(240, 100, 60, 60));
  faded->setBackgroundColor(gfx::Color::black());
  faded->setAlpha(0.5);
  window->addSubview(faded);

  // A rotated square and a shape layer triangle.
  auto turned = View::create(gfx::Rect(160, 100, 40, 40));
  turned->setBackgroundColor(gfx::Color::magenta());
  turned->setTransform(gfx::AffineTransform::makeRotation(M_PI / 4));
  window->addSubview(turned);
  auto triangle = ShapeLayer::create();
  auto path = std::make_shared<BezierPath>();
  path->moveTo({0, 0});
  path->lineTo({30, 0});
  path->lineTo({0, 30});
  path->close();
  triangle->setPath(path);
  triangle->setFillColor(gfx::Color::blue());
  triangle->setFrame(gfx::Rect(280, 170, 30, 30));
  window->layer().addSublayer(triangle);

  std::string file = std::string(::testing::TempDir()) + "/render_composite.png";
  ASSERT_TRUE(renderToPng(*window, file));
  auto image = renderToImage(*window);
  ASSERT_TRUE(image);
  EXPECT_EQ(640, image->pixelWidth());
  EXPECT_EQ(400, image->pixelHeight());

  // Window background.
  EXPECT_TRUE(near(pixel(*image, 5, 5), 255, 255, 255, 255)) << describe(pixel(*image, 5, 5));
  // The rounded corner is clipped: the window's white shows, not the card or its child.
  EXPECT_TRUE(near(pixel(*image, 21, 21), 255, 255, 255, 255)) << describe(pixel(*image, 21, 21));
  // The border on the card's left edge, in the middle of its height.
  EXPECT_TRUE(near(pixel(*image, 21.5, 60), 255, 255, 0, 0)) << describe(pixel(*image, 21.5, 60));
  // The child, inside the clip.
  EXPECT_TRUE(near(pixel(*image, 40, 40), 255, 0, 255, 0)) << describe(pixel(*image, 40, 40));
  // The card's own background.
  EXPECT_TRUE(near(pixel(*image, 100, 70), 255, 0, 128, 255)) << describe(pixel(*image, 100, 70));
  // The image: aspect fit puts a 40x40 square in the middle of 60x40.
  EXPECT_TRUE(near(pixel(*image, 190, 40), 255, 255, 200, 0)) << describe(pixel(*image, 190, 40));
  EXPECT_TRUE(near(pixel(*image, 165, 40), 255, 255, 255, 255)) << describe(pixel(*image, 165, 40));
  // Hidden views are skipped; half alpha blends black over white.
  EXPECT_TRUE(near(pixel(*image, 270, 50), 255, 255, 255, 255)) << describe(pixel(*image, 270, 50));
  EXPECT_TRUE(near(pixel(*image, 270, 130), 255, 127, 127, 127, 4)) << describe(pixel(*image, 270, 130));
  // The rotated square covers its centre and the point above it that a plain square would not.
  EXPECT_TRUE(near(pixel(*image, 180, 120), 255, 255, 0, 255));
  EXPECT_TRUE(near(pixel(*image, 180, 98), 255, 255, 0, 255)) << describe(pixel(*image, 180, 98));
  EXPECT_TRUE(near(pixel(*image, 161, 101), 255, 255, 255, 255)) << describe(pixel(*image, 161, 101));
  // The triangle fills its top-left half only.
  EXPECT_TRUE(near(pixel(*image, 283, 173), 255, 0, 0, 255)) << describe(pixel(*image, 283, 173));
  EXPECT_TRUE(near(pixel(*image, 307, 197), 255, 255, 255, 255));

  // The label's text leaves dark pixels inside its frame and none below it.
  int dark = 0, darkBelow = 0;
  for (int y = 240; y < 300; ++y) {
    for (int x = 40; x < 440; ++x) {
      if ((image->pixelAt(x, y) & 0xff) < 80) ++dark;
    }
  }
  for (int y = 302; y < 320; ++y) {
    for (int x = 40; x < 440; ++x) {
      if ((image->pixelAt(x, y) & 0xff) < 80) ++darkBelow;
    }
  }
  EXPECT_GT(dark, 200);
  EXPECT_EQ(0, darkBelow);
}

TEST(Renderer, ButtonsAndFieldsDrawTheirParts) {
  base::test::TaskEnvironment env;
  auto root = View::create(gfx::Rect(0, 0, 200, 100));
  root->setBackgroundColor(gfx::Color::white());
  auto button = Button::create(ButtonType::Custom, gfx::Rect(10, 10, 100, 40));
  button->setBackgroundImage(solidImage(gfx::Color::fromRGB255(0, 160, 0), 10, 10),
                             kControlStateNormal);
  button->setImage(solidImage(gfx::Color::red(), 16, 16), kControlStateNormal);
  button->setTitle("OK", kControlStateNormal);
  root->addSubview(button);
  auto field = TextField::create(gfx::Rect(10, 60, 180, 30));
  field->setBorderStyle(TextBorderStyle::RoundedRect);
  field->setPlaceholder("Placeholder");
  root->addSubview(field);
  root->layoutIfNeeded();

  auto image = renderToImage(*root);
  ASSERT_TRUE(image);
  // The stretched background image fills the button's corner.
  EXPECT_TRUE(near(pixel(*image, 12, 12), 255, 0, 160, 0)) << describe(pixel(*image, 12, 12));
  // The image part sits where the layout put it.
  gfx::Rect imageFrame = button->convertRectToView(button->imageView()->frame(), root.get());
  EXPECT_TRUE(near(pixel(*image, imageFrame.midX(), imageFrame.midY()), 255, 255, 0, 0));
  // The field's placeholder draws grey text inside the field.
  int grey = 0;
  for (int y = 125; y < 175; ++y) {
    for (int x = 30; x < 300; ++x) {
      std::uint32_t p = image->pixelAt(x, y);
      int r = (p >> 16) & 0xff;
      if (r < 230) ++grey;
    }
  }
  EXPECT_GT(grey, 50);
}

bool samePixels(const gfx::Image& a, const gfx::Image& b) {
  if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return false;
  for (int y = 0; y < a.pixelHeight(); ++y) {
    for (int x = 0; x < a.pixelWidth(); ++x) {
      if (a.pixelAt(x, y) != b.pixelAt(x, y)) return false;
    }
  }
  return true;
}

// Labels keep their text layout (and its shaped lines) between frames: a frame drawn again
// must show exactly what a fresh label would, before and after the text or font changes, and
// also at another scale.
TEST(Renderer, KeptTextDrawsLikeFreshText) {
  base::test::TaskEnvironment env;
  auto fresh = [](const std::string& text, double size, double width) {
    auto root = View::create(gfx::Rect(0, 0, 160, 40));
    root->setBackgroundColor(gfx::Color::white());
    auto label = Label::create(gfx::Rect(4, 4, width, 30));
    label->setFont(gfx::Font::systemFont(size));
    label->setText(text);
    root->addSubview(label);
    return std::make_pair(root, label);
  };
  auto [root, label] = fresh("第1条 message text", 14, 150);
  auto first = renderToImage(*root);
  auto again = renderToImage(*root);
  ASSERT_TRUE(first && again);
  EXPECT_TRUE(samePixels(*first, *again));
  EXPECT_TRUE(samePixels(*renderToImage(*root, 1), *renderToImage(*fresh("第1条 message text", 14, 150).first, 1)));

  label->setText("第2条 other words");
  auto changed = renderToImage(*root);
  EXPECT_FALSE(samePixels(*first, *changed));
  EXPECT_TRUE(samePixels(*changed, *renderToImage(*fresh("第2条 other words", 14, 150).first)));

  label->setFont(gfx::Font::systemFont(17));
  EXPECT_TRUE(samePixels(*renderToImage(*root), *renderToImage(*fresh("第2条 other words", 17, 150).first)));

  label->setFrame(gfx::Rect(4, 4, 60, 30));  // now cut short
  EXPECT_TRUE(samePixels(*renderToImage(*root), *renderToImage(*fresh("第2条 other words", 17, 60).first)));
}

// A view that counts its drawings and draws a stripe that shows where it was drawn. Clipped to
// its bounds unless `spills`, when the stripe runs 10 points past its right edge.
class Probe : public View {
 public:
  explicit Probe(bool spills = false) : View(gfx::Rect(10, 10, 20, 20)), spills_(spills) {
    setBackgroundColor(gfx::Color::blue());
    setClipsToBounds(!spills);
  }
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override {
    (void)rect;
    ++draws;
    context.setFillColor(gfx::Color::red());
    context.fillRect(gfx::Rect(5, 0, spills_ ? 25 : 10, 20));
  }
  int draws = 0;

 private:
  bool spills_;
};

std::shared_ptr<View> solid(const gfx::Rect& frame, const gfx::Color& color = gfx::Color::green()) {
  auto view = View::create(frame);
  view->setBackgroundColor(color);
  return view;
}

// Layers that later opaque layers cover completely are left out, and nothing else: every case
// draws exactly the pixels of drawing everything. The probe sits at (10, 10, 20, 20) on an
// opaque root; each case adds what may cover it.
TEST(Renderer, CoveredLayersAreLeftOutWithoutChangingAPixel) {
  base::test::TaskEnvironment env;
  using Build = std::function<void(View& root, const std::shared_ptr<Probe>& probe)>;
  const gfx::Rect over(10, 10, 20, 20);
  const struct {
    const char* name;
    bool spills;
    Build build;
    bool leftOut;
    bool backgroundHidden = false;  // the probe is drawn, its blue is painted over whole
  } cases[] = {
      {"opaque sibling drawn later, exactly over", false,
       [&](View& root, auto) { root.addSubview(solid(over)); }, true},
      {"opaque sibling over a part", false,
       [&](View& root, auto) { root.addSubview(solid(over.offsetBy(4, 0))); }, false},
      {"translucent colour", false,
       [&](View& root, auto) { root.addSubview(solid(over, gfx::Color(0, 1, 0, 0.5))); }, false},
      {"opacity below one", false,
       [&](View& root, auto) {
         auto cover = solid(over);
         cover->setAlpha(0.99);
         root.addSubview(cover);
       },
       false},
      {"rounded corners of the same size", false,
       [&](View& root, auto) {
         auto cover = solid(over);
         cover->layer().setCornerRadius(4);
         root.addSubview(cover);
       },
       false},
      {"rounded corners with room around", false,
       [&](View& root, auto) {
         auto cover = solid(over.insetBy(-4, -4));
         cover->layer().setCornerRadius(4);
         root.addSubview(cover);
       },
       true},
      {"rotated cover", false,
       [&](View& root, auto) {
         auto cover = solid(gfx::Rect(-20, -20, 100, 100));
         cover->setTransform(gfx::AffineTransform::makeRotation(0.3));
         root.addSubview(cover);
       },
       false},
      {"scaled cover", false,
       [&](View& root, auto) {
         auto cover = solid(over.insetBy(5, 5));
         cover->setTransform(gfx::AffineTransform::makeScale(2, 2));
         root.addSubview(cover);
       },
       true},
      {"rotated probe under a cover of its turned area", false,
       [&](View& root, const std::shared_ptr<Probe>& probe) {
         probe->setTransform(gfx::AffineTransform::makeRotation(0.5));
         root.addSubview(solid(over.insetBy(-6, -6)));
       },
       true},
      {"fractional edges", false,
       [&](View& root, auto) { root.addSubview(solid(over.offsetBy(-0.25, 0))); }, false},
      {"hidden cover", false,
       [&](View& root, auto) {
         auto cover = solid(over);
         cover->setHidden(true);
         root.addSubview(cover);
       },
       false},
      {"pattern background", false,
       [&](View& root, auto) {
         root.addSubview(solid(over, gfx::Color::patternImage(solidImage(gfx::Color::green(), 4, 4))));
       },
       false},
      {"masked cover", false,
       [&](View& root, auto) {
         auto cover = solid(over);
         auto mask = Layer::create();
         mask->setFrame(gfx::Rect(0, 0, 10, 20));
         mask->setBackgroundColor(gfx::Color::black());
         cover->layer().setMask(mask);
         root.addSubview(cover);
       },
       false},
      {"cover drawn before the probe", false,
       [&](View& root, const std::shared_ptr<Probe>& probe) {
         root.insertSubview(solid(over), 0);
         (void)probe;
       },
       false},
      {"cover deep in a later sibling's subtree", false,
       [&](View& root, auto) {
         auto holder = View::create(gfx::Rect(0, 0, 60, 60));
         holder->addSubview(solid(over));
         root.addSubview(holder);
       },
       true},
      {"cover in a translucent later subtree", false,
       [&](View& root, auto) {
         auto holder = View::create(gfx::Rect(0, 0, 60, 60));
         holder->setAlpha(0.5);
         holder->addSubview(solid(over));
         root.addSubview(holder);
       },
       false},
      {"cover cut by its parent's clip", false,
       [&](View& root, auto) {
         auto holder = View::create(gfx::Rect(0, 0, 60, 20));
         holder->setClipsToBounds(true);
         holder->addSubview(solid(over));
         root.addSubview(holder);
       },
       false},
      {"the probe's own child covers it", false,
       [&](View&, const std::shared_ptr<Probe>& probe) {
         probe->addSubview(solid(gfx::Rect(0, 0, 20, 20)));
       },
       false, true},
      {"probe deep in an earlier sibling, cover a later sibling", false,
       [&](View& root, const std::shared_ptr<Probe>& probe) {
         auto holder = View::create(gfx::Rect(0, 0, 60, 60));
         root.insertSubview(holder, 0);
         holder->addSubview(probe);
         root.addSubview(solid(over));
       },
       true},
      {"probe outside its parent's clip", false,
       [&](View& root, const std::shared_ptr<Probe>& probe) {
         auto holder = View::create(gfx::Rect(0, 0, 60, 5));
         holder->setClipsToBounds(true);
         root.insertSubview(holder, 0);
         holder->addSubview(probe);
       },
       true},
      {"own drawing past its bounds", true,
       [&](View& root, auto) { root.addSubview(solid(over)); }, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = solid(gfx::Rect(0, 0, 60, 60), gfx::Color::white());
    auto probe = base::make<Probe>(c.spills);
    root->addSubview(probe);
    c.build(*root, probe);
    Renderer::setSkipsCoveredLayers(false);
    auto everything = renderToImage(*root);
    Renderer::setSkipsCoveredLayers(true);
    const int before = probe->draws;
    auto skipping = renderToImage(*root);
    ASSERT_TRUE(everything && skipping);
    EXPECT_TRUE(samePixels(*everything, *skipping));
    EXPECT_EQ(c.leftOut, probe->draws == before);
    auto found = CoveredLayers::find(root->layer(), root.get(), gfx::AffineTransform::makeScale(2, 2),
                                     gfx::Rect(0, 0, 120, 120), true);
    if (!c.leftOut) {
      EXPECT_EQ(c.backgroundHidden, found.hidesBackground(probe->layer()));
    }
  }
}

// A picture of the app's own that a cover hides is not even decoded; the pictures shown are
// decoded (side by side) and drawn as pictures decoded when loaded are.
TEST(Renderer, APictureUnderACoverIsNeverDecoded) {
  base::test::TaskEnvironment env;
  gfx::Image::clearNamedCache();
  const std::string resources = gfx::Image::resourcesDirectory() + "/";
  auto screen = [&](bool named) {
    auto load = [&](const char* name, const char* file) {
      return named ? gfx::Image::named(name) : gfx::Image::fromFile(resources + file);
    };
    auto root = View::create(gfx::Rect(0, 0, 320, 568));
    root->addSubview(ImageView::create(load("Default-568h", "Default-568h@2x.png")));
    root->addSubview(solid(root->bounds(), gfx::Color::white()));
    for (const auto& [name, file] : {std::pair{"navibar_back", "navibar_back@2x.png"},
                                     std::pair{"delete_button.png", "delete_button@2x.png"}}) {
      auto shown = ImageView::create(load(name, file));
      shown->setCenter(gfx::Point(160, root->subviews().size() * 40.0));
      root->addSubview(shown);
    }
    return root;
  };
  auto root = screen(true);
  auto picture = static_cast<ImageView&>(*root->subviews()[0]).image();
  ASSERT_TRUE(picture);
  auto drawn = renderToImage(*root);
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(picture->isDecoded());
  for (std::size_t i : {2u, 3u}) {
    auto shown = static_cast<ImageView&>(*root->subviews()[i]).image();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isDecoded());
  }
  EXPECT_TRUE(samePixels(*drawn, *renderToImage(*screen(false))));

  root->subviews()[1]->setFrame(gfx::Rect(0, 0, 320, 100));
  auto uncovered = renderToImage(*root);
  EXPECT_TRUE(picture->isDecoded());
  EXPECT_EQ(picture->pixelAt(300, 600), uncovered->pixelAt(300, 600));
}

// A screen whose opaque background lays a colour over every pixel is drawn into a bitmap that
// is not cleared first; any other is drawn on a cleared one. With the unset bitmaps marked,
// every case must give exactly the pixels of a drawing on a cleared bitmap: a pixel left as
// found would show the mark.
TEST(Renderer, AScreenDrawnOnAnUnclearedBitmapHasTheClearedOnesPixels) {
  base::test::TaskEnvironment env;
  const struct {
    const char* name;
    gfx::Size size;
    double scale;
    std::function<void(View& root)> build;
  } cases[] = {
      {"opaque background", gfx::Size(60, 40), 2, [](View&) {}},
      {"opaque background, at scale 3", gfx::Size(60, 40), 3, [](View&) {}},
      {"bounds ending inside a pixel", gfx::Size(60.25, 40), 2, [](View&) {}},
      {"bounds ending inside a pixel at scale 3", gfx::Size(60, 33.4), 3, [](View&) {}},
      {"translucent background", gfx::Size(60, 40), 2,
       [](View& root) { root.setBackgroundColor(gfx::Color(1, 0, 0, 0.5)); }},
      {"clear background", gfx::Size(60, 40), 2,
       [](View& root) { root.setBackgroundColor(gfx::Color::clear()); }},
      {"rounded corners", gfx::Size(60, 40), 2, [](View& root) { root.layer().setCornerRadius(8); }},
      {"opacity below one", gfx::Size(60, 40), 2, [](View& root) { root.setAlpha(0.5); }},
      {"hidden", gfx::Size(60, 40), 2, [](View& root) { root.setHidden(true); }},
      {"masked", gfx::Size(60, 40), 2,
       [](View& root) {
         auto mask = Layer::create();
         mask->setFrame(gfx::Rect(5, 5, 30, 20));
         mask->setBackgroundColor(gfx::Color::black());
         root.layer().setMask(mask);
       }},
      {"background covered whole by a subview", gfx::Size(60, 40), 2,
       [](View& root) { root.addSubview(solid(gfx::Rect(0, 0, 60, 40))); }},
      {"subviews half off the screen", gfx::Size(60, 40), 2,
       [](View& root) {
         root.addSubview(solid(gfx::Rect(-10, -10, 30, 30), gfx::Color(0, 0, 1, 0.5)));
         root.addSubview(solid(gfx::Rect(40.3, 20.7, 30, 30)));
       }},
  };
  gfx::ImageContext::setMarksUnsetPixels(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = View::create(gfx::Rect(gfx::Point(0, 0), c.size));
    root->setBackgroundColor(gfx::Color::white());
    c.build(*root);
    gfx::ImageContext cleared(c.size, gfx::ImageContext::Start::Transparent, c.scale);
    Renderer::drawView(*root, cleared);
    auto expected = cleared.takeImage();
    auto drawn = renderToImage(*root, c.scale);
    ASSERT_TRUE(drawn && expected);
    ASSERT_EQ(expected->pixelWidth(), drawn->pixelWidth());
    ASSERT_EQ(expected->pixelHeight(), drawn->pixelHeight());
    int differing = 0;
    for (int y = 0; y < drawn->pixelHeight(); ++y) {
      for (int x = 0; x < drawn->pixelWidth(); ++x) differing += drawn->pixelAt(x, y) != expected->pixelAt(x, y);
    }
    EXPECT_EQ(0, differing);
  }
  // The mark is there to be seen: an unset bitmap nothing drew on shows it.
  gfx::ImageContext unset(gfx::Size(4, 4), gfx::ImageContext::Start::Unset, 2);
  EXPECT_EQ(0xA5A5A5A5u, unset.takeImage()->pixelAt(3, 3));
  gfx::ImageContext::setMarksUnsetPixels(false);
}

// A shadow falls under what its layer draws: a clear box holding a smaller rounded ground casts
// the ground's shadow, not its own square bounds; the shadow's edge is soft by its radius; and
// it fades with the box, as a toast's box fading in and out.
TEST(Renderer, AShadowFallsUnderWhatTheLayerDrawsSoftlyAndFadesWithIt) {
  auto shadowed = [](double opacity) {
    auto window = Window::create(gfx::Rect(0, 0, 200, 100));
    window->setBackgroundColor(gfx::Color::white());
    auto box = View::create(gfx::Rect(40, 30, 100, 30));
    box->layer().setShadowColor(gfx::Color::black());
    box->layer().setShadowOffset(gfx::Size(3, 3));
    box->layer().setShadowOpacity(1);
    box->layer().setShadowRadius(3);
    box->setAlpha(opacity);
    auto ground = View::create(gfx::Rect(0, 0, 50, 30));
    ground->setBackgroundColor(gfx::Color::black());
    ground->layer().setCornerRadius(3);
    box->addSubview(ground);
    window->addSubview(box);
    return renderToImage(*window);
  };
  auto image = shadowed(1);
  ASSERT_TRUE(image);
  // Right of the ground, inside the box: nothing casts a shadow there.
  EXPECT_TRUE(near(pixel(*image, 40 + 80, 30 + 15), 255, 255, 255, 255)) << describe(pixel(*image, 120, 45));
  // Just past the shadow's lower edge (the ground's bottom moved down 3 points): the blur's spill.
  const Argb spill = pixel(*image, 40 + 25, 30 + 33.5);
  EXPECT_LT(spill.r, 235) << describe(spill);
  EXPECT_GT(spill.r, 20) << describe(spill);
  // Where only the shadow lies (right of the ground, within the offset), half the box's opacity
  // leaves half the shadow's darkness.
  const Argb full = pixel(*image, 40 + 51.5, 30 + 15);
  ASSERT_LT(full.r, 200) << describe(full);
  auto faded = shadowed(0.5);
  ASSERT_TRUE(faded);
  const Argb half = pixel(*faded, 40 + 51.5, 30 + 15);
  EXPECT_NEAR(255 - half.r, (255 - full.r) / 2.0, 8) << describe(full) << " " << describe(half);
}

TEST(Renderer, NothingToDrawIsANullImage) {
  auto empty = View::create(gfx::Rect(0, 0, 0, 10));
  EXPECT_EQ(nullptr, renderToImage(*empty));
  EXPECT_FALSE(renderToPng(*empty, std::string(::testing::TempDir()) + "/none.png"));
}

}  // namespace
}  // namespace renderer_test
}  // namespace ui
