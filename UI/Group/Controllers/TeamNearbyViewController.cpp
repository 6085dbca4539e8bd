/*
 * Shows groups near the device as folding sections in a table. A refresh first checks whether a
 * position may be had at all; with one in hand it sends a list request, and the reply comes back
 * through handleMessage to be merged into sectionArray_. The table callbacks read that array
 * directly, so it must already be changed when a reload or row update is announced. requestIndex_
 * carries the server's place in the list from one reply to the next request. Replies and position
 * updates can meet a page without a table, hence the null checks on it.
 */
#include "UI/Group/Controllers/TeamNearbyViewController.h"

#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Location/LocationManager.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/URLComponents.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/Models/GroupMemberCounts.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/Group/Views/TeamItemCell.h"
#include "UI/Group/Views/TeamTitleCell.h"

BASE_REGISTER_CLASS(TeamNearbyViewController, TeamChildController)

namespace {

constexpr const char* kNearbyTitleCellId = "TeamTitleCell";
constexpr const char* kNearbyItemCellId = "TeamItemCell";

}  // namespace

TeamNearbyViewController::TeamNearbyViewController() { observeLocation(); }

TeamNearbyViewController::~TeamNearbyViewController() = default;

// The table has to be installed before refresh() runs, because the notice for a missing position
// is set as the table's footer and would be dropped without one. The footer's delegate is passed
// as a weak pointer, so the table does not keep its own controller alive.
void TeamNearbyViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  TeamChildController::viewDidLoadWithMaxSize(size);
  view()->setBackgroundColor(gfx::Color::clear());
  auto self = std::static_pointer_cast<TeamNearbyViewController>(shared_from_this());
  installListTable(gfx::Rect(0, 0, size.width, size.height), ui::TableViewCellSeparatorStyle::None,
                   std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  refresh();
}

// Services being off is tested first, so that text wins when the right to use them is missing too.
// With neither problem the text stays empty, which clears an earlier notice before the position is
// taken. If takeCurrentPosition() returns false no request goes out, and a later
// didLocationUpdated() tries again.
void TeamNearbyViewController::refresh() {
  std::string text;
  if (!location::LocationManager::locationServicesEnabled()) {
    text = kServicesOffText;
  } else if (location::LocationManager::authorizationStatus() != location::LocationManager::kAuthorized) {
    text = kNotAuthorisedText;
  }
  loadHeaderWithMessasge(text, false);
  if (!text.empty()) return;
  if (takeCurrentPosition()) requestNearbyGroups();
}

// Once a position is valid, later updates are ignored. Without this test a moving device would
// send a new list request at each update.
void TeamNearbyViewController::didLocationUpdated() {
  if (!locationValid_) refresh();
}

// The index is 0 at first and afterwards whatever the last good reply gave as "after", so first
// page and load-more share this method. recommend=0 must stay in the address, since handleMessage
// recognises its own replies by it. The coordinates are written with six decimals, for example
// 116.5 as 116.500000.
void TeamNearbyViewController::requestNearbyGroups() {
  sendMessage(kTaskMsgGroupsNearby,
              base::Value(ApiURL::user("/group/tag/loc?recommend=0&index=%@&limit=%@&x=%@&y=%@",
                                       {std::to_string(requestIndex_), std::to_string(kPageSize),
                                        base::format("%f", static_cast<double>(locationX_)),
                                        base::format("%f", static_cast<double>(locationY_))})));
}

bool TeamNearbyViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupDetailsChanged) {
    auto changed = GroupMemberCounts::changedGroup(arg);
    bool held = false;
    // The |= does not short-circuit, so take() runs for each section even after one has matched; a
    // group listed under two sections is updated in both. The vector passed in is temporary, but
    // its pointers lead to the listed groups.
    for (std::size_t s = 0; changed && s < sectionArray_.size(); ++s) held |= GroupMemberCounts::take(groupsOfSection(s), *changed);
    if (held && loadMoreTableView()) loadMoreTableView()->reloadData();
    return false;
  }
  if (type != kTaskMsgGroupsNearby) return false;
  // The parameter is read from the request address that belongs to the reply. A missing or empty
  // value is turned away before the number is looked at, so it cannot pass for 0.
  const auto recommend = GroupResultURL::parameterOfResult(arg, "recommend");
  if (!recommend || recommend->empty() || base::Value(*recommend).intValue() != 0) return false;
  // The footer ends on every reply of this list, failures included, so a failed page never
  // leaves it spinning; only a good reply changes the sections.
  if (result == 0) {
    updateNearbyGroupsWithArg(arg);
  } else {
    // requestIndex_ is untouched here, so the next load-more asks for the failed page again.
    finishFooterLoading();
  }
  return false;
}

