// "消 息", the conversations page of the messages hub: one table with everything the user has
// to read. Sections, top to bottom:
//   0  the recommendations entry ("好友推荐"), or the tip row with avatars while system
//      messages are unread
//   1  "今日话题", only while the home reports a new topic
//   2  the system and group reminder rows
//   3  one summary row for all group chats
//   4  one summary row for the temporary conversations, only while there is one
//   5  one row per conversation, newest first (the only deletable rows)
// The page never reads the store or the server itself: it sends task messages and rebuilds
// from the results the bus offers it (handleMessage always answers NO, so every live screen
// sees the same results).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/PersonalMessage/Views/RecommandTipCell.h"

class DMGroupNotice;
class DMNotice;
class HomePageViewController;
class RemindListCell;

class PMListViewController : public BaseTabrinController,
                             public TabrinChildViewProtocol,
                             public RecommandTipCellDelegate {
  BASE_DECLARE_CLASS(PMListViewController)

 public:
  enum Section : std::size_t {
    kRecommendSection = 0,
    kTopicSection = 1,
    kRemindSection = 2,
    kGroupChatSection = 3,
    kTmpPMSection = 4,
    kPMSection = 5,
    kSectionCount = 6,
  };
  static constexpr double kRowHeight = 63;
  static constexpr const char* kTmpPMName = "临时会话";
  static constexpr const char* kGroupChatName = "群聊消息";
  static constexpr const char* kNoGroupNotice = "当前没有更新通知";

  PMListViewController();
  ~PMListViewController() override;

  // The table at (0, 0, size), the tip cell, and the first reads and fetches.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Both reminders and the group-chat row from the store, then the two notice fetches.
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void refreshRecomm();
  void requestRecommandUserPM();
  void requestPreviewRecommandUsersFromDB();
  void requestRecommandPMUnreadCount();
  void requestGroupChatLastRecords();
  void reloadGroupChat();
  void reFreshNotice();
  void reFreshGroupNotice();
  // The 100045 rows as the tip row's records; a phone contact is shown only while the
  // contacts know its number, under the contact's name.
  void updateWithData(const base::Value& rows);

  // The lower line of the reminder rows.
  static std::string systemRemindText(const DMNotice* notice, const std::string& currentUserId);
  // nullopt: the notice's kind sets no text (the row keeps what it showed).
  static std::optional<std::string> groupRemindText(const DMGroupNotice* notice);
  // At most 6 characters, else the first 6 followed by "...".
  static std::string displayName(const std::string& text);
  // A reminder badge: hidden at 0, "%d" below 100, "99+" from 100.
  static void setRemindListCell(RemindListCell& cell, const base::Value& count);

  // An SMS invitation of a telecom number, which the outbox sends to the server (700469);
  // any other number only gets a toast. Nothing on the page starts it yet.
  void sendSMSinvite(const std::string& mobile);
  // An invitation of a contact by SMS: the contacts picker, a choice among the person's numbers,
  // then the composer with smsInviteText() (the shared inviter's flow; a sent one is recorded
  // with 700418). Nothing on the page starts it yet either.
  void inviteSMS();
  // The invitation text, ending with the configured short link ("invite_short_link").
  static std::string smsInviteText();
  static constexpr const char* kSmsInviteText =
      "亲,我最近在玩四方校园,可以到其他学校找基友、找妹纸,很有趣儿!记得安装注册后加我为好友哟!";

  // The tip row's avatars: opens the profile card of that recommendation.
  void didSelectRecommandUserAtIndex(int index) override;

  // The home whose new topic shows the topic row (the live one when none is set).
  void setHomeController(std::weak_ptr<HomePageViewController> home) { homeController_ = std::move(home); }
  // Answers in place of the home whether there is a new topic (tests, hosts without a home);
  // nullptr goes back to the home.
  void setTopicSource(std::function<bool()> source) { topicSource_ = std::move(source); }

  ui::TableView* listView() const { return listView_.get(); }
  const std::vector<base::Value>& pmList() const { return pmList_; }
  const base::Value& pmCount() const { return pmCount_; }
  int tmpPMListCount() const { return tmpPMListCount_; }
  const base::Value& tmpLatestPM() const { return tmpLatestPM_; }
  const base::Value& recommendList() const { return recommendList_; }
  int recommandPMUnreadCount() const { return recommandPMUnreadCount_; }
  RecommandTipCell* recommandTipCell() const { return recommandTipCell_.get(); }
  const std::shared_ptr<DMNotice>& spaceRemindContent() const { return SpaceRemindContent_; }
  const std::shared_ptr<DMGroupNotice>& groupRemindContent() const { return GroupRemindContent_; }
  const base::Value& lastGroupChatRecord() const { return lastGroupChatRecord_; }
  int unreadGroupChatCount() const { return unreadGroupChatCount_; }

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void readConversations();
  void rebuildConversations(const base::Value& rows);
  void readTmpPM();
  void reloadTable();
  bool hasNewTopic() const;
  void appComponentDataChanged(const base::Notification& notification);
  void pushNamed(const std::string& className, const base::Value& argument, bool smartMode);
  std::shared_ptr<ui::TableViewCell> actionCell(ui::TableView& tableView, const char* title, const char* image);
  std::shared_ptr<ui::TableViewCell> remindCellAtRowIndex(ui::TableView& tableView, std::size_t row);
  std::shared_ptr<ui::TableViewCell> groupChatCell(ui::TableView& tableView);
  std::shared_ptr<ui::TableViewCell> tmpPMCell(ui::TableView& tableView);
  std::shared_ptr<ui::TableViewCell> pmCell(ui::TableView& tableView, std::size_t row);

  std::shared_ptr<ui::TableView> listView_;
  std::vector<base::Value> pmList_;
  base::Value pmCount_ = base::Value::dictionary();
  int tmpPMListCount_ = 0;
  base::Value tmpLatestPM_ = base::Value::array();
  base::Value recommendList_ = base::Value::array();
  int recommandPMUnreadCount_ = 0;
  std::shared_ptr<RecommandTipCell> recommandTipCell_;
  std::shared_ptr<DMNotice> SpaceRemindContent_;
  std::shared_ptr<DMGroupNotice> GroupRemindContent_;
  base::Value lastGroupChatRecord_;
  int unreadGroupChatCount_ = 0;
  std::weak_ptr<HomePageViewController> homeController_;
  std::function<bool()> topicSource_;
  base::NotificationCenter::ObserverToken componentObserver_;
};
