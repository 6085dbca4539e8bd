// The whole weekly ranking behind the board's "查看排名": one row of 70 points per entry, in
// place order. It shows its own copy of the entries it was given and asks the server nothing;
// a load-more pull only ends the footer's loading, a second later.
#pragma once

#include <memory>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMRank;
class LoadMoreFooteredView;

class RankListController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(RankListController)

 public:
  static constexpr const char* kTitle = "本周人气";
  static constexpr const char* kReuseIdentifier = "reUserCellStatic";
  static constexpr double kRowHeight = 70;
  static constexpr double kLoadMoreEndDelay = 1.0;

  RankListController();
  ~RankListController() override;
  static std::shared_ptr<RankListController> initWithRankArr(const std::vector<std::shared_ptr<DMRank>>& rankArr);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::vector<std::shared_ptr<DMRank>>& rankArr() const { return rankArr_; }

 private:
  std::vector<std::shared_ptr<DMRank>> rankArr_;
};
