#include "UI/Rank/Views/TiledContentCell.h"

#include "UI/Common/Views/TabrinDrawView.h"

BASE_REGISTER_CLASS(TiledContentCell, DashFrameCell)

TiledContentCell::TiledContentCell() = default;
TiledContentCell::TiledContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}

TiledContentCell::~TiledContentCell() {
  if (const auto& host = dashContentView()) releaseTiles(tiledContentViews_, *host);
}

void TiledContentCell::releaseTiles(const std::vector<std::shared_ptr<ui::View>>& held, const ui::View& host) {
  for (const auto& view : held) {
    if (view && view->superview() == &host) view->removeFromSuperview();
  }
}

bool TiledContentCell::replaceTiles(std::vector<std::shared_ptr<ui::View>>& held, std::vector<std::shared_ptr<ui::View>> views,
                                    ui::View& host) {
  if (views == held) return false;
  releaseTiles(held, host);
  held = std::move(views);
  for (const auto& view : held) {
    if (view) host.addSubview(view);
  }
  return true;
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
  replaceTiles(tiledContentViews_, std::move(views), *dashContentView());
}

double TiledContentCell::cellBasicHeight() { return DashFrameCell::cellBasicHeight() + kTileGap; }
