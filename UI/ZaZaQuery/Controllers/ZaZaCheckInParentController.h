// The campus card's attendance query ("考勤查询"), opened from the home grid: the quick list first,
// the date form and its date-range list behind "定点查询".
#pragma once

#include <memory>

#include "UI/ZaZaQuery/Controllers/ZaZaQueryController.h"

class ZaZaCheckInController;
class ZaZATimeCheckInResultController;

class ZaZaCheckInParentController : public ZaZaQueryController {
  BASE_DECLARE_CLASS(ZaZaCheckInParentController)

 public:
  static constexpr const char* kTitle = "考勤查询";

  ZaZaCheckInParentController();
  ~ZaZaCheckInParentController() override;
  void setUpTabrinContainer() override;

  std::shared_ptr<ZaZaCheckInController> checkInController() const;
  std::shared_ptr<ZaZATimeCheckInResultController> timeResultController() const;

 protected:
  std::shared_ptr<ZaZaRecordListController> makeQuickList() override;
  std::shared_ptr<ZaZaRecordListController> makeRangeList() override;
};
