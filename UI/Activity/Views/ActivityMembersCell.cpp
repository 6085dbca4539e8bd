/*
 * Creates the avatar, name label and separator at fixed places in didInit; layoutSubviews then
 * refits just the separator, the one view whose size depends on the row's width. Filling in the
 * member is left to the owner, through the avatarBtn and nameLb accessors, which are null until
 * didInit has run.
 */
#include "UI/Activity/Views/ActivityMembersCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"

BASE_REGISTER_CLASS(ActivityMembersCell, ui::TableViewCell)

ActivityMembersCell::ActivityMembersCell() : ActivityMembersCell(ui::TableViewCellStyle::Default, "memberCell") {}
ActivityMembersCell::ActivityMembersCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
ActivityMembersCell::~ActivityMembersCell() = default;

void ActivityMembersCell::didInit() {
  ui::TableViewCell::didInit();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(15, 6, 40, 40));
  contentView().addSubview(avatarBtn_);
  avatarBtn_->custominit();
  // Placed from the avatar's right edge: 15 + 40 + 6 puts the name at x 61.
  nameLb_ = TabrinNameLabel::create(gfx::Rect(avatarBtn_->frame().maxX() + 6, 4, 100, 25));
  nameLb_->setBackgroundColor(gfx::Color::clear());
  if (auto* label = nameLb_->textLabel()) {
    label->setFont(gfx::Font::systemFont(16));
    label->setTextColor(gfx::Color::fromRGB255(104, 104, 104));
  }
  contentView().addSubview(nameLb_);
  line_ = ui::ImageView::create(gfx::Image::named("find_frend_lineSep"));
  // A first width only, replaced at each layout pass. The line covers 50 to 51.5, just inside the
  // 52-point row.
  line_->setFrame(gfx::Rect(12, 50, contentView().bounds().size.width - 12, 1.5));
  line_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(line_);
}

void ActivityMembersCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The separator runs from under the avatar to the row's right edge, whatever the row's width.
  line_->setFrame(gfx::Rect(12, 50, std::max(0.0, contentView().bounds().width() - 12), 1.5));
}
