/*
 * Registers the row class and passes the style and reuse identifier on to the base row, which does
 * the work.
 */
#include "UI/Xiuqiu/Views/CouplePostUserRankCell.h"

BASE_REGISTER_CLASS(CouplePostUserRankCell, FullRankCell)

CouplePostUserRankCell::CouplePostUserRankCell() = default;
CouplePostUserRankCell::CouplePostUserRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FullRankCell(style, std::move(reuseIdentifier)) {}
CouplePostUserRankCell::~CouplePostUserRankCell() = default;
