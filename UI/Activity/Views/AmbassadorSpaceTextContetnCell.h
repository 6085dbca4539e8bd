// The text row of a round on the contestant photo page: the round's text in a 16-point styled
// label, its first line indented by four spaces. The row is at least 42 high: the text's height
// (whole points, at least 30) plus 12.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class DMPersonalSpace;
class TTTabrinStyledTextLabel;

class AmbassadorSpaceTextContetnCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AmbassadorSpaceTextContetnCell)

 public:
  static constexpr double kFontSize = 16;
  static constexpr double kMinTextHeight = 30;
  static constexpr double kExtraHeight = 12;
  static constexpr double kTop = 5;
  static constexpr const char* kIndent = "    ";

  AmbassadorSpaceTextContetnCell();
  AmbassadorSpaceTextContetnCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AmbassadorSpaceTextContetnCell() override;
  void didInit() override;

  void loadData(const std::string& text);
  void layoutSubviews() override;
  static double GetCellHight(const DMPersonalSpace& post, double maxWidth);

  TTTabrinStyledTextLabel* contentLB() const { return contentLB_.get(); }

 private:
  std::shared_ptr<TTTabrinStyledTextLabel> contentLB_;
};
