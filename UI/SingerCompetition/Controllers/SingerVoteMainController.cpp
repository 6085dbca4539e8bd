/*
 * Shows one zone's players as a paged vote table, with a lottery picture and operation buttons
 * supplied by the logo view. Paging rests on dataIndex_, which moves on only after a page that
 * held players, and on the loading flag, which decides whether a page replaces or extends the
 * list. Voting and canvassing work in two steps: a tap remembers the player and sends a request,
 * and handleMessage() carries on when the reply comes. List, gift and enrolment replies are
 * matched to the zone by their request URL, because other screens may be asking for the same kinds
 * of data.
 */
#include "UI/SingerCompetition/Controllers/SingerVoteMainController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Activity/Controllers/MajorActivityCommentController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Controllers/SingerRankViewController.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerVoteMainController, TabrinContainerController)

namespace singer_vote_screen {
namespace {
constexpr const char* kVoteCellIdentifier = "SingerItemRankCell";
constexpr double kLogoRatio = 0.18;
constexpr int kLotteryPage = 1713;
}  // namespace
}  // namespace singer_vote_screen

using namespace singer_vote_screen;

SingerVoteMainController::SingerVoteMainController() = default;
SingerVoteMainController::~SingerVoteMainController() = default;

// Has to run before the view loads: viewDidLoad() builds the operation buttons and the first
// request from these values. Held invitation texts go with the old list, as they are kept per
// player.
void SingerVoteMainController::initWithActivity(std::shared_ptr<DMTelecomActivity> activity, int activityType,
                                                std::string activityTemplate) {
  dmActivity_ = std::move(activity);
  activityType_ = activityType;
  activityTemplate_ = std::move(activityTemplate);
  singerArray_.clear();
  telecomMessageDict_.clear();
}

void SingerVoteMainController::initWithJS(const base::Value& argument) {
  // An argument without a type falls back to 208, and one without a template to an empty string.
  const base::Value type = argument["activityType"];
  initWithActivity(argument["telecomActivity"].objectAs<DMTelecomActivity>(), type.isPresent() ? type.intValue() : 208,
                   argument["activityTemplate"].isPresent() ? argument["activityTemplate"].description() : std::string());
}

std::string SingerVoteMainController::zoneId() const { return dmActivity_ ? dmActivity_->activity_id : std::string(); }

void SingerVoteMainController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  // A left item that is already set is kept; the back button only fills an empty place.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SingerVoteMainController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SingerVoteMainController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  // Ten points are left free on every side, so an area 320 wide gives a table 300 wide.
  auto table = LoadMoreFooteredView::create(gfx::Rect(area.minX() + 10, area.minY() + 10, area.width() - 20, area.height() - 20),
                                            ui::TableViewStyle::Plain);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  // The table's own colour and its background view are both made clear, so what lies behind the
  // table shows between the rows.
  table->setBackgroundView(ui::View::create(table->bounds()));
  table->backgroundView()->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));

  // The zone's lottery picture over its operations (never the vote, which is this screen); a tap
  // on the picture opens the lottery page.
  logoView_ = base::make<SingerMainLogoView>();
  logoView_->setDelegate(std::weak_ptr<SingerMainLogoViewDelegate>(self));
  const std::vector<int> types = dmActivity_ ? operationTypes(*dmActivity_) : std::vector<int>();
  logoView_->initWithOperationTypes(types, static_cast<int>(types.size()),
                                    dmActivity_ ? dmActivity_->lottery_pic : std::string(), kLogoRatio, table);
  contentView()->addSubview(table);
  // The table is registered before the first request because the reply handlers reach it only
  // through loadMoreTableView().
  setLoadMoreTableView(table);
  requestItemData();
}

// Builds the operations in a fixed order from the zone's state bits. With results out, sign-up
// open and level 1 the list is 5, 1, 6, 8, 3. A user who already takes part gets 7 in place of 1,
// even while sign-up is open, and any other level ends the list with 2 instead of 3.
std::vector<int> SingerVoteMainController::operationTypes(const DMTelecomActivity& zone) {
  std::vector<int> ops;
  if (zone.state & DMTelecomActivity::kResultsOut) ops.push_back(5);
  if (zone.state & DMTelecomActivity::kUserTakesPart) {
    ops.push_back(7);
  } else if (zone.state & DMTelecomActivity::kSignUpOpen) {
    ops.push_back(1);
  }
  ops.push_back(6);
  ops.push_back(8);
  ops.push_back(zone.level == 1 ? 3 : 2);
  return ops;
}

