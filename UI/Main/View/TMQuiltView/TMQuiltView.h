// The waterfall view: cells of different heights laid into columns (two unless the delegate
// says otherwise), each next cell at the foot of the shortest column, under a header area of
// `contentHeaderHeight` and over a stretchable background, with the load-more footer below the
// content. Only the cells that meet the visible window exist as views; the others are known by
// column, top and height, and cells that scroll out go to pools by reuse identifier (at most 10
// a pool from scrolling) and are handed out again.
//
// The owner is its data source and delegate, forwards its scroll events to loadMoreView() and
// answers pullPsCollectionViewDidTriggerLoadMore on `m_delegate` by asking for the next page;
// when the page arrives it calls reloadData() and setPullTableIsLoadingMore(false).
//
// Geometry (points, 320 wide, two columns): columns 146 wide at x 15 and 164; the first cell of
// a column starts 8 below the header area, consecutive cells 12 apart; the content ends 6 below
// the tallest column. A touch in the lowest 45 points of a cell is a "special" selection.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
}
class TMQuiltView;
class TMQuiltViewCell;

class TMQuiltViewDataSource {
 public:
  virtual ~TMQuiltViewDataSource() = default;
  virtual std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) = 0;
  virtual std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView,
                                                           const ui::IndexPath& indexPath) = 0;
};

class TMQuiltViewDelegate : public ui::ScrollViewDelegate {
 public:
  virtual void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
    (void)quiltView;
    (void)indexPath;
  }
  virtual void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView,
                                               const ui::IndexPath& indexPath) {
    (void)quiltView;
    (void)indexPath;
  }
  virtual void willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView,
                                                const ui::IndexPath& indexPath) {
    (void)quiltView;
    (void)indexPath;
  }
  virtual void willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
    (void)quiltView;
    (void)indexPath;
  }
  virtual std::int32_t quiltViewNumberOfColumns(TMQuiltView& quiltView) {
    (void)quiltView;
    return 2;
  }
  virtual double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
    (void)quiltView;
    (void)indexPath;
    return 0;
  }
  virtual void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) { (void)quiltView; }
};

