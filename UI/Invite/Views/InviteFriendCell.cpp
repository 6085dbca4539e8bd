/*
 * Shows one invitation record as an avatar, a styled text block and a reward label. The three
 * views are created once in didInit, and loadData fills them again for each record the cell is
 * given. The text block is built as markup, so every text taken from a record is escaped on its
 * way in. The reward label depends on the list being shown as well as on the record.
 */
#include "UI/Invite/Views/InviteFriendCell.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMInviteRecord.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"

BASE_REGISTER_CLASS(InviteFriendCell, ui::TableViewCell)

namespace {

// Both limits count UTF-16 units: a name of 12 is shown whole, while one of 13 is cut to at most 9
// and gets "...", which keeps it within 12.
constexpr std::size_t kWholeNameLimit = 13;
constexpr std::size_t kShortNameLength = 9;

// The reward's gold, deep enough to read on the white row.
gfx::Color inviteCellGold() { return gfx::Color::fromRGB255(159, 108, 33); }

}  // namespace

InviteFriendCell::InviteFriendCell() = default;
InviteFriendCell::InviteFriendCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
InviteFriendCell::~InviteFriendCell() = default;

void InviteFriendCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();

  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(13, 5, 45, 45));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();

  personInfoLB_ = TTTabrinStyledTextLabel::create(gfx::Rect(63, 10, 150, 40));
  personInfoLB_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(personInfoLB_);

  priceLb_ = ui::Label::create(gfx::Rect(210, 25, 80, 20));
  priceLb_->setTextAlignment(gfx::TextAlignment::Right);
  priceLb_->setFont(gfx::Font::systemFont(11));
  priceLb_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(priceLb_);
}

// An empty id and "0" both mean that the invitee has no account. InviteRecordLists::isSuccessful
// makes the same test, so the two need to change together.
bool InviteFriendCell::isTabrinFriend(const DMInviteRecord& record) {
  return !record.user_id.empty() && record.user_id != "0";
}

std::string InviteFriendCell::displayName(const std::string& name) {
  if (base::utf16Length(name) < kWholeNameLimit) return name;
  return base::cutToUtf16Limit(name, kShortNameLength) + "...";
}

std::string InviteFriendCell::personInfoMarkup(const std::string& name, const DMInviteRecord& record) {
  std::string markup;
  if (!name.empty()) {
    markup += base::format("<span class=\"inviteRecordCellNameBox:\">%@</span>",
                           base::escapeHtml(displayName(name)));
  }
  // The count is stored as text and is read as a number only for this test; zero or less leaves
  // the sharing note out.
  const bool shared = base::Value(record.count).intValue() > 0;
  if (shared) {
    const std::string text = base::format("（%@人平分）", base::escapeHtml(record.count));
    markup += base::format("<span class=\"inviteRecordCellshareBox:\">%@</span>", text);
  }
  // The break is added only when something stands above the number, so a record with neither name
  // nor note starts with its mobile number.
  if (!name.empty() || shared) markup += "<br>";
  markup += base::format("<span class=\"inviteRecordCellmobileBox:\">%@</span>", base::escapeHtml(record.mobile));
  return markup;
}

void InviteFriendCell::loadData(const std::shared_ptr<DMInviteRecord>& record, bool isShowAll) {
  if (!record) return;
  std::string name;
  const bool joined = isTabrinFriend(*record);
  if (joined) {
    name = record->name;
  } else {
    name = CampusSingleton::displayNameWithUserID(base::Value(record->user_id), base::Value(record->name));
  }
  avatarBtn_->setUser(record);
  // Set on every load, in both directions, because a reused cell may last have shown an invitee of
  // the other kind.
  avatarBtn_->setUserInteractionEnabled(joined);

  personInfoLB_->setText(TTTabrinStyledTextLabel::textFromXHTML(personInfoMarkup(name, *record)));

  // Cleared first, since the paths below may set nothing and a reused cell would keep the previous
  // record's reward.
  priceLb_->setText("");
  if (isShowAll) return;
  // Tested before the amount, so a reward already received shows the received text even when its
  // money is still filled in.
  if (record->receive == "true") {
    priceLb_->setText(kReceivedText);
    priceLb_->setTextColor(gfx::Color::gray());
  } else if (!record->money.empty() && record->money != "0") {
    // The money is in hundredths, so "1234" reads "获得12.34元".
    priceLb_->setText(base::format("获得%.02f元", base::Value(record->money).doubleValue() / 100));
    priceLb_->setTextColor(inviteCellGold());
  }
}