// Appends one page to the sections. Starting from the last section lets a place that spans two
// pages stay in one section. For example, the place names A, A, B, A give three sections with 2, 1
// and 1 groups: only neighbours are joined, and the second run of A is not merged into the first.
void TeamNearbyViewController::updateNearbyGroupsWithArg(const base::Value& reply) {
  std::shared_ptr<FoldSectionInfo> current = sectionArray_.empty() ? nullptr : sectionArray_.back();
  for (auto& group : GroupResultURL::groupsOfListReply(reply)) {
    if (!group->location) {
      // The logger puts "<ERROR>(line): " before it.
      TLOG_ERROR("can not get location from group, group id : %s, group name : %s", group->groupId.c_str(),
                 group->name.c_str());
      // A group without a location has no section to go to, so it is left out and the rest of the
      // page still loads.
      continue;
    }
    const std::string& tag = group->location->loc_tag;
    // A missing place name never continues a section.
    if (!current || tag.empty() || tag != current->title()) {
      current = FoldSectionInfo::foldSectionInfoWithTitle(tag);
      // A new section gets an empty array at once, since the append below and the row counts both
      // work on its content list.
      current->setContentList(base::Value::array());
      sectionArray_.push_back(current);
    }
    base::Value list = current->contentList();
    list.append(base::Value(group));
    current->setContentList(std::move(list));
  }
  // The flag marks the start of a list. Later pages skip this block, so a first section that the
  // user has folded is not opened again by load-more. The test is on the sections, so a first page
  // whose groups all lacked a location also ends in the create tip.
  if (reply["refresh_flag"].boolValue()) {
    if (!sectionArray_.empty()) {
      sectionArray_.front()->setIsUnfolded(true);
      loadHeaderWithMessasge({}, false);
    } else {
      loadHeaderWithMessasge(kEmptyText, true);
    }
  }
  requestIndex_ = reply["groups"]["after"].intValue();
  auto table = loadMoreTableView();
  if (table) table->loadMoreFooter()->setNoMoreData(reply["groups"]["all"].boolValue());
  if (table) table->reloadData();
  finishFooterLoading();
}

void TeamNearbyViewController::finishFooterLoading() {
  if (auto table = loadMoreTableView()) {
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

// The insets mark the edges that keep their size while the middle stretches. A missing image gives
// null.
std::shared_ptr<gfx::Image> TeamNearbyViewController::imageWithName(const char* name, const gfx::EdgeInsets& insets) {
  auto image = gfx::Image::named(name);
  return image ? image->resizable(insets, gfx::ImageResizingMode::Stretch) : nullptr;
}

// Each call replaces the footer set before. shouldCreate matters only when there is a message:
// false gives the flat notice, true the tip with the create button.
void TeamNearbyViewController::loadHeaderWithMessasge(const std::string& message, bool shouldCreate) {
  auto table = loadMoreTableView();
  if (!table) return;
  const double width = table->bounds().width();
  if (message.empty()) {
    ViewAdditions::setupEmptyTableFooter(*table);
  } else if (!shouldCreate) {
    auto notice = ui::Button::create();
    notice->setFrame(gfx::Rect(0, 0, width, 50));
    notice->setTitle(message, ui::kControlStateNormal);
    notice->setImage(gfx::Image::named("group_empty_list"), ui::kControlStateNormal);
    const gfx::EdgeInsets caps(8, 20, 8, 20);
    notice->setBackgroundImage(imageWithName("foldcell_title_folded", caps), ui::kControlStateNormal);
    notice->setBackgroundImage(imageWithName("foldcell_title_folded_touched", caps), ui::kControlStateHighlighted);
    notice->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    notice->titleLabel()->setFont(gfx::Font::systemFont(14));
    ControlAdditions::centerImageAndTitleWithSpacing(*notice, 8);
    // The button serves merely to lay out an image beside a title, so it must not react to
    // touches.
    notice->setUserInteractionEnabled(false);
    table->setTableFooterView(notice);
  } else {
    auto tip = EmptyTipView::create(gfx::Rect(0, 0, width, EmptyTipView::viewHeight()));
    tip->showTopLine(true);
    tip->label().setText(message);
    tip->btn().setTitle(kCreateTitle, ui::kControlStateNormal);
    // The table holds the tip, the tip its button, and the button this handler. A strong pointer
    // to the controller would close a cycle, so it is locked at the tap, which does nothing if the
    // controller is gone.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    tip->btn().addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto self = std::static_pointer_cast<TeamNearbyViewController>(weakSelf.lock())) self->actionCreate();
        },
        ui::kControlEventTouchUpInside);
    table->setTableFooterView(tip);
  }
}

void TeamNearbyViewController::actionCreate() {
  GroupExtension::launchCreateGroupFromController(std::static_pointer_cast<ui::ViewController>(shared_from_this()),
                                                  nullptr);
}

void TeamNearbyViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  requestNearbyGroups();
}

