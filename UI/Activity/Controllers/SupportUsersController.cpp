/*
 * Shows the users who support an activity, page by page, and opens a user's space on a tap.
 * sendPage notes the address in pendingURL_ and sends the request, and handleMessage accepts only
 * the answer that fits it. An accepted success moves currentIndex_ on and appends to usersArr_,
 * while a failure leaves both as they were. pendingURL_ also serves as the mark that a request is
 * under way, which the footer checks before asking for more.
 */
#include "UI/Activity/Controllers/SupportUsersController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/VisitorInfo.h"
#include "UI/Visitor/Controllers/VisitorListController.h"
#include "UI/Visitor/Views/VisitorCell.h"

BASE_REGISTER_CLASS(SupportUsersController, TabrinContainerController)

namespace {

// The type tells handleMessage which kind of page came back, but not whose: ownership is decided
// by comparing addresses.
constexpr int kSupportersFirstPage = kTaskMsgActivityFirstPage;
constexpr int kSupportersNextPage = kTaskMsgActivitySupportersMore;

// Pairs a result code with its toast. A code that is not in the table ends the request without a
// message.
struct SupportFailure {
  int status;
  const char* toast;
};

const SupportFailure kSupportFailures[] = {
    {4, "亲,不是四方校园用户!"},
    {6, "亲,没有更多数据了!"},
    {59, "亲,活动不存在或者已被删除!"},
    {-1, "亲,网络超时,请等会再试!"},
};

}  // namespace

SupportUsersController::SupportUsersController() = default;
SupportUsersController::~SupportUsersController() = default;

// Starts over at page 0 with an empty list but sends nothing. The request goes out in viewDidLoad,
// so the activity must be set before the view loads, or the address will have an empty activity
// id.
void SupportUsersController::initWithActivityData(std::shared_ptr<DMActivity> activity) {
  currentActivity_ = std::move(activity);
  usersArr_.clear();
  currentIndex_ = 0;
}

void SupportUsersController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithActivityData(activity);
}

void SupportUsersController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SupportUsersController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SupportUsersController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  containerView_ = ui::View::create(area);
  containerView_->setClipsToBounds(false);
  containerView_->setUserInteractionEnabled(true);
  containerView_->setBackgroundColor(gfx::Color::clear());
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, area.width(), area.height()), ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(ui::View::create(table->bounds()));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  containerView_->addSubview(table);
  contentView()->addSubview(containerView_);
  // Has to come before the request, because replies reach the table only through
  // loadMoreTableView().
  setLoadMoreTableView(table);
  requestSupportedUserData();
}

// index counts pages, not users: it is 0 for the first request and 1 after one success, whatever
// number of users that page held.
std::string SupportUsersController::pageURL() const {
  const std::string activity = currentActivity_ ? currentActivity_->activityId.description() : std::string();
  return ApiURL::user("/campus/activity/%@/praise/users?index=%@&limit=%@",
                      {activity, base::format("%d", currentIndex_), base::format("%d", kPageLimit)});
}

void SupportUsersController::sendPage(int type) {
  // Noted before sending, so that an answer is recognised however soon it arrives.
  pendingURL_ = pageURL();
  sendMessage(type, base::Value(pendingURL_));
}

void SupportUsersController::requestSupportedUserData() { sendPage(kSupportersFirstPage); }

// Returns the number of entries in the reply, which handleMessage uses for its tip. A sum of 0 or
// less, or entries that are not an array, gives 0 and leaves the list alone.
int SupportUsersController::parseUserListData(const base::Value& reply) {
  const base::Value visitors = reply["visitors"];
  total_ = visitors["sum"].intValue();
  if (total_ <= 0) return 0;
  const base::Value entries = visitors["visitors"];
  if (!entries.isArray()) return 0;
  std::vector<std::shared_ptr<VisitorInfo>> taken;
  entries.forEachItem([&taken](const base::Value& entry) { taken.push_back(VisitorInfo::initWithDictionary(entry)); });
  appendAndUpdateData(taken);
  return static_cast<int>(entries.count());
}

// Adds to the end without looking for duplicates. An empty page returns early and so skips a
// needless reload.
void SupportUsersController::appendAndUpdateData(const std::vector<std::shared_ptr<VisitorInfo>>& users) {
  if (users.empty()) return;
  usersArr_.insert(usersArr_.end(), users.begin(), users.end());
  if (auto table = loadMoreTableView()) table->reloadData();
}

void SupportUsersController::endFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

bool SupportUsersController::handleMessage(int type, int result, base::Value arg) {
  if (type != kSupportersFirstPage && type != kSupportersNextPage) {
    return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
  // Only the answer to this screen's own page request (an answer without its address, such as
  // a refused request, while one is in flight).
  const base::Value url = arg["VxUploadModule_requestUrl"];
  if (pendingURL_.empty() || (url.isPresent() && url.stringValue() != pendingURL_)) return false;
  // Cleared at once, which allows the next request and makes a repeated answer to this one fail
  // the check above. Without that, a duplicate would advance the page twice.
  pendingURL_.clear();
  if (result == 0) {
    // Moves on only after a success, so a retry after a failure asks for the same page again. A
    // page without entries counts as a success too.
    ++currentIndex_;
    // From here on the footer asks for further pages instead of the first one.
    setIsFirstRequest(false);
    firstPageFailed_ = false;
    const int count = parseUserListData(arg);
    // The tip appears only for further pages; the first page simply fills the table.
    if (type == kSupportersNextPage && view()) {
      addTipsView(view(), count >= 1 ? base::format("更新%d条新数据", count) : std::string("没有更新数据"));
    }
  } else {
    for (const auto& failure : kSupportFailures) {
      if (failure.status == result) TabrinToast::show(failure.toast, true);
    }
    // Lets the next pull on the footer repeat the first page. A failed later page needs no mark,
    // because the footer can request it again as soon as nothing is pending.
    if (isFirstRequest()) firstPageFailed_ = true;
  }
  // Runs after success and failure alike, so the footer never stays in its loading state once an
  // answer was accepted.
  endFooterLoading();
  // A success is claimed here, while a failure is passed on to other screens as well.
  return result == 0;
}

void SupportUsersController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (isFirstRequest()) {
    // A first page that failed is asked for again; one still on its way is waited for.
    if (firstPageFailed_ && pendingURL_.empty()) {
      firstPageFailed_ = false;
      sendPage(kSupportersFirstPage);
      return;
    }
    // No request goes out on this path, so the footer's loading state is ended by a delayed
    // stopLoading instead of by a new answer.
    base::MainLoop::current().performAfterDelay(weak_from_this(), kRefusedLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  // Only one page may be under way: a second request would carry the same index, since
  // currentIndex_ moves only when the answer arrives.
  if (!pendingURL_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kRefusedLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  sendPage(kSupportersNextPage);
}

std::size_t SupportUsersController::numberOfRowsInSection(ui::TableView&, std::size_t) { return usersArr_.size(); }

std::shared_ptr<ui::TableViewCell> SupportUsersController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // A row beyond the list is passed on as nullptr, so a cell is still returned for it.
  return VisitorCell::dequeueFilled(tableView, indexPath.row < usersArr_.size() ? usersArr_[indexPath.row] : nullptr);
}

double SupportUsersController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VisitorCell::cellHeight();
}

void SupportUsersController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The entry is dereferenced below, so the row must be checked against the list first.
  if (indexPath.row >= usersArr_.size()) return;
  VisitorListController::openSpaceOf(*usersArr_[indexPath.row], navigationController());
}
