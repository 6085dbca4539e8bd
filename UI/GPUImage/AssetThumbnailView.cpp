#include "UI/GPUImage/AssetThumbnailView.h"

#include <algorithm>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/CollectionView.h"

BASE_REGISTER_CLASS(AssetThumbnailView, ui::View)

AssetThumbnailView::AssetThumbnailView() = default;
AssetThumbnailView::AssetThumbnailView(const gfx::Rect& frame) : ui::View(frame) {}
AssetThumbnailView::~AssetThumbnailView() = default;

std::shared_ptr<AssetThumbnailView> AssetThumbnailView::create(const gfx::Rect& frame) {
  return base::make<AssetThumbnailView>(frame);
}

void AssetThumbnailView::didInit() {
  ui::View::didInit();
  const double w = bounds().width(), h = bounds().height();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto arrow = [&](const char* image, gfx::Rect frame, void (AssetThumbnailView::*action)()) {
    auto button = ui::Button::create();
    button->setFrame(frame);
    button->setImage(gfx::Image::named(image), ui::kControlStateNormal);
    button->setHidden(true);
    button->addTarget(
        weakSelf,
        [weakSelf, action](ui::Control&) {
          if (auto self = std::static_pointer_cast<AssetThumbnailView>(weakSelf.lock())) ((*self).*action)();
        },
        ui::kControlEventTouchUpInside);
    addSubview(button);
    return button;
  };
  leftBtn_ = arrow("gpuimage_left_btn", gfx::Rect(0, 0, 10, h), &AssetThumbnailView::scrollToLeft);
  rightBtn_ = arrow("gpuimage_right_btn", gfx::Rect(w - 10, 0, 10, h), &AssetThumbnailView::scrollToRight);
  ui::CollectionViewFlowLayout layout;
  layout.scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
  layout.itemSize = gfx::Size(60, 50);
  layout.minimumLineSpacing = 0;
  collectionView_ = ui::CollectionView::create(gfx::Rect(10, 0, std::max(0.0, w - 20), h), layout);
  addSubview(collectionView_);
}

namespace {

std::vector<ui::IndexPath> visibleByItem(ui::CollectionView& view) {
  auto paths = view.indexPathsForVisibleItems();
  std::sort(paths.begin(), paths.end(), [](const ui::IndexPath& a, const ui::IndexPath& b) { return a.row < b.row; });
  return paths;
}

}  // namespace

void AssetThumbnailView::scrollToLeft() {
  auto paths = visibleByItem(*collectionView_);
  if (paths.empty() || paths.front().row == 0) return;
  collectionView_->scrollToItemAtIndexPath(ui::IndexPath(0, paths.front().row - 1), ui::CollectionViewScrollPosition::Left,
                                           true);
}

void AssetThumbnailView::scrollToRight() {
  auto paths = visibleByItem(*collectionView_);
  const std::size_t count = collectionView_->numberOfItemsInSection(0);
  if (paths.empty() || paths.back().row + 1 >= count) return;
  collectionView_->scrollToItemAtIndexPath(ui::IndexPath(0, paths.back().row + 1), ui::CollectionViewScrollPosition::Right,
                                           true);
}
