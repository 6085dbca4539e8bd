/*
 * Keeps a table of friends' news in step with the local store through messages. A page request
 * goes out with sendMessage and handleMessage takes its reply just for the paging cursor,
 * beforeTime_, and the page counter; the rows change when the stored message makes
 * getFriendFresghDataFromDB read the store again. loadMoreDataToTable then redraws the table and
 * ends the footer's loading, and a failed or impossible older request goes through it too. Row
 * methods index friendNewsArr_, so a change to that list needs a reload after it.
 */
#include "UI/FriendNews/FriendNewsController.h"

#include "Platform/Base/MainLoop.h"
#include "UI/FriendNews/FriendNewsRows.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FriendNews/FriendNewsCell.h"
#include "UI/FriendNews/FriendNewsOpener.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(FriendNewsController, TabrinContainerController)

FriendNewsController::FriendNewsController() = default;
FriendNewsController::~FriendNewsController() = default;

void FriendNewsController::didInit() {
  TabrinContainerController::didInit();
  // The screens a tap opens that have not arrived yet.
  StandInScreen::registerStandIns();
}

void FriendNewsController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("朋友新事");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void FriendNewsController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The stored feed is ready before the table asks for it.
  getFriendFresghDataFromDB();
  // shared_from_this needs a shared_ptr to own the controller already, so this cannot move into
  // the constructor.
  auto me = std::static_pointer_cast<FriendNewsController>(shared_from_this());
  auto holder = ui::View::create(contentView()->contentArea());
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setUserInteractionEnabled(true);
  holder->setClipsToBounds(false);
  contentView()->addSubview(holder);
  // The clear holder lends its bounds as the measure for the table, which is added beside it in
  // the content view and not inside it.
  const gfx::Rect area = holder->bounds();
  auto table = LoadMoreFooteredView::create(gfx::Rect(12, 10, area.width(), area.height() + 4), ui::TableViewStyle::Plain);
  setLoadMoreTableView(table);
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(background);
  table->setUpAsPageList(me);
  contentView()->addSubview(table);
  // Sent last, when the table is already in place with the stored rows. Until the newest page has
  // been stored, the user goes on seeing those.
  requestFriendFreshData();
}

void FriendNewsController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // Counters changed on a post's own screen show when the user comes back.
  for (const auto& news : friendNewsArr_) {
    // The cast gives null for news whose record is not a personal post, and such rows keep their
    // counters. For posts the record holds the current numbers, while the news object holds the
    // copies made here.
    auto post = news->objectData().objectAs<DMPersonalSpace>();
    if (!post) continue;
    news->commentCount = post->commentCount;
    news->commentdationCount = post->commendationCount;
    news->shareCount = post->shareCount;
  }
  // Runs even when no counter changed. The check covers a controller whose table has not been set.
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- requests ----------------------------------------------------------------------------------

void FriendNewsController::requestFriendFreshData() {
  sendMessage(kTaskMsgFriendNews324,
              base::Value(ApiURL::user("/myspace/friendfresh?after=1&limit=" + std::to_string(kPageLimit))));
}

void FriendNewsController::requestSearchGroupData() {
  // Without a cursor there is no older page to ask for. The footer has already started loading by
  // then, so its loading is ended after kLoadMoreDelay, one second, as if a page had come. No
  // request is sent and beforeCount_ does not move. The lambda captures a bare this, hence the
  // weak reference passed along with it.
  if (!beforeTime_ || beforeTime_->empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
    return;
  }
  // The cursor fills the %@ placeholder; the limit is joined in beforehand, giving
  // "before=<cursor>&limit=20".
  sendMessage(kTaskMsgFriendNews325,
              base::Value(ApiURL::user("/myspace/friendfresh?before=%@&limit=" + std::to_string(kPageLimit), {*beforeTime_})));
}

void FriendNewsController::loadMoreDataToTable() {
  auto table = loadMoreTableView();
  if (!table) return;
  // The rows are reloaded before the footer is told that loading finished, so it settles against
  // the new content.
  table->reloadData();
  endLoading();
}

void FriendNewsController::endLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

