/*
 * Lists the group categories as cards and opens the search results of the one tapped. didInit
 * sends the request, handleMessage turns the reply into itemsArray_, and the table callbacks read
 * that array with the section number as index. The reply may come before or after the view is
 * loaded: without a table it is just stored, and the table finds it later. The list arrives in a
 * single reply, so the load-more footer that comes with the shared table is hidden and its
 * delegate refuses to begin.
 */
#include "UI/Group/Controllers/TeamSearchController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/Controllers/GroupSearchResultController.h"
#include "UI/Group/Views/GroupSettingCell.h"
#include "UI/Group/Views/GroupSettingCellContext.h"

BASE_REGISTER_CLASS(TeamSearchController, TeamChildController)

TeamSearchController::TeamSearchController() = default;

TeamSearchController::~TeamSearchController() = default;

void TeamSearchController::didInit() {
  TeamChildController::didInit();
  // On the bus now: the categories are asked for before the page is ever shown.
  requestData();
}

void TeamSearchController::requestData() {
  sendMessage(kTaskMsgGroupTags, base::Value(ApiURL::user("/group/tag?after=%@", {"1"})));
}

void TeamSearchController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  TeamChildController::viewDidLoadWithMaxSize(size);
  view()->setBackgroundColor(gfx::Color::clear());
  auto self = std::static_pointer_cast<TeamSearchController>(shared_from_this());
  auto table = installListTable(gfx::Rect(0, 0, size.width, size.height), ui::TableViewCellSeparatorStyle::None,
                                std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->loadMoreFooter()->setHidden(true);
  table->setShowsVerticalScrollIndicator(false);
  // One context serves all the cells and the height calculation. Until it exists,
  // heightForRowAtIndexPath falls back to 40.
  cellContext_ = std::make_shared<GroupSettingCellContext>();
}

// Replies of this type return true even when they failed, and a failure leaves the categories
// shown so far in place. Other types return false untouched.
bool TeamSearchController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgGroupTags) return false;
  if (result != 0) return true;
  std::vector<std::shared_ptr<GroupTag>> tags;
  // If this is not an array the loop does not run, and a successful reply then empties the page.
  const base::Value list = arg["groupOwnTags"]["list"];
  for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
    const base::Value item = list[i];
    // Disabled categories are dropped here, so they take up no section. Of three entries with the
    // second disabled, the third becomes section 1.
    if (!item.isDictionary() || item["disabled"].boolValue()) continue;
    auto tag = base::make<GroupTag>();
    tag->convertFromDictionary(item);
    tags.push_back(std::move(tag));
  }
  // The new list replaces the old one.
  itemsArray_ = std::move(tags);
  if (auto table = loadMoreTableView()) table->reloadData();
  return true;
}

// A section per category, rather than a row, lets the section headers form the gaps between the
// cards.
std::size_t TeamSearchController::numberOfSectionsInTableView(ui::TableView&) { return itemsArray_.size(); }

std::size_t TeamSearchController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> TeamSearchController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupSettingCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = GroupSettingCell::create(cellContext_, kCellIdentifier);
  // An index past the end still yields a cell, since the table needs one back; it is just not
  // filled with a category.
  if (indexPath.section < itemsArray_.size()) {
    const auto& tag = itemsArray_[indexPath.section];
    if (cell->iconView()) {
      // Through the loader, so a reused card never keeps the logo of the category it showed.
      ButtonImageLoader::setImageWithURL(*cell->iconView(),
                                         tag->logo.empty() ? std::string() : CampusSingleton::convertNeedPath(tag->logo),
                                         nullptr);
    }
    cell->titleLabel().setText(tag->name);
  }
  cell->configureWithTableView(tableView, indexPath);
  return cell;
}

double TeamSearchController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return cellContext_ ? GroupSettingCell::cellHeightWithCellContext(*cellContext_, nullptr) : 40;
}

// The first card sits at the top without a gap.
double TeamSearchController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  return section == 0 ? 0 : kCardGap;
}

// The view only keeps the gap clear; the height is given by heightForHeaderInSection.
std::shared_ptr<ui::View> TeamSearchController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto gap = base::make<ui::View>(gfx::Rect());
  gap->setBackgroundColor(gfx::Color::clear());
  return gap;
}

void TeamSearchController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselecting comes first, so the highlight also goes away when one of the checks below returns
  // early.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section >= itemsArray_.size()) return;
  auto nav = navigationController();
  if (!nav) return;
  nav->pushViewController(GroupSearchResultController::initWithGroupTag(itemsArray_[indexPath.section]), true);
}

// Refusing here is what lets the trigger method below stay empty.
bool TeamSearchController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return false; }

void TeamSearchController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}
