/*
 * Shows a data source's sections and rows as a scrolling list, with cells made for the rows in
 * view and recycled once they leave it. reloadData asks for counts and heights, rebuildGeometry
 * caches them in sections_, and realiseVisible compares the bounds with that cache to fill
 * visible_; scrolling repeats just the last step. Selection and editing work on index paths and
 * touch a cell if the row has one. Batched updates renumber visible_ and selected_ before the
 * geometry is rebuilt. Because sections_ is a cache, a change in the data must be followed by a
 * reload or an update call.
 */
#include "Platform/Kit/TableView.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/SwipeGestureRecognizer.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(TableView, ScrollView)
BASE_REGISTER_CLASS(TableViewIndexBar, View)

TableViewIndexBar::TableViewIndexBar() {
  setUserInteractionEnabled(true);
  setBackgroundColor(gfx::Color::clear());
}

void TableViewIndexBar::setTitles(const std::vector<std::string>& titles) {
  titles_ = titles;
  // The bar holds the labels as subviews too, so clearing the vector alone would leave the old
  // titles on screen.
  for (auto& label : labels_) label->removeFromSuperview();
  labels_.clear();
  for (const auto& title : titles_) {
    auto label = Label::create();
    label->setText(title);
    label->setFont(gfx::Font::boldSystemFont(11));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(textColor_);
    label->setBackgroundColor(gfx::Color::clear());
    // Touches have to reach the bar itself, which works out the title from y.
    label->setUserInteractionEnabled(false);
    addSubview(label);
    labels_.push_back(label);
  }
  setNeedsLayout();
}

void TableViewIndexBar::setColors(const gfx::Color& text, const gfx::Color& background,
                                  const gfx::Color& tracking) {
  textColor_ = text;
  background_ = background;
  trackingBackground_ = tracking;
  for (auto& label : labels_) label->setTextColor(text);
  // Picks the background by the current tracking state, so a colour change during a touch shows at
  // once.
  setBackgroundColor(tracking_ ? trackingBackground_ : background_);
}

// Divides the height evenly among the titles: with 26 titles in 260 points, y = 47 gives 4, and y
// = 300 is held to 25. Without titles the result is 0, which is no valid index, so touchAt checks
// for that first.
std::size_t TableViewIndexBar::titleIndexAtY(double y) const {
  if (titles_.empty()) return 0;
  const double h = bounds().height() / static_cast<double>(titles_.size());
  if (h <= 0 || y < 0) return 0;
  return std::min(titles_.size() - 1, static_cast<std::size_t>(y / h));
}

void TableViewIndexBar::layoutSubviews() {
  View::layoutSubviews();
  if (labels_.empty()) return;
  const double w = bounds().width();
  const double h = bounds().height() / static_cast<double>(labels_.size());
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i]->setFrame(gfx::Rect(0, h * static_cast<double>(i), w, h));
  }
}

void TableViewIndexBar::setTracking(bool on) {
  tracking_ = on;
  setBackgroundColor(on ? trackingBackground_ : background_);
}

void TableViewIndexBar::touchAt(const TouchSet& touches) {
  if (touches.empty() || titles_.empty()) return;
  const std::size_t index = titleIndexAtY(touches.front()->locationInView(this).y);
  // Called for each touch event, even when the finger is still on the same title.
  if (onTouchTitle) onTouchTitle(index);
}

void TableViewIndexBar::touchesBegan(const TouchSet& touches) {
  setTracking(true);
  touchAt(touches);
}

void TableViewIndexBar::touchesMoved(const TouchSet& touches) { touchAt(touches); }

void TableViewIndexBar::touchesEnded(const TouchSet&) { setTracking(false); }

void TableViewIndexBar::touchesCancelled(const TouchSet&) { setTracking(false); }

// Gives the y where the rows stop, which is also the footer's top. A section without rows ends
// right below its header.
double TableView::SectionInfo::rowsEnd() const {
  if (rowTops.empty()) return top + headerHeight;
  return rowTops.back() + rowHeights.back();
}

TableView::TableView() : TableView(gfx::Rect(), TableViewStyle::Plain) {}

TableView::TableView(const gfx::Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == TableViewStyle::Grouped ? gfx::Color::fromRGB255(239, 239, 244)
                                                      : gfx::Color::white());
  swipe_ = base::make<SwipeGestureRecognizer>();
  swipe_->setDirection(kSwipeDirectionLeft);
  swipe_->addTarget({}, [this](GestureRecognizer&) { handleSwipe(); });
  addGestureRecognizer(swipe_);
}

TableView::~TableView() = default;

std::shared_ptr<TableView> TableView::create(const gfx::Rect& frame, TableViewStyle style) {
  return base::make<TableView>(frame, style);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Marks the cached geometry as stale, so the next layout pass does a full reload instead of
  // asking the new source here.
  loaded_ = false;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  tableDelegate_ = delegate;
  // The scroll view keeps its own delegate reference, so the same object hears scrolling events as
  // well.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
  // Heights and section views can come from the delegate, so the cached geometry is out of date.
  // Before the first load there is nothing to rebuild.
  if (loaded_) reloadData();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  if (loaded_) reloadData();
}

