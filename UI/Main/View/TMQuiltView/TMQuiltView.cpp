/*
 * Lays cells out in columns of uneven height and keeps views for the rows near the visible area.
 * reloadData rebuilds the column arrays, resetView assigns rows to columns and computes the
 * content size, and layoutSubviews then asks the data source for cells as they come into view and
 * pools those that leave. The per-column lists of index paths and tops run in parallel, so one
 * position addresses both, while heightArray_ is indexed by row. Touches are mapped back to a cell
 * and passed to the delegate, and a footer view reports requests for more rows.
 */
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Touch.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"

BASE_REGISTER_CLASS(TMQuiltView, ui::ScrollView)

namespace {

long whole(double value) { return static_cast<long>(std::trunc(value)); }

}  // namespace

TMQuiltView::TMQuiltView() : TMQuiltView(gfx::Rect()) {}

TMQuiltView::TMQuiltView(const gfx::Rect& frame) : ui::ScrollView(frame) {}

TMQuiltView::~TMQuiltView() = default;

std::shared_ptr<TMQuiltView> TMQuiltView::create(const gfx::Rect& frame) {
  return base::make<TMQuiltView>(frame);
}

// The setup is here and not in a constructor because build() calls shared_from_this(), which needs
// the object to be owned by a shared_ptr already.
void TMQuiltView::didInit() {
  ui::ScrollView::didInit();
  build();
}

void TMQuiltView::build() {
  setAlwaysBounceVertical(true);
  numberOfColumms_ = 2;
  pullTableIsLoadingMore_ = false;
  heightArray_.clear();
  isIos6_ = base::DeviceInfo::systemVersionFloat() >= 6.0;

  const double w = bounds().width();
  const double h = bounds().height();
  loadMoreView_ = LoadMoreTableFooterView::create(gfx::Rect(0, h, w, h));
  loadMoreView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin |
                                     ui::kAutoresizingFlexibleRightMargin);
  loadMoreView_->setDelegate(std::dynamic_pointer_cast<TMQuiltView>(shared_from_this()));
  configDisplayProperties();
  addSubview(loadMoreView_);

  contentHeaderHeight_ = 0;
  setBackgroundColor(gfx::Color::clear());
  backGroundView_ = ui::ImageView::create(gfx::Rect());
  if (auto picture = gfx::Image::named("mianPageBackground")) {
    backGroundView_->setImage(
        picture->resizable(gfx::EdgeInsets(30, 27, 30, 27), gfx::ImageResizingMode::Stretch));
  }
  insertSubview(backGroundView_, 0);
  setBackgroundColor(gfx::Color::clear());
}

void TMQuiltView::setDelegate(std::weak_ptr<TMQuiltViewDelegate> delegate) {
  // The one delegate is registered twice: here for the quilt's own calls and with the base class
  // for scroll events. An expired delegate registers an empty pointer with the base class.
  quiltDelegate_ = delegate;
  ui::ScrollView::setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(delegate.lock()));
}

// ---- Columns ---------------------------------------------------------------------------------

void TMQuiltView::ensureColumns() {
  // Sizes the five per-column arrays together from numberOfColumms_. They keep that size until
  // cleanupColumns clears columnsMade_, so a changed column count does not reach them before then.
  if (columnsMade_) return;
  columnsMade_ = true;
  const auto n = static_cast<std::size_t>(std::max<std::int32_t>(numberOfColumms_, 0));
  indexPathsByColumn_.assign(n, {});
  cellTopByColumn_.assign(n, {});
  // -1 means that the column has no cell yet, which the layout pass takes as a signal to start at
  // position 0.
  topByColumn_.assign(n, -1);
  bottomByColumn_.assign(n, -1);
  indexPathToViewByColumn_.assign(n, {});
}

