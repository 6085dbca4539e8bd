// A row of the photo wall: three tiles side by side in a dashed frame, 2 points apart. The
// wall hands each row up to three records with the slot count and the display mode.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "UI/Rank/Views/DashFrameCell.h"

class PhotoWallView;
class UsersNearBy;

class PhotoWallCell : public DashFrameCell {
  BASE_DECLARE_CLASS(PhotoWallCell)

 public:
  static constexpr const char* kReuseIdentifier = "PhotoWallCell";
  static constexpr std::size_t kTiles = 3;
  static constexpr double kTileGap = 2;

  PhotoWallCell();
  PhotoWallCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PhotoWallCell() override;
  void didInit() override;

  // Tile i shows record i in `contentType`; tiles without a record are hidden and cleared.
  void setPhotoWallWithData(const std::vector<std::shared_ptr<UsersNearBy>>& users, int displayCount, int contentType);
  void layoutSubviews() override;

  const std::array<std::shared_ptr<PhotoWallView>, kTiles>& photoWallViews() const { return photoWallViews_; }
  int displayCount() const { return displayCount_; }

 private:
  std::array<std::shared_ptr<PhotoWallView>, kTiles> photoWallViews_;
  int displayCount_ = 0;
};
