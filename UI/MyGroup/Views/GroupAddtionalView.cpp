/*
 * Shows a fixed list of actions as one-row sections, with the page's type deciding how many of the
 * leading entries appear. The view is both data source and delegate of its own table: it builds
 * the cells, flips the switch itself and passes taps on to the page. isAlert_ holds the switch's
 * state and showSwitch paints it, so the state can be set before the image exists. The view needs
 * its frame before configViewWithType, which measures the table from the bounds.
 */
#include "UI/MyGroup/Views/GroupAddtionalView.h"

#include <array>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/ViewAdditions.h"

BASE_REGISTER_CLASS(GroupAddtionalView, ui::View)

namespace {

struct GroupAddtionalRow {
  const char* title;
  const char* icon;  // null: none
};

// The position here is the section number. cellForRowAtIndexPath indexes this array,
// didSelectRowAtIndexPath switches on the same numbers and numberOfSectionsInTableView shows the
// first 1, 2 or 4 entries. A reordering must be matched in the tap handler, and entries for
// members must stay ahead of those for managers.
constexpr std::array<GroupAddtionalRow, 4> kGroupAddtionalRows{{
    {GroupAddtionalView::kTipTitle, "my_group_detail_view_news"},
    {GroupAddtionalView::kInviteTitle, "my_group_detail_add_member"},
    {GroupAddtionalView::kKickTitle, "my_group_detail_delete_member"},
    {GroupAddtionalView::kDisbandTitle, nullptr},
}};

}  // namespace

GroupAddtionalView::GroupAddtionalView() = default;
GroupAddtionalView::~GroupAddtionalView() = default;

std::shared_ptr<GroupAddtionalView> GroupAddtionalView::create(const gfx::Rect& frame) {
  auto view = base::make<GroupAddtionalView>();
  view->setFrame(frame);
  view->setClipsToBounds(true);
  return view;
}

// An empty id leaves the switch off without a database query. The test and the query read
// groupId_, since the parameter has been moved from by then.
void GroupAddtionalView::setGroupId(std::string groupId) {
  groupId_ = std::move(groupId);
  // Announced means not shielded; the row is the one the group detail's reminder switch keeps.
  isAlert_ = !groupId_.empty() && !GroupSettingDao().isShieldedOffWithGroupID(groupId_);
  showSwitch();
}

// The type is stored first because the reload at the end asks for the section count, which depends
// on it. The table reaches 8 past the view on both sides: a 300 wide view gets a table from -8 to
// 308.
void GroupAddtionalView::configViewWithType(std::int32_t type) {
  type_ = type;
  const gfx::Rect b = bounds();
  tbView_ = ui::TableView::create(gfx::Rect(-8, 0, b.width() + 16, b.height()), ui::TableViewStyle::Grouped);
  // shared_from_this needs a view already owned by a shared_ptr, so this can't run from the
  // constructor. The table gets weak references because the view owns the table, and strong ones
  // would form a cycle.
  auto self = std::static_pointer_cast<GroupAddtionalView>(shared_from_this());
  tbView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tbView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tbView_->setSectionHeaderHeight(2);
  tbView_->setSectionFooterHeight(2);
  tbView_->setScrollEnabled(false);
  tbView_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*tbView_, gfx::Color::clear());
  auto plain = ui::View::create();
  plain->setBackgroundColor(gfx::Color::clear());
  tbView_->setBackgroundView(plain);
  addSubview(tbView_);
  tbView_->reloadData();
}

std::size_t GroupAddtionalView::numberOfSectionsInTableView(ui::TableView&) {
  switch (type_) {
    case kManagerType:
      return 4;
    case kMemberType:
      return 2;
    default:
      return 1;
  }
}

std::size_t GroupAddtionalView::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

double GroupAddtionalView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }
double GroupAddtionalView::heightForHeaderInSection(ui::TableView&, std::size_t) { return 2; }
double GroupAddtionalView::heightForFooterInSection(ui::TableView&, std::size_t) { return 2; }

std::shared_ptr<ui::TableViewCell> GroupAddtionalView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  // A section beyond the array falls back to the first entry instead of reading past the end.
  const std::size_t section = indexPath.section < kGroupAddtionalRows.size() ? indexPath.section : 0;
  const GroupAddtionalRow& row = kGroupAddtionalRows[section];
  // A new cell is built for each request, so its icon and label can be added without clearing out
  // earlier ones.
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setFrame(gfx::Rect(0, 0, tableView.frame().width(), kRowHeight));
  ui::View& content = cell->contentView();

  auto icon = ui::ImageView::create(gfx::Rect(25, 5, 30, 26));
  icon->setBackgroundColor(gfx::Color::clear());
  if (row.icon) icon->setImage(gfx::Image::named(row.icon));
  content.addSubview(icon);

  auto label = ui::Label::create(gfx::Rect(70, 5, 180, 26));
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setFont(gfx::Font::systemFont(14));
  label->setTextColor(gfx::Color::black());
  label->setText(row.title);
  content.addSubview(label);

  if (section == 0) {
    // The switch image is kept in a member, unlike the other subviews, so that a tap can repaint
    // it through showSwitch without reloading the table. It is created once and handed to
    // whichever cell is built for section 0.
    if (!selectOrNotView_) {
      selectOrNotView_ = ui::ImageView::create(gfx::Rect(240, 7, 22, 22));
      selectOrNotView_->setBackgroundColor(gfx::Color::clear());
      selectOrNotView_->setUserInteractionEnabled(true);
    }
    showSwitch();
    content.addSubview(selectOrNotView_);
  }

  cell->setBackgroundColor(gfx::Color::clear());
  cell->setClipsToBounds(false);
  // The background is 24 wider than the cell and starts at -12, so it sticks out equally on both
  // sides. That is why clipping is turned off on the cell.
  auto background = ui::ImageView::create(gfx::Rect(-12, 0, cell->frame().width() + 24, cell->frame().height()));
  background->setImage(gfx::Image::named("find_friend_textfieldBg"));
  cell->setBackgroundView(background);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void GroupAddtionalView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The page is held by a shared_ptr for the length of the call. It is null when no delegate was
  // set or the page is gone, and then the switch still toggles.
  auto target = delegate();
  switch (indexPath.section) {
    case 0:
      // The toggle comes before the callback, so a page that reads isAlert() in its handler gets
      // the new state.
      toggleAlert();
      if (target) target->handleGrouMessageTip();
      break;
    case 1:
      if (target) target->handleInvteFriends();
      break;
    case 2:
      if (target) target->handleKick();
      break;
    case 3:
      if (target) target->handleDisband();
      break;
    default:
      break;
  }
}

// The picture changes at once and does not wait for an outcome of the message. Going from on to
// off sends the shield message with the group id, and from off to on the unshield one.
void GroupAddtionalView::toggleAlert() {
  isAlert_ = !isAlert_;
  showSwitch();
  if (!groupId_.empty()) {
    Global::sendMessage(isAlert_ ? kTaskMsgUnshieldGroup : kTaskMsgShieldGroup, base::Value(groupId_));
  }
}

void GroupAddtionalView::showSwitch() {
  // The image is null until the section 0 cell is built. A state set earlier by setGroupId is not
  // lost, because cellForRowAtIndexPath calls this again.
  if (selectOrNotView_) selectOrNotView_->setImage(gfx::Image::named(isAlert_ ? kSwitchOnImage : kSwitchOffImage));
}
