/*
 * Lists an event's stations in a table, page by page, and hands a picked one to the delegate.
 * Setting the activity clears the list and requests the first page; replies are folded into
 * stations and a paging mark, which the footer's next request sends back. stationArr_ feeds the
 * table and beforeTime_ decides whether more can be asked for, so the two must change together.
 * Replies may come before the table exists, and the list is then shown once the view appears.
 */
#include "UI/Activity/Controllers/MajorActivityStationController.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(MajorActivityStationController, TabrinContainerController)

namespace {

constexpr const char* kStationCellIdentifier = "groupCell";

}  // namespace

MajorActivityStationController::MajorActivityStationController() = default;
MajorActivityStationController::~MajorActivityStationController() = default;

// Turns a reply into a page without touching the screen's state. hasEntries is about the raw
// reply, not the filtered list: two entries that are both disabled give hasEntries true and no
// stations.
MajorActivityStationController::StationPage MajorActivityStationController::foldStationsReply(
    const base::Value& reply, const std::string& eventType) {
  StationPage page;
  const base::Value infoes = reply["infoes"];
  // Read before the early return, so a page without entries still passes its mark on.
  page.before = infoes["before"].stringValue();
  const base::Value entries = infoes["infoes"];
  if (!entries.isArray() || entries.count() == 0) return page;
  page.hasEntries = true;
  entries.forEachItem([&](const base::Value& entry) {
    if (!entry.isDictionary() || entry["disabled"].isTrueText()) return;
    // A school-only station belongs to its own event type's list alone, whichever page brings it.
    if (entry["only_school"].isTrueText() && entry["type"].stringValue() != eventType) return;
    auto station = base::make<DMActivity>();
    station->convertFromServerDictionary(entry);
    page.stations.push_back(std::move(station));
  });
  return page;
}

// The old list and mark go first, so stations of two events never mix and paging cannot go on from
// the former event's mark. The activity must be stored before the request, which reads its type.
void MajorActivityStationController::initWithMajorActivityInfo(std::shared_ptr<DMActivity> activity) {
  stationArr_.clear();
  beforeTime_.clear();
  activityInfo_ = std::move(activity);
  requestActivityStationList();
}

void MajorActivityStationController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithMajorActivityInfo(activity);
}

void MajorActivityStationController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  // A left item that is already set is kept; the back button is just the default.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MajorActivityStationController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<MajorActivityStationController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  // The table gets weak references to the screen, which itself holds the table, so the two do not
  // keep each other alive.
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  // From here on reloadTable has a table to work with; before this, replies only fill stationArr_.
  setLoadMoreTableView(table);
}

void MajorActivityStationController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // A reply that came before the view existed shows now.
  reloadTable();
}

std::string MajorActivityStationController::eventType() const {
  return activityInfo_ ? activityInfo_->type.stringValue() : std::string();
}

std::string MajorActivityStationController::schoolGroupId() {
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

void MajorActivityStationController::requestActivityStationList() {
  // School group 77 and type 3 give "/campus/activity/77/3?after=1&limit=50".
  sendMessage(kTaskMsgEventStationsFirst,
              base::Value(ApiURL::user("/campus/activity/%@/%@?after=1&limit=%@",
                                       {schoolGroupId(), eventType(), std::to_string(kFirstPageLimit)})));
}

void MajorActivityStationController::requestSearchGroupData() {
  // With nothing listed or no mark there is no page to ask for, and so no reply that would end the
  // footer's loading state. It is ended after kNothingToLoadDelay, one second, instead. The weak
  // reference keeps the wait from holding the screen alive.
  if (stationArr_.empty() || beforeTime_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kNothingToLoadDelay,
                                                [this] { loadMoreDataToTable(); });
    return;
  }
  // A mark of "1500" asks for "?before=1500&limit=30", with the same group and type as the first
  // page.
  sendMessage(kTaskMsgEventStationsMore,
              base::Value(ApiURL::user("/campus/activity/%@/%@?before=%@&limit=%@",
                                       {schoolGroupId(), eventType(), beforeTime_, std::to_string(kNextPageLimit)})));
}