// True means the action must stop; the callers return or break on it without doing anything more.
bool SingerVoteMainController::guestRefused() { return ActivityHubActions::refuseGuest(*this); }

void SingerVoteMainController::pushScreen(const char* className, const base::Value& argument) {
  ActivityHubActions::pushNamed(*this, className, argument);
}

namespace {
// The screens opened from here take a DMActivity, so the zone's id, area name and group id are
// copied into a new one. Its other fields keep their defaults.
std::shared_ptr<DMActivity> webActivityOf(const DMTelecomActivity& zone) {
  auto a = base::make<DMActivity>();
  a->activityId = base::Value(zone.activity_id);
  a->name = base::Value(zone.area_name);
  a->groupId = base::Value(zone.activity_group_id);
  return a;
}
}  // namespace

// The numbers are those operationTypes() hands to the logo view, so a new operation needs a change
// in both places. Operations 1, 7 and 8 turn guests away, the first inside actionEnroll(); the
// lists, the results and the details stay open to them.
void SingerVoteMainController::didSelectOperationType(int type) {
  if (!dmActivity_) return;
  switch (type) {
    case 1: actionEnroll(); break;
    case 2:
    case 3: {
      // One controller serves both lists: 2 opens the popular ranking and 3 the newest players. It
      // gets the same zone object as this screen, not a copy.
      auto list = base::make<SingerRankViewController>();
      list->initWithTelecomActivity(dmActivity_, activityType_, activityTemplate_,
                                    type == 2 ? SingerRankViewController::kPopular : SingerRankViewController::kNewest);
      if (auto nav = navigationController()) nav->pushViewController(list, true);
      break;
    }
    case 5:
      pushScreen("MajorActivityResultController", base::Value::dictionary({{"activityData", base::Value(webActivityOf(*dmActivity_))},
                                                                          {"title", base::Value(dmActivity_->area_name)}}));
      break;
    case 6:
      pushScreen("MajorActivityDetailController", base::Value::dictionary({{"activityData", base::Value(webActivityOf(*dmActivity_))},
                                                                          {"title", base::Value("比赛详情")}}));
      break;
    case 7:
      if (guestRefused()) break;
      pushScreen("TelecomUserDetailController",
                 base::Value::dictionary({{"userID", base::Value(CampusSingleton::sharedInstance()->currentUserID())},
                                          {"activityID", base::Value(zoneId())},
                                          {"activityTemplate", base::Value(activityTemplate_)}}));
      break;
    case 8: {
      if (guestRefused()) break;
      auto comments = base::make<MajorActivityCommentController>();
      comments->initWithMajorActivityData(webActivityOf(*dmActivity_));
      comments->setLotteryLogo(dmActivity_->lottery_pic);
      if (auto nav = navigationController()) nav->pushViewController(comments, true);
      break;
    }
    default: break;
  }
}

void SingerVoteMainController::didSelectLogoPhoto() {
  if (!dmActivity_) return;
  // Opens the same controller as operation 6; the extra requestMsgType is what tells the two uses
  // apart.
  pushScreen("MajorActivityDetailController", base::Value::dictionary({{"activityData", base::Value(webActivityOf(*dmActivity_))},
                                                                      {"title", base::Value("详情")},
                                                                      {"requestMsgType", base::Value(kLotteryPage)}}));
}

// Only asks whether the user may enrol. The sign-up screen is pushed by handleMessage() once a
// successful reply for this zone arrives.
void SingerVoteMainController::actionEnroll() {
  if (guestRefused()) return;
  sendMessage(kTaskMsgContestEnrolCheck, base::Value(ApiURL::user("/telecom/%@/user/enroll", {zoneId()})));
}

