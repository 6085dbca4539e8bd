#include "UI/Activity/Controllers/AmbassadorPlayerController.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ShapeLayer.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/AmbassadorController.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Activity/Models/DailyVoteRecord.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"

BASE_REGISTER_CLASS(AmbassadorPlayerController, FreeTopTableViewController)

AmbassadorPlayerController::AmbassadorPlayerController() = default;
AmbassadorPlayerController::~AmbassadorPlayerController() = default;

void AmbassadorPlayerController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  gender_ = ContestEntrantPage::kGirls;
  girlArr_.clear();
  boyArr_.clear();
  voteRecord_ = std::make_unique<DailyVoteRecord>(CampusSingleton::sharedInstance()->currentUserID(),
                                                  activity_ ? activity_->activityId.description() : std::string());
  voteRecord_->clearHistoryVoteSet();
  voteRecord_->resotreVoteSet();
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
  tab->setTag(tag);
  tab->setTitle(title, ui::kControlStateNormal);
  tab->setBackgroundColor(gfx::Color::clear());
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
  mask->setPath(ui::BezierPath::withRoundedRect(bounds, 17, gfx::kCornerTopLeft | gfx::kCornerTopRight));
  view.layer().setMask(mask);

  const double half = bounds.width() / 2;
  girlSwithBtn_ = makeTab(gfx::Rect(0, 0, half, kHeaderHeight), ContestEntrantPage::kGirls, "女生");
  girlSwithBtn_->showSelectedImag(true);
  view.addSubview(girlSwithBtn_);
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
  clickToUpdateLatestData();
}

// ---- table -----------------------------------------------------------------------------------

const std::vector<std::shared_ptr<DMPersonalSpace>>& AmbassadorPlayerController::currentList() const {
  return gender_ == ContestEntrantPage::kBoys ? boyArr_ : girlArr_;
}

std::vector<std::shared_ptr<DMPersonalSpace>>& AmbassadorPlayerController::list() {
  return gender_ == ContestEntrantPage::kBoys ? boyArr_ : girlArr_;
}

std::size_t AmbassadorPlayerController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  const std::size_t count = currentList().size();
  return count == 0 ? 0 : (count - 1) / BeautyContestCell::kSlots + 1;
}

double AmbassadorPlayerController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return BeautyContestCell::getCellHeihtWihtCanVote(activity_ && activity_->isCanVote());
}

std::shared_ptr<ui::TableViewCell> AmbassadorPlayerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<BeautyContestCell>(
      tableView.dequeueReusableCellWithIdentifier(BeautyContestCell::kIdentifier));
  if (!cell) cell = base::make<BeautyContestCell>(ui::TableViewCellStyle::Default, BeautyContestCell::kIdentifier);
  cell->setShowSeperator(false);
  cell->setDelegate(std::weak_ptr<BeautyContestCellDelegate>(
      std::static_pointer_cast<AmbassadorPlayerController>(shared_from_this())));
  cell->setCellRow(static_cast<int>(indexPath.row));

  const auto& entrants = currentList();
  const std::size_t first = indexPath.row * BeautyContestCell::kSlots;
  std::vector<std::shared_ptr<DMPersonalSpace>> row;
  std::vector<bool> mayVote;
  for (std::size_t i = first; i < entrants.size() && i < first + BeautyContestCell::kSlots; ++i) {
    row.push_back(entrants[i]);
    mayVote.push_back(!entrants[i] || !isVotedWithRecordID(ContestEntrantPage::recordIdOf(*entrants[i])));
  }
  cell->loadData(row, mayVote, activity_ && activity_->isCanVote());
  return cell;
}

void AmbassadorPlayerController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  requestMoreData();
}

// ---- requests --------------------------------------------------------------------------------

void AmbassadorPlayerController::clickToUpdateLatestData() {
  index_ = 0;
  requestKey_ = ContestEntrantPage::refreshKeyValue();
  requestAmbassoderPlayers();
}

