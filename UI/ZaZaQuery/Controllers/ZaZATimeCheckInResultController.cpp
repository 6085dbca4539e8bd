/*
 * Turns the quick attendance list into its date-range form. Rows and cells are inherited; only the
 * request description changes and a range label is added.
 */
#include "UI/ZaZaQuery/Controllers/ZaZATimeCheckInResultController.h"

#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(ZaZATimeCheckInResultController, ZaZaCheckInController)

ZaZATimeCheckInResultController::ZaZATimeCheckInResultController() = default;
ZaZATimeCheckInResultController::~ZaZATimeCheckInResultController() = default;

ZaZaRecordListController::Kind ZaZATimeCheckInResultController::kind() const {
  // Starts from the parent's values, so the stored-message type and the heading stay shared, while
  // "22_19" becomes "22_21".
  Kind k = ZaZaCheckInController::kind();
  k.query = kTaskMsgZaZaRangeCheckIn;
  k.read = kTaskMsgZaZaReadRangeCheckIn;
  k.code = "22_21";
  k.rangeQuery = true;
  return k;
}

void ZaZATimeCheckInResultController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ZaZaCheckInController::viewDidLoadWithMaxSize(size);
  addRangeLabel(40);
}
