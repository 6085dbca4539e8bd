// "小组提醒": the user's group notices, one row per fold (the newest notice of each sender, kind
// and object, GroupNoticeDAO), newest first. What shows always comes from the local table: the
// screen asks the server for the newest page when it opens (700496), older pages from the
// footer (700497, before the oldest listed time), and re-reads the table on its change
// broadcasts (700379, 700381, 700497), never claiming a result.
//
// A tap, by kind (then the read mark 700382 unless said otherwise):
//   11                     status 1: nothing at all; else the notice alert
//   13, 14 objType < 3     the group detail with the notice attached
//   13, 14 objType >= 3    status 1: nothing at all; else the notice alert
//   19, 31                 as a tap on the picture
//   20                     1900020 (status 2, the group id): the main page's members
//   22                     the group's announcement list
// A tap on the picture: for 11 the requester's space (700274), else 700154 for the group's
// record and the group launcher (no read mark).
// The alert's answers: 700551 for a join request, 700550 for an invitation, nothing for others;
// the outbox marks the row busy, removes it when done and restores it without a network. A
// swipe of 50 points to the left deletes a row (700383) unless it is busy; "清除" asks first,
// unless the list is empty, and then sends 1900008.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableRowSwipeRecognizer.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MyGroup/GroupRemindCell.h"

class DMGroup;
class DMGroupNotice;
class GroupNoticeAlertView;
class TinySheet;

class GroupRemindController : public TabrinContainerController,
                              public AdvanceAlertDelegate,
                              public GroupRemindCellDelegate,
                              public LoadMoreTableFooterDelegate,
                              public ui::TableRowSwipeDelegate {
  BASE_DECLARE_CLASS(GroupRemindController)

 public:
  static constexpr const char* kTitle = "小组提醒";
  static constexpr const char* kClearTitle = "清除";
  static constexpr const char* kDetailScreen = "GroupDetailController";
  static constexpr const char* kAnnouncementScreen = "AnnounceViewController";
  static constexpr int kPageLimit = 20;

  GroupRemindController();
  ~GroupRemindController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The re-read of the table (700380), newest first.
  void getFriendFresghDataFromDB();
  // NO: the read mark (700382); YES: the deletion (700383).
  void readNotice(const DMGroupNotice& notice, bool isDeleteDB);
  void sendGroupNoticeRequest(bool accept, const DMGroupNotice& notice);
  void sendGroupNoticeResponse(bool accept, const DMGroupNotice& notice);
  void turnToController(GroupRemindCell& cell) override;
  void turnToController(const ui::IndexPath& indexPath);
  void AcceptClick(const base::Value& data) override;
  void RejectClick(const base::Value& data) override;
  void clear();

  // A group record made from a notice (the detail's, the launcher's).
  static std::shared_ptr<DMGroup> groupFromNotice(const DMGroupNotice& notice);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- row swipe ----
  bool rowSwipeCanEditRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
  bool rowSwipeShouldBegin(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void rowSwipeDidCommit(ui::TableView& table, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMGroupNotice>>& remindArray() const { return remindArray_; }
  const std::shared_ptr<ui::TableRowSwipeRecognizer>& tableViewRecognizer() const { return tableViewRecognizer_; }
  // The clear sheet while it shows, and the notice alert last shown.
  const std::shared_ptr<TinySheet>& clearSheet() const { return clearSheet_; }
  const std::shared_ptr<GroupNoticeAlertView>& noticeAlert() const { return noticeAlert_; }

 protected:
  // Pushes the screen registered under `className` with `argument` (its initWithJS).
  virtual void openScreen(const char* className, const base::Value& argument);
  // Opens a group by the user's role in it (GroupExtension::launchGroup).
  virtual void launchGroup(const std::shared_ptr<DMGroup>& group);

 private:
  std::shared_ptr<DMGroupNotice> noticeAt(const ui::IndexPath& indexPath) const;
  void showNoticeAlert(const std::shared_ptr<DMGroupNotice>& notice);
  void answer(const base::Value& data, bool accept);

  std::vector<std::shared_ptr<DMGroupNotice>> remindArray_;
  std::shared_ptr<ui::TableRowSwipeRecognizer> tableViewRecognizer_;
  std::shared_ptr<TinySheet> clearSheet_;
  std::shared_ptr<GroupNoticeAlertView> noticeAlert_;
};
