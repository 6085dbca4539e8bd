// The quick attendance list of the campus card ("快速查询"): the latest card punches, asked once
// when the list is first shown (code "22_19").
#pragma once

#include <memory>
#include <vector>

#include "UI/ZaZaQuery/Controllers/ZaZaRecordListController.h"

class DMZaZaCheckIn;

class ZaZaCheckInController : public ZaZaRecordListController {
  BASE_DECLARE_CLASS(ZaZaCheckInController)

 public:
  ZaZaCheckInController();
  ~ZaZaCheckInController() override;

  Kind kind() const override;
  std::size_t recordCount() const override { return dataArr_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMZaZaCheckIn>>& dataArr() const { return dataArr_; }

 protected:
  void takeRows(const base::Value& rows) override;

 private:
  std::vector<std::shared_ptr<DMZaZaCheckIn>> dataArr_;
};
