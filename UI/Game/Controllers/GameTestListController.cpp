/*
 * Lists fun tests in a table that grows at its end, starting from the tests and mark given to
 * initWithGameArr. Pulling the footer asks for the page before before_; handleMessage appends the
 * reply, takes over its mark and reloads. An empty mark ends the paging. Choosing a row passes the
 * test to the delegate and pops this screen.
 */
#include "UI/Game/Controllers/GameTestListController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Game/Views/GameTestListCell.h"

BASE_REGISTER_CLASS(GameTestListController, TabrinContainerController)

GameTestListController::GameTestListController() = default;
GameTestListController::~GameTestListController() = default;

// Call this before the screen is shown: the table reads gameArr_ directly, and nothing here
// reloads it.
void GameTestListController::initWithGameArr(std::vector<std::shared_ptr<DMGame>> games, std::string before) {
  gameArr_ = std::move(games);
  before_ = std::move(before);
}

FunTestPage GameTestListController::readPage(const base::Value& reply) {
  const base::Value page = reply["myspace"];
  // The braces fill FunTestPage by position, so the order of its fields matters.
  return FunTestPage{page["before"].stringValue(), DMGame::parseObjectDataArr(page["messages"])};
}

void GameTestListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  auto self = std::static_pointer_cast<GameTestListController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(gfx::Rect());
  table->setFrame(contentView()->contentArea());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(nullptr);
  table->fixLoadMoreFooter();
  // The table gets weak pointers because this controller holds the table in turn.
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  // handleMessage finds the table through loadMoreTableView(), so it must be registered here.
  setLoadMoreTableView(table);
}

// The table already took its frame from the content area in setUpTabrinContainer, so the size is
// not used.
void GameTestListController::viewDidLoadWithMaxSize(const gfx::Size&) {}

void GameTestListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_DEBUG("<TRACE>(%d): load more gamelist", __LINE__);
  if (!before_.empty()) return getMore();
  // With no further page there is no request, and so no reply to end the footer's loading state;
  // it is ended after one second instead. The lambda holds a bare this and relies on the weak
  // owner passed beside it.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kRefusedLoadMoreDelay, [this] { stopLoading(); });
}

void GameTestListController::getMore() {
  sendMessage(kTaskMsgFunTestsMore, base::Value(ApiURL::user("/test/tests?before=%@&limit=30", {before_})));
}

bool GameTestListController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgFunTestsMore) return TabrinContainerController::handleMessage(type, result, std::move(arg));
  // On failure the mark and the tests stay, so the next pull asks for the same page again.
  if (result == 0) {
    // A reply without a mark is the last page.
    FunTestPage page = readPage(arg);
    before_ = std::move(page.before);
    // Appending keeps the section numbers of the tests already listed.
    gameArr_.insert(gameArr_.end(), page.games.begin(), page.games.end());
  }
  // Runs after a failure too, or the footer would go on showing that it is loading.
  if (auto table = loadMoreTableView()) {
    if (auto footer = table->loadMoreFooter()) footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    table->reloadData();
  }
  return true;
}

// Tests are indexed by section, not row, which lets the section header and footer serve as
// spacing.
std::size_t GameTestListController::numberOfSectionsInTableView(ui::TableView&) { return gameArr_.size(); }
std::size_t GameTestListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> GameTestListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GameTestListCell>(
      tableView.dequeueReusableCellWithIdentifier(GameTestListCell::kIdentifier));
  if (!cell) cell = base::make<GameTestListCell>(ui::TableViewCellStyle::Default, GameTestListCell::kIdentifier);
  if (indexPath.section < gameArr_.size()) cell->loadData(*gameArr_[indexPath.section]);
  return cell;
}

double GameTestListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return GameTestListCell::kRowHeight;
}
// The footer's 3 points and the next header's 1 leave 4 points between two tests.
double GameTestListController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 1; }
double GameTestListController::heightForFooterInSection(ui::TableView&, std::size_t) { return 3; }

// Makes a new view on every call, since a view can have only one parent and footers are made here
// too.
std::shared_ptr<ui::View> GameTestListController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto gap = ui::View::create(gfx::Rect());
  gap->setBackgroundColor(gfx::Color::clear());
  return gap;
}
std::shared_ptr<ui::View> GameTestListController::viewForFooterInSection(ui::TableView& tableView, std::size_t section) {
  return viewForHeaderInSection(tableView, section);
}

void GameTestListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section >= gameArr_.size()) return;
  // The home is updated before the list closes, so it already has the choice when it reappears.
  // Index 0 also has it redraw its first recommended row. If the home is gone, the list still
  // closes.
  if (auto home = delegate()) home->changeGameMainpage(gameArr_[indexPath.section], 0);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