// Replaces the whole list and does not touch the table, so callers follow it with a reload once a
// table exists. The read is synchronous, which lets viewDidLoad have rows before it builds the
// table.
void FriendNewsController::getFriendFresghDataFromDB() {
  const base::Value rows = sendMessageSync(kTaskMsgReadFriendNews, base::Value());
  friendNewsArr_.clear();
  for (std::size_t i = 0; i < rows.count(); ++i) {
    auto news = rows[i].objectAs<DMFriendNews>();
    // Gifts are the receiver's business, not the friends' news.
    if (news && news->type != 8) friendNewsArr_.push_back(news);
  }
}

bool FriendNewsController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgFriendNews324: {
      if (result != 0) {
        ResourceHandler::showToast(kTimeoutToast, true);
        break;
      }
      const base::Value myspace = arg["myspace"];
      // A reply without a myspace dictionary changes nothing and shows no toast.
      if (!myspace.isDictionary()) break;
      if (myspace["before"].isPresent()) {
        // This cursor is what the first load-more sends. If the field is absent, beforeTime_ stays
        // as it was and the user is told there is no more.
        beforeTime_ = myspace["before"].stringValue();
      } else {
        ResourceHandler::showToast(kNoMoreToast, true);
      }
      break;
    }
    case kTaskMsgFriendNews325: {
      if (result != 0) {
        // A failed page stores nothing, so no stored message will follow to end the footer's
        // loading; it has to end here. The page is not counted and the cursor stays, so the next
        // pull asks for the same page again.
        loadMoreDataToTable();
        ResourceHandler::showToast(kTimeoutToast, true);
        break;
      }
      const base::Value myspace = arg["myspace"];
      // The cursor moves on to this page's end. On success the footer is left loading, because the
      // new rows arrive with the stored message.
      if (myspace.isDictionary() && myspace["before"].isPresent()) beforeTime_ = myspace["before"].stringValue();
      ++beforeCount_;
      auto table = loadMoreTableView();
      // With kMaxOlderPages at 10, the tenth successful page raises the counter to 10, and 10 > 9
      // marks the footer as finished. LoadMoreTableShouldBegin refuses at the same count, since 10
      // < 10 is false.
      if (beforeCount_ > kMaxOlderPages - 1 && table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(true);
      break;
    }
    case kTaskMsgFriendNewsStored:
      if (result == 0) {
        // Read first, then reload: the other order would draw the old list.
        getFriendFresghDataFromDB();
        loadMoreDataToTable();
      }
      break;
    default:
      break;
  }
  // Never claimed: the root stores the pages and older screens see the same results.
  return false;
}

// ---- table -------------------------------------------------------------------------------------

std::size_t FriendNewsController::numberOfRowsInSection(ui::TableView&, std::size_t) { return friendNewsArr_.size(); }

double FriendNewsController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // An index past the end, possible when the list has shrunk since the last reload, gets height 0
  // instead of reading outside the vector.
  if (indexPath.row >= friendNewsArr_.size()) return 0;
  return FriendNewsCell::cellHeightForFriendNews(friendNewsArr_[indexPath.row], tableView.bounds().width());
}

std::shared_ptr<ui::TableViewCell> FriendNewsController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  return friend_news_rows::dequeue<FriendNewsCell>(tableView, kCellIdentifier, friendNewsArr_, indexPath.row);
}

void FriendNewsController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselected before the lookup, so the highlight also goes away for news that opens nothing.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (friendNewsArr_.empty() || indexPath.row >= friendNewsArr_.size()) return;
  FriendNewsOpener::open(*friendNewsArr_[indexPath.row], FriendNewsOpener::Place::FeedScreen, navigationController());
}

void FriendNewsController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto table = loadMoreTableView();
  // The address comparison passes on scrolling of this table alone, not of another scroll view
  // that reports to the same delegate.
  if (table && &scrollView == table.get() && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void FriendNewsController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  auto table = loadMoreTableView();
  if (table && &scrollView == table.get() && table->loadMoreFooter())
    table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

// ---- footer ------------------------------------------------------------------------------------

void FriendNewsController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  pullPsCollectionViewDidTriggerLoadMore();
}

bool FriendNewsController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) {
  // An empty feed has nothing to page back from, so pulling the footer starts no load there.
  return !friendNewsArr_.empty() && beforeCount_ < kMaxOlderPages;
}
