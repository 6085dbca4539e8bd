#include "UI/GPUImage/AssetThumbnailCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "UI/GPUImage/AssetWrapper.h"

BASE_REGISTER_CLASS(AssetThumbnailCell, ui::CollectionViewCell)

AssetThumbnailCell::AssetThumbnailCell() : AssetThumbnailCell(gfx::Rect()) {}

AssetThumbnailCell::AssetThumbnailCell(const gfx::Rect& frame) : ui::CollectionViewCell(frame) {
  thumbnailView_ = ui::ImageView::create();
  thumbnailView_->setUserInteractionEnabled(true);
  thumbnailView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  thumbnailView_->setClipsToBounds(true);
  contentView().addSubview(thumbnailView_);
  delBtn_ = ui::Button::create();
  delBtn_->setBackgroundImage(gfx::Image::named("imagepicker_delete"), ui::kControlStateNormal);
  thumbnailView_->addSubview(delBtn_);
  auto background = ui::View::create();
  background->setBackgroundColor(gfx::Color::white());
  setBackgroundView(background);
  auto selected = ui::View::create();
  selected->setBackgroundColor(gfx::Color::fromRGBA(1, 0, 0));
  setSelectedBackgroundView(selected);
}

AssetThumbnailCell::~AssetThumbnailCell() = default;

void AssetThumbnailCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double w = bounds().width(), h = bounds().height();
  const double side = std::min(w, h);
  const gfx::Rect square((w - side) / 2, (h - side) / 2, side, side);
  contentView().setFrame(square);
  if (backgroundView()) backgroundView()->setFrame(square);
  if (selectedBackgroundView()) selectedBackgroundView()->setFrame(square);
  const gfx::Rect inner(kInset, kInset, std::max(0.0, side - 2 * kInset), std::max(0.0, side - 2 * kInset));
  thumbnailView_->setFrame(inner);
  delBtn_->setFrame(gfx::Rect(inner.width() - kDeleteSide, inner.height() - kDeleteSide, kDeleteSide, kDeleteSide));
}

void AssetThumbnailCell::updateWithAssetWrapper(const AssetWrapper& wrapper) {
  thumbnailView_->setImage(wrapper.thumbnail());
}
