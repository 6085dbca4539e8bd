/*
 * Feeds one list of a contestant's page into the table it shares with the page's other lists. The
 * page hands itself over in initWithDetailController(), and the table, the player and the zone are
 * then looked up through a weak pointer, so answers turn null or empty once the page is gone.
 * displayTabView() takes the table over, and isDisplayed() later decides whether a change of rows
 * or flags may touch the screen. The table's callbacks go to the subclass's data cells for section
 * 0 and to emptyCell() for section 1.
 */
#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"

BASE_REGISTER_CLASS(SingerDetailTabController, BaseViewController)

SingerDetailTabController::SingerDetailTabController() = default;
SingerDetailTabController::~SingerDetailTabController() = default;

// The page is stored first because the overrides of reloadData() and requestTabData() may ask it
// for the player and the zone. Reloading before requesting lets a list show the rows it already
// has while the reply is on its way.
void SingerDetailTabController::initWithDetailController(const std::shared_ptr<SingerDetailViewController>& page) {
  detailController_ = page;
  dataArray_.clear();
  reloadData();
  requestTabData();
}

LoadMoreFooteredView* SingerDetailTabController::sharedTable() const {
  auto page = detailController();
  return page ? page->tableView() : nullptr;
}

std::string SingerDetailTabController::playerUserId() const {
  auto page = detailController();
  const auto& player = page ? page->telecomUser() : nullptr;
  return player && player->entity ? player->entity->user_id : std::string();
}

std::string SingerDetailTabController::pageActivityID() const {
  auto page = detailController();
  return page ? page->activityID() : std::string();
}

bool SingerDetailTabController::isOwnPage() const {
  const std::string player = playerUserId();
  // Without a page or a player the id is "", which could equal an empty current user id and make
  // the page pass for the user's own; the empty test rules that out.
  return !player.empty() && player == CampusSingleton::sharedInstance()->currentUserID();
}

// A page in zone 12 gets the path of a result sent with activity_id=12, and an empty vector for
// activity_id=13, for a URL without the parameter, or while the page has no zone. Callers must
// test the size before they index.
std::vector<std::string> SingerDetailTabController::resultPathInThisZone(const base::Value& arg) const {
  const std::string url = singer_lists::sentURL(arg);
  const auto parsed = net::Url::parse(url);
  const auto zone = parsed ? parsed->queryValue("activity_id") : std::nullopt;
  const std::string mine = pageActivityID();
  if (!zone || mine.empty() || *zone != mine) return {};
  return singer_lists::pathComponents(url);
}

// The table's delegate is the one record of which list is on show, so there is no second flag to
// keep in step. The cast compares whole list objects, and a delegate of another kind gives null
// and so false. A true answer also proves that sharedTable() is not null, which updateTable(),
// setNoMoreData() and finishLoadMore() rely on.
bool SingerDetailTabController::isDisplayed() const {
  LoadMoreFooteredView* table = sharedTable();
  if (!table) return false;
  auto shown = table->tableDelegate();
  return shown && dynamic_cast<const SingerDetailTabController*>(shown.get()) == this;
}

void SingerDetailTabController::displayTabView() {
  LoadMoreFooteredView* table = sharedTable();
  if (!table) return;
  auto self = std::static_pointer_cast<SingerDetailTabController>(shared_from_this());
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  if (const auto& footer = table->loadMoreFooter()) {
    footer->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
    // The footer still carries the state of the list shown before. This list's flag may have
    // changed in the background, when setNoMoreData() left the footer alone.
    footer->setNoMoreData(noMoreData_);
  }
  table->reloadData();
}

// Called on the old list before the next one takes the table, so that a loading begun here is not
// left on the footer for a list that never asked for it. The delegates stay until displayTabView()
// replaces them.
void SingerDetailTabController::dismissTabView() {
  LoadMoreFooteredView* table = sharedTable();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->resetStates();
}

void SingerDetailTabController::updateTable() {
  if (isDisplayed()) sharedTable()->reloadData();
}

void SingerDetailTabController::setNoMoreData(bool noMore) {
  if (noMore == noMoreData_) return;
  // Stored before the display test: a background list keeps the new value, and displayTabView()
  // passes it to the footer later.
  noMoreData_ = noMore;
  if (!isDisplayed()) return;
  if (const auto& footer = sharedTable()->loadMoreFooter()) footer->setNoMoreData(noMore);
}

