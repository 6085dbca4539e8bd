/*
 * Maps a section's rows to a title at row 0 and content from row 1, and animates the change
 * between closed and open. Cell requests and taps share this offset, so the content hooks count
 * from 0. A tap on row 0 goes to toggle(), which flips open_, finds the section's place in the
 * table and updates the rows there.
 */
#include "UI/Common/Controllers/GCRetractableSectionController.h"

#include <optional>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"

BASE_REGISTER_ABSTRACT_CLASS(GCRetractableSectionController, base::Object)

GCRetractableSectionController::GCRetractableSectionController() = default;
GCRetractableSectionController::GCRetractableSectionController(
    std::weak_ptr<RetractableSectionOwner> viewController)
    : viewController_(std::move(viewController)) {}
GCRetractableSectionController::~GCRetractableSectionController() = default;

std::shared_ptr<ui::TableView> GCRetractableSectionController::tableView() const {
  auto owner = viewController_.lock();
  return owner ? owner->tableView() : nullptr;
}

std::size_t GCRetractableSectionController::numberOfRow() const {
  return open_ ? contentNumberOfRow() + 1 : 1;
}

std::shared_ptr<ui::TableViewCell> GCRetractableSectionController::cellForRow(std::size_t row) {
  if (row == 0) {
    // Remembered weakly, so toggle() can find the section through this cell when no title row is
    // selected.
    auto cell = titleCell();
    rememberTitleCell(cell);
    return cell;
  }
  return contentCellForRow(row - 1);
}

std::shared_ptr<ui::TableViewCell> GCRetractableSectionController::cellForRowForGroup(std::size_t row) {
  if (row == 0) {
    auto cell = titleCell();
    rememberTitleCell(cell);
    return cell;
  }
  return contentCellForRowForGroup(row - 1);
}

base::Value GCRetractableSectionController::didSelectCellAtRow(std::size_t row) {
  if (row == 0) {
    toggle();
    return {};
  }
  return didSelectContentCellAtRow(row - 1);
}

void GCRetractableSectionController::toggle() {
  // Holds the section alive until the end, even if a table callback drops the last other
  // reference.
  auto keep = shared_from_this();
  // Flipped before the table update, because numberOfRow() must already give the new count when
  // the table compares it with the inserted or deleted rows.
  open_ = !open_;
  auto table = tableView();
  if (!table) return;
  std::optional<ui::IndexPath> selected = table->indexPathForSelectedRow();
  std::optional<std::size_t> section;
  // Only a selected title row counts; a selected content row may belong to another section.
  if (selected && selected->row == 0) section = selected->section;
  if (!section) {
    if (auto cell = titleCell_.lock()) {
      if (auto place = table->indexPathForCell(cell.get())) section = place->section;
    }
  }
  if (!section) return;
  const ui::IndexPath titlePath(*section, 0);
  const std::size_t n = contentNumberOfRow();
  if (n > 0) {
    if (auto cell = table->cellForRowAtIndexPath(titlePath)) setAccessoryViewOnCell(*cell);
    std::vector<ui::IndexPath> rows;
    rows.reserve(n);
    // Content starts at row 1: for section 2 with three elements the paths are (2,1), (2,2) and
    // (2,3).
    for (std::size_t r = 1; r <= n; ++r) rows.emplace_back(*section, r);
    table->beginUpdates();
    if (open_) {
      table->insertRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Top);
    } else {
      table->deleteRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Top);
    }
    table->endUpdates();
    if (open_) table->scrollToRowAtIndexPath(titlePath, ui::TableViewScrollPosition::Top, true);
  }
  table->deselectRowAtIndexPath(titlePath, true);
}
