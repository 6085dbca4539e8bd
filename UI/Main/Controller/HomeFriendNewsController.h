// The friends' tab of the home ("圈子"): what the user's friends did, newest first, always what
// the friend-news store holds (gifts left out). It asks for the newest page when it loads,
// pages back on the footer's pull with the cursor of the last reply, and on the home's
// 120-second tick asks cheaply whether anything newer than the newest stored news exists; if
// so the tab is marked and the next appearance fetches the first page. Replies are stored by
// the root (a first page replaces the stored news, an older page is added) and the page reads
// the store again on the store's broadcast. A guest sends nothing. Every result passes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Home/SubPageChildController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMFriendNews;
class LoadMoreFooteredView;

class HomeFriendNewsController : public SubPageChildController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public EGORefreshTableHeaderDelegate,
                                 public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(HomeFriendNewsController)

 public:
  static constexpr const char* kCellIdentifier = "HomeFriendNewsCell";
  static constexpr int kPageLimit = 20;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr double kEmptyFooterHeight = 80;
  static constexpr const char* kTimeoutToast = "亲,网络超时,请等会再试!";
  static constexpr const char* kNoMoreToast = "亲,暂无更多数据了,请等会再试!";

  HomeFriendNewsController();
  ~HomeFriendNewsController() override;
  void didInit() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // ---- the home's calls ----
  ui::ScrollView* subPageScrollView() override;
  void updateWithTopMargin(double topMargin) override;
  void refreshPageData() override { requestFriendFreshData(); }

  void requestFriendFreshData();
  void requestMoreFriendNewsData();
  void requestLatestFriendNews();
  void getFriendFresghDataFromDB();
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- table ----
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
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void reloadTableViewDataSource() { setRefreshing(true); }
  void doneLoadingTableViewData();
  void loadMoreDataToTable();
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);

  // ---- state ----
  const std::vector<std::shared_ptr<DMFriendNews>>& friendNewsArr() const { return friendNewsArr_; }
  LoadMoreFooteredView* loadMoreTableView() const { return loadMoreTableView_.get(); }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::optional<std::string>& beforeTime() const { return beforeTime_; }
  double lastUpdateDate() const { return lastUpdateDate_; }

 private:
  void createTableFootView();
  void handleFirstPage(int result, const base::Value& reply);
  void handleNextPage(int result, const base::Value& reply);
  std::shared_ptr<HomeFriendNewsController> self();

  std::shared_ptr<LoadMoreFooteredView> loadMoreTableView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::vector<std::shared_ptr<DMFriendNews>> friendNewsArr_;
  std::optional<std::string> beforeTime_;
  bool pullTableIsLoadingMore_ = false;
  double lastUpdateDate_ = 0;
};
