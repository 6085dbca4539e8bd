/*
 * Fills a table from the locally stored group notices and turns taps, swipes and alert answers
 * into messages or screens. The data runs in a circle: sendMessage starts a request, handleMessage
 * hears that the stored notices changed, and getFriendFresghDataFromDB reads them again into
 * remindArray_. The table callbacks find their notice by row through noticeAt, so the array and
 * the table's rows must change together. A row tap ends in an alert, a pushed screen or
 * turnToController, while a tap on a picture comes from the cell straight to turnToController.
 * Blocks that run later hold the controller weakly.
 */
#include "UI/MyGroup/GroupRemindController.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/Group/GroupExtension.h"
#include "UI/MyGroup/GroupNoticeAlertView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupRemindController, TabrinContainerController)

namespace {

// The time is stored as text but has to be compared as a number: as text "999" would rank above
// "1000" and put the older notice first.
double remindTimeOf(const DMGroupNotice& n) { return base::Value(n.time).doubleValue(); }

const char* acceptFlag(bool on) { return on ? "true" : "false"; }

}  // namespace

GroupRemindController::GroupRemindController() = default;

// The recognizer is shared and can outlive this controller, so it is told to drop its delegate
// here. The check covers a controller whose container was never set up.
GroupRemindController::~GroupRemindController() {
  if (tableViewRecognizer_) tableViewRecognizer_->setSwipeDelegate({});
}

void GroupRemindController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The bar item belongs to this controller's own navigation item, so a strong capture would form
  // a cycle and keep the controller alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto clearItem = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<GroupRemindController>(weakSelf.lock())) self->clear();
  });
  clearItem->setTitle(kClearTitle);
  item->setRightBarItems({clearItem});

  auto self = std::static_pointer_cast<GroupRemindController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  table->setClipsToBounds(true);
  table->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(table);
  // Registers the table with the base class. Until then loadMoreTableView() may be null, which is
  // why the methods that reload or look up rows check it first.
  setLoadMoreTableView(table);
  tableViewRecognizer_ = ui::TableRowSwipeRecognizer::enableOn(*table, std::weak_ptr<ui::TableRowSwipeDelegate>(self));
}

void GroupRemindController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Asks for one page of kPageLimit notices. The reply isn't handled here: the rows change when
  // handleMessage gets one of the saved messages and reads the store again.
  sendMessage(kTaskMsgGroupNotices,
              base::Value(ApiURL::user("/notice?type=2&after=1&limit=%@", {std::to_string(kPageLimit)})));
  // What is stored shows while the request runs.
  getFriendFresghDataFromDB();
}

bool GroupRemindController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSaveGroupNotices:
    case kTaskMsgGroupNoticePushSaved:
    case kTaskMsgGroupMore:
      // Only a successful result is worth a new read, but the loading state ends on failure too,
      // or the footer would go on showing a running request.
      if (result == 0) getFriendFresghDataFromDB();
      stopLoading();
      break;
    case kTaskMsgAnswerGroupInvitation:
    case kTaskMsgAnswerJoinRequest:
      // An accepted or refused invitation that the server took is passed on with its argument to
      // be saved. Join request answers take no such step here.
      if (type == kTaskMsgAnswerGroupInvitation && result == 0) sendMessage(kTaskMsgSaveInvitationAnswer, arg);
      if (result == 104) TabrinToast::show("亲，不要重复加入哦！", true);
      if (result == 4) TabrinToast::show("亲，该组为非公开小组", true);
      if (result == 6) TabrinToast::show("不是小组管理员");
      break;
    default:
      break;
  }
  // Other screens and the root see every result too.
  return false;
}

