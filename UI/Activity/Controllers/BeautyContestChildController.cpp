/*
 * Shows one gender's contest entrants in a collection view, with a pull-to-refresh header above
 * the items and a load-more footer below them. viewDidLoadWithMaxSize builds the views and asks
 * for the first page; replies return through handleMessage, which passes them to the list handler
 * or the vote handler. The grid, the votes and the photo page share dataArray_, where an item's
 * row is its index. reloading_ decides whether a list reply replaces or extends that array, and
 * pullTableIsLoadingMore_ whether the footer's animation has to be ended. initWithActivity must
 * run before the views are built, because it fixes the item height.
 */
#include "UI/Activity/Controllers/BeautyContestChildController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/CollectionViewCell.h"
#include "Platform/Kit/CollectionViewFlowLayout.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(BeautyContestChildController, BaseViewController)

namespace {

constexpr const char* kVoteSucceeded = "投票成功";
constexpr const char* kVoteFailed = "投票失败";
// The footer's place: 806 points per row of three entrants.
constexpr double kFooterRowHeight = 800;
constexpr double kRowGap = 6;

}  // namespace

BeautyContestChildController::BeautyContestChildController() = default;
BeautyContestChildController::~BeautyContestChildController() = default;

void BeautyContestChildController::initWithActivity(std::shared_ptr<DMActivity> activity, int gender) {
  gender_ = gender;
  hasMore_ = true;
  // Gives the refresh header a time to show before the first pull.
  lastUpdateDate_ = base::Clock::now();
  // Read here because the activity is moved away two lines below. A null activity leaves voting
  // closed.
  canVote_ = activity && activity->isCanVote();
  dataArray_.clear();
  voting_.setActivity(std::move(activity));
}

gfx::Size BeautyContestChildController::itemSize() const {
  return gfx::Size(kItemWidth, canVote_ ? kItemHeightVoting : kItemHeight);
}

void BeautyContestChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;
  view()->setFrame(gfx::Rect(0, 0, w, h));
  // The views get only weak pointers to the controller: it owns them, and strong ones would keep
  // both alive. It must itself be held by a shared_ptr by now.
  auto self = std::static_pointer_cast<BeautyContestChildController>(shared_from_this());

  ui::CollectionViewFlowLayout layout;
  // One size serves all items and is read once, so canVote_ has to be settled before this point.
  layout.itemSize = itemSize();
  layout.minimumInteritemSpacing = 1;
  layout.minimumLineSpacing = 10;
  gridView_ = ui::CollectionView::create(gfx::Rect(0, 0, w, h), layout);
  gridView_->setBackgroundColor(gfx::Color::clear());
  gridView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The items are left empty: nothing fills them with an entrant.
  gridView_->registerClass<ui::CollectionViewCell>(kItemIdentifier);
  gridView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  gridView_->setCollectionDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  view()->addSubview(gridView_);

  // A frame starting at -h puts the header directly above the first item, out of sight until the
  // grid is pulled down.
  refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, w, h));
  refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(self));
  gridView_->addSubview(refreshHeaderView_);
  refreshHeaderView_->refreshLastUpdatedDate();

  // The footer is created detached; layOutLoadMoreFooter adds it to the grid when the first list
  // reply arrives.
  loadMoreFooter_ = LoadMoreTableFooterView::create(gfx::Rect(0, h, w, h));
  loadMoreFooter_->setLoadMoreBg(nullptr);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::fromRGB255(128, 128, 128);
  loadMoreFooter_->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  loadMoreFooter_->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));

  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  // The request comes last, since requestBeautyDatas shows the HUD only if it has been created.
  clickToUpdateLatestData();
}

void BeautyContestChildController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // Also runs on the first appearance, before a photo page has been opened.
  voting_.dropPage();
}

// ---- grid ------------------------------------------------------------------------------------

std::size_t BeautyContestChildController::numberOfItemsInSection(ui::CollectionView&, std::size_t) {
  return dataArray_.size();
}

std::shared_ptr<ui::CollectionViewCell> BeautyContestChildController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  // Relies on kItemIdentifier having been registered in viewDidLoadWithMaxSize.
  return collectionView.dequeueReusableCellWithReuseIdentifier(kItemIdentifier, indexPath);
}

void BeautyContestChildController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  TLOG_TRACE("{%ld,%ld}", static_cast<long>(indexPath.section), static_cast<long>(indexPath.row));
  // The row serves directly as the index in dataArray_, which holds as long as the grid has a
  // single section.
  shwoAmbassdorWorksWith(static_cast<int>(indexPath.row));
}

