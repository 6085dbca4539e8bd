/*
 * Shows one picture as two equal halves, an image view and a GraphView, both filled from the same
 * DMGraph by loadData. Frames are set only in layoutSubviews, from the row's current size. The
 * static height function needs no cell, so a table can ask for the height before the row exists.
 */
#include "UI/PieceGraph/Views/PieceCell.h"

#include <cmath>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGraph.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/PieceGraph/Views/GraphView.h"

BASE_REGISTER_CLASS(PieceCell, ui::TableViewCell)

PieceCell::PieceCell() = default;
PieceCell::PieceCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
PieceCell::~PieceCell() = default;

void PieceCell::didInit() {
  ui::TableViewCell::didInit();
  adView_ = ui::ImageView::create();
  adView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(adView_);
  grapView_ = GraphView::create();
  contentView().addSubview(grapView_);
}

void PieceCell::loadData(const std::shared_ptr<DMGraph>& graph) {
  const std::string ad = graph ? CampusSingleton::convertNeedPath("/" + graph->ad_url) : std::string();
  ButtonImageLoader::setImageWithURL(*adView_, ad, nullptr);
  grapView_->loadData(graph);
  setNeedsLayout();
}

void PieceCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect f = frame();
  // The division is between ints, so an odd width loses half a point. A row 320 wide gives half =
  // 150: the left view spans 5 to 155 and the grid 165 to 315.
  const int half = static_cast<int>(f.width() - 20) / 2;
  const double h = f.height() - 20;
  adView_->setFrame(gfx::Rect(5, 10, half, h));
  grapView_->setFrame(gfx::Rect(adView_->frame().maxX() + 10, 10, half, h));
}

double PieceCell::getCellHeightCellWidth(double cellWidth, const DMGraph* graph) {
  // Written as a negated comparison so that zero, negative and NaN widths all take the default
  // before the division.
  if (!graph || !(graph->width > 0)) return ui::TableView::kDefaultRowHeight;
  // For a 300 × 400 picture in a row 320 wide: 400 / 300 × 300 / 2 = 200.
  const double height = static_cast<double>(graph->height) / graph->width * (cellWidth - 20) / 2;
  return std::isfinite(height) && height > 0 ? height : ui::TableView::kDefaultRowHeight;
}
