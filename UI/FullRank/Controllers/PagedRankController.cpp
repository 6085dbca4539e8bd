/*
 * Drives a ranking screen from the request for a page to the tap on a row. requestRankList sends a
 * page's URL out as a message; handlePage takes only the counters from the reply, and the rows
 * arrive later, when a save notice makes updateData read them back and reload the table.
 * currentRankType_ steers all of it: it picks the URL, filters replies and notices, and decides
 * which of the two row lists the table methods use. The set-up helpers depend on order, as
 * pinTitleBar uses the picture stored by setUpRankList and the panel stored by addHeaderStrip.
 */
#include "UI/FullRank/Controllers/PagedRankController.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PhasedDashView.h"
#include "UI/Common/Views/PinnedBarBand.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/FullRank/Views/FullRankCell.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/Rank/Views/TiledContentCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_ABSTRACT_CLASS(PagedRankController, TabrinContainerController)

namespace {

// The two tiled rows of the first three: the first place alone, then the second and third.
constexpr double kPagedRankTopRowExtra = 190;
constexpr double kPagedRankSecondRowExtra = 100;

}  // namespace

// ---- pages ---------------------------------------------------------------------------------------

std::string PagedRankController::rankPageURL(int type, int index) {
  const std::string i = std::to_string(index);
  const std::string limit = std::to_string(kPageLimit);
  const std::string t = std::to_string(type);
  // Post kinds have a path of their own. The values follow the order of the marks: index, limit,
  // type. The index counts pages, not rows, so it goes 0, 1, 2 while the limit stays 10.
  if (isPostRankType(type)) return ApiURL::user("/campus/rank/message?index=%@&limit=%@&type=%@", {i, limit, t});
  return ApiURL::user("/campus/rank?index=%@&limit=%@&type=%@", {i, limit, t});
}

// Tells the two reply shapes apart by the key that is present, trying userranks first. A reply
// that is no dictionary, has neither key, or holds something other than a dictionary under it
// gives nullopt, which handlePage ignores.
std::optional<PagedRankController::PageReply> PagedRankController::readPageReply(const base::Value& reply) {
  if (!reply.isDictionary()) return std::nullopt;
  const char* list = nullptr;
  const char* items = nullptr;
  if (reply["userranks"].isPresent()) {
    list = "userranks";
    items = "users";
  } else if (reply["messageRanks"].isPresent()) {
    list = "messageRanks";
    items = "messages";
  } else {
    return std::nullopt;
  }
  const base::Value ranking = reply[list];
  if (!ranking.isDictionary()) return std::nullopt;
  PageReply page;
  page.type = ranking["type"].intValue();
  const base::Value rows = ranking[items];
  // A missing row list counts as an empty page rather than an unreadable reply, so the sum is
  // still taken.
  page.count = rows.isArray() ? static_cast<int>(rows.count()) : 0;
  page.sum = ranking["sum"].intValue();
  return page;
}

gfx::Color PagedRankController::panelGrey() { return gfx::Color::fromRGB255(244, 244, 244); }

PagedRankController::PagedRankController() = default;
PagedRankController::~PagedRankController() = default;

// ---- the screen's frame --------------------------------------------------------------------------

std::shared_ptr<LoadMoreFooteredView> PagedRankController::setUpRankList(const char* background, double pictureTop) {
  // The table needs a shared pointer to this controller, so one must already own it: this can't
  // run from a constructor.
  auto self = std::static_pointer_cast<PagedRankController>(shared_from_this());
  ui::View& root = *view();
  const double w = root.bounds().width();
  const double h = root.bounds().height();

  auto picture = gfx::Image::named(background);
  const gfx::Size size = picture ? picture->size() : gfx::Size();
  // Fits the picture to the view's width and keeps its proportions: 640 by 400 in a view 320 wide
  // becomes 200 high. A picture that isn't found has size 0, and the test avoids dividing by that.
  const double pictureHeight = size.width > 0 ? w * size.height / size.width : 0;
  topBgRestY_ = pictureTop;
  topBgView_ = ui::ImageView::create(gfx::Rect(0, pictureTop, w, pictureHeight));
  topBgView_->setImage(picture);
  // The picture goes in before the table so that the rows lie in front of it.
  root.addSubview(topBgView_);

  // The rounded end under the list.
  auto bottom = TabrinContentView::create();
  bottom->setOpenTop(true);
  mainScrollView()->addContentView(bottom, h - 28 - 5, 28);

  // The table ends 19 points above the view's bottom edge, at 461 in a view 480 high.
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, w, h - 14 - 5), ui::TableViewStyle::Plain);
  table->setUpAsPageList(self);
  root.addSubview(table);
  // The other methods reach the table through loadMoreTableView() and skip their table work while
  // there is none.
  setLoadMoreTableView(table);
  return table;
}

