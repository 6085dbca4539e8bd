/*
 * Fills a table row's fixed set of tiles and spreads them over the dashed frame. The tiles are
 * made once in didInit and refilled on reuse; setPhotoWallWithData stores the slot count that
 * layoutSubviews divides the width by.
 */
#include "UI/PhotoWall/Views/PhotoWallCell.h"

#include "Platform/Graphics/Color.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "UI/PhotoWall/Views/PhotoWallView.h"

BASE_REGISTER_CLASS(PhotoWallCell, DashFrameCell)

PhotoWallCell::PhotoWallCell() = default;
PhotoWallCell::PhotoWallCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
PhotoWallCell::~PhotoWallCell() = default;

void PhotoWallCell::didInit() {
  DashFrameCell::didInit();
  setExclusiveTouch(true);
  dashContentView()->setExclusiveTouch(true);
  for (auto& tile : photoWallViews_) {
    tile = base::make<PhotoWallView>();
    tile->setBackgroundColor(gfx::Color::clear());
    tile->setClipsToBounds(true);
    dashContentView()->addSubview(tile);
  }
  setShowSeperator(false);
}

void PhotoWallCell::setPhotoWallWithData(const std::vector<std::shared_ptr<UsersNearBy>>& users, int displayCount,
                                         int contentType) {
  displayCount_ = displayCount;
  for (std::size_t i = 0; i < kTiles; ++i) {
    auto& tile = photoWallViews_[i];
    if (i < users.size()) {
      tile->setHidden(false);
      // The mode goes in before the record, as setUserNear draws at once with the stored mode.
      tile->setNewPersonView(contentType);
      tile->setUserNear(users[i]);
    } else {
      tile->setHidden(true);
      tile->setUserNear(nullptr);
    }
  }
  setNeedsLayout();
}

void PhotoWallCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  // Before the first fill the count is 0 and can't divide the width.
  if (displayCount_ <= 0) return;
  const gfx::Size size = dashContentView()->bounds().size;
  // There is one gap fewer than slots: 298 points for 3 slots give 300 / 3 - 2 = 98, with tiles at
  // 0, 100 and 200.
  const double w = (size.width + kTileGap) / displayCount_ - kTileGap;
  for (std::size_t i = 0; i < kTiles; ++i) {
    photoWallViews_[i]->setFrame(gfx::Rect(static_cast<double>(i) * (w + kTileGap), 0, w, size.height - 2));
  }
}
