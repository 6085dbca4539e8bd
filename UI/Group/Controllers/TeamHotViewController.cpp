/*
 * Fills one table from two independent feeds: section 0 is a single row with a sideways-paging
 * strip of nearby groups, section 1 the popular groups, loaded page by page. Requests leave
 * through sendMessage and their replies arrive in handleMessage, which checks a parameter of the
 * request's URL before it lets a reply change a list. The popular pages are tied together by
 * timestamp_ and requestIndex_, while the strip waits for a usable position. Table and strip
 * report scrolling to this same object, which tells them apart by address.
 */
#include "UI/Group/Controllers/TeamHotViewController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Location/LocationManager.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Group/Views/TeamItemCell.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/Models/GroupMemberCounts.h"
#include "UI/Group/Models/GroupResultURL.h"

BASE_REGISTER_CLASS(TeamHotViewController, TeamChildController)

namespace {

constexpr const char* kItemCellId = "TeamItemCell";
constexpr const char* kStripCellId = "TeamHotStripCell";

}  // namespace

// Observing starts with construction, so a position can arrive before the table exists; the update
// methods test loadMoreTableView() for null for that case.
TeamHotViewController::TeamHotViewController() { observeLocation(); }

TeamHotViewController::~TeamHotViewController() = default;

void TeamHotViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  TeamChildController::viewDidLoadWithMaxSize(size);
  view()->setBackgroundColor(gfx::Color::clear());
  const double w = size.width;
  const double h = size.height;
  auto self = std::static_pointer_cast<TeamHotViewController>(shared_from_this());
  // The table starts kHeaderHeight above the page, where the page clips it, and is taller by the
  // same amount, so its bottom still meets the page's: -kHeaderHeight + (h + kHeaderHeight) = h.
  auto table = installListTable(gfx::Rect(0, -kHeaderHeight, w, h + kHeaderHeight),
                                ui::TableViewCellSeparatorStyle::SingleLine,
                                std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  // The blank header lets the popular section's header sit under the strip's zero-height one.
  table->setTableHeaderView(base::make<ui::View>(gfx::Rect(0, 0, w, kHeaderHeight)));

  // The popular list needs no position and is asked for at once. The strip's request may not go
  // out here; didLocationUpdated then tries again.
  requestHotGroups(false);
  refresh();
}

// A first page fixes a new key, and later pages repeat it with a higher index, so all pages of one
// run share a key. With a clock at 1234.8 the key is "1234", sent with index=0, then index=1 and
// so on. recommendArr_ is left alone and replies are appended, so a caller that restarts the list
// has to empty it first.
void TeamHotViewController::requestHotGroups(bool more) {
  if (!more) {
    requestIndex_ = 0;
    timestamp_ = std::to_string(static_cast<long>(std::floor(base::Clock::now())));
  }
  sendMessage(kTaskMsgGroupTypeAll,
                      base::Value(ApiURL::user("/enterprise/1/group/active?verify=0&key=%@&index=%@&limit=%@",
                                               {timestamp_, std::to_string(requestIndex_),
                                                std::to_string(kPageSize)})));
}

// Call it only after takeCurrentPosition() has succeeded, as it sends the stored coordinates
// unchecked. x is the longitude and y the latitude, written with six decimals: 116.5 becomes
// "116.500000".
void TeamHotViewController::requestNearbyHotGroups() {
  // The strip is one list of its own, asked for once: always its first page, whatever page
  // the popular list below has reached.
  sendMessage(kTaskMsgGroupsNearby,
                      base::Value(ApiURL::user("/group/tag/loc?recommend=1&index=0&limit=%@&x=%@&y=%@",
                                               {std::to_string(kPageSize),
                                                base::format("%f", static_cast<double>(locationX_)),
                                                base::format("%f", static_cast<double>(locationY_))})));
}

void TeamHotViewController::refresh() {
  // Leaving here does not touch locationValid_, so while it is false each later position update
  // comes back to this check.
  if (!location::LocationManager::locationServicesEnabled() ||
      location::LocationManager::authorizationStatus() != location::LocationManager::kAuthorized) {
    return;
  }
  if (takeCurrentPosition()) requestNearbyHotGroups();
}

