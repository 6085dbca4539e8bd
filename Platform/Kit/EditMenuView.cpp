/*
 * Builds and draws the bar of an edit menu: a row of buttons on a rounded strip with an arrow
 * towards the target. make() does the layout once, in window coordinates, and stores the arrow's
 * side and position, which drawRect() then reads. The buttons carry only the titles; the strip,
 * arrow and separators are painted beneath them. A tap goes back to the shared EditMenu by action
 * name.
 */
#include "Platform/Kit/EditMenuView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/Label.h"

namespace ui {

BASE_REGISTER_CLASS(EditMenuView, View)

namespace {

gfx::Color barColor() { return gfx::Color::fromRGB255(30, 30, 30).withAlpha(0.92); }

}  // namespace

std::string EditMenuView::titleOfAction(const std::string& action) {
  static const std::pair<const char*, const char*> kTitles[] = {
      {"cut:", "剪切"}, {"copy:", "拷贝"},   {"paste:", "粘贴"},
      {"select:", "选择"}, {"selectAll:", "全选"}, {"delete:", "删除"}};
  for (const auto& [name, title] : kTitles) {
    if (action == name) return title;
  }
  // An unknown action serves as its own title until EditMenu puts the custom item's title in its
  // place.
  return action;
}

std::shared_ptr<EditMenuView> EditMenuView::make(const std::vector<MenuItem>& items, const gfx::Rect& target,
                                                 const gfx::Rect& window) {
  auto menu = base::make<EditMenuView>();
  menu->setBackgroundColor(gfx::Color::clear());
  menu->setOpaque(false);
  const gfx::Font font = gfx::Font::systemFont(kFontSize);
  double x = 0;
  for (const MenuItem& item : items) {
    // Rounded up so that a fractional text width never leaves the title short of room.
    const double width = std::ceil(gfx::TextMeasurer::current().sizeOfText(item.title, font).width) + 2 * kItemPadding;
    auto button = Button::create(ButtonType::Custom, gfx::Rect(x, 0, width, kBarHeight));
    button->setTitle(item.title, kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), kControlStateNormal);
    button->setTitleColor(gfx::Color::fromRGB255(170, 170, 170), kControlStateHighlighted);
    button->titleLabel()->setFont(font);
    // Copied because the closure outlives the caller's list of items.
    const std::string action = item.action;
    button->addTarget({}, [action](Control&) { EditMenu::shared().performAction(action); }, kControlEventTouchUpInside);
    menu->addSubview(button);
    menu->buttons_.push_back(button);
    x += width;
  }
  const double width = x;
  const double height = kBarHeight + kArrowHeight;
  // Above the target when there is room, else below it; centred on it, inside the window.
  menu->pointsUp_ = target.minY() - height < window.minY();
  const double top = menu->pointsUp_ ? target.maxY() : target.minY() - height;
  double left = target.midX() - width / 2;
  // With width 200, window 0 to 320 and target centre 300, left goes from 200 to 120. A bar wider
  // than the window starts at its left edge.
  left = std::max(window.minX(), std::min(left, window.maxX() - width));
  menu->setFrame(gfx::Rect(left, top, width, height));
  const double barTop = menu->pointsUp_ ? kArrowHeight : 0;
  for (const auto& button : menu->buttons_) {
    // Placed at y 0 before the arrow's side was known; an arrow on top pushes the buttons down.
    button->setFrame(gfx::Rect(button->frame().minX(), barTop, button->frame().width(), kBarHeight));
  }
  // Follows the target after the shift (300 - 120 = 180) but keeps the arrow's base clear of the
  // rounded corners. The range is valid only if the width is at least 2 * (kArrowHeight + 4), so
  // `items` must not be empty.
  menu->arrowX_ = std::clamp(target.midX() - left, kArrowHeight + 4, width - kArrowHeight - 4);
  return menu;
}

void EditMenuView::drawRect(gfx::GraphicsContext& context, const gfx::Rect&) {
  const gfx::Rect area = bounds();
  const double barTop = pointsUp_ ? kArrowHeight : 0;
  context.setFillColor(barColor());
  context.beginPath();
  context.addRoundedRect(gfx::Rect(0, barTop, area.width(), kBarHeight), 7);
  context.fillPath();
  // The arrow meets the strip only along its base; overlapping translucent fills would show as a
  // darker patch.
  context.beginPath();
  if (pointsUp_) {
    context.moveTo(arrowX_ - kArrowHeight, kArrowHeight);
    context.lineTo(arrowX_, 0);
    context.lineTo(arrowX_ + kArrowHeight, kArrowHeight);
  } else {
    context.moveTo(arrowX_ - kArrowHeight, kBarHeight);
    context.lineTo(arrowX_, kBarHeight + kArrowHeight);
    context.lineTo(arrowX_ + kArrowHeight, kBarHeight);
  }
  context.closePath();
  context.fillPath();
  // Thin separators between the items.
  context.setFillColor(gfx::Color::fromRGB255(90, 90, 90));
  // Starts at 1, so separators fall only between neighbours, centred on their shared edge.
  for (std::size_t i = 1; i < buttons_.size(); ++i) {
    context.fillRect(gfx::Rect(buttons_[i]->frame().minX() - 0.5, barTop + 6, 1, kBarHeight - 12));
  }
}

}  // namespace ui