void GroupRemindController::getFriendFresghDataFromDB() {
  const base::Value notices = sendMessageSync(kTaskMsgReadGroupNotices, base::Value());
  std::vector<std::shared_ptr<DMGroupNotice>> list;
  if (auto items = notices.arrayRef()) {
    for (const auto& item : *items)
      if (auto n = item.objectAs<DMGroupNotice>()) list.push_back(n);
  }
  // Newest first, which loadMoreTableFooterDidTriggerLoadMore relies on when it takes the last row
  // as the oldest. The stable sort keeps notices of equal time in the order they were read, so
  // they don't swap places between reloads.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return remindTimeOf(*a) > remindTimeOf(*b); });
  remindArray_ = std::move(list);
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

void GroupRemindController::readNotice(const DMGroupNotice& notice, bool isDeleteDB) {
  // Both messages take an array of notice ids, so the single id is wrapped in one.
  sendMessage(isDeleteDB ? kTaskMsgDeleteGroupNotices : kTaskMsgMarkGroupNoticesRead,
              base::Value::array({base::Value(notice.noticeId)}));
}

// Answers someone else's request to join, so the requester's user id travels along as "id".
// sendGroupNoticeResponse answers for the user's own invitation and sends no such id.
void GroupRemindController::sendGroupNoticeRequest(bool accept, const DMGroupNotice& notice) {
  sendMessage(kTaskMsgAnswerJoinRequest, base::Value::dictionary({{"groupId", notice.groupId},
                                                                  {"noticeId", notice.noticeId},
                                                                  {"id", notice.userId},
                                                                  {"accept", acceptFlag(accept)}}));
}

void GroupRemindController::sendGroupNoticeResponse(bool accept, const DMGroupNotice& notice) {
  sendMessage(kTaskMsgAnswerGroupInvitation, base::Value::dictionary({{"groupId", notice.groupId},
                                                                      {"noticeId", notice.noticeId},
                                                                      {"accept", acceptFlag(accept)}}));
}

// Builds the record from the notice alone, without a lookup. The type stays unset, so a caller
// that needs it fills it in, as turnToController does.
std::shared_ptr<DMGroup> GroupRemindController::groupFromNotice(const DMGroupNotice& n) {
  auto group = base::make<DMGroup>();
  group->groupId = n.groupId;
  group->logo = n.logo;
  group->name = n.groupName;
  group->verify = n.objectVerify();
  group->status = n.status;
  // The notice's user becomes the group's manager. The manager object is written through without a
  // check, so a new DMGroup must already carry one.
  group->manager->user_id = n.userId;
  group->manager->name = n.name;
  group->manager->avatar = n.avatar;
  return group;
}

// Gives null for a row past the end, for example row 3 of a three-row list, so callers must check
// the result. The section is ignored because the list has just one.
std::shared_ptr<DMGroupNotice> GroupRemindController::noticeAt(const ui::IndexPath& indexPath) const {
  return indexPath.row < remindArray_.size() ? remindArray_[indexPath.row] : nullptr;
}

// Makes a new alert for each notice, as large as the view. The field keeps the latest one until
// the next replaces it, and its buttons come back through AcceptClick and RejectClick.
void GroupRemindController::showNoticeAlert(const std::shared_ptr<DMGroupNotice>& notice) {
  const gfx::Rect bounds = view()->bounds();
  noticeAlert_ = GroupNoticeAlertView::create(gfx::Rect(0, 0, bounds.width(), bounds.height()));
  noticeAlert_->setDelegate(std::weak_ptr<AdvanceAlertDelegate>(
      std::static_pointer_cast<GroupRemindController>(shared_from_this())));
  noticeAlert_->show();
  noticeAlert_->setAlterView(notice);
}

// Cases that leave by return skip the read mark at the end; those that break reach it.
void GroupRemindController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto n = noticeAt(indexPath);
  if (!n) return;
  switch (n->type) {
    case DMGroupNotice::kRequestToJoin:
      if (n->status == 1) return;
      // The text is taken from the notice's object only when the message is empty. It is written
      // into the shared notice, so it stays there for later taps until the list is read again.
      if (n->message.empty()) n->message = n->objectText("message");
      showNoticeAlert(n);
      break;
    case 19:
    case 31:
      turnToController(indexPath);
      break;
    case DMGroupNotice::kInvitation:
    case DMGroupNotice::kRecommendedGroup:
      // The group type picks the way: type 2 opens the detail screen whatever the status, type 3
      // shows the alert unless the status is 1.
      if (n->groupType < 3) {
        auto group = groupFromNotice(*n);
        group->dmNotice = n;
        openScreen(kDetailScreen, base::Value::dictionary({{"group", base::Value(group)}}));
      } else {
        if (n->status == 1) return;
        showNoticeAlert(n);
      }
      break;
    case 22: {
      auto group = base::make<DMGroup>();
      group->groupId = n->groupId;
      group->manager->user_id = n->userId;
      // The same group object goes in under both keys, so a change made through one shows through
      // the other.
      openScreen(kAnnouncementScreen,
                 base::Value::dictionary({{"groupData", base::Value(group)}, {"group", base::Value(group)}}));
      break;
    }
    case 20:
      Global::sendMessageToControllers(kTaskMsgOpenGroup, 2, base::Value(n->groupId));
      break;
    default:
      break;
  }
  // Reached by the kinds that open nothing as well, so a tap on a plain notice still marks it as
  // read.
  readNotice(*n, false);
}

