/*
 * Adds a value text to the settings row, in the space between the title and the arrow. The base
 * constructor has already built the title and arrow when setUp adds the label, and layoutSubviews
 * measures from where the base layout put the title.
 */
#include "UI/Group/Views/GroupSettingLabelCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(GroupSettingLabelCell, GroupSettingCell)

GroupSettingLabelCell::GroupSettingLabelCell() { setUp(); }

GroupSettingLabelCell::GroupSettingLabelCell(std::weak_ptr<const GroupSettingCellContext> context,
                                             std::string reuseIdentifier)
    : GroupSettingCell(std::move(context), std::move(reuseIdentifier)) {
  setUp();
}

GroupSettingLabelCell::~GroupSettingLabelCell() = default;

std::shared_ptr<GroupSettingLabelCell> GroupSettingLabelCell::create(
    std::weak_ptr<const GroupSettingCellContext> context, const std::string& reuseIdentifier) {
  return base::make<GroupSettingLabelCell>(std::move(context), reuseIdentifier);
}

void GroupSettingLabelCell::setUp() {
  valueLabel_ = ui::Label::create();
  valueLabel_->setBackgroundColor(gfx::Color::clear());
  valueLabel_->setTextColor(gfx::Color::gray());
  valueLabel_->setFont(gfx::Font::systemFont(14));
  valueLabel_->setTextAlignment(gfx::TextAlignment::Right);
  contentView().addSubview(valueLabel_);
}

void GroupSettingLabelCell::layoutSubviews() {
  // Must come first, as it sets the title frame that x is taken from.
  GroupSettingCell::layoutSubviews();
  const gfx::Rect client = clientArea();
  // The title's frame back in cell coordinates.
  const gfx::Rect content = contentRect();
  const double x = titleLabel().frame().maxX() + content.minX() + 5;
  // With content from 0 to 300 and a title ending at 100, x is 105, the client area ends at 281
  // and the width is 176. A long title gives 0, not a negative width.
  const double width = std::max(0.0, client.maxX() - x);
  gfx::Size value = valueLabel_->sizeThatFits(gfx::Size(width, client.height()));
  value.height = std::min(value.height, client.height());
  // The label spans the full width rather than the measured one, so right alignment brings short
  // values to the right end.
  valueLabel_->setFrame(toContent(
      gfx::Rect(x, client.minY() + (client.height() - value.height) / 2, width, value.height)));
}
