/*
 * Shows topics in a table whose rows come from stored data and not directly from the server's
 * replies. A list reply updates only cursors, the update time, the marks and the toasts; when the
 * stored rows change, the page queries them again and replaces subjectArr_ with the answer. The
 * "after" cursor is saved with the current user's data and serves the count of new topics, while
 * beforeTime_ lives in the page and leads to older ones. refreshing() doubles as the pull header's
 * loading flag, and pullTableIsLoadingMore_ belongs to the footer. Deleting takes two steps: a
 * long press sets deleteTarget_, and the menu's action uses it up.
 */
#include "UI/Main/Controller/HomeTopicController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Home/SubPageChildDelegate.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/View/HomeSubjectCell.h"
#include "UI/Main/View/PullViewScrollRelay.h"

BASE_REGISTER_CLASS(HomeTopicController, SubPageChildController)

namespace {

// handleListReply saves the cursor under this key and savedAfter reads it back, so both must use
// the same one.
constexpr const char* kTopicAfterKey = "homepageTopic";
// The data type of topics in the count request.
constexpr const char* kTopicDataType = "8";
// canPerformAction and performAction both compare with this name, so the action offered is also
// the one carried out.
constexpr const char* kDeleteAction = "delete:";

// Falls back to "1" when the user has no saved cursor, the same value the first-page request
// sends.
std::string savedAfter() {
  const base::Value saved = CampusSingleton::sharedInstance()->currentUserDataForKey(kTopicAfterKey);
  return saved.isPresent() ? saved.stringValue() : std::string("1");
}

}  // namespace

HomeTopicController::HomeTopicController() : lastUpdateDate_(base::Clock::now()) {}
HomeTopicController::~HomeTopicController() = default;

// Needs a shared_ptr that already owns the controller, so it is of no use in the constructor.
std::shared_ptr<HomeTopicController> HomeTopicController::self() {
  return std::static_pointer_cast<HomeTopicController>(shared_from_this());
}

void HomeTopicController::didInit() {
  SubPageChildController::didInit();
  StandInScreen::registerStandIns();
}

// ---- view ------------------------------------------------------------------------------------

