/*
 * Turns the stored ranking into a table of tiles and rows. A page reply updates only the counters
 * and the footer; the entries change when a save result arrives and updateData reads the whole
 * kind back, replacing rankArr_ and reloading the table. Requests can start before the view is
 * loaded, so every use of the table checks for null. The table methods share one mapping: rows 0
 * to 2 hold entries 0 to 4, and a later row r holds entry r + 2.
 */
#include "UI/MasterDisciple/Controllers/MasterRankController.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/FullRank/Controllers/PagedRankController.h"
#include "UI/MasterDisciple/Views/MasterRankCell.h"
#include "UI/MasterDisciple/Views/MasterTopRankView.h"
#include "UI/MasterDisciple/Views/RecordTypeTabStrip.h"
#include "UI/MasterDisciple/Views/TiledRankCell.h"

BASE_REGISTER_CLASS(MasterRankController, BaseTabrinController)

namespace {

constexpr double kFooterSettleDelay = 1.0;
constexpr const char* kTabTitles[] = {"总排行", "周排行", "活动名单"};

}  // namespace

MasterRankController::MasterRankController() = default;
MasterRankController::~MasterRankController() = default;

void MasterRankController::didInit() {
  BaseTabrinController::didInit();
  requestRankList(false);
}

// The same date gives different numbers in different zones: "1374422400000" at UTC+8,
// "1374451200000" at UTC. A date that can't be parsed goes out as "0". The format prints no
// decimals, and a double holds milliseconds of this size exactly.
std::string MasterRankController::statDate() {
  const auto ms = base::DateFormatter::millisecondsFromLocalString(kStatDate);
  return base::format("%0.f", static_cast<double>(ms.value_or(0)));
}

// The index counts pages, not entries: with a limit of 6, index 2 asks for the third page. The
// values fill the placeholders in order, so both lists must change together.
std::string MasterRankController::rankPageURL(int index) const {
  return ApiURL::user("/campus/rank?index=%@&limit=%@&type=%@&stat_date=%@",
                      {std::to_string(index), std::to_string(kPageLimit), std::to_string(currentRankType_), statDate()});
}

// A first page starts the counting over but leaves the old entries on show until the store is read
// again. A next page uses nextRequestIndex_, which moves only when a reply is accepted, so a page
// that failed is asked for again under the same index.
void MasterRankController::requestRankList(bool more) {
  if (!more) {
    sum_ = 0;
    nextRequestIndex_ = 0;
    setIsFirstRequest(true);
    if (auto table = loadMoreTableView())
      if (auto footer = table->loadMoreFooter()) footer->resetStates();
    sendMessage(kTaskMsgMasterRank, base::Value(rankPageURL(0)));
    return;
  }
  sendMessage(kTaskMsgMasterRankMore, base::Value(rankPageURL(nextRequestIndex_)));
}

// Ends the footer's loading state. The paths for a failed next page, a ranking read to its end and
// a finished store read come through here; without it the footer would go on showing that it
// loads.
void MasterRankController::finishFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void MasterRankController::updateData() {
  const base::Value rows = sendMessageSync(kTaskMsgReadRankList, base::Value(std::to_string(currentRankType_)));
  // The page shows a screenful of the stored ranking: each entry is made when first shown.
  RankEntries read(rows);
  // A read without rows keeps what the page shows.
  if (!read.empty()) {
    // The read covers the whole kind, so it replaces the entries instead of appending. It must
    // come before the reload, which asks for the row count and cells from rankArr_.
    rankArr_ = std::move(read);
    if (auto table = loadMoreTableView()) table->reloadData();
  }
  finishFooterLoading();
}

