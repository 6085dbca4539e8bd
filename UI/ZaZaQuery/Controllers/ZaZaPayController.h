// The quick spending list of the campus card ("快速查询"): the latest records, asked once when
// the list is first shown (code "22_18").
#pragma once

#include <memory>
#include <vector>

#include "UI/ZaZaQuery/Controllers/ZaZaRecordListController.h"

class DMZaZaPay;

class ZaZaPayController : public ZaZaRecordListController {
  BASE_DECLARE_CLASS(ZaZaPayController)

 public:
  ZaZaPayController();
  ~ZaZaPayController() override;

  Kind kind() const override;
  std::size_t recordCount() const override { return dataArr_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMZaZaPay>>& dataArr() const { return dataArr_; }

 protected:
  void takeRows(const base::Value& rows) override;

 private:
  std::vector<std::shared_ptr<DMZaZaPay>> dataArr_;
};
