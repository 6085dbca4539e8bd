/*
 * Shows a data source's items in a scroll view, keeping cells just for the items whose frames meet
 * the bounds. computeLayout turns the item counts into frames_, and realiseCells compares those
 * frames with the bounds, recycles cells that left and asks the data source for missing ones.
 * Layout passes, scrolling and data changes all end in realiseCells, so frames_ must be up to date
 * before it runs. loaded_ tells whether frames_ matches the current source and layout, and
 * selected_ holds the selection by index path, apart from the cells, so it outlives their reuse.
 */
#include "Platform/Kit/CollectionView.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(CollectionView, ScrollView)

CollectionView::CollectionView() : CollectionView(gfx::Rect(), CollectionViewFlowLayout()) {}

CollectionView::CollectionView(const gfx::Rect& frame, const CollectionViewFlowLayout& layout)
    : ScrollView(frame), layout_(layout) {
  if (layout_.scrollDirection == CollectionViewScrollDirection::Horizontal) setAlwaysBounceHorizontal(true);
}

CollectionView::~CollectionView() = default;

std::shared_ptr<CollectionView> CollectionView::create(const gfx::Rect& frame, const CollectionViewFlowLayout& layout) {
  return base::make<CollectionView>(frame, layout);
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // The counts are not read here; the next layout pass or query reads them from the new source.
  loaded_ = false;
  setNeedsLayout();
}

void CollectionView::setCollectionDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  delegate_ = delegate;
  // The same object also serves as the scroll view's delegate; if it is already gone, lock() gives
  // null and the base gets an empty pointer.
  setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout& layout) {
  layout_ = layout;
  loaded_ = false;
  setNeedsLayout();
}

void CollectionView::registerClass(CellFactory factory, const std::string& identifier) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath) {
  (void)indexPath;
  // A pooled cell is told to prepare for reuse, while one fresh from the factory is not.
  auto pool = reusePool_.find(identifier);
  if (pool != reusePool_.end() && !pool->second.empty()) {
    auto cell = pool->second.back();
    pool->second.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto factory = factories_.find(identifier);
  if (factory == factories_.end() || !factory->second) {
    TLOG_ERROR("collection view: no cell class is registered for \"%@\"", identifier);
    return nullptr;
  }
  auto cell = factory->second();
  // recycle picks the pool by this identifier, so it has to be set before the cell is handed out.
  if (cell) cell->setReuseIdentifier(identifier);
  return cell;
}

void CollectionView::ensureLoaded() {
  if (loaded_) return;
  // Set before the counts are read, so a data source that queries this view meanwhile does not
  // start the load again.
  loaded_ = true;
  computeLayout();
}

void CollectionView::computeLayout() {
  std::vector<std::size_t> counts;
  // Without a data source the counts stay empty and the layout is worked out for no sections.
  if (auto ds = dataSource()) {
    std::size_t sections = ds->numberOfSectionsInCollectionView(*this);
    for (std::size_t s = 0; s < sections; ++s) counts.push_back(ds->numberOfItemsInSection(*this, s));
  }
  auto result = layout_.layout(counts, bounds().size);
  // The new frames go in before the content size is set, so cells made in response to the size
  // change would use them.
  frames_ = std::move(result.frames);
  setContentSize(result.contentSize);
}

// The order matters: the selection is trimmed against the new frames, and cells come last because
// they take their selected state from it.
void CollectionView::reloadData() {
  recycleAll();
  computeLayout();
  loaded_ = true;
  dropSelectionOutOfRange();
  realiseCells();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths) {
  ensureLoaded();
  for (const auto& path : paths) {
    auto it = visible_.find(path);
    // An item without a cell needs no work, as the data source is asked for it when it scrolls
    // into view.
    if (it == visible_.end()) continue;
    auto cell = it->second;
    visible_.erase(it);
    recycle(cell);
  }
  realiseCells();
}

// The data source must already have dropped the items, since the counts are read again below. Each
// path should be given once, as a repeated one would be counted twice.
void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths) {
  // Later items of a section move down by the deleted ones before them; so does the selection.
  auto moved = [&paths](const IndexPath& p) -> std::optional<IndexPath> {
    // With rows 1 and 3 deleted, a selected row 5 has two before it and becomes 3, row 0 stays,
    // and row 3 itself leaves the selection.
    std::size_t before = 0;
    for (const auto& d : paths) {
      if (d.section != p.section) continue;
      if (d.row == p.row) return std::nullopt;
      if (d.row < p.row) ++before;
    }
    return IndexPath(p.section, p.row - before);
  };
  std::vector<IndexPath> selection;
  for (const auto& p : selected_)
    if (auto m = moved(p)) selection.push_back(*m);
  selected_ = std::move(selection);
  recycleAll();
  computeLayout();
  loaded_ = true;
  dropSelectionOutOfRange();
  realiseCells();
}

