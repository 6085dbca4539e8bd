/*
 * Joins a two-column waterfall, a pull header and a load-more footer to the request state kept in
 * paging_, which is null until the view has loaded. Replies enter through handleMessage and go on
 * to paging_; the page compares its state before and after that call to learn whether its own
 * request has just ended, and then releases header and footer. Cells, heights and taps find their
 * item through itemAtRow, while syncStates copies the refreshing and newer-items states to where
 * the home observes them. The pull header has a flag of its own, reloading_, set by the pull and
 * cleared shortly after the request ends.
 */
#include "UI/Main/Controller/HomeMsgPageController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Home/SubPageChildDelegate.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Controller/HomeFeedPaging.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

BASE_REGISTER_CLASS(HomeMsgPageController, SubPageChildController)

HomeMsgPageController::HomeMsgPageController() : lastUpdateDate_(base::Clock::now()) {}
HomeMsgPageController::~HomeMsgPageController() = default;

// Works only once a shared_ptr owns the page, so it cannot be called from the constructor.
std::shared_ptr<HomeMsgPageController> HomeMsgPageController::self() {
  return std::static_pointer_cast<HomeMsgPageController>(shared_from_this());
}

void HomeMsgPageController::didInit() {
  SubPageChildController::didInit();
  StandInScreen::registerStandIns();
}

// HomeFeedPaging receives the type when it is constructed, so a change after that would leave
// pageType_ and paging_ disagreeing; such a call is ignored.
void HomeMsgPageController::initWithTypeForHot(int pageType) {
  if (!paging_) pageType_ = pageType;
}

// Gives null before the view loads, for a negative row and for a row past the end: with 20 items,
// row 19 is the last one found and row 20 gives null. The sign is tested before the cast, because
// -1 turned into size_t would be a huge index.
std::shared_ptr<News> HomeMsgPageController::itemAtRow(std::int32_t row) const {
  if (!paging_ || row < 0) return nullptr;
  const auto& items = paging_->newsArray();
  return static_cast<std::size_t>(row) < items.size() ? items[static_cast<std::size_t>(row)] : nullptr;
}

// ---- view ------------------------------------------------------------------------------------

void HomeMsgPageController::buildView() {
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  const gfx::Rect frame(0, 0, screen.width(), screen.height() - 20);
  view()->setFrame(frame);
  quiltView_ = TMQuiltView::create(frame);
  auto me = self();
  // The page owns the waterfall, so the waterfall gets weak pointers back; strong ones would form
  // a cycle that keeps both alive.
  quiltView_->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(me));
  quiltView_->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(me));
  quiltView_->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(me));
  quiltView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  quiltView_->setShowsVerticalScrollIndicator(true);
  quiltView_->setPullArrowImage(gfx::Image::named("blackArrow"));
  quiltView_->setPullBackgroundColor(gfx::Color::darkGray());
  quiltView_->setPullTextColor(gfx::Color::darkGray());
  // Taken out of its superview while the pointer is still at hand; the next line drops it.
  if (quiltView_->backGroundView()) quiltView_->backGroundView()->removeFromSuperview();
  quiltView_->setBackGroundView(nullptr);
  auto footer = quiltView_->loadMoreView();
  if (footer && footer->loadMoreBg()) footer->loadMoreBg()->setImage(nullptr);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color gray = gfx::Color::gray();
  if (footer) footer->setBackgroundColor(&clear, &gray, gfx::Image::named("blackArrow"));
  view()->addSubview(quiltView_);
  setAutomaticallyAdjustsScrollViewInsets(false);
}

