/*
 * Runs a two-tab table of contest entrants that keeps one list per tab, with gender_ choosing the
 * list that the rows, the replies and the taps work on. Requests go out through voting_, which
 * holds the page index and the request key, and their replies come back to handleMessage, where
 * the message type picks the list handler or the vote handler. The page index also decides whether
 * a list reply replaces the visible list or extends it. Changes reach the screen by reloading the
 * whole table, whose cells read the lists and the vote state afresh.
 */
#include "UI/Activity/Controllers/AmbassadorPlayerController.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ShapeLayer.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"

BASE_REGISTER_CLASS(AmbassadorPlayerController, FreeTopTableViewController)

AmbassadorPlayerController::AmbassadorPlayerController() = default;
AmbassadorPlayerController::~AmbassadorPlayerController() = default;

// Both lists start empty and the girls' tab is chosen, which has to match the tab that
// configureContentHeader draws as selected.
void AmbassadorPlayerController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  gender_ = ContestEntrantPage::kGirls;
  girlArr_.clear();
  boyArr_.clear();
  voting_.setActivity(std::move(activity));
}

void AmbassadorPlayerController::initWithJS(const base::Value& argument) {
  initWithActivity(argument["activity"].objectAs<DMActivity>());
}

// ---- the free-top page -----------------------------------------------------------------------

std::shared_ptr<gfx::Image> AmbassadorPlayerController::headerBackgroundImage() {
  return gfx::Image::named(kBackground);
}

std::shared_ptr<ZaZaSwithBtn> AmbassadorPlayerController::makeTab(const gfx::Rect& frame, int tag,
                                                                  const std::string& title) {
  auto tab = ZaZaSwithBtn::create(frame);
  // The tag carries the gender value; actionSwitchChild reads it back to tell which tab was
  // tapped.
  tab->setTag(tag);
  tab->setTitle(title, ui::kControlStateNormal);
  tab->setBackgroundColor(gfx::Color::clear());
  // The controller owns the button, so a strong pointer in the button's handler would form a cycle
  // and keep both alive. shared_from_this needs a controller already held by a shared_ptr, so tabs
  // can't be made in the constructor.
  std::weak_ptr<AmbassadorPlayerController> weakSelf =
      std::static_pointer_cast<AmbassadorPlayerController>(shared_from_this());
  tab->addTarget(
      weakSelf,
      [weakSelf](ui::Control& sender) {
        if (auto self = weakSelf.lock()) self->actionSwitchChild(sender);
      },
      ui::kControlEventTouchUpInside);
  return tab;
}

void AmbassadorPlayerController::configureContentHeader(ui::View& view) {
  const gfx::Rect bounds = view.bounds();
  auto mask = ui::ShapeLayer::create();
  mask->setFrame(bounds);
  // Only the top corners are rounded, and the path is cut for the bounds the view has at this
  // moment.
  mask->setPath(ui::BezierPath::withRoundedRect(bounds, 17, gfx::kCornerTopLeft | gfx::kCornerTopRight));
  view.layer().setMask(mask);

  const double half = bounds.width() / 2;
  girlSwithBtn_ = makeTab(gfx::Rect(0, 0, half, kHeaderHeight), ContestEntrantPage::kGirls, "女生");
  girlSwithBtn_->showSelectedImag(true);
  view.addSubview(girlSwithBtn_);
  // The tabs overlap by 2 points and still fill the width: at 320 points the first covers 0 to
  // 160, and the second starts at 158 with a width of 162, ending at 320.
  boySwithBtn_ = makeTab(gfx::Rect(girlSwithBtn_->frame().maxX() - 2, 0, half + 2, kHeaderHeight),
                         ContestEntrantPage::kBoys, "男生");
  boySwithBtn_->showSelectedImag(false);
  view.addSubview(boySwithBtn_);
}

void AmbassadorPlayerController::setUpTabrinContainer() {
  FreeTopTableViewController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
}

