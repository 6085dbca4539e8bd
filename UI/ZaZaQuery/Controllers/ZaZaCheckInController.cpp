/*
 * Supplies the attendance-specific parts of the shared record list: kind() describes the requests,
 * takeRows() turns stored rows into models, and the cell method shows one model per row.
 */
#include "UI/ZaZaQuery/Controllers/ZaZaCheckInController.h"

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/ZaZaQuery/Models/DMZaZaCheckIn.h"
#include "UI/ZaZaQuery/Views/ZaZaCheckInQueryCell.h"

BASE_REGISTER_CLASS(ZaZaCheckInController, ZaZaRecordListController)

ZaZaCheckInController::ZaZaCheckInController() = default;
ZaZaCheckInController::~ZaZaCheckInController() = default;

// The values are matched by position, so their order must follow Kind's fields.
ZaZaRecordListController::Kind ZaZaCheckInController::kind() const {
  return {kTaskMsgZaZaQuickCheckIn, kTaskMsgZaZaReadQuickCheckIn, kTaskMsgZaZaCheckInStored, "22_19",
          "考勤记录", false};
}

// Replaces the whole list, so recordCount() follows the latest rows.
void ZaZaCheckInController::takeRows(const base::Value& rows) { dataArr_ = DMZaZaCheckIn::convertFromDBArr(rows); }

std::shared_ptr<ui::TableViewCell> ZaZaCheckInController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ZaZaCheckInQueryCell>(tableView.dequeueReusableCellWithIdentifier(ZaZaCheckInQueryCell::kIdentifier));
  // Reached when nothing could be reused or the reused cell has another type.
  if (!cell) cell = base::make<ZaZaCheckInQueryCell>();
  if (indexPath.row < dataArr_.size()) cell->loadData(*dataArr_[indexPath.row]);
  return cell;
}
