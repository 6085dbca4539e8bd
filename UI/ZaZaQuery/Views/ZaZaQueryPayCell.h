// A row of the campus-card spending lists: the kind with the window ("消费 3号窗", "充值 …"),
// the amount and the time, three centred grey columns.
#pragma once

#include <memory>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Label;
}
class DMZaZaPay;

class ZaZaQueryPayCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ZaZaQueryPayCell)

 public:
  static constexpr const char* kIdentifier = "paycell";

  ZaZaQueryPayCell();
  ~ZaZaQueryPayCell() override;
  void didInit() override;

  void loadData(const DMZaZaPay& record);
  // "充值 <window>" for consume type "0", "消费 <window>" for any other.
  static std::string kindText(const DMZaZaPay& record);

  ui::Label& adressLB() const { return *adressLB_; }
  ui::Label& moneyLB() const { return *moneyLB_; }
  ui::Label& timeLB() const { return *timeLB_; }

 private:
  std::shared_ptr<ui::Label> adressLB_;
  std::shared_ptr<ui::Label> moneyLB_;
  std::shared_ptr<ui::Label> timeLB_;
};
