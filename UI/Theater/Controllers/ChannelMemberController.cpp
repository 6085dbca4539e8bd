/*
 * Fills a table with the members of one channel, owner first. Building the table also sends the
 * network request; once the bus reports kTaskMsgGroupMembersStored, updateData reads the stored
 * rows back, passes their count to the parent page, puts the owner on top and reloads. The table
 * callbacks work from memberList_, which is replaced as a whole on a refresh. The same table can
 * be lent to another view and handed back, so cells look at cellMode() each time they are filled.
 */
#include "UI/Theater/Controllers/ChannelMemberController.h"

#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Views/ChannelMemberCell.h"

BASE_REGISTER_CLASS(ChannelMemberController, ChannelChildController)

namespace channel_member_tab {
namespace {

constexpr const char* kUserIdKey = "_group_members_user_id";

// A missing column reads as an empty string, so callers can compare or copy the result without
// checking for presence.
std::string text(const base::Value& row, const char* key) {
  const base::Value v = row[key];
  return v.isPresent() ? v.stringValue() : std::string();
}

}  // namespace
}  // namespace channel_member_tab

ChannelMemberController::ChannelMemberController() = default;
ChannelMemberController::~ChannelMemberController() = default;

void ChannelMemberController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ChannelChildController::viewDidLoadWithMaxSize(size);
  preloadTableView();
  auto table = loadMoreTableView();
  // getTableView may have lent the table out before this view loaded, so it is first detached from
  // whatever other view holds it.
  if (table->superview() != view().get()) table->removeFromSuperview();
  view()->addSubview(table);
}

void ChannelMemberController::preloadTableView() {
  // The existing table marks the work as done, so neither the table nor the request is repeated.
  if (loadMoreTableView()) return;
  // shared_from_this needs a shared_ptr owner, so this cannot run from the constructor. The footer
  // delegate is passed weakly and does not keep the controller alive.
  auto self = std::static_pointer_cast<ChannelMemberController>(shared_from_this());
  makeTable(view()->bounds(), true, std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  memberList_ = base::Value::array();
  requestMemberList();
}

std::shared_ptr<ui::TableView> ChannelMemberController::getTableView() {
  preloadTableView();
  return loadMoreTableView();
}

gfx::Rect ChannelMemberController::tableViewFrame() { return view()->bounds(); }

void ChannelMemberController::addTableView(const std::shared_ptr<ui::TableView>& table) {
  if (!table) return;
  // Reloading refills the cells for the current cellMode(), which decides their selection style
  // and arrow.
  table->reloadData();
  view()->addSubview(table);
}

void ChannelMemberController::reloadTableView() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

void ChannelMemberController::requestMemberList() {
  // Without a channel nothing is sent, and preloadTableView does not ask again once the table
  // exists.
  if (!channel()) return;
  sendMessage(kTaskMsgChannelMembers,
              base::Value(ApiURL::user("/movie/channel/%@/member/list?after=1&limit=500", {channel()->channel_id})));
}

// Empty when the channel or its owner is unknown; updateData then leaves the stored order as it
// is.
std::string ChannelMemberController::hostId() const {
  return channel() && channel()->owner ? channel()->owner->user_id : std::string();
}

void ChannelMemberController::updateData() {
  if (!channel()) return;
  const base::Value stored = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(channel()->group_id));
  base::Value rows = base::Value::array();
  stored.forEachItem([&rows](const base::Value& row) {
    // Anything but a dictionary is dropped, because the rows are later read by column name.
    if (row.isDictionary()) rows.append(row);
  });
  // The count is of the stored members, before the owner is added.
  if (auto page = std::dynamic_pointer_cast<ChannelDetailController>(parentViewController())) {
    page->updateMemberCount(static_cast<int>(rows.count()));
  }
  // The owner stands first: moved there, or added from the channel record.
  const std::string owner = hostId();
  if (!owner.empty()) {
    auto list = rows.arrayRef();
    // The list's count stands for "not found". With rows A, B, O and owner O, at becomes 2 and the
    // result is O, A, B. With only A, B it stays 2, equal to the count, so a row is built and the
    // result is again O, A, B, though the page was told 2.
    std::size_t at = list->count();
    for (std::size_t i = 0; i < list->count(); ++i) {
      if (channel_member_tab::text(list->at(i), channel_member_tab::kUserIdKey) == owner) {
        at = i;
        break;
      }
    }
    base::Value ownerRow;
    if (at < list->count()) {
      ownerRow = list->at(at);
      list->removeAt(at);
    } else {
      const auto& user = channel()->owner;
      // The same column names as in stored rows let the cell and the tap handler treat a built row
      // like any other.
      ownerRow = base::Value::dictionary({{channel_member_tab::kUserIdKey, base::Value(user->user_id)},
                                          {"_group_members_name", base::Value(user->name)},
                                          {"_group_members_avatar", base::Value(user->avatar)},
                                          {"_group_members_group_id", base::Value(channel()->group_id)}});
    }
    list->insert(0, ownerRow);
  }
  memberList_ = rows;
  reloadTableView();
}

bool ChannelMemberController::handleMessage(int type, int, base::Value) {
  // The message's argument is not looked at, so a store for another group also causes a re-read,
  // still by this channel's own group id.
  if (type == kTaskMsgGroupMembersStored) updateData();
  return false;
}

std::size_t ChannelMemberController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return memberList_.isArray() ? memberList_.count() : 0;
}

std::shared_ptr<ui::TableViewCell> ChannelMemberController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ChannelMemberCell>(
      tableView.dequeueReusableCellWithIdentifier(ChannelMemberCell::kReuseIdentifier));
  if (!cell) cell = base::make<ChannelMemberCell>(ui::TableViewCellStyle::Default, ChannelMemberCell::kReuseIdentifier);
  // Set on every pass, since a reused cell may have been styled for the other mode.
  const bool panel = cellMode() == kCellModeFullScreen;
  cell->setSelectionStyle(panel ? ui::TableViewCellSelectionStyle::None : ui::TableViewCellSelectionStyle::Blue);
  cell->setAccessoryType(panel ? ui::TableViewCellAccessoryType::None
                               : ui::TableViewCellAccessoryType::DisclosureIndicator);
  if (indexPath.row < numberOfRowsInSection(tableView, 0)) cell->updateWithMember(memberList_[indexPath.row], hostId());
  return cell;
}

double ChannelMemberController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return ChannelMemberCell::cellHeight();
}

void ChannelMemberController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The side panel shows rows without navigation, matching the missing arrow in
  // cellForRowAtIndexPath.
  if (cellMode() == kCellModeFullScreen || indexPath.row >= numberOfRowsInSection(tableView, 0)) return;
  const base::Value row = memberList_[indexPath.row];
  // Just the id, avatar and name are filled in; the other fields of the record keep their
  // defaults.
  auto student = base::make<DMStudent>();
  student->user_id = channel_member_tab::text(row, channel_member_tab::kUserIdKey);
  student->avatar = channel_member_tab::text(row, "_group_members_avatar");
  student->name = channel_member_tab::text(row, "_group_members_name");
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  if (auto nav = navigationController()) nav->pushViewController(space, true);
}

void ChannelMemberController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) { endLoadMoreOfWholeList(); }
