/*
 * Lists a group's members from the local store and runs the actions offered for each one. Rows
 * reach the table only through refreshDataFromDB: a network reply is handed on to be saved, and
 * the message that it was stored triggers a new read. A button's tag carries its row into
 * actionClick, which records it in currentIndex_ and opens the popup; the popup's delegate calls
 * turn that index back into a member and send the matching message. isLoading_ and
 * firstPageLoaded_ control paging. A group must be set before the view loads, because loading
 * reads its id.
 */
#include "UI/Group/Controllers/GroupMemberSubPageController.h"

#include <numbers>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/Group/Views/GroupMemberNewCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"

BASE_REGISTER_CLASS(GroupMemberSubPageController, SubPageChildController)

namespace {

// Looks the screen up by class name at run time. An unknown name, or a class that does not derive
// from BaseViewController, gives null, so callers must test the result.
std::shared_ptr<BaseViewController> memberScreenNamed(const char* name) {
  const base::Class* cls = base::Class::named(name);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return nullptr;
  return std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
}

}  // namespace

// Leaves group_ null until initWithJS runs; requestData and isOwnResult read group_->groupId
// without testing the pointer.
GroupMemberSubPageController::GroupMemberSubPageController() = default;
GroupMemberSubPageController::GroupMemberSubPageController(std::shared_ptr<DMGroup> group) {
  initWithGroup(std::move(group));
}
GroupMemberSubPageController::~GroupMemberSubPageController() = default;

void GroupMemberSubPageController::initWithGroup(std::shared_ptr<DMGroup> group) {
  // A null group is replaced by an empty one, so the rest of the page can use group_ without null
  // checks.
  group_ = group ? std::move(group) : base::make<DMGroup>();
  // -1 means that no row has its popup open.
  currentIndex_ = -1;
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // An empty user id never counts as the manager, even if the group's manager has an empty id too.
  // The flag is worked out once here and is not updated if group_->manager changes later.
  isManager_ = group_->manager && !me.empty() && group_->manager->user_id == me;
  isLoading_ = false;
}

void GroupMemberSubPageController::initWithJS(const base::Value& argument) {
  initWithGroup(argument["group"].objectAs<DMGroup>());
}

// Results for other groups can arrive here as well, so the group id in the result decides. The
// empty check keeps a page without a group id from matching a result that names no group.
bool GroupMemberSubPageController::isOwnResult(const base::Value& arg) const {
  return !group_->groupId.empty() && GroupResultURL::groupIdOfResult(arg) == group_->groupId;
}

// ---- view ------------------------------------------------------------------------------------

void GroupMemberSubPageController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  loadViewIfNeeded();
  auto me = std::static_pointer_cast<GroupMemberSubPageController>(shared_from_this());
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setBackgroundColor(gfx::Color::clear());
  loadMoreTable_ = LoadMoreFooteredView::create(view()->bounds(), ui::TableViewStyle::Plain);
  auto& table = *loadMoreTable_;
  table.setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table.fixLoadMoreFooter();
  table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  // The footer, data source and delegate links are weak because the page owns the table; strong
  // links back would keep both alive forever.
  table.styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table.setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(table.bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table.setBackgroundView(background);
  table.setTableHeaderView(ui::View::create(gfx::Rect()));
  table.setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table.setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->addSubview(loadMoreTable_);
  // Comes last because requestData reloads loadMoreTable_ as soon as the stored rows are read.
  requestData();
}

ui::ScrollView* GroupMemberSubPageController::subPageScrollView() { return loadMoreTable_.get(); }

// The margin becomes the height of an empty header view, which pushes the first row down: a
// topMargin of 120 gives a header 120 high and 0 wide. A call made before the table exists is
// dropped, not remembered.
void GroupMemberSubPageController::updateWithTopMargin(double topMargin) {
  if (!loadMoreTable_) return;
  loadMoreTable_->setTableHeaderView(ui::View::create(gfx::Rect(0, topMargin, 0, topMargin)));
}

// ---- the list --------------------------------------------------------------------------------

void GroupMemberSubPageController::requestData() {
  // The stored rows are shown first, so the list can be filled while the network request is still
  // under way.
  refreshDataFromDB();
  requestDataList(false);
}

void GroupMemberSubPageController::refreshDataFromDB() {
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(group_->groupId));
  std::vector<base::Value> members;
  rows.forEachItem([&](const base::Value& row) { members.push_back(row); });
  // The creator's row (the first one that names him) goes to the top; the others keep their order.
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The createrId check matters when the group has no known creator: otherwise a row with an
    // empty user id would match and be moved up.
    if (!group_->createrId.empty() && members[i]["_group_members_user_id"].stringValue() == group_->createrId) {
      // Copied before the erase, which destroys the element. With rows A, B, C and creator C the
      // result is C, A, B; the break is needed because the indexes have shifted.
      base::Value creator = members[i];
      members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
      members.insert(members.begin(), creator);
      break;
    }
  }
  memberArray_ = std::move(members);
  // A popup opened on a row that no longer exists acts on nothing.
  if (currentIndex_ >= static_cast<int>(memberArray_.size())) currentIndex_ = -1;
  if (loadMoreTable_) loadMoreTable_->reloadData();
}

// Sends one list request and marks the page as loading, which makes LoadMoreTableShouldBegin
// refuse further pulls until the reply arrives. Asking for more before any first page has
// succeeded requests the first page again, so a pull also serves as a retry after a failure.
void GroupMemberSubPageController::requestDataList(bool more) {
  isLoading_ = true;
  // After the first page the list goes on below what was read: the engine puts the list's own
  // cursor in place of "before=0".
  const char* path = more && firstPageLoaded_ ? "/enterprise/1/group/%@?before=0&limit=%@"
                                              : "/enterprise/1/group/%@?after=1&limit=%@";
  sendMessage(kTaskMsgGroupMembers, base::Value(ApiURL::user(path, {group_->groupId, std::to_string(kPageLimit)})));
}

bool GroupMemberSubPageController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupMembers:
      // Another group's reply must not clear isLoading_ or stop this table's footer, so it is
      // dropped before either is touched.
      if (!isOwnResult(arg)) return false;
      // Cleared for failed results too; otherwise one failure would block every later pull.
      isLoading_ = false;
      if (loadMoreTable_) loadMoreTable_->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTable_);
      if (result == 0) {
        firstPageLoaded_ = true;
        // The rows are not taken from the reply here. They appear once kTaskMsgGroupMembersStored
        // comes back and the store is read again.
        sendMessage(kTaskMsgSaveGroupMembers, arg);
        // Remembers in the footer whether the list is complete;
        // loadMoreTableFooterDidTriggerLoadMore reads it before asking for another page.
        if (loadMoreTable_) loadMoreTable_->loadMoreFooter()->setNoMoreData(arg["gmembers"]["all"].boolValue());
      } else if (result == 4) {
        ResourceHandler::showToast(kNotPublicToast);
      }
      return false;
    case kTaskMsgGroupMembersStored:
      // The message is not matched to this group: one about another group merely re-reads this
      // group's own rows.
      if (result == 0) refreshDataFromDB();
      return false;
    // Only the toast depends on the result code: 0 is success, 4 an existing crush, 58 the limit
    // reached, and other codes a general failure.
    case kTaskMsgAddRelationWrite:
      if (result == 0) {
        ResourceHandler::showToast("暗恋成功");
      } else if (result == 4) {
        ResourceHandler::showToast("您已暗恋过Ta啦~");
      } else if (result == 58) {
        ResourceHandler::showToast("暗恋数已达上限~");
      } else {
        ResourceHandler::showToast("暗恋失败~");
      }
      return false;
    case kTaskMsgDeleteRelation:
      if (result == 0) ResourceHandler::showToast("已解除暗恋");
      return false;
    case kTaskMsgAddRelation:
      // Sent whatever the result was, to ask for the relations again.
      sendMessage(kTaskMsgRelationsByOwner, base::Value());
      return false;
    default:
      return false;
  }
}

// ---- table -----------------------------------------------------------------------------------

std::size_t GroupMemberSubPageController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return memberArray_.size();
}

std::shared_ptr<ui::TableViewCell> GroupMemberSubPageController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupMemberNewCell>(
      tableView.dequeueReusableCellWithIdentifier(GroupMemberNewCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<GroupMemberNewCell>();
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // Added only when the cell is created, so a reused cell does not collect a second handler and
    // open the popup twice. The handler therefore cannot capture a row; it relies on the tag set
    // below.
    cell->functionBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          if (auto self = std::static_pointer_cast<GroupMemberSubPageController>(weakSelf.lock()))
            self->actionClick(static_cast<ui::Button&>(control));
        },
        ui::kControlEventTouchUpInside);
  }
  // Guards against an index from before the list shrank; the cell is returned without being
  // filled.
  if (indexPath.row >= memberArray_.size()) return cell;
  const base::Value& member = memberArray_[indexPath.row];
  const std::string userId = member["_group_members_user_id"].stringValue();
  // actionClick subtracts the same base again: row 3 gets tag 4103.
  cell->functionBtn()->setTag(static_cast<int>(indexPath.row) + kButtonTagBase);
  cell->updateMemberInfo(member, userId == group_->createrId);
  // Set for both states, since a reused cell may still carry the rotation of the row it showed
  // before.
  cell->rotateFunctionButton(static_cast<int>(indexPath.row) == currentIndex_);
  // The user gets no actions on their own row; selecting it opens their personal space instead.
  cell->functionBtn()->setHidden(userId == CampusSingleton::sharedInstance()->currentUserID());
  return cell;
}

double GroupMemberSubPageController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return GroupMemberNewCell::cellHeight();
}

void GroupMemberSubPageController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= memberArray_.size()) return;
  const base::Value& member = memberArray_[indexPath.row];
  // The user's own row must be handled before actionClick, which does not check whose row it is
  // and would offer a friend request to oneself.
  if (member["_group_members_user_id"].stringValue() == CampusSingleton::sharedInstance()->currentUserID()) {
    Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0, base::Value(std::static_pointer_cast<base::Object>(studentOfRow(member))));
    return;
  }
  auto cell = std::dynamic_pointer_cast<GroupMemberNewCell>(tableView.cellForRowAtIndexPath(indexPath));
  if (cell) {
    actionClick(*cell->functionBtn());
  } else {
    // A row off screen: the same popup from the row's place.
    auto button = ui::Button::create();
    button->setTag(static_cast<int>(indexPath.row) + kButtonTagBase);
    actionClick(*button);
  }
}

void GroupMemberSubPageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  SubPageChildController::scrollViewDidScroll(scrollView);
  // The address comparison passes only this table's scrolling to its footer. The base class has
  // already received the event, whichever view it came from.
  if (loadMoreTable_ && &scrollView == loadMoreTable_.get())
    loadMoreTable_->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void GroupMemberSubPageController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreTable_ && &scrollView == loadMoreTable_.get())
    loadMoreTable_->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

void GroupMemberSubPageController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) {
  // The whole list is read: the engine would answer a further page with nothing that names
  // this group, and the footer would never end.
  if (firstPageLoaded_ && footer.noMoreData()) {
    if (loadMoreTable_) footer.egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTable_);
    return;
  }
  requestDataList(true);
}

// Keeps a pull from sending a second list request while one is still unanswered.
bool GroupMemberSubPageController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !isLoading_; }

// ---- the popup -------------------------------------------------------------------------------

std::shared_ptr<DMStudent> GroupMemberSubPageController::studentOfRow(const base::Value& member) const {
  // A new object on each call with only these three fields filled, so callers may change it
  // without touching the row. addOrDeleteRelation relies on this when it sets relation_id.
  auto student = base::make<DMStudent>();
  student->user_id = member["_group_members_user_id"].stringValue();
  student->name = member["_group_members_name"].stringValue();
  student->avatar = member["_group_members_avatar"].stringValue();
  return student;
}

// Builds the menu from two lookups, friendship and crush, plus the manager flag. For a manager
// looking at an ordinary friend without a crush it gives 5, 6, 7, 9; for an ordinary user looking
// at a stranger with a crush, 4, 8. A row outside the list gives an empty menu.
std::vector<int> GroupMemberSubPageController::itemTypesForRow(std::size_t row) {
  std::vector<int> items;
  if (row >= memberArray_.size()) return items;
  const std::string userId = memberArray_[row]["_group_members_user_id"].stringValue();
  const base::Value friends = FriendDAO().SearchFriend(userId);
  if (!friends.isArray() || friends.count() == 0) {
    items.push_back(kItemAddFriend);
  } else {
    auto friendRow = base::make<DMFriend>();
    // If several friend records exist, the last one decides.
    friendRow->convertFromDBDic(friends[friends.count() - 1]);
    // Close friendship is tested first, so a close friend is offered only the message and not
    // another close-friend request.
    if (friendRow->isCloseFriend()) {
      items.push_back(kItemMessage);
    } else if (friendRow->isFriend()) {
      items.push_back(kItemCloseFriend);
      items.push_back(kItemMessage);
    } else {
      items.push_back(kItemAddFriend);
    }
  }
  const base::Value crushes = sendMessageSync(kTaskMsgRelationByUserId, base::Value(userId));
  items.push_back(crushes.isArray() && crushes.count() > 0 ? kItemRemoveRelation : kItemAddRelation);
  if (isManager_) items.push_back(kItemRemoveMember);
  return items;
}

void GroupMemberSubPageController::actionClick(ui::Button& button) {
  const int row = button.tag() - kButtonTagBase;
  // Also rejects a button whose tag was never set from a row, as its tag minus 4100 is negative.
  if (row < 0 || row >= static_cast<int>(memberArray_.size())) return;
  // Recorded before the popup opens, because the delegate calls report only the popup and the item
  // type, not the row.
  currentIndex_ = row;
  popup_ = PopupView::createWithItemTypes(itemTypesForRow(static_cast<std::size_t>(row)));
  popup_->setFrame(ui::Screen::mainScreen().bounds());
  popup_->setDelegate(std::weak_ptr<PopupViewDelegate>(
      std::static_pointer_cast<GroupMemberSubPageController>(shared_from_this())));
  gfx::Point origin = button.center();
  // A button's center is in its superview's coordinates, while the popup covers the screen, so it
  // is converted to window coordinates. A button without a superview, such as the one made for an
  // off-screen row, keeps its plain center.
  if (auto super = button.superview()) origin = super->convertPointToView(origin, nullptr);
  popup_->showMenusFromOrigin(origin);
  // The shared pointer keeps the button alive for the animation, even if its cell is released
  // meanwhile.
  auto shown = std::static_pointer_cast<ui::Button>(button.shared_from_this());
  ui::View::animate(0.2, [shown] { shown->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 4)); });
}

// Does nothing for row -1 or when the table has no cell for the row. Such a cell gets its rotation
// from currentIndex_ when it is next filled.
void GroupMemberSubPageController::rotateButtonOfRow(int row, bool rotated) {
  if (!loadMoreTable_ || row < 0) return;
  auto cell = std::dynamic_pointer_cast<GroupMemberNewCell>(
      loadMoreTable_->cellForRowAtIndexPath(ui::IndexPath(0, static_cast<std::size_t>(row))));
  if (cell) cell->rotateFunctionButton(rotated);
}

void GroupMemberSubPageController::popupViewDidCancel(PopupView& popup) {
  // Must run before currentIndex_ is cleared, or the button to turn back would be unknown.
  rotateButtonOfRow(currentIndex_, false);
  popup.dismiss();
  currentIndex_ = -1;
}

void GroupMemberSubPageController::popupViewDidClickedWithItemType(PopupView& popup, int type) {
  const int row = currentIndex_;
  rotateButtonOfRow(row, false);
  popup.dismiss();
  currentIndex_ = -1;
  // The list may have been read again while the popup showed: a row past its end is nobody.
  if (row < 0 || row >= static_cast<int>(memberArray_.size())) return;
  // A copy, so the member stays valid if memberArray_ is replaced while the action runs.
  const base::Value member = memberArray_[static_cast<std::size_t>(row)];
  auto student = studentOfRow(member);
  switch (type) {
    case kItemAddFriend:
      friendInvite(student);
      return;
    case kItemCloseFriend:
      sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(student->user_id));
      ResourceHandler::showToast("正在发送密友请求...");
      return;
    case kItemMessage:
      openChat(student);
      return;
    case kItemAddRelation:
    // Both types share one path, as addOrDeleteRelation looks the relation up again and does not
    // trust the menu item, which may be out of date.
    case kItemRemoveRelation:
      addOrDeleteRelation(student);
      return;
    case kItemRemoveMember:
      deleteMember(member);
      return;
    default:
      return;
  }
}

void GroupMemberSubPageController::friendInvite(const std::shared_ptr<DMStudent>& student) {
  // Kept because the popup's answer in sendInviteFriendData carries no member id.
  currentStudent_ = student;
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  inviteView_ = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  inviteView_->setDelegate(std::weak_ptr<InviteFriendMaskViewDelegate>(
      std::static_pointer_cast<GroupMemberSubPageController>(shared_from_this())));
  view()->addSubview(inviteView_);
  inviteView_->loadData(student);
  inviteView_->show();
}

// Opens the chat by class name and passes the student under "userInfo". If the class cannot be
// made, or there is no navigation controller, nothing is shown.
void GroupMemberSubPageController::openChat(const std::shared_ptr<DMStudent>& student) {
  auto screen = memberScreenNamed(kChatScreen);
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary({{"userInfo", base::Value(std::static_pointer_cast<base::Object>(student))}}));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// Toggles the crush according to the store: no record means add, a record means delete.
void GroupMemberSubPageController::addOrDeleteRelation(const std::shared_ptr<DMStudent>& student) {
  const base::Value crushes = sendMessageSync(kTaskMsgRelationByUserId, base::Value(student->user_id));
  if (!crushes.isArray() || crushes.count() == 0) {
    sendMessage(kTaskMsgAddRelationWrite, base::Value(std::static_pointer_cast<base::Object>(student)));
    return;
  }
  // The deletion is sent with the relation_id of the last record found; the student built from the
  // member row does not have one.
  student->relation_id = crushes[crushes.count() - 1]["_relation_id"].intValue();
  sendMessage(kTaskMsgDeleteRelation, base::Value(std::static_pointer_cast<base::Object>(student)));
}

void GroupMemberSubPageController::deleteMember(const base::Value& member) {
  // The order is group id, user id, then the id of the member row. The values are fixed before the
  // question is shown, so a reload behind the alert cannot change who is removed.
  const base::Value arg = base::Value::array({base::Value(group_->groupId), member["_group_members_user_id"],
                                              member["_group_members_id"]});
  removeAlert_ = TinyAlertView::create("提示", "确定将" + member["_group_members_name"].stringValue() + "移出小组吗?",
                                       "取消", {"确定"});
  // Weak because the page owns the alert and the alert owns this callback. If the page has gone by
  // the time of the answer, nothing is sent.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  removeAlert_->setClickedButtonAtIndex([weakSelf, arg](int index) {
    auto self = std::static_pointer_cast<GroupMemberSubPageController>(weakSelf.lock());
    if (!self) return;
    // Index 0 is "确定", the first of the buttons after the cancel one.
    if (index == 0) Global::sendMessage(kTaskMsgRemoveGroupMember, arg);
  });
  removeAlert_->show();
}

// Sends the friend request for the member kept by friendInvite; without such a member, or with an
// empty id, it does nothing. When "closedFriend" is set, a close-friend request follows as a
// second, separate message.
void GroupMemberSubPageController::sendInviteFriendData(const base::Value& data) {
  if (!currentStudent_ || currentStudent_->user_id.empty()) return;
  const std::string friendId = currentStudent_->user_id;
  sendMessage(kTaskMsgAddRecommendedFriend,
              friendrequest::addFriendArgument(friendId, friendrequest::contentItems(data)));
  ResourceHandler::showToast("正在发送好友请求...");
  if (data["closedFriend"].boolValue()) {
    sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(friendId));
  }
}
