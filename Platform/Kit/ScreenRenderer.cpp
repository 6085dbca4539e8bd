#include "Platform/Kit/ScreenRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {

// Above this many separate areas, one bounding area is cheaper to draw than many clips.
constexpr std::size_t kMaxDamageRects = 16;

// What a layer looked like when it was last drawn.
struct Drawn {
  std::weak_ptr<base::Object> layer;
  gfx::Rect area;                  // screen points
  const Layer* parent = nullptr;
  std::vector<const Layer*> children;  // in drawing order
  std::uint64_t drawingSerial = 0;
  std::uint64_t subtreeSerial = 0;
  std::uint64_t visit = 0;
};

// The screen area a layer's own drawing may cover: its transformed bounds, its shadow,
// and a point around for antialiased edges.
gfx::Rect areaOf(const Layer& layer, const gfx::AffineTransform& toScreen) {
  gfx::Rect bounds = layer.bounds();
  // A shape layer's path may reach past its bounds (often it has none).
  if (auto* shape = dynamic_cast<const ShapeLayer*>(&layer); shape && shape->path()) {
    double stroke = shape->lineWidth() / 2;
    gfx::Rect path = shape->path()->bounds().insetBy(-stroke, -stroke);
    bounds = bounds.isEmpty() ? path : bounds.unionWith(path);
  }
  gfx::Rect area = toScreen.apply(bounds);
  if (layer.shadowOpacity() > 0 && !layer.shadowColor().isClear()) {
    // Moved by its offset and spread by its blur (three sigmas of half its radius).
    const gfx::Size offset = layer.shadowOffset();
    const double spread = 1.5 * layer.shadowRadius();
    area = area.unionWith(toScreen.apply(bounds.offsetBy(offset.width, offset.height).insetBy(-spread, -spread)));
  }
  return area.insetBy(-1, -1);
}

// The children that changed their stacking among the ones drawn both times: all but a longest
// run that kept its order. Children that came or went are damaged as such.
std::unordered_set<const Layer*> restacked(const std::vector<const Layer*>& before,
                                           const std::vector<const Layer*>& now) {
  std::unordered_set<const Layer*> moved;
  if (before.empty() || before == now) return moved;
  std::unordered_map<const Layer*, std::size_t> was;
  for (std::size_t i = 0; i < before.size(); ++i) was.emplace(before[i], i);
  std::vector<const Layer*> common;
  std::vector<std::size_t> place;
  for (const Layer* child : now) {
    auto it = was.find(child);
    if (it == was.end()) continue;
    common.push_back(child);
    place.push_back(it->second);
  }
  // Longest increasing run of former places (patience sorting with back links).
  std::vector<std::size_t> tails, link(place.size(), SIZE_MAX);
  for (std::size_t i = 0; i < place.size(); ++i) {
    auto pos = std::lower_bound(tails.begin(), tails.end(), i, [&](std::size_t a, std::size_t b) {
      return place[a] < place[b];
    });
    if (pos != tails.begin()) link[i] = *(pos - 1);
    if (pos == tails.end()) {
      tails.push_back(i);
    } else {
      *pos = i;
    }
  }
  std::vector<bool> kept(place.size(), false);
  for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = link[i]) kept[i] = true;
  for (std::size_t i = 0; i < common.size(); ++i) {
    if (!kept[i]) moved.insert(common[i]);
  }
  return moved;
}

// The keys as Keyboard::keys() lays them out: characters and the space bar white, the keys
// that act (shift, delete, the page keys, return) grey as on a phone, shift white while on.
void drawKeyboard(gfx::GraphicsContext& ctx, const gfx::Rect& frame) {
  ctx.setFillColor(gfx::Color(0.82, 0.84, 0.87, 1));
  ctx.fillRect(frame);
  const bool pad = Keyboard::shared().layout() != Keyboard::Layout::Letters;
  const gfx::Font big = gfx::Font::systemFont(pad ? 24 : 20);
  const gfx::Font small = gfx::Font::systemFont(15);
  for (const auto& key : Keyboard::shared().keys()) {
    using Action = Keyboard::Key::Action;
    const bool character = key.action == Action::Type || key.action == Action::Space;
    ctx.beginPath();
    ctx.addRoundedRect(key.frame, 5);
    ctx.setFillColor(character || key.lit ? gfx::Color::white() : gfx::Color(0.67, 0.70, 0.74, 1));
    ctx.fillPath();
    if (key.label.empty()) continue;
    // Words (空格, 换行, 123, ABC, #+=) in a smaller type than the characters they stand beside.
    const bool word = key.action == Action::Space || key.action == Action::Return || key.action == Action::Page;
    const gfx::Font& font = word ? small : big;
    ctx.drawText(key.label, key.frame.insetBy(0, (key.frame.height() - font.lineHeight()) / 2), font,
                 gfx::Color::black(), gfx::TextAlignment::Center);
  }
}