// The paths are positions after the insertion, and the data source must already hold the new
// items.
void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& paths) {
  std::vector<IndexPath> sorted = paths;
  // Ascending order is needed because each insertion shifts the row the next is compared with. For
  // selected row 2 and new rows 1 and 3: 1 <= 2 moves it to 3, then 3 <= 3 moves it to 4. Taken in
  // reverse, row 3 would be missed.
  std::sort(sorted.begin(), sorted.end());
  for (auto& p : selected_) {
    std::size_t before = 0;
    for (const auto& i : sorted)
      if (i.section == p.section && i.row <= p.row + before) ++before;
    p.row += before;
  }
  recycleAll();
  computeLayout();
  loaded_ = true;
  dropSelectionOutOfRange();
  realiseCells();
}

std::size_t CollectionView::numberOfSections() {
  ensureLoaded();
  return frames_.size();
}

std::size_t CollectionView::numberOfItemsInSection(std::size_t section) {
  ensureLoaded();
  // A section past the end counts as empty.
  return section < frames_.size() ? frames_[section].size() : 0;
}

std::optional<gfx::Rect> CollectionView::frameForItemAtIndexPath(const IndexPath& path) {
  ensureLoaded();
  if (path.section >= frames_.size() || path.row >= frames_[path.section].size()) return std::nullopt;
  return frames_[path.section][path.row];
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const gfx::Point& point) {
  ensureLoaded();
  // Frames are searched in index order, so the first match wins if two overlap; a point in a gap
  // gives no item.
  for (std::size_t s = 0; s < frames_.size(); ++s)
    for (std::size_t i = 0; i < frames_[s].size(); ++i)
      if (frames_[s][i].contains(point)) return IndexPath(s, i);
  return std::nullopt;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& path) {
  ensureLoaded();
  // Makes cells for items that have just come into view; an item outside the bounds still gives
  // null. Inside a data source call this does nothing, and the answer comes from the cells made so
  // far.
  realiseCells();
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  for (const auto& [path, c] : visible_)
    if (c.get() == &cell) return path;
  return std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  std::vector<std::shared_ptr<CollectionViewCell>> cells;
  for (const auto& entry : visible_) cells.push_back(entry.second);
  return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> paths;
  for (const auto& entry : visible_) paths.push_back(entry.first);
  return paths;
}

bool CollectionView::isSelected(const IndexPath& path) const {
  return std::find(selected_.begin(), selected_.end(), path) != selected_.end();
}