void PagedRankController::setUpPaddingFooter(LoadMoreFooteredView& table) {
  const double w = view()->bounds().width();
  auto padding = PhasedDashView::create(gfx::Rect(5, 0, w - 10, 600));
  padding->setBackgroundColor(panelGrey());
  padding->setOffsetView(padding);
  table.setupPaddingFooter(padding);
}

std::shared_ptr<TabrinNavigationBar> PagedRankController::addTitleBar(TabrinScrollableContainer& container) {
  auto bar = TabrinNavigationBar::create();
  setTabrinNavigationBar(bar);
  container.addSubView(bar, gfx::EdgeInsets(pinned_bar::kBarTop, 3, 0, 1.5), kBarHeight);
  return bar;
}

void PagedRankController::pinTitleBar() {
  // Without a picture view the bar is still pinned, just with a null image. The resting top is
  // passed along with the picture, so both must come from the same setUpRankList call.
  pinTabrinNavigationBar(topBgView_ ? topBgView_->image() : nullptr, topBgRestY_);
  if (headerPanel_) hangLinkersFromPinnedBar(*headerPanel_);
}

std::shared_ptr<ui::View> PagedRankController::addHeaderStrip(TabrinScrollableContainer& container, double height,
                                                               std::shared_ptr<TabrinContentView>& panel) {
  panel = TabrinContentView::create();
  container.setUpContentView(panel);
  panel->setShowUpLink(true);
  // Each call replaces the remembered panel, and pinTitleBar hangs the linkers of the latest one
  // only.
  headerPanel_ = panel;
  // The strip takes the panel's width as it is at this moment; nothing here widens it later.
  auto strip = ui::View::create(gfx::Rect(0, 0, panel->bounds().width(), height));
  strip->setBackgroundColor(panelGrey());
  panel->addSubview(strip);
  // Only the top corners round: the mask reaches 8 points below the strip.
  auto mask = ui::Layer::create();
  mask->setFrame(gfx::Rect(0, 0, strip->bounds().width(), height + 8));
  mask->setBackgroundColor(gfx::Color::black());
  // The radius equals the 8 points of overhang. For a strip 30 high the mask ends at 38, and its
  // lower corners curve between 30 and 38; a larger radius would need a longer mask or it would
  // cut into the strip's lower corners.
  mask->setCornerRadius(8);
  strip->layer().setMask(mask);
  return strip;
}

// ---- data ----------------------------------------------------------------------------------------

void PagedRankController::requestRankList(bool nextPage) {
  if (!nextPage) {
    sum_ = 0;
    nextRequestIndex_ = 0;
    setIsFirstRequest(true);
    // handlePage only ever turns the footer's no-more-data state on, so a fresh start has to reset
    // the footer. The rows already shown stay until updateData replaces them.
    if (auto table = loadMoreTableView())
      if (auto footer = table->loadMoreFooter()) footer->resetStates();
    sendMessage(kTaskMsgRanking, base::Value(rankPageURL(currentRankType_, 0)));
    return;
  }
  // The index grows only when a reply is taken, so asking again after a failure requests the same
  // page. The separate message type is how handlePage knows a later page from a first one.
  sendMessage(kTaskMsgRankingMore, base::Value(rankPageURL(currentRankType_, nextRequestIndex_)));
}

void PagedRankController::updateData() {
  const base::Value rows = sendMessageSync(kTaskMsgReadRankList, base::Value(std::to_string(currentRankType_)));
  // Both lists are emptied because the kind may have changed since the last read; only the list of
  // the current kind is filled again.
  rankList_.clear();
  messageRankList_.clear();
  if (isPostRankType(currentRankType_)) {
    rows.forEachItem([this](const base::Value& row) {
      auto rank = base::make<DMMessageRank>();
      rank->convertFromDBDictionary(row);
      // A row without a post is dropped, so each entry of messageRankList_ has one, and the list
      // can be shorter than the stored rows.
      if (rank->spaceMessage) messageRankList_.push_back(std::move(rank));
    });
  } else {
    // Every stored row is a user of the list, and the list shows a screenful of them: each
    // entry is made from its row when a row or a tap first asks for it.
    rankList_ = RankEntries(rows);
  }
  reloadRankList();
  finishFooterLoading();
}

