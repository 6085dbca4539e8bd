/*
 * Lists one user's groups from the local store and refreshes them through messages. Constructing
 * the screen with a user sends the server request; a successful answer is passed on to be stored,
 * and the message reporting that store triggers a new read. groupList_ is the state shared by the
 * read and the table callbacks, and it is replaced as a whole each time. A tap picks one of two
 * pages by membership and creates it by class name.
 */
#include "UI/Space/Controllers/GroupListViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"

BASE_REGISTER_CLASS(GroupListViewController, TabrinContainerController)

namespace {

constexpr const char* kCellId = "AllGroupItemCell";
// The group page of a member, and the detail page of anybody else and of an organisation.
constexpr const char* kGroupPage = "GroupMainPageController";
// Both pages are looked up by name at run time, so this file needs no include of either; a name
// that is not registered makes the tap do nothing.
constexpr const char* kGroupDetailPage = "GroupDetailContainerController";

}  // namespace

GroupListViewController::GroupListViewController() = default;

// The request goes out before any view exists. An answer handled that early still updates
// groupList_, and viewDidLoad reads the store again.
GroupListViewController::GroupListViewController(std::shared_ptr<UserInfo> user) : userInfo_(std::move(user)) {
  requestEnteredGroups();
}

GroupListViewController::~GroupListViewController() = default;

void GroupListViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("兴趣小组");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GroupListViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<GroupListViewController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setShowsVerticalScrollIndicator(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  contentView()->addSubview(table);
  // Has to come before updateGroupList, which finds the table to reload through
  // loadMoreTableView().
  setLoadMoreTableView(table);
  updateGroupList();
}

// Without a user nothing is sent. The user id fills the %@ in the path, and kGroupLimit gives
// limit=1000, so one page is requested and no further one follows.
void GroupListViewController::requestEnteredGroups() {
  if (!userInfo_) return;
  sendMessage(kSpaceMsgGroupsOfUser,
              base::Value(ApiURL::user("/enterprise/1/group/%@/enter?after=1&limit=" + std::to_string(kGroupLimit),
                                       {userInfo_->user_id})));
}

// Builds the new list aside and then moves it in, so groups no longer stored disappear and
// repeated calls add no duplicates. Without a user the list becomes empty. The table may not exist
// yet, in which case just the data changes.
void GroupListViewController::updateGroupList() {
  std::vector<std::shared_ptr<DMGroup>> groups;
  if (userInfo_) {
    const base::Value rows = sendMessageSync(kSpaceMsgReadGroupsOfUser, base::Value(userInfo_->user_id));
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto group = base::make<DMGroup>();
      group->convertFromDBDic(rows[i]);
      groups.push_back(group);
    }
  }
  groupList_ = std::move(groups);
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool GroupListViewController::handleMessage(int type, int result, base::Value arg) {
  // A failed fetch stores nothing, so the groups already listed stay. The store step is a message
  // too, and the reread waits for it because an earlier read would still find the old rows.
  if ((type == kSpaceMsgGroupsOfUser || type == kSpaceMsgUnused29) && result == 0) {
    sendMessage(kSpaceMsgSaveGroupsOfUser, arg);
  } else if (type == kSpaceMsgSaveGroupsOfUser) {
    updateGroupList();
  }
  // Never claimed: older screens and the root see the same results.
  return false;
}

std::size_t GroupListViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return groupList_.size(); }

std::shared_ptr<ui::TableViewCell> GroupListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<AllGroupItemCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = base::make<AllGroupItemCell>(ui::TableViewCellStyle::Default, kCellId);
  // A row beyond the list gets a cell without group data instead of an out-of-range read.
  if (indexPath.row < groupList_.size()) {
    cell->updateGroupItemWithData(base::Value(groupList_[indexPath.row]));
    cell->refreshNewsCount(base::Value("0"));
  }
  return cell;
}

double GroupListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return AllGroupItemCell::kRowHeight;
}

void GroupListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < groupList_.size()) openGroup(groupList_[indexPath.row]);
}

void GroupListViewController::openGroup(const std::shared_ptr<DMGroup>& group) {
  // The handler is asked just when verify is 0, thanks to the short circuit; any other value leads
  // straight to the detail page.
  const bool member = group->verify == 0 &&
                      base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group->groupId)) != MyGroupHandler::kNotInGroup;
  const base::Class* cls = base::Class::named(member ? kGroupPage : kGroupDetailPage);
  auto nav = navigationController();
  // The name must resolve to a BaseViewController subclass, since the instance is cast to that
  // type, given the group through initWithJS and pushed.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) return;
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary({{"groupData", base::Value(group)}}));
  nav->pushViewController(screen, true);
}
