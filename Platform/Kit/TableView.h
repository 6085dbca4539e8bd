// ui::TableView: a vertical list of rows in sections, realised lazily from a data source.
//
// Geometry is computed from the data source and delegate alone (heights are asked for every
// row before any cell exists): the table header view at the top, then per section its
// header, its rows and its footer, then the table footer view; contentSize follows. Only
// rows that intersect the bounds have cells: a cell that scrolls out is removed and kept for
// dequeueReusableCellWithIdentifier (which calls prepareForReuse). Cells are realised on
// every offset change and layout, so visibleCells and cellForRowAtIndexPath answer right
// after a scroll.
//
// Section header/footer heights: the delegate's, else 22 in the plain style when the section
// has a title or a view (0 otherwise); in the grouped style 10 (30 with a title).
//
// Touches: a finger on a row highlights it; lifting selects it (willSelect may redirect or
// refuse; with single selection the previous row is deselected first; didSelect follows); a
// drag that scrolls cancels the highlight. A left swipe on a row the data source can edit,
// whose editing style is Delete, shows the delete-confirmation button (its title from
// titleForDeleteConfirmationButton, "Delete" by default); tapping it calls
// commitEditingStyle(Delete); touching anything else hides it.
//
// Updates: insert/delete/reload calls inside beginUpdates/endUpdates (or alone, as a block of
// one) are checked against the data source's new counts (a mismatch is logged and the table
// reloads). Deletes name old index paths, inserts new ones, as on the phone. Animated: rows
// that stay slide to their new places, deleted rows fade out, inserted rows fade in, over
// 0.3 s on the main loop clock (model values at once; removed cells are recycled at the end).
//
// The data source's canEditRowAtIndexPath defaults to false: a data source that edits says so.
//
// Section index: when the data source gives sectionIndexTitles, a narrow bar down the right
// edge of the visible area lists them, spread evenly over its height. Touching or dragging
// over a title asks sectionForSectionIndexTitle for the section and brings that section's top
// to the top of the table (clamped to the content); while touched the bar shows its tracking
// background. reloadData and reloadSectionIndexTitles ask for the titles again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {

class TableView;
class SwipeGestureRecognizer;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual std::size_t numberOfSectionsInTableView(TableView& tableView) {
    (void)tableView;
    return 1;
  }
  virtual std::size_t numberOfRowsInSection(TableView& tableView, std::size_t section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                               const IndexPath& indexPath) = 0;
  virtual std::string titleForHeaderInSection(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return {};
  }
  virtual std::string titleForFooterInSection(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return {};
  }
  // Titles of the index bar; none (the default) shows no bar.
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView& tableView) {
    (void)tableView;
    return {};
  }
  // The section a touched index title leads to; by default the title's position.
  virtual std::size_t sectionForSectionIndexTitle(TableView& tableView, const std::string& title,
                                                  std::size_t index) {
    (void)tableView;
    (void)title;
    return index;
  }
  virtual bool canEditRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
    return false;
  }
  virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style,
                                  const IndexPath& indexPath) {
    (void)tableView;
    (void)style;
    (void)indexPath;
  }
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Heights: a negative answer means "use the table's default".
  virtual double heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
    return -1;
  }
  virtual double heightForHeaderInSection(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return -1;
  }
  virtual double heightForFooterInSection(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return -1;
  }
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return nullptr;
  }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, std::size_t section) {
    (void)tableView;
    (void)section;
    return nullptr;
  }
  virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
    (void)tableView;
    (void)cell;
    (void)indexPath;
  }
  // The row to select instead, or nullopt to refuse.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView& tableView,
                                                            const IndexPath& indexPath) {
    (void)tableView;
    return indexPath;
  }
  virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
  }
  virtual void didDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
  }
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView,
                                                                  const IndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
    return TableViewCellEditingStyle::Delete;
  }
  virtual std::string titleForDeleteConfirmationButton(TableView& tableView,
                                                       const IndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
    return "Delete";
  }
};

class Label;

// The section index bar of a table (see TableView). Made and placed by its table.
class TableViewIndexBar : public View {
  BASE_DECLARE_CLASS(TableViewIndexBar)

 public:
  static constexpr double kWidth = 16;

  TableViewIndexBar();
  void setTitles(const std::vector<std::string>& titles);
  const std::vector<std::string>& titles() const { return titles_; }
  void setColors(const gfx::Color& text, const gfx::Color& background, const gfx::Color& tracking);
  bool isTracking() const { return tracking_; }
  // The title under `y` (the bar's coordinates), clamped to the first and last.
  std::size_t titleIndexAtY(double y) const;
  std::function<void(std::size_t)> onTouchTitle;

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;

 private:
  void touchAt(const TouchSet& touches);
  void setTracking(bool on);

  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<Label>> labels_;
  gfx::Color textColor_;
  gfx::Color background_;
  gfx::Color trackingBackground_;
  bool tracking_ = false;
};

class TableView : public ScrollView {
  BASE_DECLARE_CLASS(TableView)

 public:
  static constexpr double kDefaultRowHeight = 44;
  static constexpr double kUpdateAnimationDuration = 0.3;

  TableView();
  TableView(const gfx::Rect& frame, TableViewStyle style);
  ~TableView() override;

  static std::shared_ptr<TableView> create(const gfx::Rect& frame,
                                           TableViewStyle style = TableViewStyle::Plain);