void MajorActivityStationController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  requestSearchGroupData();
}

void MajorActivityStationController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

// Ends a load-more round, with or without new rows. The table is reloaded first, so the footer is
// reset against a table that already has them.
void MajorActivityStationController::loadMoreDataToTable() {
  reloadTable();
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

bool MajorActivityStationController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgEventStationsFirst: {
      // A failed first page leaves the list and the mark as they were.
      if (result != 0) {
        TabrinToast::show(kFailureToast, true);
        return false;
      }
      StationPage page = foldStationsReply(arg, eventType());
      // The mark is replaced even when the page is empty; an empty mark makes the next load-more
      // stop without a request.
      beforeTime_ = page.before;
      // An empty page keeps what is listed.
      if (page.hasEntries) {
        // The first page replaces the list rather than adding to it, so asking for it again does
        // not list stations twice.
        stationArr_ = std::move(page.stations);
        reloadTable();
      }
      return false;
    }
    case kTaskMsgEventStationsMore: {
      if (result != 0) {
        TabrinToast::show(kFailureToast, true);
      } else {
        StationPage page = foldStationsReply(arg, eventType());
        beforeTime_ = page.before;
        // Later pages are added at the end, in the order the server sent them.
        stationArr_.insert(stationArr_.end(), page.stations.begin(), page.stations.end());
      }
      // Runs after failure too, otherwise the footer would go on showing that it is loading.
      loadMoreDataToTable();
      return false;
    }
    // Sent once the picked station has been taken over. A result other than 0 leaves the screen
    // open.
    case kTaskMsgMajorActivityStationChanged: {
      // Only this screen closes: a screen pushed over it stays.
      auto nav = navigationController();
      if (result == 0 && nav && nav->topViewController().get() == this) nav->popViewControllerAnimated(true);
      return true;
    }
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

std::size_t MajorActivityStationController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return stationArr_.size();
}

// Builds the row's views anew on each call, for new and reused cells alike.
std::shared_ptr<ui::TableViewCell> MajorActivityStationController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kStationCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kStationCellIdentifier);
  // A reused cell still carries its former label and arrow, which would show through the new ones.
  // The loop walks a copy because each removal changes the cell's own list.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(cell->contentView().subviews())) sub->removeFromSuperview();
  const double width = tableView.bounds().width();
  // Laid out for 320 points; the label and the arrow keep their distance from the right edge.
  auto label = ui::Label::create(gfx::Rect(15, 5, width - 70, 40));
  label->setFont(gfx::Font::systemFont(14));
  label->setTextColor(gfx::Color::darkGray());
  label->setBackgroundColor(gfx::Color::clear());
  // The list may have shrunk since the table last counted its rows; such a row keeps an empty
  // label.
  if (indexPath.row < stationArr_.size()) label->setText(stationArr_[indexPath.row]->address.stringValue());
  cell->contentView().addSubview(label);
  auto arrow = ui::ImageView::create(gfx::Image::named("setting_arrow_image"));
  // Centred in the row: (50 - 18) / 2 puts the arrow at y 16.
  arrow->setFrame(gfx::Rect(width - 60, (kRowHeight - 18) / 2, 12.6, 18));
  arrow->setBackgroundColor(gfx::Color::clear());
  arrow->setUserInteractionEnabled(true);
  cell->contentView().addSubview(arrow);
  auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
  selected->setFrame(gfx::Rect(0, 0, width, kRowHeight));
  selected->setBackgroundColor(gfx::Color::clear());
  cell->setSelectedBackgroundView(selected);
  return cell;
}

// The cell's arrow and selected background are laid out from the same constant, so a new row
// height is changed there and not here.
double MajorActivityStationController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void MajorActivityStationController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselected first, so the highlight goes even when the row is out of range or no delegate is
  // left.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= stationArr_.size()) return;
  // The screen stays until the hub has taken the station (700267).
  if (auto receiver = m_delegate_.lock()) receiver->refreshMajorActivityViewWithData(stationArr_[indexPath.row]);
}
