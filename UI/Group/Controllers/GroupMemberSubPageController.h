// The members page (成员) of one group, the third page of the group's main page: the group's
// members as stored, the creator first, each with a function button that opens the actions the
// user's relation to that member allows (friend request, close-friend request, message, start
// or cancel a secret crush and, for the manager, removing the member after a confirmation).
// The first page of the list is asked for when the view loads ("after=1"); a load-more pull
// goes on below it with the engine's cursor ("before=0"), so groups of more than one page are
// listed whole. Every store change of the members re-reads them.
//
// The page claims no result, and acts on a list result only when its URL names its own group.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Group/Views/PopupView.h"
#include "UI/Home/SubPageChildController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "Platform/Kit/TableView.h"

class DMGroup;
class DMStudent;
class InviteFriendMaskView;
class LoadMoreFooteredView;
class TinyAlertView;
namespace ui {
class Button;
}

class GroupMemberSubPageController : public SubPageChildController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public LoadMoreTableFooterDelegate,
                                     public PopupViewDelegate,
                                     public InviteFriendMaskViewDelegate,
                                     public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(GroupMemberSubPageController)

 public:
  static constexpr int kPageLimit = 500;
  static constexpr int kButtonTagBase = 4100;
  static constexpr int kItemAddFriend = 4;
  static constexpr int kItemCloseFriend = 5;
  static constexpr int kItemMessage = 6;
  static constexpr int kItemAddRelation = 7;
  static constexpr int kItemRemoveRelation = 8;
  static constexpr int kItemRemoveMember = 9;
  static constexpr const char* kNotPublicToast = "该小组不是公开小组，您不是小组成员，无法查看~~";
  static constexpr const char* kChatScreen = "ChatRoomContainerController";

  GroupMemberSubPageController();
  // initWithGroup:
  explicit GroupMemberSubPageController(std::shared_ptr<DMGroup> group);
  ~GroupMemberSubPageController() override;
  // {"group": a DMGroup} for a page made by class name.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  ui::ScrollView* subPageScrollView() override;
  void updateWithTopMargin(double topMargin) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestData();
  void refreshDataFromDB();
  // The first page (more false) or the next one after it.
  void requestDataList(bool more = false);

  // The actions of the row's popup, in the order offered.
  std::vector<int> itemTypesForRow(std::size_t row);
  void actionClick(ui::Button& button);
  // Asks the manager to confirm; 700548 goes only on "确定".
  void deleteMember(const base::Value& member);
  // The friend-request popup's answer for the member it was opened for: {"content": the text,
  // "file": a recorded voice (FileData), "closedFriend": also ask to become close friends}.
  void sendInviteFriendData(const base::Value& data) override;
  const std::shared_ptr<DMStudent>& currentStudent() const { return currentStudent_; }

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer and popup ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void popupViewDidCancel(PopupView& popup) override;
  void popupViewDidClickedWithItemType(PopupView& popup, int type) override;

  // ---- state ----
  const std::vector<base::Value>& memberArray() const { return memberArray_; }
  const std::shared_ptr<DMGroup>& group() const { return group_; }
  bool isManager() const { return isManager_; }
  bool isLoading() const { return isLoading_; }
  int currentIndex() const { return currentIndex_; }
  const std::shared_ptr<LoadMoreFooteredView>& loadMoreTable() const { return loadMoreTable_; }
  const std::shared_ptr<PopupView>& popup() const { return popup_; }
  // The friend-request popup last opened.
  const std::shared_ptr<InviteFriendMaskView>& inviteView() const { return inviteView_; }
  // The open removal question, if any.
  const std::shared_ptr<TinyAlertView>& removeAlert() const { return removeAlert_; }

 private:
  void initWithGroup(std::shared_ptr<DMGroup> group);
  bool isOwnResult(const base::Value& arg) const;
  std::shared_ptr<DMStudent> studentOfRow(const base::Value& member) const;
  void rotateButtonOfRow(int row, bool rotated);
  void addOrDeleteRelation(const std::shared_ptr<DMStudent>& student);
  void openChat(const std::shared_ptr<DMStudent>& student);
  void friendInvite(const std::shared_ptr<DMStudent>& student);

  std::shared_ptr<DMGroup> group_;
  std::vector<base::Value> memberArray_;
  bool isManager_ = false;
  bool isLoading_ = false;
  bool firstPageLoaded_ = false;
  int currentIndex_ = -1;
  std::shared_ptr<DMStudent> currentStudent_;
  std::shared_ptr<LoadMoreFooteredView> loadMoreTable_;
  std::shared_ptr<PopupView> popup_;
  std::shared_ptr<TinyAlertView> removeAlert_;
  std::shared_ptr<InviteFriendMaskView> inviteView_;
};
