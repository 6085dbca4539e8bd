/*
 * Runs a store-backed list: network replies are saved first, and the rows on screen come only from
 * a read of the local store. initWithType records type and school, asks for the first page and
 * reads the store; both results come back through handleMessage. A saved page, a stored activity
 * or a deleted one leads to readStored, whose reply takeStoredRows turns into activityArr_, the
 * vector that the table callbacks index. Load-more pulls use the time of the last row as their
 * cursor, and isAllOutTime_ stops them once an ended activity has been met.
 */
#include "UI/Activity/Controllers/ActiveListController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMActivityType.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Views/ActivityCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(ActiveListController, TabrinContainerController)

namespace {

// The activity id a join ("…/<group>/<activity>") or quit ("…/<group>/<activity>/quit") reply
// names, from its address without the query.
std::string activeListReplyActivityId(const base::Value& arg) {
  std::string url = arg["VxUploadModule_url"].stringValue();
  url = url.substr(0, url.find('?'));
  std::vector<std::string> pieces = base::split(url, "/");
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  if (!pieces.empty() && pieces.back() == "quit") pieces.pop_back();
  return pieces.empty() ? std::string() : pieces.back();
}

}  // namespace

ActiveListController::ActiveListController() = default;
ActiveListController::~ActiveListController() = default;

// Linear search over a fixed table; "2" gives its title, while an id outside the table, such as
// "5", gives "".
std::string ActiveListController::titleForType(const std::string& type) {
  static const std::pair<const char*, const char*> kTitles[] = {
      {"0", "体育活动"}, {"1", "音乐活动"}, {"2", "游戏活动"}, {"3", "社团活动"}, {"4", "电信活动"}, {"123", "旅游活动"}};
  for (const auto& [id, title] : kTitles)
    if (type == id) return title;
  return "";
}

// The fields must be set before sendRequest, which builds its address and its store query from
// them. The title is set here only if a navigation item exists already; setUpTabrinContainer sets
// it again from activityType_.
void ActiveListController::initWithType(const std::string& type, const std::string& schoolGroupId) {
  activityType_ = type;
  activityArr_.clear();
  schoolGroupId_ = schoolGroupId;
  if (auto item = tabrinNavigationItem()) item->setTitle(titleForType(activityType_));
  sendRequest();
}

void ActiveListController::initWithJS(const base::Value& argument) {
  initWithType(argument["type"].description(), argument["schoolGroupId"].description());
}

void ActiveListController::sendRequest() {
  // The network request and the store read start together, so stored rows can show while the first
  // page is still on its way.
  sendMessage(kTaskMsgActivityListFirst,
              base::Value(ApiURL::user("/campus/activity/%@/%@?after=1&limit=30", {schoolGroupId_, activityType_})));
  readStored();
}

// The DMActivityType serves only as a query key here: type id and school id are filled in, and the
// reply arrives in handleMessage as kTaskMsgReadActivitiesOfKind.
void ActiveListController::readStored() {
  auto kind = base::make<DMActivityType>();
  kind->typeId = activityType_;
  kind->schoolGroupId = schoolGroupId_;
  sendMessage(kTaskMsgReadActivitiesOfKind, base::Value(std::static_pointer_cast<base::Object>(kind)));
}

// ---- screen --------------------------------------------------------------------------------

void ActiveListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(titleForType(activityType_));
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto create = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
  create->setImage(gfx::Image::named("activity_create"));
  create->setHighlightedImage(gfx::Image::named("activity_create"));
  item->setRightBarItems({create});
}

void ActiveListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ActiveListController>(shared_from_this());
  auto content = contentView();
  auto table = LoadMoreFooteredView::create(content->contentArea(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  // The table hangs in this controller's own view tree, so data source and delegates are weak;
  // strong ones would form a cycle that keeps both alive.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  content->addSubview(table);
  // From here on loadMoreTableView() returns this table. Rows that arrive earlier are still kept
  // in activityArr_, just without a reload.
  setLoadMoreTableView(table);
}

bool ActiveListController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  pushNamed(kCreateScreen, base::Value::dictionary({{"schoolGroupId", base::Value(schoolGroupId_)}}));
  return true;
}

// Returns null, and pushes nothing, when the name is not registered, is not a BaseViewController
// or yields no instance.
std::shared_ptr<BaseViewController> ActiveListController::pushNamed(const char* className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return nullptr;
  // Comes before the push because a screen may build its bar from these values, as this one does
  // with its title in setUpTabrinContainer.
  screen->initWithJS(argument);
  pushViewController(screen, true);
  return screen;
}

// ---- table ---------------------------------------------------------------------------------

std::size_t ActiveListController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t ActiveListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return activityArr_.size(); }

std::shared_ptr<ui::TableViewCell> ActiveListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ActivityCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) {
    cell = base::make<ActivityCell>(ui::TableViewCellStyle::Default, kCellId);
    auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
    selected->layer().setCornerRadius(4);
    cell->setSelectedBackgroundView(selected);
  }
  // The row is checked against the current vector, since takeStoredRows replaces it and an index
  // from an older layout could lie past its end.
  if (indexPath.row < activityArr_.size()) cell->updateWithData(activityArr_[indexPath.row]);
  return cell;
}

// Measures the same activity that cellForRowAtIndexPath draws, at the table's current width, so
// both must keep using the same index into activityArr_.
double ActiveListController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= activityArr_.size()) return ActivityCell::kMinHeight;
  return ActivityCell::cellHeightForData(activityArr_[indexPath.row], tableView.bounds().width());
}

void ActiveListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the early returns, so the highlight fades even when the row opens nothing.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= activityArr_.size()) return;
  // Recorded before the status test: tapping a row with status 2 changes selectedIndex_ although
  // no screen opens.
  selectedIndex_ = static_cast<int>(indexPath.row);
  const auto& activity = activityArr_[indexPath.row];
  if (activity->status.intValue() == 2) return;  // being deleted
  pushNamed(kDetailScreen, base::Value::dictionary({{"activity", base::Value(std::static_pointer_cast<base::Object>(activity))}}));
}

// ---- paging --------------------------------------------------------------------------------

void ActiveListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more activity", __LINE__);
  const std::string last = activityArr_.empty() ? std::string() : activityArr_.back()->time.description();
  // A page is asked for only when a first page has succeeded, a last row supplies a time for
  // "before", and no ended activity has been seen.
  if (!isFirstRequest() && !last.empty() && !isAllOutTime_) {
    sendMessage(kTaskMsgActivityListMore, base::Value(ApiURL::user("/campus/activity/%@/%@?before=%@&limit=30",
                                                                   {schoolGroupId_, activityType_, last})));
    return;
  }
  // With nothing to ask for, no reply will come to stop the footer, so it is stopped after a short
  // delay. The controller is passed weakly and the wait does not keep it alive.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kNoMorePageDelay, [this] { stopLoading(); });
}

// Anything but an array gives an empty array. *sawEnded is only ever set to true, so the caller
// starts it at false; it may be null.
base::Value ActiveListController::runningActivities(const base::Value& list, long long nowSeconds, bool* sawEnded) {
  base::Value kept = base::Value::array();
  if (list.isArray()) {
    for (const base::Value& activity : *list.arrayRef()) {
      const base::Value end = activity["end_time"];
      // end_time is in milliseconds and is floored to seconds: 5999 becomes 5, so it is kept at
      // nowSeconds 5 and dropped at 6. An activity without an end time is kept.
      if (end.isPresent() && static_cast<long long>(std::floor(end.doubleValue() / 1000.0)) < nowSeconds) {
        if (sawEnded) *sawEnded = true;
        continue;
      }
      kept.append(activity);
    }
  }
  return kept;
}

void ActiveListController::takeFollowingPage(int result, const base::Value& arg) {
  std::string tip;
  if (result != 0) {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
    tip = "数据请求失败！";
  } else {
    bool sawEnded = false;
    const auto now = static_cast<long long>(std::floor(base::Clock::now()));
    const base::Value kept = runningActivities(arg["infoes"]["infoes"], now, &sawEnded);
    // Set even when some rows survive. A page of 30 with 2 ended ones saves 28 and is still the
    // last; an empty page leaves the flag alone, so the next pull asks again.
    if (sawEnded) isAllOutTime_ = true;
    if (kept.count() == 0) {
      TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
      tip = "没有更新数据";
    } else {
      tip = "更新" + std::to_string(kept.count()) + "条新数据";
      // Only the filtered array goes to the store. The new rows appear later, when the save's
      // result triggers readStored; the reload at the end of this method still shows the old ones.
      sendMessage(kTaskMsgSaveMoreActivitiesOfKind, kept);
    }
  }
  lastTip_ = tip;
  addTipsView(view(), tip);
  stopLoading();
  if (auto table = loadMoreTableView()) table->reloadData();
}

// Builds new DMActivity objects on every read, so an object handed to a detail screen earlier is
// no longer the one in the list. A reply that is not an array empties the list.
void ActiveListController::takeStoredRows(const base::Value& rows) {
  activityArr_.clear();
  if (rows.isArray()) {
    for (const base::Value& row : *rows.arrayRef()) {
      auto activity = base::make<DMActivity>();
      activity->convertFromDBDic(row);
      activityArr_.push_back(activity);
    }
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

void ActiveListController::takeJoinOrQuit(int type, const base::Value& arg) {
  // The row is the reply's activity, wherever it stands now: the list may have been rebuilt
  // since the row was opened.
  const std::string id = activeListReplyActivityId(arg);
  if (id.empty()) return;
  for (const auto& activity : activityArr_) {
    if (activity->activityId.description() != id) continue;
    // A negative stored count is read as 0, so a join makes -3 into 1, and a quit at 0 stays at 0.
    // The result is written back as text.
    const long long count = std::max<long long>(0, activity->userSum.integerValue());
    const long long next = type == kTaskMsgJoinActivity ? count + 1 : std::max<long long>(0, count - 1);
    activity->userSum = base::Value(std::to_string(next));
    return;
  }
}

bool ActiveListController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgActivityListFirst:
      // A failed first page leaves the stored rows on screen and isFirstRequest() unchanged, which
      // keeps load-more from asking for a page after one that never came.
      if (result != 0) return false;
      setIsFirstRequest(false);
      sendMessage(kTaskMsgSaveActivitiesOfKind, arg);
      return true;
    case kTaskMsgActivityListMore:
      takeFollowingPage(result, arg);
      return true;
    case kTaskMsgSaveActivitiesOfKind:
    case kTaskMsgSaveMoreActivitiesOfKind:
    case kTaskMsgActivityStored:
    case kTaskMsgActivityDeleted:
      // These results only signal that the store may have changed; their payload is ignored and
      // the whole list is read afresh.
      readStored();
      return false;
    case kTaskMsgReadActivitiesOfKind:
      takeStoredRows(arg);
      return true;
    case kTaskMsgJoinActivity:
    case kTaskMsgQuitActivity:
      if (result == 0) takeJoinOrQuit(type, arg);
      return false;
    default:
      return false;
  }
}
