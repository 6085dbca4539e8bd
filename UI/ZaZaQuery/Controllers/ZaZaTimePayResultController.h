// The spending records of a date range ("定点查询" after a search): the quick list under the
// range label "<start> ~ <end>"; each search sends one query (code "22_20") and the list keeps
// the previous range's rows until the new ones are stored.
#pragma once

#include "UI/ZaZaQuery/Controllers/ZaZaPayController.h"

class ZaZaTimePayResultController : public ZaZaPayController {
  BASE_DECLARE_CLASS(ZaZaTimePayResultController)

 public:
  ZaZaTimePayResultController();
  ~ZaZaTimePayResultController() override;

  Kind kind() const override;
  // The quick list's layout, then the range label over the table.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Opening sends nothing: only a search does.
  void requestData() override {}
};