std::vector<std::vector<ui::IndexPath>>& TMQuiltView::indexPathsByColumn() {
  ensureColumns();
  return indexPathsByColumn_;
}
std::vector<std::vector<double>>& TMQuiltView::cellTopByColumn() {
  ensureColumns();
  return cellTopByColumn_;
}
std::vector<std::map<ui::IndexPath, std::shared_ptr<TMQuiltViewCell>>>&
TMQuiltView::indexPathToViewByColumn() {
  ensureColumns();
  return indexPathToViewByColumn_;
}
std::vector<std::int32_t>& TMQuiltView::topByColumn() {
  ensureColumns();
  return topByColumn_;
}
std::vector<std::int32_t>& TMQuiltView::bottomByColumn() {
  ensureColumns();
  return bottomByColumn_;
}

std::int32_t TMQuiltView::numberOfCells() {
  auto source = dataSource_.lock();
  return source ? source->quiltViewNumberOfCells(*this) : 0;
}

std::int32_t TMQuiltView::numberOfColumns() {
  auto delegate = quiltDelegate_.lock();
  // Asking also stores the answer, which cellWidth() and ensureColumns() read.
  numberOfColumms_ = delegate ? delegate->quiltViewNumberOfColumns(*this) : 2;
  return numberOfColumms_;
}

std::int32_t TMQuiltView::numberOfCellsInColumn(std::int32_t column) {
  auto& columns = indexPathsByColumn();
  if (column < 0 || column >= static_cast<std::int32_t>(columns.size())) return 0;
  return static_cast<std::int32_t>(columns[static_cast<std::size_t>(column)].size());
}

void TMQuiltView::regenerateIndexPaths() {
  indexPaths_.clear();
  const std::int32_t n = numberOfCells();
  for (std::int32_t row = 0; row < n; ++row) {
    indexPaths_.push_back(ui::IndexPath::forRow(static_cast<std::size_t>(row), 0));
  }
}

double TMQuiltView::heightForCellAtIndexPath(const ui::IndexPath& indexPath) {
  auto delegate = quiltDelegate_.lock();
  // No delegate gives 0, and a negative answer is raised to 0, since it would pull later cells up
  // over earlier ones.
  double height = delegate ? delegate->heightForCellAtIndexPath(*this, indexPath) : 0;
  if (height < 0) {
    TLOG_WARN("height= %f", height);
    height = 0;
  }
  return height;
}

// The kinds as used here: 0 is the space above a cell, 1 and 2 the left and right margins, 3 the
// space at the end of the content, 4 the gap between columns, and 5, through the default case, the
// space after a cell.
double TMQuiltView::cellMargin(int kind) {
  switch (kind) {
    case 0:
      return 14;
    case 1:
      return 10;
    case 2:
      return 13;
    case 3:
      return 6;
    case 4:
      return 9;
    default:
      return 11;
  }
}

double TMQuiltView::cellWidth() const {
  // At least 1, so that a column count of 0 cannot divide by zero. For a width of 320 and two
  // columns the result is (320 - 10 - 9 - 13 + 4) / 2 = 146.
  const double columns = std::max<std::int32_t>(numberOfColumms_, 1);
  return (bounds().width() - cellMargin(1) - cellMargin(4) * (columns - 1) - cellMargin(2) + 4) /
         columns;
}

// The index is the position within the column, not the feed row. An unknown column or position
// gives an empty rectangle.
gfx::Rect TMQuiltView::rectForCellAtIndex(std::int32_t index, std::int32_t column) {
  auto& tops = cellTopByColumn();
  if (column < 0 || column >= static_cast<std::int32_t>(tops.size())) return gfx::Rect();
  const auto& columnTops = tops[static_cast<std::size_t>(column)];
  if (index < 0 || index >= static_cast<std::int32_t>(columnTops.size())) return gfx::Rect();
  const ui::IndexPath& path =
      indexPathsByColumn_[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)];
  // With cells 146 wide, column 0 starts at x 15 and column 1 at 164, leaving 3 points between
  // frames. A first cell with top 14 and no offset sits at y 8.
  const double x = column * (cellWidth() + cellMargin(4) - 6) + cellMargin(1) + 5;
  const double y = static_cast<double>(whole(columnTops[static_cast<std::size_t>(index)] - 6 + cellOffsetY_));
  const double height = path.row < heightArray_.size() ? heightArray_[path.row] : 0;
  return gfx::Rect(x, y, cellWidth(), height);
}