// True when a window's own background paints every pixel of `screen` opaque, so that nothing
// drawn there before can show through: a solid colour of full alpha, square corners, full
// opacity, no mask, and a frame holding the screen, placed without rotation or scale.
bool paintsWholeScreen(const Window& window, const gfx::Rect& screen) {
  const Layer& layer = window.layer();
  if (!Renderer::paintsItsBoundsOpaque(layer)) return false;
  const gfx::AffineTransform t = layer.transformToSuperlayer();
  if (t.a != 1 || t.b != 0 || t.c != 0 || t.d != 1) return false;
  const gfx::Rect frame = t.apply(layer.bounds());
  return frame.minX() <= screen.minX() && frame.minY() <= screen.minY() &&
         frame.maxX() >= screen.maxX() && frame.maxY() >= screen.maxY();
}

}  // namespace

// The pixels are new memory that the system hands out page by page as it is first written.
// A worker writes them once (with the zeros they hold) while the launch goes on, so that the
// first frame does not take those page faults on the drawing thread; whoever touches the pixels
// first waits for it, or does it, when the worker has not begun.
struct FirstTouch {
  std::once_flag once;
  cairo_surface_t* surface = nullptr;  // one reference

  explicit FirstTouch(cairo_surface_t* s) : surface(cairo_surface_reference(s)) {}
  ~FirstTouch() { cairo_surface_destroy(surface); }
  void run() {
    std::call_once(once, [this] {
      unsigned char* data = cairo_image_surface_get_data(surface);
      const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                                static_cast<std::size_t>(cairo_image_surface_get_height(surface));
      if (data) std::memset(data, 0, bytes);
    });
  }
};

struct ScreenRenderer::State {
  std::shared_ptr<FirstTouch> firstTouch;
  std::unique_ptr<gfx::ImageContext> context;
  cairo_surface_t* surface = nullptr;  // the context's target
  std::unordered_map<const Layer*, Drawn> drawn;
  std::vector<const Layer*> windows;  // the window layers, in drawing order
  std::uint64_t visit = 0;
  bool everything = true;         // the next frame draws the whole screen
  std::vector<gfx::Rect> held;    // the damage of a frame held back, in points
  std::shared_ptr<const gfx::Image> awaited;  // the picture a held frame waits for
  bool keyboardShown = false;
  Keyboard::Layout keyboardLayout = Keyboard::Layout::Letters;
  unsigned keyboardFace = 0;  // Keyboard::faceRevision() when the keys were drawn
};

ScreenRenderer::ScreenRenderer() : ScreenRenderer(gfx::Screen::bounds().size) {}

ScreenRenderer::ScreenRenderer(const gfx::Size& screenSize, double scale)
    : size_(screenSize), scale_(scale), state_(std::make_unique<State>()) {
  state_->context = std::make_unique<gfx::ImageContext>(size_, false, scale_);
  state_->surface = cairo_get_target(static_cast<cairo_t*>(state_->context->cairoContext()));
  state_->firstTouch = std::make_shared<FirstTouch>(state_->surface);
  base::DispatchQueue::global()->async([touch = state_->firstTouch] { touch->run(); });
}

ScreenRenderer::~ScreenRenderer() = default;

const unsigned char* ScreenRenderer::pixels() const {
  state_->firstTouch->run();
  cairo_surface_flush(state_->surface);
  return cairo_image_surface_get_data(state_->surface);
}
int ScreenRenderer::stride() const { return cairo_image_surface_get_stride(state_->surface); }
int ScreenRenderer::pixelWidth() const { return cairo_image_surface_get_width(state_->surface); }
int ScreenRenderer::pixelHeight() const { return cairo_image_surface_get_height(state_->surface); }

std::shared_ptr<gfx::Image> ScreenRenderer::image() const {
  state_->firstTouch->run();
  return state_->context->image();
}

void ScreenRenderer::invalidate() { state_->everything = true; }

