// One title-and-value row of the profile card: the title right-aligned in 90 pt, the value
// 20 pt after it, both 13 pt dark grey on clear.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Label;
}

class PairedFieldCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PairedFieldCell)

 public:
  static constexpr const char* kReuseIdentifier = "PairedFieldCell";
  static constexpr double kTitleWidth = 90;
  static constexpr double kRowHeight = 40;

  PairedFieldCell();
  ~PairedFieldCell() override;
  static std::shared_ptr<PairedFieldCell> create();
  void didInit() override;

  // The height a value needs wrapped by character in 18 pt within maxWidth - 90 (at most
  // 480), plus 20; an empty value measures as "H".
  static double cellHeightForValue(const std::string& value, double maxWidth);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& valueLabel() const { return valueLabel_; }

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> valueLabel_;
};
