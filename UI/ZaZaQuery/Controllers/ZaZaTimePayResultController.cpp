#include "UI/ZaZaQuery/Controllers/ZaZaTimePayResultController.h"

#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(ZaZaTimePayResultController, ZaZaPayController)

ZaZaTimePayResultController::ZaZaTimePayResultController() = default;
ZaZaTimePayResultController::~ZaZaTimePayResultController() = default;

ZaZaRecordListController::Kind ZaZaTimePayResultController::kind() const {
  Kind k = ZaZaPayController::kind();
  k.query = kTaskMsgZaZaRangePay;
  k.read = kTaskMsgZaZaReadRangePay;
  k.code = "22_20";
  k.rangeQuery = true;
  return k;
}

void ZaZaTimePayResultController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ZaZaPayController::viewDidLoadWithMaxSize(size);
  addRangeLabel(30);
}
