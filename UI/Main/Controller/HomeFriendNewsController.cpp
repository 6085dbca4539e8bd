/*
 * Shows the friend news list in a table with a pull-to-refresh header and a load-more footer. The
 * rows come from the local store, not from the network replies: a page reply here only updates the
 * cursor, the refresh date and the pull views, and the list is read again when
 * kTaskMsgFriendNewsStored reports the save. A separate one-item request checks for newer news and
 * sets the update flag, which makes viewDidAppear fetch the first page. Guests see stored rows,
 * but the load, pull, load-more and newer-news paths send no request for them.
 */
#include "UI/Main/Controller/HomeFriendNewsController.h"

#include "Platform/Base/Clock.h"
#include "UI/FriendNews/FriendNewsRows.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/FriendNews/FriendNewsOpener.h"
#include "UI/FriendNews/HomeFriendNewsCell.h"
#include "UI/Home/SubPageChildDelegate.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(HomeFriendNewsController, SubPageChildController)

namespace {

bool isGuest() { return CampusSingleton::sharedInstance()->isGuestUser(); }

}  // namespace

// The date starts at creation time, so the pull header has something to show before the first
// successful refresh.
HomeFriendNewsController::HomeFriendNewsController() : lastUpdateDate_(base::Clock::now()) {}
HomeFriendNewsController::~HomeFriendNewsController() = default;

// Needs a shared_ptr that already owns the screen, so it cannot be used from the constructor.
std::shared_ptr<HomeFriendNewsController> HomeFriendNewsController::self() {
  return std::static_pointer_cast<HomeFriendNewsController>(shared_from_this());
}

void HomeFriendNewsController::didInit() {
  SubPageChildController::didInit();
  StandInScreen::registerStandIns();
}

// ---- view ------------------------------------------------------------------------------------

