// One tile of the category picker's grid: a 16-point logo and the category's name, centred
// together as one pair, 10 points apart, on a stretched rounded background.
#pragma once

#include <memory>

#include "Platform/Kit/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class CategoryCollectionCell : public ui::CollectionViewCell {
  BASE_DECLARE_CLASS(CategoryCollectionCell)

 public:
  static constexpr double kIconSize = 16;
  static constexpr double kGap = 10;

  CategoryCollectionCell();
  ~CategoryCollectionCell() override;

  // Made on first use.
  ui::ImageView& imageView();
  ui::Label& titleLabel();
  bool hasImageView() const { return imageView_ != nullptr; }
  bool hasTitleLabel() const { return titleLabel_ != nullptr; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> titleLabel_;
};