bool MasterRankController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgMasterRank || type == kTaskMsgMasterRankMore) {
    const bool firstPage = type == kTaskMsgMasterRank;
    if (result != 0) {
      // A failed first page shows no tip and leaves isFirstRequest set, so pulling the footer then
      // only settles it and requests nothing.
      if (firstPage) return false;
      if (auto target = view()) addTipsView(target, kNextPageFailed);
      finishFooterLoading();
      return false;
    }
    // The engine's answer to a next page of a ranking read to its end: nothing more to show.
    if (!firstPage && UpLoadResource::isCompleteListAnswer(arg)) {
      // Neither sum_ nor nextRequestIndex_ moves here, as this answer brings no page.
      if (auto table = loadMoreTableView())
        if (auto footer = table->loadMoreFooter()) footer->setNoMoreData(true);
      finishFooterLoading();
      return false;
    }
    // Only a user ranking of this kind counts ("userranks" with type 5).
    const auto page = PagedRankController::readPageReply(arg);
    // Checked before any counter is touched, so a reply for another kind can't move this page's
    // index or total.
    if (!page || !arg["userranks"].isPresent() || page->type != currentRankType_) return false;
    setIsFirstRequest(false);
    sum_ = page->sum;
    nextRequestIndex_ += 1;
    // The arriving page isn't in rankArr_ yet, provided its save result comes after this reply.
    // With a total of 14 and pages of 6, the sums are 6 + 0, 6 + 6 and 2 + 12, so the third page
    // ends the list. A first page counts from 0 because rankArr_ may still hold the entries of an
    // earlier load.
    const long long shown = firstPage ? 0 : static_cast<long long>(rankArr_.size());
    if (auto table = loadMoreTableView())
      if (auto footer = table->loadMoreFooter()) footer->setNoMoreData(sum_ <= page->count + shown);
  } else if ((type == kTaskMsgSaveMasterRankRefresh || type == kTaskMsgSaveMasterRankMore) && result == 0) {
    updateData();
  }
  // Never claimed: the root and other screens see every result too.
  return false;
}

// ---- views ---------------------------------------------------------------------------------------

void MasterRankController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  auto me = std::static_pointer_cast<MasterRankController>(shared_from_this());
  // Overhangs the page by 12 on the left, right and top. For a page 320 wide the strip is 344 wide
  // and runs from y = -12 to 38, where the table starts.
  auto strip = ui::View::create(gfx::Rect(-kStripOverhang, -kStripOverhang, size.width + 2 * kStripOverhang, kStripHeight));
  view()->addSubview(strip);
  configureHeader(*strip);

  const double top = strip->frame().maxY();
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, top, size.width, size.height - top), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->fixLoadMoreFooter();
  table->setClipsToBounds(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->addSubview(table);
  // Entries that came in before this point aren't lost: updateData has put them in rankArr_, and
  // the new table reads them through its data source.
  setLoadMoreTableView(table);
}

void MasterRankController::configureHeader(ui::View& strip) {
  RecordTypeTabStrip::roundTopCorners(strip);
  const double third = strip.bounds().width() / 3;
  const double h = strip.bounds().height();
  std::weak_ptr<MasterRankController> weak = std::static_pointer_cast<MasterRankController>(shared_from_this());
  // Addresses of the members, in the order of kTabTitles, so the loop fills each one. All three
  // must be set before the selection below and before actionSwitch passes them on as a group.
  std::shared_ptr<RecordTypeButton>* buttons[] = {&allRankBtn_, &weekRankBtn_, &actListBtn_};
  for (int i = 0; i < 3; ++i) {
    auto button = RecordTypeButton::create(gfx::Rect(third * i, 0, third, h));
    // The screen owns the buttons, so the handler holds it weakly to avoid a cycle.
    button->addTarget(weak, [weak](ui::Control& sender) {
      auto me = weak.lock();
      if (auto* tab = dynamic_cast<RecordTypeButton*>(&sender); me && tab) me->actionSwitch(*tab);
    }, ui::kControlEventTouchUpInside);
    auto title = ui::Label::create(gfx::Rect(0, 12, third, 20));
    title->setFont(gfx::Font::systemFont(16));
    title->setTextColor(gfx::Color::gray());
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setBackgroundColor(gfx::Color::clear());
    // The label lies over the button and would otherwise take its touches.
    title->setUserInteractionEnabled(false);
    title->setText(kTabTitles[i]);
    button->addSubview(title);
    strip.addSubview(button);
    *buttons[i] = std::move(button);
  }
  // Marked selected without its tag: its first touch runs the rule once more, to the same end.
  allRankBtn_->setSwitchSelected(true);
}

void MasterRankController::actionSwitch(RecordTypeButton& touched) {
  // The tabs change only their look: neither the kind nor the list.
  RecordTypeButton::switchInGroup(touched, {allRankBtn_, weekRankBtn_, actListBtn_});
}

// Returns null if the view can't be loaded. The tag carries the entry's index to the tap handler:
// entry 3 gets tag 1003. An index past the end still gives a tile, updated with a null rank.
std::shared_ptr<MasterTopRankView> MasterRankController::makeTopRankViewForIndex(int index) {
  auto tile = MasterTopRankView::load();
  if (!tile) return nullptr;
  tile->setBackgroundColor(gfx::Color::clear());
  tile->setTag(kTileTagBase + index);
  std::weak_ptr<MasterRankController> weak = std::static_pointer_cast<MasterRankController>(shared_from_this());
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer& recognizer) {
        if (auto me = weak.lock()) me->actionTopRankViewTapped(static_cast<ui::TapGestureRecognizer&>(recognizer));
      },
      std::weak_ptr<base::Object>(weak));
  tile->addGestureRecognizer(tap);
  const auto i = static_cast<std::size_t>(index);
  tile->updateWithRank(i < rankArr_.size() ? rankArr_[i] : nullptr, currentRankType_, static_cast<unsigned>(index));
  return tile;
}