// The order matters: the header takes its size from the waterfall made in buildView, and paging_
// must exist before the cached page can be shown and the first request sent.
void HomeMsgPageController::viewDidLoad() {
  SubPageChildController::viewDidLoad();
  buildView();
  if (!refreshHeaderView_) {
    const double h = quiltView_->bounds().height();
    // The header is as tall as the waterfall and sits directly above the content, so it is seen
    // only when the user pulls past the top. For a waterfall 460 high its frame starts at y = -460
    // and ends at 0.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, quiltView_->frame().width(), h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(self()));
    // The qualified name calls the base view's setter itself, whatever setBackgroundColor the
    // header's own class declares.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    quiltView_->addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  paging_ = std::make_unique<HomeFeedPaging>(pageType_);
  // The page shows its last known content before any request.
  paging_->showCachedFirstPage();
  reloadTableData();
  if (!paging_->isLoadingMore()) requestLeftRightData();
}

void HomeMsgPageController::viewDidAppear(bool animated) {
  SubPageChildController::viewDidAppear(animated);
  reloadTableData();
}

void HomeMsgPageController::reloadTableData() {
  if (quiltView_) quiltView_->reloadData();
}

ui::ScrollView* HomeMsgPageController::subPageScrollView() {
  loadViewIfNeeded();
  return quiltView_.get();
}

// The first call with a positive margin sets the waterfall up; later calls pass only the
// difference from the stored margin. With a stored margin of 100, a new one of 140 relayouts by
// 40. The setup branch is taken for as long as the content header height is not above 0.
void HomeMsgPageController::updateWithTopMargin(double topMargin) {
  loadViewIfNeeded();
  if (quiltView_->contentHeaderHeight() > 0) {
    quiltView_->relayoutWithOffsetY(topMargin - quiltView_->topMargin());
  } else {
    quiltView_->setContentHeaderHeight(topMargin);
    quiltView_->setTopMargin(topMargin);
    quiltView_->resetView();
  }
}

void HomeMsgPageController::scrollToTopView() {
  // Only the size of the bounds is used. The origin of a scroll view's bounds is its current
  // offset, so passing the bounds unchanged would ask for what is already on screen.
  const gfx::Rect b = quiltView_->bounds();
  quiltView_->scrollRectToVisible(gfx::Rect(0, 0, b.width(), b.height()), false);
}

// ---- requests --------------------------------------------------------------------------------

void HomeMsgPageController::syncStates() {
  // Each state is set only when it differs, so observers are not handed a value they already have.
  if (!paging_) return;
  if (refreshing() != paging_->refreshing()) setRefreshing(paging_->refreshing());
  if (hasUpdateCount() != paging_->hasUpdateCount()) setHasUpdateCount(paging_->hasUpdateCount());
}

// paging_ decides whether a first page may be requested now. If it refuses, nothing else is sent
// either, and the states stay as they were.
void HomeMsgPageController::requestLeftRightData() {
  if (!paging_) return;
  if (!paging_->requestFirstPage()) return;
  syncStates();
  Global::sendMessage(kTaskMsgReadLastActivityOfGroup, base::Value(DMStudent::currentStudent()->school_group_id));
}

// With a home present the request takes a detour: refresh() leads to refreshPageData and from
// there to requestLeftRightData. Without one the page asks directly. The settings message follows
// in both cases, but not when the call was refused for a pending request.
void HomeMsgPageController::clickToUpdateLatestData() {
  if (!paging_ || paging_->pending() != HomeFeedPaging::Request::None) return;
  // The home refreshes its page shown, which comes back to refreshPageData.
  if (SubPageChildDelegate* home = delegate()) {
    home->refresh();
  } else {
    requestLeftRightData();
  }
  Global::sendMessage(kTaskMsgServerSetting, base::Value(ApiURL::make("/0/campus/bind/text")));
}

// The answer comes back through handleMessage, whose closing syncStates passes a changed
// newer-items state to the home.
void HomeMsgPageController::requestUpdateData() {
  if (!paging_) return;
  paging_->requestUpdateCount();
}

// Returns true when the message is claimed. The refresh tick is answered with false, so it stays
// unclaimed, while opening the first item claims its message only if there is an item to open.
bool HomeMsgPageController::handleMessage(int type, int result, base::Value arg) {
  if (!paging_) {
    // A page never shown has no feed yet, but the user who just published still hears how it
    // went (and a newcomer's first post is still marked); the page lists the post from the
    // server once it is shown.
    if (HomeFeedPaging::isPublishReply(type)) HomeFeedPaging(pageType_).handleMessage(type, result, arg);
    return false;
  }
  switch (type) {
    case kTaskMsgMainPageRefresh:
      requestUpdateData();
      return false;
    case kTaskMsgOpenFirstNewsItem:
      if (paging_->newsArray().empty() || !quiltView_) return false;
      didSelectCellAtIndexPath(*quiltView_, ui::IndexPath(0, 0));
      return true;
    default:
      break;
  }
  // Both values are taken before paging_ sees the message, since that call may change them and the
  // tests below need the old ones.
  const HomeFeedPaging::Request asked = paging_->pending();
  const std::size_t itemsBefore = paging_->newsArray().size();
  const bool claimed = paging_->handleMessage(type, result, arg);
  // Three things must hold: this is a feed reply, a request was pending, and none is pending now.
  // A reply that leaves the request pending does not stop the header or the footer.
  const bool ended = type == kTaskMsgFeedPage && asked != HomeFeedPaging::Request::None &&
                     paging_->pending() == HomeFeedPaging::Request::None;
  if (ended) {
    if (claimed) {
      // Only a new first page moves the user to the top; after an older page the scroll position
      // is left alone.
      if (asked == HomeFeedPaging::Request::FirstPage) {
        scrollToTopView();
        // The time moves only for a refresh the user pulled for, and only if the reply carries an
        // "after" cursor. The request made on loading leaves it as it was.
        if (reloading_ && arg["homePage"]["after"].isPresent()) lastUpdateDate_ = base::Clock::now();
      }
      reloadTableData();
    }
    // Runs for claimed and unclaimed replies alike, because the header and footer have to stop
    // whenever the request is over.
    getDataResetStatus();
  } else if (paging_->newsArray().size() != itemsBefore) {
    reloadTableData();  // the user's own new post
  }
  syncStates();
  return claimed;
}

void HomeMsgPageController::loadMoreDataToTable() {
  reloadTableData();
  if (quiltView_) quiltView_->setPullTableIsLoadingMore(false);
}

// The footer is released at once, the header through a call with delay 0, which runs after the
// current message has been handled. The weak pointer lets the page go away in the meantime.
void HomeMsgPageController::getDataResetStatus() {
  if (quiltView_ && quiltView_->pullTableIsLoadingMore()) loadMoreDataToTable();
  if (reloading_) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
  }
}

