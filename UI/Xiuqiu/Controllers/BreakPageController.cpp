/*
 * Keeps the list's rows in itemArray_ and rebuilds them from the local table whenever a
 * stored-notice arrives; network replies themselves add no rows. The first page's reply only
 * supplies beforeTime_, which opens the way to further pages, and a later page's reply only ends
 * the footer's animation and may show the end-of-list toast. pullTableIsLoadingMore_ mirrors the
 * footer and must change through setPullTableIsLoadingMore, so that flag and animation stay in
 * step.
 */
#include "UI/Xiuqiu/Controllers/BreakPageController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/Xiuqiu/Views/BreakPageCell.h"

BASE_REGISTER_CLASS(BreakPageController, FreeTopTableViewController)

namespace {

// Area 13 holds the hand-holding posts. The engine puts this list's stored position in place of
// the 0 of the next page's "before".
constexpr const char* kBreakListFirstPage = "/myspace/13/area?after=1&limit=10";
constexpr const char* kBreakListNextPage = "/myspace/13/area?before=0&limit=10";

}  // namespace

BreakPageController::BreakPageController() = default;
BreakPageController::~BreakPageController() = default;

void BreakPageController::didInit() {
  FreeTopTableViewController::didInit();
  // The stored rows come first so that there is something to show while the request is under way.
  // If the table view does not exist yet, reloadTable does nothing, and viewWillAppear loads the
  // rows into it later.
  refreshBreakDataFromDB();
  requestLatestBreak();
}

// ---- the free-top page -----------------------------------------------------------------------

std::shared_ptr<gfx::Image> BreakPageController::headerBackgroundImage() {
  return gfx::Image::named(kHeaderPicture);
}

void BreakPageController::setUpTabrinContainer() {
  FreeTopTableViewController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void BreakPageController::viewWillAppear(bool animated) {
  reloadTable();
  FreeTopTableViewController::viewWillAppear(animated);
}

bool BreakPageController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgBreakAreaFirst:
      // Only a successful first page sets the paging time, and a reply without one keeps the
      // earlier value. The text itself is not put into any address here; requestMoreBreakList only
      // asks whether it is empty.
      if (result == 0) {
        const base::Value before = arg["area"]["before"];
        if (before.isPresent()) beforeTime_ = before.description();
      }
      return false;
    case kTaskMsgBreakAreaMore:
      handleMorePage(result, arg);
      return false;
    // The rows are read again here and not on the page replies, because only this notice says that
    // the table has been written.
    case kTaskMsgBreakAreaStored:
      if (result == 0) refreshBreakDataFromDB();
      return false;
    default:
      return false;
  }
}

void BreakPageController::handleMorePage(int result, const base::Value& reply) {
  if (result == 0) {
    // The engine's answer to a list read to its end (it names the request and holds no page),
    // or a page without posts, is the end.
    const base::Value area = reply["area"];
    // With posts in "infos" no toast appears. An "area" whose "infos" is missing or empty counts
    // as the end, while a reply without any "area" counts only when it is the engine's end-of-list
    // answer.
    const base::Value infos = area["infos"];
    const bool empty = !infos.isArray() || infos.count() == 0;
    if (UpLoadResource::isCompleteListAnswer(reply) || (area.isPresent() && empty)) TabrinToast::show(kNoMorePosts);
  }
  // Stands outside the success branch, so a failed request also stops the footer, without a toast.
  if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
}

// ---- requests and rows -----------------------------------------------------------------------

void BreakPageController::requestLatestBreak() {
  sendMessage(kTaskMsgBreakAreaFirst, base::Value(ApiURL::user(kBreakListFirstPage)));
}

void BreakPageController::requestMoreBreakList() {
  if (beforeTime_.empty()) {
    // Nothing to page from yet: the footer spins a moment and settles.
    base::MainLoop::current().performAfterDelay(weak_from_this(), kFooterSettleDelay,
                                                [this] { loadMoreDataToTable(); });
    return;
  }
  sendMessage(kTaskMsgBreakAreaMore, base::Value(ApiURL::user(kBreakListNextPage)));
}