// Changes the selection without telling the delegate; selectFromTouch does that for taps. A path
// with no item is ignored.
void CollectionView::selectItemAtIndexPath(const IndexPath& path, bool animated, CollectionViewScrollPosition position) {
  ensureLoaded();
  if (!frameForItemAtIndexPath(path)) return;
  if (!allowsMultipleSelection_) {
    for (const auto& p : selected_)
      if (auto it = visible_.find(p); it != visible_.end() && p != path) it->second->setSelected(false);
    selected_.clear();
  }
  // Recorded before scrolling, so a cell created by the scroll already finds itself selected; the
  // last line covers a cell that exists by then.
  if (!isSelected(path)) selected_.push_back(path);
  if (position != CollectionViewScrollPosition::None) scrollToItemAtIndexPath(path, position, animated);
  if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool animated) {
  (void)animated;
  selected_.erase(std::remove(selected_.begin(), selected_.end(), path), selected_.end());
  if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(false);
}

// One axis changes and the other keeps its offset. For an item at y 500, 100 high, in a view 400
// high, Top gives 500, CenteredVertically 550 - 200 = 350 and Bottom 600 - 400 = 200, before
// clamping.
void CollectionView::scrollToItemAtIndexPath(const IndexPath& path, CollectionViewScrollPosition position, bool animated) {
  auto frame = frameForItemAtIndexPath(path);
  if (!frame) return;
  gfx::Point offset = contentOffset();
  const gfx::Size size = bounds().size;
  switch (position) {
    case CollectionViewScrollPosition::None: return;
    case CollectionViewScrollPosition::Left: offset.x = frame->minX(); break;
    case CollectionViewScrollPosition::CenteredHorizontally: offset.x = frame->midX() - size.width / 2; break;
    case CollectionViewScrollPosition::Right: offset.x = frame->maxX() - size.width; break;
    case CollectionViewScrollPosition::Top: offset.y = frame->minY(); break;
    case CollectionViewScrollPosition::CenteredVertically: offset.y = frame->midY() - size.height / 2; break;
    case CollectionViewScrollPosition::Bottom: offset.y = frame->maxY() - size.height; break;
  }
  const gfx::Point lo = minContentOffset(), hi = maxContentOffset();
  // std::clamp needs its low bound not above its high one; when the maximum lies below the
  // minimum, the offset is held at the minimum.
  offset.x = std::clamp(offset.x, lo.x, std::max(lo.x, hi.x));
  offset.y = std::clamp(offset.y, lo.y, std::max(lo.y, hi.y));
  setContentOffset(offset, animated);
}

