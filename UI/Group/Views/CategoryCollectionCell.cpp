/*
 * Lays out an icon and a name as one centred pair. The constructor makes only the background; each
 * subview is created when its accessor is first called, which also requests a layout. Positioning
 * waits until both exist, so a tile without a logo still needs its image view touched once, or its
 * name is never placed.
 */
#include "UI/Group/Views/CategoryCollectionCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CategoryCollectionCell, ui::CollectionViewCell)

CategoryCollectionCell::CategoryCollectionCell() {
  auto background = ui::ImageView::create();
  // The 10-point insets keep the image's corners unstretched at any tile size.
  if (auto image = gfx::Image::named("telecom_activity_result_cell_bg_image"))
    background->setImage(image->resizable(gfx::EdgeInsets(10, 10, 10, 10)));
  setBackgroundView(background);
}

CategoryCollectionCell::~CategoryCollectionCell() = default;

ui::ImageView& CategoryCollectionCell::imageView() {
  if (!imageView_) {
    imageView_ = ui::ImageView::create(gfx::Rect(0, 0, kIconSize, kIconSize));
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
    setNeedsLayout();
  }
  return *imageView_;
}

ui::Label& CategoryCollectionCell::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = ui::Label::create();
    titleLabel_->setTextColor(gfx::Color::black());
    titleLabel_->setFont(gfx::Font::systemFont(13));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
    titleLabel_->setBackgroundColor(gfx::Color::clear());
    addSubview(titleLabel_);
    setNeedsLayout();
  }
  return *titleLabel_;
}

void CategoryCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  if (!imageView_ || !titleLabel_) return;
  // The label must take its text's size first, because the centring below reads its width.
  titleLabel_->sizeToFit();
  const double w = bounds().width();
  const double h = bounds().height();
  const gfx::Size icon = imageView_->frame().size;
  const gfx::Size label = titleLabel_->frame().size;
  // The icon keeps its space when there is no logo, so every name sits where its logo would.
  const double x = (w - icon.width - label.width - kGap) / 2;
  // In a tile 120 wide with a 58-wide name, x is (120 - 16 - 58 - 10) / 2 = 18; the name starts at
  // 44 and ends at 102, leaving 18 on the right too.
  imageView_->setFrame(gfx::Rect(x, (h - icon.height) / 2, icon.width, icon.height));
  titleLabel_->setFrame(gfx::Rect(x + icon.width + kGap, (h - label.height) / 2, label.width, label.height));
}
