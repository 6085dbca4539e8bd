/*
 * Keeps one activity's players in step with the local store and lays them out for a table. Page
 * replies only decide whether to ask for another page; rows change when a save or change message
 * makes updatePlayerList read the store into rawList_, from which reloadPlayerList filters into
 * playerList_ (letter groups) or displayList_ (ranking). The flag expired_ picks between those
 * two, and the table callbacks test the same flag. Row buttons and long presses are traced back to
 * a player by position and passed to actions_, whose hooks come back here to store a vote or
 * request data. initWithActivity has to run before the view is built, since the bar items, table
 * width and cell style depend on its flags.
 */
#include "UI/Activity/Controllers/ActivityPlayerListController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Activity/Controllers/ActivityMessageListController.h"
#include "UI/Activity/Controllers/ActivityPlayerActions.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Models/DMActivityPlayer.h"
#include "UI/Activity/Views/UserInfoCell.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Views/SendGiftView.h"

BASE_REGISTER_CLASS(ActivityPlayerListController, TabrinContainerController)

namespace {

constexpr double kPlayerSearchBarHeight = 44;
// The table starts 5 points below the 44-point search bar; with a content area 500 high it gets
// 500 - 49 = 451.
constexpr double kPlayerTableTop = 49;

}  // namespace

// The hooks capture a bare `this`, which relies on actions_ being owned by the screen. It is also
// the last member declared, so it is built after the lists the hooks touch and destroyed before
// them.
ActivityPlayerListController::ActivityPlayerListController()
    : actions_(std::make_unique<ActivityPlayerActions>(
          *this, kTaskMsgDeleteActivityPlayerRecord228,
          ActivityPlayerActions::Hooks{
              [this](const std::string& recordID, int votes) { storeVote(recordID, votes); },
              [this] { requestLatest(); },
              [this](const std::string& recordID) {
                // The server has already dropped the entry when this hook runs; the message takes
                // it out of the local store, keyed by activity and record id.
                sendMessage(kTaskMsgRemoveActivityPlayer,
                            base::Value::dictionary({{"_activity_player_activity_id", base::Value(activityID())},
                                                     {"_activity_player_record_id", base::Value(recordID)}}));
              },
              [this] { sendMessage(kTaskMsgActivityPlayers, base::Value(playersURL("?after=0&limit=500"))); }})) {}
// Defined here because the header only forward-declares ActivityPlayerActions, and the unique_ptr
// needs the complete type to delete it.
ActivityPlayerListController::~ActivityPlayerListController() = default;

// Sets the activity and derives the mode flags from it, then asks for the first page. With a null
// activity the flags stay as they were and nothing is requested.
void ActivityPlayerListController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  actions_->setActivity(activity_);
  if (!activity_) return;
  const double nowSeconds = TabrinNetClock::networkTime();
  // endTime is in milliseconds and network time in seconds: 1700000000000 becomes 1700000000, so
  // the activity counts as ended from just after that second, not at it.
  expired_ = activity_->endTime.doubleValue() / 1000.0 < nowSeconds;
  // Ids are compared as text. Even the organiser loses editing once the activity has ended.
  canEdit_ = !expired_ && activity_->owerId.description() == CampusSingleton::sharedInstance()->currentUserID();
  const auto attribute = static_cast<std::int32_t>(activity_->attribute.intValue());
  // Tests a single bit, so other attribute bits don't matter: 0x4001 & 0x4000 is nonzero and opens
  // voting, while 0x2001 gives 0.
  canVote_ = !expired_ && (attribute & kVotingBit) != 0;
  // One style serves the whole screen, which is what lets all cells share a single reuse
  // identifier.
  userInfoCellStyle_ = canVote_ ? UserInfoCell::kStyleVote : UserInfoCell::kStyleArrow;
  // Must come after activity_ is set, because the request URL is built from its group and activity
  // ids.
  requestLatest();
  if (canVote_) requestRemainVoteCount();
}

const std::shared_ptr<SendGiftView>& ActivityPlayerListController::giftView() const { return actions_->giftView(); }

void ActivityPlayerListController::initWithJS(const base::Value& argument) {
  // An argument without a DMActivity leaves the screen uninitialised and sends no request.
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithActivity(activity);
}

