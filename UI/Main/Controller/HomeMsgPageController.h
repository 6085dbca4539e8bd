// A feed page of the home: the featured page (page type 1, "精选") or the latest page (page
// type 0, "最新"), a two-column waterfall of campus news and user posts with a pull-to-refresh
// header above it and the waterfall's load-more footer below.
//
// What the page knows of its requests and page files is HomeFeedPaging's: the page shows file 1
// when its view loads, asks for the first page, pages through older files before asking the
// server, and takes only the replies it asked for. The page adds the views: it reloads the
// waterfall when the items change, stops the header and the footer when a request ends, mirrors
// the paging's refreshing and newer-items states into the ones the home observes, and opens the
// item under a tap (HomeFeedItemOpener).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Home/SubPageChildController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class HomeFeedPaging;
class News;

class HomeMsgPageController : public SubPageChildController,
                              public TMQuiltViewDataSource,
                              public TMQuiltViewDelegate,
                              public EGORefreshTableHeaderDelegate {
  BASE_DECLARE_CLASS(HomeMsgPageController)

 public:
  static constexpr const char* kCellIdentifier = "TMPhotoQuiltViewCell";
  static constexpr double kHighlightDuration = 0.4;
  static constexpr double kLoadMoreDelay = 1.0;

  // A latest page.
  HomeMsgPageController();
  ~HomeMsgPageController() override;
  void didInit() override;

  // The page type (1 featured, 0 latest); only before the view loads.
  void initWithTypeForHot(int pageType);
  int pageType() const { return pageType_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void reloadTableData();

  // ---- the home's calls ----
  ui::ScrollView* subPageScrollView() override;
  void updateWithTopMargin(double topMargin) override;
  void refreshPageData() override { requestLeftRightData(); }

  // ---- requests ----
  void requestLeftRightData();
  // The pull header's refresh: refused while a request of the page is in flight.
  void clickToUpdateLatestData();
  void requestUpdateData();
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- TMQuiltViewDataSource / TMQuiltViewDelegate ----
  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView,
                                                   const ui::IndexPath& indexPath) override;
  std::int32_t quiltViewNumberOfColumns(TMQuiltView& quiltView) override;
  double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- EGORefreshTableHeaderDelegate ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;

  // ---- state ----
  const std::shared_ptr<TMQuiltView>& quiltView() const { return quiltView_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  // Null until the view loads.
  const HomeFeedPaging* paging() const { return paging_.get(); }
  std::shared_ptr<News> itemAtRow(std::int32_t row) const;
  std::int32_t selectedIndex() const { return selectedIndex_; }
  bool reloading() const { return reloading_; }
  double lastUpdateDate() const { return lastUpdateDate_; }

 private:
  void buildView();
  void loadMoreDataToTable();
  void getDataResetStatus();
  void doneLoadingTableViewData();
  void scrollToTopView();
  // The home observes the two states: they follow the paging's.
  void syncStates();
  void highlight(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool band);
  std::shared_ptr<HomeMsgPageController> self();

  int pageType_ = 0;
  std::unique_ptr<HomeFeedPaging> paging_;
  std::shared_ptr<TMQuiltView> quiltView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  bool reloading_ = false;
  std::int32_t selectedIndex_ = -1;
  double lastUpdateDate_ = 0;
};
