// One collected picture per row: its advertisement image on the left half and its piece grid
// on the right half. The row's height follows the picture's proportions at half the row's
// width; a picture without a usable size gets the table's default row height.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
}
class DMGraph;
class GraphView;

class PieceCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PieceCell)

 public:
  static constexpr const char* kReuseIdentifier = "cell";

  PieceCell();
  PieceCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PieceCell() override;
  void didInit() override;

  void loadData(const std::shared_ptr<DMGraph>& graph);
  void layoutSubviews() override;

  // height / width × (cellWidth − 20) / 2; the default row height when the width is missing or
  // not above 0, or the result is no positive finite number.
  static double getCellHeightCellWidth(double cellWidth, const DMGraph* graph);

  ui::ImageView* adView() const { return adView_.get(); }
  GraphView* grapView() const { return grapView_.get(); }

 private:
  std::shared_ptr<ui::ImageView> adView_;
  std::shared_ptr<GraphView> grapView_;
};
