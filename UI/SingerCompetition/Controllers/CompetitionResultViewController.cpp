/*
 * Shows a fixed set of strings as result rows and runs the footer through a loading cycle that
 * fetches nothing. viewDidLoad builds the table and makes the controller its delegate, data source
 * and footer delegate, so row questions and footer pulls both come back here. A pull sets the
 * loading state, goes through requestMoreItemData, and one second later loadMoreDataToTable
 * reloads the rows and ends that state. The rows come from resultArray_, and
 * pullTableIsLoadingMore_ records whether a cycle is running.
 */
#include "UI/SingerCompetition/Controllers/CompetitionResultViewController.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Views/CompetitionResultCell.h"

BASE_REGISTER_CLASS(CompetitionResultViewController, TabrinContainerController)

CompetitionResultViewController::CompetitionResultViewController()
    : resultArray_{"0", "1", "2", "3", "4", "5", "6", "7"} {}
CompetitionResultViewController::~CompetitionResultViewController() = default;

void CompetitionResultViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  // A left item that is already there stays; the back item only fills an empty place.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void CompetitionResultViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The cast gives a pointer that converts to the delegate interfaces. The table receives them as
  // weak references, so it does not keep its own controller alive.
  auto self = std::static_pointer_cast<CompetitionResultViewController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea().insetBy(10, 10), ui::TableViewStyle::Plain);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(background);
  // The table has to be registered before the header is made, because createHeadView takes its
  // width from loadMoreTableView(). In the other order the header would get the fallback width of
  // 300.
  setLoadMoreTableView(table);
  table->setTableHeaderView(createHeadView());
}

std::shared_ptr<ui::View> CompetitionResultViewController::createHeadView() {
  const double width = loadMoreTableView() ? loadMoreTableView()->bounds().width() : 300;
  auto header = ui::View::create(gfx::Rect(0, 0, width, 70));
  header->setBackgroundColor(gfx::Color::clear());
  header->setUserInteractionEnabled(true);
  // The banner's picture is not made yet: a placeholder colour shows its place.
  auto banner = ui::ImageView::create();
  // With 5 points above it, the 60-point strip leaves another 5 below in the 70-point header.
  banner->setFrame(gfx::Rect(0, 5, width, 60));
  banner->setBackgroundColor(gfx::Color::cyan());
  banner->layer().setCornerRadius(2);
  header->addSubview(banner);
  return header;
}

void CompetitionResultViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  setPullTableIsLoadingMore(true);
  pullPsCollectionViewDidTriggerLoadMore();
}

void CompetitionResultViewController::requestMoreItemData() {
  // No page is ever asked for, so the loading state ends a moment later whether or not the
  // list is complete; otherwise the footer would spin for good.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
}

void CompetitionResultViewController::loadMoreDataToTable() {
  auto table = loadMoreTableView();
  if (!table) return;
  table->reloadData();
  // The flag drops before the footer is told, so whatever reads pullTableIsLoadingMore() during
  // that call already gets false.
  pullTableIsLoadingMore_ = false;
  if (table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void CompetitionResultViewController::setPullTableIsLoadingMore(bool loading) {
  singer_lists::setFooterLoading(loadMoreTableView().get(), pullTableIsLoadingMore_, loading);
}

std::size_t CompetitionResultViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return resultArray_.size();
}

std::shared_ptr<ui::TableViewCell> CompetitionResultViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell waits for reuse and when the waiting one has another
  // type; a new cell is made in either case.
  auto cell = std::dynamic_pointer_cast<CompetitionResultCell>(
      tableView.dequeueReusableCellWithIdentifier(CompetitionResultCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<CompetitionResultCell>(ui::TableViewCellStyle::Default, CompetitionResultCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // Each cell is updated, a reused one too, so it cannot keep the text of its former row.
  // setResultArray does not reload the table: if eight rows shrink to three and row 5 is still
  // asked for, it gets an empty value instead of a read past the end.
  cell->updateResultCell(indexPath.row < resultArray_.size() ? base::Value(resultArray_[indexPath.row]) : base::Value());
  return cell;
}

double CompetitionResultViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // The rows are 60 points although a card would take 64.
  return kRowHeight;
}

void CompetitionResultViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}