// ---- Chrome -----------------------------------------------------------------------------

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  // The header's height shifts the rows below it, so their cached tops must be computed again.
  if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  if (loaded_) reloadData();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Goes to the bottom of the subviews; realiseVisible counts on this when it picks an index for
  // new cells.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  layoutChrome();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  // Cells not in visible_ need nothing here, since realiseVisible configures a cell when it brings
  // it in.
  for (auto& [path, cell] : visible_) configureCell(*cell, path);
}

void TableView::setSeparatorColor(const gfx::Color& color) {
  separatorColor_ = color;
  for (auto& [path, cell] : visible_) configureCell(*cell, path);
}

void TableView::setSeparatorInset(const gfx::EdgeInsets& inset) {
  separatorInset_ = inset;
  for (auto& [path, cell] : visible_) configureCell(*cell, path);
}

std::shared_ptr<View> TableView::makeTitleView(const std::string& title, bool header) {
  // The size is a starting one: rebuildGeometry later sets the real frame, and the label follows
  // through its autoresizing mask.
  auto view = View::create(gfx::Rect(0, 0, bounds().width(), 22));
  view->setBackgroundColor(style_ == TableViewStyle::Plain ? gfx::Color::fromRGB255(247, 247, 247)
                                                           : gfx::Color::clear());
  auto label = Label::create(gfx::Rect(15, 0, std::max(0.0, bounds().width() - 30), 22));
  label->setText(title);
  label->setFont(header && style_ == TableViewStyle::Plain ? gfx::Font::boldSystemFont(14)
                                                           : gfx::Font::systemFont(14));
  label->setTextColor(style_ == TableViewStyle::Plain ? gfx::Color::black()
                                                      : gfx::Color::fromRGB255(109, 109, 114));
  label->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  view->addSubview(label);
  return view;
}

// Picks a height in order of precedence: the delegate's answer, the table-wide setting, then a
// default for the style. With neither of the first two, a titled plain section gets 22, a titled
// grouped one 30 and an untitled grouped one 10.
double TableView::sectionChromeHeight(bool header, std::size_t section, const std::string& title,
                                      bool hasView) {
  auto d = tableDelegate();
  // A negative height means no answer. Zero is an answer and takes the space away.
  double h = -1;
  if (d) h = header ? d->heightForHeaderInSection(*this, section)
                    : d->heightForFooterInSection(*this, section);
  if (h >= 0) return h;
  double set = header ? sectionHeaderHeight_ : sectionFooterHeight_;
  if (style_ == TableViewStyle::Plain) {
    if (!title.empty() || hasView) return set >= 0 ? set : 22;
    // A plain section with neither title nor view takes no space, even if a table-wide height is
    // set.
    return 0;
  }
  if (set >= 0) return set;
  return title.empty() ? 10 : 30;
}

void TableView::detachSectionViews() {
  for (auto& s : sections_) {
    if (s.headerView) s.headerView->removeFromSuperview();
    if (s.footerView) s.footerView->removeFromSuperview();
  }
}

// ---- Geometry -----------------------------------------------------------------------------

void TableView::rebuildGeometry() {
  // Stacks everything from top to bottom with y as the running edge. With a table header of 40, a
  // section header of 22 and two rows of 44, the section's top is 40, the rows start at 62 and
  // 106, and the footer starts at 150.
  auto ds = dataSource();
  auto d = tableDelegate();
  // Must come before the clear, because sections_ is where the old section views are found.
  detachSectionViews();
  sections_.clear();
  double width = bounds().width();
  double y = 0;
  if (tableHeaderView_) {
    double h = tableHeaderView_->bounds().height();
    tableHeaderView_->setFrame(gfx::Rect(0, 0, width, h));
    y = h;
  }
  // Without a data source the count is 0, so the loop body can use ds without checking it.
  std::size_t count = ds ? ds->numberOfSectionsInTableView(*this) : 0;
  for (std::size_t s = 0; s < count; ++s) {
    SectionInfo info;
    info.top = y;
    info.headerTitle = ds->titleForHeaderInSection(*this, s);
    info.footerTitle = ds->titleForFooterInSection(*this, s);
    if (d) info.headerView = d->viewForHeaderInSection(*this, s);
    if (d) info.footerView = d->viewForFooterInSection(*this, s);
    // Asked before a title view is made, so the last argument tells whether the delegate supplied
    // a view.
    info.headerHeight = sectionChromeHeight(true, s, info.headerTitle, info.headerView != nullptr);
    if (!info.headerView && !info.headerTitle.empty()) info.headerView = makeTitleView(info.headerTitle, true);
    y += info.headerHeight;
    std::size_t rows = ds->numberOfRowsInSection(*this, s);
    for (std::size_t r = 0; r < rows; ++r) {
      double h = d ? d->heightForRowAtIndexPath(*this, IndexPath(s, r)) : -1;
      // A negative height from the delegate, or no delegate, falls back to the table-wide row
      // height.
      if (h < 0) h = rowHeight_;
      info.rowTops.push_back(y);
      info.rowHeights.push_back(h);
      y += h;
    }
    info.footerHeight = sectionChromeHeight(false, s, info.footerTitle, info.footerView != nullptr);
    if (!info.footerView && !info.footerTitle.empty()) info.footerView = makeTitleView(info.footerTitle, false);
    y += info.footerHeight;
    sections_.push_back(std::move(info));
  }
  if (tableFooterView_) {
    double h = tableFooterView_->bounds().height();
    tableFooterView_->setFrame(gfx::Rect(0, y, width, h));
    y += h;
  }
  // Section views sit above the cells.
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    auto& info = sections_[s];
    // A view with zero height is not added to the table, but it stays in sections_ and
    // headerViewForSection still returns it.
    if (info.headerView && info.headerHeight > 0) {
      info.headerView->setFrame(rectForHeaderInSection(s));
      addSubview(info.headerView);
    }
    if (info.footerView && info.footerHeight > 0) {
      info.footerView->setFrame(rectForFooterInSection(s));
      addSubview(info.footerView);
    }
  }
  setContentSize(gfx::Size(width, y));
}

std::size_t TableView::numberOfRowsInSection(std::size_t section) const {
  return section < sections_.size() ? sections_[section].rowTops.size() : 0;
}

gfx::Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
  // Paths are checked against the cached counts, so a row the data source has just added gives an
  // empty rect until the geometry is rebuilt.
  if (p.section >= sections_.size() || p.row >= sections_[p.section].rowTops.size()) {
    return gfx::Rect();
  }
  const auto& s = sections_[p.section];
  return gfx::Rect(0, s.rowTops[p.row], bounds().width(), s.rowHeights[p.row]);
}

gfx::Rect TableView::rectForHeaderInSection(std::size_t section) const {
  if (section >= sections_.size()) return gfx::Rect();
  const auto& s = sections_[section];
  return gfx::Rect(0, s.top, bounds().width(), s.headerHeight);
}

gfx::Rect TableView::rectForFooterInSection(std::size_t section) const {
  if (section >= sections_.size()) return gfx::Rect();
  const auto& s = sections_[section];
  return gfx::Rect(0, s.rowsEnd(), bounds().width(), s.footerHeight);
}

gfx::Rect TableView::rectForSection(std::size_t section) const {
  if (section >= sections_.size()) return gfx::Rect();
  const auto& s = sections_[section];
  // A top of 40, rows ending at 150 and a footer of 10 give a height of 120.
  return gfx::Rect(0, s.top, bounds().width(), s.rowsEnd() + s.footerHeight - s.top);
}

View* TableView::headerViewForSection(std::size_t section) const {
  return section < sections_.size() ? sections_[section].headerView.get() : nullptr;
}

// Skips sections outside the rect, then searches for the first row in the others and walks down
// from it. Paths come out in section and row order.
std::vector<IndexPath> TableView::indexPathsForRowsInRect(const gfx::Rect& rect) const {
  std::vector<IndexPath> out;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& info = sections_[s];
    if (info.rowTops.empty()) continue;
    // Edges that merely touch do not overlap: a section ending exactly at the rect's top is
    // skipped.
    if (info.rowsEnd() <= rect.minY() || info.rowTops.front() >= rect.maxY()) continue;
    // First row whose bottom is below the rect's top.
    auto it = std::upper_bound(info.rowTops.begin(), info.rowTops.end(), rect.minY());
    // upper_bound finds the first row starting below the rect's top, so the row before it is the
    // one that may span that edge. With tops 0, 44, 88 and minY 50 it stops at 88, and r becomes
    // 1.
    std::size_t r = it == info.rowTops.begin() ? 0 : static_cast<std::size_t>(it - info.rowTops.begin()) - 1;
    for (; r < info.rowTops.size() && info.rowTops[r] < rect.maxY(); ++r) {
      // Leaves out rows of zero height and a starting row that ends at or above the rect's top.
      if (info.rowTops[r] + info.rowHeights[r] > rect.minY() && info.rowHeights[r] > 0) {
        out.emplace_back(s, r);
      }
    }
  }
  return out;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const gfx::Point& point) const {
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  // A very thin rect reuses the row search for a single point. A point on a header or footer
  // matches no row and gives nullopt.
  auto paths = indexPathsForRowsInRect(gfx::Rect(point.x, point.y, 1, 1e-6));
  for (const auto& p : paths) {
    if (rectForRowAtIndexPath(p).contains(point)) return p;
  }
  return std::nullopt;
}

// ---- Cells ----------------------------------------------------------------------------------

