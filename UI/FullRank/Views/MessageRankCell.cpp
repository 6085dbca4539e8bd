#include "UI/FullRank/Views/MessageRankCell.h"

#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "UI/Common/Views/TabrinAvatarButton.h"

BASE_REGISTER_CLASS(BriefMessageView, ui::View)
BASE_REGISTER_CLASS(MessageRankCell, DashFrameCell)

BriefMessageView::BriefMessageView() = default;
BriefMessageView::~BriefMessageView() = default;
void BriefMessageView::drawRect(gfx::GraphicsContext&, const gfx::Rect&) {}
ui::Label* BriefMessageView::textLabel() const { return nullptr; }
TabrinAvatarButton* BriefMessageView::avatarBtn() const { return nullptr; }
ui::Label* BriefMessageView::nameLabel() const { return nullptr; }
ui::Label* BriefMessageView::rankInfoLabel() const { return nullptr; }

MessageRankCell::MessageRankCell() = default;
MessageRankCell::MessageRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
MessageRankCell::~MessageRankCell() = default;
void MessageRankCell::updateWithData(const DMMessageRank&, unsigned) {}
double MessageRankCell::cellHeightWithIndex(unsigned) { return cellBottomMargin() + 100; }
