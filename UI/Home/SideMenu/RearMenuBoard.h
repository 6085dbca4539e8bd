// The scrolling board of the side menu: the selected group's components as icon buttons, two
// to a row, in a small recycling grid. Cells are laid out on each reload and reused on the
// next; a tap reports the entry's index to the data source.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/ScrollView.h"

class RearMenuBoardDataSource;
class RearMenuCell;

class RearMenuBoard : public ui::ScrollView {
 public:
  static constexpr double kMargin = 40;

  explicit RearMenuBoard(const gfx::Rect& frame);
  ~RearMenuBoard() override;
  void didInit() override;

  void setDataSource(std::weak_ptr<RearMenuBoardDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }
  // With update, the content area follows the new height; the cells stretch with it.
  void setRowHeight(double height, bool update);
  void reloadData();

  double cellWidth() const { return cellWidth_; }
  const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
  const std::vector<std::shared_ptr<RearMenuCell>>& visibleCells() const { return visibleList_; }
  const std::vector<std::shared_ptr<RearMenuCell>>& reusableCells() const { return reuseList_; }
  // Entry i's cell frame in the content view.
  gfx::Rect frameForIndex(int index) const;

 private:
  std::shared_ptr<RearMenuCell> makeCellWithFrame(const gfx::Rect& frame);
  std::shared_ptr<RearMenuCell> dequeCell();
  void enqueueCell(const std::shared_ptr<RearMenuCell>& cell);
  void actionButton(int index);
  int itemCount();
  void resizeContent(int count);

  std::weak_ptr<RearMenuBoardDataSource> dataSource_;
  double rowHeight_ = 0;
  double cellWidth_ = 0;
  std::shared_ptr<ui::View> contentView_;
  std::vector<std::shared_ptr<RearMenuCell>> visibleList_;
  std::vector<std::shared_ptr<RearMenuCell>> reuseList_;
};
