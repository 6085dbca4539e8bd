/*
 * Plugs the two attendance lists into the shared query screen, which decides when each is made and
 * shown; the accessors give them back under their own types.
 */
#include "UI/ZaZaQuery/Controllers/ZaZaCheckInParentController.h"

#include "UI/ZaZaQuery/Controllers/ZaZaCheckInController.h"
#include "UI/ZaZaQuery/Controllers/ZaZATimeCheckInResultController.h"

BASE_REGISTER_CLASS(ZaZaCheckInParentController, ZaZaQueryController)

ZaZaCheckInParentController::ZaZaCheckInParentController() = default;
ZaZaCheckInParentController::~ZaZaCheckInParentController() = default;

void ZaZaCheckInParentController::setUpTabrinContainer() {
  // The base sets a general title first, so the specific one must come after it.
  ZaZaQueryController::setUpTabrinContainer();
  setTitle(kTitle);
}

// Asks for the list only if it exists, so this returns null before the first use and never creates
// one; timeResultController() works alike.
std::shared_ptr<ZaZaCheckInController> ZaZaCheckInParentController::checkInController() const {
  return std::dynamic_pointer_cast<ZaZaCheckInController>(quickListIfMade());
}

std::shared_ptr<ZaZATimeCheckInResultController> ZaZaCheckInParentController::timeResultController() const {
  return std::dynamic_pointer_cast<ZaZATimeCheckInResultController>(rangeListIfMade());
}

// The base calls this once and keeps the result.
std::shared_ptr<ZaZaRecordListController> ZaZaCheckInParentController::makeQuickList() { return base::make<ZaZaCheckInController>(); }

std::shared_ptr<ZaZaRecordListController> ZaZaCheckInParentController::makeRangeList() { return base::make<ZaZATimeCheckInResultController>(); }
