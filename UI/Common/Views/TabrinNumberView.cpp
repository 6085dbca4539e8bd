/*
 * Writes the number as text and adds one scaled picture view per character. create lays out first
 * and takes the frame's width from the result, while setNumber clears the old digits and lays out
 * again at the current height.
 */
#include "UI/Common/Views/TabrinNumberView.h"

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(TabrinNumberView, ui::View)

TabrinNumberView::TabrinNumberView() = default;
TabrinNumberView::TabrinNumberView(const gfx::Rect& frame) : ui::View(frame) {}
TabrinNumberView::~TabrinNumberView() = default;

std::shared_ptr<TabrinNumberView> TabrinNumberView::create(int number, double height) {
  auto view = base::make<TabrinNumberView>();
  const double width = view->layoutDigits(number, height);
  view->setFrame(gfx::Rect(0, 0, width, height));
  return view;
}

void TabrinNumberView::setNumber(int number) {
  // The earlier number's digits go first, so two numbers never show over each other.
  std::vector<std::shared_ptr<ui::View>> old(subviews().begin(), subviews().end());
  // Loops over a copy because each removal changes the view's own subview list.
  for (const auto& digit : old) digit->removeFromSuperview();
  layoutDigits(number, frame().height());
}

double TabrinNumberView::layoutDigits(int number, double height) {
  const std::string text = base::format("%d", number);
  double x = 0;
  for (char c : text) {
    auto image = gfx::Image::named(base::format("TabrinNumber%@", std::string(1, c)));
    // A character without a usable picture takes no space, and the height test prevents a division
    // by zero.
    if (!image || image->size().height <= 0) continue;
    // A 30 by 60 picture at height 48 is 24 wide, so two such digits start at 0 and 27 and the
    // result is 54.
    const double w = image->size().width * height / image->size().height;
    auto digit = ui::ImageView::create(image);
    digit->setFrame(gfx::Rect(x, 0, w, height));
    addSubview(digit);
    x += w + kGap;
  }
  return x;
}
