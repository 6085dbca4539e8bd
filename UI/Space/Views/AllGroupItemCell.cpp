/*
 * Builds a fixed set of subviews once in didInit and then only refills them, so one cell can serve
 * many groups as the list scrolls. The group's data and the unread count arrive through two
 * separate calls. updateGroupItemWithData leaves the badge alone, so a reused cell shows the
 * former group's badge until refreshNewsCount is called too. Both use the subviews without a null
 * check and so need didInit to have run.
 */
#include "UI/Space/Views/AllGroupItemCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(AllGroupItemCell, ui::TableViewCell)

AllGroupItemCell::AllGroupItemCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, "AllGroupItemCell") {}
AllGroupItemCell::AllGroupItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
AllGroupItemCell::~AllGroupItemCell() = default;

// Frames are absolute and fit a row of kRowHeight: the logo takes 10 + 50 + 10 = 70, which is also
// where the text column starts. The three text lines span 8 to 28, 29 to 45 and 46 to 62.
void AllGroupItemCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  auto& content = contentView();
  logoView_ = ui::ImageView::create(gfx::Image::named("group_default_logo"));
  logoView_->setFrame(gfx::Rect(10, 10, 50, 50));
  logoView_->layer().setCornerRadius(4);
  logoView_->setClipsToBounds(true);
  content.addSubview(logoView_);

  nameLabel_ = ui::Label::create(gfx::Rect(70, 8, 200, 20));
  nameLabel_->setFont(gfx::Font::boldSystemFont(15));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);

  memberLabel_ = ui::Label::create(gfx::Rect(70, 29, 200, 16));
  memberLabel_->setFont(gfx::Font::systemFont(12));
  memberLabel_->setTextColor(gfx::Color::gray());
  memberLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(memberLabel_);

  timeLabel_ = ui::Label::create(gfx::Rect(70, 46, 200, 16));
  timeLabel_->setFont(gfx::Font::systemFont(12));
  timeLabel_->setTextColor(gfx::Color::gray());
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(timeLabel_);

  badgeLabel_ = ui::Label::create(gfx::Rect(280, 25, 30, 20));
  badgeLabel_->setFont(gfx::Font::systemFont(12));
  badgeLabel_->setTextColor(gfx::Color::white());
  badgeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  badgeLabel_->setBackgroundColor(gfx::Color::fromRGB255(230, 70, 60));
  // Half the height of 20, so the ends of the badge are full half circles.
  badgeLabel_->layer().setCornerRadius(10);
  badgeLabel_->setClipsToBounds(true);
  badgeLabel_->setHidden(true);
  content.addSubview(badgeLabel_);
}

void AllGroupItemCell::updateGroupItemWithData(const DMGroup& group) {
  ButtonImageLoader::setImageWithURL(*logoView_, CampusSingleton::convertNeedPath(group.logo),
                                     gfx::Image::named("group_default_logo"));
  nameLabel_->setText(group.name);
  // An empty member count is shown as 0, so the line never lacks its number.
  memberLabel_->setText(base::format("成员: %@人", group.memberCount.empty() ? std::string("0") : group.memberCount));
  timeLabel_->setText(base::format("创建时间: %@", DateExtends::parseDateWithFormat("yyyy年MM月dd日", group.createTime)));
}

// The count comes as text and is compared as a number: "0" hides the badge, "99" is shown as it is
// and "100" becomes "99+". The text is set even while the badge is hidden.
void AllGroupItemCell::refreshNewsCount(const std::string& count) {
  const long long n = base::Value(count).longLongValue();
  badgeLabel_->setHidden(n < 1);
  badgeLabel_->setText(n > 99 ? std::string("99+") : base::format("%lld", n));
}