// dataIndex_ counts pages, not rows: with type 208 and index 2 the query is
// "type=208&index=2&limit=20". First and later pages share this address and differ only in the
// message type they are sent with.
std::string SingerVoteMainController::listURL() const {
  return ApiURL::user("/telecom/activity/%@/votelist?type=%@&index=%@&limit=20",
                      {zoneId(), base::format("%d", activityType_), base::format("%d", dataIndex_)});
}

void SingerVoteMainController::requestItemData() { sendMessage(kTaskMsgContestVoteList, base::Value(listURL())); }

void SingerVoteMainController::requestMoreItemData() {
  // With the last page in, nothing is asked for, so no reply would end the footer's loading. The
  // delayed block does that instead, and it is tied to a weak pointer so that it need not keep the
  // screen alive.
  if (isAll_) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kCompleteReloadDelay, [this] {
      if (auto table = loadMoreTableView()) table->reloadData();
      setPullTableIsLoadingMore(false);
      auto table = loadMoreTableView();
      if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    });
    return;
  }
  sendMessage(kTaskMsgContestVoteListMore, base::Value(listURL()));
}

void SingerVoteMainController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag must be up before the request goes out, because parseVoteList() reads it to tell a
  // further page from a first one.
  setPullTableIsLoadingMore(true);
  requestMoreItemData();
}

void SingerVoteMainController::setPullTableIsLoadingMore(bool loading) {
  singer_lists::setFooterLoading(loadMoreTableView().get(), pullTableIsLoadingMore_, loading);
}

// A page with players moves the index on by one: 20 rows at index 1 and a further page of 20 make
// 40 rows at index 2. An empty page leaves rows and index as they were, so a repeated request asks
// for the same page.
void SingerVoteMainController::parseVoteList(const base::Value& reply) {
  const base::Value users = reply.valueForKeyPath("telecomUsers.users");
  if (users.count() > 0) {
    // Old rows are cleared only when the new page holds players, so an empty first page does not
    // wipe a list already shown.
    if (!pullTableIsLoadingMore_) singerArray_.clear();
    users.forEachItem([this](const base::Value& dic) {
      auto user = base::make<DMTelecomUser>();
      user->convertFromServerDictionary(dic);
      singerArray_.push_back(user);
    });
    ++dataIndex_;
    if (auto table = loadMoreTableView()) table->reloadData();
  }
  // A reply without the telecomUsers dictionary says nothing about the end of the list, so the
  // last known answer stands.
  if (reply["telecomUsers"].isDictionary()) isAll_ = reply.valueForKeyPath("telecomUsers.all").boolValue();
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(isAll_);
}

void SingerVoteMainController::giftOperation(const base::Value& reply) {
  // The gift reply names the zone but not the player. A screen where no vote button was tapped has
  // no selected player and must not open a popup.
  if (!selectUser_) return;
  SingerDetailViewController::showSupportPopup(
      *this, SingerDetailViewController::supportGifts(reply),
      std::weak_ptr<MaskViewDelegate>(std::static_pointer_cast<SingerVoteMainController>(shared_from_this())));
}

void SingerVoteMainController::voteUser(int tag) {
  // Row 3 carries the tag kRowTagBase + 3. The range test covers a tap that arrives after the list
  // has become shorter.
  const int row = tag - kRowTagBase;
  if (row < 0 || static_cast<std::size_t>(row) >= singerArray_.size()) return;
  // The player is remembered as an object, not as a row, so a list reloaded before the popup is
  // confirmed cannot shift the vote to somebody else.
  selectUser_ = singerArray_[row];
  sendMessage(kTaskMsgContestGifts, base::Value(ApiURL::user("/commodity/%@/gift", {zoneId()})));
}

void SingerVoteMainController::okClick(const base::Value& data, MaskView& view) {
  if (selectUser_) SingerDetailViewController::sendSupport(*this, data, view, *selectUser_, zoneId());
}