double TMQuiltView::visibleHeight() const { return bounds().height() + cellOffsetY_; }

// Strictly less: a cell that ends exactly at the window's lower edge does not count, so the layout
// pass does not go on to the next cell yet.
bool TMQuiltView::isRectEntirelyInOrAboveScrollView(const gfx::Rect& rect, const TMQuiltView& view) {
  return whole(rect.minY() + rect.height()) <
         whole(view.contentOffset().y + view.visibleHeight());
}

bool TMQuiltView::isRectEntirelyInOrBelowScrollView(const gfx::Rect& rect, const TMQuiltView& view) {
  return whole(view.contentOffset().y) < whole(rect.minY());
}

// Both edges are inclusive: with a window from 0 to 480, a cell starting at 480 counts as visible.
bool TMQuiltView::isRectPartiallyInScrollView(const gfx::Rect& rect, const TMQuiltView& view) {
  const long t = whole(rect.minY());
  const long b = whole(static_cast<double>(t) + rect.height());
  const long vt = whole(view.contentOffset().y);
  const long vb = whole(static_cast<double>(vt) + view.visibleHeight());
  return t <= vb && b >= vt;
}

// ---- Reload and reset ------------------------------------------------------------------------

void TMQuiltView::reloadData() {
  // The order matters: cleanup drops the old arrays, then the new column count is read, so
  // resetView makes arrays of the right number. Reading the count later would lay rows into the
  // old number of columns.
  cleanupColumns();
  numberOfColumms_ = numberOfColumns();
  resetView();
  loadMoreView_->egoRefreshScrollViewDidScroll(*this);
  setNeedsDisplay();
}

void TMQuiltView::resetView() {
  regenerateIndexPaths();
  setRowsToDelete({});
  setRowsToInsert({});
  ensureColumns();
  const std::size_t columns = indexPathsByColumn_.size();
  std::vector<double> heights(columns, contentHeaderHeight_);
  for (std::size_t c = 0; c < columns; ++c) {
    indexPathsByColumn_[c].clear();
    cellTopByColumn_[c].clear();
  }
  heightArray_.clear();
  const double tallest = gfx::Screen::height() - 20;
  if (columns > 0) {
    for (const ui::IndexPath& path : indexPaths_) {
      // Picks the shortest column. held is truncated and the comparison is strict, so ties stay
      // with the column further left, as does 100.7 against 100.5, because 100.5 is not below 100.
      std::size_t choice = 0;
      long held = whole(heights[0]);
      for (std::size_t c = 1; c < columns; ++c) {
        if (heights[c] < static_cast<double>(held)) {
          choice = c;
          held = whole(heights[c]);
        }
      }
      double h = heightForCellAtIndexPath(path);
      if (h >= tallest) h = tallest;
      heightArray_.push_back(h);
      const double top = static_cast<double>(held) + cellMargin(0);
      indexPathsByColumn_[choice].push_back(path);
      cellTopByColumn_[choice].push_back(static_cast<double>(whole(top)));
      // From a header height of 0, a first cell of 200 gets top 14 and raises the column to 200 +
      // 11 + 1 = 212. The next top there is 226; less the 6 taken off in rectForCellAtIndex, the
      // frames run from 8 to 208 and from 220 on, 12 apart.
      heights[choice] = heights[choice] + h + cellMargin(5) + 1;
    }
  }
  long highest = columns > 0 ? whole(heights[0]) : whole(contentHeaderHeight_);
  for (std::size_t c = 1; c < columns; ++c) {
    if (heights[c] > static_cast<double>(highest)) highest = whole(heights[c]);
  }
  setContentSize(gfx::Size(bounds().width(), static_cast<double>(highest) + cellOffsetY_ + cellMargin(3)));
  // Shown cells are keyed by index path, and a path may now mean another item, so they go to the
  // pools before the layout pass asks for cells again.
  recycleViews();
  relayoutBackgroundView();
  setNeedsLayout();
}