void AmbassadorPlayerController::requestAmbassoderPlayers() {
  if (!activity_) return;
  sendMessage(kTaskMsgBeautyContest,
              base::Value(ContestEntrantPage::listURL(*activity_, gender_, index_, requestKey_)));
  if (progressHUB_) progressHUB_->show(true);
}

void AmbassadorPlayerController::requestMoreData() {
  if (hasMore_) {
    requestAmbassoderPlayers();
    return;
  }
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
  hideProgress();
  stopLoading();
  // A reply meant for the other tab (a switch during the request) is dropped.
  if (!ContestEntrantPage::isListReplyFor(arg, gender_)) return;
  if (result != 0) return;
  if (index_ == 0) list().clear();
  ContestEntrantPage page = ContestEntrantPage::parse(arg);
  index_ = page.after;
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
  auto& entrants = list();
  if (voteIndex_ < 0 || static_cast<std::size_t>(voteIndex_) >= entrants.size() || !entrants[voteIndex_]) return;
  auto& entrant = entrants[voteIndex_];
  const base::Value recordId = ContestEntrantPage::recordIdOf(*entrant);
  if (!ContestEntrantPage::isVoteReplyFor(arg, recordId)) return;
  if (result == ContestEntrantPage::kVoted) {
    // The count rises; the entrant may be voted for again.
    ContestEntrantPage::setVoteCount(*entrant, arg["response"]);
    reloadTable();
  } else if (result == ContestEntrantPage::kVotedToday) {
    if (voteRecord_) voteRecord_->markVotedWithRecordID(recordId);
    reloadTable();
  } else {
    TLOG_TRACE("<TRACE>(%d): vote status %d", __LINE__, result);
  }
  auto selected = selectedSpace_.lock();
  if (selectedAmbaaadorController_ && selected) {
    selectedAmbaaadorController_->refreshVoteButtonIsVoted(
        isVotedWithRecordID(ContestEntrantPage::recordIdOf(*selected)));
  }
}

void AmbassadorPlayerController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- entrants --------------------------------------------------------------------------------

bool AmbassadorPlayerController::isVotedWithRecordID(const base::Value& recordId) {
  return voteRecord_ && voteRecord_->isVotedWithRecordID(recordId);
}

void AmbassadorPlayerController::voteHandle(const std::shared_ptr<DMPersonalSpace>& entrant, int position) {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  if (!entrant || !activity_) return;
  sendMessage(kTaskMsgCreditsAction270,
              base::Value(ContestEntrantPage::voteAction(*activity_, ContestEntrantPage::recordIdOf(*entrant))));
  voteIndex_ = position;
  if (progressHUB_) progressHUB_->show(true);
}

void AmbassadorPlayerController::shwoAmbassdorWorksWith(int position) {
  const auto& entrants = currentList();
  if (position < 0 || static_cast<std::size_t>(position) >= entrants.size()) return;
  auto entry = std::dynamic_pointer_cast<DMAmbassador>(entrants[position]);
  if (!entry) return;
  selectedSpace_ = entry;
  voteIndex_ = position;
  auto page = base::make<AmbassadorController>();
  page->initWithParent(entry, activity_, isVotedWithRecordID(ContestEntrantPage::recordIdOf(*entry)));
  selectedAmbaaadorController_ = page;
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void AmbassadorPlayerController::actionSwitchChild(ui::Control& sender) {
  if (girlSwithBtn_) girlSwithBtn_->showSelectedImag(false);
  if (boySwithBtn_) boySwithBtn_->showSelectedImag(false);
  index_ = 0;
  if (sender.tag() == ContestEntrantPage::kGirls) {
    if (girlSwithBtn_) girlSwithBtn_->showSelectedImag(true);
    gender_ = ContestEntrantPage::kGirls;
    clickToUpdateLatestData();
  } else if (sender.tag() == ContestEntrantPage::kBoys) {
    if (boySwithBtn_) boySwithBtn_->showSelectedImag(true);
    gender_ = ContestEntrantPage::kBoys;
    clickToUpdateLatestData();
  }
  reloadTable();
}