class TMQuiltView : public ui::ScrollView, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(TMQuiltView)

 public:
  static constexpr const char* kDefaultReusableIdentifier = "kTMQuiltViewDefaultReusableIdentifier";
  static constexpr std::size_t kPoolLimit = 10;
  static constexpr double kBandHeight = 45;

  TMQuiltView();
  explicit TMQuiltView(const gfx::Rect& frame);
  ~TMQuiltView() override;
  static std::shared_ptr<TMQuiltView> create(const gfx::Rect& frame);
  void didInit() override;

  std::shared_ptr<TMQuiltViewDelegate> quiltDelegate() const { return quiltDelegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TMQuiltViewDelegate> delegate);
  std::shared_ptr<TMQuiltViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<TMQuiltViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
  }
  std::shared_ptr<TMQuiltViewDelegate> m_delegate() const { return mDelegate_.lock(); }
  void setM_delegate(std::weak_ptr<TMQuiltViewDelegate> delegate) { mDelegate_ = std::move(delegate); }

  void reloadData();
  // Places every row in a column; cells are realised by the next layout pass.
  virtual void resetView();
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(const ui::IndexPath& indexPath);
  // The touch light of a tile: a translucent blue over its upper part (from `top` down to its
  // 45-point footer) or over its footer band, gone `seconds` later whatever the touch did.
  void flashCellAtIndexPath(const ui::IndexPath& indexPath, bool footerBand, double top, double seconds);
  std::shared_ptr<TMQuiltViewCell> dequeueReusableCellWithReuseIdentifier(
      const std::string& identifier = {});
  std::vector<std::shared_ptr<TMQuiltViewCell>> visibleCells() const;
  std::int32_t numberOfCells();
  std::int32_t numberOfColumns();
  std::int32_t numberOfCellsInColumn(std::int32_t column);

  void beginUpdates();
  void insertCellAtIndexPath(const ui::IndexPath& indexPath);
  void deleteCellAtIndexPath(const ui::IndexPath& indexPath);
  void moveCellAtIndexPath(const ui::IndexPath& from, const ui::IndexPath& to);
  void endUpdates();
  // Takes every realised cell out of the view without forgetting it.
  void removeAllCells();
  // Moves the cells down by dy (the owner's header grew) and keeps the offset for later frames.
  virtual void relayoutWithOffsetY(double dy);

  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);
  void setPullArrowImage(std::shared_ptr<gfx::Image> image);
  void setPullBackgroundColor(std::optional<gfx::Color> color);
  void setPullTextColor(std::optional<gfx::Color> color);
  void configDisplayProperties();
  std::optional<double> pullLastRefreshDate() const { return pullLastRefreshDate_; }
  void setPullLastRefreshDate(std::optional<double> date) { pullLastRefreshDate_ = date; }
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated() const {
    return pullLastRefreshDate_;
  }

  const std::shared_ptr<LoadMoreTableFooterView>& loadMoreView() const { return loadMoreView_; }
  void setLoadMoreView(std::shared_ptr<LoadMoreTableFooterView> view) { loadMoreView_ = std::move(view); }
  const std::shared_ptr<ui::ImageView>& backGroundView() const { return backGroundView_; }
  void setBackGroundView(std::shared_ptr<ui::ImageView> view) { backGroundView_ = std::move(view); }
  double topMargin() const { return topMargin_; }
  void setTopMargin(double margin) { topMargin_ = margin; }
  double contentHeaderHeight() const { return contentHeaderHeight_; }
  void setContentHeaderHeight(double height) { contentHeaderHeight_ = height; }
  std::int32_t quiltViewType() const { return quiltViewType_; }
  void setQuiltViewType(std::int32_t type) { quiltViewType_ = type; }
  double cellOffsetY() const { return cellOffsetY_; }
  void setCellOffsetY(double offset) { cellOffsetY_ = offset; }
  double contentBgViewStartY() const { return contentBgViewStartY_; }
  void setContentBgViewStartY(double y) { contentBgViewStartY_ = y; }

  // ---- For subclasses that replace resetView -----------------------------------------------
  void regenerateIndexPaths();
  const std::vector<ui::IndexPath>& indexPaths() const { return indexPaths_; }
  std::vector<std::vector<ui::IndexPath>>& indexPathsByColumn();
  std::vector<std::vector<double>>& cellTopByColumn();
  std::vector<std::map<ui::IndexPath, std::shared_ptr<TMQuiltViewCell>>>& indexPathToViewByColumn();
  std::vector<std::int32_t>& topByColumn();
  std::vector<std::int32_t>& bottomByColumn();
  std::vector<double>& heightArray() { return heightArray_; }
  void setHeightArray(std::vector<double> heights) { heightArray_ = std::move(heights); }
  std::int32_t numberOfColumms() const { return numberOfColumms_; }
  void setNumberOfColumms(std::int32_t columns) { numberOfColumms_ = columns; }
  void setRowsToDelete(std::vector<ui::IndexPath> rows) { rowsToDelete_ = std::move(rows); }
  void setRowsToInsert(std::vector<ui::IndexPath> rows) { rowsToInsert_ = std::move(rows); }
  // The delegate's height; a negative one is logged and taken as 0.
  double heightForCellAtIndexPath(const ui::IndexPath& indexPath);
  static double cellMargin(int kind);
  double cellWidth() const;
  gfx::Rect rectForCellAtIndex(std::int32_t index, std::int32_t column);
  void recycleViews();
  void cleanupColumns();
  void relayoutBackgroundView();
  double visibleHeight() const;
  static bool isRectEntirelyInOrAboveScrollView(const gfx::Rect& rect, const TMQuiltView& view);
  static bool isRectEntirelyInOrBelowScrollView(const gfx::Rect& rect, const TMQuiltView& view);
  static bool isRectPartiallyInScrollView(const gfx::Rect& rect, const TMQuiltView& view);
  // The pool of an identifier ("" is the default identifier).
  std::vector<std::shared_ptr<TMQuiltViewCell>>& reusableViewsWithReuseIdentifier(
      const std::string& identifier);

  void layoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 private:
  void build();
  void ensureColumns();
  // Asks the data source for the cell of position `index` of `column` and shows it there.
  void realise(std::int32_t column, std::int32_t index);
  void removeFromPools(const std::shared_ptr<TMQuiltViewCell>& cell);
  // The realised cell under the first touch, with its index path.
  std::pair<std::shared_ptr<TMQuiltViewCell>, ui::IndexPath> cellAtTouch(const ui::TouchSet& touches);
  // Marks the touched cell selected and tells the delegate (will- on touch-down, did- on lift;
  // the special forms in the cell's bottom band).
  void selectAtTouch(const ui::TouchSet& touches, bool lifted);

  bool pullTableIsLoadingMore_ = false;
  std::weak_ptr<TMQuiltViewDelegate> quiltDelegate_;
  std::weak_ptr<TMQuiltViewDelegate> mDelegate_;
  std::weak_ptr<TMQuiltViewDataSource> dataSource_;
  std::shared_ptr<gfx::Image> pullArrowImage_;
  std::optional<gfx::Color> pullBackgroundColor_;
  std::optional<gfx::Color> pullTextColor_;
  std::optional<double> pullLastRefreshDate_;
  bool isIos6_ = true;
  std::vector<ui::IndexPath> indexPaths_;
  std::map<std::string, std::vector<std::shared_ptr<TMQuiltViewCell>>> reusableViews_;
  std::int32_t numberOfColumms_ = 2;
  bool columnsMade_ = false;
  std::vector<std::vector<ui::IndexPath>> indexPathsByColumn_;
  std::vector<std::vector<double>> cellTopByColumn_;
  std::vector<std::int32_t> topByColumn_;
  std::vector<std::int32_t> bottomByColumn_;
  std::vector<std::map<ui::IndexPath, std::shared_ptr<TMQuiltViewCell>>> indexPathToViewByColumn_;
  std::vector<ui::IndexPath> rowsToDelete_;
  std::vector<ui::IndexPath> rowsToInsert_;
  std::shared_ptr<LoadMoreTableFooterView> loadMoreView_;
  std::vector<double> heightArray_;
  std::shared_ptr<ui::ImageView> backGroundView_;
  double topMargin_ = 0;
  double contentHeaderHeight_ = 0;
  std::int32_t quiltViewType_ = 0;
  double cellOffsetY_ = 0;
  double contentBgViewStartY_ = 0;
};
