// A news list row of two items side by side: two text halves (title and time line) or, for
// display type 1, two pictures with their titles on caption strips. The row remembers which
// half a touch went down on, so the list opens that item when the row is selected. Rows are
// 100 points high.
//
// The labels and picture views are made once and kept; the separators, strips and the divider
// are made anew by every load, so the owner empties the content view before each load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableViewCell.h"

class DMNews;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class HybridContentCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(HybridContentCell)

 public:
  static constexpr const char* kReuseIdentifier = "hybridCell";
  static constexpr double kCellHeight = 100;
  // Display types: text halves (0, and 2), picture halves (1).
  static constexpr int kTextHalves = 0;
  static constexpr int kPictureHalves = 1;
  static constexpr int kTextHalvesToo = 2;
  // Touched sides.
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  HybridContentCell();
  HybridContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier, int type);
  ~HybridContentCell() override;

  // Builds the parts of the display type and, with two items, fills them: pictures when both
  // items have show type "4" and the halves are pictures, otherwise titles and time lines.
  void loadHybridData(const std::vector<std::shared_ptr<DMNews>>& items, int type);
  void setSelected(bool selected, bool animated) override;
  // Passes the touch on, then notes the side: right only past the middle of the row.
  void touchesBegan(const ui::TouchSet& touches) override;

  int displayType() const { return displayType_; }
  int clickType() const { return clickType_; }
  void setClickType(int side) { clickType_ = side; }

  const std::shared_ptr<ui::Label>& leftTitle() const { return leftTitle_; }
  const std::shared_ptr<ui::Label>& leftUpdateTime() const { return leftUpdateTime_; }
  const std::shared_ptr<ui::Label>& rightTitle() const { return rightTitle_; }
  const std::shared_ptr<ui::Label>& rightUpdateTime() const { return rightUpdateTime_; }
  const std::shared_ptr<ui::ImageView>& leftPic() const { return leftPic_; }
  const std::shared_ptr<ui::Label>& leftPicTitle() const { return leftPicTitle_; }
  const std::shared_ptr<ui::ImageView>& rightPic() const { return rightPic_; }
  const std::shared_ptr<ui::Label>& rightPicTitle() const { return rightPicTitle_; }

 private:
  void createTwoView();
  void createTextHalves();
  void createPictureHalves();

  int displayType_ = kTextHalves;
  int clickType_ = kLeft;
  std::shared_ptr<ui::Label> leftTitle_;
  std::shared_ptr<ui::Label> leftUpdateTime_;
  std::shared_ptr<ui::Label> rightTitle_;
  std::shared_ptr<ui::Label> rightUpdateTime_;
  std::shared_ptr<ui::ImageView> leftPic_;
  std::shared_ptr<ui::Label> leftPicTitle_;
  std::shared_ptr<ui::ImageView> rightPic_;
  std::shared_ptr<ui::Label> rightPicTitle_;
};