void ScreenRenderer::collectDamage(std::vector<gfx::Rect>& damage) {
  State& s = *state_;
  const std::uint64_t visit = ++s.visit;
  auto touch = [&](const gfx::Rect& area) {
    if (!area.isEmpty()) damage.push_back(area);
  };

  // Depth first, in drawing order: free sublayers before subviews, as Renderer draws them.
  auto walk = [&](auto& self, const Layer& layer, const View* view, const gfx::AffineTransform& toScreen,
                  const Layer* parent, bool restackedHere, bool inheritedChange) -> void {
    if (layer.isHidden() || layer.opacity() <= 0) return;  // not visited: its areas are damaged below
    gfx::Rect area = areaOf(layer, toScreen);
    auto [it, added] = s.drawn.try_emplace(&layer);
    Drawn& d = it->second;
    bool subtreeChanged = inheritedChange;
    if (added || d.layer.expired()) {
      // New here (or a new layer where a destroyed one was): its old area, if any, goes too.
      if (!added) touch(d.area);
      touch(area);
      d.layer = const_cast<Layer&>(layer).weak_from_this();
      subtreeChanged = true;
    } else {
      bool changed = inheritedChange || restackedHere || d.drawingSerial != layer.drawingSerial() ||
                     d.parent != parent || !(d.area == area);
      if (d.subtreeSerial != layer.subtreeSerial()) {
        changed = true;
        subtreeChanged = true;
      }
      if (changed) {
        touch(d.area);
        touch(area);
      }
    }
    d.area = area;
    d.parent = parent;
    d.drawingSerial = layer.drawingSerial();
    d.subtreeSerial = layer.subtreeSerial();
    d.visit = visit;

    std::vector<const Layer*> children;
    for (const auto& sub : layer.sublayers()) children.push_back(sub.get());
    if (view) {
      for (const auto& sub : view->subviews()) children.push_back(&sub->layer());
    }
    auto moved = restacked(d.children, children);
    d.children = children;  // `d` stays valid: the map's elements never move
    for (const auto& sub : layer.sublayers()) {
      self(self, *sub, nullptr, sub->transformToSuperlayer().concat(toScreen), &layer,
           moved.count(sub.get()) > 0, subtreeChanged);
    }
    if (view) {
      for (const auto& sub : view->subviews()) {
        const Layer& subLayer = sub->layer();
        self(self, subLayer, sub.get(), subLayer.transformToSuperlayer().concat(toScreen), &layer,
             moved.count(&subLayer) > 0, subtreeChanged);
      }
    }
  };

  auto windows = Application::sharedApplication().windows();
  // The keyboard's own window draws last, above the keyboard.
  windows.push_back(Keyboard::shared().window());
  std::vector<const Layer*> windowLayers;
  for (const auto& window : windows) windowLayers.push_back(&window->layer());
  auto moved = restacked(s.windows, windowLayers);
  s.windows = windowLayers;
  for (const auto& window : windows) {
    const Layer& layer = window->layer();
    walk(walk, layer, window.get(), layer.transformToSuperlayer(), nullptr,
         moved.count(&layer) > 0, false);
  }

  // Whatever was drawn last time and not visited now has gone.
  for (auto it = s.drawn.begin(); it != s.drawn.end();) {
    if (it->second.visit != visit) {
      touch(it->second.area);
      it = s.drawn.erase(it);
    } else {
      ++it;
    }
  }

  bool keyboard = Keyboard::shared().isVisible();
  const Keyboard::Layout layout = Keyboard::shared().layout();
  const unsigned face = Keyboard::shared().faceRevision();
  if (keyboard != s.keyboardShown || (keyboard && (layout != s.keyboardLayout || face != s.keyboardFace))) {
    touch(Keyboard::shownFrame());
    s.keyboardShown = keyboard;
    s.keyboardLayout = layout;
    s.keyboardFace = face;
  }
}

