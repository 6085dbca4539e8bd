/*
 * Lays out a list row once and then refills it as the cell is reused for other groups. Both
 * constructors run setUp, which creates the subviews, so the fill and badge methods use them
 * without null checks. updateGroupItemWithData writes the logo and the text lines from a DMGroup,
 * while refreshNewsCount drives the badge alone. Neither touches the other's views, so a list may
 * call them in either order, but a reused cell needs both to lose the previous group's state.
 */
#include "UI/MyGroup/Views/AllGroupItemCell.h"

#include <cstdlib>

#include "Platform/Base/StringUtil.h"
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
#include "UI/Common/Views/TabrinLogoView.h"

BASE_REGISTER_CLASS(AllGroupItemCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> allGroupRowLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

AllGroupItemCell::AllGroupItemCell() { setUp(); }

AllGroupItemCell::AllGroupItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  setUp();
}

AllGroupItemCell::~AllGroupItemCell() = default;

// Frames are chained, each taken from the one before, so moving the logo or the name moves what
// follows. The logo ends at x 66 and the text starts at 74. The lines span y 2 to 30, 29 to 49 and
// 48 to 68, which just fits the 70 high row.
void AllGroupItemCell::setUp() {
  const gfx::Color grey = gfx::Color::gray();
  avatarBtn_ = TabrinLogoView::create(gfx::Rect(0, 2, 66, 66));
  // The logo takes the tap itself and does nothing with it, so it never selects the row.
  avatarBtn_->addTarget(std::weak_ptr<const void>(avatarBtn_), [](ui::Control&) {}, ui::kControlEventTouchUpInside);
  contentView().addSubview(avatarBtn_);
  const double x = avatarBtn_->frame().maxX() + 8;
  nameLabel_ = allGroupRowLabel(gfx::Rect(x, 2, 200, 28), gfx::Font::systemFont(16), gfx::Color::black());
  memberLabel_ = allGroupRowLabel(gfx::Rect(x, nameLabel_->frame().maxY() - 1, 150, 20), gfx::Font::systemFont(12), grey);
  timeLabel_ = allGroupRowLabel(gfx::Rect(x, memberLabel_->frame().maxY() - 1, 162, 20), gfx::Font::systemFont(13), grey);
  for (const auto& label : {nameLabel_, memberLabel_, timeLabel_}) contentView().addSubview(label);
  // In a 320 wide content view the badge covers x 246 to 282, keeping 38 free on its right. The
  // flexible left margin set below holds that gap when the row gets wider.
  const gfx::Rect badge(contentView().bounds().width() - 74, timeLabel_->frame().minY() - 1, 36, 22);
  unreadImage_ = ui::ImageView::create(nullptr);
  unreadImage_->setFrame(badge);
  // A red deep enough for the white count to read at 4.5:1.
  unreadImage_->setBackgroundColor(gfx::Color::fromRGB255(235, 0, 0));
  unreadImage_->layer().setCornerRadius(5);
  unreadImage_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  unreadImage_->setHidden(true);
  // The count is a child of the badge, so its frame starts at 0,0 and hiding the badge hides the
  // number with it.
  newsCount_ = allGroupRowLabel(gfx::Rect(0, 0, badge.width(), badge.height()), gfx::Font::boldSystemFont(12),
                                gfx::Color::white());
  newsCount_->setTextAlignment(gfx::TextAlignment::Center);
  newsCount_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  unreadImage_->addSubview(newsCount_);
  contentView().addSubview(unreadImage_);
}

void AllGroupItemCell::updateGroupItemWithData(const base::Value& data) {
  auto group = data.objectAs<DMGroup>();
  if (!group) return;
  auto placeholder = gfx::Image::named("tabrin_group_default_logo_image");
  if (base::isBlank(group->logo)) {
    // Through the loader, so a picture still loading for the row's earlier group is dropped.
    ButtonImageLoader::setImageWithURL(*avatarBtn_, std::string(), placeholder);
  } else {
    ButtonImageLoader::setImageWithURL(*avatarBtn_, CampusSingleton::convertNeedPath(group->logo), placeholder);
  }
  if (!group->name.empty()) nameLabel_->setText(group->name);
  if (!group->memberCount.empty()) memberLabel_->setText("成员: " + group->memberCount + "人");
  if (!group->createTime.empty()) {
    timeLabel_->setText("创建时间: " + DateExtends::parseDateWithFormat("yyyy年MM月dd日", group->createTime));
  }
}

void AllGroupItemCell::refreshNewsCount(const base::Value& count) {
  // The count may come as text or as a number. atoll gives 0 for text without leading digits, so
  // an empty or unreadable string hides the badge like a real 0.
  const long long n = count.isString() ? std::atoll(count.stringValue().c_str()) : count.intValue();
  if (n < 1) {
    unreadImage_->setHidden(true);
    return;
  }
  // 99 still shows as "99" and 100 becomes "99+", which keeps the text short enough for the 36
  // wide badge.
  newsCount_->setText(n > 99 ? std::string("99+") : std::to_string(n));
  unreadImage_->setHidden(false);
}