void MasterRankController::actionTopRankViewTapped(ui::TapGestureRecognizer& recognizer) {
  const ui::View* tile = recognizer.view();
  if (!tile) return;
  const int i = tile->tag() - kTileTagBase;
  // The list may have been replaced since the tile was made, so the index is checked against the
  // present entries.
  if (i < 0 || static_cast<std::size_t>(i) >= rankArr_.size()) return;
  showPersonalSpace(*rankArr_[static_cast<std::size_t>(i)]);
}

void MasterRankController::showPersonalSpace(const DMRank& rank) { PagedRankController::pushSpaceOfRank(*this, rank); }

// ---- table ---------------------------------------------------------------------------------------

std::size_t MasterRankController::rowsForEntries(std::size_t n) {
  // Entry 0 has a row to itself, entries 1 and 2 share one, as do 3 and 4, and each later entry
  // has its own. Seven entries thus give 5 rows: three of tiles, then entries 5 and 6.
  if (n <= 2) return n;
  if (n == 3) return 2;
  if (n == 4) return 3;
  return n - 2;
}

std::size_t MasterRankController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return rowsForEntries(rankArr_.size());
}

std::shared_ptr<ui::TableViewCell> MasterRankController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  const std::size_t row = indexPath.row;
  const std::size_t n = rankArr_.size();
  if (row < 3) {
    // The single-tile row has its own identifier, so its cell isn't reused for a row of two tiles.
    const char* identifier = row == 0 ? "FirstRankCell" : "SecondRankCell";
    auto cell = std::dynamic_pointer_cast<TiledRankCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
      cell = base::make<TiledRankCell>(ui::TableViewCellStyle::Default, identifier);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      cell->setBackgroundColor(gfx::Color::clear());
    }
    std::vector<std::shared_ptr<ui::View>> tiles;
    if (row == 0) {
      if (n > 0) tiles.push_back(makeTopRankViewForIndex(0));
    } else {
      // Row 1 starts at entry 1 and row 2 at entry 3; the right-hand tile is the entry after it.
      const std::size_t left = row * 2 - 1;  // 1 or 3
      if (left < n) tiles.push_back(makeTopRankViewForIndex(static_cast<int>(left)));
      // With four entries, row 2 gets entry 3 and a null, which keeps the list two places long.
      tiles.push_back(left + 1 < n ? makeTopRankViewForIndex(static_cast<int>(left + 1)) : nullptr);
    }
    // The tiles are made anew each time, even for a reused cell, so their tags and ranks match the
    // present entries.
    cell->setTiledContentViews(std::move(tiles));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<MasterRankCell>(
      tableView.dequeueReusableCellWithIdentifier(MasterRankCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<MasterRankCell>(ui::TableViewCellStyle::Default, MasterRankCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
  }
  // Row 3 shows entry 5. Adding to the row rather than subtracting from n avoids unsigned
  // wraparound when n is below 2.
  if (row + 2 < n) cell->updateWithRank(*rankArr_[row + 2], static_cast<int>(row + 2));
  return cell;
}

// The limit of 3 must match the one in cellForRowAtIndexPath and didSelectRowAtIndexPath, or
// heights and taps would no longer fit the cells.
double MasterRankController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.row < 3 ? TiledRankCell::cellBasicHeight(indexPath.row) : MasterRankCell::cellBasicHeight();
}

void MasterRankController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The tiles take their own taps; the rest of a tile row opens nothing.
  if (indexPath.row < 3) return;
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row + 2 < rankArr_.size()) showPersonalSpace(*rankArr_[indexPath.row + 2]);
}

void MasterRankController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Until a first page has been accepted there is no next page to ask for, so the footer is only
  // stopped after a short delay. The task captures a bare this and relies on the weak owner passed
  // with it.
  if (isFirstRequest()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kFooterSettleDelay, [this] { stopLoading(); });
    return;
  }
  requestRankList(true);
}

// Pulling is allowed even before the first page; the trigger above sorts that case out.
bool MasterRankController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return true; }
