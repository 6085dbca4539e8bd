/*
 * Registers the class post row with its base and passes both constructors on to CampusSpaceCell;
 * the default one adds the default style and reuse identifier.
 */
#include "UI/MyClass/Views/LatestClassSpaceCell.h"

BASE_REGISTER_CLASS(LatestClassSpaceCell, CampusSpaceCell)

LatestClassSpaceCell::LatestClassSpaceCell()
    : LatestClassSpaceCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
LatestClassSpaceCell::LatestClassSpaceCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : CampusSpaceCell(style, std::move(reuseIdentifier)) {}
LatestClassSpaceCell::~LatestClassSpaceCell() = default;
