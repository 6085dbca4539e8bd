// The plain entry row of the conversation list ("好友推荐", "今日话题"): an icon and a title on
// the conversation rows' ground. The list sets the title and the icon after dequeuing it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class PMListActionCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PMListActionCell)

 public:
  static constexpr const char* kReuseIdentifier = "PMListActionCell";
  static constexpr double kVerticalInset = 3;
  static constexpr double kIconSide = 44;
  static constexpr double kIconX = 8;
  static constexpr double kTitleX = 60;
  static constexpr double kTitleWidth = 160;
  static constexpr double kTitleHeight = 20;

  PMListActionCell();
  PMListActionCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PMListActionCell() override;
  void didInit() override;

  // The two grounds: the pictures stretched with caps 40, 100, 80, 200 (top, left, bottom,
  // right).
  static std::shared_ptr<gfx::Image> backgroundImage(const std::string& name);

  ui::ImageView* iconView() const { return iconView_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> iconView_;
  std::shared_ptr<ui::Label> titleLabel_;
};