bool SingerVoteMainController::handleMessage(int type, int result, base::Value arg) {
  const std::string url = singer_lists::requestURL(arg);
  const std::string zone = zoneId();
  switch (type) {
    case kTaskMsgContestVoteList:
    case kTaskMsgContestVoteListMore: {
      // Only this zone's list: the screen can stand more than once on the stack.
      const auto parts = singer_lists::pathComponents(url);
      // In "/telecom/activity/77/votelist" the zone is the last component but one. A reply that
      // carries no request URL is let through.
      if (!url.empty() && (parts.size() < 2 || parts[parts.size() - 2] != zone)) break;
      if (result == 0) parseVoteList(arg);
      // Comes after parsing, which still needs the flag to choose between replacing and adding. It
      // runs for a failed result too, or the footer would go on loading.
      setPullTableIsLoadingMore(false);
      break;
    }
    case kTaskMsgContestGifts:
      // The slashes around the id make the match exact: "/commodity/7/gift" is not found in
      // "/commodity/77/gift".
      if (result == 0 && url.find("/commodity/" + zone + "/gift") != std::string::npos) giftOperation(arg);
      break;
    case kTaskMsgContestEnrolCheck:
      if (result == 0 && url.find("/telecom/" + zone + "/user/enroll") != std::string::npos) {
        pushScreen("SignUpSingerInformationController",
                   base::Value::dictionary({{"activityID", base::Value(zone)},
                                            {"activityType", base::Value(activityType_)},
                                            {"activityTemplate", base::Value(activityTemplate_)}}));
        // A matched enrolment reply ends here and is not passed to the base class, unlike list and
        // gift replies.
        return true;
      }
      break;
    case kTaskMsgContestTexts:
      // A flag of 0 means no way of canvassing has been chosen on this screen, so texts asked for
      // elsewhere are left alone.
      if (usingTelecomMessageFlag_ != 0 &&
          SingerCompetitionExtension::checkTelecomMessageArg(arg, activityType_, usingTelecomMessageFlag_)) {
        if (result == 0 && canvassUser_) {
          // The text is made for the player by name, which is why it is held under the way
          // together with the player's key. An empty text is not stored, so the next try asks
          // again.
          const std::string name = canvassUser_->entity ? canvassUser_->entity->name : std::string();
          const std::string text = SingerCompetitionExtension::telecomMessageFromArg(arg, name);
          if (!text.empty()) telecomMessageDict_[{usingTelecomMessageFlag_, canvassKey()}] = text;
        }
        // Goes on after a failed request as well; heldTelecomMessage() then gives an empty text
        // unless one was held before.
        didRequestTelecomMessage();
        return true;
      }
      break;
    default:
      // Other results may change players already in the list. The table is reloaded only when
      // applyResult() returns true.
      if (result == 0 && singer_lists::applyResult(type, arg, zone, singerArray_)) {
        if (auto table = loadMoreTableView()) table->reloadData();
      }
      break;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

// ---- canvassing ----------------------------------------------------------------------------

std::string SingerVoteMainController::canvassKey() const {
  // The key is the user id when there is one, else the activity_user_id, so a player without an
  // entity can still have a text held. Storing and looking up must both use this key.
  if (!canvassUser_) return {};
  const std::string id = canvassUser_->entity ? canvassUser_->entity->user_id : std::string();
  return id.empty() ? canvassUser_->activity_user_id : id;
}

std::string SingerVoteMainController::heldTelecomMessage(int way, const std::string& playerUserId) const {
  // Uses find() because operator[] would add an empty entry, and didDismissWithButtonIndex() would
  // then take it for a text already fetched.
  const auto it = telecomMessageDict_.find({way, playerUserId});
  return it == telecomMessageDict_.end() ? std::string() : it->second;
}

void SingerVoteMainController::actionCanvass(int tag) {
  const int row = tag - kRowTagBase;
  // The sheet needs a view to appear in, so without one the tap is dropped before the player is
  // remembered.
  if (row < 0 || static_cast<std::size_t>(row) >= singerArray_.size() || !view()) return;
  canvassUser_ = singerArray_[row];
  SingerDetailViewController::showInviteSheet(
      "帮Ta拉票", view().get(),
      std::weak_ptr<ui::ActionSheetDelegate>(std::static_pointer_cast<SingerVoteMainController>(shared_from_this())));
}

void SingerVoteMainController::didDismissWithButtonIndex(ui::ActionSheet&, int buttonIndex) {
  const int flag = SingerDetailViewController::telecomMessageFlag(SingerDetailViewController::kSendOutCanvass, buttonIndex);
  // A negative flag stands for a button that is no way of canvassing; the earlier choice is then
  // left untouched.
  if (flag < 0) return;
  usingTelecomMessageFlag_ = flag;
  // A text already held for this way and player opens the channel at once. Otherwise the request
  // goes out and handleMessage() calls didRequestTelecomMessage() on the reply.
  if (telecomMessageDict_.count({usingTelecomMessageFlag_, canvassKey()})) {
    didRequestTelecomMessage();
    return;
  }
  SingerDetailViewController::requestTelecomMessage(*this, activityType_, usingTelecomMessageFlag_);
}

void SingerVoteMainController::didRequestTelecomMessage() {
  if (usingTelecomMessageFlag_ == kWayLinkedFriends) showThirdPartyFriends();
  if (usingTelecomMessageFlag_ == kWaySms) showPeoplePicker();
}

void SingerVoteMainController::showPeoplePicker() {
  SingerDetailViewController::openInviteChannel(*this, kWaySms, heldTelecomMessage(kWaySms, canvassKey()));
}

void SingerVoteMainController::showThirdPartyFriends() {
  SingerDetailViewController::openInviteChannel(*this, kWayLinkedFriends,
                                                heldTelecomMessage(kWayLinkedFriends, canvassKey()));
}

// ---- table ---------------------------------------------------------------------------------

bool SingerVoteMainController::isOwnRow(std::size_t row) const {
  // A row past the end, or a player without an entity, counts as not the user's own, so callers
  // may ask about rows without checking the range.
  if (row >= singerArray_.size() || !singerArray_[row]->entity) return false;
  return singerArray_[row]->entity->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

std::size_t SingerVoteMainController::numberOfRowsInSection(ui::TableView&, std::size_t) { return singerArray_.size(); }

std::shared_ptr<ui::TableViewCell> SingerVoteMainController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SingerItemRankCell>(tableView.dequeueReusableCellWithIdentifier(kVoteCellIdentifier));
  if (!cell) {
    cell = base::make<SingerItemRankCell>(activityType_, kVoteCellIdentifier, kItemType);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    std::weak_ptr<SingerVoteMainController> weak = std::static_pointer_cast<SingerVoteMainController>(shared_from_this());
    // The targets are attached once, when the cell is made, and outlast its reuse for other rows.
    // They therefore read the row from the tag at the time of the tap. A strong pointer here would
    // form a cycle, as this screen holds the table and the table its cells.
    cell->voteBtn()->addTarget(weak, [weak](ui::Control& c) {
      if (auto s = weak.lock()) s->voteUser(c.tag());
    }, ui::kControlEventTouchUpInside);
    cell->canvassBtn()->addTarget(weak, [weak](ui::Control& c) {
      if (auto s = weak.lock()) s->actionCanvass(c.tag());
    }, ui::kControlEventTouchUpInside);
  }
  const int tag = kRowTagBase + static_cast<int>(indexPath.row);
  cell->voteBtn()->setTag(tag);
  cell->canvassBtn()->setTag(tag);
  // Set for both cases on every use: a reused cell that last showed the user's own row would
  // otherwise keep its vote button disabled.
  cell->voteBtn()->setEnabled(!isOwnRow(indexPath.row));
  if (indexPath.row < singerArray_.size()) cell->updateSingerRank(singerArray_[indexPath.row], dmActivity_);
  return cell;
}

double SingerVoteMainController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Uses the same test as the vote button, so the user's own row gets its different height and its
  // disabled button together.
  return isOwnRow(indexPath.row) ? SingerItemRankCell::cellNonBottomHeight() : SingerItemRankCell::cellHeight();
}

void SingerVoteMainController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The row may be gone from the list by the time of the tap, so it is checked before the player
  // is read.
  if (indexPath.row >= singerArray_.size()) return;
  singer_lists::openPlayerPage(*this, singerArray_[indexPath.row], zoneId(), activityTemplate_);
}