void AmbassadorPlayerController::viewDidLoad() {
  FreeTopTableViewController::viewDidLoad();
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  // Comes last because requestAmbassoderPlayers shows the HUD only if it already exists.
  clickToUpdateLatestData();
}

// ---- table -----------------------------------------------------------------------------------

const std::vector<std::shared_ptr<DMPersonalSpace>>& AmbassadorPlayerController::currentList() const {
  // Any value other than kBoys falls back to the girls' list.
  return gender_ == ContestEntrantPage::kBoys ? boyArr_ : girlArr_;
}

// The writable twin of currentList. Both must choose alike, or replies would land in a list the
// table does not show.
std::vector<std::shared_ptr<DMPersonalSpace>>& AmbassadorPlayerController::list() {
  return gender_ == ContestEntrantPage::kBoys ? boyArr_ : girlArr_;
}

std::size_t AmbassadorPlayerController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  const std::size_t count = currentList().size();
  // Rounds up to whole rows: with three slots, 7 entrants give (7 - 1) / 3 + 1 = 3 rows. Zero is
  // handled apart because count is unsigned and 0 - 1 would wrap to a huge number.
  return count == 0 ? 0 : (count - 1) / BeautyContestCell::kSlots + 1;
}

double AmbassadorPlayerController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // The height follows the same votingOpen answer that cellForRowAtIndexPath passes to loadData,
  // so that the row fits what the cell shows.
  return BeautyContestCell::getCellHeihtWihtCanVote(votingOpen());
}

std::shared_ptr<ui::TableViewCell> AmbassadorPlayerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<BeautyContestCell>(
      tableView.dequeueReusableCellWithIdentifier(BeautyContestCell::kIdentifier));
  // The cast gives null both when no cell waits for reuse and when the waiting one has another
  // type; either way a new cell is made.
  if (!cell) cell = base::make<BeautyContestCell>(ui::TableViewCellStyle::Default, BeautyContestCell::kIdentifier);
  cell->setShowSeperator(false);
  cell->setDelegate(std::weak_ptr<BeautyContestCellDelegate>(
      std::static_pointer_cast<AmbassadorPlayerController>(shared_from_this())));
  // A reused cell still carries the number of its former row, so this is set on every pass.
  cell->setCellRow(static_cast<int>(indexPath.row));

  const auto& entrants = currentList();
  const std::size_t first = indexPath.row * BeautyContestCell::kSlots;
  std::vector<std::shared_ptr<DMPersonalSpace>> row;
  // Runs parallel to row: entry n tells whether entrant n of this row may be voted for.
  std::vector<bool> mayVote;
  // The size check lets the last row come out short: with 7 entrants and three slots, row 2 starts
  // at 6 and takes one entrant.
  for (std::size_t i = first; i < entrants.size() && i < first + BeautyContestCell::kSlots; ++i) {
    row.push_back(entrants[i]);
    mayVote.push_back(voting_.mayVote(entrants[i]));
  }
  cell->loadData(row, mayVote, votingOpen());
  return cell;
}

void AmbassadorPlayerController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  requestMoreData();
}

// ---- requests --------------------------------------------------------------------------------

bool AmbassadorPlayerController::votingOpen() const {
  // A missing activity counts as closed voting.
  return voting_.activity() && voting_.activity()->isCanVote();
}

void AmbassadorPlayerController::clickToUpdateLatestData() {
  voting_.startFirstPage();
  requestAmbassoderPlayers();
}

void AmbassadorPlayerController::requestAmbassoderPlayers() {
  // The HUD appears only when requestPage returns true; handleListResult takes it down again.
  if (voting_.requestPage(*this, gender_) && progressHUB_) progressHUB_->show(true);
}

void AmbassadorPlayerController::requestMoreData() {
  if (hasMore_) {
    requestAmbassoderPlayers();
    return;
  }
  // With no page left no request goes out, so no reply would end the footer's loading state; it is
  // ended here after a short delay.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kFinishDelay, [this] { stopLoading(); });
}

