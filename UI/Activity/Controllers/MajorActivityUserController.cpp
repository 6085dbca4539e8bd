/*
 * Loads one ranked list of players, files it under days and draws it as a table with one section
 * per day. Both initWithActivity overloads end in a request, and the reply comes back through
 * handleMessage into parseUserListData, which replaces the data and reloads the table. dayArr_
 * fixes the order of the sections and userArrOfDayDic_ holds the rows behind each day, so the two
 * must change together. A vote from a cell travels as a separate message, and its success starts
 * the list request again.
 */
#include "UI/Activity/Controllers/MajorActivityUserController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Activity/Controllers/ActivityMessageListController.h"
#include "UI/Activity/Models/MajorActivityUser.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(MajorActivityUserController, TabrinContainerController)

namespace {

// Result code of a vote reply that selects the "no votes left" toast; other non-zero codes get the
// general failure text.
constexpr int kMajorUserNoVotesLeft = 67;
constexpr double kMajorUserTableWidth = 286;
constexpr double kMajorUserTableInset = 108;  // what the bars above and below the board take

}  // namespace

MajorActivityUserController::MajorActivityUserController() = default;
MajorActivityUserController::~MajorActivityUserController() = default;

// The type has to be stored before the call below, because that overload sends the request at once
// and listURL() picks the address from actType_. Calling the one-argument overload on a new object
// leaves the type at 0, which asks for the competition list.
void MajorActivityUserController::initWithActivity(std::shared_ptr<DMActivity> activity, int type) {
  actType_ = type;
  initWithActivity(std::move(activity));
}

void MajorActivityUserController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  // The clock is cut to whole seconds before scaling: 1700000000.9 becomes 1700000000000, so an
  // end at 1700000000500 counts as reached only once the clock shows 1700000001.
  const long long now = static_cast<long long>(std::floor(TabrinNetClock::networkTime())) * 1000;
  // Worked out once per call and then kept, so a board left open past the end of the event does
  // not change state by itself. Without an activity it is false.
  isActiveOver_ = activity_ && activeOverAt(activity_->endTime.description(), now);
  userArrOfDayDic_.clear();
  dayArr_.clear();
  requestMajorActivityUsers();
}

// An argument without a DMActivity stores nothing and sends nothing. The type is not read from the
// argument, so actType_ stays as it was.
void MajorActivityUserController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithActivity(activity);
}

// An end time that cannot be read counts as 0, which makes the event over for every current time
// from 0 upwards. The exact end moment already counts as over.
bool MajorActivityUserController::activeOverAt(const std::string& endTime, long long nowMillis) {
  const auto end = MajorActivityUser::millis(endTime);
  return nowMillis >= end.value_or(0);
}

std::string MajorActivityUserController::schoolGroupID() const {
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

// The placeholders are filled in order with the school group and the activity id. Note that board
// type 1 asks for type=1 but board type 2 for type=0, so the two numberings are not
// interchangeable. kListLimit goes into the query because the board has no request for further
// pages.
std::string MajorActivityUserController::listURL() const {
  const std::string base =
      ApiURL::user("/campus/activity/%@/%@", {schoolGroupID(), activity_ ? activity_->activityId.description() : ""});
  switch (actType_) {
    case 1: return base + base::format("/users?type=1&after=1&limit=%d", kListLimit);
    case 2: return base + base::format("/users?type=0&after=1&limit=%d", kListLimit);
    default: return base + base::format("/compete/users?after=1&limit=%d", kListLimit);
  }
}

// The activity id is part of the address, so nothing is sent without an activity. Init and a
// successful vote both come through here.
void MajorActivityUserController::requestMajorActivityUsers() {
  if (!activity_) return;
  sendMessage(kTaskMsgActivityWebOther, base::Value(listURL()));
}

// ---- view ----

void MajorActivityUserController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  // A left item that is already in place is kept; the back button only fills an empty slot.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MajorActivityUserController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // shared_from_this() needs the controller to be owned by a shared_ptr already, so it must not be
  // built on the stack.
  auto self = std::static_pointer_cast<MajorActivityUserController>(shared_from_this());
  auto container = ui::View::create(contentView()->contentArea());
  container->setClipsToBounds(false);
  container->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(container);
  // Only the height follows the screen: a screen 568 high gives a table of 568 - 108 = 460.
  userTableView_ = ui::TableView::create(
      gfx::Rect(0, 0, kMajorUserTableWidth, gfx::Screen::bounds().height() - kMajorUserTableInset),
      ui::TableViewStyle::Plain);
  userTableView_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*userTableView_, gfx::Color::clear());
  // The controller owns the table, so the table gets weak pointers back; shared ones would keep
  // both alive forever.
  userTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  userTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  container->addSubview(userTableView_);
}

// ---- replies ----

