/*
 * Supplies the conversation rows of a folding section, taking a cell from the table's reuse queue
 * or loading a new one, then filling it with the row's content.
 */
#include "UI/MasterDisciple/Controllers/MyDisciplesSectionController.h"

#include "Platform/Kit/TableView.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"

BASE_REGISTER_CLASS(MyDisciplesSectionController, GCCustomSectionController)

MyDisciplesSectionController::MyDisciplesSectionController() = default;
MyDisciplesSectionController::MyDisciplesSectionController(std::weak_ptr<RetractableSectionOwner> viewController)
    : GCCustomSectionController(std::move(viewController)) {}
MyDisciplesSectionController::~MyDisciplesSectionController() = default;

std::shared_ptr<ui::TableViewCell> MyDisciplesSectionController::contentCellForRow(std::size_t row) {
  std::shared_ptr<PmListViewCell> cell;
  if (auto table = tableView()) {
    // The row from the layout carries the conversation lists' own reuse identifier.
    cell = std::dynamic_pointer_cast<PmListViewCell>(
        table->dequeueReusableCellWithIdentifier(PmListViewCell::kReuseIdentifier));
  }
  // No table, an empty queue and a cell of another class all lead here. If loading fails too, null
  // is returned and the page shows a blank cell.
  if (!cell) cell = PmListViewCell::loadFromNib();
  if (cell) cell->setData(titleContentForRow(row), 0);
  return cell;
}
