/*
 * Draws a ring in the back colour and, over it, an arc whose length follows the progress.
 * updateProgressCircle only stores the value and asks for a redraw; drawRect works everything out
 * afresh from the current bounds.
 */
#include "UI/Common/Views/CircularProgressView.h"

#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(CircularProgressView, ui::View)

CircularProgressView::CircularProgressView() = default;
CircularProgressView::CircularProgressView(const gfx::Rect& frame) : ui::View(frame) {}
CircularProgressView::~CircularProgressView() = default;

std::shared_ptr<CircularProgressView> CircularProgressView::create(const gfx::Rect& frame,
                                                                   const gfx::Color& backColor,
                                                                   const gfx::Color& progressColor,
                                                                   double lineWidth) {
  auto view = base::make<CircularProgressView>(frame);
  view->setBackgroundColor(gfx::Color::clear());
  view->backColor_ = backColor;
  view->progressColor_ = progressColor;
  view->lineWidth_ = lineWidth;
  view->progress_ = 0;
  return view;
}

void CircularProgressView::updateProgressCircle(double progress) {
  // Kept as given, without clamping: the drawing reads it as a fraction, where 1 is the whole
  // ring.
  progress_ = progress;
  setNeedsDisplay();
}

void CircularProgressView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // The ring touches the left and right sides; the height plays no part.
  const double radius = w / 2 - lineWidth_ / 2;
  context.setLineWidth(lineWidth_);
  context.setStrokeColor(backColor_);
  context.beginPath();
  context.addArc(w / 2, h / 2, radius, -M_PI / 2, 3 * M_PI / 2, true);
  context.strokePath();
  if (progress_ != 0) {
    context.setStrokeColor(progressColor_);
    context.beginPath();
    // Starts at the top like the ring beneath. Progress 0.25 ends at angle 0, and 1 ends at 3π/2,
    // the ring's own end.
    context.addArc(w / 2, h / 2, radius, -M_PI / 2, 2 * M_PI * progress_ - M_PI / 2, true);
    context.strokePath();
  }
}