std::string ActivityPlayerListController::activityID() const {
  return activity_ ? activity_->activityId.description() : std::string();
}

// For group 12, activity 34 and "?after=1&limit=80" the URL ends in
// /campus/activity/12/34/compete/users?after=1&limit=80. handlePageReply recognises replies by the
// "/34/compete/users" part, so the two must change together.
std::string ActivityPlayerListController::playersURL(const char* query) const {
  const std::string group = activity_ ? activity_->groupId.description() : std::string();
  return ApiURL::user("/campus/activity/%@/%@/compete/users", {group, activityID()}) + query;
}

// ---- grouping, search, index ----

int ActivityPlayerListController::indexOfPlayer(const DMActivityPlayer& player) {
  // Players without pinyin go under "#".
  if (player.pinyin.empty()) return kOtherGroup;
  const char c = player.pinyin.front();
  // Folds ASCII capitals only: "Zhang" gives 'z' and group 25, while a digit or the first byte of
  // a non-ASCII character falls outside a to z and gives 26.
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return (lower >= 'a' && lower <= 'z') ? lower - 'a' : kOtherGroup;
}

std::size_t ActivityPlayerListController::sectionForIndexTitle(const std::string& title) {
  if (title.empty()) return 0;
  // Read as unsigned so that the first byte of a non-ASCII title compares above 'Z' instead of
  // turning negative where char is signed.
  const unsigned char c = static_cast<unsigned char>(title.front());
  // "#" needs its own test because its code is below 'A' and would otherwise lead to section 0.
  // Lowercase letters are above 'Z', so "c" goes to the last section while "C" gives 2.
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
  // A left item that is already set is kept; the back button is only the default.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (canEdit_) {
    // The button's handler holds the screen weakly, so the navigation item does not keep its own
    // screen alive; a tap after the screen is gone does nothing.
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
  // The pinyin match is case-sensitive, so an automatic capital would turn "zhang" into "Zhang"
  // and miss pinyin stored in lowercase.
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  contentView()->addSubview(searchBar_);

  // While the activity runs, when the table has a letter index, it reaches 10 points past the
  // right edge of the content area; the ranking keeps the exact width.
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
  // The HUD needs the view, so actions_ can only receive it here and not in the constructor.
  actions_->setProgressHUD(progressHUB_);
}

void ActivityPlayerListController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  if (searchBar_) searchBar_->resignFirstResponder();
}

// ---- requests ----

void ActivityPlayerListController::requestLatest() {
  // The formatted query is a temporary that lives to the end of this statement, long enough
  // because playersURL copies it into the string it returns.
  sendMessage(kTaskMsgActivityPlayers, base::Value(playersURL(base::format("?after=1&limit=%d", kPageLimit).c_str())));
}

void ActivityPlayerListController::requestMore() {
  sendMessage(kTaskMsgActivityPlayersMore,
              base::Value(playersURL(base::format("?before=0&limit=%d", kPageLimit).c_str())));
}

void ActivityPlayerListController::requestRemainVoteCount() { actions_->requestRemainVoteCount(); }