// Load-more waits until a page has brought groups, so pulling the footer on an empty list sends no
// request. Folded groups count as well.
bool TeamNearbyViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return groupCount() > 0; }

// The footer follows the pull through this call and the one at the end of a drag, so both must
// keep forwarding.
void TeamNearbyViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void TeamNearbyViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

// An index past the end gives an empty vector, and entries that are not groups are skipped. Row
// counts use the length of the content list instead; the two agree because
// updateNearbyGroupsWithArg appends nothing but groups.
std::vector<std::shared_ptr<DMGroup>> TeamNearbyViewController::groupsOfSection(std::size_t section) const {
  std::vector<std::shared_ptr<DMGroup>> groups;
  if (section >= sectionArray_.size()) return groups;
  const base::Value& list = sectionArray_[section]->contentList();
  for (std::size_t i = 0; i < list.count(); ++i) {
    if (auto group = list[i].objectAs<DMGroup>()) groups.push_back(std::move(group));
  }
  return groups;
}

std::size_t TeamNearbyViewController::groupCount() const {
  std::size_t n = 0;
  for (const auto& section : sectionArray_) n += section->contentList().count();
  return n;
}

std::size_t TeamNearbyViewController::numberOfSectionsInTableView(ui::TableView&) { return sectionArray_.size(); }

// Row 0 is the title and stays when the section is folded. A section of 3 groups has 4 rows
// unfolded and 1 folded.
std::size_t TeamNearbyViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  if (section >= sectionArray_.size()) return 0;
  const auto& info = sectionArray_[section];
  return info->isUnfolded() ? 1 + info->contentList().count() : 1;
}

std::shared_ptr<ui::TableViewCell> TeamNearbyViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<TeamTitleCell>(tableView.dequeueReusableCellWithIdentifier(kNearbyTitleCellId));
    if (!cell) cell = base::make<TeamTitleCell>(ui::TableViewCellStyle::Default, kNearbyTitleCellId);
    if (indexPath.section < sectionArray_.size()) cell->updateWithFoldSectionInfo(*sectionArray_[indexPath.section]);
    cell->configureWithTableView(tableView, indexPath.section);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TeamItemCell>(tableView.dequeueReusableCellWithIdentifier(kNearbyItemCellId));
  if (!cell) {
    cell = base::make<TeamItemCell>(ui::TableViewCellStyle::Default, kNearbyItemCellId);
    // Set at creation only, as a reused cell keeps its colour.
    cell->teamTitleL()->setTextColor(gfx::Color::black());
  }
  const auto groups = groupsOfSection(indexPath.section);
  // Row 0 has returned above, so row 1 shows group 0.
  if (indexPath.row - 1 < groups.size()) cell->updateTeamData(base::Value(groups[indexPath.row - 1]));
  cell->configureWithTableView(tableView, indexPath);
  return cell;
}

double TeamNearbyViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.row == 0 ? TeamTitleCell::cellHeight() : TeamItemCell::cellHeight();
}

// An 8 point gap separates sections, with none above the first; viewForHeaderInSection has to use
// the same heights.
double TeamNearbyViewController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  return section == 0 ? 0 : 8;
}

std::shared_ptr<ui::View> TeamNearbyViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                         std::size_t section) {
  auto header = base::make<ui::View>(gfx::Rect(0, 0, tableView.bounds().width(), section == 0 ? 0 : 8));
  header->setBackgroundColor(gfx::Color::clear());
  return header;
}

void TeamNearbyViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section >= sectionArray_.size()) return;
  const auto& info = sectionArray_[indexPath.section];
  if (indexPath.row == 0) {
    // The state flips before the update begins, because numberOfRowsInSection reads it and the new
    // count must match the rows announced. Unfolding 3 groups takes the count from 1 to 4 and
    // inserts rows 1 to 3; folding deletes the same rows.
    info->setIsUnfolded(!info->isUnfolded());
    std::vector<ui::IndexPath> rows;
    for (std::size_t r = 1; r <= info->contentList().count(); ++r) rows.emplace_back(indexPath.section, r);
    tableView.beginUpdates();
    if (info->isUnfolded()) {
      tableView.insertRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Top);
    } else {
      tableView.deleteRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Fade);
    }
    tableView.endUpdates();
    // The title row is neither inserted nor deleted, so its cell is configured by hand to suit the
    // new state. A title without a cell at the moment is skipped.
    if (auto title = std::dynamic_pointer_cast<TeamTitleCell>(tableView.cellForRowAtIndexPath(indexPath))) {
      title->configureWithTableView(tableView, indexPath.section);
    }
    return;
  }
  const auto groups = groupsOfSection(indexPath.section);
  if (indexPath.row - 1 < groups.size()) {
    GroupExtension::launchGroup(groups[indexPath.row - 1],
                                std::static_pointer_cast<ui::ViewController>(shared_from_this()));
  }
}
