// The page of one organisation (or interest group): a single table with the header, the latest
// announcement, the description, the other information and a strip of three tabs (posts,
// activities, members) with live counts, under which the chosen tab's rows follow. The bar
// carries what the viewer's role allows: publish, invite, modify or leave, the group chat, or
// join.
//
// Several pages of different groups may be on the stack at once and all see every result, so
// the page acts on a result only when it names this page's group (the request URL's path, or
// the stored row's "_groups_id"), and claims none: the root still shows the outcome toasts.
// The tab rows come from three tab sources (GroupDetailDataDelegates.h) that take turns as the
// table's data source and ask the page for the first five sections.
//
// Opened by class name with {"groupData": DMGroup} (or {"group": ...}); the group may also be
// its server dictionary or its stored row.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
}
class DMGroup;
class GroupAnnouncementCell;
class GroupDescCell;
class GroupDetailTabDataDelegate;
class GroupHeaderCell;
class GroupOtherInfoCell;
class GroupRequestAlertView;
class LoadMoreFooteredView;
class TinyAlertView;

class GroupDetailContainerController : public TabrinContainerController,
                                       public LoadMoreTableFooterDelegate,
                                       public InviteFriendDelegate,
                                       public AdvanceAlertDelegate,
                                       public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(GroupDetailContainerController)

 public:
  static constexpr std::size_t kInfoSections = 5;
  static constexpr std::size_t kTabSection = 4;
  static constexpr double kTabStripHeight = 46;
  static constexpr int kTabTagBase = 9500;
  static constexpr int kChatMessageType = 2005;
  static constexpr const char* kTabCellIdentifier = "ButtonCell";
  static constexpr const char* kDeletedToast = "此组织已经被删除！！";
  static constexpr const char* kLeaveFailedToast = "退出失败,请稍后再试";
  static constexpr const char* kLeaveQuestion = "确定退出该%@吗?";
  static constexpr const char* kFullTitle = "邀请提示";
  static constexpr const char* kFullMessage = "亲,你的小组人数已达到上限,确定邀请?";
  static constexpr const char* kEditorScreen = "EditGroupController";
  static constexpr const char* kCreateActivityScreen = "CreateActivityControllerNew";
  enum Tab { kPostsTab = 0, kActivitiesTab = 1, kMembersTab = 2 };

  GroupDetailContainerController();
  ~GroupDetailContainerController() override;
  void initWithJS(const base::Value& argument) override;
  void initWithGroupData(std::shared_ptr<DMGroup> group);

  void setUpTabrinContainer() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- what the tab sources use ----
  const std::shared_ptr<DMGroup>& dmGroup() const { return dmGroup_; }
  base::Value& realtimeDic() { return realtimeDic_; }
  const std::shared_ptr<LoadMoreFooteredView>& loadMoreTable() const { return loadMoreTable_; }
  void reloadListData();
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);
  void loadMoreDataToTable();
  void refreshDelegateDataSource(const std::shared_ptr<GroupDetailTabDataDelegate>& source);
  // Whether the current user manages this group.
  bool isManager() const;
  // Whether a result's request URL names this page's group.
  bool isOwnResult(const base::Value& arg) const;

  // ---- table: the five information sections ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }

  // ---- tabs, bar and actions ----
  void selectDisplayType(int tag);
  void getLastAnnouncement(const std::string& groupId);
  void freshNavigationBar(bool treatAsMember);
  void publish();
  void handleInvteFriends();
  void enterInviteController();
  void modifyGroup();
  void enterGroupChat();
  void exitGroup();
  void enterGroup();
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  void AcceptClick(const base::Value& data) override;
  void RejectClick(const base::Value& data) override;
  void confirmInviteFriend(const base::Value& dic) override;

  // ---- state ----
  int selectIndx() const { return selectIndx_; }
  const std::shared_ptr<GroupDetailTabDataDelegate>& selectedController() const { return selectedController_; }
  const std::shared_ptr<GroupDetailTabDataDelegate>& spaceDataDelegate() const { return spaceDataDelegate_; }
  const std::shared_ptr<GroupDetailTabDataDelegate>& activityDataDelegate() const { return activityDataDelegate_; }
  const std::shared_ptr<GroupDetailTabDataDelegate>& memberDataDelegate() const { return memberDataDelegate_; }
  // The tab strip's button of a tab while the strip is built.
  ui::Button* tabButton(int tab) const;
  // The index of the group-chat item among the right bar items (-1 when the bar has none).
  int chatItemIndex() const;
  const std::shared_ptr<ui::ActionSheet>& publishSheet() const { return publishSheet_; }
  const std::shared_ptr<GroupRequestAlertView>& requestAlert() const { return requestAlert_; }
  const std::shared_ptr<TinyAlertView>& pendingAlert() const { return pendingAlert_; }

 private:
  // The id of the result's group read from a part of its URL's path, counted from the end.
  static std::string pathPartFromEnd(const base::Value& arg, std::size_t fromEnd);
  void changeCount(const char* key, int delta);
  // A member joined or left: the live count and the record's, which the other-information row
  // shows against the limit, move together.
  void changeMemberCount(int delta);
  void leavePage(bool withScreensAbove);
  void pushScreenNamed(const char* name, const base::Value& argument);
  void askThen(const std::string& title, const std::string& message, void (GroupDetailContainerController::*then)());
  void sendLeave();
  std::shared_ptr<ui::TableViewCell> tabStripCell(ui::TableView& tableView);

  std::shared_ptr<DMGroup> dmGroup_;
  base::Value realtimeDic_;
  std::shared_ptr<LoadMoreFooteredView> loadMoreTable_;
  std::shared_ptr<GroupDetailTabDataDelegate> spaceDataDelegate_;
  std::shared_ptr<GroupDetailTabDataDelegate> activityDataDelegate_;
  std::shared_ptr<GroupDetailTabDataDelegate> memberDataDelegate_;
  std::shared_ptr<GroupDetailTabDataDelegate> selectedController_;
  int selectIndx_ = 0;
  bool pullTableIsLoadingMore_ = false;
  bool leaving_ = false;
  std::shared_ptr<GroupHeaderCell> headcell_;
  std::shared_ptr<GroupAnnouncementCell> announcementCell_;
  std::shared_ptr<GroupDescCell> groupDescCell_;
  std::shared_ptr<GroupOtherInfoCell> otherInfoCell_;
  std::shared_ptr<ui::TableViewCell> tabCell_;
  std::shared_ptr<ui::Button> tabButtons_[3];
  std::shared_ptr<ui::ActionSheet> publishSheet_;
  std::shared_ptr<GroupRequestAlertView> requestAlert_;
  std::shared_ptr<TinyAlertView> pendingAlert_;
};
