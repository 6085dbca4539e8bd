/*
 * Shows a table of juniors who can be grabbed, under a banner and a line that counts down to the
 * next list. requestUsers and, once the price in credits is confirmed, okClick go through
 * sendListRequest; the answer reaches handleUsers by way of handleMessage, refills userList_ and
 * starts the countdown, whose end requests the next list. A grab stores the junior in
 * grabbingUser_ and posts the request, and handleGrab finishes it. Juniors that come in by message
 * go on top of the list and also stay in cachedUserList_ until the first list has arrived.
 */
#include "UI/MasterDisciple/Controllers/GrabDiscipleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/MasterDisciple/MasterDiscipleExtension.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GrabDiscipleController, BaseTabrinController)

namespace {

constexpr double kHeadImageWidth = 606;
constexpr double kHeadImageHeight = 347;

}  // namespace

GrabDiscipleController::GrabDiscipleController() = default;

GrabDiscipleController::~GrabDiscipleController() {
  if (timerWrapper_) timerWrapper_->stopTimer();
}

std::shared_ptr<GrabDiscipleController> GrabDiscipleController::self() {
  return std::static_pointer_cast<GrabDiscipleController>(shared_from_this());
}

void GrabDiscipleController::didInit() {
  BaseTabrinController::didInit();
  // self() needs shared ownership, so the delegate is set here and not in the constructor.
  // startCountdown relies on the wrapper made here and uses it without a check.
  timerWrapper_ = base::make<TabrinTimerWrapper>();
  timerWrapper_->setDelegate(std::weak_ptr<TimerDelegate>(self()));
}

void GrabDiscipleController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;
  // Reaches 12 beyond the view at the left, right and top, and clips to its rounded corners. The
  // table is set 12 in, so it lines up with the view's left edge again, while the banner in its
  // header can fill the wider container.
  containerView_ = ui::View::create(gfx::Rect(-12, -12, w + 24, h + 12));
  containerView_->layer().setCornerRadius(8);
  containerView_->setBackgroundColor(gfx::Color::clear());
  containerView_->setClipsToBounds(true);
  view()->addSubview(containerView_);

  userTable_ = ui::TableView::create(gfx::Rect(12, 0, w, h + 12));
  userTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));
  userTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self()));
  userTable_->setBackgroundColor(gfx::Color::clear());
  // The banner starts at x -12 in the header and is 24 wider than the table; clipping here would
  // cut off both its ends.
  userTable_->setClipsToBounds(false);
  userTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  userTable_->setTableFooterView(ui::View::create(gfx::Rect()));
  containerView_->addSubview(userTable_);

  // The header: the banner, then the state line with its clock and the paid renewal.
  const double tableWidth = std::floor(userTable_->frame().width());
  const double headWidth = tableWidth + 24;
  // Keeps the picture's proportions in whole numbers: a table 296 wide gives a headWidth of 320
  // and a height of 320 * 347 / 606 = 183, which puts the state line at 188.
  const double headHeight = std::floor(static_cast<long long>(headWidth) * static_cast<long long>(kHeadImageHeight) /
                                       static_cast<long long>(kHeadImageWidth));
  auto head = ui::View::create(gfx::Rect(0, 0, tableWidth, 0));
  head->setBackgroundColor(gfx::Color::clear());
  auto banner = ui::ImageView::create(gfx::Image::named("grab_disciple_qiangxuemei_head.jpg"));
  banner->setFrame(gfx::Rect(-12, 0, headWidth, headHeight));
  head->addSubview(banner);
  const double lineY = headHeight + 5;
  auto clock = ui::ImageView::create(gfx::Image::named("masterdisciple_refresh_clock"));
  clock->setFrame(gfx::Rect(5, lineY, 15, 15));
  head->addSubview(clock);
  stateLabel_ = ui::Label::create(gfx::Rect(25, lineY, 160, 15));
  stateLabel_->setTextColor(gfx::Color::gray());
  stateLabel_->setFont(gfx::Font::systemFont(14));
  stateLabel_->setBackgroundColor(gfx::Color::clear());
  head->addSubview(stateLabel_);
  refreshButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(205, lineY - 2, 75, 19), "立即刷新",
                                                              ControlAdditions::kBtnOrangeBgImageName);
  if (auto* title = refreshButton_->titleLabel()) title->setFont(gfx::Font::systemFont(13));
  std::weak_ptr<GrabDiscipleController> weak = self();
  refreshButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->actionRefresh();
  }, ui::kControlEventTouchUpInside);
  head->addSubview(refreshButton_);
  head->setFrame(gfx::Rect(0, 0, tableWidth, lineY + 20));
  userTable_->setTableHeaderView(head);
  showStateLabel();

  requestUsers();

  progressHUB_ = ui::ProgressHUD::create(containerView_);
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB_->setDetailsLabelText("争抢中...");
  view()->addSubview(progressHUB_);
}

// ---- the list -------------------------------------------------------------------------------