void HomeTopicController::viewDidLoad() {
  SubPageChildController::viewDidLoad();
  auto me = self();
  const gfx::Rect bounds = view()->bounds();
  // Leaves 12 points free on each side: in a view 320 wide the table starts at x = 12 and is 296
  // wide.
  loadMoreTableView_ = LoadMoreFooteredView::create(gfx::Rect(12, 0, bounds.width() - 24, bounds.height()),
                                                    ui::TableViewStyle::Plain);
  auto& table = *loadMoreTableView_;
  table.setBackgroundColor(gfx::Color::clear());
  table.fixLoadMoreFooter();
  // Content may draw beyond the narrowed table, into the side margins.
  table.setClipsToBounds(false);
  table.styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table.setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table.setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table.setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  view()->addSubview(loadMoreTableView_);
  // An empty placeholder until updateWithTopMargin puts a header of the right height in its place.
  auto header = ui::View::create(gfx::Rect());
  header->setBackgroundColor(gfx::Color::clear());
  table.setTableHeaderView(header);
  auto background = ui::View::create(table.bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table.setBackgroundView(background);
  if (!refreshHeaderView_) {
    const double h = table.bounds().height();
    // Placed above the first row, as tall as the table itself, so that it shows only when the list
    // is pulled down past its top.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, table.bounds().width(), h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    // The base view's setter is called by its qualified name, which passes by any
    // setBackgroundColor of the header's own class.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    table.addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  requestTopicDataFromServer();
  // What is stored shows at once.
  Global::sendMessage(kTaskMsgTopicRows, base::Value());
}

void HomeTopicController::viewWillAppear(bool animated) {
  SubPageChildController::viewWillAppear(animated);
  reloadTableData();
}

void HomeTopicController::viewDidAppear(bool animated) {
  SubPageChildController::viewDidAppear(animated);
  // The mark comes from handleCount. It stays until a first-page reply or a later count clears it,
  // and without it an appearance sends no request to the server.
  if (hasUpdateCount()) requestTopicDataFromServer();
}

// Keeps the width the table would have in the old view and centres it in the new one. Going from a
// view 320 wide to one of 400, inner is 296 and the table starts at x = 52.
void HomeTopicController::viewDidLoadWithMaxSize(double width, double height) {
  loadViewIfNeeded();
  // Read before setFrame below, which would otherwise replace the old width it is derived from.
  const double inner = view()->frame().width() - 24;
  view()->setFrame(gfx::Rect(0, 0, width, height));
  view()->setClipsToBounds(true);
  loadMoreTableView_->setFrame(gfx::Rect((width - inner) / 2, 0, inner, height));
}

ui::ScrollView* HomeTopicController::subPageScrollView() {
  // The table exists only after viewDidLoad, so the view is loaded first if the home asks early.
  loadViewIfNeeded();
  return loadMoreTableView_.get();
}

// The margin is a clear table header of that height, so the rows begin below it yet can scroll up
// through the space. Each call replaces the previous header.
void HomeTopicController::updateWithTopMargin(double topMargin) {
  loadViewIfNeeded();
  auto header = ui::View::create(gfx::Rect(0, 0, ui::Screen::mainScreen().bounds().width(), topMargin));
  header->setBackgroundColor(gfx::Color::clear());
  loadMoreTableView_->setTableHeaderView(header);
}

void HomeTopicController::reloadTableData() {
  if (loadMoreTableView_) loadMoreTableView_->reloadData();
}

// ---- requests --------------------------------------------------------------------------------

void HomeTopicController::requestTopicDataFromServer() {
  // Asks from after=1 for the newest 20 every time; the saved cursor is used for counting only.
  Global::sendMessage(kTaskMsgFeedFirstPage, base::Value(ApiURL::user("/campus/myspace/15/home?after=1&limit=20")));
  setRefreshing(true);
}

// A page already marked sends no further count, as the answer could only confirm the mark.
// Otherwise the two placeholders are filled in order: with nothing saved the path ends in
// homepage/8/count?after=1.
void HomeTopicController::requestUpdateData() {
  const std::string after = savedAfter();
  if (hasUpdateCount()) {
    TLOG_TRACE("<TRACE>(%d): requestUpdateData -----> afterTime is nil <-----", __LINE__);
    return;
  }
  Global::sendMessage(kTaskMsgNewTopicCount,
                      base::Value(ApiURL::user("/campus/myspace/homepage/%@/count?after=%@", {kTopicDataType, after})));
}

bool HomeTopicController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgFeedFirstPage:
    case kTaskMsgFeedNextPage:
      handleListReply(type, result, arg);
      break;
    case kTaskMsgTopicRowsChanged:
      // The change notice brings no rows that are used here; it only leads to a new query,
      // answered in the next case.
      Global::sendMessage(kTaskMsgTopicRows, base::Value());
      break;
    case kTaskMsgTopicRows:
      // The query goes out under this same type with an empty value, so only an array counts as an
      // answer. Anything else leaves the rows shown untouched.
      if (!arg.isArray()) break;
      subjectArr_ = DMTopic::convertFromDBDicArr(arg);
      reloadTableData();
      // The footer is released after the reload, when the new rows are already in the table.
      if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
      break;
    case kTaskMsgDeleteTopic:
      // Only a failure is reported. On success no row is removed here: subjectArr_ changes only
      // with the next answer to the rows query.
      if (result != 0) ResourceHandler::showToast("删除失败!");
      break;
    case kTaskMsgNewTopicCount:
      handleCount(result, arg);
      break;
    case kTaskMsgMainPageRefresh:
      requestUpdateData();
      break;
    default:
      break;
  }
  // Nothing is claimed: the root stores the lists and older screens see every result.
  return false;
}

void HomeTopicController::handleListReply(int type, int result, const base::Value& reply) {
  // Any first-page reply takes the mark off, whatever its result; a later count can set it again.
  if (type == kTaskMsgFeedFirstPage) setHasUpdateCount(false);
  const base::Value page = reply["homePage"];
  if (result == 0 && page.isDictionary()) {
    // Without a "before" cursor the old one is kept. For an older page its absence means the end
    // of the list, which the user is told; for a first page it passes silently.
    if (page["before"].isPresent()) {
      beforeTime_ = page["before"].stringValue();
    } else if (type == kTaskMsgFeedNextPage) {
      ResourceHandler::showToast("亲,没有更多数据啦!");
    }
    if (page["after"].isPresent()) CampusSingleton::sharedInstance()->saveCurrentUserData(page["after"], kTopicAfterKey);
    // The cursor doubles as the update time while a refresh is running. It is taken as
    // milliseconds and stored as seconds, so 1400000000000 becomes 1400000000. A value of 0 or
    // less leaves the old time in place.
    if (refreshing() && page["after"].isPresent()) {
      const double millis = page["after"].doubleValue();
      if (millis > 0) {
        lastUpdateDate_ = millis / 1000;
      } else {
        TLOG_WARN("warning! -----> date is nil! <-----");
      }
    }
  }
  // Results 1 and -1 share one message, every other nonzero result gets the second, and 0 shows
  // neither.
  if (result == 1 || result == -1) {
    ResourceHandler::showToast("网络错误,请稍后再试!");
  } else if (result != 0) {
    ResourceHandler::showToast("网络异常,请稍后再试!");
  }
  // Reached on success and failure alike, so a failed request also ends the refresh. The call with
  // delay 0 leaves refreshing() true until this reply has been handled.
  if (refreshing()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
  }
}

