/*
 * Shows a paged list of groups under a strip of type buttons, in a table whose footer loads
 * further pages. A tap on a type or a pull on the footer ends in sendPageRequest, which notes the
 * URL; handleMessage passes a matching reply's rows to takePage. Shared state steers that step:
 * requestIndex_ is the next page to ask for, startsNewList_ makes the coming page replace the
 * rows, and pullTableIsLoadingMore_ makes it append. A new choice therefore has to call
 * beginNewList before it sends its request.
 */
#include "UI/MyGroup/Controllers/AllGroupsViewController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/Models/OrganisationListPage.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"

BASE_REGISTER_CLASS(AllGroupsViewController, BaseViewController)

namespace {

// The whole list's page `index`, thirty a page, under a fresh key.
std::string allGroupsActiveURL(int index, int pageSize) {
  // The values stand in the order of the marks in the path: key, index, limit.
  return ApiURL::user("/enterprise/1/group/active?verify=1&key=%@&index=%@&limit=%@",
                      {AllGroupsViewController::requestKey(), std::to_string(index), std::to_string(pageSize)});
}

const gfx::Color& allGroupsHighlight() {
  static const gfx::Color color = gfx::Color::fromRGB255(43, 121, 114);
  return color;
}

}  // namespace

std::string AllGroupsViewController::requestKey() {
  // The cast to a whole number keeps decimals out of the text; two calls within the same second
  // give the same key.
  return std::to_string(static_cast<long long>(std::floor(base::Clock::now())));
}

const std::vector<std::string>& AllGroupsViewController::typeNames() {
  // Entry 0 has to stay the whole list, because searchGroupByTag compares with it to choose the
  // request without a type.
  static const std::vector<std::string> names{"全部", "团组织", "学生会", "学生社团"};
  return names;
}

AllGroupsViewController::AllGroupsViewController() = default;
AllGroupsViewController::~AllGroupsViewController() = default;

void AllGroupsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<AllGroupsViewController>(shared_from_this());
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  view()->setBackgroundColor(clear);
  // The constants take 109 points off the screen height, so a 568-point screen gives a table of
  // 459.
  const double height = ui::Screen::mainScreen().bounds().height() - 20 - 133 + 44;
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, kListWidth, height));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  view()->addSubview(table);
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  table->setBackgroundColor(clear);
  loadMoreTableView_ = table;
  // This call and requestAllDataList below are virtual, so a subclass brings its own header and
  // first request; loadMoreTableView_ is set before them so that both can reach the table.
  table->setTableHeaderView(createHeadView());
  ViewAdditions::setupEmptyTableFooter(*table);
  requestAllDataList();
}

std::shared_ptr<ui::View> AllGroupsViewController::createHeadView() {
  const double width = kListWidth;
  auto header = ui::View::create(gfx::Rect(0, 0, width, 40));
  header->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
  header->setClipsToBounds(false);
  if (!typeScrollView_) {
    typeScrollView_ = ui::ScrollView::create(gfx::Rect(10, 0, width - 20, 30));
    typeScrollView_->setBackgroundColor(gfx::Color::clear());
    typeScrollView_->setUserInteractionEnabled(true);
    typeScrollView_->setScrollEnabled(true);
    typeScrollView_->setPagingEnabled(true);
    typeScrollView_->setShowsHorizontalScrollIndicator(false);
    typeScrollView_->setShowsVerticalScrollIndicator(false);
    typeScrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(
        std::static_pointer_cast<AllGroupsViewController>(shared_from_this())));
  }
  header->addSubview(typeScrollView_);
  auto line = ui::ImageView::create(gfx::Image::named("activity_break_line_image"));
  line->setFrame(gfx::Rect(0, 31, width, 2));
  line->setBackgroundColor(gfx::Color::clear());
  line->setAlpha(0.8);
  header->addSubview(line);

  const gfx::Rect strip = typeScrollView_->frame();
  // With the list 286 wide the strip has 266 points, so a button gets floor(66.5) = 66 and the
  // four start at 0, 68, 136 and 204.
  const double buttonWidth = std::floor(strip.width() / 4);
  // The page owns the buttons and the buttons own their actions, so a strong pointer in the action
  // would keep the page alive for good.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  typeButtons_.clear();
  for (std::size_t i = 0; i < typeNames().size(); ++i) {
    auto button = ui::Button::create();
    button->setFrame(gfx::Rect(static_cast<double>(i) * (buttonWidth + 2), 0, buttonWidth, strip.height()));
    button->setTitle(typeNames()[i], ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    button->setBackgroundColor(gfx::Color::clear());
    button->setTag(kTypeTagBase + static_cast<int>(i));
    button->addTarget(weakSelf, [weakSelf](ui::Control& sender) {
      auto self = std::static_pointer_cast<AllGroupsViewController>(weakSelf.lock());
      if (self) self->selectGroupType(static_cast<ui::Button&>(sender));
    }, ui::kControlEventTouchUpInside);
    // A separator sits inside the button on its left, so the last button gets none.
    if (i + 1 < typeNames().size()) {
      auto separator = ui::ImageView::create(gfx::Image::named("taotie_line_v"));
      separator->setFrame(gfx::Rect(buttonWidth - 1, 8, 2, strip.height() - 16));
      separator->setBackgroundColor(gfx::Color::clear());
      separator->setAlpha(0.6);
      button->addSubview(separator);
    }
    typeScrollView_->addSubview(button);
    typeButtons_.push_back(button);
  }
  return header;
}

