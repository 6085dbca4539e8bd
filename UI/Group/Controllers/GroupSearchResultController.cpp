/*
 * Pages through the groups of one category and shows them in a table that can be pulled for more.
 * takeTag fixes the category and sends the first request, which can happen before the view exists,
 * so code that reaches for the table checks it for null. handleMessage takes the replies that
 * carry this screen's key, appends their groups to resultList_ and moves requestIndex_ on, so that
 * the next pull asks for the page after. The table reads its rows straight from resultList_, and
 * configFooter puts the empty tip in or takes it out by whether that list is empty.
 */
#include "UI/Group/Controllers/GroupSearchResultController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/Models/GroupMemberCounts.h"
#include "UI/Group/Models/GroupSearchReply.h"
#include "UI/Group/Views/TeamItemCell.h"

BASE_REGISTER_CLASS(GroupSearchResultController, TabrinContainerController)

namespace {

constexpr const char* kCellId = "TeamItemCell";

}  // namespace

// The fraction of the second is dropped, so 1700000000.9 gives the key "1700000000". handleMessage
// compares the key as text, so it has to stay unchanged for the life of the screen.
GroupSearchResultController::GroupSearchResultController()
    : timestamp_(std::to_string(static_cast<long>(std::floor(base::Clock::now())))) {}

GroupSearchResultController::~GroupSearchResultController() = default;

std::shared_ptr<GroupSearchResultController> GroupSearchResultController::initWithGroupTag(
    std::shared_ptr<GroupTag> tag) {
  auto screen = base::make<GroupSearchResultController>();
  screen->takeTag(std::move(tag));
  return screen;
}

// Takes either form of the category. An argument that is neither leaves requested_ false, so a
// later call can still supply one.
void GroupSearchResultController::initWithJS(const base::Value& argument) {
  if (auto tag = argument.objectAs<GroupTag>()) {
    takeTag(tag);
    return;
  }
  if (!argument.isDictionary()) return;
  auto tag = base::make<GroupTag>();
  tag->convertFromDictionary(argument);
  takeTag(tag);
}

// The first category that is not null wins: later ones are ignored, since the rows and the page
// index already belong to the first. tag_ has to be set before the request, which reads the name
// from it.
void GroupSearchResultController::takeTag(std::shared_ptr<GroupTag> tag) {
  if (requested_ || !tag) return;
  tag_ = std::move(tag);
  requested_ = true;
  requestWithGroupTag();
}

void GroupSearchResultController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The title is read once, here; without a category at this point it stays empty.
  item->setTitle(tag_ ? tag_->name : std::string());
}

void GroupSearchResultController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<GroupSearchResultController>(shared_from_this());
  auto content = contentView();
  auto table = LoadMoreFooteredView::create(content->bounds());
  table->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  // Data source, delegate and footer delegate are handed over as weak pointers, so the table does
  // not keep the screen alive.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  content->addSubview(table);
  auto background = base::make<ui::View>(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  table->setBackgroundColor(clear);
  // From here on loadMoreTableView() serves the other methods, which do nothing to the table while
  // it is null.
  setLoadMoreTableView(table);
}

// Sends requestIndex_ as it stands and does not advance it; handleMessage does that after a page
// with groups. A failed page is therefore asked for again by the next pull.
void GroupSearchResultController::requestWithGroupTag() {
  if (!tag_) return;
  // The category goes to the server by its name; the search is never limited to a school.
  // "q" is form-encoded (a blank as "+"), so it is appended as it stands.
  sendMessage(kTaskMsgGroupsOfTag,
              base::Value(ApiURL::user(
                              "/enterprise/1/group/tag/search?verify=0&school_group_id=0&key=%@&index=%@&pageSize=%@",
                              {timestamp_, std::to_string(requestIndex_), std::to_string(kPageSize)}) +
                          "&q=" + StringExtends::urlencode(tag_->name)));
}