void TableView::reloadData() {
  // Set first because realiseVisible returns early while this is false.
  loaded_ = true;
  // Needs visible_ still filled, since the swiped cell is looked up there.
  hideDeleteConfirmation();
  // Puts the old cells in the pool before realiseVisible asks for new ones, so the data source can
  // dequeue them right away.
  for (auto& [path, cell] : visible_) recycle(cell);
  visible_.clear();
  // After a reload the same path may stand for a different row, so the selection is dropped.
  selected_.clear();
  rebuildGeometry();
  // Keep the offset inside the new content.
  gfx::Point offset = contentOffset();
  gfx::Point max = maxContentOffset();
  // Shorter content could leave the view scrolled past its end; the offset is pulled back to the
  // new maximum.
  if (offset.y > max.y) setContentOffset(gfx::Point(offset.x, max.y));
  realiseVisible();
  reloadSectionIndexTitles();
}

void TableView::reloadSectionIndexTitles() {
  auto source = dataSource();
  std::vector<std::string> titles;
  if (source) titles = source->sectionIndexTitlesForTableView(*this);
  if (titles.empty()) {
    // The bar is hidden and kept, so it can be shown again with its handler and colours if titles
    // return.
    if (indexBar_) indexBar_->setHidden(true);
    layoutChrome();
    return;
  }
  if (!indexBar_) {
    indexBar_ = base::make<TableViewIndexBar>();
    indexBar_->onTouchTitle = [this](std::size_t index) { jumpToSectionIndex(index); };
    // Colours may have been set before the bar existed, so a new bar takes them over here.
    applyIndexColors();
    addSubview(indexBar_);
  }
  indexBar_->setHidden(false);
  indexBar_->setTitles(titles);
  layoutChrome();
}

std::vector<std::string> TableView::sectionIndexTitles() const {
  return sectionIndexBar() ? indexBar_->titles() : std::vector<std::string>();
}

void TableView::applyIndexColors() {
  if (indexBar_) {
    indexBar_->setColors(sectionIndexColor_, sectionIndexBackgroundColor_,
                         sectionIndexTrackingBackgroundColor_);
  }
}

void TableView::setSectionIndexColor(const gfx::Color& color) {
  sectionIndexColor_ = color;
  applyIndexColors();
}

void TableView::setSectionIndexBackgroundColor(const gfx::Color& color) {
  sectionIndexBackgroundColor_ = color;
  applyIndexColors();
}

void TableView::setSectionIndexTrackingBackgroundColor(const gfx::Color& color) {
  sectionIndexTrackingBackgroundColor_ = color;
  applyIndexColors();
}

void TableView::jumpToSectionIndex(std::size_t index) {
  const auto titles = sectionIndexTitles();
  auto source = dataSource();
  if (!source || index >= titles.size()) return;
  // Titles need not match sections one to one; the data source translates between them.
  const std::size_t section = source->sectionForSectionIndexTitle(*this, titles[index], index);
  if (section >= sections_.size()) return;
  const double maxY = maxContentOffset().y;
  // A section near the end cannot reach the top of the view: a top of 900 with a largest offset of
  // 600 scrolls to 600.
  const double y = std::max(0.0, std::min(sections_[section].top, maxY));
  setContentOffset(gfx::Point(contentOffset().x, y));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& id) {
  auto it = reusePool_.find(id);
  // Null tells the data source that it has to create a cell itself.
  if (it == reusePool_.end() || it->second.empty()) return nullptr;
  auto cell = it->second.back();
  it->second.pop_back();
  // Clears what the cell kept from its last row before the data source fills it again.
  cell->prepareForReuse();
  return cell;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
  if (!cell) return;
  cell->removeFromSuperview();
  // A cell without a reuse identifier cannot be asked for again, so it is not pooled.
  if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& path) {
  auto ds = dataSource();
  std::shared_ptr<TableViewCell> cell = ds ? ds->cellForRowAtIndexPath(*this, path) : nullptr;
  if (!cell) {
    TLOG_ERROR("table view: the data source gave no cell for row %s", path.description().c_str());
    cell = TableViewCell::create(TableViewCellStyle::Default, std::string());
  }
  return cell;
}

void TableView::configureCell(TableViewCell& cell, const IndexPath& path) {
  // Reads the cached geometry, so rebuildGeometry must have run for this path first.
  cell.setFrame(rectForRowAtIndexPath(path));
  cell.setSeparator(separatorStyle_ != TableViewCellSeparatorStyle::None, separatorColor_,
                    separatorInset_);
}

