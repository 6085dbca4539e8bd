/*
 * Lists an activity's sign-ups or players page by page, either as a picker that returns one user
 * to a delegate or as a browsing list with votes, gifts and player editing. Init fixes type and
 * mode, derives the rights in commonInit and sends the first request before the view loads.
 * Network replies only steer the paging flags; the rows come from the store, which reloadData
 * reads once a save is reported. Player operations go through actions_, which calls back through
 * its hooks. Tags on cells and buttons carry the row index, so userArray_ and the table must
 * change together.
 */
#include "UI/Activity/Controllers/ActivityUserSelectViewController.h"

#include <algorithm>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Activity/Controllers/ActivityMessageListController.h"
#include "UI/Activity/Controllers/ActivityPlayerActions.h"
#include "UI/Activity/Controllers/ActivityPlayerListController.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Views/UserInfoCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(ActivityUserSelectViewController, TabrinContainerController)

namespace {

constexpr double kUserSelectListTop = 65;
constexpr double kUserSelectConfirmWidth = 160;
constexpr double kUserSelectConfirmHeight = 40;

}  // namespace

// The hooks capture a bare this, which relies on the screen owning actions_. Through them the
// actions object has a vote stored, the list fetched again and a player's row deleted without
// touching userArray_ itself.
ActivityUserSelectViewController::ActivityUserSelectViewController()
    : actions_(std::make_unique<ActivityPlayerActions>(
          *this, kTaskMsgDeleteActivityPlayerRecord,
          ActivityPlayerActions::Hooks{
              [this](const std::string& recordID, int votes) { storeVote(recordID, votes); },
              [this] { requestActivityUser(); },
              [this](const std::string& recordID) {
                // Only the player row: his sign-up and his places in result categories stay.
                sendMessage(kTaskMsgRemoveActivityUser,
                            base::Value::dictionary({{"_activity_user_activity_id", base::Value(activityID())},
                                                     {"_activity_user_activity_record_id", base::Value(recordID)},
                                                     {"_activity_user_type", base::Value(kPlayer)}}));
              },
              nullptr})) {}

// Destroying actions_ needs the complete ActivityPlayerActions type, which is included above.
ActivityUserSelectViewController::~ActivityUserSelectViewController() = default;

void ActivityUserSelectViewController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  // The short form is the one the result rankings use: a picker that starts on the sign-ups.
  initWithActivity(std::move(activity), kSignedUp, true);
}

void ActivityUserSelectViewController::initWithActivity(std::shared_ptr<DMActivity> activity, int userType,
                                                        bool selectMode) {
  activity_ = std::move(activity);
  userType_ = userType;
  selectMode_ = selectMode;
  userArray_.clear();
  actions_->setActivity(activity_);
  // The order matters: commonInit reads the three fields set above, the request address needs the
  // activity and the type, and canVote_ is known only after commonInit.
  commonInit();
  requestActivityUser();
  if (canVote_) requestRemainVoteCount();
}

void ActivityUserSelectViewController::initWithJS(const base::Value& argument) {
  auto activity = argument["activity"].objectAs<DMActivity>();
  if (!activity) return;
  const base::Value type = argument["userType"];
  const base::Value select = argument["selectMode"];
  // A missing or non-numeric userType becomes 0, and selectMode is on only for a real boolean
  // true, so a text or a number there gives the browsing list.
  initWithActivity(activity, type.isNumber() ? type.intValue() : 0,
                   select.isBool() && select.boolValue());
}