void HomeFriendNewsController::viewDidLoad() {
  SubPageChildController::viewDidLoad();
  // The table, footer and header get weak pointers to the screen, because the screen owns these
  // views and strong ones would form a cycle that never frees.
  auto me = self();
  const gfx::Rect bounds = view()->bounds();
  auto background = ui::View::create(bounds);
  background->setBackgroundColor(gfx::Color::clear());
  background->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  view()->addSubview(background);
  // The table is inset by 12 points on each side: a view 320 wide gives a table 296 wide.
  loadMoreTableView_ = LoadMoreFooteredView::create(gfx::Rect(12, 0, bounds.width() - 24, bounds.height()),
                                                    ui::TableViewStyle::Plain);
  auto& table = *loadMoreTableView_;
  table.setBackgroundColor(gfx::Color::clear());
  auto tableBackground = ui::View::create(table.bounds());
  tableBackground->setBackgroundColor(gfx::Color::clear());
  table.setBackgroundView(tableBackground);
  table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table.setClipsToBounds(false);
  table.fixLoadMoreFooter();
  table.styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table.setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table.setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table.setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  auto header = ui::View::create(gfx::Rect());
  header->setBackgroundColor(gfx::Color::clear());
  table.setTableHeaderView(header);
  view()->addSubview(loadMoreTableView_);
  if (!refreshHeaderView_) {
    const double h = table.bounds().height();
    // The pull header is as tall as the table and sits directly above its content, at y = -h, so
    // it comes into sight only when the list is pulled down.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, table.bounds().width(), h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    // The qualified call runs the ui::View version, even if the header class has its own
    // setBackgroundColor.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    table.addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  // The request goes out first, then the stored rows fill the list while the reply is awaited. No
  // reload is needed here, since viewWillAppear reloads the table.
  if (!isGuest()) requestFriendFreshData();
  getFriendFresghDataFromDB();
}

void HomeFriendNewsController::viewWillAppear(bool animated) {
  SubPageChildController::viewWillAppear(animated);
  // Counters changed on a post's own screen show when the user comes back.
  for (const auto& news : friendNewsArr_) {
    // Only items that carry a DMPersonalSpace have counters to copy; the others keep their own.
    // The cells read the news record, so the copy must come before the reload.
    auto post = news->objectData().objectAs<DMPersonalSpace>();
    if (!post) continue;
    news->commentCount = post->commentCount;
    news->shareCount = post->shareCount;
    news->commentdationCount = post->commendationCount;
  }
  if (loadMoreTableView_) loadMoreTableView_->reloadData();
}

void HomeFriendNewsController::viewDidAppear(bool animated) {
  SubPageChildController::viewDidAppear(animated);
  // The flag is cleared by the first-page reply, even a failed one, so a failure is not retried at
  // each appearance but only after a new check finds something.
  if (hasUpdateCount()) requestFriendFreshData();
}

ui::ScrollView* HomeFriendNewsController::subPageScrollView() {
  // Callers may ask before the screen was ever shown; loading the view first makes the table
  // exist. The returned pointer stays owned by this screen.
  loadViewIfNeeded();
  return loadMoreTableView_.get();
}

void HomeFriendNewsController::updateWithTopMargin(double topMargin) {
  loadViewIfNeeded();
  // An empty header of this height pushes the first row down by topMargin. Each call replaces the
  // previous header, so margins do not add up.
  auto header = ui::View::create(gfx::Rect(0, 0, ui::Screen::mainScreen().bounds().width(), topMargin));
  header->setBackgroundColor(gfx::Color::clear());
  loadMoreTableView_->setTableHeaderView(header);
}

void HomeFriendNewsController::createTableFootView() {
  if (!loadMoreTableView_) return;
  const double width = loadMoreTableView_->bounds().width();
  auto footer = ui::View::create(gfx::Rect(0, 0, width, kEmptyFooterHeight));
  footer->setBackgroundColor(gfx::Color::clear());
  auto image = gfx::Image::named("home_page_friendNews_no_data");
  const double imageWidth = width - 40;
  // The picture keeps its proportions: in a table 296 wide it is 256 wide, and a 512 x 300 image
  // becomes 150 high. A missing image or one of zero width gives height 0 instead of a division by
  // zero.
  const double imageHeight =
      image && image->size().width > 0 ? imageWidth * image->size().height / image->size().width : 0;
  auto imageView = ui::ImageView::create(gfx::Rect(20, 15, imageWidth, imageHeight));
  imageView->setImage(image);
  imageView->setBackgroundColor(gfx::Color::clear());
  footer->addSubview(imageView);
  loadMoreTableView_->setTableFooterView(footer);
}

// ---- requests --------------------------------------------------------------------------------

void HomeFriendNewsController::requestFriendFreshData() {
  Global::sendMessage(kTaskMsgFriendNews324,
                      base::Value(ApiURL::user("/myspace/friendfresh?after=1&limit=" + std::to_string(kPageLimit))));
  // handleFirstPage relies on this flag: without it the reply would neither update the refresh
  // date nor close the pull header.
  setRefreshing(true);
}

void HomeFriendNewsController::requestMoreFriendNewsData() {
  // The cursor comes from the "before" value of page replies. Until one has arrived, a load-more
  // ends in the toast, even when stored rows are on screen.
  if (beforeTime_ && !beforeTime_->empty() && !isGuest()) {
    // The cursor is the server's text: it goes in as one escaped query value.
    Global::sendMessage(kTaskMsgFriendNews325,
                        base::Value(ApiURL::user("/myspace/friendfresh?before=%@&limit=" + std::to_string(kPageLimit),
                                                 {*beforeTime_})));
    return;
  }
  ResourceHandler::showToast(kNoMoreToast, true);
  // No reply will come to end the footer's loading state, so a delayed call does it. The weak
  // pointer goes along because the lambda holds only a bare `this`, which must not be used once
  // the screen is gone.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
}

void HomeFriendNewsController::requestLatestFriendNews() {
  // Once newer items are known, asking again would tell nothing new until the first page has been
  // fetched.
  if (hasUpdateCount() || isGuest()) return;
  const base::Value newest = Global::sendMessageSync(kTaskMsgLatestFriendNewsTime, base::Value());
  // One is added so the newest stored item does not count as new itself: a stored time of 5000
  // asks for after=5001. With nothing stored, "1" becomes 2.
  const long long after = (newest.isPresent() ? newest : base::Value("1")).longLongValue() + 1;
  // One item is enough, since the reply is only tested for having any messages.
  Global::sendMessage(kTaskMsgFriendFresh,
                      base::Value(ApiURL::user("/myspace/friendfresh?after=%@&limit=1", {std::to_string(after)})));
}

// Rebuilds the list from the store but does not reload the table; that is left to the caller. The
// array is emptied first, so an empty or unreadable store leaves an empty list with the
// placeholder footer.
void HomeFriendNewsController::getFriendFresghDataFromDB() {
  const base::Value rows = Global::sendMessageSync(kTaskMsgReadFriendNews, base::Value());
  friendNewsArr_.clear();
  if (rows.isArray() && rows.count() > 0) {
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto news = rows[i].objectAs<DMFriendNews>();
      // Rows that are not a DMFriendNews and rows of type 8 are left out, so the list can be
      // shorter than the stored array.
      if (news && news->type != 8) friendNewsArr_.push_back(news);
    }
    // Takes away the placeholder picture that createTableFootView may have set while the store was
    // empty.
    if (loadMoreTableView_) loadMoreTableView_->setTableFooterView(nullptr);
  } else {
    createTableFootView();
  }
}

