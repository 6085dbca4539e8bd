// The screen other screens push to talk with one user: a frame around the chat
// (ChatRoomViewController) whose bar carries the user's name and, for a friend, the tabs 私聊 and
// 空间 (and 对讲 once a stored friend change finds the friend online), or, for someone who is not
// a friend yet, a drop-down with "add as friend" and "block"/"unblock".
//
// While it is open the status-bar notifier holds this user as the current page's notice, so
// nothing is raised for the conversation on screen; when it leaves the navigation stack, the
// conversation's unread rows are marked read (100031, then 100035 when there are any) and the
// notice is cleared.
//
// Opened by class name with {"userInfo": a UserInfo (a DMStudent will do)} and optionally
// "pmFlag" (ignored: the chat's flag always comes from the stored friend record); a link names
// the user as {"user_id", "name", "avatar"}, alone or under "userInfo". Main thread.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/PersonalMessage/Views/PMaddFriendPopView.h"

class ChatRoomViewController;
class DMFriend;
class InviteFriendMaskView;
class TabrinBarItem;
class UserInfo;

class ChatRoomContainerController : public TabrinContainerController,
                                    public PMaddFriendPopViewDelegate,
                                    public InviteFriendMaskViewDelegate {
  BASE_DECLARE_CLASS(ChatRoomContainerController)

 public:
  static constexpr int kTagPush2Talk = 102;
  static constexpr int kTagChat = 104;
  static constexpr int kTagSpace = 105;
  static constexpr int kNameLimit = 10;
  // The friend record's pmFlag while this user's messages are blocked.
  static constexpr int kBlockedFlag = 10;
  // The server's answer to a block request for a friend.
  static constexpr int kResultIsFriend = 438;

  static constexpr const char* kAlreadyFriendText = "对方已经是您的好友~";
  static constexpr const char* kRequestSendingText = "正在发送好友请求...";
  static constexpr const char* kBlockedText = "已屏蔽对方的消息~";
  static constexpr const char* kUnblockedText = "已解开屏蔽~";
  static constexpr const char* kCannotBlockFriendText = "不能屏蔽好友消息~";
  static constexpr const char* kFailedText = "操作失败~";
  static constexpr const char* kDropDownClosedImage = "PM_PopItemNomal";
  static constexpr const char* kDropDownOpenImage = "PM_PopItemOpen";

  ChatRoomContainerController();
  ~ChatRoomContainerController() override;

  void initWithUserInfo(std::shared_ptr<UserInfo> user, int pmFlag);
  void initWithUserInfo(std::shared_ptr<UserInfo> user);
  // {"userInfo": a UserInfo or {"user_id", "name", "avatar"}, "pmFlag": ignored}; without a
  // user the screen has nobody to talk to.
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }

  // The friend record, the chat child, the bar items, the status-bar notice.
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // Shown again after a screen above it went: what came meanwhile is on screen now, so seen.
  void viewDidAppear(bool animated) override;
  // On the navigation stack: the unread rows it opens on are marked read. Off it: those that
  // came while it was open too, and the page notice is cleared.
  void didMoveToParentViewController(ui::ViewController* parent) override;
  // Marks the conversation's unread rows read (here and, through the outbox, on the server).
  void markSeen();

  // The name itself up to 10 UTF-16 units, else its first 10 (never splitting a character)
  // and "...".
  static std::string displayName(const std::string& name);

  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;
  void chatItemAction();
  void spaceItemAction();
  void actionDropDown();
  void dropDown(bool open);

  // The drop-down's choices.
  void addFriend() override;
  void shieldUser(bool shield) override;
  void popViewclosed() override;

  // The friend-request mask.
  void sendInviteFriendData(const base::Value& data) override;
  void doSomeBeforeDismissView() override;

  bool handleMessage(int type, int result, base::Value arg) override;

  const std::shared_ptr<UserInfo>& user() const { return user_; }
  const std::string& userId() const { return userId_; }
  const std::shared_ptr<ChatRoomViewController>& chatRoomViewController() const { return chatRoomViewController_; }
  const std::shared_ptr<InviteFriendMaskView>& inviteView() const { return inviteView_; }
  const std::shared_ptr<PMaddFriendPopView>& popView() const { return popView_; }

 private:
  // 700466: the stored friend record of this user, or null.
  std::shared_ptr<DMFriend> friendRecord() const;
  // 私聊, (对讲,) 空间 for a friend; the drop-down otherwise.
  void setRightItems(bool withPush2Talk);
  std::shared_ptr<TabrinBarItem> makeChatItem();
  std::shared_ptr<TabrinBarItem> makeSpaceItem();
  std::shared_ptr<TabrinBarItem> makePush2TalkItem();
  void reconfigureBar();
  void rebuildTabsAfterFriendChange();

  std::shared_ptr<UserInfo> user_;
  std::string userId_;
  std::shared_ptr<ChatRoomViewController> chatRoomViewController_;
  std::shared_ptr<InviteFriendMaskView> inviteView_;
  std::shared_ptr<PMaddFriendPopView> popView_;
  bool wasShown_ = false;
  bool appeared_ = false;  // the first appearance is the opening, which marks already
  bool closed_ = false;
};
