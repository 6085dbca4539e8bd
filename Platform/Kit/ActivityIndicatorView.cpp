/*
 * Draws a ring of twelve spokes of rising opacity and ties the view's visibility to whether it is
 * animating. Starting, stopping and setHidesWhenStopped keep the hidden flag in step with the two
 * booleans. The drawing itself depends only on the bounds and the colour.
 */
#include "Platform/Kit/ActivityIndicatorView.h"

#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"

namespace ui {

BASE_REGISTER_CLASS(ActivityIndicatorView, View)

ActivityIndicatorView::ActivityIndicatorView()
    : ActivityIndicatorView(ActivityIndicatorStyle::White) {}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style) : style_(style) {
  setOpaque(false);
  setUserInteractionEnabled(false);
  gfx::Size s = sizeThatFits(gfx::Size());
  setFrame(gfx::Rect(gfx::Point(), s));
  // Matches the initial state, which is not animating with hidesWhenStopped_ on; startAnimating
  // reveals the view.
  setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorStyle style) {
  return base::make<ActivityIndicatorView>(style);
}

// Changes the look only. The frame keeps its size, and sizeThatFits reports the side for the new
// style.
void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  setNeedsDisplay();
}

gfx::Color ActivityIndicatorView::color() const {
  // An explicit colour wins over the style, also after a later setStyle.
  if (color_) return *color_;
  return style_ == ActivityIndicatorStyle::Gray ? gfx::Color::fromWhite(0.5) : gfx::Color::white();
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  if (hidesWhenStopped_) setHidden(false);
  setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
  setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
  hidesWhenStopped_ = on;
  // While animating only the flag changes, and it takes effect at stopAnimating. When stopped,
  // turning it off shows the view at once.
  if (!animating_) setHidden(on);
}

gfx::Size ActivityIndicatorView::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  double side = style_ == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
  return gfx::Size(side, side);
}

void ActivityIndicatorView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  gfx::Rect b = bounds();
  double r = std::min(b.width(), b.height()) / 2;
  gfx::Color c = color();
  // For a 20 x 20 view r is 10: lines are 2 wide and run from 5 to 9 from the centre. The round
  // cap adds 1, so the spokes just reach the edge.
  context.setLineWidth(r / 5);
  context.setLineCap(gfx::LineCap::Round);
  for (int i = 0; i < 12; ++i) {
    double angle = i * M_PI / 6;
    // Runs from 0.3 at spoke 0 to 1.0 at spoke 11 and scales the colour's own alpha, so a
    // translucent colour stays translucent.
    double fade = 0.3 + 0.7 * (i / 11.0);
    context.setStrokeColor(c.withAlpha(c.alpha() * fade));
    gfx::Point inner(b.midX() + std::cos(angle) * r * 0.5, b.midY() + std::sin(angle) * r * 0.5);
    gfx::Point outer(b.midX() + std::cos(angle) * r * 0.9, b.midY() + std::sin(angle) * r * 0.9);
    context.strokeLine(inner, outer);
  }
}

}  // namespace ui
