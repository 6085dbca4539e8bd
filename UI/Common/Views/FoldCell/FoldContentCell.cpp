/*
 * Picks a content row's card background by its position in the section and passes highlight
 * changes on to it. The choice stays in the cell, so configureWithTableView has to run again
 * whenever the cell is reused for another row.
 */
#include "UI/Common/Views/FoldCell/FoldContentCell.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/FoldCell/FoldCellPieces.h"

BASE_REGISTER_CLASS(FoldContentCell, ui::TableViewCell)

FoldContentCell::FoldContentCell() { setSelectionStyle(ui::TableViewCellSelectionStyle::None); }
FoldContentCell::FoldContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}
FoldContentCell::~FoldContentCell() = default;

const std::shared_ptr<ui::ImageView>& FoldContentCell::innerBgView() {
  // Kept after the first use, so a reused cell can switch between its two backgrounds without
  // building them again.
  if (!innerBgView_) innerBgView_ = FoldCellPieces::piece("foldcell_content_inner", {8, 20, 8, 20});
  return innerBgView_;
}

const std::shared_ptr<ui::ImageView>& FoldContentCell::bottomBgView() {
  if (!bottomBgView_) bottomBgView_ = FoldCellPieces::piece("foldcell_content_bottom", {10, 20, 8, 20});
  return bottomBgView_;
}

void FoldContentCell::configureWithTableView(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Rows count from 0: in a section of 3 rows, row 2 is the last, as 2 + 1 = 3. The count comes
  // from the table, so it must already reflect a fold or unfold.
  const bool last = indexPath.row + 1 == tableView.numberOfRowsInSection(indexPath.section);
  setBackgroundView(last ? bottomBgView() : innerBgView());
}

void FoldContentCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  FoldCellPieces::highlight(backgroundView(), highlighted, animated);
}
