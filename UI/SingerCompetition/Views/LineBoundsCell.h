// The contest lists' row base: thin lines down both side edges and a bottom separator that a
// subclass may indent (leftMargin) and that stops 10 points short of the right edge. The
// clear style (rows laid over a page's own background) drops the side lines and the white.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
}  // namespace ui

class LineBoundsCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(LineBoundsCell)

 public:
  static constexpr const char* kIdentifier = "LineBoundsCell";

  LineBoundsCell();
  LineBoundsCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~LineBoundsCell() override;
  void didInit() override;

  bool showBottomLine() const { return showBottomLine_; }
  void setShowBottomLine(bool show);
  // Where the bottom separator starts.
  virtual double leftMargin() const { return 0; }
  void userClearStyle(bool clear);

  ui::View& leftLine() const { return *leftLine_; }
  ui::View& rightLine() const { return *rightLine_; }
  ui::ImageView& bottomLine() const { return *bottomLine_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> leftLine_;
  std::shared_ptr<ui::View> rightLine_;
  std::shared_ptr<ui::ImageView> bottomLine_;
  bool showBottomLine_ = true;
};