void GrabDiscipleController::sendListRequest(const std::string& url) {
  // The table counts its rows from userList_, so a change to the list has to be followed by
  // reloadData; here the old rows vanish while the new ones are fetched.
  userList_.clear();
  if (userTable_) userTable_->reloadData();
  _reloading = true;
  showStateLabel();
  sendMessage(kTaskMsgRecommendDisciples, base::Value(url));
}

void GrabDiscipleController::requestUsers() { sendListRequest(ApiURL::user("/campus/recommand?limit=20")); }

int GrabDiscipleController::refreshCost() {
  // No cost stored for the action reads as 0.
  return sendMessageSync(kTaskMsgActionCredits, base::Value(kRefreshCreditsAction)).intValue();
}

void GrabDiscipleController::actionRefresh() {
  if (!isViewLoaded()) return;
  auto dialog = MaskView::create(view()->bounds(), true, "立即刷新", base::format("消耗 %d 积分立即刷新吗？", refreshCost()));
  dialog->setDelegate(std::weak_ptr<MaskViewDelegate>(self()));
  dialog->show();
}

void GrabDiscipleController::okClick(const base::Value&, MaskView&) {
  // Read once and used for both the check and the request, so the price sent is the one that was
  // compared.
  const int cost = refreshCost();
  auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
  // Missing credit info counts as 0 credits. Having exactly the cost is enough.
  const int have = credits ? credits->currentCredits() : 0;
  if (have < cost) {
    TabrinToast::show(kShortCreditsToast);
    return;
  }
  sendListRequest(ApiURL::user("/campus/recommand?limit=20&flag=1&credit=%@", {std::to_string(cost)}));
}

void GrabDiscipleController::handleUsers(int result, const base::Value& arg) {
  if (result != 0) {
    TabrinToast::show(result == kNotEnoughCredits ? kServerCreditsToast : kNetworkToast);
    return;
  }
  userList_.clear();
  _reloading = false;
  _requested = true;
  const base::Value users = arg["maRecommendUsers"];
  total_count_ = users["total_count"].intValue();
  users["list"].forEachItem([this](const base::Value& item) {
    if (!item.isDictionary()) return;
    auto user = base::make<MARecommendUser>();
    user->convertFromDictionary(item);
    userList_.push_back(std::move(user));
  });
  // Runs after the server's entries are in, so that a cached junior who is also listed is merged
  // with that entry and moved to the top. _requested is already set, so the cache is emptied as
  // well.
  insertCachedUsers();
  startCountdown(users["remain_time"]);
  if (userTable_) userTable_->reloadData();
}

// ---- the countdown --------------------------------------------------------------------------

void GrabDiscipleController::startCountdown(const base::Value& remainTime) {
  timerWrapper_->stopTimer();
  const double seconds = remainTime.doubleValue() / 1000.0;
  // Milliseconds in, whole seconds out: 90500 gives 90. NaN, infinity, negatives and values too
  // large for an int32 become 0, since converting a double that does not fit is undefined. Less
  // than a second also gives 0, and then no timer starts.
  remain_seconds_ = std::isfinite(seconds) && seconds > 0 && seconds < 2147483647.0 ? static_cast<std::int32_t>(seconds) : 0;
  if (remain_seconds_ > 0) timerWrapper_->startTimerWithTimeInterval(1.0, true);
  showStateLabel();
}

// Runs once per second. At 0 the timer stops and a new list is requested; requestUsers sets
// _reloading, so the label then shows the refreshing text instead of the time.
void GrabDiscipleController::handleTimer(TabrinTimerWrapper&, base::Timer&) {
  remain_seconds_ -= 1;
  if (remain_seconds_ <= 0) {
    remain_seconds_ = 0;
    timerWrapper_->stopTimer();
    requestUsers();
  }
  showStateLabel();
}

void GrabDiscipleController::showStateLabel() {
  if (!stateLabel_) return;
  // While a list is being fetched the text replaces the time; otherwise 125 seconds go to the
  // format as 2 and 5.
  stateLabel_->setText(_reloading ? std::string(kRefreshingText)
                                  : base::format(kCountdownFormat, remain_seconds_ / 60, remain_seconds_ % 60));
}

// ---- juniors put on top ---------------------------------------------------------------------

void GrabDiscipleController::insertUser(const base::Value& dic) {
  if (!dic.isDictionary()) return;
  auto user = base::make<MARecommendUser>();
  user->convertFromDictionary(dic);
  cachedUserList_.push_back(std::move(user));
  insertCachedUsers();
}

// Puts the cached juniors on top one by one, so the last one cached ends up first. Before the
// first list has arrived the cache is kept, because handleUsers empties userList_ and then calls
// this again; insertOne looks juniors up by user_id, so a second pass adds no duplicates.
void GrabDiscipleController::insertCachedUsers() {
  if (cachedUserList_.empty()) return;
  for (const auto& user : cachedUserList_) insertOne(user);
  if (_requested) cachedUserList_.clear();
  if (userTable_) userTable_->reloadData();
}

