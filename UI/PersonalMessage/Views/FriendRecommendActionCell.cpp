#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(FriendRecommendActionCell, TabrinRoundRectCell)

FriendRecommendActionCell::FriendRecommendActionCell()
    : FriendRecommendActionCell(ui::TableViewCellStyle::Default, "FriendRecommendActionCell") {}
FriendRecommendActionCell::FriendRecommendActionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinRoundRectCell(style, std::move(reuseIdentifier)) {}
FriendRecommendActionCell::~FriendRecommendActionCell() = default;

void FriendRecommendActionCell::didInit() {
  TabrinRoundRectCell::didInit();
  setContentInsets(gfx::EdgeInsets(0, 1, 0, 1));
  textLabel()->setFont(gfx::Font::systemFont(14));
  textLabel()->setTextColor(gfx::Color::darkGray());
}

void FriendRecommendActionCell::layoutSubviews() {
  TabrinRoundRectCell::layoutSubviews();
  const double h = bounds().height();
  const double width = contentView().bounds().width();
  imageView()->setFrame(gfx::Rect(kIconX, (h - kIconSide) / 2, kIconSide, kIconSide));
  textLabel()->setFrame(gfx::Rect(kTitleX, (h - kTitleHeight) / 2, width - 40, kTitleHeight));
}
