/*
 * Lists picture graphs page by page, either narrowed by graphId_ or for a whole user, and opens a
 * tapped row as a web page. viewDidLoad builds the table and asks for the first page; replies come
 * back to handleMessage, which fills graphArr_, and the table methods read their rows from that
 * array. The footer asks for next pages, which count only once a first page has been taken. The
 * address builders and isOwnResult both rely on ownerId and graphId_, so a request and the check
 * of its reply must stay in step.
 */
#include "UI/PieceGraph/Controllers/PieceGraphDetailController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMGraph.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PieceGraph/Views/PieceCell.h"

BASE_REGISTER_CLASS(PieceGraphDetailController, TabrinContainerController)

PieceGraphDetailController::PieceGraphDetailController() = default;
PieceGraphDetailController::~PieceGraphDetailController() = default;

std::shared_ptr<PieceGraphDetailController> PieceGraphDetailController::initwithGrapId(const std::string& graphId) {
  auto screen = base::make<PieceGraphDetailController>();
  screen->setGraphId(graphId);
  return screen;
}

std::shared_ptr<PieceGraphDetailController> PieceGraphDetailController::initwithUserID(const std::string& userId) {
  auto screen = base::make<PieceGraphDetailController>();
  screen->setTargetUserID(userId);
  return screen;
}

void PieceGraphDetailController::initWithJS(const base::Value& argument) {
  // Web pages name the picture "graph_id", the space's reminders "graphId". Only a plain id is
  // taken: anything else could reach into another path or query of the request.
  const base::Value id = argument["graph_id"].isPresent() ? argument["graph_id"] : argument["graphId"];
  const std::string text = id.stringValue();
  // An id that isn't plain is dropped, and with an empty graphId_ the screen shows a user's list
  // instead. graph_id wins when a page sends both names.
  graphId_ = PersistentDirectory::isPlainId(text) ? text : std::string();
}

// A graph id takes precedence: the request then runs under the signed-in user even if
// targetUserID_ is set. Without one, an empty targetUserID_ means the signed-in user's own list.
std::string PieceGraphDetailController::ownerId() const {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  if (!graphId_.empty()) return me;
  return targetUserID_.empty() ? me : targetUserID_;
}

std::string PieceGraphDetailController::firstPageURL() const {
  if (!graphId_.empty()) {
    return ApiURL::user("/campus/piece/%@?graph_id=%@&after=1&limit=20", {ownerId(), graphId_});
  }
  return ApiURL::user("/campus/piece/%@?after=1&limit=20", {ownerId()});
}

std::string PieceGraphDetailController::nextPageURL() const {
  if (!graphId_.empty()) {
    return ApiURL::user("/campus/piece/%@?graph_id=%@&before=0&limit=20", {ownerId(), graphId_});
  }
  return ApiURL::user("/campus/piece/%@?before=0&limit=20", {ownerId()});
}

void PieceGraphDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void PieceGraphDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<PieceGraphDetailController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  ViewAdditions::setBgViewColor(*table, gfx::Color::clear());
  table->setBackgroundColor(gfx::Color::clear());
  table->fixLoadMoreFooter();
  table->setClipsToBounds(true);
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  contentView()->addSubview(table);
  // The table has to be set before the request goes out, or a reply would find none to reload
  // through loadMoreTableView().
  setLoadMoreTableView(table);
  sendMessage(kTaskMsgPictureFirstPage, base::Value(firstPageURL()));
}

bool PieceGraphDetailController::isOwnResult(const base::Value& arg) const {
  // Other screens' replies can arrive with the same message types, so the request's path and query
  // decide. With graphId_ "7" and owner "42", a request for /campus/piece/42?graph_id=7 matches
  // and one without graph_id doesn't; a missing graph_id counts as empty and matches a screen
  // without a graph id.
  if (!requestPathNamesItemAfter(arg, "piece", ownerId())) return false;
  return requestQueryValue(arg, "graph_id").value_or(std::string()) == graphId_;
}

std::vector<std::shared_ptr<DMGraph>> PieceGraphDetailController::graphsOfReply(const base::Value& reply) {
  std::vector<std::shared_ptr<DMGraph>> out;
  DMGraph::convertFromServerArr(reply.valueForKeyPath("completeGraphs.graphs")).forEachItem([&out](const base::Value& g) {
    // Items of another type are skipped, which keeps null out of graphArr_;
    // didSelectRowAtIndexPath relies on that when it reads html_url.
    if (auto graph = g.objectAs<DMGraph>()) out.push_back(graph);
  });
  return out;
}

bool PieceGraphDetailController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgPictureFirstPage && type != kTaskMsgPictureNextPage) return false;
  if (!isOwnResult(arg)) return false;
  auto table = loadMoreTableView();
  if (type == kTaskMsgPictureFirstPage) {
    // A first page replaces the list; a failed one leaves the rows and firstPageTaken_ as they
    // were.
    if (result == 0) {
      graphArr_ = graphsOfReply(arg);
      firstPageTaken_ = true;
      if (table) table->reloadData();
    }
  } else {
    // A next page continues a first one: before any, it adds nothing.
    if (result == 0 && firstPageTaken_) {
      for (auto& graph : graphsOfReply(arg)) graphArr_.push_back(std::move(graph));
      if (table) table->reloadData();
    }
    // The footer is told on failure too, and also when the page was ignored, or it would stay in
    // its loading state.
    if (table) {
      if (auto footer = table->loadMoreFooter()) footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    }
  }
  // Never claimed: the screens below may wait for the same lists.
  return false;
}

std::size_t PieceGraphDetailController::numberOfRowsInSection(ui::TableView&, std::size_t) { return graphArr_.size(); }

std::shared_ptr<ui::TableViewCell> PieceGraphDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PieceCell>(tableView.dequeueReusableCellWithIdentifier(PieceCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<PieceCell>(ui::TableViewCellStyle::Default, PieceCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // A row past the end still gets a cell, as the table needs one, but no data.
  if (indexPath.row < graphArr_.size()) cell->loadData(graphArr_[indexPath.row]);
  return cell;
}

double PieceGraphDetailController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const DMGraph* graph = indexPath.row < graphArr_.size() ? graphArr_[indexPath.row].get() : nullptr;
  return PieceCell::getCellHeightCellWidth(tableView.bounds().width(), graph);
}

void PieceGraphDetailController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= graphArr_.size()) return;
  auto web = base::make<HelpInfoWebContainer>();
  web->setUrlStr(CampusSingleton::convertNeedPath(graphArr_[indexPath.row]->html_url));
  // Outside a navigation controller the page is built but not shown.
  if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void PieceGraphDetailController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The reply ends in handleMessage, which also releases the footer that called here.
  sendMessage(kTaskMsgPictureNextPage, base::Value(nextPageURL()));
}
