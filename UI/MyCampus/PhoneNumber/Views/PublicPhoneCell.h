// A row of the common phone numbers: the name, the number in lighter grey and a small arrow.
// No selection style; a pressed row turns light blue.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class PhoneInfo;

class PublicPhoneCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PublicPhoneCell)

 public:
  static constexpr double kHighlightDuration = 0.15;

  PublicPhoneCell();
  PublicPhoneCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PublicPhoneCell() override;

  void loadData(const PhoneInfo& info);
  void setHighlighted(bool highlighted, bool animated) override;
  static double cellHeight() { return 40; }

  const std::shared_ptr<ui::Label>& nameLB() const { return nameLB_; }
  const std::shared_ptr<ui::Label>& phoneLB() const { return phoneLB_; }
  const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }

 private:
  void build();

  std::shared_ptr<ui::Label> nameLB_;
  std::shared_ptr<ui::Label> phoneLB_;
  std::shared_ptr<ui::ImageView> arrowView_;
};