// ---- Reuse -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TMQuiltViewCell>>& TMQuiltView::reusableViewsWithReuseIdentifier(
    const std::string& identifier) {
  return reusableViews_[identifier.empty() ? std::string(kDefaultReusableIdentifier) : identifier];
}

std::shared_ptr<TMQuiltViewCell> TMQuiltView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier) {
  auto& pool = reusableViewsWithReuseIdentifier(identifier);
  // Null means the caller has to make a cell itself. For a reused cell just the selection is reset
  // here, so the caller must fill in the content.
  if (pool.empty()) return nullptr;
  auto cell = pool.back();
  pool.pop_back();
  cell->setSelected(false);
  return cell;
}

void TMQuiltView::removeFromPools(const std::shared_ptr<TMQuiltViewCell>& cell) {
  auto& pool = reusableViewsWithReuseIdentifier(cell->reuseIdentifier());
  pool.erase(std::remove(pool.begin(), pool.end(), cell), pool.end());
}

void TMQuiltView::recycleViews() {
  ensureColumns();
  // Moves the shown cells to the pools, without duplicates and without the size limit of the
  // layout pass, and resets the markers to -1 so the next pass starts anew.
  for (std::size_t c = 0; c < indexPathToViewByColumn_.size(); ++c) {
    topByColumn_[c] = -1;
    bottomByColumn_[c] = -1;
    for (auto& [path, cell] : indexPathToViewByColumn_[c]) {
      auto& pool = reusableViewsWithReuseIdentifier(cell->reuseIdentifier());
      if (std::find(pool.begin(), pool.end(), cell) == pool.end()) pool.push_back(cell);
      cell->removeFromSuperview();
    }
    indexPathToViewByColumn_[c].clear();
  }
  // From system version 6.0 on, the layout pass leaves pooled cells attached although the maps no
  // longer hold them; this sweep detaches those as well. The list is copied because removal
  // changes it.
  const auto subviews = this->subviews();
  for (const auto& view : subviews) {
    if (dynamic_cast<TMQuiltViewCell*>(view.get())) view->removeFromSuperview();
  }
}

void TMQuiltView::cleanupColumns() {
  // Must come before the clears, since the maps are the way to find the cells to detach and pool.
  recycleViews();
  indexPathsByColumn_.clear();
  cellTopByColumn_.clear();
  topByColumn_.clear();
  bottomByColumn_.clear();
  indexPathToViewByColumn_.clear();
  columnsMade_ = false;
}

std::vector<std::shared_ptr<TMQuiltViewCell>> TMQuiltView::visibleCells() const {
  std::vector<std::shared_ptr<TMQuiltViewCell>> cells;
  for (const auto& column : indexPathToViewByColumn_) {
    for (const auto& [path, cell] : column) cells.push_back(cell);
  }
  return cells;
}

std::shared_ptr<TMQuiltViewCell> TMQuiltView::cellAtIndexPath(const ui::IndexPath& indexPath) {
  // The result is null for a row beyond the data and also for a row that has no view at the
  // moment.
  if (static_cast<std::int64_t>(indexPath.row) >= numberOfCells()) return nullptr;
  for (const auto& column : indexPathToViewByColumn()) {
    auto it = column.find(indexPath);
    if (it != column.end()) return it->second;
  }
  return nullptr;
}

void TMQuiltView::removeAllCells() {
  for (const auto& cell : visibleCells()) cell->removeFromSuperview();
}

// ---- Batch updates -------------------------------------------------------------------------

void TMQuiltView::beginUpdates() {
  rowsToDelete_.clear();
  rowsToInsert_.clear();
}
void TMQuiltView::insertCellAtIndexPath(const ui::IndexPath& indexPath) {
  rowsToInsert_.push_back(indexPath);
}
void TMQuiltView::deleteCellAtIndexPath(const ui::IndexPath& indexPath) {
  rowsToDelete_.push_back(indexPath);
}
void TMQuiltView::moveCellAtIndexPath(const ui::IndexPath& from, const ui::IndexPath& to) {
  rowsToDelete_.push_back(from);
  rowsToInsert_.push_back(to);
}
// The queued paths are not applied one by one: resetView empties both lists and rebuilds the
// layout from the data source, which must hold the new rows before this call.
void TMQuiltView::endUpdates() { resetView(); }

