// One recommended test on the fun-test home: the test's title on a light strip.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}

class GameMainCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GameMainCell)

 public:
  static constexpr const char* kIdentifier = "Cell";
  static constexpr double kStripWidth = 300;

  GameMainCell();
  GameMainCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GameMainCell() override;
  void didInit() override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::Label>& tiltleLb() const { return tiltleLb_; }

 private:
  std::shared_ptr<ui::Label> tiltleLb_;
  std::shared_ptr<ui::ImageView> strip_;
};
