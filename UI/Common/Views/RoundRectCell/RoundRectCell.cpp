#include "UI/Common/Views/RoundRectCell/RoundRectCell.h"

BASE_REGISTER_CLASS(RoundRectCell, TabrinBaseCell)

RoundRectCell::RoundRectCell() = default;
RoundRectCell::RoundRectCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinBaseCell(style, std::move(reuseIdentifier)) {}
RoundRectCell::~RoundRectCell() = default;

void RoundRectCell::didInit() { TabrinBaseCell::didInit(); }

gfx::EdgeInsets RoundRectCell::roundRectEdgeInsets() const { return {5, 5, 5, 5}; }
gfx::EdgeInsets RoundRectCell::roundRectInnerEdgeInsets() const { return {5, 5, 5, 5}; }

void RoundRectCell::layoutSubviews() { TabrinBaseCell::layoutSubviews(); }