bool AmbassadorPlayerController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgBeautyContest:
      handleListResult(result, arg);
      return false;
    case kTaskMsgCreditsAction270:
      handleVoteResult(result, arg);
      return false;
    default:
      return FreeTopTableViewController::handleMessage(type, result, std::move(arg));
  }
}

void AmbassadorPlayerController::hideProgress() {
  if (progressHUB_) progressHUB_->hide(true);
}

void AmbassadorPlayerController::handleListResult(int result, const base::Value& arg) {
  // Both indicators end before the checks below, so a failed reply does not leave them running.
  hideProgress();
  stopLoading();
  // A reply meant for the other tab (a switch during the request) is dropped.
  if (!ContestEntrantPage::isListReplyFor(arg, gender_)) return;
  if (result != 0) return;
  // The index must be tested before the new one is stored. At 0 the reply replaces the list,
  // otherwise it is appended. A failed reply has returned by now, so the old entrants stay.
  if (voting_.index == 0) list().clear();
  ContestEntrantPage page = ContestEntrantPage::parse(arg);
  voting_.index = page.after;
  hasMore_ = !page.all;
  loadMessages(std::move(page.entrants));
}

void AmbassadorPlayerController::loadMessages(std::vector<std::shared_ptr<DMAmbassador>> page) {
  auto& entrants = list();
  for (auto& entrant : page) entrants.push_back(std::move(entrant));
  reloadTable();
}

void AmbassadorPlayerController::handleVoteResult(int result, const base::Value& arg) {
  hideProgress();
  // Without a matching entrant the reply changes no count, no record and no photo page.
  auto entrant = voting_.entrantForVoteReply(list(), arg);
  if (!entrant) return;
  if (result == ContestEntrantPage::kVoted) {
    // The count rises; the entrant may be voted for again.
    ContestEntrantPage::setVoteCount(*entrant, arg["response"]);
    reloadTable();
  } else if (result == ContestEntrantPage::kVotedToday) {
    // Recorded before the reload, because the cells ask voting_ for mayVote while they are
    // rebuilt.
    voting_.markVoted(*entrant);
    reloadTable();
  } else {
    TLOG_TRACE("<TRACE>(%d): vote status %d", __LINE__, result);
  }
  // Comes after the count and the record are updated and runs for every status once an entrant was
  // found.
  voting_.refreshPage();
}

void AmbassadorPlayerController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- entrants --------------------------------------------------------------------------------

bool AmbassadorPlayerController::isVotedWithRecordID(const base::Value& recordId) {
  return voting_.isVotedWithRecordID(recordId);
}

void AmbassadorPlayerController::voteHandle(const std::shared_ptr<DMPersonalSpace>& entrant, int position) {
  if (voting_.vote(*this, entrant, position) && progressHUB_) progressHUB_->show(true);
}

void AmbassadorPlayerController::shwoAmbassdorWorksWith(int position) { voting_.openPage(*this, currentList(), position); }

void AmbassadorPlayerController::actionSwitchChild(ui::Control& sender) {
  // Both tabs are cleared first, so at most one ends up selected.
  if (girlSwithBtn_) girlSwithBtn_->showSelectedImag(false);
  if (boySwithBtn_) boySwithBtn_->showSelectedImag(false);
  // With the index at 0, the next accepted list reply replaces the tab's kept entrants instead of
  // adding to them.
  voting_.index = 0;
  if (sender.tag() == ContestEntrantPage::kGirls) {
    if (girlSwithBtn_) girlSwithBtn_->showSelectedImag(true);
    // Set before the request, which is made for gender_; the reply is later checked against it
    // too.
    gender_ = ContestEntrantPage::kGirls;
    clickToUpdateLatestData();
  } else if (sender.tag() == ContestEntrantPage::kBoys) {
    if (boySwithBtn_) boySwithBtn_->showSelectedImag(true);
    gender_ = ContestEntrantPage::kBoys;
    clickToUpdateLatestData();
  }
  // Until the reply arrives the table would otherwise go on showing the rows of the tab just left.
  reloadTable();
}