// Must follow computeLayout, as it checks the selection against the current frames_.
void CollectionView::dropSelectionOutOfRange() {
  selected_.erase(std::remove_if(selected_.begin(), selected_.end(),
                                 [this](const IndexPath& p) {
                                   return p.section >= frames_.size() || p.row >= frames_[p.section].size();
                                 }),
                  selected_.end());
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell) {
  if (!cell) return;
  cell->removeFromSuperview();
  // A cell without an identifier could not be found again, so it is let go instead of pooled.
  if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::recycleAll() {
  // The map is emptied before any cell is removed, so code run by the removal sees no visible
  // cells. The clear() is there because a moved-from container need not be empty.
  auto cells = std::move(visible_);
  visible_.clear();
  for (auto& entry : cells) recycle(entry.second);
}

void CollectionView::realiseCells() {
  if (realising_) return;  // a data source that asks the view for cells while it makes one
  realising_ = true;
  const gfx::Rect shown = bounds();
  // Cells that left the bounds go back to the pool first, so the new ones can reuse them.
  for (auto it = visible_.begin(); it != visible_.end();) {
    // After the counts shrink, visible_ may still hold paths past the end; those have no frame and
    // are recycled too.
    auto frame = it->first.section < frames_.size() && it->first.row < frames_[it->first.section].size()
                     ? std::optional<gfx::Rect>(frames_[it->first.section][it->first.row])
                     : std::nullopt;
    if (!frame || !frame->intersects(shown)) {
      auto cell = it->second;
      it = visible_.erase(it);
      recycle(cell);
    } else {
      ++it;
    }
  }
  auto ds = dataSource();
  for (std::size_t s = 0; ds && s < frames_.size(); ++s) {
    for (std::size_t i = 0; i < frames_[s].size(); ++i) {
      const gfx::Rect& frame = frames_[s][i];
      IndexPath path(s, i);
      if (!frame.intersects(shown) || visible_.count(path)) continue;
      auto cell = ds->cellForItemAtIndexPath(*this, path);
      if (!cell) {
        // The item stays out of visible_, so the data source is asked for it again on the next
        // pass.
        TLOG_ERROR("collection view: the data source gave no cell for item %s", path.description().c_str());
        continue;
      }
      // Frame and selection are set on each cell received, since a reused one still carries those
      // of its former item.
      cell->setFrame(frame);
      cell->setSelected(isSelected(path));
      // Index 0 puts the cell beneath the subviews already there.
      insertSubview(cell, 0);
      cell->layoutIfNeeded();
      visible_[path] = cell;
    }
  }
  realising_ = false;
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // The source or the layout was replaced, or this is the first pass, so cells made under the old
  // setup are returned to the pool.
  if (!loaded_) {
    loaded_ = true;
    recycleAll();
  }
  // Repeated on each pass because the frames depend on the bounds' size, which may have changed;
  // cells already shown are then moved to their new frames.
  computeLayout();
  for (auto& [path, cell] : visible_)
    if (path.section < frames_.size() && path.row < frames_[path.section].size()) cell->setFrame(frames_[path.section][path.row]);
  realiseCells();
}

void CollectionView::contentOffsetDidChange() {
  ScrollView::contentOffsetDidChange();
  // Before the first load frames_ does not describe the current data, so the cells wait for the
  // layout pass.
  if (loaded_) realiseCells();
}

void CollectionView::touchesBegan(const TouchSet& touches) {
  touchedItem_.reset();
  // A touch that merely halted a moving scroll view selects nothing.
  if (touches.empty() || !allowsSelection_ || touchStoppedMotion()) return;
  touchedItem_ = indexPathForItemAtPoint(touches.front()->locationInView(this));
}

// Movement leaves touchedItem_ alone, so lifting the finger selects the item where the touch began
// unless the touch is cancelled.
void CollectionView::touchesMoved(const TouchSet& touches) { (void)touches; }

void CollectionView::touchesEnded(const TouchSet& touches) {
  (void)touches;
  if (!touchedItem_) return;
  IndexPath path = *touchedItem_;
  // Cleared before the delegate is called, so nothing it does can find a stale item here.
  touchedItem_.reset();
  selectFromTouch(path);
}

void CollectionView::touchesCancelled(const TouchSet& touches) {
  (void)touches;
  touchedItem_.reset();
}

void CollectionView::selectFromTouch(const IndexPath& path) {
  auto delegate = collectionDelegate();
  // With multiple selection a tap on a selected item toggles it off, without asking
  // shouldSelectItemAtIndexPath.
  if (allowsMultipleSelection_ && isSelected(path)) {
    deselectItemAtIndexPath(path, false);
    if (delegate) delegate->didDeselectItemAtIndexPath(*this, path);
    return;
  }
  // Asked before anything changes, so a refusal leaves the old selection whole. With single
  // selection, tapping the selected item again still asks and reports it.
  if (delegate && !delegate->shouldSelectItemAtIndexPath(*this, path)) return;
  // Collected first because deselecting erases from selected_, which would upset a loop running
  // over it.
  std::vector<IndexPath> dropped;
  if (!allowsMultipleSelection_)
    for (const auto& p : selected_)
      if (p != path) dropped.push_back(p);
  for (const auto& p : dropped) {
    deselectItemAtIndexPath(p, false);
    if (delegate) delegate->didDeselectItemAtIndexPath(*this, p);
  }
  selectItemAtIndexPath(path, false, CollectionViewScrollPosition::None);
  if (delegate) delegate->didSelectItemAtIndexPath(*this, path);
}

}  // namespace ui