bool MajorActivityUserController::isListReply(const base::Value& arg) const {
  // The message type is shared with web page requests, so the address decides whose reply this is.
  // Both addresses are compared without their query, which means type and limit play no part in
  // the match, while "/users" and "/compete/users" still differ. A reply that names no address is
  // taken as this board's own.
  const base::Value url = arg["VxUploadModule_url"];
  return !url.isPresent() || WebBridge::withoutQuery(url.stringValue()) == WebBridge::withoutQuery(listURL());
}

bool MajorActivityUserController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgActivityWebOther:
      if (!isListReply(arg)) return false;  // a web page's request
      // On failure the stored days and players are left alone, so a board that was already loaded
      // remains under the toast.
      if (result == 0) {
        parseUserListData(arg);
      } else {
        TabrinToast::show("亲,网络超时,请等会再试!", true);
      }
      return false;
    case kTaskMsgCreditsAction270:
      if (result == 0) {
        // The list is fetched again instead of raising one count locally, since a vote can also
        // change the order within a day.
        requestMajorActivityUsers();
        TabrinToast::show("投票成功");
      } else {
        TLOG_TRACE("<TRACE>(%d): %d", __LINE__, result);
        TabrinToast::show(result == kMajorUserNoVotesLeft ? "您已经无票可投了" : "投票失败");
      }
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// Replaces the whole board rather than merging, so players missing from the new reply disappear.
void MajorActivityUserController::parseUserListData(const base::Value& reply) {
  MajorActivityBoard board = MajorActivityBoard::parse(reply);
  dayArr_ = std::move(board.dayArr);
  userArrOfDayDic_ = std::move(board.userArrOfDayDic);
  if (!dayArr_.empty()) {
    // Players of a day come sorted by votes, so the first player of the first day supplies
    // maxPromotion_, the value handed to every cell; it is not a maximum over all days. The []
    // lookup would insert an empty list for an unknown day, which the empty() check then covers.
    // With no days the earlier value stays.
    const auto& first = userArrOfDayDic_[dayArr_.front()];
    if (!first.empty()) maxPromotion_ = first.front()->promotionValue();
  }
  // The request goes out at init, so a reply can arrive before viewDidLoad has made the table. The
  // data is stored either way.
  if (userTableView_) userTableView_->reloadData();
}

// ---- voting ----

void MajorActivityUserController::voteUserWithSelectUserId(const std::string& recordID) {
  if (!activity_) return;
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/campus/activity/%@/%@/vote/%@",
                                   {schoolGroupID(), activity_->activityId.description(), recordID}),
                      "POST");
  sendMessage(kTaskMsgCreditsAction270, base::Value(action));
}

// ---- table ----

std::shared_ptr<MajorActivityUser> MajorActivityUserController::userAtIndexPath(const ui::IndexPath& indexPath) const {
  if (indexPath.section >= dayArr_.size()) return nullptr;
  auto found = userArrOfDayDic_.find(dayArr_[indexPath.section]);
  if (found == userArrOfDayDic_.end() || indexPath.row >= found->second.size()) return nullptr;
  return found->second[indexPath.row];
}

std::size_t MajorActivityUserController::numberOfSectionsInTableView(ui::TableView&) { return dayArr_.size(); }

// Uses the same day lookup as userAtIndexPath, so each row counted here resolves to an entry
// there.
std::size_t MajorActivityUserController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  if (section >= dayArr_.size()) return 0;
  auto found = userArrOfDayDic_.find(dayArr_[section]);
  return found == userArrOfDayDic_.end() ? 0 : found->second.size();
}

std::shared_ptr<ui::TableViewCell> MajorActivityUserController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MajorActivUserCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // Settings that are the same for every row are made once, when the cell is created. Whatever
  // depends on the row belongs in loadData below, because a reused cell still carries its previous
  // player.
  if (!cell) {
    cell = base::make<MajorActivUserCell>(kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setDelegate(std::weak_ptr<MajorActivUserCellDelegate>(
        std::static_pointer_cast<MajorActivityUserController>(shared_from_this())));
    cell->setSelectedBackgroundView(ui::ImageView::create(gfx::Image::named("setting_cell_bg")));
  }
  cell->loadData(userAtIndexPath(indexPath), MajorActivUserCell::kindForRow(indexPath.row), maxPromotion_,
                 isActiveOver_);
  return cell;
}

// The height depends on the row number alone, like the cell kind chosen in cellForRowAtIndexPath.
// The two must agree, or a cell is laid out for a different height than it gets.
double MajorActivityUserController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return MajorActivUserCell::heightForRow(indexPath.row);
}

void MajorActivityUserController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto user = userAtIndexPath(indexPath);
  if (!user) return;
  auto posts = base::make<ActivityMessageListController>();
  // The post list is given the activity's groupId, not the activityId that the list and vote
  // addresses use.
  posts->initWithMessageType(kPostsMessageType, user->user_id, activity_ ? activity_->groupId.description() : "");
  posts->setTitle(user->user_name + "的帖子");
  pushViewController(posts, true);
}
