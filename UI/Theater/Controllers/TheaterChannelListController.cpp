/*
 * Runs a paged channel list in which server replies never fill the rows directly. A page reply
 * goes to the subclass's takePageReply; a later save broadcast makes the list send readMessage,
 * and the answer to that replaces channels_ and reloads the table. Message types, addresses, row
 * cells and heights come from the subclass through virtual methods. reloading_ tracks the pull
 * header and pullTableIsLoadingMore_ the footer, and each is set before its request goes out. Data
 * and flags may change before the view exists, so viewDidLoadWithMaxSize applies what has
 * gathered.
 */
#include "UI/Theater/Controllers/TheaterChannelListController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"

BASE_REGISTER_ABSTRACT_CLASS(TheaterChannelListController, BaseTabrinController)

TheaterChannelListController::TheaterChannelListController() = default;
TheaterChannelListController::~TheaterChannelListController() = default;

// The request needs the subclass's message and address. Virtual calls made in this class's
// constructor would not reach the subclass, so it has to wait for didInit.
void TheaterChannelListController::didInit() {
  BaseTabrinController::didInit();
  requestLatestData();
}

// ---- requests --------------------------------------------------------------------------------

void TheaterChannelListController::requestLatestData() {
  // The header asks for this flag through egoRefreshTableHeaderDataSourceIsLoading; it stays on
  // until doneLoadingTableViewData runs.
  reloading_ = true;
  sendMessage(firstPageMessage(), base::Value(firstPageURL()));
}

void TheaterChannelListController::requestMoreChannelData() {
  sendMessage(nextPageMessage(), base::Value(nextPageURL()));
}

// Replaces the whole list, keeping the order of the rows. A row may be a record or a dictionary;
// one that yields no channel is dropped, so channels_ holds no null pointers and the table may
// show fewer rows than were given.
void TheaterChannelListController::takeChannels(const base::Value& rows) {
  std::vector<std::shared_ptr<DMChannel>> channels;
  rows.forEachItem([&](const base::Value& row) {
    auto channel = row.objectAs<DMChannel>();
    if (!channel && row.isDictionary()) channel = DMChannel::channelWithDAODictionary(row);
    if (channel) channels.push_back(std::move(channel));
  });
  channels_ = std::move(channels);
  loadMoreDataToTable();
}

bool TheaterChannelListController::handleMessage(int type, int result, base::Value arg) {
  // The types come from virtual methods, not constants, so they are compared one by one instead of
  // in a switch.
  if (type == firstPageMessage()) {
    if (result == 0) takePageReply(arg, true);
    // Success or failure, the header's loading ends on the next turn of the loop.
    if (reloading_) {
      base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
    }
    return false;
  }
  if (type == nextPageMessage()) {
    if (result == 0) {
      if (!UpLoadResource::isCompleteListAnswer(arg)) {
        takePageReply(arg, false);
      } else {
        // Answered without asking the server: the list is known to be complete.
        setNoMoreData(true);
      }
    }
    // Runs for every outcome, failure included; otherwise the flag would stay on and the next pull
    // would not start the footer's animation again.
    setPullTableIsLoadingMore(false);
    return false;
  }
  if (type == readMessage()) {
    if (result == 0) takeChannels(arg);
    return false;
  }
  // Closes the circle: a successful save of this list's kind sends readMessage, and its answer
  // comes back through the branch above into takeChannels.
  if (result == 0 && isSaveOfThisList(type)) sendMessage(readMessage(), base::Value());
  return false;
}

// ---- view ------------------------------------------------------------------------------------

void TheaterChannelListController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  loadViewIfNeeded();
  auto me = std::static_pointer_cast<TheaterChannelListController>(shared_from_this());
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setBackgroundColor(gfx::Color::clear());
  auto table = LoadMoreFooteredView::create(view()->bounds(), ui::TableViewStyle::Plain);
  table->setUpAsPageList(me);
  table->setShowsVerticalScrollIndicator(true);
  view()->addSubview(table);
  setLoadMoreTableView(table);
  // The header lies directly above the first row: with a height of 400 it spans -400 to 0 and
  // comes into sight only when the table is pulled down.
  refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -size.height, size.width, size.height));
  refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
  refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
  table->addSubview(refreshHeaderView_);
  refreshHeaderView_->refreshLastUpdatedDate();
  // A page may have been answered before this footer existed; the stored flag is passed on now.
  if (auto* f = footer()) f->setNoMoreData(noMoreData_);
  // What the store already gave shows at once.
  table->reloadData();
}

void TheaterChannelListController::setNoMoreData(bool on) {
  noMoreData_ = on;
  if (auto* f = footer()) f->setNoMoreData(on);
}

// Null until the view is built, so callers that use the footer themselves check it first.
LoadMoreTableFooterView* TheaterChannelListController::footer() const {
  const auto& table = loadMoreTableView();
  return table ? table->loadMoreFooter().get() : nullptr;
}

// ---- table -----------------------------------------------------------------------------------

std::size_t TheaterChannelListController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return channels_.size();
}

std::shared_ptr<ui::TableViewCell> TheaterChannelListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  return rowCell(tableView, indexPath.row);
}

double TheaterChannelListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return rowHeight(); }

void TheaterChannelListController::giveSelectedBackground(ui::TableViewCell& cell) {
  auto selected = ui::ImageView::create();
  selected->setImage(gfx::Image::named("setting_cell_bg"));
  selected->layer().setCornerRadius(4);
  cell.setSelectedBackgroundView(selected);
}

void TheaterChannelListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // An index beyond the list opens nothing. Otherwise the page shares the list's own record.
  if (indexPath.row >= channels_.size()) return;
  auto page = base::make<ChannelDetailController>();
  page->initWithChannelInfo(channels_[indexPath.row]);
  pushViewController(page, true);
}

void TheaterChannelListController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), footer());
}

void TheaterChannelListController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), footer());
}

// ---- pull header and footer --------------------------------------------------------------------

void TheaterChannelListController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  requestLatestData();
}

bool TheaterChannelListController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

std::optional<double> TheaterChannelListController::egoRefreshTableHeaderDataSourceLastUpdated(
    EGORefreshTableHeaderView&) {
  return base::Clock::now();
}

void TheaterChannelListController::doneLoadingTableViewData() {
  // Cleared before the header is told, and also when there is no view yet, so that a header
  // created later does not find a loading that has already ended.
  reloading_ = false;
  const auto& table = loadMoreTableView();
  if (refreshHeaderView_ && table) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void TheaterChannelListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag goes on before the request because the engine can answer at once. In the other order,
  // the answer's switch to off would be ignored as no change, and the footer would then start an
  // animation that nothing ends.
  setPullTableIsLoadingMore(true);
  requestMoreChannelData();
}

// The footer is told after the reload, when the table already holds its new rows.
// pullTableIsLoadingMore_ is left alone; the next page's answer resets it.
void TheaterChannelListController::loadMoreDataToTable() {
  const auto& table = loadMoreTableView();
  if (!table) return;
  table->reloadData();
  if (auto* f = footer()) f->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void TheaterChannelListController::setPullTableIsLoadingMore(bool on) {
  // Acts on changes only, so a repeated call neither restarts nor ends the animation twice. The
  // flag is recorded even when there is no table or footer to animate.
  if (pullTableIsLoadingMore_ == on) return;
  pullTableIsLoadingMore_ = on;
  const auto& table = loadMoreTableView();
  auto* f = footer();
  if (!table || !f) return;
  if (on) {
    f->startAnimatingWithScrollView(*table);
  } else {
    f->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}