void TableView::realiseVisible() {
  // The loops below call the data source and delegate, which may trigger another layout. The flag
  // turns such a nested pass away, since it would change visible_ in the middle of this one.
  if (realising_ || !loaded_) return;
  realising_ = true;
  // Holds the table alive in case a callback drops the last outside reference.
  auto keep = weak_from_this().lock();
  auto needed = indexPathsForRowsInRect(bounds());
  std::set<IndexPath> wanted(needed.begin(), needed.end());
  // A cell holding the input being edited stays while it is scrolled out of sight (as when a
  // keyboard coming up shrinks the table): recycling it would take the input off the window
  // and end the editing the keyboard came up for. It goes with the next pass after that.
  auto* editing = dynamic_cast<View*>(Responder::currentFirstResponder());
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!wanted.count(it->first) && !(editing && editing->isDescendantOfView(it->second.get()))) {
      // Copied before the erase, which destroys the map's own reference.
      auto cell = it->second;
      it = visible_.erase(it);
      recycle(cell);
    } else {
      ++it;
    }
  }
  for (const auto& path : needed) {
    // A cell already on screen is left as it is, frame included; code that moves rows must
    // reposition it itself.
    if (visible_.count(path)) continue;
    auto cell = makeCell(path);
    configureCell(*cell, path);
    // The data source may return a reused cell, so its editing and selection states are brought in
    // line with the table.
    if (cell->isEditing() != editing_) cell->setEditing(editing_, false);
    cell->setSelected(selected_.count(path) > 0, false);
    // Recorded before the delegate is told, so cellForRowAtIndexPath already finds the cell from
    // inside willDisplayCell.
    visible_[path] = cell;
    if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, path);
    // Cells go under the section views and the table's own header and footer.
    std::size_t index = backgroundView_ && backgroundView_->superview() == this ? 1 : 0;
    // Index 1 leaves the background view alone at the bottom; without one the cell itself goes to
    // 0.
    insertSubview(cell, index);
  }
  realising_ = false;
}

void TableView::layoutChrome() {
  if (backgroundView_) {
    // The bounds move with the content offset, so taking their frame again after a scroll keeps
    // the background still on screen.
    backgroundView_->setFrame(bounds());
    sendSubviewToBack(backgroundView_.get());
  }
  if (indexBar_ && !indexBar_->isHidden()) {
    const gfx::Rect b = bounds();
    indexBar_->setFrame(gfx::Rect(b.maxX() - TableViewIndexBar::kWidth, b.y(), TableViewIndexBar::kWidth, b.height()));
    bringSubviewToFront(indexBar_.get());
  }
}

void TableView::layoutSubviews() {
  if (!loaded_ && dataSource()) {
    reloadData();
    // reloadData has already brought in the cells and laid out the chrome.
    return;
  }
  realiseVisible();
  layoutChrome();
}

void TableView::contentOffsetDidChange() {
  if (!loaded_) return;
  realiseVisible();
  layoutChrome();
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> out;
  // visible_ is ordered by path, so the cells come out from top to bottom.
  for (const auto& [path, cell] : visible_) out.push_back(cell);
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> out;
  for (const auto& [path, cell] : visible_) out.push_back(path);
  return out;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) const {
  auto it = visible_.find(path);
  // Null for a row that has no cell at the moment, which is normal for one scrolled out of sight.
  return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
  for (const auto& [path, c] : visible_) {
    if (c.get() == cell) return path;
  }
  return std::nullopt;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                                       bool animated) {
  if (path.section >= sections_.size() || path.row >= sections_[path.section].rowTops.size()) {
    TLOG_WARN("scrollToRowAtIndexPath: no row %s", path.description().c_str());
    return;
  }
  gfx::Rect row = rectForRowAtIndexPath(path);
  double h = bounds().height();
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::None:
      scrollRectToVisible(row, animated);
      return;
    case TableViewScrollPosition::Top: y = row.minY(); break;
    // A row from 400 to 444 in a view 600 high gives y = 422 - 300 = 122.
    case TableViewScrollPosition::Middle: y = row.midY() - h / 2; break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - h; break;
  }
  // Rows near either end may not reach the wanted position: with a largest offset of 500, Top for
  // a row at 580 stops at 500.
  y = std::clamp(y, minContentOffset().y, maxContentOffset().y);
  setContentOffset(gfx::Point(contentOffset().x, y), animated);
}

// ---- Selection ------------------------------------------------------------------------------

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  // With several rows selected this is the first in path order, not the latest one chosen.
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
  return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated,
                                     TableViewScrollPosition position) {
  // A selection made from code sends no delegate calls, unlike selectFromTouch.
  if (path.section >= sections_.size() || path.row >= sections_[path.section].rowTops.size()) return;
  if (!allowsMultipleSelection_) {
    for (const auto& p : selected_) {
      if (auto c = cellForRowAtIndexPath(p)) c->setSelected(false, animated);
    }
    selected_.clear();
  }
  selected_.insert(path);
  // A row without a cell needs no more than its entry in selected_, which realiseVisible reads
  // when the cell appears.
  if (auto c = cellForRowAtIndexPath(path)) c->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
  selected_.erase(path);
  if (auto c = cellForRowAtIndexPath(path)) c->setSelected(false, animated);
}

