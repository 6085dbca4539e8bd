// The topic page of the home ("话题"), also the only child of the stand-alone topic list: a
// table of topic cards, always what the local "_space_topic" table holds, newest first. Replies
// of the topic list are stored first (by the topic task handler, which announces every change
// with 700085) and the page then reads the rows back (700086). Pull-to-refresh and a load-more
// footer page through the list; a header button writes a topic; a long press on one's own
// topic offers to delete it; the home's 120-second tick probes for new topics.
//
// The topic to delete is taken when the menu is shown, after the ownership check; the delete
// command checks again that it is still listed and still the user's own, so a reload between
// the press and the command can never delete another row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/TableView.h"
#include "UI/Home/SubPageChildController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMTopic;
class LoadMoreFooteredView;
namespace ui {
class GestureRecognizer;
}

class HomeTopicController : public SubPageChildController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public EGORefreshTableHeaderDelegate,
                            public LoadMoreTableFooterDelegate,
                            public ui::EditActionHandler {
  BASE_DECLARE_CLASS(HomeTopicController)

 public:
  static constexpr const char* kCellIdentifier = "HomeSubjectCell";
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr double kSectionHeaderHeight = 25;

  HomeTopicController();
  ~HomeTopicController() override;
  void didInit() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  // The stand-alone host lays the page out in a frame of its own.
  void viewDidLoadWithMaxSize(double width, double height);

  // ---- the home's calls ----
  ui::ScrollView* subPageScrollView() override;
  void updateWithTopMargin(double topMargin) override;
  void refreshPageData() override { requestTopicDataFromServer(); }
  void requestUpdateData();
  void publishTopic();
  void reloadTableData();

  void requestTopicDataFromServer();
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull header and footer ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);

  // ---- deleting one's own topic ----
  void longPress(ui::GestureRecognizer& recognizer);
  // The edit menu's delete command.
  bool canPerformAction(const std::string& action) override;
  void performAction(const std::string& action) override;

  // ---- state ----
  const std::vector<std::shared_ptr<DMTopic>>& subjectArr() const { return subjectArr_; }
  LoadMoreFooteredView* loadMoreTableView() const { return loadMoreTableView_.get(); }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::optional<std::string>& beforeTime() const { return beforeTime_; }
  std::int32_t selectRow() const { return selectRow_; }
  // The topic the shown menu deletes, if any.
  const std::shared_ptr<DMTopic>& deleteTarget() const { return deleteTarget_; }
  double lastUpdateDate() const { return lastUpdateDate_; }

 private:
  void handleListReply(int type, int result, const base::Value& reply);
  void handleCount(int result, const base::Value& reply);
  void loadMoreDataToTable();
  void doneLoadingTableViewData();
  void deleteTopic();
  std::shared_ptr<HomeTopicController> self();

  std::shared_ptr<LoadMoreFooteredView> loadMoreTableView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::vector<std::shared_ptr<DMTopic>> subjectArr_;
  std::optional<std::string> beforeTime_;
  bool pullTableIsLoadingMore_ = false;
  std::int32_t selectRow_ = -1;
  double lastUpdateDate_ = 0;
  std::shared_ptr<DMTopic> deleteTarget_;
};
