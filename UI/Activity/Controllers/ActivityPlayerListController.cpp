#include "UI/Activity/Controllers/ActivityPlayerListController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Activity/Controllers/ActivityMessageListController.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Models/DMActivityPlayer.h"
#include "UI/Activity/Views/UserInfoCell.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ActivityPlayerListController, TabrinContainerController)

namespace {

struct PlayerVoteFailure {
  int status;
  const char* toast;
};

const PlayerVoteFailure kPlayerVoteFailures[] = {
    {67, "您已经无票可投了"},
    {59, "活动不存在或者已被删除"},
    {467, "您已经投过他一票了~~"},
};
constexpr const char* kPlayerVoteFailed = "投票失败";
constexpr double kPlayerSearchBarHeight = 44;
constexpr double kPlayerTableTop = 49;

}  // namespace

ActivityPlayerListController::ActivityPlayerListController() = default;
ActivityPlayerListController::~ActivityPlayerListController() = default;

void ActivityPlayerListController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  if (!activity_) return;
  const double nowSeconds = TabrinNetClock::networkTime();
  expired_ = activity_->endTime.doubleValue() / 1000.0 < nowSeconds;
  canEdit_ = !expired_ && activity_->owerId.description() == CampusSingleton::sharedInstance()->currentUserID();
  const auto attribute = static_cast<std::int32_t>(activity_->attribute.intValue());
  canVote_ = !expired_ && (attribute & kVotingBit) != 0;
  userInfoCellStyle_ = canVote_ ? UserInfoCell::kStyleVote : UserInfoCell::kStyleArrow;
  requestLatest();
  if (canVote_) requestRemainVoteCount();
}

void ActivityPlayerListController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithActivity(activity);
}

std::string ActivityPlayerListController::activityID() const {
  return activity_ ? activity_->activityId.description() : std::string();
}

std::string ActivityPlayerListController::mySchoolGroupID() const {
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

std::string ActivityPlayerListController::playersURL(const char* query) const {
  const std::string group = activity_ ? activity_->groupId.description() : std::string();
  return ApiURL::user("/campus/activity/%@/%@/compete/users", {group, activityID()}) + query;
}

// ---- grouping, search, index ----

int ActivityPlayerListController::indexOfPlayer(const DMActivityPlayer& player) {
  if (player.pinyin.empty()) return kOtherGroup;
  const char c = player.pinyin.front();
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return (lower >= 'a' && lower <= 'z') ? lower - 'a' : kOtherGroup;
}

std::size_t ActivityPlayerListController::sectionForIndexTitle(const std::string& title) {
  if (title.empty()) return 0;
  const unsigned char c = static_cast<unsigned char>(title.front());
  if (title == "#" || c > 'Z') return kOtherGroup;
  if (c < 'A') return 0;
  return c - 'A';
}

bool ActivityPlayerListController::playerMatches(const DMActivityPlayer& player, const std::string& text) {
  return base::containsIgnoringCaseAndDiacritics(player.user_name, text) ||
         player.pinyin.find(text) != std::string::npos;
}

// ---- view ----

void ActivityPlayerListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (canEdit_) {
    std::weak_ptr<base::Object> weak = weak_from_this();
    auto add = TabrinBarActionInvokeItem::create(weak, [weak](TabrinBarItem&) {
      if (auto screen = std::static_pointer_cast<ActivityPlayerListController>(weak.lock())) screen->showPlayerSelector();
    });
    add->setImage(gfx::Image::named("activity_create"));
    add->setHighlightedImage(gfx::Image::named("activity_create_highlight"));
    item->setRightBarItems({add});
  }
}

void ActivityPlayerListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ActivityPlayerListController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();

  searchBar_ = ui::SearchBar::create(gfx::Rect(area.x(), area.y(), area.width(), kPlayerSearchBarHeight));
  searchBar_->setPlaceholder("请输入姓名或者拼音");
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  contentView()->addSubview(searchBar_);

  const double width = area.width() + (expired_ ? 0 : 10);
  tableView_ = ui::TableView::create(
      gfx::Rect(area.x(), area.y() + kPlayerTableTop, width, area.height() - kPlayerTableTop));
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setSectionIndexBackgroundColor(gfx::Color::clear());
  tableView_->setSectionIndexTrackingBackgroundColor(gfx::Color::fromRGB255(228, 227, 224));
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(tableView_);
  if (auto* binder = mainKeyboardBinder()) {
    binder->setScrollView(tableView_);
    binder->setBoardScrollable(true);
  }
  progressHUB_ = ui::ProgressHUD::create(view());
}

void ActivityPlayerListController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  if (searchBar_) searchBar_->resignFirstResponder();
}

void ActivityPlayerListController::showProgress(const std::string& text) {
  if (!progressHUB_) return;
  progressHUB_->setLabelText(text);
  progressHUB_->show(true);
}

void ActivityPlayerListController::hideProgress() {
  if (progressHUB_) progressHUB_->hide(true);
}

bool ActivityPlayerListController::refuseGuest() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
  return true;
}

// ---- requests ----

void ActivityPlayerListController::requestLatest() {
  sendMessage(kTaskMsgActivityPlayers, base::Value(playersURL(base::format("?after=1&limit=%d", kPageLimit).c_str())));
}

void ActivityPlayerListController::requestMore() {
  sendMessage(kTaskMsgActivityPlayersMore,
              base::Value(playersURL(base::format("?before=0&limit=%d", kPageLimit).c_str())));
}

void ActivityPlayerListController::requestRemainVoteCount() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) return;
  sendMessage(kTaskMsgActivityBroadcast215,
              base::Value(ApiURL::user("/campus/activity/%@/%@/voteinfo", {mySchoolGroupID(), activityID()})));
}

bool ActivityPlayerListController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgActivityBroadcast215:
      if (result == 0) {
        const int rest = arg["userVoteInfoes"]["rest_vote_count"].intValue();
        TabrinToast::show(rest < 1 ? std::string("你已经没有票了!") : base::format("剩余%d票", rest));
      }
      return false;
    case kTaskMsgActivityPlayers:
    case kTaskMsgActivityPlayersMore:
      handlePageReply(result, arg);
      return false;
    case kTaskMsgSaveActivityPlayers:
    case kTaskMsgSaveMoreActivityPlayers:
    case kTaskMsgActivityPlayersChanged:
      updatePlayerList();
      return false;
    case kTaskMsgCreditsAction270:
      if (voting_user_record_id_.empty()) return false;
      handleVoteResult(result, arg);
      return false;
    case kTaskMsgActivityPage:
      if (!giftsPending_) return false;
      giftsPending_ = false;
      if (result == 0) {
        showGifts(arg);
      } else {
        TabrinToast::show("sorry,数据请求失败！");
      }
      return false;
    case kTaskMsgSendGiftForCredits:
      if (result == 0) {
        sendMessage(kTaskMsgActivityPlayers, base::Value(playersURL("?after=0&limit=500")));
      }
      return false;
    case kTaskMsgAddActivityPlayers:
      if (!addingPlayers_) return false;
      addingPlayers_ = false;
      hideProgress();
      if (result == 0) {
        requestLatest();
      } else {
        TabrinToast::show("抱歉，添加选手失败...");
      }
      return false;
    case kTaskMsgDeleteActivityPlayerRecord228:
      if (deleting_user_record_id_.empty()) return false;
      hideProgress();
      if (result == 0) {
        sendMessage(kTaskMsgRemoveActivityPlayer,
                    base::Value::dictionary({{"_activity_player_activity_id", base::Value(activityID())},
                                             {"_activity_player_record_id", base::Value(deleting_user_record_id_)}}));
      } else {
        TabrinToast::show("删除选手失败~");
      }
      deleting_user_record_id_.clear();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void ActivityPlayerListController::handlePageReply(int result, const base::Value& arg) {
  if (result != 0) return;  // a failed page asks for nothing more
  // A reply for another activity's players is not this list's page.
  const base::Value url = arg["VxUploadModule_url"];
  if (url.isPresent() && url.stringValue().find("/" + activityID() + "/compete/users") == std::string::npos) return;
  const base::Value users = arg["competeUsers"]["users"];
  // The engine answers a list it knows is complete at once, without an argument; a page with
  // no users ends the list too, whatever its flag says.
  if (!users.isArray() || users.count() == 0) {
    allLoaded_ = true;
    return;
  }
  const base::Value all = arg["competeUsers"]["all"];
  allLoaded_ = all.boolValue() || all.description() == "true";
  if (!allLoaded_) requestMore();
}