void TableView::selectFromTouch(const IndexPath& tapped) {
  auto d = tableDelegate();
  // The delegate calls below may release the table, so it is held until the method returns.
  auto keep = weak_from_this().lock();
  // With multiple selection, tapping a selected row takes it out again and stops there.
  if (allowsMultipleSelection_ && selected_.count(tapped)) {
    deselectRowAtIndexPath(tapped, false);
    if (d) d->didDeselectRowAtIndexPath(*this, tapped);
    return;
  }
  // The delegate may answer with a different row, or with nothing to refuse the selection.
  std::optional<IndexPath> target = d ? d->willSelectRowAtIndexPath(*this, tapped) : tapped;
  if (!target) return;
  if (!allowsMultipleSelection_) {
    // Walks a copy because deselectRowAtIndexPath erases from selected_.
    auto previous = selected_;
    for (const auto& p : previous) {
      // A row tapped again stays selected, and the delegate still gets didSelectRowAtIndexPath for
      // it.
      if (p == *target) continue;
      deselectRowAtIndexPath(p, false);
      if (d) d->didDeselectRowAtIndexPath(*this, p);
    }
  }
  selected_.insert(*target);
  if (auto c = cellForRowAtIndexPath(*target)) c->setSelected(true, false);
  if (d) d->didSelectRowAtIndexPath(*this, *target);
}

// ---- Touches --------------------------------------------------------------------------------

void TableView::touchesBegan(const TouchSet& touches) {
  touchedRow_.reset();
  touchHidConfirmation_ = false;
  if (touches.empty()) return;
  if (swipedRow_) {
    // A touch anywhere else only puts the delete button away.
    touchHidConfirmation_ = true;
    hideDeleteConfirmation();
    return;
  }
  if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_)) return;
  if (touchStoppedMotion()) return;  // catching a moving list selects nothing
  auto path = indexPathForRowAtPoint(touches.front()->locationInView(this));
  if (!path) return;
  touchedRow_ = path;
  // Highlights for now; the selection itself waits for the touch to end, and a cancelled touch
  // just removes the highlight.
  if (auto c = cellForRowAtIndexPath(*path)) c->setHighlighted(true, false);
}

// Movement leaves the touched row alone; it stays until the touch ends or is cancelled.
void TableView::touchesMoved(const TouchSet& touches) { (void)touches; }

void TableView::touchesEnded(const TouchSet& touches) {
  (void)touches;
  // This touch was used up by closing the delete button, so it must not select a row.
  if (touchHidConfirmation_) {
    touchHidConfirmation_ = false;
    return;
  }
  if (!touchedRow_) return;
  IndexPath path = *touchedRow_;
  // Cleared before selectFromTouch, whose delegate calls could lead back into the table.
  touchedRow_.reset();
  if (auto c = cellForRowAtIndexPath(path)) c->setHighlighted(false, false);
  selectFromTouch(path);
}

void TableView::touchesCancelled(const TouchSet& touches) {
  (void)touches;
  touchHidConfirmation_ = false;
  if (!touchedRow_) return;
  if (auto c = cellForRowAtIndexPath(*touchedRow_)) c->setHighlighted(false, false);
  touchedRow_.reset();
}

// ---- Editing --------------------------------------------------------------------------------

void TableView::handleSwipe() {
  if (swipe_->state() != GestureRecognizerState::Recognized || editing_) return;
  auto path = indexPathForRowAtPoint(swipe_->locationInView(this));
  auto ds = dataSource();
  // The data source has to allow editing, and the delegate's style must then be Delete, which is
  // also the style used without a delegate.
  if (!path || !ds || !ds->canEditRowAtIndexPath(*this, *path)) return;
  auto d = tableDelegate();
  auto style = d ? d->editingStyleForRowAtIndexPath(*this, *path) : TableViewCellEditingStyle::Delete;
  if (style != TableViewCellEditingStyle::Delete) return;
  auto cell = cellForRowAtIndexPath(*path);
  if (!cell) return;
  // Closes the button of an earlier row first, as swipedRow_ can remember just one.
  hideDeleteConfirmation();
  std::string title = d ? d->titleForDeleteConfirmationButton(*this, *path) : "Delete";
  swipedRow_ = *path;
  // The button's handler may outlive the table, so it holds a weak reference and does nothing once
  // the table is gone.
  std::weak_ptr<base::Object> weak = weak_from_this();
  IndexPath row = *path;
  cell->showDeleteConfirmation(title, [this, weak, row] {
    auto keep = weak.lock();
    if (!keep) return;
    // Must come before the commit: the data source will often delete the row there, and the stored
    // path would then point at another one.
    hideDeleteConfirmation();
    if (auto source = dataSource()) {
      source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, row);
    }
  });
}

void TableView::hideDeleteConfirmation() {
  if (!swipedRow_) return;
  auto path = *swipedRow_;
  // Cleared before the cell is told, so a nested call returns at the check above.
  swipedRow_.reset();
  if (auto c = cellForRowAtIndexPath(path)) c->hideDeleteConfirmation();
}