void ActivityUserSelectViewController::commonInit() {
  canEdit_ = canVote_ = showVoteCount_ = false;
  // endTime is divided by 1000 to compare it with the network clock in seconds: 1500000000000
  // becomes 1500000000. Without an activity the screen does not count as expired.
  expired_ = activity_ && activity_->endTime.doubleValue() / 1000.0 < TabrinNetClock::networkTime();
  // Editing and votes exist only while browsing players. Select mode uses the check box style for
  // both lists, which is why actionSwitch can change userType_ without running this method again.
  if (userType_ == kPlayer && !selectMode_) {
    canEdit_ = !expired_ && activity_ &&
               activity_->owerId.description() == CampusSingleton::sharedInstance()->currentUserID();
    const auto attribute = activity_ ? static_cast<std::int32_t>(activity_->attribute.intValue()) : 0;
    if ((attribute & ActivityPlayerListController::kVotingBit) != 0) {
      // The counts stay visible after the end, but voting stops: an expired activity with the bit
      // set has showVoteCount_ true, canVote_ false and arrow rows.
      showVoteCount_ = true;
      canVote_ = !expired_;
    }
    userInfoCellStyle_ = canVote_ ? UserInfoCell::kStyleVote : UserInfoCell::kStyleArrow;
  } else {
    userInfoCellStyle_ = selectMode_ ? UserInfoCell::kStyleCheckBox : UserInfoCell::kStyleArrow;
  }
}

std::string ActivityUserSelectViewController::activityID() const {
  return activity_ ? activity_->activityId.description() : std::string();
}

std::string ActivityUserSelectViewController::usersURL(const char* paging) const {
  const std::string group = activity_ ? activity_->groupId.description() : std::string();
  // The type goes first: the engine keys a list's paging by the address before its paging part.
  return ApiURL::user("/campus/activity/%@/%@/users", {group, activityID()}) +
         base::format("?type=%d&%s&limit=%d", userType_, paging, kPageLimit);
}

// ---- view ----

void ActivityUserSelectViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(userType_ == kPlayer ? "选手列表" : "报名列表");
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (canEdit_) {
    // The item ends up in this screen's own navigation item, so a strong capture would keep the
    // screen alive in a cycle.
    std::weak_ptr<base::Object> weak = weak_from_this();
    auto add = TabrinBarActionInvokeItem::create(weak, [weak](TabrinBarItem&) {
      if (auto screen = std::static_pointer_cast<ActivityUserSelectViewController>(weak.lock())) {
        screen->showPlayerSelector();
      }
    });
    add->setImage(gfx::Image::named("activity_create"));
    add->setHighlightedImage(gfx::Image::named("activity_create_highlight"));
    item->setRightBarItems({add});
  }
}