void ActivityPlayerListController::updatePlayerList() {
  rawList_.clear();
  const base::Value rows = sendMessageSync(kTaskMsgReadActivityPlayers, base::Value(activityID()));
  rows.forEachItem([this](const base::Value& row) {
    if (auto player = row.objectAs<DMActivityPlayer>()) rawList_.push_back(player);
  });
  if (expired_) {
    std::stable_sort(rawList_.begin(), rawList_.end(),
                     [](const auto& a, const auto& b) { return a->vote_count > b->vote_count; });
  }
  reloadPlayerList();
}

void ActivityPlayerListController::reloadPlayerList() {
  std::vector<std::shared_ptr<DMActivityPlayer>> list;
  for (const auto& player : rawList_) {
    if (!searchMode_ || searchText_.empty() || playerMatches(*player, searchText_)) list.push_back(player);
  }
  if (expired_) {
    displayList_ = std::move(list);
  } else {
    for (auto& group : playerList_) group.clear();
    for (const auto& player : list) playerList_[static_cast<std::size_t>(indexOfPlayer(*player))].push_back(player);
  }
  if (tableView_) tableView_->reloadData();
}

std::shared_ptr<DMActivityPlayer> ActivityPlayerListController::playerAtIndexPath(const ui::IndexPath& indexPath) const {
  if (expired_) return indexPath.row < displayList_.size() ? displayList_[indexPath.row] : nullptr;
  if (indexPath.section >= playerList_.size()) return nullptr;
  const auto& group = playerList_[indexPath.section];
  return indexPath.row < group.size() ? group[indexPath.row] : nullptr;
}

std::shared_ptr<DMActivityPlayer> ActivityPlayerListController::userWithRecordID(const std::string& recordID) const {
  for (const auto& group : playerList_) {
    for (const auto& player : group) {
      if (player->record_id == recordID) return player;
    }
  }
  return nullptr;
}

std::optional<ui::IndexPath> ActivityPlayerListController::indexPathForSubview(const ui::View& view) const {
  if (!tableView_) return std::nullopt;
  const gfx::Rect r = view.convertRectToView(view.bounds(), tableView_.get());
  return tableView_->indexPathForRowAtPoint(gfx::Point(r.midX(), r.midY()));
}

// ---- voting ----

void ActivityPlayerListController::actionVote(const ui::View& button) {
  if (refuseGuest()) return;
  const auto path = indexPathForSubview(button);
  auto player = path ? playerAtIndexPath(*path) : nullptr;
  if (!player) return;
  voteUserWithSelectUserId(player->record_id);
}

void ActivityPlayerListController::voteUserWithSelectUserId(const std::string& recordID) {
  voting_user_record_id_ = recordID;
  showProgress("投票中...");
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/campus/activity/%@/%@/vote/%@?type=1", {mySchoolGroupID(), activityID(), recordID}),
                      "POST");
  sendMessage(kTaskMsgCreditsAction270, base::Value(action));
}

