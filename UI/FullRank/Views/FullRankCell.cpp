#include "UI/FullRank/Views/FullRankCell.h"

#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"

BASE_REGISTER_CLASS(FullRankCommonCell, DashFrameCell)
BASE_REGISTER_CLASS(FullRankCell, FullRankCommonCell)
BASE_REGISTER_CLASS(GrabRankCell, FullRankCommonCell)
BASE_REGISTER_CLASS(GrabTopRankCell, GrabRankCell)

FullRankCommonCell::FullRankCommonCell() = default;
FullRankCommonCell::FullRankCommonCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
FullRankCommonCell::~FullRankCommonCell() = default;
void FullRankCommonCell::didInit() { DashFrameCell::didInit(); }
void FullRankCommonCell::configureCell() {}
void FullRankCommonCell::layoutSubviews() { DashFrameCell::layoutSubviews(); }

FullRankCell::FullRankCell() = default;
FullRankCell::FullRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FullRankCommonCell(style, std::move(reuseIdentifier)) {}
FullRankCell::~FullRankCell() = default;
void FullRankCell::updateWithRank(const DMRank&, int, int) {}
double FullRankCell::cellHeight() { return 65; }

GrabRankCell::GrabRankCell() = default;
GrabRankCell::GrabRankCell(ui::TableViewCellStyle, std::string reuseIdentifier)
    : FullRankCommonCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
GrabRankCell::~GrabRankCell() = default;
void GrabRankCell::updateWithRank(const DMRank&, int) {}
double GrabRankCell::cellHeight() { return 65; }

GrabTopRankCell::GrabTopRankCell() = default;
GrabTopRankCell::GrabTopRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GrabRankCell(style, std::move(reuseIdentifier)) {}
GrabTopRankCell::~GrabTopRankCell() = default;
void GrabTopRankCell::updateWithRank(const DMRank&, int) {}
double GrabTopRankCell::cellHeight() { return 96; }
