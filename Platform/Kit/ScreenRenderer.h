// ui::ScreenRenderer: the picture of the whole screen, as a desktop window shows it: every
// window the application lists (in level order, each at its frame), while a text input has
// focus the soft keyboard's area (its keys by the focused field's keyboard type), and over it
// the keyboard's own window (Keyboard::window()), drawn at `scale` pixels per point into pixels that are kept
// from one frame to the next. Windows are drawn with Renderer, so the picture of one window
// equals renderToPng() of it.
//
// Damage. update() walks the window trees (geometry only, no drawing) and compares every layer
// with what it looked like when last drawn. A layer damages its old and its new area when it
// appeared, went away (removed, hidden, fully transparent, destroyed), moved or changed size on
// the screen, changed its place among its siblings, or when its drawing serial moved; a moved
// subtree serial damages the areas of everything inside it too (Layer.h). The keyboard area is
// damaged when it shows or hides or its keys change. Only the damaged areas are cleared and
// drawn again (clipped); update() returns them, so the caller copies just those pixels to the
// screen. When nothing
// changed, nothing is drawn and the damage is empty. Animations are drawn at their model values
// (as Renderer draws them), so a running animation is no damage.
//
// Main thread only. Renderers keep what they drew to themselves, so several may draw the
// same windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Image;
}  // namespace gfx

namespace ui {

class ScreenRenderer {
 public:
  // An area of the pixels, in whole pixels.
  struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  // `screenSize` in points (ui::Screen's bounds by default).
  ScreenRenderer();
  explicit ScreenRenderer(const gfx::Size& screenSize, double scale = 2);
  ~ScreenRenderer();
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;

  // Draws what changed since the last call and returns the damaged areas (empty: the picture
  // is unchanged). The first call draws the whole screen.
  const std::vector<PixelRect>& update();
  // Forgets what was drawn: the next update() draws the whole screen.
  void invalidate();
  // A frame that would paint a picture another thread is decoding at that moment is held back
  // instead of drawn waiting for it (so the main thread goes on meanwhile, and a screen that
  // covers the picture by the next frame is shown without it ever being drawn): update() then
  // draws nothing and returns no damage, holding() is true, the damage waits for the next
  // call, and the main loop is woken when the decode ends. A frame is held back for at most
  // `seconds` in a row; 0 (the default) never holds one.
  void setDecodeHold(double seconds) { decodeHold_ = seconds; }
  // True when the last update() held its frame back.
  bool holding() const { return holding_; }

  // The pixels: premultiplied ARGB, one 32-bit word per pixel in native byte order, rows of
  // stride() bytes. Opaque: black where no window draws.
  const unsigned char* pixels() const;
  int stride() const;
  int pixelWidth() const;
  int pixelHeight() const;
  double scale() const { return scale_; }
  // A copy of the current picture.
  std::shared_ptr<gfx::Image> image() const;
  // How many update() calls drew something.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  struct State;
  void collectDamage(std::vector<gfx::Rect>& damage);
  void draw(const std::vector<gfx::Rect>& damage);
  bool holdsFrame(const std::vector<gfx::Rect>& damage);

  gfx::Size size_;
  double scale_;
  std::unique_ptr<State> state_;
  std::vector<PixelRect> damage_;
  std::uint64_t framesDrawn_ = 0;
  double decodeHold_ = 0;
  double heldSince_ = -1;  // when the frames now held back began to be, or -1
  bool holding_ = false;
};

}  // namespace ui
