/*
 * Styles the inherited image view and text label in didInit and places them by hand in
 * layoutSubviews, adding no views of its own. Both methods call the base class first, so the
 * settings made here are applied over the base's.
 */
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"

#include <algorithm>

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

// In a row 44 high the icon lands at y 16 and the title at y 12. Content 300 wide gives a title
// 265 wide; content narrower than 35 gives a zero width instead of a negative one.
void FriendRecommendActionCell::layoutSubviews() {
  TabrinRoundRectCell::layoutSubviews();
  const double h = bounds().height();
  const double width = contentView().bounds().width();
  imageView()->setFrame(gfx::Rect(kIconX, (h - kIconSide) / 2, kIconSide, kIconSide));
  // The title takes the row's width after the icon, less a small margin at the right edge.
  textLabel()->setFrame(gfx::Rect(kTitleX, (h - kTitleHeight) / 2, std::max(0.0, width - kTitleX - 4), kTitleHeight));
}
