#include "UI/PersonalMessage/Controllers/TMPPMListViewController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TMPPMListViewController, TabrinContainerController)

namespace {

constexpr const char* kChatScreen = "ChatRoomContainerController";

}  // namespace

TMPPMListViewController::TMPPMListViewController() = default;
TMPPMListViewController::~TMPPMListViewController() = default;

void TMPPMListViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void TMPPMListViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<TMPPMListViewController>(shared_from_this());
  listView_ = ui::TableView::create(contentView()->contentArea());
  listView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  listView_->setBackgroundColor(gfx::Color::clear());
  listView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  listView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(listView_);
  refresh();
}

std::vector<base::Value> TMPPMListViewController::rowsFromStore(const base::Value& rows) {
  std::vector<base::Value> out;
  auto session = CampusSingleton::sharedInstance();
  rows.forEachItem([&](const base::Value& stored) {
    if (!stored.isDictionary()) return;
    base::Value row = stored.copy();
    if (row["_personal_messages_other"].stringValue() == "0") {
      row.set("_friends_name", base::Value(session->getContactName(row["_personal_messages_mobile"].stringValue())));
    }
    out.push_back(row);
  });
  return out;
}

base::Value TMPPMListViewController::countsFromStore(const base::Value& rows) {
  base::Value counts = base::Value::dictionary();
  rows.forEachItem([&](const base::Value& row) {
    const std::string other = row["_personal_messages_other"].stringValue();
    if (!other.empty()) counts.set(other, row[kUnreadCountKey]);
  });
  return counts;
}

std::shared_ptr<UserInfo> TMPPMListViewController::userFromRow(const base::Value& row) {
  auto user = UserInfo::userInfoWithUserID(
      row["_personal_messages_other"].stringValue(), row["_friends_name"].stringValue(),
      row["_friends_avatar"].stringValue(), row["_sms_status_mobile"].stringValue(),
      row["_sms_status_accept"].stringValue());
  auto relation = base::make<DMFriend>();
  relation->convertFromDBDic(row);
  user->friendRelationship = relation;
  return user;
}

void TMPPMListViewController::reloadCounts() {
  pmCount_ = countsFromStore(sendMessageSync(kTaskMsgReadUnreadTmpPM, base::Value()));
}

void TMPPMListViewController::refresh() {
  pmList_ = rowsFromStore(
      sendMessageSync(kTaskMsgReadTmpPMList, base::Value(CampusSingleton::sharedInstance()->currentUserID())));
  reloadCounts();
  if (listView_) listView_->reloadData();
}

bool TMPPMListViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSaveRequestedPM:
      // Only the last page of a fetched list changes what this list shows.
      if (arg["pmessages"].isDictionary() && arg["pmessages"]["all"].boolValue()) refresh();
      break;
    case kTaskMsgSavePMConversation:
    case kTaskMsgSavePMConversationBefore:
    case kTaskMsgSavePushPM:
    case kTaskMsgPersonalMessageCount:
    case kTaskMsgConversationDeleteDone:
      refresh();
      break;
    case kTaskMsgReadTmpPMList:
      pmList_ = rowsFromStore(arg);
      reloadCounts();
      if (listView_) listView_->reloadData();
      break;
    default:
      break;
  }
  (void)result;
  return false;
}

std::size_t TMPPMListViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return pmList_.size(); }

double TMPPMListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return PmListViewCell::kRowHeight;
}

double TMPPMListViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

std::shared_ptr<ui::TableViewCell> TMPPMListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PmListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(PmListViewCell::kReuseIdentifier));
  if (!cell) cell = PmListViewCell::loadFromNib();
  if (!cell || indexPath.row >= pmList_.size()) return cell;
  const base::Value& row = pmList_[indexPath.row];
  cell->setData(row, pmCount_[row["_personal_messages_other"].stringValue()].intValue());
  return cell;
}

void TMPPMListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= pmList_.size()) return;
  const base::Value row = pmList_[indexPath.row];
  auto user = userFromRow(row);
  sendMessage(kTaskMsgPMConversation,
              base::Value(ApiURL::user("/pm/enterprise/1/friend/%@/?after=1&limit=20", {user->user_id})));
  const int pmFlag = row["_friends_pmflag"].intValue();
  const base::Class* cls = base::Class::named(kChatScreen);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kChatScreen));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary(
      {{"userInfo", base::Value(std::static_pointer_cast<base::Object>(user))}, {"pmFlag", base::Value(pmFlag)}}));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}