void HomeMsgPageController::doneLoadingTableViewData() {
  // Cleared before the header is told, so that a header asking whether the page is loading during
  // that call already gets false.
  reloading_ = false;
  if (refreshHeaderView_ && quiltView_) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*quiltView_);
}

// Both outcomes end in loadMoreDataToTable, which reloads the waterfall before it stops the
// footer: a server request gets there through handleMessage and getDataResetStatus, the others
// through the delayed call.
void HomeMsgPageController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView&) {
  if (!paging_) return;
  const HomeFeedPaging::LoadMore done = paging_->loadMore();
  syncStates();
  if (done == HomeFeedPaging::LoadMore::Requested) return;  // the reply stops the footer
  // Items read from a file, or nothing to do: the footer stops after a moment.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
}

// ---- waterfall ---------------------------------------------------------------------------------

std::int32_t HomeMsgPageController::quiltViewNumberOfCells(TMQuiltView&) {
  return paging_ ? static_cast<std::int32_t>(paging_->newsArray().size()) : 0;
}

std::shared_ptr<TMQuiltViewCell> HomeMsgPageController::cellAtIndexPath(TMQuiltView& quiltView,
                                                                        const ui::IndexPath& indexPath) {
  auto item = itemAtRow(static_cast<std::int32_t>(indexPath.row));
  if (!item) return nullptr;
  // A recycled cell of another type fails the cast and is replaced by a new one, just as when
  // there is none to reuse.
  auto cell = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(
      quiltView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier));
  if (!cell) cell = TMPhotoQuiltViewCell::create(kCellIdentifier);
  cell->loadData(item);
  // Set on every pass, since a recycled cell still carries the row it had before.
  cell->setTag(static_cast<std::int32_t>(indexPath.row));
  return cell;
}