void PagedRankController::reloadRankList() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool PagedRankController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgRanking:
    case kTaskMsgRankingMore:
      handlePage(type, result, arg);
      return false;  // the root still stores the page
    case kTaskMsgSaveRankRefresh:
    case kTaskMsgSaveRankMore:
      // A failed save, or a notice that carries no kind, leaves the rows as they are.
      if (result == 0 && arg.isPresent() && arg.intValue() == currentRankType_) updateData();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void PagedRankController::handlePage(int type, int result, const base::Value& reply) {
  const bool firstPage = type == kTaskMsgRanking;
  if (result != 0) {
    // A failed first page shows no tip and leaves the first-request flag set, so the footer goes
    // on refusing next pages until a first page is taken.
    if (firstPage) return;
    pageReplyTaken();
    if (auto target = view()) addTipsView(target, kNextPageFailed);
    finishFooterLoading();
    return;
  }
  const auto page = readPageReply(reply);
  // The kind may have changed while the request was under way; a late reply for the old kind must
  // not touch the new kind's sum or index.
  if (!page || page->type != currentRankType_) return;
  pageReplyTaken();
  setIsFirstRequest(false);
  sum_ = page->sum;
  nextRequestIndex_ += 1;
  // This page isn't stored yet, so on a later page this counts the rows that came before it.
  const int shown = static_cast<int>(rankCount());
  TLOG_TRACE("<TRACE>(%d): first_get : %d, sum : %d, list_count : %d, old_count : %d", __LINE__,
             firstPage ? 1 : 0, sum_, page->count, shown);
  // With a sum of 25, the pages give 10, then 10 + 10, then 5 + 20 = 25, and the third ends the
  // list. A first page ignores the rows on show, since they belong to the list being replaced. An
  // empty ranking ends at once, as 0 >= 0.
  if (page->count + (firstPage ? 0 : shown) >= sum_) {
    if (auto table = loadMoreTableView())
      if (auto footer = table->loadMoreFooter()) footer->setNoMoreData(true);
  }
}

// Runs after the rows are read and also after a failed next page, so the footer is told of the end
// in both cases.
void PagedRankController::finishFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

std::size_t PagedRankController::rankCount() const {
  return isPostRankType(currentRankType_) ? messageRankList_.size() : rankList_.size();
}

std::shared_ptr<DMRank> PagedRankController::rankAt(std::size_t index) const {
  // Looks at users only. Under a post kind updateData leaves this list empty, so the result is
  // null.
  return index < rankList_.size() ? rankList_[index] : nullptr;
}

// ---- taps ----------------------------------------------------------------------------------------

std::shared_ptr<TopRankView> PagedRankController::makeTopRankViewForIndex(int index) {
  auto top = TopRankView::load();
  // The tag carries the place to the tap handler: the second place is tagged 1001, and taking off
  // 1000 gives index 1 again.
  top->setTag(kTopViewTagBase + index);
  // The view keeps the recognizer and the recognizer keeps the closure, so a strong pointer here
  // could make the screen hold itself alive through its own table.
  std::weak_ptr<PagedRankController> weak = std::static_pointer_cast<PagedRankController>(shared_from_this());
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer& recognizer) {
        if (auto me = weak.lock()) me->actionTopRankViewTapped(static_cast<ui::TapGestureRecognizer&>(recognizer));
      },
      std::weak_ptr<base::Object>(weak));
  top->addGestureRecognizer(tap);
  top->updateWithRank(rankAt(static_cast<std::size_t>(index)), currentRankType_, static_cast<unsigned>(index));
  return top;
}

void PagedRankController::actionTopRankViewTapped(ui::TapGestureRecognizer& recognizer) {
  auto* top = dynamic_cast<TopRankView*>(recognizer.view());
  if (!top || rankList_.empty()) return;
  const int index = top->tag() - kTopViewTagBase;
  // The list may have become shorter since the view was made, so the index is checked again. The
  // entry opened is the one at that place now.
  if (index < 0 || static_cast<std::size_t>(index) >= rankList_.size()) return;
  openTopEntry(*rankList_[static_cast<std::size_t>(index)], *top, recognizer);
}

