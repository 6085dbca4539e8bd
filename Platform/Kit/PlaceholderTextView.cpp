/*
 * Draws the placeholder over the inherited text view's own drawing while the text is empty.
 * Changes to the text, the placeholder or its colour only ask for a redraw, and drawRect then
 * decides what shows.
 */
#include "Platform/Kit/PlaceholderTextView.h"

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace ui {

BASE_REGISTER_CLASS(PlaceholderTextView, TextView)

PlaceholderTextView::PlaceholderTextView() : PlaceholderTextView(gfx::Rect()) {}
PlaceholderTextView::PlaceholderTextView(const gfx::Rect& frame) : TextView(frame) {}
PlaceholderTextView::~PlaceholderTextView() = default;

std::shared_ptr<PlaceholderTextView> PlaceholderTextView::create(const gfx::Rect& frame) {
  return base::make<PlaceholderTextView>(frame);
}

void PlaceholderTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void PlaceholderTextView::setPlaceholderColor(const gfx::Color& color) {
  placeholderColor_ = color;
  setNeedsDisplay();
}

void PlaceholderTextView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  TextView::drawRect(context, rect);
  if (!isShowingPlaceholder()) return;
  gfx::TextLayoutOptions options;
  // The inset comes off both sides; the floor of 1 keeps the width positive in a view narrower
  // than two insets, such as one with the default empty frame.
  options.constraint = gfx::Size(std::max(1.0, bounds().width() - 2 * kTextInset), 0);
  options.alignment = textAlignment();
  gfx::TextMeasurer::current()
      .layout(placeholder_, font(), options)
      .draw(context, gfx::Point(kTextInset, kTextInset), placeholderColor_);
}

}  // namespace ui