bool HomeFriendNewsController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgFriendNews324:
      handleFirstPage(result, arg);
      break;
    case kTaskMsgFriendNews325:
      handleNextPage(result, arg);
      break;
    // The step that brings new rows on screen, for first and next pages alike: read the store,
    // reload the table, then end the footer's loading state. The footer comes last so that it is
    // laid out against the new content.
    case kTaskMsgFriendNewsStored:
      if (result != 0) break;
      getFriendFresghDataFromDB();
      if (loadMoreTableView_) loadMoreTableView_->reloadData();
      if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
      break;
    case kTaskMsgFriendFresh:
      // A failed check leaves the flag as it was; a successful one without messages clears it.
      if (result == 0) {
        const base::Value messages = arg["myspace"]["messages"];
        setHasUpdateCount(messages.isArray() && messages.count() > 0);
      }
      break;
    case kTaskMsgFriendNewsRefresh:
      requestLatestFriendNews();
      break;
    default:
      break;
  }
  // Nothing is claimed: the root stores the pages and older screens see every result.
  return false;
}

void HomeFriendNewsController::handleFirstPage(int result, const base::Value& reply) {
  // Cleared before the result is looked at, so requestLatestFriendNews may ask again after a
  // failure too.
  setHasUpdateCount(false);
  if (result == 0) {
    const base::Value myspace = reply["myspace"];
    if (myspace.isDictionary()) {
      // The cursor goes back to the end of the first page, so the next load-more continues from
      // there, however far the user had paged before.
      if (myspace["before"].isPresent()) beforeTime_ = myspace["before"].stringValue();
      if (refreshing() && myspace["after"].isPresent()) {
        // The server's time is in milliseconds and the date is kept in seconds: 1500000 becomes
        // 1500. A value of zero or less keeps the previous date.
        const double millis = myspace["after"].doubleValue();
        if (millis > 0) {
          lastUpdateDate_ = millis / 1000;
        } else {
          TLOG_WARN("warning! -----> date is nil! <-----");
        }
      }
    }
  } else {
    ResourceHandler::showToast(kTimeoutToast, true);
  }
  if (refreshing()) {
    // A delay of 0 queues the call on the main loop, so the header closes after this handler has
    // returned.
    base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
  }
}

// On success the rows and the footer's loading state are left alone, because
// kTaskMsgFriendNewsStored finishes both once the page is saved.
void HomeFriendNewsController::handleNextPage(int result, const base::Value& reply) {
  if (result != 0) {
    if (loadMoreTableView_) loadMoreTableView_->reloadData();
    // The footer's loading state ends with the failed request, not with a save that will never
    // come.
    pullTableIsLoadingMore_ = false;
    if (auto footer = loadMoreTableView_ ? loadMoreTableView_->loadMoreFooter() : nullptr)
      footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView_);
    ResourceHandler::showToast(kTimeoutToast, true);
    return;
  }
  const base::Value myspace = reply["myspace"];
  if (!myspace.isDictionary()) return;
  // A reply without "before" keeps the old cursor.
  if (myspace["before"].isPresent()) beforeTime_ = myspace["before"].stringValue();
  // "all" tells the footer whether the server has nothing older left.
  if (myspace["all"].isPresent() && loadMoreTableView_ && loadMoreTableView_->loadMoreFooter())
    loadMoreTableView_->loadMoreFooter()->setNoMoreData(myspace["all"].boolValue());
}

