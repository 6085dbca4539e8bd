// The campus card's spending query ("消费查询"), opened from the home grid: the quick list first,
// the date form and its date-range list behind "定点查询".
#pragma once

#include <memory>

#include "UI/ZaZaQuery/Controllers/ZaZaQueryController.h"

class ZaZaPayController;
class ZaZaTimePayResultController;

class ZaZaPayParentController : public ZaZaQueryController {
  BASE_DECLARE_CLASS(ZaZaPayParentController)

 public:
  static constexpr const char* kTitle = "消费查询";

  ZaZaPayParentController();
  ~ZaZaPayParentController() override;
  void setUpTabrinContainer() override;

  std::shared_ptr<ZaZaPayController> payController() const;
  std::shared_ptr<ZaZaTimePayResultController> timeResultController() const;

 protected:
  std::shared_ptr<ZaZaRecordListController> makeQuickList() override;
  std::shared_ptr<ZaZaRecordListController> makeRangeList() override;
};
