/*
 * Shows a user in a list row whose right-hand controls depend on a style fixed at construction.
 * build() creates the controls of that style alone, and the other methods test those pointers, not
 * the style, to see what the row has. updateWithUser() fills in the data, while layoutSubviews()
 * places everything from the current content size. The description label is a separate option,
 * made when descLabel() is first called.
 */
#include "UI/Activity/Views/UserInfoCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(UserInfoCell, ui::TableViewCell)

UserInfoCell::UserInfoCell() : UserInfoCell(kStyleArrow, "UserInfoCell") {}

// style_ is set in the initialiser list because build() reads it to choose the controls.
UserInfoCell::UserInfoCell(int style, const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier), style_(style) {
  build();
}

UserInfoCell::~UserInfoCell() = default;

std::shared_ptr<UserInfoCell> UserInfoCell::initWithUserInfoCellStyle(int style, const std::string& reuseIdentifier) {
  return base::make<UserInfoCell>(style, reuseIdentifier);
}

std::shared_ptr<UserInfoCell> UserInfoCell::initWithCheckBox(bool checkBox, bool showVoteBtn,
                                                             const std::string& reuseIdentifier) {
  // The vote style wins when both flags are set, so such a row has no check box. With neither flag
  // the row gets the arrow.
  const int style = showVoteBtn ? kStyleVote : (checkBox ? kStyleCheckBox : kStyleArrow);
  return initWithUserInfoCellStyle(style, reuseIdentifier);
}

void UserInfoCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  ui::View& content = contentView();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(5, 10, 40, 40));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();
  nameLabel_ = TabrinNameLabel::create(gfx::Rect(50, 15, 200, 20));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);
  // An unknown style gets only the avatar and the name. The control pointers then stay null, and
  // the later methods skip them.
  switch (style_) {
    case kStyleArrow:
      checkView_ = ui::ImageView::create(gfx::Image::named("common_arrow"));
      checkView_->setContentMode(ui::ContentMode::ScaleAspectFit);
      content.addSubview(checkView_);
      break;
    case kStyleCheckBox:
      checkView_ = ui::ImageView::create(gfx::Image::named("activity_area_nuselect"));
      // The highlighted image stands for the checked state, which setChecked() switches on and
      // off. The arrow has no such image.
      checkView_->setHighlightedImage(gfx::Image::named("activity_area_selected"));
      checkView_->setContentMode(ui::ContentMode::ScaleAspectFit);
      content.addSubview(checkView_);
      break;
    case kStyleVote:
      // The vote and gift buttons are made together. layoutSubviews() relies on that: it tests
      // only the vote button before using both. The x of 0 given here is replaced there.
      voteBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 12, 50, 25));
      voteBtn_->setBackgroundImage(gfx::Image::named("activity_vote_nomal"), ui::kControlStateNormal);
      voteBtn_->setBackgroundImage(gfx::Image::named("activity_vote_highlight"), ui::kControlStateHighlighted);
      content.addSubview(voteBtn_);
      giveGiftBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(0, 12, 50, 25), kGiftTitle, "common_btn_cyan");
      if (auto* title = giveGiftBtn_->titleLabel()) title->setFont(gfx::Font::systemFont(12));
      content.addSubview(giveGiftBtn_);
      break;
    default:
      break;
  }
}

// Calling this adds the label to the row, so use hasDescLabel() merely to ask whether it exists.
// Call it before updateWithUser(), otherwise the new label stays empty until the next update. The
// layout request is needed because the label is made without a frame.
const std::shared_ptr<ui::Label>& UserInfoCell::descLabel() {
  if (!descLabel_) {
    descLabel_ = ui::Label::create();
    descLabel_->setFont(gfx::Font::systemFont(12));
    descLabel_->setTextColor(gfx::Color::gray());
    descLabel_->setBackgroundColor(gfx::Color::clear());
    contentView().addSubview(descLabel_);
    setNeedsLayout();
  }
  return descLabel_;
}

void UserInfoCell::updateWithUser(const ActivityUser& user) {
  auto info = UserInfo::userInfoWithUserID(user.user_id, user.name, user.avatar);
  avatarBtn_->setUser(info);
  nameLabel_->setUser(info);
  if (giveGiftBtn_) {
    // Both values are written each time, so a cell reused after the current user's own row shows
    // the button again.
    giveGiftBtn_->setAlpha(user.user_id == CampusSingleton::sharedInstance()->currentUserID() ? 0 : 1);
  }
  if (descLabel_) descLabel_->setText(base::format("得票%d", user.vote_count));
}

// Does nothing in rows without a check view, such as the vote style.
void UserInfoCell::setChecked(bool checked) {
  if (checkView_) checkView_->setHighlighted(checked);
}

void UserInfoCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  const double W = b.width();
  const double H = b.height();
  avatarBtn_->setFrame(gfx::Rect(5, (H - 40) / 2, 40, 40));
  // At a width of 320 this gives 265 for the name, or 245 beside a check view, which then occupies
  // 295 to 315 and leaves 5 at the edge.
  double w = W - 55;
  if (checkView_) w -= 20;
  nameLabel_->setFrame(gfx::Rect(50, 15, w, 20));
  // The description starts at 15 + 20 + 3 = 38, just below the buttons' bottom at 37, so it keeps
  // the full width in the vote style too.
  if (descLabel_) descLabel_->setFrame(gfx::Rect(53, nameLabel_->frame().maxY() + 3, w, 15));
  if (checkView_) checkView_->setFrame(gfx::Rect(50 + w, (H - 20) / 2, 20, 20));
  if (voteBtn_) {
    voteBtn_->setFrame(gfx::Rect(W - 55, 12, 50, 25));
    giveGiftBtn_->setFrame(gfx::Rect(voteBtn_->frame().x() - 52, 12, 50, 25));
    // At a width of 320 the vote button starts at 265 and the gift button at 213. The name narrows
    // to 265 - 103 = 162 and ends at 212, one point before the gift button.
    nameLabel_->setFrame(gfx::Rect(50, 15, w - 103, 20));
  }
}

void UserInfoCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  const gfx::Color color = highlighted ? gfx::Color::fromRGB255(234, 243, 246) : gfx::Color::clear();
  ui::View& content = contentView();
  if (animated) {
    // The colour is captured by value because it is a local. The content view is captured by
    // reference, which refers to the view itself.
    ui::View::animate(0.15, [&content, color] { content.setBackgroundColor(color); });
  } else {
    content.setBackgroundColor(color);
  }
}
