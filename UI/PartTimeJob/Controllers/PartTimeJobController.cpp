/*
 * Turns page replies into table rows by way of the database: handleMessage stores a page, the
 * save's message starts a read, and the rows read replace jobArr_, from which the table callbacks
 * draw. infoTag_ names the city for addresses, saves and reads, so it has to change before a
 * request is built. responsed_ and newSearch_ carry the request's state to updateViews, which
 * picks the footer text and the scroll position from them. Requests go out in didInit, ahead of
 * the view, so updateViews does nothing until the table exists.
 */
#include "UI/PartTimeJob/Controllers/PartTimeJobController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PartTimeJob/Controllers/PartTimeJobDetailController.h"
#include "UI/PartTimeJob/Views/PartTimeJobCell.h"

BASE_REGISTER_CLASS(PartTimeJobController, TabrinContainerController)

namespace {

// The number of offers in a page reply; 0 when it has no list.
std::size_t jobOffersIn(const base::Value& reply) {
  const base::Value news = reply.valueForKeyPath("newsWrap.news");
  return news.isArray() ? news.count() : 0;
}

}  // namespace

PartTimeJobController::PartTimeJobController() = default;
PartTimeJobController::~PartTimeJobController() = default;

void PartTimeJobController::didInit() {
  TabrinContainerController::didInit();
  sendMessage(kTaskMsgReadJobsOfCity, base::Value(infoTag_));
  requestResult();
}

std::string PartTimeJobController::firstPageURL() const {
  return ApiURL::user("/information?type=35&tag=%@&from=0&limit=20&version=1", {infoTag_});
}

// The last record in jobArr_ is the cursor, so this relies on the rows being kept in the order
// they were read. With a last info_id of "812" the address carries from=812&to=down.
std::string PartTimeJobController::olderPageURL() const {
  const std::string from = jobArr_.empty() ? std::string() : jobArr_.back()->info_id;
  return ApiURL::user("/information?type=35&tag=%@&from=%@&to=%@&limit=20&version=1", {infoTag_, from, "down"});
}

// firstURL_ is set before the message goes out, since handleMessage compares the reply with it. A
// second call overwrites it, and a late reply to the first call no longer matches.
void PartTimeJobController::requestResult() {
  responsed_ = false;
  firstURL_ = firstPageURL();
  sendMessage(kTaskMsgPartTimeJobsFirst, base::Value(firstURL_));
}

// The page itself does not go into the table by city unaided: "tag" is added on a copy, and the
// const reply stays as it came.
void PartTimeJobController::saveRequestedData(const base::Value& reply) {
  base::Value copy = reply.copy();
  copy.set("tag", base::Value(infoTag_));
  sendMessage(kTaskMsgSaveJobList, copy);
}

void PartTimeJobController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void PartTimeJobController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The search bar takes its delegate as a weak pointer, so the controller must already be held by
  // a shared_ptr here; a constructor would be too early for this.
  auto self = std::static_pointer_cast<PartTimeJobController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();

  jobSearchBar_ = ui::SearchBar::create(gfx::Rect(area.minX(), area.minY(), area.width(), kSearchBarHeight));
  jobSearchBar_->setPlaceholder(kPlaceholder);
  jobSearchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  // The panel shows through the bar.
  if (ui::View* background = ViewAdditions::subviewOfClass(*jobSearchBar_, ui::SearchBarBackground::staticClass()))
    background->removeFromSuperview();
  contentView()->addSubview(jobSearchBar_);

  tableView_ = LoadMoreFooteredView::create(gfx::Rect(area.minX(), area.minY() + kSearchBarHeight, area.width(),
                                                      area.height() - kSearchBarHeight));
  tableView_->setUpAsPageList(self);
  // Offers of several lines read better with a rule between them.
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  contentView()->addSubview(tableView_);
  setLoadMoreTableView(tableView_);
  // Rows may have been read before the table existed, when updateViews returned early. This call
  // draws them, or puts up the footer if there are none.
  updateViews();
}

bool PartTimeJobController::answers(const base::Value& reply, const std::string& sent) {
  const base::Value asked = reply[UpLoadResource::kKeyRequestURL];
  return !asked.isString() || asked.string() == sent;
}

bool PartTimeJobController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgPartTimeJobsFirst:
      // A stale reply is consumed without touching responsed_, so the request still in flight
      // keeps its loading state.
      if (!answers(arg, firstURL_)) return true;
      responsed_ = true;
      if (result == 0) {
        // Cleared by a successful reply even if it holds no offers; the load-more handler refuses
        // to ask for older pages until then.
        setIsFirstRequest(false);
        if (jobOffersIn(arg) > 0) {
          saveRequestedData(arg);
          return true;
        }
      }
      updateData(base::Value());
      return true;
    case kTaskMsgSaveJobList:
      sendMessage(kTaskMsgReadJobsOfCity, base::Value(infoTag_));
      return true;
    case kTaskMsgReadJobsOfCity:
      updateData(arg);
      return true;
    // The braces give the locals their own scope; without them the jump to `default` would cross
    // their initialization and not compile. The reload at the end still draws the old jobArr_, as
    // the stored page arrives later through the save and read messages.
    case kTaskMsgPartTimeJobsOlder: {
      if (!answers(arg, olderURL_)) return true;
      std::string tip;
      const std::size_t count = jobOffersIn(arg);
      if (result != 0) {
        tip = kFailedTip;
        TLOG_TRACE("数据请求失败！");
      } else if (count == 0) {
        tip = kNothingNewTip;
        TLOG_TRACE("数据请求完毕");
      } else {
        tip = base::format(kNewItemsTip, static_cast<int>(count));
        saveRequestedData(arg);
      }
      addTipsView(view(), tip);
      stopLoading();
      if (tableView_) tableView_->reloadData();
      return true;
    }
    default:
      return false;
  }
}