void PagedRankController::showPersonalSpace(const DMRank& rank) { pushSpaceOfRank(*this, rank); }

void PagedRankController::pushSpaceOfRank(ui::ViewController& screen, const DMRank& rank) {
  auto student = base::make<DMStudent>();
  student->user_id = rank.userId;
  student->avatar = rank.avatar;
  student->name = rank.name;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  // The student is set before the push; without a navigation controller nothing is shown.
  if (auto nav = screen.navigationController()) nav->pushViewController(space, true);
}

// ---- table ---------------------------------------------------------------------------------------

std::size_t PagedRankController::numberOfSectionsInTableView(ui::TableView&) {
  const std::size_t n = rankCount();
  if (n == 0) return 0;
  if (isPostRankType(currentRankType_)) return 1;
  // Three users already give two sections, the second of them empty.
  return n <= 2 ? 1 : 2;
}

std::size_t PagedRankController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  const std::size_t n = rankCount();
  if (isPostRankType(currentRankType_)) return section == 0 ? n : 0;
  if (section == 1) return n > 3 ? n - 3 : 0;
  // The first row holds one user and the second up to two: 12 users make 2 rows here and 9 in
  // section 1. The split at 3 must match the offset in cellForRowAtIndexPath and
  // didSelectRowAtIndexPath.
  return n < 2 ? 1 : 2;
}

std::shared_ptr<ui::TableViewCell> PagedRankController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  const std::size_t row = indexPath.row;
  if (isPostRankType(currentRankType_)) return postRankCell(tableView, row);
  if (indexPath.section == 0) {
    // Tiled cells are built anew on each request, along with their top views, and don't go through
    // the reuse queue.
    auto cell = base::make<TiledContentCell>(ui::TableViewCellStyle::Default, "");
    std::vector<std::shared_ptr<ui::View>> views;
    if (row == 0) {
      views.push_back(makeTopRankViewForIndex(0));
    } else {
      views.push_back(makeTopRankViewForIndex(1));
      if (rankList_.size() >= 3) {
        views.push_back(makeTopRankViewForIndex(2));
      } else {
        // With just two users an empty slot keeps the row at two tiles.
        views.push_back(nullptr);
      }
    }
    cell->setTiledContentViews(std::move(views));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<FullRankCell>(tableView.dequeueReusableCellWithIdentifier(FullRankCell::kIdentifier));
  if (!cell) cell = base::make<FullRankCell>(ui::TableViewCellStyle::Default, FullRankCell::kIdentifier);
  // Row 0 here is index 3, which the cell numbers as 4.
  if (auto rank = rankAt(row + 3)) cell->updateWithRank(*rank, static_cast<int>(row + 3), currentRankType_);
  return cell;
}

double PagedRankController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (isPostRankType(currentRankType_)) return postRankCellHeight(indexPath.row);
  if (indexPath.section == 0)
    return TiledContentCell::cellBasicHeight() + (indexPath.row == 0 ? kPagedRankTopRowExtra : kPagedRankSecondRowExtra);
  return FullRankCell::cellHeight();
}

void PagedRankController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (isPostRankType(currentRankType_)) {
    if (indexPath.row < messageRankList_.size()) showSpaceDetail(*messageRankList_[indexPath.row]);
    return;
  }
  // The top views take their own taps.
  if (indexPath.section == 0) return;
  // rankAt gives null past the end, so a row that no longer has an entry opens nothing.
  if (auto rank = rankAt(indexPath.row + 3)) openUserEntry(*rank);
}

void PagedRankController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  if (topBgView_) {
    gfx::Rect frame = topBgView_->frame();
    // The picture follows the list up but stays put when the list is pulled down: resting at 64,
    // an offset of 30 puts it at 34, and one of -50 leaves it at 64.
    frame.origin.y = topBgRestY_ - (y > 0 ? y : 0);
    topBgView_->setFrame(frame);
  }
  TabrinContainerController::scrollViewDidScroll(scrollView);
}

void PagedRankController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Until a first page has been taken there is no next one to ask for, so the footer's loading is
  // just stopped after a second. The pending call holds the screen weakly and doesn't keep it
  // alive.
  if (isFirstRequest()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kFooterSettleDelay, [this] { stopLoading(); });
    return;
  }
  requestRankList(true);
}
