/*
 * Shows the user's own groups from the local store, those with the most news first, and opens a
 * group's page on a tap. Network replies do not carry rows into the table: getGroupDataFromDB
 * rebuilds myGroupArr_ from the store, at load and again when a message reports a change. The news
 * counters live apart in groupNewsDic_, keyed by group id, and have to be refreshed before
 * sortGroupWithNewsCount uses them. Loading more runs from the footer through requestMoreData, and
 * a reply or a delayed call ends it.
 */
#include "UI/MyGroup/Controllers/MyGroupController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"

BASE_REGISTER_CLASS(MyGroupController, BaseViewController)

MyGroupController::MyGroupController() = default;
MyGroupController::~MyGroupController() = default;

void MyGroupController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<MyGroupController>(shared_from_this());
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  view()->setBackgroundColor(clear);
  const double height = ui::Screen::mainScreen().bounds().height() - 108;
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, kListWidth, height));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setShowsVerticalScrollIndicator(true);
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  table->setBackgroundColor(clear);
  view()->addSubview(table);
  loadMoreTableView_ = table;
  // The request goes out first, but the stored rows are shown without waiting for its reply.
  // loadMoreTableView_ must already be set here, or getGroupDataFromDB would fill the array and
  // return without a reload.
  requestMyGroup();
  getGroupDataFromDB();
}

void MyGroupController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The counters are read before the sort, which orders by them and also reloads the table.
  refreshGroupUnreadCount();
  sortGroupWithNewsCount();
}

void MyGroupController::requestMyGroup() {
  sendMessage(kTaskMsgMyGroups, base::Value(ApiURL::user("/enterprise/1/group?verify=-1&limit=500&after=0")));
}

void MyGroupController::requestGroupUnreadCount() {
  sendMessage(kTaskMsgMyGroupCount, base::Value(ApiURL::user("/enterprise/1/group/count")));
}

void MyGroupController::refreshGroupUnreadCount() {
  const base::Value counts = sendMessageSync(kTaskMsgReadGroupCounters, base::Value());
  // A copy is kept because a tap removes keys from it. A reply that is no dictionary becomes an
  // empty one, so lookups find no news.
  groupNewsDic_ = counts.isDictionary() ? counts.copy() : base::Value::dictionary();
}

// Rebuilds the rows in the store's order, so an earlier sort is lost and the caller sorts again
// where it matters. A reply that is no array counts as no groups and brings up the empty state.
void MyGroupController::getGroupDataFromDB() {
  myGroupArr_.clear();
  const base::Value rows = sendMessageSync(kTaskMsgReadOrganisationsOfKind, base::Value());
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i) {
    auto group = base::make<DMGroup>();
    group->convertFromDBDic(rows[i]);
    myGroupArr_.push_back(std::move(group));
  }
  auto* table = loadMoreTableView_.get();
  if (!table) return;
  if (!myGroupArr_.empty()) {
    ViewAdditions::setupEmptyTableFooter(*table);
  } else {
    // The empty state: the picture across the list, at its own proportions.
    auto footer = ui::View::create(gfx::Rect(0, 0, table->bounds().width(), 80));
    footer->setBackgroundColor(gfx::Color::clear());
    auto image = gfx::Image::named(kEmptyImage);
    // Leaves 20 free on each side. In a table 320 wide the width is 280, and an image of 560 by
    // 100 becomes 280 * 100 / 560 = 50 high; a missing image or one without width gets height 0
    // instead of a division by zero.
    const double width = table->bounds().width() - 40;
    const double imageHeight =
        image && image->size().width > 0 ? std::floor(width * image->size().height / image->size().width) : 0;
    auto picture = ui::ImageView::create(image);
    picture->setFrame(gfx::Rect(20, 15, width, imageHeight));
    footer->addSubview(picture);
    table->setTableFooterView(footer);
  }
  table->reloadData();
}

int MyGroupController::newsCountOf(const DMGroup& group) const {
  const base::Value count = groupNewsDic_[group.groupId];
  return count.isPresent() ? count.intValue() : 0;
}

void MyGroupController::sortGroupWithNewsCount() {
  // Groups with equal counts keep their order: counts 0, 3, 0, 5 become 5, 3 and then the two
  // zeros as they stood. The comparison must stay a strict one, as the sort requires.
  std::stable_sort(myGroupArr_.begin(), myGroupArr_.end(),
                   [this](const std::shared_ptr<DMGroup>& a, const std::shared_ptr<DMGroup>& b) {
                     return newsCountOf(*a) > newsCountOf(*b);
                   });
  if (loadMoreTableView_) loadMoreTableView_->reloadData();
}

