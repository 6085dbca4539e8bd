// AssetThumbnailView: a strip of picked photos between two arrow buttons: a horizontal
// collection view (items 60 x 50, no line spacing) at (10, 0, W - 20, H), the left arrow at
// (0, 0, 10, H) and the right one at (W - 10, 0, 10, H), both hidden until the owner shows
// them. An arrow brings the item just beyond the visible ones to that edge. The owner is the
// collection view's data source and delegate.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class CollectionView;
}  // namespace ui

class AssetThumbnailView : public ui::View {
  BASE_DECLARE_CLASS(AssetThumbnailView)

 public:
  AssetThumbnailView();
  explicit AssetThumbnailView(const gfx::Rect& frame);
  ~AssetThumbnailView() override;
  static std::shared_ptr<AssetThumbnailView> create(const gfx::Rect& frame);
  void didInit() override;

  void scrollToLeft();
  void scrollToRight();

  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ui::Button>& leftBtn() const { return leftBtn_; }
  const std::shared_ptr<ui::Button>& rightBtn() const { return rightBtn_; }

 private:
  std::shared_ptr<ui::CollectionView> collectionView_;
  std::shared_ptr<ui::Button> leftBtn_;
  std::shared_ptr<ui::Button> rightBtn_;
};
