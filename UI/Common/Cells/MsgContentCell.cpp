#include "UI/Common/Cells/MsgContentCell.h"

BASE_REGISTER_CLASS(MsgContentCell, TabrinBaseCell)

MsgContentCell::MsgContentCell() = default;
MsgContentCell::MsgContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinBaseCell(style, std::move(reuseIdentifier)) {}
MsgContentCell::~MsgContentCell() = default;
