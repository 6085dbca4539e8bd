/*
 * Shows a group's stored member rows in a table, with a search bar in the table's header. Two
 * lists carry the state: searchResult_ holds the full set last read and friends_ the rows on
 * screen, which the table callbacks index. Reading the store replaces both lists; typing rebuilds
 * friends_ from searchResult_, and cancelling copies it back. Each change of friends_ is followed
 * by reload(), so that the table's row count and the list agree.
 */
#include "UI/MyGroup/Controllers/GroupMemberManageViewController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"

BASE_REGISTER_CLASS(GroupMemberManageViewController, TabrinContainerController)

GroupMemberManageViewController::GroupMemberManageViewController() = default;

GroupMemberManageViewController::~GroupMemberManageViewController() {
  // The header view shares ownership of the bar, so the bar can outlive this controller. It is
  // null when viewDidLoad never ran.
  if (searchBar_) searchBar_->setDelegate({});
}

void GroupMemberManageViewController::initWithGroupId(std::string groupId) { groupId_ = std::move(groupId); }

void GroupMemberManageViewController::initWithJS(const base::Value& argument) {
  // Any other argument leaves groupId_ empty.
  if (argument.isDictionary()) initWithGroupId(argument["groupId"].stringValue());
}

void GroupMemberManageViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GroupMemberManageViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // shared_from_this() needs a shared_ptr owner to exist already, so this setup can't move into
  // the constructor.
  auto self = std::static_pointer_cast<GroupMemberManageViewController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  auto table = ui::TableView::create(area, ui::TableViewStyle::Plain);
  // Both links are weak, so the table doesn't keep its own controller alive.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  table->setTableHeaderView(setHeaderView(ui::View::create(gfx::Rect(0, 0, area.width(), kHeaderHeight))));
  contentView()->addSubview(table);
  // Only a weak reference is kept: the content view owns the table, and friendList() gives null
  // once it is gone.
  friendList_ = table;
}

std::shared_ptr<ui::View> GroupMemberManageViewController::setHeaderView(std::shared_ptr<ui::View> header) {
  const gfx::Rect frame = header->frame();
  auto strip = gfx::Image::named("pm_searchBar");
  auto background = ui::ImageView::create(strip);
  // The strip picture is as wide as a phone's screen; here it spans the list's header.
  background->setFrame(gfx::Rect(0, 0, frame.width(), background->frame().height()));
  // Added before the bar, so the strip lies behind it.
  header->addSubview(background);

  searchBar_ = ui::SearchBar::create(gfx::Rect(0, 0, frame.width(), frame.height()));
  searchBar_->setDelegate(
      std::weak_ptr<ui::SearchBarDelegate>(std::static_pointer_cast<GroupMemberManageViewController>(shared_from_this())));
  searchBar_->setPlaceholder(base::Bundle::localizedString("friend_search"));
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  // Without its own background the strip picture behind shows through.
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  header->addSubview(searchBar_);
  return header;
}

std::vector<base::Value> GroupMemberManageViewController::readMembers() {
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(groupId_));
  std::vector<base::Value> out;
  // An answer that is not an array yields an empty list, and rows that are not dictionaries are
  // dropped, so later code can look up fields by key.
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list)
      if (row.isDictionary()) out.push_back(row);
  }
  return out;
}

bool GroupMemberManageViewController::isLeaderRow(const base::Value& row) {
  return row["_group_members_privilege"].longLongValue() == kLeaderPrivilege;
}

bool GroupMemberManageViewController::isLeaderIn(const std::vector<base::Value>& rows, const std::string& userId) {
  for (const auto& row : rows) {
    // Both tests must hold for the same row, so a user listed without the leader privilege is not
    // taken for a leader.
    if (isLeaderRow(row) && row["_group_members_user_id"].stringValue() == userId) return true;
  }
  return false;
}

void GroupMemberManageViewController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  isManager_ = false;
  friends_ = readMembers();
  // Worked out while friends_ is still the full list; a filtered one could lack the user's own
  // row.
  isManager_ = isLeaderIn(friends_, CampusSingleton::sharedInstance()->currentUserID());
  searchResult_ = friends_;
  reload();
}

void GroupMemberManageViewController::reload() {
  // The table is null before viewDidLoad, and the call then does nothing.
  if (auto table = friendList()) table->reloadData();
}

bool GroupMemberManageViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  (void)arg;
  if (type == kTaskMsgGroupMembersStored) {
    // isManager_ is not worked out again here; it stays as found at the last appearance.
    friends_ = readMembers();
    searchResult_ = friends_;
    reload();
  }
  return false;
}

std::vector<base::Value> GroupMemberManageViewController::filterByName(const std::vector<base::Value>& rows,
                                                                       std::string_view text) {
  if (text.empty()) return rows;
  std::vector<base::Value> out;
  for (const auto& row : rows) {
    if (base::containsIgnoringCaseAndDiacritics(row["_group_members_name"].stringValue(), text)) out.push_back(row);
  }
  return out;
}

std::size_t GroupMemberManageViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return friends_.size();
}

std::shared_ptr<ui::TableViewCell> GroupMemberManageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A fresh cell is loaded when the table has none to reuse. The settings in the branch are the
  // same for each row, so a reused cell keeps them.
  auto cell = std::dynamic_pointer_cast<FriendListViewCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = FriendListViewCell::loadFromInterface();
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setCellType(FriendListViewCell::kMemberRow);
    cell->setGroupId(groupId_);
    if (auto arrow = cell->arrowImage()) arrow->removeFromSuperview();
  }
  if (indexPath.row < friends_.size()) {
    const base::Value& row = friends_[indexPath.row];
    // Set on each use, because a reused cell still carries the previous row's value. For a leader,
    // an ordinary row gives false || false, so it can be deleted; a leader's row gives true, as
    // does every row for other users.
    cell->setCanNotBeDeleted(!isManager_ || isLeaderRow(row));
    cell->setDataWithGroupMember(row);
  }
  return cell;
}

double GroupMemberManageViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void GroupMemberManageViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
  // A tap only flashes the row; nothing opens.
  tableView.deselectRowAtIndexPath(indexPath, true);
}

void GroupMemberManageViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  bar.setShowsCancelButton(true, true);
}

void GroupMemberManageViewController::searchBarTextDidEndEditing(ui::SearchBar& bar) {
  bar.setShowsCancelButton(false, true);
}

void GroupMemberManageViewController::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
  // Filters the full list and not the rows on screen, so shortening the text brings rows back:
  // going from "ab" to "a" shows again the names that have only "a".
  friends_ = filterByName(searchResult_, text);
  reload();
}

void GroupMemberManageViewController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
  friends_ = searchResult_;
  reload();
  bar.resignFirstResponder();
}

// The filter already follows each change of the text, so this only puts the keyboard away.
void GroupMemberManageViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }
