// AssetThumbnailCell: one picked photo in the preview's strip: a square thumbnail inset by 4
// points in a square centred in the cell, a white frame around it (red while selected), and a
// 20 x 20 delete button in the thumbnail's bottom-right corner. The delete button is a direct
// subview of the thumbnail view, which takes touches, so its owner can find the item under it.
#pragma once

#include <memory>

#include "Platform/Kit/CollectionViewCell.h"

class AssetWrapper;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class AssetThumbnailCell : public ui::CollectionViewCell {
  BASE_DECLARE_CLASS(AssetThumbnailCell)

 public:
  static constexpr const char* kReuseIdentifier = "AssetThumbnailCell";
  static constexpr double kInset = 4;
  static constexpr double kDeleteSide = 20;

  AssetThumbnailCell();
  explicit AssetThumbnailCell(const gfx::Rect& frame);
  ~AssetThumbnailCell() override;

  void layoutSubviews() override;
  void updateWithAssetWrapper(const AssetWrapper& wrapper);

  const std::shared_ptr<ui::ImageView>& thumbnailView() const { return thumbnailView_; }
  const std::shared_ptr<ui::Button>& delBtn() const { return delBtn_; }

 private:
  std::shared_ptr<ui::ImageView> thumbnailView_;
  std::shared_ptr<ui::Button> delBtn_;
};