// ---- table -----------------------------------------------------------------------------------

std::size_t HomeFriendNewsController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return friendNewsArr_.size();
}

double HomeFriendNewsController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The array is rebuilt apart from the table's reload, so the table may still ask for a row that
  // no longer exists.
  if (indexPath.row >= friendNewsArr_.size()) return 0;
  return HomeFriendNewsCell::cellHeightForFriendNews(friendNewsArr_[indexPath.row], tableView.bounds().width());
}

std::shared_ptr<ui::TableViewCell> HomeFriendNewsController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  return friend_news_rows::dequeue<HomeFriendNewsCell>(tableView, kCellIdentifier, friendNewsArr_, indexPath.row);
}

void HomeFriendNewsController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (friendNewsArr_.empty() || indexPath.row >= friendNewsArr_.size()) return;
  FriendNewsOpener::open(*friendNewsArr_[indexPath.row], FriendNewsOpener::Place::HomeTab, navigationController());
}

void HomeFriendNewsController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  SubPageChildController::scrollViewDidScroll(scrollView);
  // Only this screen's own table may drive the pull views; scrolling of any other view is ignored
  // here.
  if (loadMoreTableView_ && &scrollView == loadMoreTableView_.get()) {
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), loadMoreTableView_->loadMoreFooter().get());
  }
}

void HomeFriendNewsController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreTableView_ && &scrollView == loadMoreTableView_.get()) {
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), loadMoreTableView_->loadMoreFooter().get());
  }
}

// ---- pull header and footer --------------------------------------------------------------------

void HomeFriendNewsController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Guests send no request, so the header is closed again on the next pass of the loop rather than
  // waiting for a reply.
  if (isGuest()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
    return;
  }
  reloadTableViewDataSource();
  // The home refreshes the page shown, which comes back to refreshPageData.
  if (SubPageChildDelegate* home = delegate()) home->refresh();
}

bool HomeFriendNewsController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return refreshing();
}

std::optional<double> HomeFriendNewsController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  // The date is in seconds; an unset one, 0 or below, is shown as the current time.
  return lastUpdateDate_ > 0 ? lastUpdateDate_ : base::Clock::now();
}

void HomeFriendNewsController::doneLoadingTableViewData() {
  // The flag is dropped before the header is told, since the header asks this screen through
  // egoRefreshTableHeaderDataSourceIsLoading whether it is still loading.
  setRefreshing(false);
  if (refreshHeaderView_ && loadMoreTableView_) {
    refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView_);
  }
}

void HomeFriendNewsController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Written directly and not through setPullTableIsLoadingMore, which would also start the
  // footer's animation, although the footer itself raised this call.
  pullTableIsLoadingMore_ = true;
  requestMoreFriendNewsData();
}

// With an empty list there is nothing to continue from, so the footer may not start.
bool HomeFriendNewsController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !friendNewsArr_.empty(); }

// Ends a load-more that sent no request: the rows stay the same and only the footer returns to
// rest.
void HomeFriendNewsController::loadMoreDataToTable() {
  if (!loadMoreTableView_) return;
  loadMoreTableView_->reloadData();
  pullTableIsLoadingMore_ = false;
  if (auto footer = loadMoreTableView_->loadMoreFooter())
    footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView_);
}

void HomeFriendNewsController::setPullTableIsLoadingMore(bool loading) {
  // An unchanged value does nothing, so the footer is not started or finished twice.
  if (loading == pullTableIsLoadingMore_) return;
  // The flag is kept even when no table or footer exists yet; only the animation depends on them.
  pullTableIsLoadingMore_ = loading;
  if (!loadMoreTableView_) return;
  auto footer = loadMoreTableView_->loadMoreFooter();
  if (!footer) return;
  if (loading) {
    footer->startAnimatingWithScrollView(*loadMoreTableView_);
  } else {
    footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView_);
  }
}
