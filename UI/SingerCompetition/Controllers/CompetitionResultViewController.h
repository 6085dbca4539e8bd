// The contest results: eight sample cards under a header strip, with the load-more footer of
// the list screens. The results have no data source yet: the screen asks for nothing and
// claims no message, and a pull ends its loading state a moment later either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class CompetitionResultViewController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(CompetitionResultViewController)

 public:
  static constexpr const char* kTitle = "比赛结果";
  static constexpr double kRowHeight = 60;
  static constexpr double kLoadMoreDelay = 1.0;

  CompetitionResultViewController();
  ~CompetitionResultViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void requestItemData() {}
  bool handleMessage(int, int, base::Value) override { return false; }
  std::shared_ptr<ui::View> createHeadView();

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void pullPsCollectionViewDidTriggerLoadMore() { requestMoreItemData(); }
  void requestMoreItemData();
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::string>& resultArray() const { return resultArray_; }
  void setResultArray(std::vector<std::string> rows) { resultArray_ = std::move(rows); }
  bool isAll() const { return isAll_; }
  void setIsAll(bool all) { isAll_ = all; }

 private:
  std::vector<std::string> resultArray_;
  bool pullTableIsLoadingMore_ = false;
  bool isAll_ = false;
};
