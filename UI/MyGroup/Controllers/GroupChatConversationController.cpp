/*
 * Lists the latest chat record of each group with its unread count and opens the group's page when
 * a row is tapped. Two sources feed the table: the records come as a reply in handleMessage and
 * land in recordList_, while the counters are read synchronously into chatCountDict_. They are
 * joined only when a cell is filled, by group id, so either one can be refreshed without the
 * other. Messages about pushed chats or stored counters renew both.
 */
#include "UI/MyGroup/Controllers/GroupChatConversationController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"

BASE_REGISTER_CLASS(GroupChatConversationController, TabrinContainerController)

GroupChatConversationController::GroupChatConversationController() = default;
GroupChatConversationController::~GroupChatConversationController() {
  // The table exists only once viewDidLoad has run. The content view was given it too, so its
  // links back to this object are cut before the object goes.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void GroupChatConversationController::didInit() {
  TabrinContainerController::didInit();
  // The records are requested before the view exists, so the reply may find tableView_ null. In
  // that case recordList_ just keeps the rows until the table asks for them.
  sendMessage(kTaskMsgReadEachGroupChatLatest, base::Value());
}

void GroupChatConversationController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GroupChatConversationController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<GroupChatConversationController>(shared_from_this());
  tableView_ = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  contentView()->addSubview(tableView_);
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setBackgroundColor(gfx::Color::clear());
  view()->setClipsToBounds(true);
}

void GroupChatConversationController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // Counts are read again on each appearance, so chats read on a page opened from here do not keep
  // an old number. The records themselves are not requested again.
  refreshGroupUnreadCount();
}

void GroupChatConversationController::refreshGroupUnreadCount() {
  const base::Value counts = sendMessageSync(kTaskMsgReadGroupCounters, base::Value());
  // A reply that is not a dictionary is replaced by an empty one, so every row falls back to 0
  // instead of keeping earlier counts.
  chatCountDict_ = counts.isDictionary() ? counts : base::Value::dictionary();
  if (tableView_) tableView_->reloadData();
}

void GroupChatConversationController::reloadList() {
  // The counters are renewed at once against the rows already held; the new rows follow with the
  // reply, which reloads the table a second time.
  sendMessage(kTaskMsgReadEachGroupChatLatest, base::Value());
  refreshGroupUnreadCount();
}

bool GroupChatConversationController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  switch (type) {
    case kTaskMsgReadEachGroupChatLatest:
      // A reply of the wrong shape leaves the list as it was.
      if (arg.isArray()) {
        recordList_ = arg;
        if (tableView_) tableView_->reloadData();
      }
      break;
    case kTaskMsgCountPushedGroupChat:
    case kTaskMsgGroupCountersStored:
      reloadList();
      break;
    default:
      break;
  }
  return false;
}

int GroupChatConversationController::countFor(const base::Value& record) const {
  // Counters are keyed by the group id as a string, not by row, so a changed row order cannot mix
  // them up. A group without an entry counts as 0.
  const base::Value count = chatCountDict_[record["_groups_id"].stringValue()];
  return count.isPresent() ? count.intValue() : 0;
}

std::size_t GroupChatConversationController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return recordList_.count();
}

std::shared_ptr<ui::TableViewCell> GroupChatConversationController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PmListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(PmListViewCell::kReuseIdentifier));
  if (!cell) cell = PmListViewCell::loadFromNib();
  // Rows are checked against the current list: with 3 records, row 3 gets its cell back unfilled
  // rather than reading past the end.
  if (!cell || indexPath.row >= recordList_.count()) return cell;
  cell->setCanNotBeDeleted(true);
  const base::Value record = recordList_[indexPath.row];
  cell->setWithGroupChatRecord(record, countFor(record));
  return cell;
}

double GroupChatConversationController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return PmListViewCell::kRowHeight;
}

double GroupChatConversationController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

std::shared_ptr<ui::View> GroupChatConversationController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  return nullptr;
}

void GroupChatConversationController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= recordList_.count()) return;
  auto group = base::make<DMGroup>();
  // The row is a plain database dictionary, but the group page is handed a DMGroup object, so one
  // is built from the record first.
  group->convertFromDBDic(recordList_[indexPath.row]);
  const base::Class* cls = base::Class::named(kGroupPageScreen);
  // The page is found by class name at run time. The subclass check comes before an instance is
  // made, since initWithJS and the push below need a BaseViewController; otherwise the tap only
  // logs a warning.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kGroupPageScreen));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The group's page opens on its chat tab.
  screen->initWithJS(base::Value::dictionary({{"group", base::Value(group)}, {"defaultIndex", base::Value(kChatTab)}}));
  pushViewController(screen, true);
}