void ActivityPlayerListController::handleVoteResult(int result, const base::Value& arg) {
  hideProgress();
  const std::string recordID = voting_user_record_id_;
  voting_user_record_id_.clear();
  if (result != 0) {
    TLOG_INFO("vote refused with status %d", result);
    const char* text = kPlayerVoteFailed;
    for (const auto& failure : kPlayerVoteFailures) {
      if (failure.status == result) text = failure.toast;
    }
    TabrinToast::show(text);
    return;
  }
  if (auto player = userWithRecordID(recordID)) {
    player->vote_count = arg["response"].intValue();
    sendMessage(kTaskMsgUpdateActivityPlayer,
                base::Value::dictionary({
                    {"_activity_player_user_id", base::Value(player->user_id)},
                    {"_activity_player_user_name", base::Value(player->user_name)},
                    {"_activity_player_avatar", base::Value(player->avatar)},
                    {"_activity_player_activity_id", base::Value(activityID())},
                    {"_activity_player_record_id", base::Value(player->record_id)},
                    {"_activity_player_vote_count", base::Value(player->vote_count)},
                    {"_activity_player_depart_name", base::Value(player->depart_name)},
                    {"_activity_player_school_name", base::Value(player->school_name)},
                    {"_activity_player_time", base::Value(player->time)},
                    {"_activity_player_pinyin", base::Value(player->pinyin)},
                    {"_activity_player_disabled", base::Value("false")},
                }));
  }
  TabrinToast::show("投票成功");
}

// ---- gifts ----

void ActivityPlayerListController::actionGiveGift(const ui::View& button) {
  if (refuseGuest()) return;
  const auto path = indexPathForSubview(button);
  auto player = path ? playerAtIndexPath(*path) : nullptr;
  if (!player) return;
  selectUser_ = UserInfo::userInfoWithUserID(player->user_id, player->user_name, player->avatar);
  giftsPending_ = true;
  sendMessage(kTaskMsgActivityPage, base::Value(ApiURL::user("/commodity/%@/gift", {activityID()})));
}

void ActivityPlayerListController::showGifts(const base::Value& reply) {
  giftArr_ = CreditsItem::convertToObjArrFormServerDic(reply);
  const gfx::Rect screen = gfx::Screen::bounds();
  giftView_ = SendGiftView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), true, "给选手送礼物", "",
                                   giftArr_, selectUser_, activityID(), SendGiftView::kChooseGift);
  if (!giftView_) return;
  giftView_->setController(std::static_pointer_cast<ui::ViewController>(shared_from_this()));
  giftView_->setConfirmButton("发送给Ta");
  giftView_->show();
}

// ---- adding and removing players ----

void ActivityPlayerListController::showPlayerSelector() {
  auto picker = base::make<SelectAtFriendListController>();
  picker->setMode(SelectAtFriendListController::kPlayerMode);
  picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(
      std::static_pointer_cast<ActivityPlayerListController>(shared_from_this())));
  picker->setBtnTitle("完成");
  pushViewController(picker, true);
}

void ActivityPlayerListController::confirmInviteFriend(const base::Value& dic) {
  const base::Value list = dic[SelectAtFriendListController::kResultKey];
  base::Value ids = base::Value::array();
  for (std::size_t i = 0; i < list.count(); ++i) {
    if (auto f = list[i].objectAs<DMFriend>()) ids.append(base::Value(f->serverId));
  }
  if (ids.count() == 0) return;
  addingPlayers_ = true;
  showProgress("正在添加选手...");
  sendMessage(kTaskMsgAddActivityPlayers,
              base::Value::dictionary({{"activityID", base::Value(activityID())}, {"playersList", ids}}));
}

void ActivityPlayerListController::actionLongPress(ui::GestureRecognizer& recognizer) {
  if (recognizer.state() != ui::GestureRecognizerState::Began) return;
  auto* cell = recognizer.view();
  const auto path = cell ? indexPathForSubview(*cell) : std::nullopt;
  auto player = path ? playerAtIndexPath(*path) : nullptr;
  if (!player) return;
  deleting_user_record_id_ = player->record_id;
  removalAlert_ = ui::AlertView::create("管理选手", "删除该选手",
                                        std::static_pointer_cast<ActivityPlayerListController>(shared_from_this()),
                                        "取消", {"删除"});
  removalAlert_->show();
}