void GroupRemindController::turnToController(GroupRemindCell& cell) {
  if (!loadMoreTableView()) return;
  // The cell is turned into its present row at the time of the tap, since a reused cell can stand
  // for another notice by now. A cell the table can't place is ignored.
  if (auto path = loadMoreTableView()->indexPathForCell(&cell)) turnToController(*path);
}

void GroupRemindController::turnToController(const ui::IndexPath& indexPath) {
  auto n = noticeAt(indexPath);
  if (!n) return;
  if (n->type == DMGroupNotice::kRequestToJoin) {
    auto student = base::make<DMStudent>();
    student->user_id = n->userId;
    student->name = n->name;
    student->avatar = n->avatar;
    Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0, base::Value(student));
    return;
  }
  // The request for the group's record is only started here. The launcher below runs at once with
  // what the notice holds and doesn't wait for the reply.
  sendMessage(kTaskMsgGroupInformation,
              base::Value(ApiURL::user("/enterprise/1/group/%@/info/%@", {n->groupId, n->noticeId})));
  auto group = groupFromNotice(*n);
  group->type = std::to_string(n->groupType);
  launchGroup(group);
}

// Data that doesn't hold a notice is dropped. The notice kind decides which of the two answer
// messages is sent.
void GroupRemindController::answer(const base::Value& data, bool accept) {
  auto n = data.objectAs<DMGroupNotice>();
  if (!n) return;
  if (n->type == DMGroupNotice::kRequestToJoin) sendGroupNoticeRequest(accept, *n);
  else if (n->type == DMGroupNotice::kInvitation) sendGroupNoticeResponse(accept, *n);
  // A recommendation has nothing to answer: the alert only closes.
}

void GroupRemindController::AcceptClick(const base::Value& data) { answer(data, true); }
void GroupRemindController::RejectClick(const base::Value& data) { answer(data, false); }

void GroupRemindController::clear() {
  if (remindArray_.empty()) return;
  clearSheet_ = TinySheet::create("", "取消", "", {"确定"});
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  clearSheet_->setClickedButtonAtIndex([weakSelf](int index) {
    auto self = std::static_pointer_cast<GroupRemindController>(weakSelf.lock());
    if (!self) return;
    // Only index 0 sends the clearing message; any other index just lets go of the sheet. The rows
    // are not touched here.
    if (index == 0) self->sendMessage(kTaskMsgClearAllGroupNotices, base::Value());
    self->clearSheet_.reset();
  });
  clearSheet_->showInView(view().get());
}

std::size_t GroupRemindController::numberOfRowsInSection(ui::TableView&, std::size_t) { return remindArray_.size(); }

std::shared_ptr<ui::TableViewCell> GroupRemindController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupRemindCell>(
      tableView.dequeueReusableCellWithIdentifier(GroupRemindCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<GroupRemindCell>(ui::TableViewCellStyle::Default, GroupRemindCell::kReuseIdentifier);
    // The delegate is set once, when the cell is made, and stays with it through reuse. The
    // content is loaded on each call, because a dequeued cell still shows its former notice.
    cell->setM_delegate(std::weak_ptr<GroupRemindCellDelegate>(
        std::static_pointer_cast<GroupRemindController>(shared_from_this())));
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  if (auto n = noticeAt(indexPath)) cell->loadMyGroupNoticeData(base::Value(n));
  return cell;
}

double GroupRemindController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto n = noticeAt(indexPath);
  // A missing notice counts as kind 0, which gets the common height of 90; a notice of kind 10
  // gets 65.
  return GroupRemindCell::rowHeight(n ? n->type : 0);
}

void GroupRemindController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  TabrinContainerController::scrollViewDidScroll(scrollView);
}

void GroupRemindController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  TabrinContainerController::scrollViewDidEndDragging(scrollView, willDecelerate);
}

void GroupRemindController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The next page is asked for by the time of the last row, so an empty list or a blank time
  // leaves nothing to ask with.
  if (remindArray_.empty() || base::isBlank(remindArray_.back()->time)) return;
  sendMessage(kTaskMsgGroupMore,
              base::Value(ApiURL::user("/notice?type=2&before=%@&limit=%@",
                                       {remindArray_.back()->time, std::to_string(kPageLimit)})));
}

bool GroupRemindController::rowSwipeCanEditRow(ui::TableView&, const ui::IndexPath&) { return true; }

bool GroupRemindController::rowSwipeShouldBegin(ui::TableView&, const ui::IndexPath& indexPath) {
  auto n = noticeAt(indexPath);
  // Status 1 marks a row whose answer is still on its way, so it can't be deleted meanwhile.
  return n && n->status != 1;
}

void GroupRemindController::rowSwipeDidCommit(ui::TableView& table, const ui::IndexPath& indexPath) {
  // This shared pointer keeps the notice alive after it is erased from the array.
  auto n = noticeAt(indexPath);
  if (!n) return;
  table.beginUpdates();
  readNotice(*n, true);
  // The array must lose the entry before endUpdates, because the table then compares its row count
  // with numberOfRowsInSection: five rows less one deleted must give four.
  remindArray_.erase(remindArray_.begin() + static_cast<std::ptrdiff_t>(indexPath.row));
  table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Left);
  table.endUpdates();
  // The rows below took new places: their looks follow once the slide is over.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Reloading at once would cut into the slide. The screen may be closed during the delay, so both
  // the controller and its table are checked again.
  base::MainLoop::current().postDelayed(ui::TableRowSwipeRecognizer::kRowAnimationDuration, [weakSelf] {
    auto self = std::static_pointer_cast<GroupRemindController>(weakSelf.lock());
    if (!self || !self->loadMoreTableView()) return;
    auto& rows = *self->loadMoreTableView();
    rows.reloadRowsAtIndexPaths(rows.indexPathsForVisibleRows(), ui::TableViewRowAnimation::None);
  });
}

void GroupRemindController::openScreen(const char* className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  auto nav = navigationController();
  // The screen is found by its registered class name, so a misspelt or unregistered name shows up
  // only here, as a warning and no push.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The argument is handed over before the push, so the screen has its data when its view loads.
  screen->initWithJS(argument);
  nav->pushViewController(screen, true);
}

void GroupRemindController::launchGroup(const std::shared_ptr<DMGroup>& group) {
  GroupExtension::launchGroup(group, std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}