void TableView::setEditing(bool editing, bool animated) {
  if (editing_ == editing) return;
  hideDeleteConfirmation();
  editing_ = editing;
  // Rows out of sight pick up the new mode in realiseVisible.
  for (auto& [path, cell] : visible_) cell->setEditing(editing, animated);
}

// ---- Updates --------------------------------------------------------------------------------

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
  if (updateDepth_ == 0) {
    TLOG_WARN("endUpdates without beginUpdates");
    return;
  }
  // Inner pairs just lower the count; the outermost endUpdates applies the whole batch.
  if (--updateDepth_ > 0) return;
  auto updates = std::move(pendingUpdates_);
  // A moved-from vector has no promised contents. Clearing it before the updates are applied lets
  // calls made meanwhile collect a new batch.
  pendingUpdates_.clear();
  if (!updates.empty()) applyUpdates(std::move(updates));
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a) {
  // The pair makes a lone call take effect at once, while inside an outer batch it is just queued.
  beginUpdates();
  pendingUpdates_.push_back({UpdateKind::InsertRows, paths, {}, a});
  endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a) {
  beginUpdates();
  pendingUpdates_.push_back({UpdateKind::DeleteRows, paths, {}, a});
  endUpdates();
}

void TableView::insertSections(const std::set<std::size_t>& sections, TableViewRowAnimation a) {
  beginUpdates();
  pendingUpdates_.push_back({UpdateKind::InsertSections, {}, sections, a});
  endUpdates();
}

void TableView::deleteSections(const std::set<std::size_t>& sections, TableViewRowAnimation a) {
  beginUpdates();
  pendingUpdates_.push_back({UpdateKind::DeleteSections, {}, sections, a});
  endUpdates();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a) {
  beginUpdates();
  pendingUpdates_.push_back({UpdateKind::ReloadRows, paths, {}, a});
  endUpdates();
}

void TableView::reloadSections(const std::set<std::size_t>& sections, TableViewRowAnimation a) {
  // A reloaded section is a deleted and re-inserted one.
  beginUpdates();
  pendingUpdates_.push_back({UpdateKind::DeleteSections, {}, sections, a});
  // The same numbers serve both entries, but the deletion counts in the old layout and the
  // insertion in the new one.
  pendingUpdates_.push_back({UpdateKind::InsertSections, {}, sections, a});
  endUpdates();
}

