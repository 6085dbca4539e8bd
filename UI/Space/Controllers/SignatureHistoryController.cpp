/*
 * Shows one user's signature posts in a table fed from the local store, and pages older ones in
 * from the server. Rows reach dataArray_ only through updateData, which reads the store
 * synchronously; a server reply has to be saved first, and the save message arriving in
 * handleMessage triggers the re-read. Scrolling to the footer starts the next older request, gated
 * by the first-request flag and positioned by requestBefore_. The table callbacks read dataArray_
 * by row, and a tap hands that row's post object to another screen.
 */
#include "UI/Space/Controllers/SignatureHistoryController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SignatureCell.h"

BASE_REGISTER_CLASS(SignatureHistoryController, TabrinContainerController)

namespace {

// Looked up by name at run time, so this code needs no include of the browser's class.
constexpr const char* kPostBrowser = "PostBrowserController";

}  // namespace

SignatureHistoryController::SignatureHistoryController() {
  userInfo_ = base::make<UserInfo>();
  userInfo_->user_id = CampusSingleton::sharedInstance()->currentUserID();
}

SignatureHistoryController::SignatureHistoryController(std::shared_ptr<UserInfo> user) : userInfo_(std::move(user)) {}

SignatureHistoryController::~SignatureHistoryController() = default;

// A null user yields an empty id, so callers need not test userInfo_ themselves.
std::string SignatureHistoryController::userId() const { return userInfo_ ? userInfo_->user_id : std::string(); }

void SignatureHistoryController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("历史签名");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({});
}

void SignatureHistoryController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // shared_from_this() needs the controller to be owned by a shared_ptr already. The table gets
  // only weak pointers made from it, so the controller and its table do not keep each other alive.
  auto me = std::static_pointer_cast<SignatureHistoryController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setSeparatorColor(gfx::Color::fromRGB255(180, 150, 99));
  table->setBackgroundColor(gfx::Color::clear());
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  contentView()->addSubview(table);
  // Must come before updateData(), which finds the table through loadMoreTableView() and would
  // otherwise skip the reload.
  setLoadMoreTableView(table);
  updateData();
  requestSignatures();
}

void SignatureHistoryController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // Redraws the rows already held; the store is not read again here.
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

void SignatureHistoryController::requestSignatures() {
  // Only the numbers are joined in here; "%@" is left for ApiURL::user to fill. For user 42 the
  // path becomes /myspace/message/1000/42?after=1&limit=20.
  const std::string path = "/myspace/message/" + std::to_string(kSignatureMessageType) +
                           "/%@?after=1&limit=" + std::to_string(kPageLimit);
  sendMessage(kSpaceMsgSignaturesFirst, base::Value(ApiURL::user(path, {userId()})));
}

