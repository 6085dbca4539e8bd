// A news list row of one item as a large picture (fitted inside, keeping its shape) with the
// item's title on a caption strip along the bottom. Rows are 150 points high.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class DMNews;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class PicContentCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PicContentCell)

 public:
  static constexpr const char* kReuseIdentifier = "picCell";
  static constexpr double kCellHeight = 150;
  static constexpr const char* kPlaceholderImage = "common_pic_default";
  static constexpr const char* kCaptionImage = "entertainment_image_bg";

  PicContentCell();
  PicContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PicContentCell() override;
  void didInit() override;

  // Shows the item's picture (the placeholder until it arrives; a reused row's old picture is
  // dropped first) and title.
  void loadPicContentData(const std::shared_ptr<DMNews>& item);
  void setSelected(bool selected, bool animated) override;

  const std::shared_ptr<ui::ImageView>& picImage() const { return picImage_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::shared_ptr<ui::ImageView> picImage_;
  std::shared_ptr<ui::Label> titleLabel_;
};