void TeamHotViewController::didLocationUpdated() {
  // Once a position has been taken, further movement of the device asks for nothing more, and the
  // strip keeps the groups of that first position.
  if (!locationValid_) refresh();
}

bool TeamHotViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupDetailsChanged) {
    // Only the popular list takes the changed group here, and the table is redrawn only when
    // take() reports true.
    if (auto changed = GroupMemberCounts::changedGroup(arg); changed && GroupMemberCounts::take(recommendArr_, *changed)) {
      if (auto table = loadMoreTableView()) table->reloadData();
    }
  } else if (type == kTaskMsgGroupTypeAll) {
    // The footer ends on every reply of this list, failures included, so a failed page never
    // leaves it spinning; only a good reply changes the list.
    if (GroupResultURL::parameterOfResult(arg, "key").value_or("") == timestamp_ && !timestamp_.empty()) {
      if (result == 0) {
        updateHotGroupsWithArg(arg);
      } else {
        finishFooterLoading();
      }
    }
  } else if (type == kTaskMsgGroupsNearby) {
    // The strip's request carries recommend=1, which tells its reply from other replies of the
    // same message type. A failed reply is ignored and leaves the strip as it was.
    const std::string recommend = GroupResultURL::parameterOfResult(arg, "recommend").value_or("");
    if (result == 0 && !recommend.empty() && base::Value(recommend).intValue() == 1) {
      updateHotNearbyGroupsWithArg(arg);
    }
  }
  return false;
}

void TeamHotViewController::finishFooterLoading() {
  // Undoes what loadMoreTableFooterDidTriggerLoadMore set; the flag and the footer's own loading
  // state have to end together.
  pullTableIsLoadingMore_ = false;
  if (auto table = loadMoreTableView()) {
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

void TeamHotViewController::updateHotGroupsWithArg(const base::Value& reply) {
  for (auto& group : GroupResultURL::groupsOfListReply(reply)) recommendArr_.push_back(std::move(group));
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->setNoMoreData(reply["groups"]["all"].boolValue());
  // The index moves on only after a good reply. If page 1 fails, requestIndex_ is still 1 and the
  // next request built from it names the same page, so no page is skipped.
  ++requestIndex_;
  if (auto table = loadMoreTableView()) table->reloadData();
  finishFooterLoading();
}

void TeamHotViewController::updateHotNearbyGroupsWithArg(const base::Value& reply) {
  for (auto& group : GroupResultURL::groupsOfListReply(reply)) nearbyArr_.push_back(std::move(group));
  // With no groups the strip is never built, and its row and header keep height 0. Otherwise the
  // reload below is what makes the table ask for the new heights.
  if (!nearbyArr_.empty()) updateNearbyData();
  if (auto table = loadMoreTableView()) table->reloadData();
}

// Builds the strip once and keeps it; later calls return at once, and updateNearbyData replaces
// only the tiles inside.
void TeamHotViewController::loadNearbyHotView() {
  if (nearbyHotView_) return;
  const double width = loadMoreTableView() ? loadMoreTableView()->bounds().width() : view()->bounds().width();
  nearbyHotView_ = base::make<ui::View>(gfx::Rect(0, 0, width, kStripHeight));
  nearbyHotView_->setBackgroundColor(gfx::Color::clear());
  // The 10 points left free on each side hold the arrows. In a table 320 wide the scroll view runs
  // from 10 to 310, with the arrows at x = 0 and x = 310.
  scrollView_ = ui::ScrollView::create(gfx::Rect(10, 0, width - 20, kStripHeight - 5));
  scrollView_->setUserInteractionEnabled(true);
  scrollView_->setBackgroundColor(gfx::Color::clear());
  scrollView_->setScrollEnabled(true);
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(true);
  scrollView_->setShowsVerticalScrollIndicator(false);
  auto self = std::static_pointer_cast<TeamHotViewController>(shared_from_this());
  scrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(self)));
  nearbyHotView_->addSubview(scrollView_);

  const gfx::Rect s = scrollView_->frame();
  // Centres the 12-point arrow on the scroll view: for a height of 100 that is (100 - 12) / 2 =
  // 44.
  const double arrowY = (s.height() - 12) / 2 + s.minY();
  auto makeArrow = [&](double x) {
    auto arrow = ui::ImageView::create(gfx::Rect(x, arrowY, 10, 12));
    arrow->setImage(gfx::Image::named("pm_arrow"));
    arrow->setBackgroundColor(gfx::Color::clear());
    // Both arrows start hidden; stripDidScroll decides which of them to show.
    arrow->setHidden(true);
    arrow->setAlpha(0.5);
    nearbyHotView_->addSubview(arrow);
    return arrow;
  };
  leftArrow_ = makeArrow(0);
  // Half a turn makes the left arrow from the same image, without moving it from its place.
  leftArrow_->setTransform(gfx::AffineTransform::makeRotation(M_PI));
  rightArrow_ = makeArrow(s.maxX());
}