// ---- Header offset and background ----------------------------------------------------------

void TMQuiltView::relayoutWithOffsetY(double dy) {
  topMargin_ += dy;
  // Shown cells are moved by hand, while cellOffsetY_ gives cells made later the same shift in
  // rectForCellAtIndex. Shifts add up: 50 and then -50 is back at the start.
  for (const auto& path : indexPaths_) {
    if (auto cell = cellAtIndexPath(path)) {
      const gfx::Rect f = cell->frame();
      cell->setFrame(gfx::Rect(f.minX(), f.minY() + dy, f.width(), f.height()));
    }
  }
  TLOG_TRACE("quilt view cell offset : %f", dy);
  cellOffsetY_ += dy;
  setContentSize(gfx::Size(contentSize().width, contentSize().height + dy));
  relayoutBackgroundView();
}

void TMQuiltView::relayoutBackgroundView() {
  if (!backGroundView_) return;
  // For a content height of 706, h is 700: type 0 covers 111 to 706 and type 1 covers 2 to 708.
  // Other types keep the current frame.
  const double h = contentSize().height - cellMargin(3);
  if (quiltViewType_ == 0) {
    backGroundView_->setFrame(gfx::Rect(5, 111, 310, h - 105));
  } else if (quiltViewType_ == 1) {
    backGroundView_->setFrame(gfx::Rect(5, 2, 310, h + 6));
  }
  backGroundView_->setOpaque(true);
}

// ---- Layout pass -----------------------------------------------------------------------------

void TMQuiltView::realise(std::int32_t column, std::int32_t index) {
  // Gets one cell from the data source and records it under its path. Without a source or a cell
  // nothing is recorded, and the layout pass still moves its marker on.
  auto source = dataSource_.lock();
  if (!source) return;
  const auto c = static_cast<std::size_t>(column);
  const ui::IndexPath path = indexPathsByColumn_[c][static_cast<std::size_t>(index)];
  auto cell = source->cellAtIndexPath(*this, path);
  if (!cell) return;
  cell->setFrame(rectForCellAtIndex(index, column));
  indexPathToViewByColumn_[c][path] = cell;
  if (cell->superview() != this) addSubview(cell);
  // A cell on screen is never also waiting in a pool.
  removeFromPools(cell);
}