void BreakPageController::refreshBreakDataFromDB() {
  const base::Value rows = sendMessageSync(kTaskMsgReadBreakArea, base::Value());
  // Leaving before the clear is what keeps the old rows on screen when the read brings nothing.
  if (!rows.isArray() || rows.count() == 0) return;
  itemArray_.clear();
  rows.forEachItem([this](const base::Value& row) {
    auto space = base::make<DMBreakSpace>();
    space->convertFromBreakAreaDBDic(row);
    // Appending keeps the order in which the table returned the rows.
    addBreakSpaceMessage(space, false);
  });
  reloadTable();
}

void BreakPageController::addBreakSpaceMessage(const std::shared_ptr<DMBreakSpace>& space, bool front) {
  if (!space) return;
  auto item = base::make<PKPageItem>();
  item->pkSpace = space;
  // The item is prepared before it enters the array, so the height and cell callbacks meet only
  // prepared items.
  BreakPageCell::parseBreakPageItem(*item, BreakPageCell::kListWidth);
  if (front) {
    itemArray_.insert(itemArray_.begin(), std::move(item));
  } else {
    itemArray_.push_back(std::move(item));
  }
}

void BreakPageController::loadMoreDataToTable() {
  reloadTable();
  // The flag goes down with the footer, so the next pull starts it again.
  if (pullTableIsLoadingMore_) {
    setPullTableIsLoadingMore(false);
  } else {
    stopLoading();
  }
}

void BreakPageController::setPullTableIsLoadingMore(bool loading) {
  // Stops a second start or finish from reaching the footer while the state is unchanged.
  if (loading == pullTableIsLoadingMore_) return;
  // The flag is stored before the footer is looked up, so it is right even while there is no
  // table.
  pullTableIsLoadingMore_ = loading;
  auto table = loadMoreTableView();
  auto footer = table ? table->loadMoreFooter() : nullptr;
  if (!footer) return;
  if (loading) {
    footer->startAnimatingWithScrollView(*table);
  } else {
    footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

void BreakPageController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- footer and table ------------------------------------------------------------------------

void BreakPageController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag goes up before the request, so that the reply, or the delayed settling when there is
  // no first page yet, finds it set and takes it down.
  setPullTableIsLoadingMore(true);
  pullPsCollectionViewDidTriggerLoadMore();
}

void BreakPageController::pullPsCollectionViewDidTriggerLoadMore() { requestMoreBreakList(); }

std::size_t BreakPageController::numberOfRowsInSection(ui::TableView&, std::size_t) { return itemArray_.size(); }

std::shared_ptr<ui::TableViewCell> BreakPageController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<BreakPageCell>(
      tableView.dequeueReusableCellWithIdentifier(BreakPageCell::kIdentifier));
  if (!cell) cell = base::make<BreakPageCell>(ui::TableViewCellStyle::Default, BreakPageCell::kIdentifier);
  // A row past the end of the array, possible if the table asks with an outdated count, gets a
  // cell that is not filled; the height callback answers 0 for it.
  if (indexPath.row < itemArray_.size()) cell->updateWithData(itemArray_[indexPath.row]);
  return cell;
}

double BreakPageController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= itemArray_.size()) return 0;
  return BreakPageCell::cellHeightWithData(*itemArray_[indexPath.row], tableView.bounds().width());
}

void BreakPageController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= itemArray_.size()) return;
  // The detail screen is created through its registered class name, so this code needs no include
  // of it. An unregistered name or a class of another kind gives null and ends in the warning
  // below.
  const base::Class* cls = base::Class::named(kDetailScreen);
  auto screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  auto nav = navigationController();
  if (!screen || !nav) {
    TLOG_WARN("<WARN>(%d): no hand-holding detail to open", __LINE__);
    return;
  }
  const auto& post = itemArray_[indexPath.row]->pkSpace;
  // The post travels under the key "data", which the detail's initWithJS looks for first. It is
  // handed over before the push, so the screen already has its post when its view is shown.
  screen->initWithJS(base::Value::dictionary({{"data", base::Value(std::static_pointer_cast<base::Object>(post))}}));
  nav->pushViewController(screen, true);
}
