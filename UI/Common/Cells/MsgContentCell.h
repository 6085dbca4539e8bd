// The shared message cell: the cell kind whose delete mode makes the avatars inside it wiggle.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/TabrinBaseCell.h"

class MsgContentCell : public TabrinBaseCell {
  BASE_DECLARE_CLASS(MsgContentCell)

 public:
  MsgContentCell();
  MsgContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MsgContentCell() override;
};
