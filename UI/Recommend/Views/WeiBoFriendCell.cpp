/*
 * Shows one friend of a linked account with either an invite button and tip or an "invited" label.
 * didInit creates all the views, setData fills them and picks which state is visible, and
 * layoutSubviews places them from the cell's current size. The owner reaches the button to add its
 * own action; none is added here.
 */
#include "UI/Recommend/Views/WeiBoFriendCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Recommend/Models/ThirdPartyFriend.h"

BASE_REGISTER_CLASS(WeiBoFriendCell, ui::TableViewCell)

WeiBoFriendCell::WeiBoFriendCell() = default;
WeiBoFriendCell::WeiBoFriendCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
WeiBoFriendCell::~WeiBoFriendCell() = default;

void WeiBoFriendCell::didInit() {
  ui::TableViewCell::didInit();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  ui::View& content = contentView();
  // A grey that reads at 4.5:1 on the list's pale ground.
  const gfx::Color grey = gfx::Color::fromRGB255(108, 108, 108);

  avatar_ = ui::ImageView::create(gfx::Rect(5, 5, 44, 44));
  avatar_->setImage(gfx::Image::named("defaultAvatar"));
  content.addSubview(avatar_);

  // Frames stay empty until layoutSubviews, where the width is known.
  userName_ = ui::Label::create(gfx::Rect());
  userName_->setTextColor(grey);
  userName_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(userName_);

  tipLabel_ = ui::Label::create(gfx::Rect());
  tipLabel_->setText(kTip);
  tipLabel_->setTextColor(gfx::Color::gray());
  tipLabel_->setFont(gfx::Font::systemFont(12));
  tipLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(tipLabel_);

  inviteBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect());
  inviteBtn_->setImage(gfx::Image::named("find_friend_invite_btn"), ui::kControlStateNormal);
  inviteBtn_->layer().setBorderWidth(1);
  inviteBtn_->layer().setBorderColor(gfx::Color::fromRGB255(214, 214, 214));
  inviteBtn_->layer().setCornerRadius(6);
  content.addSubview(inviteBtn_);

  invitedLabel_ = ui::Label::create(gfx::Rect());
  invitedLabel_->setText(kInvitedText);
  invitedLabel_->setTextColor(grey);
  invitedLabel_->setFont(gfx::Font::systemFont(14));
  invitedLabel_->setTextAlignment(gfx::TextAlignment::Center);
  invitedLabel_->setBackgroundColor(gfx::Color::clear());
  // Until setData runs, the cell looks like that of a friend not yet invited.
  invitedLabel_->setHidden(true);
  content.addSubview(invitedLabel_);
}

void WeiBoFriendCell::setData(const ThirdPartyFriend& person, int weiBoType) {
  ButtonImageLoader::setImageWithURL(*avatar_, person.avatarURL(), gfx::Image::named("defaultAvatar"));
  // QQ friends (1) go by nickname, those of the other services by name.
  userName_->setText(weiBoType == 1 ? person.nick : person.name);
  const bool invited = person.invited();
  // All three flags are set each time, because a reused cell may come from a friend in the other
  // state.
  inviteBtn_->setHidden(invited);
  tipLabel_->setHidden(invited);
  invitedLabel_->setHidden(!invited);
  // Needed because layoutSubviews skips hidden views: a label that has just become visible may
  // still have an empty frame.
  setNeedsLayout();
}

// At 320 by 60 the name and tip run from x 54 to 250, clear of the right-hand column: the label
// takes 255 to 315 at y 20, the button 269 to 301 at y 14. A change to either side has to keep w -
// 124 in step.
void WeiBoFriendCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  const double h = contentView().bounds().height();
  userName_->setFrame(gfx::Rect(54, 10, w - 124, 20));
  tipLabel_->setFrame(gfx::Rect(54, 35, w - 124, 15));
  if (!invitedLabel_->isHidden()) invitedLabel_->setFrame(gfx::Rect(w - 65, (h - 20) / 2, 60, 20));
  if (!inviteBtn_->isHidden()) inviteBtn_->setFrame(gfx::Rect(w - 51, (h - 32) / 2, 32, 32));
}