// Checks a batch against the data source's new counts, then carries surviving cells and selections
// to their new paths. Deleted paths use the numbering from before the batch and inserted paths the
// one after it, so the order of calls within a batch does not matter.
void TableView::applyUpdates(std::vector<Update> updates) {
  // Nothing has been cached yet, so a first full load reads the new state directly.
  if (!loaded_) {
    reloadData();
    return;
  }
  auto ds = dataSource();
  if (!ds) return;
  auto keep = weak_from_this().lock();
  hideDeleteConfirmation();

  // The data source already answers with new counts, so the old ones must come from the cache
  // before it is rebuilt.
  std::vector<std::size_t> oldRows;
  for (const auto& s : sections_) oldRows.push_back(s.rowTops.size());
  std::set<std::size_t> deletedSections, insertedSections;
  std::set<IndexPath> deletedRows, insertedRows;
  bool animate = false;
  for (const auto& u : updates) {
    // A single animated update makes the whole batch animate.
    if (u.animation != TableViewRowAnimation::None) animate = true;
    switch (u.kind) {
      case UpdateKind::InsertRows: insertedRows.insert(u.paths.begin(), u.paths.end()); break;
      case UpdateKind::DeleteRows: deletedRows.insert(u.paths.begin(), u.paths.end()); break;
      case UpdateKind::ReloadRows:
        // A reload removes and inserts the same path, so the row count stays level and the old
        // cell is not carried over.
        deletedRows.insert(u.paths.begin(), u.paths.end());
        insertedRows.insert(u.paths.begin(), u.paths.end());
        break;
      case UpdateKind::InsertSections: insertedSections.insert(u.sections.begin(), u.sections.end()); break;
      case UpdateKind::DeleteSections: deletedSections.insert(u.sections.begin(), u.sections.end()); break;
    }
  }

  // Old section -> new section, for the sections that stay.
  std::size_t newCount = ds->numberOfSectionsInTableView(*this);
  std::map<std::size_t, std::size_t> sectionMap;
  bool consistent = true;
  for (auto s : deletedSections) consistent &= s < oldRows.size();
  for (auto s : insertedSections) consistent &= s < newCount;
  // Both sides are sums, which avoids going below zero with unsigned numbers. Three old sections,
  // one deleted and two inserted need four new ones: 4 + 1 = 3 + 2.
  if (consistent && newCount + deletedSections.size() != oldRows.size() + insertedSections.size()) {
    consistent = false;
  }
  if (consistent) {
    // Surviving sections take, in order, the new positions not used by insertions. With three old
    // sections, 1 deleted and a new one at 0, old 0 becomes 1 and old 2 stays 2.
    std::size_t next = 0;
    for (std::size_t os = 0; os < oldRows.size(); ++os) {
      if (deletedSections.count(os)) continue;
      while (insertedSections.count(next)) ++next;
      sectionMap[os] = next++;
    }
    for (const auto& [os, ns] : sectionMap) {
      std::size_t del = 0, ins = 0;
      for (const auto& p : deletedRows) {
        if (p.section == os) {
          if (p.row >= oldRows[os]) consistent = false;
          ++del;
        }
      }
      for (const auto& p : insertedRows) {
        // Insertions are matched against the section's new number, deletions above against its old
        // one.
        if (p.section == ns) ++ins;
      }
      std::size_t now = ds->numberOfRowsInSection(*this, ns);
      // The first test keeps the unsigned subtraction from wrapping. Five rows with two deleted
      // and one inserted must now be four.
      if (del > oldRows[os] || now != oldRows[os] - del + ins) consistent = false;
    }
  }
  if (!consistent) {
    TLOG_ERROR("table view: the updates do not match the data source's new counts; reloading");
    // A mismatch leaves no reliable mapping, so everything is read again, at the cost of the
    // selection and the animation.
    reloadData();
    return;
  }

  // Old row -> new row for the rows that stay.
  auto mapRow = [&](const IndexPath& p) -> std::optional<IndexPath> {
    auto sit = sectionMap.find(p.section);
    if (sit == sectionMap.end() || deletedRows.count(p)) return std::nullopt;
    std::size_t ns = sit->second;
    // Suppose row 1 of five is deleted and a new row arrives at 0. Old row 3 has rank 2, because
    // rows 0 and 2 survive before it; the walk below skips new row 0, counts off 1 and 2, and
    // stops at 3.
    std::size_t rank = 0;  // position among the surviving rows of the old section
    for (std::size_t r = 0; r < p.row; ++r) {
      if (!deletedRows.count(IndexPath(p.section, r))) ++rank;
    }
    std::size_t r = 0;
    for (;; ++r) {
      if (insertedRows.count(IndexPath(ns, r))) continue;
      if (rank == 0) break;
      --rank;
    }
    return IndexPath(ns, r);
  };

  std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
  std::vector<std::shared_ptr<TableViewCell>> leaving;
  for (auto& [path, cell] : visible_) {
    auto to = mapRow(path);
    if (to) {
      moved[*to] = cell;
    } else {
      // The row was deleted or reloaded, or its section went away.
      leaving.push_back(cell);
    }
  }
  std::set<IndexPath> selected;
  for (const auto& p : selected_) {
    if (auto to = mapRow(p)) selected.insert(*to);
  }
  // Selection and cells must carry the new paths before realiseVisible runs, or it would match
  // them to the wrong rows.
  selected_ = std::move(selected);
  visible_ = std::move(moved);
  rebuildGeometry();

  // Remembers which rows brought their cells along, so those added by realiseVisible can be told
  // apart.
  std::set<IndexPath> before;
  for (const auto& [p, c] : visible_) before.insert(p);
  // New cells come in transparent so that they fade in with the block.
  realiseVisible();
  std::vector<std::shared_ptr<TableViewCell>> arriving;
  for (const auto& [p, c] : visible_) {
    if (!before.count(p)) arriving.push_back(c);
  }
  // A reloaded row whose data source hands back the same cell shows it again: it does not leave.
  std::erase_if(leaving, [this](const std::shared_ptr<TableViewCell>& c) { return indexPathForCell(c.get()).has_value(); });
  if (!animate) {
    for (auto& c : leaving) recycle(c);
    // Surviving cells still have their old frames, because realiseVisible does not move cells it
    // already has.
    for (auto& [p, c] : visible_) configureCell(*c, p);
    return;
  }
  for (auto& c : arriving) c->setAlpha(0);
  // Leaving cells fade out on top, so the rows sliding into their place do not cover them.
  for (auto& c : leaving) bringSubviewToFront(c.get());
  std::weak_ptr<base::Object> weak = weak_from_this();
  // Local names are captured by reference, so this block has to run before applyUpdates returns.
  // The completion comes later and therefore copies what it needs.
  View::animate(kUpdateAnimationDuration, [&] {
    for (auto& [p, c] : visible_) {
      // The old frame stays in place until here, which is what makes a moved row slide to its new
      // position.
      c->setFrame(rectForRowAtIndexPath(p));
      c->setAlpha(1);
    }
    for (auto& c : leaving) c->setAlpha(0);
  }, [this, weak, leaving](bool) {
    auto self = weak.lock();
    // The raw this pointer may be used below only because self keeps the table alive.
    if (!self) return;
    for (const auto& c : leaving) {
      // A cell may have been reused meanwhile (it is visible again): leave it alone.
      if (indexPathForCell(c.get())) continue;
      // Makes the cell opaque again before it enters the pool, or its next row would be invisible.
      c->setAlpha(1);
      recycle(c);
    }
  });
}

}  // namespace ui