void ActivityUserSelectViewController::buildSwitchBar(const gfx::Rect& area) {
  auto bar = ui::View::create(gfx::Rect(area.x(), area.y(), area.width(), kSwitchBarHeight));
  // Rounded top corners only: the mask reaches 8 points below the bar.
  auto mask = ui::Layer::create();
  mask->setFrame(gfx::Rect(0, 0, area.width(), kSwitchBarHeight + 8));
  mask->setBackgroundColor(gfx::Color::black());
  mask->setCornerRadius(8);
  bar->layer().setMask(mask);
  const char* const titles[] = {"报名者", "选手"};
  const double width = area.width() / 2;
  std::weak_ptr<base::Object> weak = weak_from_this();
  // The tag doubles as the user type that actionSwitch stores, so the order of the buttons is
  // fixed: 0 for the sign-ups, 1 for the players.
  for (int tag = 0; tag < 2; ++tag) {
    auto button = base::make<SwitchButton>(gfx::Rect(width * tag, 0, width, kSwitchBarHeight));
    button->setTitle(titles[tag], ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    button->titleLabel()->setNumberOfLines(2);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->setTag(tag);
    button->addTarget(weak, [weak](ui::Control& control) {
      if (auto screen = std::static_pointer_cast<ActivityUserSelectViewController>(weak.lock())) {
        screen->actionSwitch(static_cast<SwitchButton&>(control));
      }
    }, ui::kControlEventTouchUpInside);
    bar->addSubview(button);
    switchButtons_.push_back(button);
  }
  // The list asked for first is on; a screen made for the players starts on them.
  selectedSwitchBtn_ = switchButtons_[userType_ == kPlayer ? 1 : 0];
  selectedSwitchBtn_->setSwitchSelected(true);
  contentView()->addSubview(bar);
}

void ActivityUserSelectViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ActivityUserSelectViewController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  gfx::Rect listFrame = area;
  if (selectMode_) {
    buildSwitchBar(area);
    confirmButton_ = ui::Button::create(
        ui::ButtonType::Custom,
        gfx::Rect(area.midX() - kUserSelectConfirmWidth / 2, area.maxY() - kUserSelectConfirmHeight,
                  kUserSelectConfirmWidth, kUserSelectConfirmHeight));
    confirmButton_->setBackgroundImage(gfx::Image::named("setting_sendmessage"), ui::kControlStateNormal);
    confirmButton_->setTitle("完成", ui::kControlStateNormal);
    std::weak_ptr<base::Object> weak = weak_from_this();
    confirmButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto screen = std::static_pointer_cast<ActivityUserSelectViewController>(weak.lock())) screen->confirm();
    }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(confirmButton_);
    // The list fills the space between the switch bar and the button. For a content area at y 64
    // with height 504, the button starts at 528, the list at 129, and its height is 528 - 64 - 65
    // = 399, so it ends where the button begins.
    listFrame = gfx::Rect(area.x(), area.y() + kUserSelectListTop, area.width(),
                          confirmButton_->frame().y() - area.y() - kUserSelectListTop);
  }
  auto table = LoadMoreFooteredView::create(listFrame, ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setBackgroundColor(gfx::Color::clear());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  // reloadData and the footer calls reach the table through loadMoreTableView(), so it has to be
  // registered before the first read.
  setLoadMoreTableView(table);
  // Shows what the store already holds without waiting for the request sent at init.
  reloadData();
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  actions_->setProgressHUD(progressHUB_);
}

// ---- requests and the store ----

void ActivityUserSelectViewController::requestActivityUser() {
  // Starts the paging over. Clearing pagePending_ also disowns an older page still on its way,
  // because handlePageReply drops a load-more reply when none is pending.
  setIsFirstRequest(true);
  allLoaded_ = false;
  pagePending_ = false;
  if (auto table = loadMoreTableView(); table && table->loadMoreFooter()) table->loadMoreFooter()->resetStates();
  sendMessage(kTaskMsgActivityUsers, base::Value(usersURL("after=1")));
}

void ActivityUserSelectViewController::requestActivityUserBefore() {
  pagePending_ = true;
  sendMessage(kTaskMsgActivityUsersMore, base::Value(usersURL("before=0")));
}

void ActivityUserSelectViewController::requestRemainVoteCount() { actions_->requestRemainVoteCount(); }

void ActivityUserSelectViewController::reloadData() {
  // Each read replaces the user objects, so a user is recognised across reloads by user id or
  // record id, not by pointer.
  userArray_.clear();
  const base::Value rows = sendMessageSync(kTaskMsgReadActivityUsers,
                                           base::Value::array({base::Value(activityID()), base::Value(userType_)}));
  rows.forEachItem([this](const base::Value& row) {
    auto user = base::make<ActivityUser>();
    user->convertFromDBDictionary(row);
    userArray_.push_back(user);
  });
  if (expired_) {
    // Once the activity has ended, the list becomes a ranking by votes. The sort is stable: counts
    // of 3, 7 and 3 become 7, 3, 3, with the two equal users still in the order the store gave.
    std::stable_sort(userArray_.begin(), userArray_.end(),
                     [](const auto& a, const auto& b) { return a->vote_count > b->vote_count; });
  }
  // For a page that brought users the footer stops here, after the save, since handlePageReply
  // leaves it running in that case.
  endFooterLoading();
  if (auto table = loadMoreTableView()) table->reloadData();
}

void ActivityUserSelectViewController::endFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

