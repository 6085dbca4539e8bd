/*
 * Shows a group's stored posts in a table and keeps that table in step with the store.
 * getDataFromDB() fills speechListArr_, and the table callbacks take rows, heights and taps from
 * it. A pull on the footer sets the loading flag and asks for older posts; their content is not
 * read from the reply here, but the later save message rebuilds the list and ends the loading. The
 * group id has to be set before viewDidLoad(), which makes the first read.
 */
#include "UI/MyClass/Controllers/ClassGroupController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/MyClass/MyGroupCell.h"
#include "UI/Space/Controllers/WriteSpaceController.h"

BASE_REGISTER_CLASS(ClassGroupController, TabrinContainerController)

ClassGroupController::ClassGroupController() = default;
ClassGroupController::~ClassGroupController() = default;

void ClassGroupController::initWithClassData(const base::Value&, const std::string& groupId) {
  groupId_ = groupId;
  // Only the id is kept and the list is emptied; rows come back with the next getDataFromDB().
  speechListArr_.clear();
}

void ClassGroupController::initWithJS(const base::Value& argument) {
  initWithClassData(base::Value(), argument["groupId"].stringValue());
}

void ClassGroupController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void ClassGroupController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ClassGroupController>(shared_from_this());
  auto container = addClearContentArea();

  titleLabel_ = addBarTitle(kTitle);

  // Read before the table is made, so the table finds its rows the first time it asks for them.
  getDataFromDB();

  tableView_ = ui::TableView::create(container->bounds(), ui::TableViewStyle::Plain);
  // The table gets weak pointers because this controller owns it; strong ones would keep both
  // alive for ever.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(tableView_->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  tableView_->setBackgroundView(background);
  // createTableViewHead() measures tableView_, so the table must already be assigned here.
  tableView_->setTableHeaderView(createTableViewHead());
  container->addSubview(tableView_);

  // Made once; placed into the table by the first save that arrives.
  const gfx::Rect t = tableView_->frame();
  // The first frame starts one table height down, below the visible area. handleMessage() moves it
  // to the end of the content.
  loadMoreView_ = LoadMoreTableFooterView::create(gfx::Rect(0, t.height(), t.width(), t.height()));
  loadMoreView_->setLoadMoreBg(nullptr);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  loadMoreView_->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  loadMoreView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  loadMoreView_->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
}

std::shared_ptr<ui::View> ClassGroupController::createTableViewHead() {
  const double width = tableView_->bounds().width();
  auto head = ui::View::create(gfx::Rect(5, 0, width - 10, 50));
  head->setBackgroundColor(gfx::Color::clear());
  // The button makes up for the narrower head: in a table 320 wide the head is 310 and the button
  // 320 again.
  writeButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 5, head->frame().width() + 10, 35));
  writeButton_->setTitle(kWriteTitle, ui::kControlStateNormal);
  writeButton_->titleLabel()->setFont(gfx::Font::systemFont(16));
  writeButton_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  writeButton_->setTitleEdgeInsets(gfx::EdgeInsets(2, 0, 0, 170));
  writeButton_->setBackgroundImage(gfx::Image::named("campus_space_publish"), ui::kControlStateNormal);
  writeButton_->setBackgroundColor(gfx::Color::clear());
  // The controller owns the button and the button keeps this handler, so a strong pointer in the
  // capture would form a cycle.
  std::weak_ptr<ClassGroupController> weakSelf = std::static_pointer_cast<ClassGroupController>(shared_from_this());
  writeButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->writeNewSpeech();
      },
      ui::kControlEventTouchUpInside);
  head->addSubview(writeButton_);
  return head;
}

void ClassGroupController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // This redraws the rows from the list in memory; the store is not read again here.
  if (tableView_) tableView_->reloadData();
}

void ClassGroupController::writeNewSpeech() {
  auto composer = base::make<WriteSpaceController>(WriteSpaceController::kGroupSpace, groupId_);
  if (auto nav = navigationController()) nav->pushViewController(composer, true);
}

void ClassGroupController::getDataFromDB() {
  // The rows below are appended, so without this clear each new read would show the posts twice.
  speechListArr_.clear();
  // The read is synchronous: the rows are the call's result, and the list is complete when this
  // method returns.
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupPosts, base::Value(groupKey()));
  rows.forEachItem([&](const base::Value& row) {
    auto post = base::make<DMGroupSpace>();
    post->convertFromGroupDBDic(row);
    speechListArr_.push_back(std::move(post));
  });
}

