// A row of the carrier hall's service list: the service's icon in a frame of its own on the
// left, its title, and a small arrow as accessory.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
}

class MobileInfoCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(MobileInfoCell)

 public:
  static constexpr const char* kIdentifier = "MobileInfoCell";
  static constexpr double kIconColumn = 80;

  MobileInfoCell();
  MobileInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MobileInfoCell() override;
  void didInit() override;
  void layoutSubviews() override;

  // The service icon (in place of the cell's standard image view).
  ui::ImageView* iconView() const { return icon_.get(); }

 private:
  std::shared_ptr<ui::ImageView> icon_;
};