// ---- requests --------------------------------------------------------------------------------

void BeautyContestChildController::clickToUpdateLatestData() {
  // dataArray_ is left alone here; the old items stay on screen until loadMessages handles the
  // reply.
  voting_.startFirstPage();
  requestBeautyDatas();
}

void BeautyContestChildController::requestBeautyDatas() {
  if (voting_.requestPage(*this, gender_) && progressHUB_) progressHUB_->show(true);
}

void BeautyContestChildController::requestMoreData() {
  if (hasMore_) {
    requestBeautyDatas();
    return;
  }
  // No request goes out after the last page, so no reply would reach layOutLoadMoreFooter to stop
  // the footer's animation. This delayed task stops it instead.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kNoMoreDelay, [this] {
    if (gridView_) gridView_->reloadData();
    setPullTableIsLoadingMore(false);
  });
}

bool BeautyContestChildController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgBeautyContest:
      // The handlers only borrow arg, and the false result leaves the message unclaimed.
      handleListResult(result, arg);
      return false;
    case kTaskMsgCreditsAction270:
      handleVoteResult(result, arg);
      return false;
    default:
      return BaseViewController::handleMessage(type, result, std::move(arg));
  }
}

void BeautyContestChildController::hideProgress() {
  if (progressHUB_) progressHUB_->hide(true);
}

void BeautyContestChildController::handleListResult(int result, const base::Value& arg) {
  // Checked before the HUD is hidden: a reply for the other gender does not end this page's own
  // wait.
  if (!ContestEntrantPage::isListReplyFor(arg, gender_)) return;
  hideProgress();
  if (result == 0) {
    ContestEntrantPage page = ContestEntrantPage::parse(arg);
    // The next request continues from the position this reply reports.
    voting_.index = page.after;
    hasMore_ = !page.all;
    loadMessages(std::move(page.entrants));
  }
  // Runs after loadMessages because the footer's place depends on the new entrant count. It runs
  // for a failed reply too, so the load-more animation ends either way.
  layOutLoadMoreFooter();
  if (result == 0 && reloading_) {
    lastUpdateDate_ = base::Clock::now();
    // loadMessages above still needs reloading_ to be true, so the flag is cleared only
    // afterwards, in a posted task.
    base::MainLoop::current().post(weak_from_this(), [this] { doneLoadingTableViewData(); });
  }
}

void BeautyContestChildController::loadMessages(std::vector<std::shared_ptr<DMAmbassador>> page) {
  // A pull replaces the list: 30 entrants on screen and 30 in the reply leave 30. Without the flag
  // the same reply would be appended and leave 60.
  if (reloading_) dataArray_.clear();
  for (auto& entrant : page) dataArray_.push_back(std::move(entrant));
  if (gridView_) gridView_->reloadData();
}

void BeautyContestChildController::handleVoteResult(int result, const base::Value& arg) {
  hideProgress();
  // A reply that matches no entrant ends here, without a toast.
  auto entrant = voting_.entrantForVoteReply(dataArray_, arg);
  if (!entrant) return;
  if (result == ContestEntrantPage::kVoted) {
    TabrinToast::show(kVoteSucceeded);
    voting_.markVoted(*entrant);
    ContestEntrantPage::setVoteCount(*entrant, arg["response"]);
    // Only the item voted on is reloaded, after its record and count have been updated.
    reloadItem(voting_.voteIndex());
  } else {
    const base::Value response = arg["response"];
    // The reply's text is used only if it is a string with content; a response of another type or
    // an empty one falls back to kVoteFailed.
    const bool hasText = response.isString() && !response.stringValue().empty();
    TabrinToast::show(hasText ? response.stringValue() : std::string(kVoteFailed));
    // Of the failures, only this status records the vote; after the others the entrant's record is
    // unchanged.
    if (result == ContestEntrantPage::kVotedToday) {
      voting_.markVoted(*entrant);
      reloadItem(voting_.voteIndex());
    }
  }
  voting_.refreshPage();
}

void BeautyContestChildController::reloadItem(int position) {
  // The position must be a valid index in the grid's only section, because the cast would turn a
  // negative number into a huge row.
  if (gridView_) gridView_->reloadItemsAtIndexPaths({ui::IndexPath{0, static_cast<std::size_t>(position)}});
}