void TeamHotViewController::updateNearbyData() {
  loadNearbyHotView();
  // A copy of the list, because removing a subview changes the scroll view's own list during the
  // loop.
  const std::vector<std::shared_ptr<ui::View>> old = scrollView_->subviews();
  for (const auto& subview : old) subview->removeFromSuperview();
  // Three square tiles fill one page. At a width of 300 the side is 100, so tile 4 lies at x =
  // 400, the middle of the second page.
  const double side = scrollView_->bounds().width() / 3;
  auto self = std::static_pointer_cast<TeamHotViewController>(shared_from_this());
  for (std::size_t i = 0; i < nearbyArr_.size(); ++i) {
    auto tile = TeamItemView::create(gfx::Rect(static_cast<double>(i) * side, 0, side, side), *nearbyArr_[i]);
    // The tag carries the index into nearbyArr_, which actionToItemTeam subtracts back out. The
    // tiles must therefore be rebuilt whenever the array's order changes.
    tile->setTag(kTileTagBase + static_cast<int>(i));
    tile->setDelegate(std::weak_ptr<TeamItemViewDelgate>(self));
    scrollView_->addSubview(tile);
  }
  // Rounded up to whole pages so that the last one can be scrolled fully into view: 7 groups give
  // 3 pages, 900 points at a width of 300, though the tiles end at 700.
  const double pages = std::ceil(static_cast<double>(nearbyArr_.size()) / 3.0);
  scrollView_->setContentSize(gfx::Size(pages * scrollView_->bounds().width(), scrollView_->bounds().height()));
}

// Picks the arrows from the scroll offset. With a width of 300 and 900 of content, offset 0 shows
// the right arrow, 300 both and 600 the left one. Pulling past an end counts as resting at it: -20
// shows the right arrow, 650 the left.
void TeamHotViewController::stripDidScroll() {
  const double o = scrollView_->contentOffset().x;
  const double w = scrollView_->bounds().width();
  const double c = scrollView_->contentSize().width;
  // The width is a divisor below, so a strip without width is left alone.
  if (w <= 0) return;
  const double pages = std::floor(c / w);
  auto show = [&](bool left, bool right) {
    leftArrow_->setHidden(!left);
    rightArrow_->setHidden(!right);
  };
  if (o == 0) {
    show(false, true);
  } else if ((o + w) / w == pages) {
    show(true, false);
  } else if (o + w > c) {
    show(true, false);
  } else if (o < 0) {
    // The middle pages match only when the offset is a whole multiple of the width. Halfway
    // through a swipe, at 450 of 300-point pages, no case applies and the arrows stay as they
    // were.
    show(false, true);
  } else if (o > w / 2 && static_cast<long>(o) % static_cast<long>(w) == 0) {
    show(true, true);
  }
}

void TeamHotViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Before the strip is built scrollView_ is null and cannot match, so the event goes to the
  // table's footer.
  if (&scrollView == scrollView_.get()) {
    stripDidScroll();
    return;
  }
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void TeamHotViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

void TeamHotViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Stays set until finishFooterLoading clears it.
  pullTableIsLoadingMore_ = true;
  requestMoreData();
}

bool TeamHotViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) {
  // Further pages continue a list that has begun; while it is empty a pull starts nothing.
  return !recommendArr_.empty();
}