void ActivityPlayerListController::clickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  if (buttonIndex == 1) {
    deletePlayer(deleting_user_record_id_);
  } else {
    deleting_user_record_id_.clear();
  }
}

void ActivityPlayerListController::deletePlayer(const std::string& recordID) {
  if (recordID.empty()) return;
  showProgress("删除中...");
  sendMessage(kTaskMsgDeleteActivityPlayerRecord228,
              base::Value::dictionary({{"player_record_id", base::Value(recordID)}, {"activity_id", base::Value(activityID())}}));
}

bool ActivityPlayerListController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  for (auto* v = touch.view(); v; v = v->superview()) {
    if (dynamic_cast<ui::Control*>(v)) return false;
  }
  return true;
}

// ---- table ----

std::size_t ActivityPlayerListController::numberOfSectionsInTableView(ui::TableView&) {
  return expired_ ? 1 : kGroupCount;
}

std::size_t ActivityPlayerListController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  if (expired_) return displayList_.size();
  return section < playerList_.size() ? playerList_[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> ActivityPlayerListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<UserInfoCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = UserInfoCell::initWithUserInfoCellStyle(userInfoCellStyle_, kCellIdentifier);
    std::weak_ptr<ActivityPlayerListController> weak =
        std::static_pointer_cast<ActivityPlayerListController>(shared_from_this());
    if (canVote_) {
      cell->voteBtn()->addTarget(weak, [weak](ui::Control& button) {
        if (auto screen = weak.lock()) screen->actionVote(button);
      }, ui::kControlEventTouchUpInside);
      cell->giveGiftBtn()->addTarget(weak, [weak](ui::Control& button) {
        if (auto screen = weak.lock()) screen->actionGiveGift(button);
      }, ui::kControlEventTouchUpInside);
    }
    if (canEdit_) {
      auto press = base::make<ui::LongPressGestureRecognizer>();
      press->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(weak.lock()));
      press->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock()) screen->actionLongPress(recognizer);
      });
      cell->addGestureRecognizer(press);
    }
  }
  if (auto player = playerAtIndexPath(indexPath)) {
    cell->descLabel();
    ActivityUser user;
    user.user_id = player->user_id;
    user.name = player->user_name;
    user.avatar = player->avatar;
    user.vote_count = player->vote_count;
    cell->updateWithUser(user);
  }
  return cell;
}

double ActivityPlayerListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return UserInfoCell::cellHeight();
}

void ActivityPlayerListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto player = playerAtIndexPath(indexPath);
  if (!player) return;
  auto posts = base::make<ActivityMessageListController>();
  posts->initWithMessageType(1707, player->user_id, activity_ ? activity_->groupId.description() : std::string());
  posts->setTitle(player->user_name + "的帖子");
  pushViewController(posts, true);
}

std::vector<std::string> ActivityPlayerListController::sectionIndexTitlesForTableView(ui::TableView&) {
  std::vector<std::string> titles;
  if (expired_) return titles;
  for (int i = 0; i < kGroupCount; ++i) {
    if (playerList_[static_cast<std::size_t>(i)].empty()) continue;
    titles.push_back(i == kOtherGroup ? std::string("#") : std::string(1, static_cast<char>('A' + i)));
  }
  return titles;
}

std::size_t ActivityPlayerListController::sectionForSectionIndexTitle(ui::TableView&, const std::string& title,
                                                                      std::size_t) {
  return sectionForIndexTitle(title);
}

// ---- search ----

void ActivityPlayerListController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  if (searchMode_) return;
  searchMode_ = true;
  bar.setShowsCancelButton(true, true);
}

void ActivityPlayerListController::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
  searchText_ = text;
  reloadPlayerList();
}

void ActivityPlayerListController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
  bar.resignFirstResponder();
  bar.setText("");
  searchText_.clear();
  searchMode_ = false;
  reloadPlayerList();
  bar.setShowsCancelButton(false, true);
}

void ActivityPlayerListController::searchBarSearchButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }
