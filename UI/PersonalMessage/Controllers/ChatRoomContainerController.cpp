/*
 * Frames the chat with one user. The init calls reduce a UserInfo or a dictionary to user_ and
 * userId_, and one of them has to run before setUpTabrinContainer(), which reads the stored friend
 * record, makes the chat child and fills the bar. That record, kept in user_->friendRelationship,
 * decides between tabs and drop-down and is read again when friends are saved. Bar and drop-down
 * choices become pushed screens or posted requests, whose answers come back through
 * handleMessage(). Moves on and off the navigation stack drive the read marks, with wasShown_,
 * appeared_ and closed_ keeping them from running twice.
 */
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"

#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"

BASE_REGISTER_CLASS(ChatRoomContainerController, TabrinContainerController)

namespace {

constexpr const char* kTabImage = "navibar_item_bg_touch";
constexpr const char* kPush2TalkClass = "Push2TalkController";

// Copies the id, avatar and name into the form that the space screen and the friend-request mask
// take. It needs a real user: spaceItemAction() tests for one, and addFriend() relies on the one
// setUpTabrinContainer() puts in.
std::shared_ptr<DMStudent> studentOf(const UserInfo& user) {
  auto student = base::make<DMStudent>();
  student->user_id = user.user_id;
  student->avatar = user.avatar;
  student->name = user.name;
  return student;
}

}  // namespace

ChatRoomContainerController::ChatRoomContainerController() = default;

ChatRoomContainerController::~ChatRoomContainerController() = default;

// Gets the new parent, or null on removal. A removal counts only after a showing, and closed_ lets
// the closing steps run a single time; it also stops viewDidAppear() from marking afterwards.
void ChatRoomContainerController::didMoveToParentViewController(ui::ViewController* parent) {
  TabrinContainerController::didMoveToParentViewController(parent);
  if (parent) {
    wasShown_ = true;
    // What the conversation shows as it opens is seen now, and marked so at once (here and on
    // the server): an app ended while the chat is open, however it ends, keeps the marks.
    markSeen();
    return;
  }
  // Taken off the navigation stack: the conversation is closed. (Not at destruction: the app's
  // last screens go after the plug-ins that would answer.)
  if (!wasShown_ || closed_) return;
  closed_ = true;
  // Whatever arrived while it was open has been seen.
  markSeen();
  // Undoes the notice set in setUpTabrinContainer(); left there, it would go on naming this user
  // as the current page after the chat is gone.
  if (auto bar = StatusBarHandle::sharedInstance()) bar->setCurrentPageAlert(nullptr);
}

// Asks for the user's unread rows synchronously and hands the answer on, unchanged, as the
// argument of the count message. An empty user id asks nothing, and an answer that is empty or no
// array posts nothing.
void ChatRoomContainerController::markSeen() {
  if (userId_.empty()) return;
  const base::Value unread = Global::sendMessageSync(kTaskMsgReadUnreadPMOfOther, base::Value(userId_));
  if (unread.isArray() && unread.count() > 0) Global::sendMessage(kTaskMsgPersonalMessageCount, unread);
}

// Shares the caller's UserInfo instead of copying it, so the friendRelationship written later
// shows in the caller's object too. A null user is accepted and leaves userId_ empty, which
// markSeen() and friendRecord() take as nobody.
void ChatRoomContainerController::initWithUserInfo(std::shared_ptr<UserInfo> user, int pmFlag) {
  // The chat's flag is the stored friend record's, read when the view loads.
  (void)pmFlag;
  user_ = std::move(user);
  // Read through user_, because the parameter is empty after the move.
  userId_ = user_ ? user_->user_id : std::string();
}

void ChatRoomContainerController::initWithUserInfo(std::shared_ptr<UserInfo> user) {
  initWithUserInfo(std::move(user), 0);
}

// Accepts the user as an object or a dictionary, alone or under "userInfo". For example,
// {"userInfo": {"user_id": "42", "name": "A"}} is unwrapped first, holds no UserInfo, and so
// becomes a new one with id "42". With a missing or empty id the user stays null, and
// setUpTabrinContainer() later puts an empty one in its place.
void ChatRoomContainerController::initWithJS(const base::Value& argument) {
  base::Value given = argument.isDictionary() && argument["userInfo"].isPresent() ? argument["userInfo"] : argument;
  auto user = given.objectAs<UserInfo>();
  // A web page's link (or a notice's argument in the server's form) names the user as a
  // dictionary.
  if (!user && given.isDictionary() && given["user_id"].isPresent() && !given["user_id"].description().empty()) {
    user = UserInfo::userInfoWithUserID(given["user_id"].description(), given["name"].stringValue(),
                                        given["avatar"].stringValue());
  }
  initWithUserInfo(user, argument.isDictionary() ? argument["pmFlag"].intValue() : 0);
}

// Example for the limit of 10: nine letters followed by an emoji of two units make 11, so the
// emoji goes whole and the title is the nine letters and "...".
std::string ChatRoomContainerController::displayName(const std::string& name) {
  // Cut on a character: an emoji or a flag at the limit is left out whole, never split.
  return base::cutToUtf16LimitWithEllipsis(name, kNameLimit, kNameLimit);
}

// Reads the store on each call and caches nothing, so the answer is current. Null stands for an
// empty id as well as for an answer without a record. A record alone does not mean friendship:
// callers also test isFriend().
std::shared_ptr<DMFriend> ChatRoomContainerController::friendRecord() const {
  if (userId_.empty()) return nullptr;
  return Global::sendMessageSync(kTaskMsgReadFriendOfUser, base::Value(userId_)).objectAs<DMFriend>();
}

// The order matters: the record has to be in user_->friendRelationship before setRightItems()
// reads it there, and its flag has to be known before the chat child is made, which takes it at
// creation.
void ChatRoomContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  // An empty user lets the lines below, and addFriend() later, dereference user_ without a test;
  // userId_ stays empty, so the store is not asked about it.
  if (!user_) user_ = UserInfo::userInfoWithUserID("", "", "");
  auto record = friendRecord();
  user_->friendRelationship = record;
  // Without a record the flag is 0, for which the chat shows no progress strip (it does for 1 and
  // 3).
  const int flag = record ? base::Value(record->pmFlag).intValue() : 0;
  chatRoomViewController_ = ChatRoomViewController::initWithUserInfo(user_, flag);

  auto navigation = tabrinNavigationItem();
  navigation->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionItem>());
  const std::string title = displayName(user_->displayName());
  navigation->setTitle(title);
  navigation->setSmartCenterTitle(true);
  setTitle(title);
  // A friend gets the tabs (the call tab only after a stored friend change finds them online).
  setRightItems(false);
  // The drop-down item is in the bar already; this gives it the closed picture and has the bar
  // configured again.
  if (!record || !record->isFriend()) dropDown(false);

  if (auto bar = StatusBarHandle::sharedInstance()) {
    // An alert's id is the user's id, so one already raised for this conversation is removed by it
    // before the same id becomes the current page's.
    bar->removeAlertById(userId_);
    auto alert = base::make<DMAlert>();
    alert->alertId = userId_;
    alert->type = DMAlert::kPersonalMessage;
    bar->setCurrentPageAlert(alert);
  }
}

void ChatRoomContainerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The child comes from setUpTabrinContainer(); if that has not run, nothing is presented.
  if (chatRoomViewController_) presentChildViewController(chatRoomViewController_);
}

void ChatRoomContainerController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // Tested before appeared_ is set, so the first call only records itself and later ones mark.
  if (appeared_ && !closed_) markSeen();
  appeared_ = true;
}

// The lambda holds the screen weakly: the item ends up in this screen's own navigation item, and a
// strong pointer would make the two keep each other alive. The same holds for the other invoke
// items.
std::shared_ptr<TabrinBarItem> ChatRoomContainerController::makeChatItem() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto item = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<ChatRoomContainerController>(weakSelf.lock())) self->chatItemAction();
  });
  item->setItemTitle("私聊");
  // The current tab: shown pressed.
  item->setImage(gfx::Image::named(kTabImage));
  item->setHighlightedImage(gfx::Image::named(kTabImage));
  item->setTag(kTagChat);
  return item;
}

std::shared_ptr<TabrinBarItem> ChatRoomContainerController::makeSpaceItem() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto item = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<ChatRoomContainerController>(weakSelf.lock())) self->spaceItemAction();
  });
  item->setItemTitle("空间");
  item->setHighlightedImage(gfx::Image::named(kTabImage));
  item->setTag(kTagSpace);
  return item;
}

// Unlike its neighbours this item carries no lambda: its tap arrives in
// handleTabrinBarActionItem(), which knows it by kTagPush2Talk, so the tag has to stay in step
// with the test there.
std::shared_ptr<TabrinBarItem> ChatRoomContainerController::makePush2TalkItem() {
  auto item = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
  item->setItemTitle("对讲");
  item->setHighlightedImage(gfx::Image::named(kTabImage));
  item->setTag(kTagPush2Talk);
  return item;
}

// Decides by user_->friendRelationship and not by the store, so a caller that wants the current
// state has to renew that field first, as rebuildTabsAfterFriendChange() does.
void ChatRoomContainerController::setRightItems(bool withPush2Talk) {
  auto navigation = tabrinNavigationItem();
  auto record = user_ ? user_->friendRelationship : nullptr;
  if (record && record->isFriend()) {
    TabrinNavigationItem::Items items{makeChatItem()};
    if (withPush2Talk) items.push_back(makePush2TalkItem());
    items.push_back(makeSpaceItem());
    navigation->setRightBarItems(items);
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto item = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<ChatRoomContainerController>(weakSelf.lock())) self->actionDropDown();
  });
  auto picture = gfx::Image::named(kDropDownClosedImage);
  item->setImage(picture);
  item->setHighlightedImage(picture);
  // The same tag as the 空间 tab; the two are never put in the bar together.
  item->setTag(kTagSpace);
  navigation->setRightBarItems({item});
}

// Carries changes of the navigation item over to the bar on screen. Without a bar it does nothing,
// so dropDown() can be used during setup.
void ChatRoomContainerController::reconfigureBar() {
  if (tabrinNavigationBar()) tabrinNavigationBar()->reconfigWithNavigationItem(*tabrinNavigationItem());
}

// Runs when friends have been saved. The fresh record goes into user_ even if it ends the
// friendship or is null, though the items in the bar are then left alone.
void ChatRoomContainerController::rebuildTabsAfterFriendChange() {
  if (!user_) return;
  auto record = friendRecord();
  user_->friendRelationship = record;
  // Someone who is no friend keeps the drop-down as it is.
  if (!record || !record->isFriend()) return;
  const base::Value online = XMPPConnetHandle::sharedInstance()->friends()[userId_];
  setRightItems(online.boolValue());
  reconfigureBar();
}

// Back and invoke items go to the base class, the 对讲 item is handled here, and any other item is
// consumed without effect.
bool ChatRoomContainerController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionBack) {
    return TabrinContainerController::handleTabrinBarActionItem(item);
  }
  if (item.tag() == kTagPush2Talk && item.tabrinBarActionType() == TabrinBarActionItem::kActionNormal) {
    // The call screen connects as soon as it is opened with the user.
    const base::Class* cls = base::Class::named(kPush2TalkClass);
    // The screen is looked up by name, so it may be absent; it also has to be a
    // BaseViewController, through which initWithJS() is called. If either fails, the tap still
    // counts as handled.
    if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
      TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kPush2TalkClass));
      return true;
    }
    auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
    if (!screen) return true;
    screen->initWithJS(base::Value::dictionary({{"user", base::Value(std::static_pointer_cast<base::Object>(user_))},
                                                {"startConnect", base::Value(true)}}));
    pushViewController(screen, true);
    return true;
  }
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionInvoke) {
    return TabrinContainerController::handleTabrinBarActionItem(item);
  }
  return true;
}

// The chat is already showing when its tab is tapped, so there is nothing to do.
void ChatRoomContainerController::chatItemAction() {}

void ChatRoomContainerController::spaceItemAction() {
  if (!user_) return;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(studentOf(*user_));
  pushViewController(space, true);
}

// Makes a new pop view each time, which replaces the one kept from the last opening. The bar
// item's picture is turned to open here and back to closed by popViewclosed().
void ChatRoomContainerController::actionDropDown() {
  popView_ = base::make<PMaddFriendPopView>(gfx::Rect(), user_);
  popView_->showWithAnimation(true);
  popView_->setDelegate(std::weak_ptr<PMaddFriendPopViewDelegate>(
      std::static_pointer_cast<ChatRoomContainerController>(shared_from_this())));
  dropDown(true);
}

void ChatRoomContainerController::popViewclosed() { dropDown(false); }

// Changes the first right item, with the same picture for the normal and the highlighted state, so
// that a press shows no other one. The test for an empty list has to come first, as front() needs
// an element.
void ChatRoomContainerController::dropDown(bool open) {
  const auto& items = tabrinNavigationItem()->rightBarItems();
  if (items.empty()) return;
  auto picture = gfx::Image::named(open ? kDropDownOpenImage : kDropDownClosedImage);
  items.front()->setImage(picture);
  items.front()->setHighlightedImage(picture);
  reconfigureBar();
}

void ChatRoomContainerController::addFriend() {
  // Read afresh, since a friendship may have been stored after the drop-down was put in the bar.
  auto record = friendRecord();
  if (record && record->isFriend()) {
    ResourceHandler::showToast(kAlreadyFriendText, false);
    return;
  }
  // The mask raises the keyboard; the input bar must not move for it.
  if (chatRoomViewController_ && chatRoomViewController_->messageBox()) {
    chatRoomViewController_->messageBox()->setIsChatText(false);
  }
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  inviteView_ = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  inviteView_->setDelegate(std::weak_ptr<InviteFriendMaskViewDelegate>(
      std::static_pointer_cast<ChatRoomContainerController>(shared_from_this())));
  view()->addSubview(inviteView_);
  inviteView_->loadData(studentOf(*user_));
  inviteView_->show();
  if (inviteView_->inputTextView()) inviteView_->inputTextView()->becomeFirstResponder();
}

// Puts the input bar back into the chat mode that addFriend() switched off. The test makes a
// repeated call harmless, which matters because sendInviteFriendData() calls it as well.
void ChatRoomContainerController::doSomeBeforeDismissView() {
  if (!chatRoomViewController_) return;
  const auto& box = chatRoomViewController_->messageBox();
  if (box && !box->isChatText()) box->setIsChatText(true);
}

// Builds the content items once and uses them for the friend request and, when "closedFriend" is
// set, for the close-friend invitation that follows it.
void ChatRoomContainerController::sendInviteFriendData(const base::Value& data) {
  doSomeBeforeDismissView();
  const std::string text = data["content"].isString() ? data["content"].stringValue() : std::string();
  const ContentInfo::List items = friendrequest::contentItems(data);
  sendMessage(kTaskMsgAddRecommendedFriend, friendrequest::addFriendArgument(userId_, items));
  ResourceHandler::showToast(kRequestSendingText, false);
  if (data["closedFriend"].boolValue()) {
    base::Value contents = base::Value::array();
    for (const auto& item : items) contents.append(base::Value(std::static_pointer_cast<base::Object>(item)));
    // Type "1" is the form for a friend: "mobile" then carries the user id, not a phone number.
    sendMessage(kTaskMsgSmsInviteRequest, base::Value::dictionary({{"type", base::Value("1")},
                                                                   {"mobile", base::Value(userId_)},
                                                                   {"text", base::Value(text)},
                                                                   {"mContents", contents}}));
  }
}

// The status runs against the argument: blocking sends 0 and unblocking 1. With own id 7 and the
// other's id 42, blocking asks for "/7/friend/shield/42?status=0". The id after "shield" is also
// how handleMessage() tells this chat's answers from those of another chat.
void ChatRoomContainerController::shieldUser(bool shield) {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  const std::string url = ApiURL::make("/%@/friend/shield/%@?status=%@", {me, userId_, shield ? "0" : "1"});
  UpLoadResource::sharedInstance()->putRequest(base::Value(url), kTaskMsgShieldFriendReply);
}

bool ChatRoomContainerController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgShieldFriendReply:
      // A block of another chat's user (its address names that user) is told by that chat.
      if (requestURLOf(arg) && !requestPathNamesItemAfter(arg, "shield", userId_)) return false;
      // Result 0 covers blocking and unblocking alike, and "response" tells them apart: 10
      // (kBlockedFlag) shows the blocked text, another number the unblocked one. Result 438 has
      // its own text, and the remaining results share the failure text.
      if (result == 0) {
        ResourceHandler::showToast(arg["response"].intValue() == kBlockedFlag ? kBlockedText : kUnblockedText, false);
      } else if (result == kResultIsFriend) {
        ResourceHandler::showToast(kCannotBlockFriendText, false);
      } else {
        ResourceHandler::showToast(kFailedText, false);
      }
      return false;
    case kTaskMsgSaveMoreFriends:
      rebuildTabsAfterFriendChange();
      return false;
    default:
      return false;
  }
}