// A listed junior with a task_count of 3 keeps its record against a new one with 2 and gives way
// to one with 3 or more; in both cases the entry moves to the top.
void GrabDiscipleController::insertOne(const std::shared_ptr<MARecommendUser>& user) {
  auto found = std::find_if(userList_.begin(), userList_.end(),
                            [&](const auto& listed) { return listed->user_id == user->user_id; });
  std::size_t index;
  if (found != userList_.end()) {
    // The entry grabbed more often is the truer one; equal counts take the newer record.
    if (user->task_count >= (*found)->task_count) *found = user;
    index = static_cast<std::size_t>(found - userList_.begin());
  } else {
    userList_.push_back(user);
    index = userList_.size() - 1;
  }
  // Moves the entry at index to the front and shifts those before it down by one, keeping their
  // order: with index 2, a b c d becomes c a b d.
  std::rotate(userList_.begin(), userList_.begin() + static_cast<std::ptrdiff_t>(index),
              userList_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

void GrabDiscipleController::removeUser(const std::string& userId) {
  std::erase_if(userList_, [&](const auto& user) { return user->user_id == userId; });
  if (userTable_) userTable_->reloadData();
}

// ---- the grab -------------------------------------------------------------------------------

void GrabDiscipleController::grabDiscipleOnCell(RecommandDiscipleCell& cell) {
  auto user = cell.recommendUser();
  if (!user) return;
  if (progressHUB_) progressHUB_->show(true);
  // handleGrab gets only a result code, so the junior is remembered here, before the request goes
  // out.
  grabbingUser_ = user;
  RequestEngineCalls::postRequest(base::Value(ApiURL::user("/task/0/grab/%@", {user->user_id})), kTaskMsgGrabDisciple);
}

void GrabDiscipleController::handleGrab(int result) {
  if (progressHUB_) progressHUB_->hide(true);
  // Takes the pending junior and clears it, so a grab result with no junior pending here goes no
  // further than the next check. The local pointer also keeps the record alive while removeUser
  // erases it from the list, as the id passed there is a reference into that record.
  const auto user = std::exchange(grabbingUser_, nullptr);
  if (!user) return;
  // Results that are neither success nor a refusal with a text leave the junior listed for another
  // try.
  if (result == 0) showSuccessAlert(user);
  // A refused grab (the root toasts why) takes the junior off the list as a successful one does.
  if (result == 0 || !MasterDiscipleExtension::grabRefusalText(result).empty()) removeUser(user->user_id);
}

void GrabDiscipleController::showSuccessAlert(const std::shared_ptr<MARecommendUser>& user) {
  auto alert = base::make<GrabSuccessAlert>(gfx::Screen::applicationFrame());
  if (isViewLoaded()) view()->addSubview(alert);
  alert->setUser(user->userInfo());
  alert->setDelegate(std::weak_ptr<GrabSuccessAlertDelegate>(self()));
  alert->show();
}

void GrabDiscipleController::chatWithUser(const std::shared_ptr<UserInfo>& user) {
  if (!user) return;
  // The screen is found by its name and gets the user under the key "userInfo"; the compiler
  // checks neither string.
  pushScreenNamed(
      "ChatRoomContainerController",
      base::Value::dictionary({{"userInfo", base::Value(std::static_pointer_cast<base::Object>(user))}}));
}

// ---- results --------------------------------------------------------------------------------

bool GrabDiscipleController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgRecommendDisciples:
      handleUsers(result, arg);
      break;
    case kTaskMsgGrabDisciple:
      handleGrab(result);
      break;
    case kTaskMsgGrabDiscipleTapped:
      insertUser(arg);
      break;
    default:
      return BaseTabrinController::handleMessage(type, result, std::move(arg));
  }
  // The root and the other screens see these results too.
  return false;
}

// ---- the table ------------------------------------------------------------------------------

std::size_t GrabDiscipleController::numberOfRowsInSection(ui::TableView&, std::size_t) { return userList_.size(); }

double GrabDiscipleController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return RecommandDiscipleCell::cellHeight();
}

std::shared_ptr<ui::TableViewCell> GrabDiscipleController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<RecommandDiscipleCell>(
      tableView.dequeueReusableCellWithIdentifier(RecommandDiscipleCell::kIdentifier));
  if (!cell) {
    cell = base::make<RecommandDiscipleCell>(ui::TableViewCellStyle::Default, RecommandDiscipleCell::kIdentifier);
    // Set only on a new cell; a reused one was made here too and already has this delegate.
    cell->setDelegate(std::weak_ptr<RecommandDiscipleCellDelegate>(self()));
  }
  // The row is checked against the list as it is now; a row past its end returns the cell without
  // filling it.
  if (indexPath.row < userList_.size()) cell->updateWithRecommendUser(userList_[indexPath.row], total_count_);
  return cell;
}

void GrabDiscipleController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= userList_.size()) return;
  const auto& user = userList_[indexPath.row];
  auto student = base::make<DMStudent>();
  student->user_id = user->user_id;
  student->avatar = user->avatar;
  student->name = user->name;
  pushScreenNamed(
      "SpaceContainerController",
      base::Value::dictionary({{"student", base::Value(std::static_pointer_cast<base::Object>(student))}}));
}
