// TiledContentCell: a dashed-frame row of equal tiles side by side, 4 points apart, with 4
// points free under them. A null entry holds its slot empty, so one view beside a null fills
// the left half only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Rank/Views/DashFrameCell.h"

class TiledContentCell : public DashFrameCell {
  BASE_DECLARE_CLASS(TiledContentCell)

 public:
  static constexpr double kTileGap = 4;

  TiledContentCell();
  TiledContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TiledContentCell() override;

  void layoutSubviews() override;

  // The same list again changes nothing; otherwise the old tiles leave the content area and
  // the new ones join it in order (no new layout is asked for).
  void setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views);
  const std::vector<std::shared_ptr<ui::View>>& tiledContentViews() const { return tiledContentViews_; }

  // DashFrameCell's basic height + 4.
  static double cellBasicHeight();

  // Lays `views` side by side over `room`: equal slots kTileGap apart, kTileGap free under them,
  // a null entry keeping its slot empty. Other tiled rows share it.
  static void layoutTiles(const std::vector<std::shared_ptr<ui::View>>& views, const gfx::Size& room);
  // Takes `held`'s tiles out of `host` (only those still there: a tile may outlive its row or
  // have moved on to another one).
  static void releaseTiles(const std::vector<std::shared_ptr<ui::View>>& held, const ui::View& host);
  // `views` in `host` in place of `held`, in order; false, changing nothing, for the same list.
  static bool replaceTiles(std::vector<std::shared_ptr<ui::View>>& held, std::vector<std::shared_ptr<ui::View>> views,
                           ui::View& host);

 private:
  std::vector<std::shared_ptr<ui::View>> tiledContentViews_;
};