std::int32_t HomeMsgPageController::quiltViewNumberOfColumns(TMQuiltView&) { return 2; }

double HomeMsgPageController::heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  return HomeFeedTileHeights::heightForItem(itemAtRow(static_cast<std::int32_t>(indexPath.row)));
}

// ---- opening an item ---------------------------------------------------------------------------

void HomeMsgPageController::highlight(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool band) {
  // There may be no cell at this path, and then there is nothing to tint.
  auto cell = quiltView.cellAtIndexPath(indexPath);
  if (!cell) return;
  const double w = cell->frame().width();
  const double h = cell->frame().height();
  // The band is the strip at the bottom of the tile, the other frame the body above it. In a tile
  // of 150 by 200 the band is (4, 157, 139, 45) and the body (4, 3, 139, 155).
  const gfx::Rect frame = band ? gfx::Rect(4, h - 43, w - 11, 45) : gfx::Rect(4, 3, w - 11, h - 45);
  auto overlay = ui::View::create(frame);
  overlay->setBackgroundColor(gfx::Color::clear());
  overlay->layer().setBackgroundColor(gfx::Color::fromRGB255(104, 209, 250));
  overlay->setAlpha(0.3);
  overlay->layer().setCornerRadius(2);
  overlay->setClipsToBounds(true);
  cell->addSubview(overlay);
  // The timer does not keep the overlay alive; if the tile has gone with it by then, there is
  // nothing left to remove.
  std::weak_ptr<ui::View> weakOverlay = overlay;
  base::MainLoop::current().postDelayed(kHighlightDuration, [weakOverlay] {
    if (auto view = weakOverlay.lock()) view->removeFromSuperview();
  });
}

void HomeMsgPageController::willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  highlight(quiltView, indexPath, false);
}

void HomeMsgPageController::willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView,
                                                             const ui::IndexPath& indexPath) {
  highlight(quiltView, indexPath, true);
}

void HomeMsgPageController::didSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  // The item is the one under the finger now: a reload before the deferred call cannot change it.
  const std::int32_t row = static_cast<std::int32_t>(indexPath.row);
  auto item = itemAtRow(row);
  if (!item) return;
  std::weak_ptr<HomeMsgPageController> weakSelf = self();
  // The item is captured as a shared_ptr, so it stays valid even if a reload drops it from the
  // list. The page is captured weakly: if it is gone by then, nothing opens.
  base::MainLoop::current().post([weakSelf, item, row] {
    auto page = weakSelf.lock();
    if (!page) return;
    page->selectedIndex_ = row;
    HomeFeedItemOpener(page->navigationController(), page->delegate()).openBody(*item);
  });
}

// Unlike a tap on the body, this opens the item at once and leaves selectedIndex_ unchanged.
void HomeMsgPageController::didSelectSpecialCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  auto item = itemAtRow(static_cast<std::int32_t>(indexPath.row));
  if (!item) return;
  HomeFeedItemOpener(navigationController(), delegate()).openBand(*item);
}

// ---- scrolling and the pull header -------------------------------------------------------------

void HomeMsgPageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The base class hears of every scroll, but the relay to header and footer is only for the
  // page's own waterfall.
  SubPageChildController::scrollViewDidScroll(scrollView);
  if (quiltView_ && &scrollView == quiltView_.get()) {
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), quiltView_->loadMoreView().get());
  }
}

void HomeMsgPageController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (quiltView_ && &scrollView == quiltView_.get()) {
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), quiltView_->loadMoreView().get());
  }
}

void HomeMsgPageController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Set even if the refresh is then refused because a request is in flight. The end of that
  // request finds the flag in getDataResetStatus and releases the header.
  reloading_ = true;
  clickToUpdateLatestData();
}

bool HomeMsgPageController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

std::optional<double> HomeMsgPageController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  // The constructor already stores the current time, so the fallback serves only a value of 0 or
  // less.
  return lastUpdateDate_ > 0 ? lastUpdateDate_ : base::Clock::now();
}
