/*
 * Changes a row's background with its highlight state, either at once or in a short fade.
 */
#include "UI/ClassList/Views/TabrinTableViewCell.h"

#include "Platform/Graphics/Color.h"

BASE_REGISTER_CLASS(TabrinTableViewCell, ui::TableViewCell)

TabrinTableViewCell::TabrinTableViewCell() = default;
TabrinTableViewCell::TabrinTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
TabrinTableViewCell::~TabrinTableViewCell() = default;

std::shared_ptr<TabrinTableViewCell> TabrinTableViewCell::create(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier) {
  return base::make<TabrinTableViewCell>(style, std::move(reuseIdentifier));
}

gfx::Color TabrinTableViewCell::highlightColor() { return gfx::Color::fromRGB255(234, 243, 246); }

void TabrinTableViewCell::setHighlighted(bool highlighted, bool animated) {
  // The base class gets the change first, so the colour set below comes after anything it does.
  ui::TableViewCell::setHighlighted(highlighted, animated);
  const gfx::Color color = highlighted ? highlightColor() : gfx::Color::clear();
  if (!animated) {
    setBackgroundColor(color);
    return;
  }
  // The block holds the row weakly: a pending animation doesn't prolong the row's life, and if the
  // row is gone the block does nothing. The colour is captured by value, since the local is gone
  // once this method returns.
  std::weak_ptr<base::Object> weak = weak_from_this();
  ui::View::animate(kHighlightDuration, [weak, color] {
    if (auto self = std::static_pointer_cast<TabrinTableViewCell>(weak.lock())) self->setBackgroundColor(color);
  });
}
