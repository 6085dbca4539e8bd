/*
 * Lays out menu cells in two columns inside a scroll view, with count, content and taps handled by
 * a weakly held data source. reloadData moves the visible cells to the reuse list and then draws
 * on that list before making new ones. Each button's tag is its item index, which actionButton
 * passes back to the source.
 */
#include "UI/Home/SideMenu/RearMenuBoard.h"

#include "UI/Home/SideMenu/RearMenuBoardDataSource.h"
#include "UI/Home/SideMenu/RearMenuButton.h"
#include "UI/Home/SideMenu/RearMenuCell.h"

RearMenuBoard::RearMenuBoard(const gfx::Rect& frame) : ui::ScrollView(frame) {}
RearMenuBoard::~RearMenuBoard() = default;

void RearMenuBoard::didInit() {
  ui::ScrollView::didInit();
  // Leaves a margin at both edges and between the columns. If the margin were 10, a width of 320
  // would give cells 145 wide, at 10 and 165.
  cellWidth_ = (bounds().size.width - kMargin) / 2 - kMargin;
  contentView_ = ui::View::create();
  contentView_->setBackgroundColor(gfx::Color::clear());
  addSubview(contentView_);
}

// Fills row by row: index 3 is the right cell of the second row.
gfx::Rect RearMenuBoard::frameForIndex(int index) const {
  return gfx::Rect(kMargin + (index % 2) * (cellWidth_ + kMargin), (index / 2) * rowHeight_, cellWidth_,
                   rowHeight_);
}

int RearMenuBoard::itemCount() {
  auto source = dataSource_.lock();
  return source ? std::max(0, source->numberOfItemsInMenuBoard(*this)) : 0;
}

void RearMenuBoard::resizeContent(int count) {
  // Rounds up, so five items take three rows.
  const int rows = (count + 1) / 2;
  contentView_->setFrame(gfx::Rect(0, 0, bounds().size.width, rows * rowHeight_));
  setContentSize(contentView_->frame().size);
}

void RearMenuBoard::reloadData() {
  for (const auto& cell : visibleList_) enqueueCell(cell);
  visibleList_.clear();
  const int n = itemCount();
  resizeContent(n);
  auto source = dataSource_.lock();
  for (int i = 0; i < n; ++i) {
    auto cell = makeCellWithFrame(frameForIndex(i));
    if (source) source->configMenuCell(*cell, i);
    visibleList_.push_back(cell);
    // Set after the source has configured the cell, so the index stands whatever the source did to
    // the tag.
    cell->menuBtn()->setTag(i);
  }
}

// Resizes only the content; cells already placed keep their frames until reloadData.
void RearMenuBoard::setRowHeight(double height, bool update) {
  rowHeight_ = height;
  if (update) resizeContent(itemCount());
}

std::shared_ptr<RearMenuCell> RearMenuBoard::dequeCell() {
  if (reuseList_.empty()) return nullptr;
  auto cell = reuseList_.back();
  reuseList_.pop_back();
  return cell;
}

void RearMenuBoard::enqueueCell(const std::shared_ptr<RearMenuCell>& cell) {
  cell->removeFromSuperview();
  reuseList_.push_back(cell);
}

std::shared_ptr<RearMenuCell> RearMenuBoard::makeCellWithFrame(const gfx::Rect& frame) {
  auto cell = dequeCell();
  if (cell) {
    cell->setFrame(frame);
  } else {
    cell = base::make<RearMenuCell>(frame);
    cell->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleHeight |
                              ui::kAutoresizingFlexibleBottomMargin);
    std::weak_ptr<RearMenuBoard> weak = std::static_pointer_cast<RearMenuBoard>(shared_from_this());
    // Wired once, when the cell is made; a reused cell keeps this action, and adding it again
    // would repeat it.
    cell->menuBtn()->addTarget(weak, [weak](ui::Control& button) {
      if (auto self = weak.lock()) self->actionButton(button.tag());
    }, ui::kControlEventTouchUpInside);
  }
  contentView_->addSubview(cell);
  return cell;
}

void RearMenuBoard::actionButton(int index) {
  if (auto source = dataSource_.lock()) source->didSelectItemInMenuBoard(*this, index);
}