// Anything but an array means there is nothing to show, and that empties the list only while a
// search is pending. If "上海" is searched and its first page fails, responsed_ and newSearch_ are
// both true: the old city's offers go and updateViews shows kNoDataText. Without a search the
// offers on screen stay. An empty array does replace the list.
void PartTimeJobController::updateData(const base::Value& rows) {
  if (!rows.isArray()) {
    if (!newSearch_) return;
    jobArr_.clear();
    updateViews();
    return;
  }
  std::vector<std::shared_ptr<DMPartTimeJob>> jobs;
  rows.forEachItem([&jobs](const base::Value& row) {
    auto job = base::make<DMPartTimeJob>();
    job->convertFromDBDic(row);
    jobs.push_back(job);
  });
  jobArr_ = std::move(jobs);
  updateViews();
}

void PartTimeJobController::updateViews() {
  if (!tableView_) return;
  // Only the first redraw after a search jumps to the top. Clearing the flag here lets later pages
  // of the same city keep the reader's position.
  if (newSearch_) {
    tableView_->setContentOffset(gfx::Point(0, 0));
    newSearch_ = false;
  }
  if (!jobArr_.empty()) {
    footerLabel_.reset();
    tableView_->setTableFooterView(nullptr);
  } else {
    footerLabel_ = ui::Label::create(gfx::Rect(0, 0, tableView_->frame().width(), kFooterHeight));
    footerLabel_->setBackgroundColor(gfx::Color::clear());
    footerLabel_->setTextAlignment(gfx::TextAlignment::Center);
    footerLabel_->setTextColor(gfx::Color::gray());
    footerLabel_->setFont(gfx::Font::systemFont(15));
    footerLabel_->setText(responsed_ ? kNoDataText : kLoadingText);
    tableView_->setTableFooterView(footerLabel_);
  }
  tableView_->reloadData();
}

void PartTimeJobController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("load more space");
  // An older page needs the id of a shown offer to start from. The footer has already been
  // triggered, so its loading state must still be ended, here after a delay. The weak pointer goes
  // along because the lambda holds a bare `this`.
  if (isFirstRequest() || jobArr_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kRefusedLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  olderURL_ = olderPageURL();
  sendMessage(kTaskMsgPartTimeJobsOlder, base::Value(olderURL_));
}

// ---- search bar ----

void PartTimeJobController::searchBarTextDidBeginEditing(ui::SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void PartTimeJobController::searchBarTextDidEndEditing(ui::SearchBar& bar) { bar.setShowsCancelButton(false, true); }

// The city changes before requestResult, which builds the address from infoTag_. An empty text is
// ignored and leaves the present city in place.
void PartTimeJobController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
  if (bar.text().empty()) return;
  infoTag_ = bar.text();
  newSearch_ = true;
  requestResult();
  bar.resignFirstResponder();
}

void PartTimeJobController::searchBarCancelButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }

// ---- table ----

std::size_t PartTimeJobController::numberOfRowsInSection(ui::TableView&, std::size_t) { return jobArr_.size(); }

std::shared_ptr<ui::TableViewCell> PartTimeJobController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  // The cast yields null both when no cell is waiting and when it is of another class; either way
  // a new one is made.
  auto cell = std::dynamic_pointer_cast<PartTimeJobCell>(
      tableView.dequeueReusableCellWithIdentifier(PartTimeJobCell::kReuseIdentifier));
  if (!cell) cell = base::make<PartTimeJobCell>(ui::TableViewCellStyle::Default, PartTimeJobCell::kReuseIdentifier);
  if (indexPath.row < jobArr_.size()) cell->updateWithData(jobArr_[indexPath.row]);
  return cell;
}

// Uses the table's current width, because the height of an offer's text depends on where its lines
// break.
double PartTimeJobController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= jobArr_.size()) return PartTimeJobCell::kMinimumHeight;
  return PartTimeJobCell::cellHeightForData(*jobArr_[indexPath.row], tableView.frame().width());
}

void PartTimeJobController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  view()->endEditing(true);
  if (indexPath.row >= jobArr_.size()) return;
  auto detail = base::make<PartTimeJobDetailController>();
  // The record is handed over before the push, so that the detail has it when its view loads. It
  // is shared: updateData may replace jobArr_ with new records while the detail keeps this one
  // alive.
  detail->initWithPartTimeJob(jobArr_[indexPath.row]);
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