// For a column, the pass walks bottom and then top towards the window, making cells on the way,
// pools the cells outside it, and sets both markers again to match what is left. The next pass
// starts its walks from those markers, so they have to agree with the cells held.
void TMQuiltView::layoutSubviews() {
  ui::ScrollView::layoutSubviews();
  const double contentHeight = contentSize().height;
  const double b = bounds().height();
  const gfx::Rect footer = loadMoreView_->frame();
  // This equals the larger of the two heights: content of 300 in bounds of 480 puts the footer at
  // 480, content of 900 at 900.
  loadMoreView_->setFrame(gfx::Rect(footer.minX(), contentHeight + (b - std::min(b, contentHeight)),
                                    footer.width(), footer.height()));
  setContentSize(gfx::Size(bounds().width(), contentHeight));

  ensureColumns();
  for (std::size_t c = 0; c < indexPathsByColumn_.size(); ++c) {
    const auto column = static_cast<std::int32_t>(c);
    // Each column's repair reads markers of its own moves only.
    std::int32_t lastTop = -1;
    std::int32_t lastBottom = -1;
    const auto& paths = indexPathsByColumn_[c];
    const auto n = static_cast<std::int32_t>(paths.size());
    auto& cells = indexPathToViewByColumn_[c];
    std::int32_t& top = topByColumn_[c];
    std::int32_t& bottom = bottomByColumn_[c];
    if (n == 0) continue;

    // Starting at position 0 also works when the view is scrolled far down: the loop below walks
    // on from there, and the cell at 0 is pooled again if it is out of view.
    if ((top == -1 && bottom == -1) || cells.empty()) {
      realise(column, 0);
      top = 0;
      bottom = 0;
    }
    // Goes on while the bottom cell ends above the window's lower edge. Rows passed over without
    // touching the window get no view. lastBottom keeps the position before the last step.
    while (bottom < n - 1 && bottom >= 0 &&
           isRectEntirelyInOrAboveScrollView(rectForCellAtIndex(bottom, column), *this)) {
      if (isRectPartiallyInScrollView(rectForCellAtIndex(bottom + 1, column), *this)) {
        realise(column, bottom + 1);
      }
      lastBottom = bottom;
      ++bottom;
    }
    while (top > 0 && isRectEntirelyInOrBelowScrollView(rectForCellAtIndex(top, column), *this)) {
      if (isRectPartiallyInScrollView(rectForCellAtIndex(top - 1, column), *this)) {
        realise(column, top - 1);
      }
      lastTop = top;
      --top;
    }

    for (auto it = cells.begin(); it != cells.end();) {
      // A copy of the pointer, so the cell survives the erase below.
      const auto cell = it->second;
      if (isRectPartiallyInScrollView(cell->frame(), *this)) {
        ++it;
        continue;
      }
      it = cells.erase(it);
      auto& pool = reusableViewsWithReuseIdentifier(cell->reuseIdentifier());
      if (pool.size() < kPoolLimit && std::find(pool.begin(), pool.end(), cell) == pool.end()) {
        pool.push_back(cell);
      }
      // Where the cell stays attached, realise finds it is already a subview and does not add it
      // again.
      if (!isIos6_) cell->removeFromSuperview();
    }

    auto holds = [&](std::int32_t position) {
      return cells.count(paths[static_cast<std::size_t>(position)]) > 0;
    };
    const auto count = static_cast<std::int32_t>(cells.size());
    // With no walk in this pass, the highest shown position becomes bottom and top follows from
    // the count, which takes the shown cells to be consecutive: positions 4, 5 and 6 give bottom 6
    // and top 4.
    if (lastTop == -1 && lastBottom == -1) {
      if (!cells.empty()) {
        for (std::int32_t p = n - 1; p >= 0; --p) {
          if (holds(p)) {
            bottom = p;
            break;
          }
        }
        top = std::max(bottom - count + 1, 0);
      }
    } else if (lastTop == -1) {
      // After a walk down, the search begins two past lastBottom, limited to the last row, and
      // goes back to the nearest shown cell: lastBottom 6 begins at 8.
      const std::int32_t start = std::min(lastBottom + 2, n - 1);
      for (std::int32_t p = start; p >= 0; --p) {
        if (holds(p)) {
          bottom = p;
          break;
        }
      }
      top = std::max(bottom - count + 1, 0);
    } else {
      // After a walk up, the search runs forward: lastTop 4 begins at 2, the first shown position
      // becomes top, and bottom follows from the count.
      const std::int32_t start = std::max(lastTop - 2, 0);
      for (std::int32_t p = start; p < n; ++p) {
        if (holds(p)) {
          top = p;
          break;
        }
      }
      bottom = count + top - 1;
      // One unsigned comparison catches both ends: a count of 0 with top 0 gives -1, which turns
      // into a huge unsigned number, so bottom becomes n - 1.
      if (static_cast<std::uint32_t>(bottom) > static_cast<std::uint32_t>(n - 1)) bottom = n - 1;
    }
  }
}

// ---- Touches and loading ---------------------------------------------------------------------

std::pair<std::shared_ptr<TMQuiltViewCell>, ui::IndexPath> TMQuiltView::cellAtTouch(
    const ui::TouchSet& touches) {
  if (touches.empty() || !touches.front()) return {nullptr, {}};
  const gfx::Point p = touches.front()->locationInView(this);
  for (const auto& column : indexPathToViewByColumn()) {
    for (const auto& [path, cell] : column) {
      if (cell->frame().contains(p)) return {cell, path};
    }
  }
  return {nullptr, {}};
}

