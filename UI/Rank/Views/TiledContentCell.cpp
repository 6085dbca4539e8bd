#include "UI/Rank/Views/TiledContentCell.h"

BASE_REGISTER_CLASS(TiledContentCell, DashFrameCell)

TiledContentCell::TiledContentCell() = default;
TiledContentCell::TiledContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
TiledContentCell::~TiledContentCell() = default;

void TiledContentCell::layoutSubviews() { DashFrameCell::layoutSubviews(); }

void TiledContentCell::setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views) {
  tiledContentViews_ = std::move(views);
}

double TiledContentCell::cellBasicHeight() { return 4; }