bool ActivityUserSelectViewController::isOwnPage(const base::Value& arg) const {
  const base::Value sent = arg["VxUploadModule_requestUrl"];
  // Replies may belong to the other list of the switch or to another activity, so the address
  // decides. Activity 42 and type 1 look for /42/users?type=1& where the leading slash keeps 142
  // out and the closing ampersand keeps type 10 out. A reply without any address is taken as this
  // screen's.
  const base::Value url = sent.isPresent() ? sent : arg["VxUploadModule_url"];
  if (!url.isPresent()) return true;
  return url.stringValue().find(base::format("/%s/users?type=%d&", activityID().c_str(), userType_)) !=
         std::string::npos;
}

void ActivityUserSelectViewController::handlePageReply(int type, int result, const base::Value& arg) {
  if (type == kTaskMsgActivityUsersMore && !pagePending_) return;
  if (!isOwnPage(arg)) return;
  // Cleared only after the address has matched, so a reply for another list does not end the wait
  // for this one's page.
  if (type == kTaskMsgActivityUsersMore) pagePending_ = false;
  if (result != 0) {
    // A failed page is not saved; the list keeps what the store holds.
    endFooterLoading();
    return;
  }
  // A failed first page has already returned above, so the first request still counts as open and
  // the footer goes on refusing to load more.
  if (type == kTaskMsgActivityUsers) setIsFirstRequest(false);
  // The engine answers a list it knows is complete at once, without a list; a page with no
  // users ends the list too, whatever its flag says.
  const base::Value users = arg.valueForKeyPath("users.users");
  if (!users.isArray() || users.count() == 0) {
    allLoaded_ = true;
    endFooterLoading();
    return;
  }
  const base::Value all = arg.valueForKeyPath("users.all");
  // The end flag is accepted both as a boolean and as the text true.
  allLoaded_ = all.boolValue() || all.description() == "true";
}

bool ActivityUserSelectViewController::handleMessage(int type, int result, base::Value arg) {
  // The actions object sees each message first, and one it handles goes no further, not even to
  // the base class.
  if (actions_->handle(type, result, arg)) return false;
  switch (type) {
    case kTaskMsgActivityUsers:
    case kTaskMsgActivityUsersMore:
      handlePageReply(type, result, arg);
      return false;
    case kTaskMsgSaveActivityUsers:
    case kTaskMsgSaveMoreActivityUsers:
    case kTaskMsgActivityUsersChanged:
      // Covers a saved page as well as any other change to the stored users, such as a vote or a
      // removal, so those need no row updates of their own.
      reloadData();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void ActivityUserSelectViewController::refuseLoadMore() {
  // The footer is stopped after a delay instead of inside its own callback. The weak reference
  // means that a screen closed in the meantime is neither kept alive nor called.
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::MainLoop::current().performAfterDelay(weak, kRefusedLoadMoreDelay, [weak] {
    if (auto screen = std::static_pointer_cast<ActivityUserSelectViewController>(weak.lock())) screen->stopLoading();
  });
}

void ActivityUserSelectViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Nothing to ask for before the first page has arrived, while a page is on its way, or once
  // the list is complete.
  if (isFirstRequest() || pagePending_ || allLoaded_) {
    refuseLoadMore();
    return;
  }
  requestActivityUserBefore();
}

// ---- rows ----

std::shared_ptr<ActivityUser> ActivityUserSelectViewController::userAtIndex(std::size_t index) const {
  // A tag or row can point past the end after the list has shrunk, so null is a normal answer and
  // callers have to test it.
  return index < userArray_.size() ? userArray_[index] : nullptr;
}

std::shared_ptr<ActivityUser> ActivityUserSelectViewController::userWithRecordID(const std::string& recordID) const {
  for (const auto& user : userArray_) {
    if (user->activity_record_id == recordID) return user;
  }
  return nullptr;
}

std::optional<std::size_t> ActivityUserSelectViewController::indexPathForSelectedCell() const {
  // The chosen user is looked up in the list now shown. After a switch he may not be in it; there
  // is then no row to untick, although selectedUser_ still stands.
  if (!selectedUser_) return std::nullopt;
  for (std::size_t i = 0; i < userArray_.size(); ++i) {
    if (userArray_[i]->user_id == selectedUser_->user_id) return i;
  }
  return std::nullopt;
}

std::size_t ActivityUserSelectViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return userArray_.size();
}