bool ActivityPlayerListController::handleMessage(int type, int result, base::Value arg) {
  // The actions look at every message first. They take arg by const reference, so it is still
  // whole when the default case moves it on to the base class.
  if (actions_->handle(type, result, arg)) return false;
  switch (type) {
    case kTaskMsgActivityPlayers:
    case kTaskMsgActivityPlayersMore:
      handlePageReply(result, arg);
      return false;
    case kTaskMsgSaveActivityPlayers:
    case kTaskMsgSaveMoreActivityPlayers:
    case kTaskMsgActivityPlayersChanged:
      // The only place where messages refresh the rows: a page reply by itself shows nothing until
      // its players have been written to the store.
      updatePlayerList();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void ActivityPlayerListController::handlePageReply(int result, const base::Value& arg) {
  if (result != 0) return;  // a failed page asks for nothing more
  // A reply for another activity's players is not this list's page.
  const base::Value url = arg["VxUploadModule_url"];
  // The leading slash keeps ids apart: for activity 34, "/34/compete/users" is not found in
  // ".../134/compete/users". A reply that carries no URL is accepted.
  if (url.isPresent() && url.stringValue().find("/" + activityID() + "/compete/users") == std::string::npos) return;
  const base::Value users = arg["competeUsers"]["users"];
  // The engine answers a list it knows is complete at once, without a list; a page with
  // no users ends the list too, whatever its flag says.
  if (!users.isArray() || users.count() == 0) {
    allLoaded_ = true;
    return;
  }
  const base::Value all = arg["competeUsers"]["all"];
  // The flag is accepted as a boolean or as the text "true".
  allLoaded_ = all.boolValue() || all.description() == "true";
  // Pages follow one another without waiting for scrolling: each accepted page that is not the
  // last asks for the next, until the flag or an empty page ends the chain. Replies to the larger
  // request sent after a gift pass through here too.
  if (!allLoaded_) requestMore();
}

// Rebuilds rawList_ from the store with a synchronous read, so the rows are complete before
// sorting and filtering. Entries that are not a DMActivityPlayer are dropped, which is why later
// code can dereference the list without null checks.
void ActivityPlayerListController::updatePlayerList() {
  rawList_.clear();
  const base::Value rows = sendMessageSync(kTaskMsgReadActivityPlayers, base::Value(activityID()));
  rows.forEachItem([this](const base::Value& row) {
    if (auto player = row.objectAs<DMActivityPlayer>()) rawList_.push_back(player);
  });
  if (expired_) {
    // Stable, so players with equal votes keep the store's order: votes 3, 7, 3 become 7, 3, 3
    // with the two 3s in their former order.
    std::stable_sort(rawList_.begin(), rawList_.end(),
                     [](const auto& a, const auto& b) { return a->vote_count > b->vote_count; });
  }
  reloadPlayerList();
}

// Filters from rawList_ each time, not from the rows on show, so shortening or clearing the search
// brings players back without another store read.
void ActivityPlayerListController::reloadPlayerList() {
  std::vector<std::shared_ptr<DMActivityPlayer>> list;
  for (const auto& player : rawList_) {
    if (!searchMode_ || searchText_.empty() || playerMatches(*player, searchText_)) list.push_back(player);
  }
  if (expired_) {
    displayList_ = std::move(list);
  } else {
    // The groups are members that survive between calls; without clearing them each reload would
    // add the same players again. Order inside a group follows rawList_.
    for (auto& group : playerList_) group.clear();
    for (const auto& player : list) playerList_[static_cast<std::size_t>(indexOfPlayer(*player))].push_back(player);
  }
  // Requests go out before the view exists, so a reply can arrive while there is no table; the
  // lists are filled all the same and the table finds them once viewDidLoad connects its data
  // source.
  if (tableView_) tableView_->reloadData();
}

// Returns null for a path outside the current lists, and the callers rely on that instead of
// checking ranges themselves. In the ranking the section is ignored.
std::shared_ptr<DMActivityPlayer> ActivityPlayerListController::playerAtIndexPath(const ui::IndexPath& indexPath) const {
  if (expired_) return indexPath.row < displayList_.size() ? displayList_[indexPath.row] : nullptr;
  if (indexPath.section >= playerList_.size()) return nullptr;
  const auto& group = playerList_[indexPath.section];
  return indexPath.row < group.size() ? group[indexPath.row] : nullptr;
}

// Walks the letter groups, which are filled only while the activity runs. That fits its use for
// votes, as the vote button is wired only when canVote_, which requires an activity that has not
// ended.
std::shared_ptr<DMActivityPlayer> ActivityPlayerListController::userWithRecordID(const std::string& recordID) const {
  for (const auto& group : playerList_) {
    for (const auto& player : group) {
      if (player->record_id == recordID) return player;
    }
  }
  return nullptr;
}

// Finds the row by geometry at the moment of the press, because cells are reused and a path
// remembered in one would go stale. A button at (200, 130) sized 40 by 20 in table coordinates is
// looked up at (220, 140).
std::optional<ui::IndexPath> ActivityPlayerListController::indexPathForSubview(const ui::View& view) const {
  if (!tableView_) return std::nullopt;
  const gfx::Rect r = view.convertRectToView(view.bounds(), tableView_.get());
  return tableView_->indexPathForRowAtPoint(gfx::Point(r.midX(), r.midY()));
}

// ---- voting ----

void ActivityPlayerListController::actionVote(const ui::View& button) {
  // Guests are turned away before any row is looked up. An accepted vote comes back later through
  // the voted hook into storeVote.
  if (actions_->refuseGuest()) return;
  const auto path = indexPathForSubview(button);
  auto player = path ? playerAtIndexPath(*path) : nullptr;
  if (!player) return;
  voteUserWithSelectUserId(player->record_id);
}

void ActivityPlayerListController::voteUserWithSelectUserId(const std::string& recordID) { actions_->vote(recordID); }

void ActivityPlayerListController::storeVote(const std::string& recordID, int votes) {
  auto player = userWithRecordID(recordID);
  if (!player) return;
  // Replaces the count rather than adding to it. rawList_ and the letter group point to the same
  // object, so one assignment updates both.
  player->vote_count = votes;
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

// ---- gifts, adding and removing players ----

void ActivityPlayerListController::actionGiveGift(const ui::View& button) {
  if (actions_->refuseGuest()) return;
  const auto path = indexPathForSubview(button);
  auto player = path ? playerAtIndexPath(*path) : nullptr;
  if (!player) return;
  // A gift is addressed to the user id, whereas votes and removals use the record id of the
  // player's entry in this activity.
  actions_->giveGift(player->user_id, player->user_name, player->avatar);
}

void ActivityPlayerListController::showPlayerSelector() {
  // The picker gets only a weak reference to the screen; its choice returns through
  // confirmInviteFriend.
  actions_->showPlayerSelector(std::weak_ptr<InviteFriendDelegate>(
      std::static_pointer_cast<ActivityPlayerListController>(shared_from_this())));
}

void ActivityPlayerListController::confirmInviteFriend(const base::Value& dic) { actions_->addPlayers(dic); }

void ActivityPlayerListController::actionLongPress(ui::GestureRecognizer& recognizer) {
  // A long press reports several states as it goes on; acting on the first alone asks for removal
  // once per press. Guests need no check here, as the recogniser is attached only when canEdit_.
  if (recognizer.state() != ui::GestureRecognizerState::Began) return;
  auto* cell = recognizer.view();
  const auto path = cell ? indexPathForSubview(*cell) : std::nullopt;
  auto player = path ? playerAtIndexPath(*path) : nullptr;
  if (!player) return;
  actions_->askRemoval(player->record_id, std::static_pointer_cast<ActivityPlayerListController>(shared_from_this()));
}

void ActivityPlayerListController::clickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  // The alert passes only a button index; which player it concerns is remembered by actions_ since
  // askRemoval.
  actions_->removalAnswered(buttonIndex);
}

void ActivityPlayerListController::deletePlayer(const std::string& recordID) { actions_->removePlayer(recordID); }

bool ActivityPlayerListController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  return !ActivityPlayerActions::touchIsOnControl(touch);
}

// ---- table ----

std::size_t ActivityPlayerListController::numberOfSectionsInTableView(ui::TableView&) {
  // All 27 sections exist even when some are empty, so a section number is always the letter's
  // number.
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
    // Only a newly made cell is wired, since a reused one keeps its targets; wiring on every call
    // would add another long-press recogniser each time. The handlers look up the row when
    // pressed, so reuse cannot point them at the wrong player.
    wirePlayerRow(*cell, std::static_pointer_cast<ActivityPlayerListController>(shared_from_this()), canVote_, canEdit_);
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
    // Empty groups get no title, so the position of a title in the index is not its section
    // number.
    if (playerList_[static_cast<std::size_t>(i)].empty()) continue;
    titles.push_back(i == kOtherGroup ? std::string("#") : std::string(1, static_cast<char>('A' + i)));
  }
  return titles;
}

std::size_t ActivityPlayerListController::sectionForSectionIndexTitle(ui::TableView&, const std::string& title,
                                                                      std::size_t) {
  // The index position is ignored in favour of the title: with players only under A and C, "C" is
  // at position 1 but its section is 2.
  return sectionForIndexTitle(title);
}

// ---- search ----

void ActivityPlayerListController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  // Search mode outlasts the keyboard, so tapping back into the bar after the Search button
  // arrives here with it already on.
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
  // The text and mode are reset first, so this reload lists every player again.
  reloadPlayerList();
  bar.setShowsCancelButton(false, true);
}

// Rows were already filtered while typing, so Search only puts the keyboard away and the filter
// stays until Cancel or a change of text.
void ActivityPlayerListController::searchBarSearchButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }
