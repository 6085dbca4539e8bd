/*
 * Builds a table alert's row from a background view and clear labels over it, with the edge lines
 * painted by the cell itself when the background view calls back into it. didInit creates the
 * background and hands it to the base cell, so it has to run before the first layout.
 */
#include "UI/Common/Views/SBTableAlertCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/SBTableAlertCellBackgroundView.h"

BASE_REGISTER_CLASS(SBTableAlertCell, ui::TableViewCell)

SBTableAlertCell::SBTableAlertCell() = default;
SBTableAlertCell::SBTableAlertCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
SBTableAlertCell::~SBTableAlertCell() = default;

std::shared_ptr<SBTableAlertCell> SBTableAlertCell::create(ui::TableViewCellStyle style,
                                                           const std::string& reuseIdentifier) {
  return base::make<SBTableAlertCell>(style, reuseIdentifier);
}

void SBTableAlertCell::didInit() {
  ui::TableViewCell::didInit();
  cellBackgroundView_ = SBTableAlertCellBackgroundView::create(contentView().bounds());
  cellBackgroundView_->setBackgroundColor(gfx::Color::clear());
  cellBackgroundView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth |
                                           ui::kAutoresizingFlexibleHeight);
  setBackgroundView(cellBackgroundView_);
}

void SBTableAlertCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // In editing mode the background reaches left past the shifted content while its right edge
  // stays at the cell's width: with content starting at x 32 in a 300-wide cell, offset is -32 and
  // the width 332, ending at 300.
  const double offset = isEditing() ? -contentView().frame().minX() : 0;
  const gfx::Rect old = cellBackgroundView_->frame();
  cellBackgroundView_->setFrame(gfx::Rect(offset, old.minY(), bounds().width() - offset, old.height()));
  // Cleared again on each layout, so an opaque label colour set in between does not hide the
  // background.
  if (ui::Label* label = textLabel()) label->setBackgroundColor(gfx::Color::clear());
  if (ui::Label* label = detailTextLabel()) label->setBackgroundColor(gfx::Color::clear());
  setBackgroundColor(gfx::Color::clear());
  setNeedsDisplay();
}

void SBTableAlertCell::setNeedsDisplay() {
  ui::View::setNeedsDisplay();
  // Null until didInit has created the background, so an earlier redraw request reaches only the
  // cell.
  if (cellBackgroundView_) cellBackgroundView_->setNeedsDisplay();
}

void SBTableAlertCell::drawCellBackgroundView(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  context.setLineWidth(1.5);
  context.setStrokeColor(gfx::Color::fromWhite(1, 0.8));
  context.strokeLine(gfx::Point(rect.minX(), rect.minY()), gfx::Point(rect.maxX(), rect.minY()));
  context.setStrokeColor(gfx::Color::fromWhite(0, 0.35));
  context.strokeLine(gfx::Point(rect.minX(), rect.maxY()), gfx::Point(rect.maxX(), rect.maxY()));
}