std::shared_ptr<ui::TableViewCell> ActivityUserSelectViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<UserInfoCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = UserInfoCell::initWithUserInfoCellStyle(userInfoCellStyle_, kCellIdentifier);
    // Wiring is done once, when the cell is made. A reused cell brings it along, and only its tags
    // and contents are renewed below.
    wirePlayerRow(*cell, std::static_pointer_cast<ActivityUserSelectViewController>(shared_from_this()), canVote_, canEdit_);
  }
  // The actions find their user by these tags.
  const int row = static_cast<int>(indexPath.row);
  cell->setTag(row);
  if (cell->voteBtn()) cell->voteBtn()->setTag(row);
  if (cell->giveGiftBtn()) cell->giveGiftBtn()->setTag(row);
  auto user = userAtIndex(indexPath.row);
  if (!user) return cell;
  if (showVoteCount_) cell->descLabel();
  cell->updateWithUser(*user);
  // Done after updateWithUser, so that a player without votes ends up with a blank label.
  if (showVoteCount_ && user->vote_count == 0) cell->descLabel()->setText("");
  if (userInfoCellStyle_ == UserInfoCell::kStyleCheckBox) {
    // Set in both directions, because a reused cell may still carry the tick of the row it showed
    // before.
    cell->setChecked(selectedUser_ && user->user_id == selectedUser_->user_id);
  }
  return cell;
}

double ActivityUserSelectViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return UserInfoCell::cellHeight();
}

void ActivityUserSelectViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto user = userAtIndex(indexPath.row);
  if (!user) return;
  if (selectMode_) {
    // The old row is found before selectedUser_ changes. With row 2 ticked, a tap on row 5 reloads
    // 5 and 2; a second tap on row 5 clears the choice and reloads 5 alone.
    const auto ticked = indexPathForSelectedCell();
    selectedUser_ = (ticked && *ticked == indexPath.row) ? nullptr : user;
    std::vector<ui::IndexPath> rows{indexPath};
    if (ticked && *ticked != indexPath.row) rows.push_back({0, *ticked});
    tableView.reloadRowsAtIndexPaths(rows, ui::TableViewRowAnimation::None);
    return;
  }
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (userType_ == kPlayer) {
    auto posts = base::make<ActivityMessageListController>();
    posts->initWithMessageType(1707, user->user_id, activity_ ? activity_->groupId.description() : std::string());
    posts->setTitle(user->name + "的帖子");
    pushViewController(posts, true);
    return;
  }
  auto student = base::make<DMStudent>();
  student->user_id = user->user_id;
  student->name = user->name;
  student->avatar = user->avatar;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  pushViewController(space, true);
}

// ---- select mode ----

void ActivityUserSelectViewController::actionSwitch(SwitchButton& button) {
  // A tap on the list already shown stops here, so it neither reads the store nor sends a request.
  if (selectedSwitchBtn_.get() == &button) return;
  if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
  for (const auto& b : switchButtons_) {
    if (b.get() == &button) selectedSwitchBtn_ = b;
  }
  button.setSwitchSelected(true);
  // Both calls below read userType_, so it changes first: the stored users of the new type appear
  // at once and the first page is fetched after that. selectedUser_ is left alone, so a choice
  // made in one list survives a look at the other.
  userType_ = button.tag();
  reloadData();
  requestActivityUser();
}