void TeamHotViewController::actionToItemTeam(int tag) {
  const int index = tag - kTileTagBase;
  // The range check drops a tag that belongs to no tile, including one below kTileTagBase, which
  // gives a negative index.
  if (index >= 0 && index < static_cast<int>(nearbyArr_.size())) launchGroup(nearbyArr_[index]);
}

void TeamHotViewController::launchGroup(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  GroupExtension::launchGroup(group, std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

std::size_t TeamHotViewController::numberOfSectionsInTableView(ui::TableView&) { return 2; }

std::size_t TeamHotViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  // Section 0 has its row even without a strip; heightForRowAtIndexPath hides it with height 0.
  return section == 0 ? 1 : recommendArr_.size();
}

std::shared_ptr<ui::TableViewCell> TeamHotViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kStripCellId);
    if (!cell) {
      cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kStripCellId);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      cell->setBackgroundColor(gfx::Color::clear());
      cell->contentView().setBackgroundColor(gfx::Color::clear());
    }
    // There is one strip view but the table may hand out another cell after a reload, so the view
    // moves to whichever cell is current. The superview test avoids adding it again to the cell
    // that already holds it.
    if (nearbyHotView_ && nearbyHotView_->superview() != &cell->contentView()) {
      cell->contentView().addSubview(nearbyHotView_);
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TeamItemCell>(tableView.dequeueReusableCellWithIdentifier(kItemCellId));
  if (!cell) cell = base::make<TeamItemCell>(ui::TableViewCellStyle::Default, kItemCellId);
  if (indexPath.row < recommendArr_.size()) cell->updateTeamData(base::Value(recommendArr_[indexPath.row]));
  return cell;
}

double TeamHotViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return nearbyHotView_ ? nearbyHotView_->frame().height() : 0;
  return TeamItemCell::cellHeight();
}

double TeamHotViewController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  // Without nearby groups the strip's title takes no room, so the popular section comes first on
  // the page.
  if (section == 0 && nearbyArr_.empty()) return 0;
  return kHeaderHeight;
}

std::shared_ptr<ui::View> TeamHotViewController::viewForHeaderInSection(ui::TableView&, std::size_t section) {
  if (section == 0) {
    auto header = headerWithImageName("campus_group_recommend_image", "附近热组推荐");
    // Laid over the full width of the header and aligned right, with a clear background so that
    // the title on the left stays visible.
    auto range = ui::Label::create(gfx::Rect(0, 10, header->bounds().width(), 20));
    range->setFont(gfx::Font::systemFont(12));
    range->setTextColor(gfx::Color::gray());
    range->setTextAlignment(gfx::TextAlignment::Right);
    range->setBackgroundColor(gfx::Color::clear());
    range->setText("(10km范围内)");
    header->addSubview(range);
    return header;
  }
  return headerWithImageName("campus_group_hot_image", "人气推荐");
}

std::shared_ptr<ui::View> TeamHotViewController::headerWithImageName(const char* imageName,
                                                                     const std::string& title) {
  const double width = loadMoreTableView() ? loadMoreTableView()->bounds().width() : view()->bounds().width();
  auto header = TabrinImagedLabel::create(gfx::Rect(0, 0, width, kHeaderHeight));
  header->textLabel()->setFont(gfx::Font::systemFont(14));
  header->imageView()->setImage(gfx::Image::named(imageName));
  header->setImageEdgeInsets(gfx::EdgeInsets(11, 0, 9, 5));
  header->textLabel()->setText(title);
  header->setBackgroundColor(gfx::Color::clear());
  const gfx::Color line = loadMoreTableView() ? loadMoreTableView()->separatorColor() : gfx::Color::lightGray();
  // Two hairlines, one at the top edge and one a point above the bottom, in the table's separator
  // colour so that they match the lines between rows.
  for (double y : {0.0, kHeaderHeight - 1}) {
    auto rule = base::make<ui::View>(gfx::Rect(0, y, width, 0.5));
    rule->setBackgroundColor(line);
    header->addSubview(rule);
  }
  return header;
}

void TeamHotViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Section 0 is left out because the strip's tiles report their own taps through
  // actionToItemTeam.
  if (indexPath.section == 1 && indexPath.row < recommendArr_.size()) launchGroup(recommendArr_[indexPath.row]);
}