  TableViewStyle style() const { return style_; }

  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }

  View* tableHeaderView() const { return tableHeaderView_.get(); }
  void setTableHeaderView(std::shared_ptr<View> view);
  View* tableFooterView() const { return tableFooterView_.get(); }
  void setTableFooterView(std::shared_ptr<View> view);
  View* backgroundView() const { return backgroundView_.get(); }
  void setBackgroundView(std::shared_ptr<View> view);

  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  gfx::Color separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const gfx::Color& color);
  gfx::EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const gfx::EdgeInsets& inset);

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
  bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
  void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }

  // ---- Data ----------------------------------------------------------------------------
  void reloadData();
  std::size_t numberOfSections() const { return sections_.size(); }
  std::size_t numberOfRowsInSection(std::size_t section) const;
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void reloadSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
  void beginUpdates();
  void endUpdates();
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void insertSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
  void deleteSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);

  // ---- Section index ----------------------------------------------------------------------
  void reloadSectionIndexTitles();
  // The titles shown; empty when there is no bar.
  std::vector<std::string> sectionIndexTitles() const;
  // The bar, or null while there are no titles.
  TableViewIndexBar* sectionIndexBar() const { return indexBar_ && !indexBar_->isHidden() ? indexBar_.get() : nullptr; }
  gfx::Color sectionIndexColor() const { return sectionIndexColor_; }
  void setSectionIndexColor(const gfx::Color& color);
  gfx::Color sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
  void setSectionIndexBackgroundColor(const gfx::Color& color);
  gfx::Color sectionIndexTrackingBackgroundColor() const { return sectionIndexTrackingBackgroundColor_; }
  void setSectionIndexTrackingBackgroundColor(const gfx::Color& color);
  // What a touch on the index title at `index` does: the data source's section to the top.
  void jumpToSectionIndex(std::size_t index);

  // ---- Cells ---------------------------------------------------------------------------
  // A recycled cell with this identifier (prepareForReuse called), or null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // Visible cells, top to bottom.
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  // Null when the row is not visible.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  // `point` in the table's coordinates (content coordinates).
  std::optional<IndexPath> indexPathForRowAtPoint(const gfx::Point& point) const;
  std::vector<IndexPath> indexPathsForRowsInRect(const gfx::Rect& rect) const;
  gfx::Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
  gfx::Rect rectForSection(std::size_t section) const;
  gfx::Rect rectForHeaderInSection(std::size_t section) const;
  gfx::Rect rectForFooterInSection(std::size_t section) const;
  View* headerViewForSection(std::size_t section) const;

  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                              bool animated);

  // ---- Selection -----------------------------------------------------------------------
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  // From code: no delegate calls (as on the phone).
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated,
                            TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  // ---- Editing -------------------------------------------------------------------------
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated);
  // The row showing its delete button, if any.
  std::optional<IndexPath> indexPathShowingDeleteConfirmation() const { return swipedRow_; }
  void hideDeleteConfirmation();

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;

 protected:
  void contentOffsetDidChange() override;

 private:
  struct SectionInfo {
    double top = 0;  // header top
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
    std::string headerTitle;
    std::string footerTitle;
    std::shared_ptr<View> headerView;  // the delegate's, or one made for the title
    std::shared_ptr<View> footerView;
    double rowsEnd() const;
  };
  enum class UpdateKind { InsertRows, DeleteRows, InsertSections, DeleteSections, ReloadRows };
  struct Update {
    UpdateKind kind;
    std::vector<IndexPath> paths;
    std::set<std::size_t> sections;
    TableViewRowAnimation animation;
  };

  void rebuildGeometry();
  double sectionChromeHeight(bool header, std::size_t section, const std::string& title,
                             bool hasView);
  std::shared_ptr<View> makeTitleView(const std::string& title, bool header);
  void realiseVisible();
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
  void configureCell(TableViewCell& cell, const IndexPath& indexPath);
  void recycle(const std::shared_ptr<TableViewCell>& cell);
  void layoutChrome();
  void detachSectionViews();
  void applyUpdates(std::vector<Update> updates);
  void selectFromTouch(const IndexPath& indexPath);
  void handleSwipe();
  void applyIndexColors();

  TableViewStyle style_ = TableViewStyle::Plain;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> tableDelegate_;
  double rowHeight_ = kDefaultRowHeight;
  double sectionHeaderHeight_ = -1;
  double sectionFooterHeight_ = -1;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  std::shared_ptr<View> backgroundView_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  gfx::Color separatorColor_ = gfx::Color::fromRGB255(200, 199, 204);
  gfx::EdgeInsets separatorInset_{0, 15, 0, 0};
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool allowsSelectionDuringEditing_ = false;
  bool editing_ = false;

  bool loaded_ = false;
  std::vector<SectionInfo> sections_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
  std::set<IndexPath> selected_;
  int updateDepth_ = 0;
  std::vector<Update> pendingUpdates_;
  bool realising_ = false;

  std::optional<IndexPath> touchedRow_;
  std::optional<IndexPath> swipedRow_;
  bool touchHidConfirmation_ = false;
  std::shared_ptr<SwipeGestureRecognizer> swipe_;

  std::shared_ptr<TableViewIndexBar> indexBar_;
  gfx::Color sectionIndexColor_ = gfx::Color::fromRGB255(0, 98, 204);
  gfx::Color sectionIndexBackgroundColor_ = gfx::Color::clear();
  gfx::Color sectionIndexTrackingBackgroundColor_ = gfx::Color::fromRGB255(0, 0, 0, 0.2);
};

}  // namespace ui