ui::Button* AllGroupsViewController::typeButton(int index) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one; an
  // index outside the strip gives null.
  return index >= 0 && static_cast<std::size_t>(index) < typeButtons_.size() ? typeButtons_[index].get() : nullptr;
}

void AllGroupsViewController::selectGroupType(ui::Button& button) {
  // A tap on the type already highlighted neither reloads the list nor sets the paging back.
  if (&button == selectedLabelBtn_) return;
  // The tag carries the type's index: 7202 gives 2, which is 学生会. The range check after it
  // protects the lookup in typeNames.
  const int index = button.tag() - kTypeTagBase;
  if (index < 0 || static_cast<std::size_t>(index) >= typeNames().size()) return;
  // Even the first tap, with no type highlighted yet, asks for the tapped type: the highlight
  // then always names what the list shows.
  isDetailTag_ = true;
  // The state is reset before the request goes out, so that its reply finds startsNewList_ set and
  // replaces the rows.
  beginNewList();
  searchGroupByTag(0, kPageSize, typeNames()[index]);
  button.setTitleColor(allGroupsHighlight(), ui::kControlStateNormal);
  if (selectedLabelBtn_) selectedLabelBtn_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  // This is a plain pointer; typeButtons_ holds the owning reference to the button.
  selectedLabelBtn_ = &button;
}

void AllGroupsViewController::beginNewList() {
  // Ending the load-more through the setter also tells the footer to stop, which clearing the flag
  // alone would not do.
  setPullTableIsLoadingMore(false);
  requestIndex_ = 0;
  startsNewList_ = true;
}

void AllGroupsViewController::sendPageRequest(int type, const std::string& url) {
  sendMessage(type, base::Value(url));
  // Just one text is remembered, so an earlier request with a different URL loses its claim: its
  // reply fails the check in handleMessage.
  currentSearchUrl_ = url;
}

void AllGroupsViewController::requestAllDataList() {
  sendPageRequest(kTaskMsgGroupAllDataList, allGroupsActiveURL(requestIndex_, kPageSize));
}

void AllGroupsViewController::searchGroupByTag(int index, int pageSize, const std::string& tag) {
  // The whole list has its own path without a tag, but is sent under the type message here, so a
  // tap on any type is answered by one message.
  if (tag == typeNames()[0]) {
    sendPageRequest(kTaskMsgGroupTypeAll, allGroupsActiveURL(index, pageSize));
    return;
  }
  // The type goes inside "tag" as a query of its own, the name already form-encoded, so it is
  // joined as it stands.
  sendPageRequest(kTaskMsgGroupTypeAll, ApiURL::user("/enterprise/1/group/tag/search?verify=1&tag=") +
                                            OrganisationListPage::tagParameter(index, pageSize, tag) +
                                            "&key=" + requestKey() + "&index=" + std::to_string(index));
}

bool AllGroupsViewController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgGroupAllDataList && type != kTaskMsgGroupTypeAll) return false;
  // A failed request leaves the rows, requestIndex_ and startsNewList_ as they are, so the next
  // pull asks for the same page again.
  if (result == 0) {
    const OrganisationListPage page(arg, currentSearchUrl_);
    // A reply that is out of date leaves before the footer is touched, because the load-more in
    // progress may belong to a newer request.
    if (!page.answersLastRequest()) return false;
    takePage(page.groups());
  }
  // This has to follow takePage, which reads the flag to tell an appended page from a replacing
  // one.
  setPullTableIsLoadingMore(false);
  return false;
}

