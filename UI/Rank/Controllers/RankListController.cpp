/*
 * Shows a ranking as a scrolling table with one row per entry. initWithRankArr fills the list,
 * viewDidLoad builds the table and makes this object its data source, delegate and footer
 * delegate, and the table then asks back for row counts, heights and cells. Nothing is requested
 * from the server: a pull for more only calls stopLoading after a delay.
 */
#include "UI/Rank/Controllers/RankListController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Rank/Views/RankListCell.h"

BASE_REGISTER_CLASS(RankListController, TabrinContainerController)

RankListController::RankListController() = default;
RankListController::~RankListController() = default;

std::shared_ptr<RankListController> RankListController::initWithRankArr(
    const std::vector<std::shared_ptr<DMRank>>& rankArr) {
  auto list = base::make<RankListController>();
  // A list of its own: the board replaces its list whole on every reply, this one stays.
  for (const auto& entry : rankArr) {
    // Nulls are dropped here, so cellForRowAtIndexPath can dereference the entries it finds. Only
    // the pointers are copied; the entries themselves stay shared with the board.
    if (entry) list->rankArr_.push_back(entry);
  }
  return list;
}

void RankListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void RankListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // shared_from_this needs an owning shared_ptr, which initWithRankArr provides through
  // base::make. The table and footer get weak pointers made from it, so they do not keep their own
  // controller alive.
  auto self = std::static_pointer_cast<RankListController>(shared_from_this());
  // The rows scroll in a clipping holder the panel's size, so they end at the panel's edge
  // while the linkers above it (the panel's own views) stay whole.
  auto holder = ui::View::create(contentView()->bounds());
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setClipsToBounds(true);
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->fixLoadMoreFooter();
  // Clipping is left to the holder: the table covers the content area, and its rows may draw
  // beyond that up to the holder's edge.
  table->setClipsToBounds(false);
  if (const auto& footer = table->loadMoreFooter()) {
    if (footer->loadMoreBg()) footer->loadMoreBg()->setImage(nullptr);
    footer->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
    const gfx::Color clear = gfx::Color::clear();
    const gfx::Color grey = gfx::Color::gray();
    footer->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  }
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  holder->addSubview(table);
  contentView()->addSubview(holder);
  setLoadMoreTableView(table);
}

// The list is complete when it is made, so every message is left unhandled.
bool RankListController::handleMessage(int, int, base::Value) { return false; }

std::size_t RankListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return rankArr_.size(); }

double RankListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::TableViewCell> RankListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell waits for reuse and when one of another type does;
  // either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<RankListCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    cell = base::make<RankListCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  cell->setIndexPath(indexPath);
  // operator[] checks no bounds, so the row is compared first: row 3 of a list of three loads
  // nothing.
  if (indexPath.row < rankArr_.size()) cell->loadData(*rankArr_[indexPath.row]);
  return cell;
}

void RankListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more rank list", __LINE__);
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreEndDelay, [this] { stopLoading(); });
}