// A failed count clears the mark. Of the successful ones, 3 sets it, 0 clears it, and a negative
// number leaves it as it is.
void HomeTopicController::handleCount(int result, const base::Value& reply) {
  if (result != 0) {
    setHasUpdateCount(false);
    return;
  }
  const int count = reply["response"].intValue();
  if (count > 0) {
    setHasUpdateCount(true);
  } else if (count == 0) {
    setHasUpdateCount(false);
  }
}

void HomeTopicController::doneLoadingTableViewData() {
  // Comes before the call to the header, whose loading question is answered from this very state.
  setRefreshing(false);
  if (refreshHeaderView_ && loadMoreTableView_) {
    refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView_);
  }
}

// Two checks come before the editor opens. A guest gets no further than a message carrying this
// page to the controllers, and a true result from bindMobileIfNeeded ends the call as well.
void HomeTopicController::publishTopic() {
  auto session = CampusSingleton::sharedInstance();
  if (session->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  if (CampusSingleton::bindMobileIfNeeded()) return;
  HomeFeedItemOpener(navigationController(), nullptr)
      .open("WriteTopicController", base::Value::dictionary({{"title", base::Value("话题投稿")}}));
}

// ---- table -----------------------------------------------------------------------------------

std::size_t HomeTopicController::numberOfRowsInSection(ui::TableView&, std::size_t) { return subjectArr_.size(); }

double HomeTopicController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A row past the end gets height 0 here and an unfilled cell below, so a row number that no
  // longer fits the list never reads outside subjectArr_.
  if (indexPath.row >= subjectArr_.size()) return 0;
  return HomeSubjectCell::cellHeightForSubject(subjectArr_[indexPath.row], tableView.bounds().width());
}

std::shared_ptr<ui::TableViewCell> HomeTopicController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<HomeSubjectCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<HomeSubjectCell>(std::string(kCellIdentifier));
    auto selected = ui::View::create(cell->bounds());
    selected->setBackgroundColor(gfx::Color::fromRGB255(215, 234, 239));
    cell->setSelectedBackgroundView(selected);
    // The table holds the cell and the page holds the table, so a strong pointer in the
    // recognizer's handler would close a cycle.
    std::weak_ptr<HomeTopicController> weakSelf = self();
    // Added only when a cell is created. A recycled cell still has its recognizer, and adding one
    // on every pass would pile them up.
    auto press = base::make<ui::LongPressGestureRecognizer>();
    press->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer& recognizer) {
      if (auto page = weakSelf.lock()) page->longPress(recognizer);
    });
    cell->addGestureRecognizer(press);
  }
  // Renewed for recycled cells too, which still carry their former row.
  cell->setTag(static_cast<int>(indexPath.row));
  if (indexPath.row < subjectArr_.size()) cell->updateWithSubject(subjectArr_[indexPath.row]);
  return cell;
}

// In a table 296 wide the band runs from x = 5 to 291, the button from 176 to 296, and the line
// lies at y = 24, directly below the button.
std::shared_ptr<ui::View> HomeTopicController::viewForHeaderInSection(ui::TableView& tableView, std::size_t) {
  const double width = tableView.bounds().width();
  auto header = ui::View::create(gfx::Rect(0, 0, width, kSectionHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto band = ui::View::create(gfx::Rect(5, 0, width - 10, kSectionHeaderHeight));
  band->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  header->addSubview(band);
  const gfx::Color blue = gfx::Color::fromRGB255(58, 113, 162);  // reads at 4.5:1 on the band
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(width - 120, 0, 120, 24));
  button->setImage(gfx::Image::named("homepage_topic_contribution"), ui::kControlStateNormal);
  button->setTitle("话题投稿", ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(14));
  button->setTitleColor(blue, ui::kControlStateNormal);
  // Weak for the same reason as in the cells: the page owns the table that shows this header.
  std::weak_ptr<HomeTopicController> weakSelf = self();
  button->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->publishTopic();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(button);
  auto line = ui::View::create(gfx::Rect(5, 24, width - 10, 1));
  line->setBackgroundColor(gfx::Color::fromRGB255(111, 168, 211));
  header->addSubview(line);
  return header;
}

void HomeTopicController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the range check, so that the selection fades even if the row has no topic.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= subjectArr_.size()) return;
  HomeFeedItemOpener(navigationController(), nullptr).openPost(subjectArr_[indexPath.row]);
}

void HomeTopicController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  SubPageChildController::scrollViewDidScroll(scrollView);
  // Other scroll views end with the base class; only the page's own table moves the header and
  // footer.
  if (loadMoreTableView_ && &scrollView == loadMoreTableView_.get()) {
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), loadMoreTableView_->loadMoreFooter().get());
  }
}

