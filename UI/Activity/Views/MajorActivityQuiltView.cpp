/*
 * Computes the positions of all cells of a two-column wall in one pass. resetView() rebuilds the
 * index paths, asks heightForCellAtIndexPath() for each height, and records each cell's column and
 * top in the arrays it shares with the base class. From the taller column it then derives the
 * content size and the frame of the card behind the cells.
 */
#include "UI/Activity/Views/MajorActivityQuiltView.h"

#include <cmath>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(MajorActivityQuiltView, TMQuiltView)

namespace {

// Drops the fraction toward zero, so 100.9 becomes 100.
long majorQuiltWhole(double value) { return static_cast<long>(std::trunc(value)); }

}  // namespace

MajorActivityQuiltView::MajorActivityQuiltView() = default;
MajorActivityQuiltView::MajorActivityQuiltView(const gfx::Rect& frame) : TMQuiltView(frame) {}
MajorActivityQuiltView::~MajorActivityQuiltView() = default;

std::shared_ptr<MajorActivityQuiltView> MajorActivityQuiltView::create(const gfx::Rect& frame) {
  return base::make<MajorActivityQuiltView>(frame);
}

double MajorActivityQuiltView::heightForCellAtIndexPath(const ui::IndexPath& indexPath) {
  auto delegate = quiltDelegate();
  // Without a delegate each cell has height 0, and the columns grow by the margins alone.
  const double height = delegate ? delegate->heightForCellAtIndexPath(*this, indexPath) : 0;
  TLOG_TRACE("<TRACE>(%d): [%zu, %zu]===%f", __LINE__, indexPath.section, indexPath.row, height);
  return height;
}

void MajorActivityQuiltView::resetView() {
  regenerateIndexPaths();
  setRowsToDelete({});
  setRowsToInsert({});
  // The wall has two columns whatever the delegate answers; columns made for another count
  // are dropped first.
  setNumberOfColumms(2);
  if (indexPathsByColumn().size() != 2) {
    cleanupColumns();
    setNumberOfColumms(2);
  }
  auto& pathsByColumn = indexPathsByColumn();
  auto& topsByColumn = cellTopByColumn();
  const double header = contentHeaderHeight();
  // Both columns start below the header, so an empty wall still gets a content height of header
  // plus margin.
  std::vector<double> columnHeights(2, header);
  for (std::size_t c = 0; c < 2; ++c) {
    pathsByColumn[c].clear();
    topsByColumn[c].clear();
  }
  heightArray().clear();

  for (const ui::IndexPath& path : indexPaths()) {
    std::size_t choice = 0;
    long held = majorQuiltWhole(columnHeights[0]);
    for (std::size_t c = 1; c < 2; ++c) {
      // The strict comparison of whole points decides ties: heights of 200.9 and 200.2 both count
      // as 200, so the left column takes the cell although the right one is slightly shorter.
      if (majorQuiltWhole(columnHeights[c]) < held) {
        choice = c;
        held = majorQuiltWhole(columnHeights[c]);
      }
    }
    const double h = heightForCellAtIndexPath(path);
    if (h < 0) TLOG_TRACE("height= %f", h);
    heightArray().push_back(h);
    const double top = static_cast<double>(held) + cellMargin(0);
    pathsByColumn[choice].push_back(path);
    topsByColumn[choice].push_back(static_cast<double>(majorQuiltWhole(top)));
    // The running height keeps its fraction while the stored top is whole, so rounding does not
    // add up down the column. From 100.6, with margins of 10 and a cell of 80.5, the top is 110
    // and the column grows to 186.1.
    columnHeights[choice] += h + cellMargin(5) - 5;
  }

  long maxH = majorQuiltWhole(columnHeights[0]);
  if (majorQuiltWhole(columnHeights[1]) > maxH) maxH = majorQuiltWhole(columnHeights[1]);
  setContentSize(gfx::Size(bounds().width(), static_cast<double>(maxH) + cellMargin(3)));
  recycleViews();
  if (const auto& card = backGroundView()) {
    // A wall without cells has no card: sized to 8 below its columns it would be a pale strip
    // across the page under the header, framing nothing.
    const double start = contentBgViewStartY();
    card->setHidden(indexPaths().empty());
    // This reduces to maxH + 8 - start. With maxH 500 and start 120 the height is 412 - 24 = 388,
    // so the card ends at 508.
    card->setFrame(gfx::Rect(kBackgroundX, start, kBackgroundWidth,
                             (static_cast<double>(maxH) - 88) - (start - 96)));
  }
  setNeedsLayout();
}
