// FriendNewsController ("朋友新事"): what the user's friends did, on a screen of its own. It
// shows the stored feed at once (gifts left out), asks for the newest page, and pages back in
// time with the load-more footer, at most ten older pages. Replies are never read for their
// news: the root stores a first page in place of the stored feed and an older page beside it,
// the store announces the save (700328), and the screen reads the store again, newest first. A
// tap opens what the news is about (FriendNewsOpener). Every result passes on to the other
// screens and the root.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMFriendNews;

class FriendNewsController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(FriendNewsController)

 public:
  static constexpr const char* kCellIdentifier = "FriendNewsCell";
  static constexpr int kPageLimit = 20;
  static constexpr int kMaxOlderPages = 10;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr const char* kTimeoutToast = "亲,网络超时,请等会再试!";
  static constexpr const char* kNoMoreToast = "亲,暂无更多数据了,请等会再试!";

  FriendNewsController();
  ~FriendNewsController() override;
  void didInit() override;

  void setUpTabrinContainer() override;
  unsigned needCondition() const override { return 1; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestFriendFreshData();
  // The load-more request.
  void requestSearchGroupData();
  void loadMoreDataToTable();
  void getFriendFresghDataFromDB();
  void pullPsCollectionViewDidTriggerLoadMore() { requestSearchGroupData(); }

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;

  // ---- state ----
  const std::vector<std::shared_ptr<DMFriendNews>>& friendNewsArr() const { return friendNewsArr_; }
  void setFriendNewsArr(std::vector<std::shared_ptr<DMFriendNews>> list) { friendNewsArr_ = std::move(list); }
  const std::optional<std::string>& beforeTime() const { return beforeTime_; }
  void setBeforeTime(std::optional<std::string> time) { beforeTime_ = std::move(time); }
  int beforeCount() const { return beforeCount_; }

 private:
  void endLoading();

  std::vector<std::shared_ptr<DMFriendNews>> friendNewsArr_;
  std::optional<std::string> beforeTime_;
  int beforeCount_ = 0;
};
