/*
 * Lets the user pick one of their groups and hands the choice back through the selectGroup
 * callback. The first page is requested at the end of viewDidLoad and replaces dataArr_; each pull
 * on the footer requests more, and that reply is appended. The message type alone tells the two
 * replies apart in handleMessage. The table reads only dataArr_, so every change to it is followed
 * by a reload.
 */
#include "UI/Activity/Controllers/SelecteSponsorController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"

BASE_REGISTER_CLASS(SelecteSponsorController, TabrinContainerController)

SelecteSponsorController::SelecteSponsorController() = default;
SelecteSponsorController::~SelecteSponsorController() = default;

std::string SelecteSponsorController::firstPageURL() {
  // The user id fills the first placeholder and "1" the second: user 42 gives
  // "/42/enterprise/1/group/create?after=1&limit=100". The id is read on each call, so the address
  // follows the current session.
  return ApiURL::base() + base::format(kFirstPagePath, CampusSingleton::sharedInstance()->currentUserID(), "1");
}

// Differs from the first page only in asking with before=0 instead of after=1. It carries no
// position, so every further page is requested with the same address.
std::string SelecteSponsorController::nextPageURL() {
  return ApiURL::base() + base::format(kNextPagePath, CampusSingleton::sharedInstance()->currentUserID(), "1");
}

void SelecteSponsorController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SelecteSponsorController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<SelecteSponsorController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  // Weak pointers, because the controller keeps the table and the table must not keep the
  // controller in turn.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  contentView()->addSubview(table);
  // Registers the table so that loadMoreTableView() finds it in handleMessage. The request follows
  // last, when the table is ready for the reply.
  setLoadMoreTableView(table);
  sendMessage(kTaskMsgCreatedGroups, base::Value(firstPageURL()));
}

// The list sits two levels down, under "groups" inside "groups". Entries that do not convert to a
// DMGroup are left out, so the result can be shorter than the reply, or empty.
std::vector<std::shared_ptr<DMGroup>> SelecteSponsorController::groupsOfReply(const base::Value& reply) {
  std::vector<std::shared_ptr<DMGroup>> out;
  const base::Value groups = DMGroup::convertFromServerDicArr(reply["groups"]["groups"]);
  for (std::size_t i = 0; i < groups.count(); ++i)
    if (auto g = groups[i].objectAs<DMGroup>()) out.push_back(g);
  return out;
}

bool SelecteSponsorController::handleMessage(int type, int, base::Value arg) {
  if (type == kTaskMsgCreatedGroups) {
    dataArr_ = groupsOfReply(arg);
    if (auto table = loadMoreTableView()) table->reloadData();
  } else if (type == kTaskMsgCreatedGroupsMore) {
    for (auto& g : groupsOfReply(arg)) dataArr_.push_back(std::move(g));
    if (auto table = loadMoreTableView()) {
      table->reloadData();
      // The footer is told that loading has ended even when the page brought no new groups;
      // otherwise it would go on showing its loading state.
      if (auto footer = table->loadMoreFooter()) footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    }
  }
  // Never claimed: other screens may wait for the same lists.
  return false;
}

std::size_t SelecteSponsorController::numberOfRowsInSection(ui::TableView&, std::size_t) { return dataArr_.size(); }

std::shared_ptr<ui::TableViewCell> SelecteSponsorController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<AllGroupItemCell>(
      tableView.dequeueReusableCellWithIdentifier(AllGroupItemCell::kReuseIdentifier));
  if (!cell) cell = base::make<AllGroupItemCell>(ui::TableViewCellStyle::Default, AllGroupItemCell::kReuseIdentifier);
  if (indexPath.row < dataArr_.size()) cell->updateGroupItemWithData(base::Value(dataArr_[indexPath.row]));
  return cell;
}

double SelecteSponsorController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return AllGroupItemCell::kRowHeight;
}

void SelecteSponsorController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Guards the index before dataArr_ is read, since a reply may have replaced the list with a
  // shorter one.
  if (indexPath.row >= dataArr_.size()) return;
  // Taken as a copy of the pointer, so the group stays alive even if the callback causes dataArr_
  // to change.
  const auto group = dataArr_[indexPath.row];
  // Runs before the screen is popped, so the receiver has the group by the time its own screen
  // returns. An empty callback has to be skipped, as calling an empty std::function throws.
  if (selectGroup) selectGroup(group);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The reply arrives under the type for further pages, which is also where the footer's loading
// state is ended.
void SelecteSponsorController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  sendMessage(kTaskMsgCreatedGroupsMore, base::Value(nextPageURL()));
}
