/*
 * Supplies the spending-specific parts of the shared record list: the request description, the
 * conversion of stored rows into models, and the cells that show them.
 */
#include "UI/ZaZaQuery/Controllers/ZaZaPayController.h"

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/ZaZaQuery/Models/DMZaZaPay.h"
#include "UI/ZaZaQuery/Views/ZaZaQueryPayCell.h"

BASE_REGISTER_CLASS(ZaZaPayController, ZaZaRecordListController)

ZaZaPayController::ZaZaPayController() = default;
ZaZaPayController::~ZaZaPayController() = default;

// Filled by position in the order of Kind's fields; the final false marks a list without a date
// range.
ZaZaRecordListController::Kind ZaZaPayController::kind() const {
  return {kTaskMsgZaZaQuickPay, kTaskMsgZaZaReadQuickPay, kTaskMsgZaZaPayStored, "22_18",
          "       类别         金额(元)         时间", false};
}

// The old models are dropped as a whole, not merged.
void ZaZaPayController::takeRows(const base::Value& rows) { dataArr_ = DMZaZaPay::convertFromDBArr(rows); }

std::shared_ptr<ui::TableViewCell> ZaZaPayController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ZaZaQueryPayCell>(tableView.dequeueReusableCellWithIdentifier(ZaZaQueryPayCell::kIdentifier));
  if (!cell) cell = base::make<ZaZaQueryPayCell>();
  // The bounds check keeps an index beyond the current rows from reading past the vector.
  if (indexPath.row < dataArr_.size()) cell->loadData(*dataArr_[indexPath.row]);
  return cell;
}