std::size_t AllGroupsViewController::takePage(const std::vector<std::shared_ptr<DMGroup>>& groups) {
  if (startsNewList_) {
    // The first page of a new choice replaces the rows, an empty one included: the rows of the
    // earlier choice never stand under the new one.
    startsNewList_ = false;
    allGroupArr_ = groups;
  } else if (groups.empty()) {
    // An empty page at the end of the list keeps the rows and skips the reload.
    return 0;
  } else if (pullTableIsLoadingMore_) {
    allGroupArr_.insert(allGroupArr_.end(), groups.begin(), groups.end());
  } else {
    // The page's very first request comes here, since viewDidLoad sends it without beginNewList.
    allGroupArr_ = groups;
  }
  if (loadMoreTableView_) loadMoreTableView_->reloadData();
  // Only a page with rows moves the index on: a first page of 30 makes it 1, a second brings 60
  // rows and makes it 2, and an empty third leaves it at 2.
  if (!groups.empty()) ++requestIndex_;
  return groups.size();
}

void AllGroupsViewController::requestMoreData() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    // A guest gets no further page: the footer runs for a second and is then ended by
    // loadMoreDataToTable. The weak pointer goes along because the lambda itself holds a bare
    // this.
    base::MainLoop::current().performAfterDelay(weak_from_this(), 1.0, [this] { loadMoreDataToTable(); });
    return;
  }
  // Without a chosen type the list shows everything, so the next page is asked for under the
  // whole-list message.
  if (!isDetailTag_ || !selectedLabelBtn_) {
    requestAllDataList();
    return;
  }
  searchGroupByTag(requestIndex_, kPageSize, typeNames()[selectedLabelBtn_->tag() - kTypeTagBase]);
}

void AllGroupsViewController::loadMoreDataToTable() {
  if (loadMoreTableView_) loadMoreTableView_->reloadData();
  setPullTableIsLoadingMore(false);
}

void AllGroupsViewController::setPullTableIsLoadingMore(bool loading) {
  auto* table = loadMoreTableView_.get();
  // The footer is told only when the state changes, so a repeated call with the same value does
  // nothing. Without a table the flag still changes.
  if (!pullTableIsLoadingMore_ && loading) {
    if (table) table->loadMoreFooter()->startAnimatingWithScrollView(*table);
    pullTableIsLoadingMore_ = true;
  } else if (pullTableIsLoadingMore_ && !loading) {
    if (table) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    pullTableIsLoadingMore_ = false;
  }
}

std::size_t AllGroupsViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return allGroupArr_.size(); }

std::shared_ptr<ui::TableViewCell> AllGroupsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<AllGroupItemCell>(
      tableView.dequeueReusableCellWithIdentifier(AllGroupItemCell::kReuseIdentifier));
  if (!cell) cell = base::make<AllGroupItemCell>(ui::TableViewCellStyle::Default, AllGroupItemCell::kReuseIdentifier);
  // A row beyond the current list leaves the cell unfilled instead of reading past the end.
  if (indexPath.row < allGroupArr_.size()) cell->updateGroupItemWithData(base::Value(allGroupArr_[indexPath.row]));
  return cell;
}

double AllGroupsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return AllGroupItemCell::kRowHeight;
}

void AllGroupsViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= allGroupArr_.size()) return;
  // The page is found by its registered name, which spares this code its header; an unknown name,
  // a class of another kind or a missing navigation controller makes the tap do nothing more.
  const base::Class* cls = base::Class::named(kOrganisationPage);
  auto nav = navigationController();
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) return;
  auto page = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!page) return;
  // The record is handed over before the push, so the page has its group before it comes on
  // screen.
  page->initWithJS(base::Value::dictionary({{"groupData", base::Value(allGroupArr_[indexPath.row])}}));
  nav->pushViewController(page, true);
}

void AllGroupsViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The type strip reports here too; only the list's scrolling moves the footer.
  if (loadMoreTableView_ && &scrollView == loadMoreTableView_.get())
    loadMoreTableView_->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void AllGroupsViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreTableView_ && &scrollView == loadMoreTableView_.get())
    loadMoreTableView_->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

// With no rows there is nothing to continue, so the footer may not start a load.
bool AllGroupsViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !allGroupArr_.empty(); }

void AllGroupsViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The footer animates by itself; only the flag is set.
  pullTableIsLoadingMore_ = true;
  requestMoreData();
}
