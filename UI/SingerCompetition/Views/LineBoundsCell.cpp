/*
 * Draws the border lines of a contest row and switches between a white and a clear ground. didInit
 * creates the lines, userClearStyle sets side lines and ground together, and layoutSubviews places
 * everything for the current bounds.
 */
#include "UI/SingerCompetition/Views/LineBoundsCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(LineBoundsCell, ui::TableViewCell)

namespace {

// Points left free between the bottom separator and the right edge.
constexpr double kBoundsRightGap = 10;

}  // namespace

LineBoundsCell::LineBoundsCell() : LineBoundsCell(ui::TableViewCellStyle::Default, kIdentifier) {}
LineBoundsCell::LineBoundsCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
LineBoundsCell::~LineBoundsCell() = default;

// Subclasses must call this before using the lines, since the accessors dereference them. The
// style call comes last because it needs both side lines.
void LineBoundsCell::didInit() {
  ui::TableViewCell::didInit();
  const gfx::Color side = gfx::Color::fromRGB255(231, 224, 209);
  leftLine_ = ui::View::create();
  leftLine_->setBackgroundColor(side);
  rightLine_ = ui::View::create();
  rightLine_->setBackgroundColor(side);
  bottomLine_ = ui::ImageView::create(gfx::Image::named("find_frend_lineSep"));
  bottomLine_->setAlpha(0.8);
  addSubview(leftLine_);
  addSubview(rightLine_);
  addSubview(bottomLine_);
  userClearStyle(false);
}

// Only records the wish; the separator is hidden or shown at the next layout pass.
void LineBoundsCell::setShowBottomLine(bool show) {
  if (showBottomLine_ == show) return;
  showBottomLine_ = show;
  setNeedsLayout();
}

void LineBoundsCell::userClearStyle(bool clear) {
  leftLine_->setHidden(clear);
  rightLine_->setHidden(clear);
  const gfx::Color ground = clear ? gfx::Color::clear() : gfx::Color::white();
  setBackgroundColor(ground);
  contentView().setBackgroundColor(ground);
}

void LineBoundsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  leftLine_->setFrame(gfx::Rect(0, 0, 1, h));
  rightLine_->setFrame(gfx::Rect(w - 1, 0, 1, h));
  bottomLine_->setHidden(!showBottomLine_);
  // With a width of 320 and a left margin of 10, the line runs from 10 to 310.
  if (showBottomLine_) bottomLine_->setFrame(gfx::Rect(leftMargin(), h - 1, w - leftMargin() - kBoundsRightGap, 1));
  // The lines are siblings of the content view, so they are raised on each pass to keep it from
  // covering them.
  bringSubviewToFront(leftLine_.get());
  bringSubviewToFront(rightLine_.get());
  bringSubviewToFront(bottomLine_.get());
}
