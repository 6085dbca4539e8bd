// One gender's page of the older photo-contest screen: the entrants in a grid with
// pull-to-refresh and a load-more footer, asking and voting as the contestant grid does and
// sharing its daily vote record and photo page. Unlike the grid it fixes the voting-open flag at
// creation, clears its list only for a pull-to-refresh, toasts each vote's outcome ("投票成功",
// else the reply's text or "投票失败"), records a successful vote as well as status 75, and
// drops the photo page it opened whenever it shows again. Its grid items stay empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/CollectionView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Activity/Controllers/ContestVoting.h"
#include "UI/Activity/Views/BeautyContestCell.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class ProgressHUD;
}
class AmbassadorController;
class DailyVoteRecord;
class DMActivity;
class DMAmbassador;
class DMPersonalSpace;

// The grid, the header and the footer all report to this object through weak pointers, so it must
// be owned by a shared_ptr before the views are built. The order is initWithActivity, then
// viewDidLoadWithMaxSize, which sends the first request itself.
class BeautyContestChildController : public BaseViewController,
                                     public TabrinChildViewProtocol,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegate,
                                     public EGORefreshTableHeaderDelegate,
                                     public LoadMoreTableFooterDelegate,
                                     public BeautyContestCellDelegate {
  BASE_DECLARE_CLASS(BeautyContestChildController)

 public:
  // Registering and dequeuing items must use this same identifier.
  static constexpr const char* kItemIdentifier = "Identifier";
  static constexpr double kItemWidth = 90;
  // itemSize picks between the two heights: 800 while canVote_ is set, 770 otherwise.
  static constexpr double kItemHeightVoting = 800;
  static constexpr double kItemHeight = 770;
  // How long requestMoreData waits before it stops the footer when the last page is already
  // loaded.
  static constexpr double kNoMoreDelay = 1.0;

  BeautyContestChildController();
  ~BeautyContestChildController() override;

  // Empties the list and resets the paging flag. The activity may be null, which closes voting.
  void initWithActivity(std::shared_ptr<DMActivity> activity, int gender);
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewDidAppear(bool animated) override;

  // ---- grid ----
  std::size_t numberOfItemsInSection(ui::CollectionView& collectionView, std::size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  // Before initWithActivity this gives the height without voting, since canVote_ starts false.
  gfx::Size itemSize() const;

  // ---- requests ----
  void clickToUpdateLatestData();
  // Asks for the page voting_ currently points at, so it serves first and later pages alike. For a
  // fresh start call clickToUpdateLatestData.
  void requestBeautyDatas();
  void requestMoreData();
  // Returns false for list and vote replies even after handling them; other types go to the base
  // class.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- entrants ----
  void voteHandle(const std::shared_ptr<DMPersonalSpace>& entrant, int position) override;
  void shwoAmbassdorWorksWith(int position) override;
  bool isVotedWithRecordID(const base::Value& recordId);

  // ---- pull to refresh and load more ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  // Ends a pull-to-refresh. It must not run before the reply's entrants are stored, because it
  // clears the flag that makes them replace the old ones.
  void doneLoadingTableViewData();
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void pullPsCollectionViewDidTriggerLoadMore();
  // Stores the state and starts or stops the footer's animation to match.
  void setPullTableIsLoadingMore(bool loading);
  // Places the footer under the last row or at the grid's bottom edge, whichever is lower, and
  // ends a running load-more. Does nothing until the views exist.
  void layOutLoadMoreFooter();

  // ---- state ----
  int gender() const { return gender_; }
  bool canVote() const { return canVote_; }
  // The position reported by the last accepted list reply, from which the next page continues.
  int index() const { return voting_.index; }
  bool hasMore() const { return hasMore_; }
  const std::string& requestKey() const { return voting_.requestKey; }
  bool isReloading() const { return reloading_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& dataArray() const { return dataArray_; }
  const std::shared_ptr<DMActivity>& dmActivity() const { return voting_.activity(); }
  const std::shared_ptr<AmbassadorController>& selectedAmbaaadorController() const { return voting_.page(); }
  const std::shared_ptr<ui::CollectionView>& gridView() const { return gridView_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::shared_ptr<LoadMoreTableFooterView>& loadMoreFooter() const { return loadMoreFooter_; }
  DailyVoteRecord* voteRecord() const { return voting_.record(); }

 private:
  void handleListResult(int result, const base::Value& arg);
  void handleVoteResult(int result, const base::Value& arg);
  // Takes the page by value so that its pointers can be moved into dataArray_.
  void loadMessages(std::vector<std::shared_ptr<DMAmbassador>> page);
  // Redraws a single item; position is its index in dataArray_.
  void reloadItem(int position);
  void hideProgress();

  ContestVoting voting_;
  // Only a starting value; initWithActivity replaces it. List replies for another gender are
  // ignored.
  int gender_ = 1;
  // A copy of the activity's answer taken in initWithActivity, so the item height stays the same
  // if the activity changes later.
  bool canVote_ = false;
  // Holds the DMAmbassador objects of the replies through their base type. The order is that of
  // arrival, and positions passed to votes and the photo page index into it.
  std::vector<std::shared_ptr<DMPersonalSpace>> dataArray_;
  // Starts true so that more can be asked for until a reply reports the last page.
  bool hasMore_ = true;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::CollectionView> gridView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  // True from a pull until doneLoadingTableViewData; meanwhile a list reply replaces dataArray_.
  bool reloading_ = false;
  // Exists from viewDidLoadWithMaxSize on, but joins the grid only with the first list reply.
  std::shared_ptr<LoadMoreTableFooterView> loadMoreFooter_;
  // True from the footer's trigger until the reply is laid out, or until the delayed stop when no
  // page is left.
  bool pullTableIsLoadingMore_ = false;
  // Set at creation and again after each completed pull-to-refresh, not by load-more replies.
  std::optional<double> lastUpdateDate_;
};
