/*
 * Draws a section's title band by hand: the background colour comes from the titled constructor,
 * and the text and edge lines are painted on each draw from the stored title.
 */
#include "UI/Common/Views/SBTableViewSectionHeaderView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(SBTableViewSectionHeaderView, ui::View)

SBTableViewSectionHeaderView::SBTableViewSectionHeaderView() = default;

// The band colour is set only here; a default-constructed header has neither it nor a title.
SBTableViewSectionHeaderView::SBTableViewSectionHeaderView(std::string title)
    : title_(std::move(title)) {
  setBackgroundColor(gfx::Color(0.165, 0.224, 0.376, 0.85));
}

SBTableViewSectionHeaderView::~SBTableViewSectionHeaderView() = default;

std::shared_ptr<SBTableViewSectionHeaderView> SBTableViewSectionHeaderView::create(
    const std::string& title) {
  return base::make<SBTableViewSectionHeaderView>(title);
}

void SBTableViewSectionHeaderView::setTitle(const std::string& title) {
  title_ = title;
  setNeedsDisplay();
}

void SBTableViewSectionHeaderView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  const gfx::Font font = gfx::Font::boldSystemFont(12);
  // The dark copy sits one point above the white one and must be drawn first, so the white text
  // covers it except for a thin dark upper edge.
  context.drawText(title_, gfx::Point(10, 4), font, gfx::Color::fromWhite(0, 0.8));
  context.drawText(title_, gfx::Point(10, 5), font, gfx::Color::white());
  const gfx::Rect b = bounds();
  context.setLineWidth(1.5);
  context.setStrokeColor(gfx::Color::fromWhite(1, 0.35));
  context.strokeLine(gfx::Point(0, 0), gfx::Point(b.width(), 0));
  context.setStrokeColor(gfx::Color::fromWhite(0, 0.35));
  context.strokeLine(gfx::Point(0, b.height()), gfx::Point(b.width(), b.height()));
}
