#include "UI/Common/Cells/TabrinBaseCell.h"

BASE_REGISTER_CLASS(TabrinBaseCell, ui::TableViewCell)

TabrinBaseCell::TabrinBaseCell() = default;
TabrinBaseCell::TabrinBaseCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
TabrinBaseCell::~TabrinBaseCell() = default;