// ---- entrants --------------------------------------------------------------------------------

bool BeautyContestChildController::isVotedWithRecordID(const base::Value& recordId) {
  return voting_.isVotedWithRecordID(recordId);
}

void BeautyContestChildController::voteHandle(const std::shared_ptr<DMPersonalSpace>& entrant, int position) {
  if (voting_.vote(*this, entrant, position) && progressHUB_) progressHUB_->show(true);
}

// A child screen pushes through the container it sits in.
void BeautyContestChildController::shwoAmbassdorWorksWith(int position) { voting_.openPage(*this, dataArray_, position); }

// ---- pull to refresh and load more -----------------------------------------------------------

void BeautyContestChildController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Set before the request so that its reply replaces the list, and so that the header is told a
  // load is running.
  reloading_ = true;
  clickToUpdateLatestData();
}

bool BeautyContestChildController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

std::optional<double> BeautyContestChildController::egoRefreshTableHeaderDataSourceLastUpdated(
    EGORefreshTableHeaderView&) {
  // The current time stands in if initWithActivity has not set a date.
  return lastUpdateDate_ ? lastUpdateDate_ : std::optional<double>(base::Clock::now());
}

void BeautyContestChildController::doneLoadingTableViewData() {
  // Cleared before the header is told, so that it gets false if it asks whether loading still
  // runs.
  reloading_ = false;
  if (refreshHeaderView_ && gridView_) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*gridView_);
}

void BeautyContestChildController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (loadMoreFooter_) loadMoreFooter_->egoRefreshScrollViewDidScroll(scrollView);
  const double y = scrollView.contentOffset().y;
  if (refreshHeaderView_) {
    // The date text is renewed only in a narrow band early in the pull: an offset of -20 renews
    // it, -5 and -50 do not.
    if (y > -30 && y < -12) refreshHeaderView_->refreshLastUpdatedDate();
    refreshHeaderView_->egoRefreshScrollViewDidScroll(scrollView);
  }
}

void BeautyContestChildController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreFooter_) loadMoreFooter_->egoRefreshScrollViewDidEndDragging(scrollView);
  // A negative offset means the grid was pulled past its top, so releasing it further down does
  // not reach the refresh header.
  if (refreshHeaderView_ && scrollView.contentOffset().y < 0) refreshHeaderView_->egoRefreshScrollViewDidEndDragging(scrollView);
}

void BeautyContestChildController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag is set before the request, since layOutLoadMoreFooter looks at it to end the
  // animation on the reply.
  setPullTableIsLoadingMore(true);
  pullPsCollectionViewDidTriggerLoadMore();
}

// With an empty list there is no page to continue from, so the footer may not start.
bool BeautyContestChildController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !dataArray_.empty(); }

void BeautyContestChildController::pullPsCollectionViewDidTriggerLoadMore() { requestMoreData(); }

void BeautyContestChildController::setPullTableIsLoadingMore(bool loading) {
  // The flag is kept even when the views do not exist yet; only the animation needs them.
  pullTableIsLoadingMore_ = loading;
  if (!loadMoreFooter_ || !gridView_) return;
  if (loading) {
    loadMoreFooter_->startAnimatingWithScrollView(*gridView_);
  } else {
    loadMoreFooter_->egoRefreshScrollViewDataSourceDidFinishedLoading(*gridView_);
  }
}

void BeautyContestChildController::layOutLoadMoreFooter() {
  if (!loadMoreFooter_ || !gridView_) return;
  // The superview test keeps later replies from adding the footer again.
  if (!loadMoreFooter_->superview()) gridView_->addSubview(loadMoreFooter_);
  if (!dataArray_.empty()) {
    // Dividing as double lets ceil count a partly filled row: 7 entrants give 2.33, so 3 rows. The
    // footer then goes to 3 * 800 + 3 * 6 = 2418.
    const double rows = std::ceil(static_cast<double>(dataArray_.size()) / 3.0);
    const gfx::Rect grid = gridView_->frame();
    double y = rows * kFooterRowHeight + rows * kRowGap;
    // Keeps the footer below the visible area when the items do not fill it: one row gives 806,
    // but in a grid 1000 high the footer goes to 1000.
    if (y < grid.height()) y = grid.height();
    loadMoreFooter_->setFrame(gfx::Rect(grid.minX(), y, grid.width(), grid.height()));
  }
  // Stands outside the empty-list test, so the animation also ends when there are no entrants.
  if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
}