void ActivityUserSelectViewController::confirm() {
  if (!selectedUser_) {
    TabrinToast::show(kNoChoiceToast, true);
    return;
  }
  // The choice is handed over before the screen is popped, together with the category id given by
  // the opener. If the delegate is gone, the screen still closes and nobody is told.
  if (auto delegate = delegate_.lock()) delegate->selectActivityUser(selectedUser_, catagory_id_);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- player actions ----

void ActivityUserSelectViewController::actionVote(const ui::View& button) {
  // Guests are turned away before the row is looked up. The button's tag is the row number set in
  // cellForRowAtIndexPath.
  if (actions_->refuseGuest()) return;
  auto user = userAtIndex(static_cast<std::size_t>(button.tag()));
  if (user) voteUserWithSelectUserId(user->activity_record_id);
}

void ActivityUserSelectViewController::voteUserWithSelectUserId(const std::string& recordID) { actions_->vote(recordID); }

void ActivityUserSelectViewController::storeVote(const std::string& recordID, int votes) {
  // A vote for a record that is not in the current list is dropped, because the stored row is
  // rebuilt from that user's fields.
  auto user = userWithRecordID(recordID);
  if (!user) return;
  // The count is changed in memory first, so the list is right even before the store reports its
  // change. The message then carries the whole row, not just the count.
  user->vote_count = votes;
  sendMessage(kTaskMsgUpdateActivityUser,
              base::Value::dictionary({{"_activity_user_id", base::Value(user->user_id)},
                                       {"_activity_user_name", base::Value(user->name)},
                                       {"_activity_user_avatar", base::Value(user->avatar)},
                                       {"_activity_user_catagory_id", base::Value("0")},
                                       {"_activity_user_activity_id", base::Value(activityID())},
                                       {"_activity_user_activity_record_id", base::Value(recordID)},
                                       {"_activity_user_type", base::Value(kPlayer)},
                                       {"_activity_user_vote_count", base::Value(votes)}}));
}

void ActivityUserSelectViewController::actionGiveGift(const ui::View& button) {
  if (actions_->refuseGuest()) return;
  auto user = userAtIndex(static_cast<std::size_t>(button.tag()));
  if (user) actions_->giveGift(user->user_id, user->name, user->avatar);
}

void ActivityUserSelectViewController::showPlayerSelector() {
  // The selector gets only a weak delegate. The chosen players come back through
  // confirmInviteFriend, which passes them on to actions_.
  actions_->showPlayerSelector(std::weak_ptr<InviteFriendDelegate>(
      std::static_pointer_cast<ActivityUserSelectViewController>(shared_from_this())));
}

void ActivityUserSelectViewController::confirmInviteFriend(const base::Value& dic) { actions_->addPlayers(dic); }

void ActivityUserSelectViewController::actionLongPress(ui::GestureRecognizer& recognizer) {
  // A long press reports several states in turn; acting on Began alone asks once per press. The
  // pressed view has to be the tagged cell, since its tag gives the row.
  if (recognizer.state() != ui::GestureRecognizerState::Began || !recognizer.view()) return;
  auto user = userAtIndex(static_cast<std::size_t>(recognizer.view()->tag()));
  if (!user) return;
  // The record id is handed over now, not the row, because the list may be reloaded while the
  // question is open. The answer arrives in clickedButtonAtIndex.
  actions_->askRemoval(user->activity_record_id,
                       std::static_pointer_cast<ActivityUserSelectViewController>(shared_from_this()));
}

void ActivityUserSelectViewController::clickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  actions_->removalAnswered(buttonIndex);
}

void ActivityUserSelectViewController::deletePlayer(const std::string& recordID) { actions_->removePlayer(recordID); }

bool ActivityUserSelectViewController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // A touch that lands on a control inside the row is left to that control, so holding the vote or
  // gift button does not bring up the removal question.
  return !ActivityPlayerActions::touchIsOnControl(touch);
}