bool MyGroupController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgMyGroups: {
      const base::Value before = arg["groups"]["before"];
      // A failed reply, or one without this value, leaves the old cursor, so the next attempt asks
      // for the same page.
      if (result == 0 && before.isPresent()) beforeTime_ = base::Value(before.stringValue());
      // Every reply ends the load-more: a failed page would otherwise spin the footer until
      // some later save.
      setPullTableIsLoadingMore(false);
      break;
    }
    case kTaskMsgPushedGroupLeft:
      if (result == 0) {
        getGroupDataFromDB();
        requestGroupUnreadCount();
      }
      setPullTableIsLoadingMore(false);
      break;
    case kTaskMsgGroupCountersStored:
      if (result != 0) break;
      refreshGroupUnreadCount();
      if (groupNewsDic_.count() > 0) {
        // Reading the rows again undoes their order, so the sort has to follow.
        getGroupDataFromDB();
        sortGroupWithNewsCount();
      }
      break;
    default:
      break;
  }
  return false;
}

void MyGroupController::requestMoreData() {
  const std::string before = beforeTime_.stringValue();
  if (before.empty()) {
    // Without a cursor no request is sent and no reply would stop the footer, so a call one second
    // later does it.
    base::MainLoop::current().performAfterDelay(weak_from_this(), 1.0, [this] { loadMoreDataToTable(); });
    return;
  }
  sendMessage(kTaskMsgMyGroups, base::Value(ApiURL::user("/enterprise/1/group?verify=-1&limit=50&before=%@", {before})));
}

void MyGroupController::loadMoreDataToTable() {
  if (loadMoreTableView_) loadMoreTableView_->reloadData();
  setPullTableIsLoadingMore(false);
}

void MyGroupController::setPullTableIsLoadingMore(bool loading) {
  auto* table = loadMoreTableView_.get();
  // The footer is told only about a change. Replies that belong to no load-more also pass false
  // here, and with the flag already false they do not touch it.
  if (!pullTableIsLoadingMore_ && loading) {
    if (table) table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  } else if (pullTableIsLoadingMore_ && !loading) {
    if (table) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
  pullTableIsLoadingMore_ = loading;
}

std::size_t MyGroupController::numberOfRowsInSection(ui::TableView&, std::size_t) { return myGroupArr_.size(); }

std::shared_ptr<ui::TableViewCell> MyGroupController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<AllGroupItemCell>(
      tableView.dequeueReusableCellWithIdentifier(AllGroupItemCell::kReuseIdentifier));
  if (!cell) cell = base::make<AllGroupItemCell>(ui::TableViewCellStyle::Default, AllGroupItemCell::kReuseIdentifier);
  if (indexPath.row < myGroupArr_.size()) {
    const auto& group = myGroupArr_[indexPath.row];
    cell->updateGroupItemWithData(base::Value(group));
    // The count is handed over even when the group has none, because a reused cell last served
    // another group.
    cell->refreshNewsCount(groupNewsDic_[group->groupId]);
  }
  return cell;
}

double MyGroupController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return AllGroupItemCell::kRowHeight;
}

void MyGroupController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= myGroupArr_.size()) return;
  // This is a copy of the pointer, so the record outlives a rebuild of the array during the calls
  // below.
  const auto group = myGroupArr_[indexPath.row];
  // An organisation made on this device and not yet known to the server has a generated id.
  if (group->groupId.find('-') != std::string::npos) return;
  // The count is dropped here as well as in the store, so the reload shows it gone at once. The
  // row keeps its place until the next sort, for instance when this screen appears again.
  groupNewsDic_.removeKey(group->groupId);
  sendMessage(kTaskMsgClearGroupCounter, base::Value(group->groupId));
  tableView.reloadData();
  const base::Class* cls = base::Class::named(kOrganisationPage);
  auto nav = navigationController();
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) return;
  auto page = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!page) return;
  page->initWithJS(base::Value::dictionary({{"groupData", base::Value(group)}}));
  nav->pushViewController(page, true);
}

void MyGroupController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (loadMoreTableView_) loadMoreTableView_->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void MyGroupController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreTableView_) loadMoreTableView_->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

// An empty list has nothing to continue from, so the footer may not start.
bool MyGroupController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !myGroupArr_.empty(); }

void MyGroupController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag is set before the request, because a reply that came first would find it false and
  // leave the footer spinning.
  setPullTableIsLoadingMore(true);
  requestMoreData();
}