void SignatureHistoryController::updateData() {
  const base::Value rows = sendMessageSync(kSpaceMsgReadSignatures, base::Value(userId()));
  std::vector<std::shared_ptr<DMPersonalSpace>> posts;
  for (std::size_t i = 0; i < rows.count(); ++i) {
    auto post = base::make<DMPersonalSpace>();
    post->convertFromSpaceDBDic(rows[i], 0);
    posts.push_back(post);
  }
  // The list is replaced whole, not appended to, so repeated calls add no duplicate rows. It has
  // to be in place before reloadData(), because the data source methods size and fill the cells
  // from it.
  dataArray_ = std::move(posts);
  if (auto table = loadMoreTableView()) {
    table->reloadData();
    // Ends the footer's loading state as well, so an older page that gets saved needs no
    // endLoading() call.
    if (table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

void SignatureHistoryController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space", __LINE__);
  // Older pages wait until a first page has arrived successfully and there is a row to take a time
  // from. Until then the footer is just released after kLoadMoreDelay, with no request sent.
  if (isFirstRequest() || dataArray_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  // The anchor kept from the last older page wins over the last row's time. An anchor of "1500"
  // asks for before=1499; text that is not a number counts as 0 and asks for before=-1.
  const std::string anchor = requestBefore_ ? *requestBefore_ : dataArray_.back()->time();
  const long long before = base::scanLongLong(anchor).value_or(0) - 1;
  const std::string path = "/myspace/message/" + std::to_string(kSignatureMessageType) +
                           "/%@?before=%@&limit=" + std::to_string(kPageLimit);
  sendMessage(kSpaceMsgSignaturesOlder,
              base::Value(ApiURL::user(path, {userId(), base::format("%lld", before)})));
}

// The tip goes on the parent's view when there is a parent, otherwise on this controller's own.
void SignatureHistoryController::showTip(const std::string& tip) {
  auto parent = parentViewController();
  auto target = parent ? parent->view() : view();
  if (target) addTipsView(target, tip);
}

// For replies that end without a save, and so never reach updateData().
void SignatureHistoryController::endLoading() {
  if (auto table = loadMoreTableView()) {
    if (table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

// Returns true only for the older page, which this class passes on for saving itself. The first
// page gets false because the root stores that one.
bool SignatureHistoryController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kSpaceMsgSaveSignaturesFirst:
    case kSpaceMsgSaveSignaturesOlder:
      updateData();
      return false;
    case kSpaceMsgSignaturesFirst:
      // A failed first page leaves the flag as it was, so the footer keeps taking the delayed
      // branch.
      if (result == 0) setIsFirstRequest(false);
      return false;
    case kSpaceMsgSignaturesOlder: {
      if (result != 0) {
        TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
        endLoading();
        showTip("数据请求失败！");
        return true;
      }
      const base::Value space = arg["myspace"];
      const base::Value messages = space["messages"];
      auto footer = loadMoreTableView() ? loadMoreTableView()->loadMoreFooter() : nullptr;
      // An empty page closes paging and leaves requestBefore_ untouched.
      if (!messages.isArray() || messages.count() == 0) {
        if (footer) footer->setNoMoreData(true);
        endLoading();
        showTip("没有更新数据");
        return true;
      }
      if (footer) footer->setNoMoreData(space["all"].boolValue());
      std::string anchor = space["before"].stringValue();
      // Without a "before" from the server, the last message's time serves: a last time of "1500"
      // becomes the anchor, and the next request asks for before=1499. If both are empty, the
      // previous anchor stays.
      if (anchor.empty()) anchor = messages[messages.count() - 1]["content"]["time"].stringValue();
      if (!anchor.empty()) requestBefore_ = anchor;
      // The whole reply is handed on. Its rows show up, and the footer stops loading, only when
      // the save message comes back to this method.
      sendMessage(kSpaceMsgSaveSignaturesOlder, arg);
      return true;
    }
    default:
      return false;
  }
}

std::size_t SignatureHistoryController::numberOfRowsInSection(ui::TableView&, std::size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> SignatureHistoryController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  // The cast gives null both for an empty reuse queue and for a cell of another type; either way a
  // new cell is made.
  auto cell = std::dynamic_pointer_cast<SignatureCell>(tableView.dequeueReusableCellWithIdentifier(SignatureCell::kReuseIdentifier));
  if (!cell) cell = SignatureCell::create();
  if (indexPath.row < dataArray_.size()) cell->updateWithData(*dataArray_[indexPath.row]);
  return cell;
}

double SignatureHistoryController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A row past the end gets no height, matching the bounds checks in the other row callbacks.
  if (indexPath.row >= dataArray_.size()) return 0;
  return SignatureCell::cellHeightForData(*dataArray_[indexPath.row], tableView.bounds().width());
}

void SignatureHistoryController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done first, so that the early returns below do not leave the row highlighted.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  const base::Class* cls = base::Class::named(kPostBrowser);
  auto nav = navigationController();
  // The class is checked before an instance is made, since initWithJS() is called through
  // BaseViewController. An unregistered name or a missing navigation controller makes the tap do
  // nothing more.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) return;
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // "messageData" carries the post object itself, not a dictionary of its fields. The screen gets
  // its argument before it is pushed, so it knows its post by the time it is shown.
  screen->initWithJS(base::Value::dictionary({{"messageData", base::Value(dataArray_[indexPath.row])},
                                              {"usedForType", base::Value(1)},
                                              {"isInSpecialArea", base::Value(false)},
                                              {"title", base::Value("我的签名")}}));
  nav->pushViewController(screen, true);
}
