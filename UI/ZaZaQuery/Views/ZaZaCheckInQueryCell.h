// A row of the campus-card attendance lists: where the card was punched and, right-aligned,
// when.
#pragma once

#include <memory>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Label;
}
class DMZaZaCheckIn;

class ZaZaCheckInQueryCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ZaZaCheckInQueryCell)

 public:
  static constexpr const char* kIdentifier = "paycell";

  ZaZaCheckInQueryCell();
  ~ZaZaCheckInQueryCell() override;
  void didInit() override;

  void loadData(const DMZaZaCheckIn& record);

  ui::Label& addressLB() const { return *addressLB_; }
  ui::Label& timeLB() const { return *timeLB_; }

 private:
  std::shared_ptr<ui::Label> addressLB_;
  std::shared_ptr<ui::Label> timeLB_;
};
