// A row of the master rankings' first five: one or two tiles side by side, 4 points apart,
// with 4 points free under them. A null item keeps its slot empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableViewCell.h"

class TiledRankCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TiledRankCell)

 public:
  TiledRankCell();
  TiledRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TiledRankCell() override;

  // The same list again changes nothing; otherwise the old tiles leave the row and the new ones
  // join its content view in order.
  void setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views);
  const std::vector<std::shared_ptr<ui::View>>& tiledContentViews() const { return tiledContentViews_; }
  void layoutSubviews() override;

  // 120 for row 0, 100 for rows 1 and 2, 0 for any other row.
  static double cellBasicHeight(std::size_t row);

 private:
  std::vector<std::shared_ptr<ui::View>> tiledContentViews_;
};
