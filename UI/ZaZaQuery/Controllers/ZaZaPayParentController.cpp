/*
 * Plugs the two spending lists into the shared query screen, which makes each on first use and
 * switches between them.
 */
#include "UI/ZaZaQuery/Controllers/ZaZaPayParentController.h"

#include "UI/ZaZaQuery/Controllers/ZaZaPayController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaTimePayResultController.h"

BASE_REGISTER_CLASS(ZaZaPayParentController, ZaZaQueryController)

ZaZaPayParentController::ZaZaPayParentController() = default;
ZaZaPayParentController::~ZaZaPayParentController() = default;

void ZaZaPayParentController::setUpTabrinContainer() {
  // Must precede setTitle(), because the base puts its own general title on the bar.
  ZaZaQueryController::setUpTabrinContainer();
  setTitle(kTitle);
}

// Null until the quick list has been made; the cast also yields null for a list of another type.
std::shared_ptr<ZaZaPayController> ZaZaPayParentController::payController() const {
  return std::dynamic_pointer_cast<ZaZaPayController>(quickListIfMade());
}

std::shared_ptr<ZaZaTimePayResultController> ZaZaPayParentController::timeResultController() const {
  return std::dynamic_pointer_cast<ZaZaTimePayResultController>(rangeListIfMade());
}

std::shared_ptr<ZaZaRecordListController> ZaZaPayParentController::makeQuickList() { return base::make<ZaZaPayController>(); }

// Made when the first date search arrives, not when the date form opens.
std::shared_ptr<ZaZaRecordListController> ZaZaPayParentController::makeRangeList() { return base::make<ZaZaTimePayResultController>(); }
