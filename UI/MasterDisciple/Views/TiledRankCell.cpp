/*
 * Holds the tiles of one ranking row and leaves adding, removing and placing them to the helpers
 * of TiledContentCell.
 */
#include "UI/MasterDisciple/Views/TiledRankCell.h"

#include "UI/Rank/Views/TiledContentCell.h"

BASE_REGISTER_CLASS(TiledRankCell, ui::TableViewCell)

TiledRankCell::TiledRankCell() = default;
TiledRankCell::TiledRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
// Runs while contentView() still exists, as the base class is destroyed after this body.
TiledRankCell::~TiledRankCell() { TiledContentCell::releaseTiles(tiledContentViews_, contentView()); }

void TiledRankCell::setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views) {
  // Layout is requested only when the helper reports a changed list.
  if (TiledContentCell::replaceTiles(tiledContentViews_, std::move(views), contentView())) setNeedsLayout();
}

void TiledRankCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  TiledContentCell::layoutTiles(tiledContentViews_, contentView().bounds().size);
}

double TiledRankCell::cellBasicHeight(std::size_t row) {
  if (row == 0) return 120;
  if (row <= 2) return 100;
  return 0;
}
