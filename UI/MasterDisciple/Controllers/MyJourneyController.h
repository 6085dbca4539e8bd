// The journey page of the master-and-disciple container: the user's conquest tasks in three
// tabs by status, read from the local store, with counts, paging and the task rows.
//
//   tab        title     type  status  tips
//   critical   "攻坚战"   0     0       "还没抓到,要继续努力哦~"
//   working    "抢夺中"   5     1       "48小时没完成任务Ta们就逃跑了哦~"
//   captured   "已俘虏"   2     2       (kept; the shorter header cuts the strip off)
//
// The page never calls the server or the database itself: requests and store reads are task
// messages of the master-and-disciple plug-in, and the list always shows the store's rows of the
// current tab, re-read when the plug-in announces a save (600015, the second 600014, 600019,
// 600023). Each status keeps its own paging cursor, taken only from list replies of that status
// (their request URL's "status"), and a first page of a status replaces it, so paging one tab
// never uses another tab's cursor. Every result is answered false.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MasterDisciple/Views/GrabPersonCell.h"

namespace ui {
class Label;
class View;
}  // namespace ui
class DMTaskUserInfo;
class InviteFriendMaskView;
class RecordTypeButton;

class MyJourneyController : public BaseTabrinController,
                            public TabrinChildViewProtocol,
                            public EGORefreshTableHeaderDelegate,
                            public LoadMoreTableFooterDelegate,
                            public InviteFriendMaskViewDelegate,
                            public GrabPersonCellDelegate {
  BASE_DECLARE_CLASS(MyJourneyController)

 public:
  static constexpr int kStatusCount = 3;
  static constexpr double kHeaderHeight = 214;
  static constexpr double kCapturedHeaderHeight = 186;
  // The header's height on a list `width` wide: at least the heights above, and tall enough
  // for the whole picture and tabs (and, but for the captured tab, the tips strip under them),
  // whose picture grows with the width.
  static double headerHeight(double width, bool captured);
  static constexpr const char* kCellIdentifier = "GrabPersonCell";
  static constexpr const char* kSendingRequestText = "正在发送好友请求...";
  static constexpr const char* kTaskMissingText = "亲,任务不存在!";
  static constexpr const char* kTaskEndedText = "亲,任务已经结束,不能被删除!";
  static constexpr const char* kTimeoutText = "亲,网络超时,请稍后再试!";

  MyJourneyController();
  ~MyJourneyController() override;

  // ---- lifecycle ----
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- tabs and store reads ----
  // The status (0, 1, 2) of a tab type value (0, 5, 2); -1 for anything else.
  static int statusOfType(int type);
  void actionSwitch(RecordTypeButton& button);
  void refreshDisplayView();
  void getDataFromDB();
  void getLatestPMFromDB();
  void createHeaderView();

  // ---- replies (what the page reads of them) ----
  // The status a list reply answers, from its request URL's "status"; -1 when it names none.
  static int statusOfReply(const base::Value& arg);
  struct ListReply {
    bool hasReply = false;  // false: the plug-in's announcement of a stored page
    int status = -1;
    std::optional<std::string> before;
    std::optional<std::string> count;  // of the reply's own status
  };
  static ListReply readListReply(const base::Value& arg);
  // The counts of a count reply by status; a missing or unusable entry is none.
  static std::array<std::optional<std::string>, kStatusCount> readCountReply(const base::Value& arg);

  // ---- rows ----
  void turnToControllerForAddFriend(int index) override;
  void sendInviteFriendData(const base::Value& data) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull header and footer ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- state ----
  int currentJourneyType() const { return currentJourneyType_; }
  const std::vector<std::shared_ptr<DMTaskUserInfo>>& journeyArr() const { return journeyArr_; }
  // The paging cursor of a status ("" while none came).
  const std::string& beforeTime(int status) const;
  const std::shared_ptr<DMTaskUserInfo>& currTaskUser() const { return currTaskUser_; }
  bool reloading() const { return reloading_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  ui::View* headerView() const { return headerView_.get(); }
  RecordTypeButton* criticalBtn() const { return criticalBtn_.get(); }
  RecordTypeButton* workingBtn() const { return workingBtn_.get(); }
  RecordTypeButton* captureBtn() const { return captureBtn_.get(); }
  ui::Label* criticalNum() const { return criticalNum_.get(); }
  ui::Label* workingNum() const { return workingNum_.get(); }
  ui::Label* captureNum() const { return captureNum_.get(); }
  ui::Label* tipsLabel() const { return tipsLabel_.get(); }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  InviteFriendMaskView* inviteView() const { return inviteView_.get(); }
  LoadMoreTableFooterView* footer() const;

 private:
  // The first page (600012) of a status and the counts (600013).
  void requestFirstPage(int status);
  void requestCounts();
  // The count label of a status (null before the header exists).
  ui::Label* countLabelOfStatus(int status) const;
  void takeListReply(int type, int result, const base::Value& arg);
  void takeCountReply(int result, const base::Value& arg);
  void takeDeleteAnswer(int result);
  void hideAddFriendOfCurrentTask();
  void endRefreshSoon();
  void setPullTableIsLoadingMore(bool on);

  int currentJourneyType_ = GrabPersonCell::kTypeCritical;
  std::vector<std::shared_ptr<DMTaskUserInfo>> journeyArr_;
  std::array<std::string, kStatusCount> beforeTimes_;
  // The server's latest count of each status: the store holds only the pages read, so a tab
  // re-read from it counts its rows only while the server has given no count.
  std::array<std::optional<std::string>, kStatusCount> serverCounts_;
  std::shared_ptr<DMTaskUserInfo> currTaskUser_;
  bool reloading_ = false;
  bool pullTableIsLoadingMore_ = false;
  bool setUp_ = false;
  std::optional<double> lastUpdateDate_;
  gfx::Size maxSize_;

  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<RecordTypeButton> criticalBtn_;
  std::shared_ptr<RecordTypeButton> workingBtn_;
  std::shared_ptr<RecordTypeButton> captureBtn_;
  std::shared_ptr<ui::Label> criticalNum_;
  std::shared_ptr<ui::Label> workingNum_;
  std::shared_ptr<ui::Label> captureNum_;
  std::shared_ptr<ui::Label> tipsLabel_;
  std::shared_ptr<InviteFriendMaskView> inviteView_;
};
