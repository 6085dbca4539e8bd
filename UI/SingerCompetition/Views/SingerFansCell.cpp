/*
 * Turns the fans list reply into fan records and shows one of them in a table row. A reply goes
 * through SingerFansPage::parse, which makes a DMSingerFan of each member object; updateWithData
 * writes one such fan into the labels and avatar that the base row supplies. didInit creates the
 * line views that userClearStyle and layoutSubviews dereference, so it has to run before either of
 * them.
 */
#include "UI/SingerCompetition/Views/SingerFansCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerFansCell, GroupMemberCell)

void DMSingerFan::convertFromServerDictionary(const base::Value& dic) {
  school_name = record_fields::textOf(dic["school_name"]);
  // A new UserInfo each time, so converting the same fan twice carries no entity field over from
  // the first dictionary.
  entity = base::make<UserInfo>();
  if (dic["entity"].isDictionary()) entity->convertFromDictionary(dic["entity"]);
}

const std::string& DMSingerFan::userId() const {
  // The method returns a reference, so the empty result for a fan without an entity needs storage
  // that outlives the call.
  static const std::string none;
  return entity ? entity->user_id : none;
}

SingerFansPage SingerFansPage::parse(const base::Value& reply) {
  SingerFansPage page;
  const base::Value users = reply.isDictionary() ? reply["followUsers"] : base::Value();
  if (!users.isDictionary()) return page;
  page.listed = true;
  // A marker the reply leaves out (or sends empty) keeps the one stored before.
  if (users["after"].isPresent()) page.after = record_fields::textOf(users["after"]);
  if (users["before"].isPresent()) page.before = record_fields::textOf(users["before"]);
  // An empty marker ends up the same as an absent one, std::nullopt, which leaves a caller a
  // single case to test.
  if (page.after && page.after->empty()) page.after.reset();
  if (page.before && page.before->empty()) page.before.reset();
  page.all = users["all"].boolValue();
  users["members"].forEachItem([&](const base::Value& member) {
    // Entries that are not objects are dropped, so members can be shorter than the list in the
    // reply.
    if (!member.isDictionary()) return;
    auto fan = std::make_shared<DMSingerFan>();
    fan->convertFromServerDictionary(member);
    page.members.push_back(std::move(fan));
  });
  return page;
}

SingerFansCell::SingerFansCell() : SingerFansCell(ui::TableViewCellStyle::Default, kIdentifier) {}
SingerFansCell::SingerFansCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GroupMemberCell(style, std::move(reuseIdentifier)) {}
SingerFansCell::~SingerFansCell() = default;

void SingerFansCell::didInit() {
  GroupMemberCell::didInit();
  nameLabel().setTextColor(gfx::Color::black());
  backGroundImage().setHidden(true);
  const gfx::Color side = gfx::Color::fromRGB255(231, 224, 209);
  leftLine_ = ui::View::create();
  leftLine_->setBackgroundColor(side);
  rightLine_ = ui::View::create();
  rightLine_->setBackgroundColor(side);
  auto dash = gfx::Image::named("telecom_user_detail_cell_dash_line");
  bottomLine_ = ui::ImageView::create(dash ? dash->resizable(gfx::EdgeInsets(0, 0, 0, 2)) : nullptr);
  addSubview(leftLine_);
  addSubview(rightLine_);
  addSubview(bottomLine_);
  userClearStyle(false);
}

void SingerFansCell::updateWithData(const std::shared_ptr<DMSingerFan>& fan) {
  // A null fan leaves the row showing what it showed before.
  if (!fan) return;
  nameLabel().setText(fan->entity ? fan->entity->name : std::string());
  schoolInfo().setText(fan->school_name);
  avatarBtn().setUser(fan->entity);
}

// Hides the side lines and drops the white together; bottomLine_ is not touched, so the separator
// stays in both styles.
void SingerFansCell::userClearStyle(bool clear) {
  leftLine_->setHidden(clear);
  rightLine_->setHidden(clear);
  const gfx::Color back = clear ? gfx::Color::clear() : gfx::Color::white();
  setBackgroundColor(back);
  contentView().setBackgroundColor(back);
}

void SingerFansCell::layoutSubviews() {
  GroupMemberCell::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  leftLine_->setFrame(gfx::Rect(0, 0, 1, h));
  rightLine_->setFrame(gfx::Rect(w - 1, 0, 1, h));
  // From under the name to the right side's line, not past it.
  const double x = nameLabel().frame().x();
  // With a row 320 wide and the name at 50, the line is 269 long and stops at 319, where the right
  // line starts.
  bottomLine_->setFrame(gfx::Rect(x, h - 1, std::max(0.0, w - 1 - x), 1));
}
