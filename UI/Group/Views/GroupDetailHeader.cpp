/*
 * Lays the whole card out once, from the table's width at the moment create is called; nothing
 * here refits the frames later. Height is worked out from the inside: the introduction's text sets
 * the bubble, and the bubble's lower edge sets the card's own frame. Only then is the card handed
 * to the table.
 */
#include "UI/Group/Views/GroupDetailHeader.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinLogoView.h"

BASE_REGISTER_CLASS(GroupDetailHeader, RoundRectCellBgView)

GroupDetailHeader::GroupDetailHeader() = default;
GroupDetailHeader::~GroupDetailHeader() = default;

std::shared_ptr<GroupDetailHeader> GroupDetailHeader::create(ui::TableView& tableView, const DMGroup& group) {
  auto header = base::make<GroupDetailHeader>();
  header->build(tableView.frame().size.width, group);
  // A table view takes the header's height from its frame, so build has to finish first.
  tableView.setTableHeaderView(header);
  return header;
}

void GroupDetailHeader::build(double width, const DMGroup& group) {
  logoView_ = TabrinLogoView::create(gfx::Rect(5, 5, 60, 60));
  logoView_->setUserInteractionEnabled(false);
  ButtonImageLoader::setImageWithURL(*logoView_, CampusSingleton::convertNeedPath(group.logo),
                                     gfx::Image::named("tabrin_group_default_logo_image"));
  addSubview(logoView_);

  nameLabel_ = ui::Label::create(gfx::Rect(75, 10, width - 80, 25));
  nameLabel_->setFont(gfx::Font::systemFont(16));
  nameLabel_->setTextColor(gfx::Color::black());
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setText(group.name);
  addSubview(nameLabel_);

  timeLabel_ = ui::Label::create(gfx::Rect(75, 45, width - 80, 20));
  timeLabel_->setFont(gfx::Font::systemFont(14));
  timeLabel_->setTextColor(gfx::Color::gray());
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  timeLabel_->setText(
      base::format(kCreatedFormat, DateExtends::parseDateWithFormat("yy-MM-dd", group.createTime)));
  addSubview(timeLabel_);

  const std::string intro = group.desc.empty() ? std::string(kNoIntroduction) : group.desc;
  // The zero height is provisional; the real one follows once the text has been measured.
  descBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(5, 67, width - 10, 0));
  descBtn_->setTitle(intro, ui::kControlStateNormal);
  descBtn_->setTitleColor(gfx::Color::fromRGB255(84, 84, 84), ui::kControlStateNormal);
  descBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
  // Zero means no limit on lines, so the text wraps and the measurement below can grow.
  descBtn_->titleLabel()->setNumberOfLines(0);
  descBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  descBtn_->setTitleEdgeInsets(gfx::EdgeInsets(10, 5, 5, 5));
  if (auto bubble = gfx::Image::named("group_detail_bubble")) {
    descBtn_->setBackgroundImage(bubble->resizable(gfx::EdgeInsets(15, 30, 10, 10), gfx::ImageResizingMode::Stretch),
                                 ui::kControlStateNormal);
  }
  // Also set on the label directly, so that sizeThatFits measures this text whatever the button
  // has done with its title by then.
  descBtn_->titleLabel()->setText(intro);
  // The 20 is the button's 5-point margins plus its 5-point title insets on both sides: 300 points
  // of text at width 320. Rounding up keeps a fraction of a point from cutting the last line.
  const double textHeight =
      std::ceil(descBtn_->titleLabel()->sizeThatFits(gfx::Size(width - 20, kMaxTextHeight)).height);
  // The 15 is the title's top and bottom insets, 10 + 5. Text measured at 42.3 becomes 43, the
  // bubble 58 and the card 67 + 58 + 5 = 130; the bubble never exceeds 495.
  descBtn_->setFrame(gfx::Rect(5, 67, width - 10, std::min(textHeight, kMaxTextHeight) + 15));
  addSubview(descBtn_);

  setFrame(gfx::Rect(0, 0, width, descBtn_->frame().maxY() + 5));
  setBackgroundColor(gfx::Color::white());
  configureLineColor(gfx::Color::fromRGB255(230, 230, 230), 1);
  layer().setCornerRadius(4);
  setClipsToBounds(true);
}
