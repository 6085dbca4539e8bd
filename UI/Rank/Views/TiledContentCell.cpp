#include "UI/Rank/Views/TiledContentCell.h"

#include "UI/Common/Views/TabrinDrawView.h"

BASE_REGISTER_CLASS(TiledContentCell, DashFrameCell)

TiledContentCell::TiledContentCell() = default;
TiledContentCell::TiledContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}

TiledContentCell::~TiledContentCell() { releaseTiles(); }

void TiledContentCell::releaseTiles() {
  // The tiles may outlive the row (their screen keeps them) or have moved on to another row:
  // only those still in this content area leave it.
  for (const auto& view : tiledContentViews_) {
    if (view && view->superview() == dashContentView().get()) view->removeFromSuperview();
  }
}

void TiledContentCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  layoutTiles(tiledContentViews_, dashContentView()->bounds().size);
}

void TiledContentCell::layoutTiles(const std::vector<std::shared_ptr<ui::View>>& views, const gfx::Size& room) {
  if (views.empty()) return;
  const double n = static_cast<double>(views.size());
  const double width = (room.width + kTileGap) / n - kTileGap;
  const double height = room.height - kTileGap;
  double x = 0;
  for (const auto& view : views) {
    if (view) view->setFrame(gfx::Rect(x, 0, width, height));
    x += width + kTileGap;
  }
}

void TiledContentCell::setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views) {
  if (views == tiledContentViews_) return;
  releaseTiles();
  tiledContentViews_ = std::move(views);
  for (const auto& view : tiledContentViews_) {
    if (view) dashContentView()->addSubview(view);
  }
}

double TiledContentCell::cellBasicHeight() { return DashFrameCell::cellBasicHeight() + kTileGap; }