bool GroupSearchResultController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupDetailsChanged) {
    // Changed details of a group apply to rows already loaded, whatever search they came from, so
    // this branch comes before the key check. The table is redrawn only if take reports a change
    // to the list.
    if (auto changed = GroupMemberCounts::changedGroup(arg); changed && GroupMemberCounts::take(resultList_, *changed)) {
      if (auto table = loadMoreTableView()) table->reloadData();
    }
    return false;
  }
  if (type != kTaskMsgGroupsOfTag) return false;
  const GroupSearchReply page(arg);
  // The key is checked before the result, so that another screen's failure cannot stop this
  // screen's footer either.
  if (page.key() != timestamp_) return false;
  if (result == 0) {
    if (page.hasGroups()) {
      // Pages are appended in the order they arrive. With 20 groups in the first reply and 7 in
      // the second, the list grows to 20 and then 27, while the index goes from 0 to 1 to 2. An
      // empty page leaves both as they were.
      for (const auto& group : page.groups()) resultList_.push_back(group);
      if (auto table = loadMoreTableView()) table->reloadData();
      ++requestIndex_;
    } else {
      TabrinToast::show(kEmptyToast);
    }
    // Runs after the append, because the tip is chosen by whether resultList_ is empty.
    configFooter();
    if (auto table = loadMoreTableView()) table->loadMoreFooter()->setNoMoreData(page.isAll());
  }
  // Reached on failure as well, so the footer stops its loading state whatever the result was.
  if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
  return false;
}

// Brings the table's footer view in line with resultList_. The tip is recognised by its tag, so
// repeated calls neither build a second tip nor touch a footer that is something else while there
// are rows.
void GroupSearchResultController::configFooter() {
  auto table = loadMoreTableView();
  if (!table) return;
  ui::View* footer = table->tableFooterView();
  const bool tipShown = footer && footer->tag() == kTipTag;
  if (!resultList_.empty()) {
    if (tipShown) table->setTableFooterView(base::make<ui::View>(gfx::Rect(0, 0, 0, 0)));
    return;
  }
  if (tipShown) return;
  auto tip = EmptyTipView::create(gfx::Rect(0, 0, table->bounds().width(), EmptyTipView::viewHeight()));
  tip->setTag(kTipTag);
  tip->showTopLine(true);
  tip->label().setText(kTipText);
  tip->btn().setTitle(kTipButton, ui::kControlStateNormal);
  // The button belongs to a view the screen's table holds, so the handler captures the screen
  // weakly; a strong capture would form a cycle and keep the screen from being freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  tip->btn().addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<GroupSearchResultController>(weakSelf.lock())) self->actionCreate();
  }, ui::kControlEventTouchUpInside);
  table->setTableFooterView(tip);
}

void GroupSearchResultController::actionCreate() {
  GroupExtension::launchCreateGroupFromController(
      std::static_pointer_cast<ui::ViewController>(shared_from_this()), tag_);
}

// Acts only on a change of state, so the footer is started or finished once per load. The flag
// changes even without a table.
void GroupSearchResultController::setPullTableIsLoadingMore(bool loading) {
  auto table = loadMoreTableView();
  if (!pullTableIsLoadingMore_ && loading) {
    if (table) table->loadMoreFooter()->startAnimatingWithScrollView(*table);
    pullTableIsLoadingMore_ = true;
  } else if (pullTableIsLoadingMore_ && !loading) {
    if (table) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    pullTableIsLoadingMore_ = false;
  }
}

std::size_t GroupSearchResultController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return resultList_.size();
}

std::shared_ptr<ui::TableViewCell> GroupSearchResultController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell is waiting for reuse and when the cell is of another
  // type; a new one is made in either case.
  auto cell = std::dynamic_pointer_cast<TeamItemCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = base::make<TeamItemCell>(ui::TableViewCellStyle::Default, kCellId);
  if (indexPath.row < resultList_.size()) cell->updateTeamData(base::Value(resultList_[indexPath.row]));
  return cell;
}

double GroupSearchResultController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return TeamItemCell::cellHeight();
}

void GroupSearchResultController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // A tap on a row beyond the list only clears the selection.
  if (indexPath.row >= resultList_.size()) return;
  GroupExtension::launchGroup(resultList_[indexPath.row],
                              std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

// The screen is the table's delegate, so the footer learns of scrolling only if it is passed on
// here and at the end of a drag.
void GroupSearchResultController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void GroupSearchResultController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

// Without rows there is no next page to pull for, and the footer is told not to begin.
bool GroupSearchResultController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) {
  return !resultList_.empty();
}

void GroupSearchResultController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The footer animates by itself; only the field is set.
  pullTableIsLoadingMore_ = true;
  // requestIndex_ already names the next page, as handleMessage advanced it after the last one
  // that had groups. The flag set above is cleared when the reply comes.
  requestWithGroupTag();
}