void HomeTopicController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreTableView_ && &scrollView == loadMoreTableView_.get()) {
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), loadMoreTableView_->loadMoreFooter().get());
  }
}

// ---- pull header and footer --------------------------------------------------------------------

void HomeTopicController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Set before the home is asked, so the header counts as loading from the moment of the pull.
  setRefreshing(true);
  // The home refreshes the page shown, which comes back to refreshPageData.
  if (SubPageChildDelegate* home = delegate()) home->refresh();
}

bool HomeTopicController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  // The same state is set by requestTopicDataFromServer, so the header also counts a request made
  // without a pull as loading.
  return refreshing();
}

std::optional<double> HomeTopicController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  // The time of construction stands until a refresh brings a newer one; the clock is asked only
  // for a stored value of 0 or less.
  return lastUpdateDate_ > 0 ? lastUpdateDate_ : base::Clock::now();
}

void HomeTopicController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Written directly and not through the setter, which would start the footer's animation,
  // although the footer itself made this call.
  pullTableIsLoadingMore_ = true;
  // With a cursor, the answer to the rows query releases the footer. Without one nothing is
  // requested, and the delayed call releases it.
  if (beforeTime_) {
    Global::sendMessage(kTaskMsgFeedNextPage,
                        base::Value(ApiURL::user("/campus/myspace/15/home?before=%@&limit=20", {*beforeTime_})));
    return;
  }
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
}

void HomeTopicController::loadMoreDataToTable() {
  reloadTableData();
  setPullTableIsLoadingMore(false);
}

void HomeTopicController::setPullTableIsLoadingMore(bool loading) {
  // An unchanged value ends here, so the footer is not started or finished twice in a row.
  if (loading == pullTableIsLoadingMore_) return;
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

// ---- deleting one's own topic ------------------------------------------------------------------

void HomeTopicController::longPress(ui::GestureRecognizer& recognizer) {
  // A long press reports further states after it begins; acting on the first alone opens the menu
  // once per press.
  if (recognizer.state() != ui::GestureRecognizer::State::Began) return;
  auto cell = std::dynamic_pointer_cast<HomeSubjectCell>(recognizer.view() ? recognizer.view()->shared_from_this() : nullptr);
  if (!cell || !loadMoreTableView_) return;
  // The table is asked where the cell is now, and the row is still checked against the list, which
  // may have changed.
  const auto path = loadMoreTableView_->indexPathForCell(cell.get());
  if (!path || path->row >= subjectArr_.size()) return;
  selectRow_ = static_cast<std::int32_t>(path->row);
  // Cleared before the ownership test, so that a press on someone else's topic cannot leave an
  // earlier target ready for deletion.
  deleteTarget_.reset();
  auto topic = subjectArr_[path->row];
  if (topic->publisher != CampusSingleton::sharedInstance()->currentUserID()) return;
  deleteTarget_ = topic;
  // The menu looks for its actions from the first responder onwards, so the cell has to become
  // that before the menu is shown.
  cell->becomeFirstResponder();
  auto& menu = ui::EditMenu::shared();
  const gfx::Rect bounds = cell->bounds();
  // Points the menu at a strip 6 high across the middle of the cell: for a cell 100 high, y runs
  // from 47 to 53.
  menu.setTargetRect(gfx::Rect(0, bounds.height() / 2 - 3, bounds.width(), 6), cell.get());
  // The menu is shared, so custom items set elsewhere are cleared first.
  menu.setMenuItems({});
  menu.setMenuVisible(true, true);
}

// Offers deletion and nothing else, and only while a long press on the user's own topic has left a
// target.
bool HomeTopicController::canPerformAction(const std::string& action) {
  return action == kDeleteAction && deleteTarget_ != nullptr;
}

void HomeTopicController::performAction(const std::string& action) {
  if (action == kDeleteAction) deleteTopic();
}

void HomeTopicController::deleteTopic() {
  // The target is taken out before any check, so a second action without a new long press finds
  // none and does nothing.
  auto target = std::move(deleteTarget_);
  deleteTarget_.reset();
  if (!target) return;
  // The topic must still be listed and still be the user's own.
  bool listed = false;
  // Compared by messageId and not by pointer, because each rows answer rebuilds subjectArr_ from
  // the stored data and may hold the same topic in a new object.
  for (const auto& topic : subjectArr_) listed = listed || topic->messageId == target->messageId;
  if (!listed || target->publisher != CampusSingleton::sharedInstance()->currentUserID()) return;
  // Only the request is sent here; a failure comes back to handleMessage and shows a toast.
  Global::sendMessage(kTaskMsgDeleteTopic, base::Value(target->messageId));
}