bool ClassGroupController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSaveClassGroupPosts:
    case kTaskMsgSaveMoreClassGroupPosts: {
      // The message's result and argument are not looked at; the store alone decides what is
      // shown.
      getDataFromDB();
      // Before the view is loaded there is neither table nor footer, so the work ends with the
      // refreshed list.
      if (!tableView_) break;
      tableView_->reloadData();
      loadMoreView_->egoRefreshScrollViewDidScroll(*tableView_);
      // Either kind of save ends a running load, not just the save of older posts.
      if (pullTableIsLoadingMore_) loadMoreDataToTable();
      // The footer is added once; later saves find it in the table and only move it.
      if (loadMoreView_->superview() != tableView_.get()) tableView_->addSubview(loadMoreView_);
      const gfx::Rect t = tableView_->frame();
      // The height is taken after reloadData(), so the footer follows the new rows: content 900
      // high puts its top at 900.
      loadMoreView_->setFrame(gfx::Rect(0, tableView_->contentSize().height, t.width(), t.height()));
      break;
    }
    case kTaskMsgGroupPostsStored:
    case kTaskMsgGroupPostsRefreshed:
      if (result != 0) break;
      getDataFromDB();
      if (tableView_) tableView_->reloadData();
      break;
    case kTaskMsgClassGroupPostsMore:
      // A failed older page brings no save: the loading ends here, with the network toast.
      if (result != 0 && pullTableIsLoadingMore_) {
        // Reached only while a load is running, so a failure at another time shows no toast. A
        // good result leaves the loading on until the save message arrives.
        loadMoreDataToTable();
        ResourceHandler::showToast(kNetworkToast, false);
      }
      break;
    default:
      break;
  }
  (void)arg;
  // False is returned for handled messages too, so the caller cannot tell from it whether the list
  // changed.
  return false;
}

void ClassGroupController::requestMoreData() {
  if (speechListArr_.empty()) {
    // Nothing to page from: the loading ends at once.
    loadMoreDataToTable();
    return;
  }
  // The list runs from newest to oldest, so its last post marks where the next page starts. With
  // posts at times 300, 200 and 100 the request says before=100.
  sendMessage(kTaskMsgClassGroupPostsMore,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/2004?before=%@&limit=30",
                                       {groupKey(), speechListArr_.back()->time()})));
}

void ClassGroupController::setPullTableIsLoadingMore(bool loading) {
  // Setting the same value again does nothing, so the footer's start and finish calls are not
  // repeated.
  if (pullTableIsLoadingMore_ == loading) return;
  pullTableIsLoadingMore_ = loading;
  // The flag is already changed at this point; without a view there is just no footer to animate.
  if (!loadMoreView_ || !tableView_) return;
  if (loading) {
    loadMoreView_->startAnimatingWithScrollView(*tableView_);
  } else {
    loadMoreView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*tableView_);
  }
}

void ClassGroupController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag must be set before the request. With an empty list requestMoreData() clears it at
  // once; in the reverse order that clear would do nothing and the flag would stay true.
  setPullTableIsLoadingMore(true);
  requestMoreData();
}

std::size_t ClassGroupController::numberOfRowsInSection(ui::TableView&, std::size_t) { return speechListArr_.size(); }

std::shared_ptr<ui::TableViewCell> ClassGroupController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MyGroupCell>(tableView.dequeueReusableCellWithIdentifier(MyGroupCell::kReuseIdentifier));
  if (!cell) cell = base::make<MyGroupCell>(MyGroupCell::kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The width is set on reused cells as well, and before updateWithData(), so the cell has the
  // table's present width when its post arrives.
  cell->setCellWidth(tableView.bounds().width());
  if (indexPath.row < speechListArr_.size()) cell->updateWithData(speechListArr_[indexPath.row]);
  return cell;
}

double ClassGroupController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= speechListArr_.size()) return 0;
  // The extra 10 is added to the measured post: one that needs 80 gets a row of 90.
  return MyGroupCell::cellHeightForData(*speechListArr_[indexPath.row], kMaxWidth) + 10;
}

void ClassGroupController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // A tap on a row that the list no longer holds is ignored instead of reading past its end.
  if (indexPath.row >= speechListArr_.size()) return;
  auto browser = base::make<PostBrowserController>();
  browser->initWithMessageData(base::Value(speechListArr_[indexPath.row]));
  if (auto nav = navigationController()) nav->pushViewController(browser, true);
}

void ClassGroupController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The footer is not a delegate of the table, so it learns of scrolling only through this call
  // and the one at the end of a drag.
  if (loadMoreView_) loadMoreView_->egoRefreshScrollViewDidScroll(scrollView);
}

void ClassGroupController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreView_) loadMoreView_->egoRefreshScrollViewDidEndDragging(scrollView);
}
