// The "我的" tab of the organisations component: the organisations the user belongs to, read
// from the store at once and refreshed from the server, with each one's count of new messages;
// those with more new messages come first. A tap clears the row's count and opens its page.
//
// The list is always the store's content: the server's pages only refresh the store (the root
// saves them and the store announces 700148), and the counts arrive the same way (700169).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class ScrollView;
}  // namespace ui
class DMGroup;
class LoadMoreFooteredView;

class MyGroupController : public BaseViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(MyGroupController)

 public:
  static constexpr double kListWidth = 286;
  static constexpr const char* kEmptyImage = "group_my_leagues_no league_image";
  static constexpr const char* kOrganisationPage = "GroupDetailContainerController";

  MyGroupController();
  ~MyGroupController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestMyGroup();
  void requestGroupUnreadCount();
  void refreshGroupUnreadCount();
  void getGroupDataFromDB();
  // Highest count first; equal counts keep their order.
  void sortGroupWithNewsCount();
  void requestMoreData();
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  LoadMoreFooteredView* loadMoreTableView() const { return loadMoreTableView_.get(); }
  const std::vector<std::shared_ptr<DMGroup>>& myGroupArr() const { return myGroupArr_; }
  const base::Value& groupNewsDic() const { return groupNewsDic_; }
  // nil until the first page, "" once the server has no more.
  const base::Value& beforeTime() const { return beforeTime_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }

 private:
  int newsCountOf(const DMGroup& group) const;

  std::shared_ptr<LoadMoreFooteredView> loadMoreTableView_;
  std::vector<std::shared_ptr<DMGroup>> myGroupArr_;
  base::Value groupNewsDic_ = base::Value::dictionary();
  base::Value beforeTime_;
  bool pullTableIsLoadingMore_ = false;
};