const std::vector<ScreenRenderer::PixelRect>& ScreenRenderer::update() {
  damage_.clear();
  holding_ = false;
  std::vector<gfx::Rect> damage = std::move(state_->held);
  state_->held.clear();
  collectDamage(damage);
  const gfx::Rect screen(0, 0, size_.width, size_.height);
  if (state_->everything) {
    damage.assign(1, screen);
    state_->everything = false;
  }
  // Clip to the screen and snap outwards to whole pixels.
  std::vector<gfx::Rect> pixelAreas;
  for (const auto& area : damage) {
    gfx::Rect clipped = area.intersection(screen);
    if (clipped.isNull() || clipped.isEmpty()) continue;
    double x0 = std::floor(clipped.minX() * scale_), y0 = std::floor(clipped.minY() * scale_);
    double x1 = std::ceil(clipped.maxX() * scale_), y1 = std::ceil(clipped.maxY() * scale_);
    pixelAreas.emplace_back(x0, y0, x1 - x0, y1 - y0);
  }
  if (pixelAreas.empty()) return damage_;
  // Areas inside another add nothing; too many become their bounding area.
  std::sort(pixelAreas.begin(), pixelAreas.end(), [](const gfx::Rect& a, const gfx::Rect& b) {
    return a.width() * a.height() > b.width() * b.height();
  });
  std::vector<gfx::Rect> kept;
  for (const auto& area : pixelAreas) {
    bool inside = std::any_of(kept.begin(), kept.end(), [&](const gfx::Rect& k) {
      return k.minX() <= area.minX() && k.minY() <= area.minY() && k.maxX() >= area.maxX() &&
             k.maxY() >= area.maxY();
    });
    if (!inside) kept.push_back(area);
  }
  if (kept.size() > kMaxDamageRects) {
    gfx::Rect all = kept.front();
    for (const auto& area : kept) all = all.unionWith(area);
    kept.assign(1, all);
  }
  std::vector<gfx::Rect> points;
  for (const auto& area : kept) {
    damage_.push_back(PixelRect{static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                                static_cast<int>(area.width()), static_cast<int>(area.height())});
    points.emplace_back(area.minX() / scale_, area.minY() / scale_, area.width() / scale_,
                        area.height() / scale_);
  }
  if (holdsFrame(points)) {
    state_->held = std::move(points);
    damage_.clear();
    holding_ = true;
    return damage_;
  }
  draw(points);
  ++framesDrawn_;
  return damage_;
}

bool ScreenRenderer::holdsFrame(const std::vector<gfx::Rect>& damage) {
  auto drawn = [this] {
    heldSince_ = -1;
    state_->awaited.reset();
    return false;
  };
  // Most frames: nothing is being decoded anywhere.
  if (!(decodeHold_ > 0) || gfx::Image::decodesUnderWay() == 0) return drawn();
  const double now = base::Clock::monotonic();
  if (heldSince_ >= 0 && now - heldSince_ >= decodeHold_) return drawn();
  // The windows as draw() would draw them, clipped to the damage; the keyboard's own drawing
  // has no pictures.
  std::shared_ptr<const gfx::Image> picture;
  gfx::GraphicsContext& ctx = *state_->context;
  ctx.save();
  ctx.beginPath();
  for (const auto& area : damage) ctx.addRect(area);
  ctx.clip();
  auto windows = Application::sharedApplication().windows();
  windows.push_back(Keyboard::shared().window());
  for (const auto& window : windows) {
    const Layer& layer = window->layer();
    if (layer.isHidden() || layer.opacity() <= 0) continue;
    ctx.save();
    ctx.concat(layer.transformToSuperlayer());
    ctx.translate(layer.bounds().minX(), layer.bounds().minY());
    picture = Renderer::pictureBeingDecoded(*window, ctx);
    ctx.restore();
    if (picture) break;
  }
  ctx.restore();
  if (!picture) return drawn();
  if (heldSince_ < 0) heldSince_ = now;
  if (state_->awaited != picture) {
    // The loop is woken when the pixels are there: no frame painting them could be shown
    // sooner, so the limit needs no timer of its own.
    state_->awaited = picture;
    base::DispatchQueue::global()->async([picture] {
      picture->decode();
      base::MainLoop::current().wakeUp();
    });
  }
  return true;
}

void ScreenRenderer::draw(const std::vector<gfx::Rect>& damage) {
  state_->firstTouch->run();
  gfx::GraphicsContext& ctx = *state_->context;
  ctx.save();
  ctx.beginPath();
  for (const auto& area : damage) ctx.addRect(area);
  ctx.clip();
  // What was drawn before is cleared to black, unless the bottom window paints over all of it.
  const auto windows = Application::sharedApplication().windows();
  if (windows.empty() ||
      !paintsWholeScreen(*windows.front(), gfx::Rect(0, 0, size_.width, size_.height))) {
    auto* cr = static_cast<cairo_t*>(ctx.cairoContext());
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  auto drawWindow = [&ctx](const Window& window) {
    const Layer& layer = window.layer();
    if (layer.isHidden() || layer.opacity() <= 0) return;
    ctx.save();
    ctx.concat(layer.transformToSuperlayer());
    // Renderer draws a view from the top left of its bounds.
    ctx.translate(layer.bounds().minX(), layer.bounds().minY());
    Renderer::drawView(window, ctx);
    ctx.restore();
  };
  for (const auto& window : windows) drawWindow(*window);
  if (state_->keyboardShown) drawKeyboard(ctx, Keyboard::shownFrame());
  drawWindow(*Keyboard::shared().window());
  ctx.restore();
  cairo_surface_flush(state_->surface);
}

}  // namespace ui
