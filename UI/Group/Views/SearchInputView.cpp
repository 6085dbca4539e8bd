/*
 * Places a search button inside a text field and keeps the typed text, the clear button and the
 * search button from overlapping. The rect overrides compute from the bounds they are given, while
 * layoutSubviews moves the button itself; both sides use kButtonWidth, so a change of that width
 * moves them together.
 */
#include "UI/Group/Views/SearchInputView.h"

#include <algorithm>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/ColorAdditions.h"

BASE_REGISTER_CLASS(SearchInputView, ui::TextField)

namespace {
constexpr double kLeftMargin = 8;
}  // namespace

SearchInputView::SearchInputView() : SearchInputView(gfx::Rect()) {}

SearchInputView::SearchInputView(const gfx::Rect& frame) : ui::TextField(frame) {
  const double w = frame.width();
  const double h = frame.height();
  searchBtn_ = ui::Button::create();
  searchBtn_->setFrame(gfx::Rect(w - kButtonWidth, 0, kButtonWidth, h));
  searchBtn_->setImage(gfx::Image::named("campus_group_search_image"), ui::kControlStateNormal);
  searchBtn_->layer().setBorderWidth(1.0);
  searchBtn_->layer().setBorderColor(ColorAdditions::hexChangeFloat("e5dfd3"));
  addSubview(searchBtn_);
  setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
}

SearchInputView::~SearchInputView() = default;

std::shared_ptr<SearchInputView> SearchInputView::create(const gfx::Rect& frame) {
  return base::make<SearchInputView>(frame);
}

// The base lays out first, then the button's frame from the constructor is replaced, so a field
// made with an empty rect still gets a proper button once it has a size.
void SearchInputView::layoutSubviews() {
  ui::TextField::layoutSubviews();
  // The button keeps its width at the right end and the field's full height at any size.
  const gfx::Rect b = bounds();
  searchBtn_->setFrame(gfx::Rect(b.maxX() - kButtonWidth, b.minY(), kButtonWidth, b.height()));
}

// In a field 200 wide the text runs from 8 to 155, a width of 147. Below 53 the width would turn
// negative, so it stops at 0.
gfx::Rect SearchInputView::textRectForBounds(const gfx::Rect& bounds) const {
  return gfx::Rect(kLeftMargin, 0, std::max(0.0, bounds.width() - kLeftMargin - kButtonWidth),
                   bounds.height());
}

// The base's rect is shifted left by the button's width, 45, to clear the search button.
gfx::Rect SearchInputView::clearButtonRectForBounds(const gfx::Rect& bounds) const {
  gfx::Rect r = ui::TextField::clearButtonRectForBounds(bounds);
  r.origin.x -= kButtonWidth;
  return r;
}

// The right edge is taken from the clear button's rect, so the two cannot drift apart.
gfx::Rect SearchInputView::editingRectForBounds(const gfx::Rect& bounds) const {
  const double x = clearButtonRectForBounds(bounds).minX();
  return gfx::Rect(kLeftMargin, 0, std::max(0.0, x - kLeftMargin), bounds.height());
}
