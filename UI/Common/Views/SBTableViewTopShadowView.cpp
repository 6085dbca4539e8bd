/*
 * Paints a fading black strip along the top edge of its bounds and leaves the rest of the view to
 * the base drawing.
 */
#include "UI/Common/Views/SBTableViewTopShadowView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(SBTableViewTopShadowView, ui::View)

SBTableViewTopShadowView::SBTableViewTopShadowView() = default;
SBTableViewTopShadowView::SBTableViewTopShadowView(const gfx::Rect& frame) : ui::View(frame) {}
SBTableViewTopShadowView::~SBTableViewTopShadowView() = default;

std::shared_ptr<SBTableViewTopShadowView> SBTableViewTopShadowView::create(const gfx::Rect& frame) {
  return base::make<SBTableViewTopShadowView>(frame);
}

void SBTableViewTopShadowView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  const gfx::Rect b = bounds();
  // Confines the gradient to the strip, so nothing is painted below it however tall the view is.
  context.clipToRect(gfx::Rect(b.minX(), b.minY(), b.width(), kShadeHeight));
  // Opacity falls evenly from 0.4 to 0, so 4 points down it is 0.2.
  context.drawLinearGradient({{0, gfx::Color::fromWhite(0, 0.4)}, {1, gfx::Color::fromWhite(0, 0)}},
                             gfx::Point(0, b.minY()), gfx::Point(0, b.minY() + kShadeHeight));
}