void SingerDetailTabController::finishLoadMore() {
  // A list in the background has no loading of its own on the footer: its late reply must not
  // end the shown list's loading, or a second pull would ask the shown list's page twice.
  if (!isDisplayed()) return;
  LoadMoreFooteredView* table = sharedTable();
  if (table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

std::shared_ptr<ui::TableViewCell> SingerDetailTabController::dataCellForIdentifier(const std::string& identifier) {
  LoadMoreFooteredView* table = sharedTable();
  // Null means that the page is gone or no spare cell exists, and the caller then has to make the
  // cell itself, as emptyCell() does.
  return table ? table->dequeueReusableCellWithIdentifier(identifier) : nullptr;
}

bool SingerDetailTabController::useClearStyle() const {
  auto page = detailController();
  return page && page->isMemberOfClass(SingerDetailViewController::staticClass());
}

std::shared_ptr<ui::TableViewCell> SingerDetailTabController::dataCellForIndexPath(const ui::IndexPath& indexPath) {
  (void)indexPath;
  return nullptr;
}

double SingerDetailTabController::heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  (void)indexPath;
  return 0;
}

std::size_t SingerDetailTabController::numberOfSectionsInTableView(ui::TableView& tableView) {
  (void)tableView;
  return 2;
}

std::size_t SingerDetailTabController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  // With three records the sections have 3 and 0 rows, with none they have 0 and 1, so the empty
  // row never stands beside data.
  if (section == 0) return dataArray_.size();
  return dataArray_.empty() ? 1 : 0;
}

std::shared_ptr<ui::TableViewCell> SingerDetailTabController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto cell = dataCellForIndexPath(indexPath);
    // A list may answer null, as the base does; a blank cell takes its place so that the table
    // still receives one.
    return cell ? cell : base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  }
  return emptyCell(tableView);
}

double SingerDetailTabController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  (void)tableView;
  if (indexPath.section == 0) return heightForDataCellAtIndexPath(indexPath);
  // The same test picks the content in emptyCell(), so the row's height and what it holds agree
  // only while both ask dataEmptyString().
  return dataEmptyString() ? kEmptyTextRowHeight : EmptyTipView::viewHeight();
}

void SingerDetailTabController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 0) didSelectAtDataCellAtIndexPath(indexPath);
}

void SingerDetailTabController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  LoadMoreFooteredView* table = sharedTable();
  // The table reports scrolling to its delegate, which is this list, so the footer learns of a
  // pull only through this call and the one at the end of dragging.
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void SingerDetailTabController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  (void)willDecelerate;
  LoadMoreFooteredView* table = sharedTable();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

void SingerDetailTabController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) {
  (void)footer;
  requestTabDataBefore();
}

std::shared_ptr<ui::TableViewCell> SingerDetailTabController::emptyCell(ui::TableView& tableView) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kEmptyCellIdentifier);
  if (!cell) {
    auto made = base::make<LineBoundsCell>(ui::TableViewCellStyle::Default, kEmptyCellIdentifier);
    made->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    made->setShowBottomLine(false);
    cell = made;
  }
  // Rebuilt each time it shows: the list's text or tip may have changed meanwhile.
  const auto old = cell->contentView().subviews();
  // The subviews were copied into a list of their own first, because removing a view changes the
  // collection being walked.
  for (const auto& v : old) v->removeFromSuperview();
  const double width = tableView.bounds().width();
  if (const auto text = dataEmptyString()) {
    const double height = kEmptyTextRowHeight;
    // The 30 point label is centred in the 60 point row, so its top is at 15; a table 320 wide
    // gives it a width of 280.
    auto label = ui::Label::create(gfx::Rect(20, (height - 30) / 2, width - 40, 30));
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(*text);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::fromRGB255(117, 117, 117));
    label->setFont(gfx::Font::systemFont(14));
    label->setNumberOfLines(0);
    cell->contentView().addSubview(label);
  } else {
    auto tip = EmptyTipView::create(gfx::Rect(0, 0, width, EmptyTipView::viewHeight()));
    configEmptyTip(*tip);
    cell->contentView().addSubview(tip);
  }
  return cell;
}
