// A row of the gift picker: the gift's picture (50 x 50 at the left) and three lines: the
// name, the votes it counts for and its price in credits.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class CreditsItem;

class GiftCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GiftCell)

 public:
  static constexpr const char* kReuseIdentifier = "reUseCell";
  static constexpr double kMinHeight = 55;

  GiftCell();
  GiftCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~GiftCell() override;
  void didInit() override;

  static std::string creatContentStr(const CreditsItem& gift);
  // 3 + the text's height within `maxWidth` - 56 + 5, at least kMinHeight.
  static double getCellHeightWithMaxWidth(double maxWidth, const CreditsItem& gift);
  void loadData(const CreditsItem& gift, double maxWidth);

  ui::ImageView* iconVIew() const { return iconVIew_.get(); }
  ui::Label* contentLB() const { return contentLB_.get(); }

 private:
  std::shared_ptr<ui::ImageView> iconVIew_;
  std::shared_ptr<ui::Label> contentLB_;
};
