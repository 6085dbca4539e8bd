// The base of the app's list cells. `status` is 0 in normal mode and 1 while the cell is in
// delete mode; controls inside a cell (the avatar) read it to decide whether to wiggle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class TabrinBaseCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TabrinBaseCell)

 public:
  TabrinBaseCell();
  TabrinBaseCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TabrinBaseCell() override;

  std::int32_t status() const { return status_; }
  void setStatus(std::int32_t status) { status_ = status; }

 private:
  std::int32_t status_ = 0;
};
