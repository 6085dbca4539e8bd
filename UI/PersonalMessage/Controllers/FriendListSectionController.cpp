/*
 * Both row builders take a cell from friendCell and differ only in the method that fills it with
 * the row's element, so friend and group rows share one reuse queue.
 */
#include "UI/PersonalMessage/Controllers/FriendListSectionController.h"

#include "Platform/Kit/TableView.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"

BASE_REGISTER_CLASS(FriendListSectionController, GCCustomSectionController)

FriendListSectionController::FriendListSectionController() = default;
FriendListSectionController::FriendListSectionController(std::weak_ptr<RetractableSectionOwner> viewController)
    : GCCustomSectionController(std::move(viewController)) {}
FriendListSectionController::~FriendListSectionController() = default;

std::shared_ptr<FriendListViewCell> FriendListSectionController::friendCell() {
  std::shared_ptr<FriendListViewCell> cell;
  if (auto table = tableView()) {
    cell = std::dynamic_pointer_cast<FriendListViewCell>(
        table->dequeueReusableCellWithIdentifier(kContentIdentifier));
  }
  // Reached when there is no table, the queue is empty or the queued cell has another class.
  if (!cell) cell = FriendListViewCell::loadFromInterface();
  return cell;
}

std::shared_ptr<ui::TableViewCell> FriendListSectionController::contentCellForRow(std::size_t row) {
  auto cell = friendCell();
  // A cell that could not be loaded is returned as null, unfilled.
  if (cell) cell->setData(titleContentForRow(row));
  return cell;
}

std::shared_ptr<ui::TableViewCell> FriendListSectionController::contentCellForRowForGroup(std::size_t row) {
  auto cell = friendCell();
  if (cell) cell->setDataForGroup(titleContentForRow(row));
  return cell;
}
