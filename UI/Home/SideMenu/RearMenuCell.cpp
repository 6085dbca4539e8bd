/*
 * Holds and places the component button, once in didInit and from the size the cell has then;
 * later height changes go to the margins above and below the button.
 */
#include "UI/Home/SideMenu/RearMenuCell.h"

#include "UI/Home/SideMenu/RearMenuButton.h"

RearMenuCell::RearMenuCell(const gfx::Rect& frame) : ui::View(frame) {}
RearMenuCell::~RearMenuCell() = default;

void RearMenuCell::didInit() {
  ui::View::didInit();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  menuBtn_ = base::make<RearMenuButton>(gfx::Rect((w - 50) / 2, (h - 65) / 2, 50, 65));
  menuBtn_->setBackgroundColor(gfx::Color::clear());
  menuBtn_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleBottomMargin);
  addSubview(menuBtn_);
}