void TMQuiltView::selectAtTouch(const ui::TouchSet& touches, bool lifted) {
  auto [cell, path] = cellAtTouch(touches);
  if (!cell) return;
  cell->setSelected(true);
  const gfx::Rect f = cell->frame();
  const double y = touches.front()->locationInView(this).y;
  // The lower 45 points of a cell count as its special band. A cell from 8 to 208 has the band
  // from 163 on, with 163 itself included.
  const bool inBand = !(y < f.minY() + f.height() - 15 - 30);
  auto delegate = quiltDelegate_.lock();
  if (!delegate) return;
  if (lifted) {
    inBand ? delegate->didSelectSpecialCellAtIndexPath(*this, path)
           : delegate->didSelectCellAtIndexPath(*this, path);
  } else {
    inBand ? delegate->willSelectSpecialCellAtIndexPath(*this, path)
           : delegate->willSelectCellAtIndexPath(*this, path);
  }
}

void TMQuiltView::touchesBegan(const ui::TouchSet& touches) { selectAtTouch(touches, false); }

void TMQuiltView::touchesEnded(const ui::TouchSet& touches) { selectAtTouch(touches, true); }

void TMQuiltView::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) {
  (void)footer;
  // The flag is set without the setter, so startAnimatingWithScrollView is not called from here; a
  // later setPullTableIsLoadingMore(false) still sees true and finishes the footer.
  pullTableIsLoadingMore_ = true;
  if (auto delegate = mDelegate_.lock()) delegate->pullPsCollectionViewDidTriggerLoadMore(*this);
}

void TMQuiltView::setPullTableIsLoadingMore(bool loading) {
  // Acts on a change of state alone, so repeating a value does not start or finish the footer
  // twice.
  if (loading && !pullTableIsLoadingMore_) {
    loadMoreView_->startAnimatingWithScrollView(*this);
    pullTableIsLoadingMore_ = true;
  } else if (!loading && pullTableIsLoadingMore_) {
    loadMoreView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*this);
    pullTableIsLoadingMore_ = false;
  }
}

void TMQuiltView::setPullArrowImage(std::shared_ptr<gfx::Image> image) {
  if (image == pullArrowImage_) return;
  pullArrowImage_ = std::move(image);
  configDisplayProperties();
}

void TMQuiltView::setPullBackgroundColor(std::optional<gfx::Color> color) {
  if (color == pullBackgroundColor_) return;
  pullBackgroundColor_ = color;
  configDisplayProperties();
}

void TMQuiltView::setPullTextColor(std::optional<gfx::Color> color) {
  if (color == pullTextColor_) return;
  pullTextColor_ = color;
  configDisplayProperties();
}

void TMQuiltView::configDisplayProperties() {
  // A setter may run before build() has made the footer; the stored values are then applied when
  // build() calls this.
  if (!loadMoreView_) return;
  loadMoreView_->setBackgroundColor(pullBackgroundColor_ ? &*pullBackgroundColor_ : nullptr,
                                    pullTextColor_ ? &*pullTextColor_ : nullptr, pullArrowImage_);
}

void TMQuiltView::flashCellAtIndexPath(const ui::IndexPath& indexPath, bool footerBand, double top, double seconds) {
  auto cell = cellAtIndexPath(indexPath);
  if (!cell) return;
  const double w = cell->frame().width();
  const double h = cell->frame().height();
  // For a 146 x 280 cell the footer band is (4, 237, 135, 43) and the other area is (4, top, 135,
  // 235).
  auto overlay = ui::View::create(footerBand ? gfx::Rect(4, h - 43, w - 11, 43) : gfx::Rect(4, top, w - 11, h - 45));
  overlay->setBackgroundColor(gfx::Color::clear());
  overlay->setAlpha(0.3);
  overlay->layer().setCornerRadius(3);
  overlay->setClipsToBounds(true);
  overlay->layer().setBackgroundColor(gfx::Color::fromRGB255(104, 209, 250));
  cell->addSubview(overlay);
  // The weak pointer keeps the pending task from prolonging the overlay's life; if the overlay is
  // gone by then, the task does nothing.
  std::weak_ptr<ui::View> weakOverlay = overlay;
  base::MainLoop::current().postDelayed(seconds, [weakOverlay] {
    if (auto view = weakOverlay.lock()) view->removeFromSuperview();
  });
}
