/*
 * Runs the detail screen of one activity: a header card with a join, quit or cancel button, a wall
 * of posts, a comment bar and a member panel that slides in. initWithActivity stores the activity
 * and sends the first requests, so it has to run before viewDidLoad, which builds the card from
 * that activity. Answers come back through handleMessage, which updates the activity, the posts
 * and the members and then refreshes the views. Wall replies are handed to a save task first, and
 * the rows read back from the store fill the table. The wall and the member panel share this
 * object as data source and delegate and are told apart by address.
 */
#include "UI/Activity/Controllers/ActiveDetailController.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/DateExtends.h"
#include "Toolkit/StringExtends.h"
#include "UI/Activity/Models/ActivityResultURL.h"
#include "UI/Activity/Views/ActivityMembersCell.h"
#include "UI/Activity/Views/ActivitySpaceCell.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinSwitchView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ActiveDetailController, TabrinContainerController)

namespace {

// cellForRowAtIndexPath dequeues with the same string it creates the cell with; if the two
// differed, no scrolled-off cell would be found again.
constexpr const char* kActiveDetailSpaceCell = "SpaceCell";
constexpr const char* kActiveDetailMemberCell = "memberCell";

// One 0-255 level goes into all three channels, so a larger number is a lighter grey: 90 is darker
// than 246.
gfx::Color activeDetailGrey(int level) { return gfx::Color::fromRGB255(level, level, level); }

std::shared_ptr<ui::Label> activeDetailLabel(const gfx::Rect& frame, double fontSize, int grey, bool bold = false) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(bold ? gfx::Font::boldSystemFont(fontSize) : gfx::Font::systemFont(fontSize));
  label->setTextColor(activeDetailGrey(grey));
  return label;
}

// The measuring constants are the same for every caller, so the height depends only on the text
// and the font size. Pass the size the label is drawn with, or the box and its text disagree.
double activeDetailTextHeight(const base::Value& text, double fontSize) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text.description(), 280, fontSize, 5, false, {});
}

// A pending cancellation keeps its screen registered until the server's answer: the screen has
// closed by then, and a refusal must still reach the user.
// In the order they were sent, each with the activity it cancels. An activity whose creation
// never reached the server (its row's status 201) is removed from the store alone: no server
// answers it, and the store's change (700204) is its only outcome.
struct ActiveDetailPendingCancel {
  // A strong reference on purpose: after the pop this entry may be the last owner, so erasing it
  // can destroy the screen.
  std::shared_ptr<ActiveDetailController> screen;
  std::string activityId;
  // Decides which message may clear the entry: false waits for kTaskMsgDeleteActivity, true for
  // kTaskMsgActivityDeleted.
  bool localOnly = false;
};
constexpr int kActiveDetailNeverSent = 201;
// One list shared by all instances of this screen, created on first use. Entries are appended at
// the back, so a search from the front finds the oldest match. It returns a reference because
// callers push to and erase from the list itself.
std::vector<ActiveDetailPendingCancel>& activeDetailPendingCancels() {
  static std::vector<ActiveDetailPendingCancel> pending;
  return pending;
}

}  // namespace

ActiveDetailController::ActiveDetailController() = default;

ActiveDetailController::~ActiveDetailController() {
  TLOG_TRACE("<TRACE>(%d): activeDetailControler dealloc is %p", __LINE__, static_cast<void*>(this));
}

// Turns a one-character code into the post type used in wall addresses and new posts: "0" gives
// 1700 and "3" gives 1703. An empty code, a longer one such as "12", or a character outside 0-5
// gives 0.
int ActiveDetailController::postTypeForActivityType(const std::string& typeCode) {
  if (typeCode.size() != 1 || typeCode[0] < '0' || typeCode[0] > '5') return 0;
  return 1700 + (typeCode[0] - '0');
}

// A reply without a user array gives nullopt, while an empty array gives an empty list. The caller
// depends on the difference: the first keeps the members on screen, the second clears them.
std::optional<std::vector<std::shared_ptr<DMStudent>>> ActiveDetailController::membersFromReply(const base::Value& reply) {
  const base::Value list = reply["users"]["users"];
  if (!list.isArray()) return std::nullopt;
  std::vector<std::shared_ptr<DMStudent>> members;
  list.forEachItem([&members](const base::Value& entry) {
    auto member = base::make<DMStudent>();
    // The id is kept as text because the quit branch of handleMessage looks the user up by
    // comparing it with the current user's id string.
    member->user_id = entry["id"].description();
    member->avatar = entry["avatar"].description();
    member->name = entry["name"].description();
    members.push_back(std::move(member));
  });
  return members;
}

// Pads one-digit counts with a zero: 7 reads "07人" and 12 reads "12人". Zero falls outside the
// padded range and reads "0人".
std::string ActiveDetailController::memberHeaderText(std::size_t count) {
  if (count >= 1 && count <= 9) return base::format("  已报名  0%d人", static_cast<int>(count));
  return base::format("  已报名  %d人", static_cast<int>(count));
}

std::string ActiveDetailController::groupId() const { return activity_ ? activity_->groupId.description() : std::string(); }
std::string ActiveDetailController::activityIdText() const {
  return activity_ ? activity_->activityId.description() : std::string();
}

// The empty check matters when there is no current user id: without it, an activity whose owner id
// is also blank would count as the user's own and offer the cancel button.
bool ActiveDetailController::isOrganiser() const {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  return activity_ && !me.empty() && activity_->owerId.description() == me;
}

// The member list starts with the organiser alone, so the panel has a row before the member reply
// replaces the list. The object must already be owned by a shared_ptr, since shared_from_this is
// called below; this cannot be run from the constructor.
void ActiveDetailController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  // With null, no request is sent and no keyboard observer is added. The button handlers test
  // activity_ again and do nothing.
  if (!activity_) return;
  membersArr_.clear();
  auto organiser = base::make<DMStudent>();
  organiser->user_id = activity_->owerId.description();
  organiser->name = activity_->owerName.description();
  organiser->avatar = activity_->avatar.description();
  membersArr_.push_back(organiser);
  // Has to be set before the wall request below, which puts it in the address: group 7 with type
  // code "2" asks for /campus/myspace/7/1702.
  type_ = postTypeForActivityType(activity_->type.description());

  const std::string group = groupId();
  const std::string id = activityIdText();
  sendMessage(kTaskMsgActivityDetail,
              base::Value(ApiURL::user(base::format("/campus/activity/%@/%@/users?after=1&limit=%d", group, id, kMemberLimit))));
  sendMessage(kTaskMsgActivityPostsNewest,
              base::Value(ApiURL::user(base::format("/campus/myspace/%@/%d?after=1&limit=%d", group, type_, kPageLimit))));
  // Reads the rows already stored for this group, so the wall can fill without waiting for the
  // server's newest page, and even when that request fails.
  sendMessage(kTaskMsgReadCampusPosts237, base::Value(group));
  sendMessage(kTaskMsgActivityRealtimeList,
              base::Value(ApiURL::user("/campus/activity/%@/%@/realtime_info", {group, id})));

  // The observers capture a weak pointer, so they do not keep the screen alive; once it is gone,
  // lock() yields null and the notification is ignored.
  std::weak_ptr<ActiveDetailController> weak = std::static_pointer_cast<ActiveDetailController>(shared_from_this());
  auto& center = base::NotificationCenter::defaultCenter();
  showToken_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& note) {
    if (auto self = weak.lock()) self->showKeyboard(note);
  });
  hideToken_ = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr, [weak](const base::Notification&) {
    if (auto self = weak.lock()) self->dismissKeyboard();
  });
  TLOG_TRACE("<TRACE>(%d): activeDetailControler init is %p", __LINE__, static_cast<void*>(this));
}

// Entry point for a caller that passes a dictionary. If "activity" does not yield a DMActivity,
// nothing is set up and no request goes out.
void ActiveDetailController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithActivity(activity);
}

void ActiveDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

// The order of building matters: the card must exist before the table takes it as its header, and
// the comment bar, added before the table, has to be raised above it afterwards.
void ActiveDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<ActiveDetailController>(shared_from_this());
  std::weak_ptr<ActiveDetailController> weak = me;

  switchView_ = TabrinSwitchView::createWithTarget(weak, [weak](TabrinSwitchView&) {
    if (auto self = weak.lock()) self->actionSwitch();
  });
  switchView_->setImage(gfx::Image::named("activity_members"));
  switchView_->setHighlightedImage(gfx::Image::named("activity_members_hightlight"));
  switchView_->setFrame(gfx::Rect(260, 8, 39, 34));
  if (tabrinNavigationBar()) tabrinNavigationBar()->addSubview(switchView_);

  // The resting frame for the keyboard handlers: showKeyboard shifts from it and dismissKeyboard
  // returns to it, so it is taken here, before this screen moves the scroll view.
  if (auto* scroll = mainScrollView()) originFrame_ = scroll->frame();
  const gfx::Rect area = contentView()->contentArea();
  const double W = contentView()->frame().width();
  const double H = contentView()->frame().height();
  buildHeaderCard(area);
  buildCommentBar(W, H);

  // The height leaves out the comment bar, two dash margins and 2 more points, to make room for
  // the bar at the bottom.
  auto table = LoadMoreFooteredView::create(
      gfx::Rect(area.minX(), area.minY(), area.width(), H - kCommentBarHeight - 2 * contentView()->dashMargin() - 2),
      ui::TableViewStyle::Plain);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setSectionHeaderHeight(0);
  table->setBackgroundColor(gfx::Color::clear());
  // buildHeaderCard has given the card its final height by now. The table lays its rows out below
  // the header's frame, so a later change of height would need the header set again.
  table->setTableHeaderView(headerCard_);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
  contentView()->bringSubviewToFront(commentView_.get());
  table->reloadData();
}

// y is the running top of the next block. With text heights of 20 (name), 34 (description) and 20
// (address): the avatar ends at 49, the line is at 57, the name at 62, the description at 82, the
// time at 121, the address at 141 and the button at 171. The closing line is at 220 and the card
// is 221 high.
void ActiveDetailController::buildHeaderCard(const gfx::Rect& area) {
  const double cardWidth = area.width();
  // The height of 60 is provisional; the last statement of this method replaces it once the texts
  // have been measured.
  headerCard_ = ui::View::create(gfx::Rect(10, 10, cardWidth, 60));
  headerCard_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(headerCard_);
  int y = 0;

  auto avatar = TabrinAvatarButton::create(gfx::Rect(8, y + 4, 45, 45));
  avatar->setUser(UserInfo::userInfoWithUserID(activity_ ? activity_->owerId.description() : std::string(),
                                               activity_ ? activity_->owerName.description() : std::string(),
                                               activity_ ? activity_->avatar.description() : std::string()));
  avatar->layer().setCornerRadius(2);
  avatar->layer().setShadowOffset(gfx::Size(2, 2));
  avatar->layer().setBorderColor(gfx::Color::fromRGB255(133, 133, 133).withAlpha(133.0 / 255));
  avatar->layer().setBorderWidth(1);
  avatar->setBackgroundColor(gfx::Color::clear());
  headerCard_->addSubview(avatar);
  const double right = avatar->frame().maxX() + 5;

  auto name = activeDetailLabel(gfx::Rect(right, 2, 100, 25), 16, 104, true);
  name->setText(activity_ ? activity_->owerName.description() : std::string());
  headerCard_->addSubview(name);
  // startTime is in milliseconds and the date helpers get seconds, so 1500 becomes 1.5. Both the
  // relative date here and the exact time further down use this value; without an activity it is
  // 0.
  const double start = activity_ ? activity_->startTime.doubleValue() / 1000.0 : 0;
  auto when = activeDetailLabel(gfx::Rect(right, name->frame().maxY() + 4, 113, 20), 14, 110);
  when->setText(DateExtends::prettyDateWithReference(start, base::Clock::now()));
  headerCard_->addSubview(when);

  y += 30;
  memberCountLB_ = activeDetailLabel(gfx::Rect(cardWidth - 100, y, 100, 20), 14, 110);
  memberCountLB_->setTextAlignment(gfx::TextAlignment::Right);
  headerCard_->addSubview(memberCountLB_);
  showUserSum(activity_ ? activity_->userSum.description() : std::string());
  auto heart = ui::ImageView::create(gfx::Image::named("activity_love_blue"));
  heart->setFrame(gfx::Rect(cardWidth - 90, y + 4, 15, 15));
  headerCard_->addSubview(heart);

  y = static_cast<int>(avatar->frame().maxY() + 8);
  auto separator = [this, cardWidth](double top) {
    auto line = ui::ImageView::create(gfx::Image::named("find_frend_lineSep"));
    line->setFrame(gfx::Rect(0, top, cardWidth, 1.5));
    line->setBackgroundColor(gfx::Color::clear());
    headerCard_->addSubview(line);
  };
  separator(y);
  y += 5;

  // Captures y by reference, so each call places its label at the current y. It does not move y:
  // the caller has to add the height after each call, or the next block lands on top. Zero lines
  // means the text may wrap freely.
  const auto block = [&](const std::string& text, double fontSize, int grey, double height) {
    auto label = activeDetailLabel(gfx::Rect(5, y, cardWidth - 5, height), fontSize, grey);
    label->setNumberOfLines(0);
    label->setText(text);
    headerCard_->addSubview(label);
  };
  const int h1 = static_cast<int>(activeDetailTextHeight(activity_ ? activity_->name : base::Value(), 16));
  block(activity_ ? activity_->name.description() : std::string(), 16, 100, h1);
  y += h1;
  const int h2 = static_cast<int>(activeDetailTextHeight(activity_ ? activity_->des : base::Value(), 14));
  block(activity_ ? activity_->des.description() : std::string(), 14, 108, h2);
  y += h2 + 5;
  block("时间: " + DateExtends::parseDateWithFormat(start, "MM月dd日, HH:mm"), 16, 100, 20);
  y += 20;
  const int h3 = static_cast<int>(activeDetailTextHeight(activity_ ? activity_->address : base::Value(), 16));
  block(base::format("地址: %@", activity_ ? activity_->address.description() : std::string()), 16, 100, h3);
  y += h3 + 10;

  std::weak_ptr<ActiveDetailController> weak = std::static_pointer_cast<ActiveDetailController>(shared_from_this());
  activityHandlerBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(23, y, 240, 39));
  // The target and the callback are both weak: the screen owns the button, and a strong capture
  // would make a cycle that never frees either.
  activityHandlerBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->activitBtnHandle();
  }, ui::kControlEventTouchUpInside);
  if (auto* title = activityHandlerBtn_->titleLabel()) title->setFont(gfx::Font::systemFont(16));
  activityHandlerBtn_->setBackgroundImage(gfx::Image::named("find_friend_search"), ui::kControlStateNormal);
  activityHandlerBtn_->setAdjustsImageWhenHighlighted(true);
  headerCard_->addSubview(activityHandlerBtn_);
  // Must come after the button is created, since the method returns at once when there is none. An
  // answer that arrived before the view was built is picked up here.
  configActivityHandleBtn();

  separator(y + 50 - 1);
  headerCard_->setFrame(gfx::Rect(10, 10, cardWidth, y + 50));
}

// The bar is placed from the bottom of the content view. The send button and the keyboard's return
// key both end in sendSpace, the latter through textFieldShouldReturn, which is why this object is
// set as the field's delegate.
void ActiveDetailController::buildCommentBar(double width, double height) {
  commentView_ = ui::View::create(gfx::Rect(0, height - kCommentBarHeight, width, kCommentBarHeight));
  commentView_->setBackgroundColor(gfx::Color::clear());
  auto background = ui::ImageView::create(gfx::Image::named("activity_input"));
  background->setFrame(commentView_->bounds());
  commentView_->addSubview(background);
  commentField_ = ui::TextField::create(gfx::Rect(3, 5, width - 60, 32));
  commentField_->setBackgroundColor(gfx::Color::white());
  commentField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  commentField_->setReturnKeyType(ui::ReturnKeyType::Send);
  std::weak_ptr<ActiveDetailController> weak = std::static_pointer_cast<ActiveDetailController>(shared_from_this());
  commentField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(weak.lock()));
  commentView_->addSubview(commentField_);
  auto send = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(width - 60, 5, 60, 32));
  send->setBackgroundColor(gfx::Color::clear());
  send->setTitle("发送", ui::kControlStateNormal);
  send->setTitleColor(activeDetailGrey(90), ui::kControlStateNormal);
  send->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->sendSpace();
  }, ui::kControlEventTouchUpInside);
  commentView_->addSubview(send);
  contentView()->addSubview(commentView_);
}

// Changes the label only and shows the text as given. showMemberCount is the one that computes a
// number and stores it in the activity.
void ActiveDetailController::showUserSum(const std::string& sum) {
  if (memberCountLB_) memberCountLB_->setText(base::format("已报名 %@人", sum));
}

// With userSum "12" and a change of +1 the result is 13. Text that is not a number counts as 0, so
// an empty sum with three listed members gives 1 after a join and is then raised to 3.
void ActiveDetailController::showMemberCount(int change) {
  // The member list holds only the first page of members: the count is the activity's own,
  // moved by this user's sign-up or leaving, never the length of that page.
  long long sum = activity_ ? std::atoll(activity_->userSum.description().c_str()) : 0;
  // A quit from a stored sum of 0 would give -1; it is held at 0.
  sum = std::max<long long>(sum + change, 0);
  // The total is not allowed below the number of members held here, so the list must be changed
  // before this method is called.
  sum = std::max<long long>(sum, static_cast<long long>(membersArr_.size()));
  const std::string count = std::to_string(sum);
  if (memberCountLB_) memberCountLB_->setText(base::format("已报名 %@人", count));
  // Stored back as text so the next join or quit counts on from this value, not from the older
  // one.
  if (activity_) activity_->userSum = base::Value(count);
}

// The organiser test comes first, so an organiser is offered the cancellation even when enterFlag
// is "true". The flag is compared as text, and any other value, a missing one included, shows the
// join title.
void ActiveDetailController::configActivityHandleBtn() {
  if (!activityHandlerBtn_ || !activity_) return;
  const char* title = isOrganiser() ? kCancelTitle : activity_->enterFlag.description() == "true" ? kQuitTitle : kJoinTitle;
  activityHandlerBtn_->setTitle(title, ui::kControlStateNormal);
}

// Repeats the choice made in configActivityHandleBtn; keep both in the same order, or the button
// will do something other than its title says. For join and quit the title only shows progress
// here: the flag, the list and the count change when the answer arrives.
void ActiveDetailController::activitBtnHandle() {
  if (!activity_) return;
  if (isOrganiser()) {
    // Deleting an activity cannot be undone: the organiser confirms first.
    cancelAlert_ = ui::AlertView::create("", kCancelQuestion, std::static_pointer_cast<ActiveDetailController>(shared_from_this()),
                                         kCancelNo, {kCancelYes});
    cancelAlert_->show();
    return;
  }
  const base::Value arg = base::Value::dictionary({{"dmActivity", base::Value(activity_)}});
  if (activity_->enterFlag.description() == "true") {
    TLOG_TRACE("<TRACE>(%d): 退出活动", __LINE__);
    activityHandlerBtn_->setTitle(kQuittingTitle, ui::kControlStateNormal);
    sendMessage(kTaskMsgQuitActivity, arg);
  } else {
    TLOG_TRACE("<TRACE>(%d): 加入活动", __LINE__);
    activityHandlerBtn_->setTitle(kJoiningTitle, ui::kControlStateNormal);
    sendMessage(kTaskMsgJoinActivity, arg);
  }
}

// Only the first button after the cancel one goes ahead; any other index ends here with the
// activity untouched.
void ActiveDetailController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  cancelAlert_.reset();
  if (buttonIndex != alertView.firstOtherButtonIndex() || !activity_) return;
  if (activityHandlerBtn_) activityHandlerBtn_->setTitle(kCancellingTitle, ui::kControlStateNormal);
  // Recorded before the message is sent, so that even an immediate answer finds its entry, and
  // before the pop, so the screen outlives its place in the navigation stack. A status of 201
  // makes the entry local only.
  activeDetailPendingCancels().push_back({std::static_pointer_cast<ActiveDetailController>(shared_from_this()),
                                          activityIdText(), activity_->status.intValue() == kActiveDetailNeverSent});
  // The task gets its values by position: the activity id first, then the group id.
  sendMessage(kTaskMsgDeleteActivity, base::Value::array({base::Value(activityIdText()), base::Value(groupId())}));
  popViewController();
}

void ActiveDetailController::popViewController() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The first tap builds the panel parked at x = area.width() with alpha 0; each tap then slides it
// to the other position. With an area starting at 10 and 300 wide, the panel is 150 wide, parks at
// 300 and opens at 160.
void ActiveDetailController::actionSwitch() {
  if (memberListView_) memberListView_->reloadData();
  auto table = loadMoreTableView();
  if (!table) return;
  const gfx::Rect area = contentView()->contentArea();
  const double T = table->frame().height();
  if (!memberListViewBg_) {
    memberListViewBg_ = ui::ImageView::create(gfx::Image::named("activity_member_list_bg_view"));
    memberListViewBg_->setFrame(gfx::Rect(area.width(), area.minY() - 10, area.width() / 2, T + 20));
    // Image views ignore touches by default, and that would also cut off the table placed inside
    // this one.
    memberListViewBg_->setUserInteractionEnabled(true);
    memberListViewBg_->setAlpha(0);
    contentView()->addSubview(memberListViewBg_);
    auto me = std::static_pointer_cast<ActiveDetailController>(shared_from_this());
    const gfx::Rect frame(0, 0, area.width() / 2, T + 15);
    memberListView_ = ui::TableView::create(frame, ui::TableViewStyle::Plain);
    memberListView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
    memberListView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
    memberListView_->setSectionHeaderHeight(kMemberRowHeight);
    memberListView_->setShowsVerticalScrollIndicator(false);
    memberListView_->setBackgroundColor(gfx::Color::clear());
    memberListView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto backdrop = ui::View::create(frame);
    backdrop->setBackgroundColor(gfx::Color::clear());
    memberListView_->setBackgroundView(backdrop);
    memberListView_->setTableFooterView(ui::View::create(frame));
    memberListViewBg_->addSubview(memberListView_);
  }
  auto panel = memberListViewBg_;
  // The position itself is the open or closed state. The comparison is exact, so the closed target
  // below must use this same value; parking the panel anywhere else would make the next tap read
  // it as open.
  const bool hidden = panel->frame().minX() == area.width();
  const gfx::Rect target = hidden ? gfx::Rect(area.minX() + area.width() / 2, area.minY(), area.width() / 2, T)
                                  : gfx::Rect(area.width(), area.minY(), area.width() / 2, T);
  const double alpha = hidden ? 1 : 0;
  // The block holds the panel itself, not this screen, so the panel stays valid for as long as the
  // block is kept.
  ui::View::animate(kPanelAnimation, [panel, target, alpha] {
    panel->setAlpha(alpha);
    panel->setFrame(target);
  });
}

// Before the panel is first opened there is no table to refresh. Nothing is lost: the table reads
// membersArr_ when it is created.
void ActiveDetailController::reloadMembers() {
  if (memberListView_) memberListView_->reloadData();
}

// Blank text sends nothing and just closes the keyboard. The new post is not added to spaceArr_
// here; it reaches the wall through a later read of the stored rows.
void ActiveDetailController::sendSpace() {
  if (!commentField_) return;
  const std::string text = commentField_->text();
  if (!StringExtends::isEmpty(text) && activity_) {
    auto item = ContentInfo::generateContentWithMessage(text);
    auto post = std::dynamic_pointer_cast<DMCampusSpace>(
        DMSpace::generateSpacewithContentArray(base::Value::array({base::Value(item)}), type_, 4, groupId()));
    // When no campus post could be made, the typed text stays in the field. It is cleared only
    // after the post has been handed on, without waiting for the server's answer.
    if (post) {
      auto session = CampusSingleton::sharedInstance();
      post->status = "1";
      post->publisher = session->currentUserID();
      post->avatar = session->student()["avatar"].stringValue();
      sendMessage(kTaskMsgPublishActivityWallPost, base::Value(post));
      commentField_->setText("");
    }
  }
  endKeyboard();
}

// Returning false tells the field to skip its own return handling; the text is sent and the
// keyboard closed by sendSpace.
bool ActiveDetailController::textFieldShouldReturn(ui::TextField& field) {
  if (&field == commentField_.get()) sendSpace();
  return false;
}

// Giving up focus hides the keyboard, and the hide notification then leads to dismissKeyboard,
// which puts the scroll view back.
void ActiveDetailController::endKeyboard() {
  if (commentField_) commentField_->resignFirstResponder();
}

// Shifts from the resting frame, not from the current one, because this notification can come
// again when the keyboard changes height. With a resting y of 0, heights of 216 and then 252 give
// -216 and -252; shifting the current frame would add up to -468.
void ActiveDetailController::showKeyboard(const base::Notification& note) {
  const double keyboard = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  if (auto* scroll = mainScrollView()) {
    gfx::Rect frame = originFrame_;
    frame.origin.y -= keyboard;
    scroll->setFrame(frame);
  }
}

void ActiveDetailController::dismissKeyboard() {
  if (auto* scroll = mainScrollView()) scroll->setFrame(originFrame_);
}

// The last post's messageId is the cursor for the older page, so a list ending with id 88 asks for
// before=88. back() needs a non-empty list, which the first test ensures.
void ActiveDetailController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space", __LINE__);
  if (isFirstRequest() || spaceArr_.empty()) {
    // No request goes out in this case, so no reply would end the footer's loading state; it is
    // stopped here after a short delay.
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  sendMessage(kTaskMsgActivityPostsOlder,
              base::Value(ApiURL::user(base::format("/campus/myspace/%@/%d?before=%@&limit=%d", groupId(), type_,
                                                    spaceArr_.back()->messageId, kPageLimit))));
}

// Several chains run through this switch. Live data goes from server to save to read and ends in a
// new activity_; both wall replies go from save to read and end in a new spaceArr_. A false result
// does not mean the message was ignored: the wall read replaces the posts and still returns false.
bool ActiveDetailController::handleMessage(int type, int result, base::Value arg) {
  const std::string id = activityIdText();
  switch (type) {
    case kTaskMsgActivityRealtimeList:
      if (!ActivityResultURL::isFor(arg, id)) return false;
      if (result != 0) {
        TLOG_TRACE("<TRACE>(%d): 获取 realTimeinfo 失败", __LINE__);
        return true;
      }
      // Applied to the screen at once, before the save, so the label and the button need not wait
      // for the store. The save's answer then triggers a read of the whole row.
      activity_->enterFlag = arg["realtimeInfo"]["enter_flag"];
      activity_->userSum = arg["realtimeInfo"]["user_sum"];
      showUserSum(activity_->userSum.description());
      configActivityHandleBtn();
      sendMessage(kTaskMsgSaveActivityRealtime, arg);
      return true;
    case kTaskMsgSaveActivityRealtime:
      if (!ActivityResultURL::isFor(arg, id)) return false;
      sendMessage(kTaskMsgReadActivity, base::Value(id));
      return true;
    case kTaskMsgReadActivity: {
      // An empty read leaves the activity as it was, so the screen keeps what it already shows.
      if (!arg.isArray() || arg.count() == 0) return true;
      std::shared_ptr<DMActivity> stored;
      for (std::size_t i = 0; i < arg.count(); ++i) {
        auto row = base::make<DMActivity>();
        row->convertFromDBDic(arg[i]);
        // The search does not stop at a match: if several rows carry this id, the last one is
        // used.
        if (row->activityId.description() == id) stored = row;
      }
      // Rows of another activity answer another screen's read.
      if (!stored) return false;
      activity_ = stored;
      showUserSum(activity_->userSum.description());
      configActivityHandleBtn();
      return true;
    }
    case kTaskMsgActivityPostsNewest:
      // Cleared on failure too. Otherwise one failed first page would block loading older posts
      // even when stored rows are on the wall.
      setIsFirstRequest(false);
      if (result == 0) {
        sendMessage(kTaskMsgSaveActivityWall, arg);
      } else {
        TLOG_TRACE("<TRACE>(%d): activity space fail", __LINE__);
      }
      return false;
    case kTaskMsgActivityPostsOlder: {
      // Starts as the failure text and is replaced only on success: an empty or missing page gives
      // the no-more text, and 20 posts give "更新20条新数据". All outcomes go on to stop the footer.
      std::string tip = kFailedTip;
      if (result == 0) {
        const base::Value posts = arg["myspace"]["messages"];
        if (!posts.isArray() || posts.count() == 0) {
          tip = kNoMoreTip;
        } else {
          tip = base::format("更新%d条新数据", static_cast<int>(posts.count()));
          sendMessage(kTaskMsgSaveMoreActivityWall, arg);
        }
      }
      if (auto target = view()) addTipsView(target, tip);
      stopLoading();
      if (auto table = loadMoreTableView()) table->reloadData();
      return true;
    }
    // All three mean the stored wall may have changed. The result is not tested, so the rows are
    // read again after a failed save as well.
    case kTaskMsgSaveActivityWall:
    case kTaskMsgSaveMoreActivityWall:
    case kTaskMsgActivityWallStored:
      sendMessage(kTaskMsgReadCampusPosts237, base::Value(groupId()));
      return false;
    case kTaskMsgReadCampusPosts237: {
      if (result != 0) return false;
      // Collected apart and moved into spaceArr_ only at the end, so a row of another owner found
      // halfway leaves the present wall whole. Rows without an owner are accepted, and a
      // successful answer that is not an array empties the wall.
      std::vector<std::shared_ptr<DMCampusSpace>> posts;
      for (std::size_t i = 0; arg.isArray() && i < arg.count(); ++i) {
        auto post = base::make<DMCampusSpace>();
        post->convertFromSpaceDBDic(arg[i]);
        // Rows of another owner answer another screen's read.
        if (!post->owner.empty() && post->owner != groupId()) return false;
        posts.push_back(std::move(post));
      }
      spaceArr_ = std::move(posts);
      if (auto table = loadMoreTableView()) table->reloadData();
      return false;
    }
    case kTaskMsgJoinActivity:
    case kTaskMsgQuitActivity: {
      if (!ActivityResultURL::isFor(arg, id)) return false;
      const bool join = type == kTaskMsgJoinActivity;
      if (result != 0) {
        // A refusal changes nothing but the title, going from the progress text back to the action
        // that failed: a refused join offers joining again.
        if (activityHandlerBtn_) activityHandlerBtn_->setTitle(join ? kJoinTitle : kQuitTitle, ui::kControlStateNormal);
        TLOG_TRACE(join ? "<TRACE>(%d): 加入失败" : "<TRACE>(%d): 退出失败", __LINE__);
        TabrinToast::show(join ? kJoinFailedToast : kQuitFailedToast);
        return false;
      }
      TabrinToast::show(join ? kJoinedToast : kQuitToast);
      activity_->enterFlag = base::Value(join ? "true" : "false");
      if (activityHandlerBtn_) activityHandlerBtn_->setTitle(join ? kQuitTitle : kJoinTitle, ui::kControlStateNormal);
      const std::string me = CampusSingleton::sharedInstance()->currentUserID();
      if (join) {
        auto student = DMStudent::currentStudent();
        if (!student) student = base::make<DMStudent>();
        // The quit below finds the user by id, whatever the stored profile holds.
        if (student->user_id.empty()) student->user_id = me;
        membersArr_.push_back(student);
      } else {
        auto it = std::find_if(membersArr_.begin(), membersArr_.end(),
                               [&me](const std::shared_ptr<DMStudent>& m) { return m && m->user_id == me; });
        // The user may be missing from the list, which need not hold every member; then no row
        // goes, but the count still drops by one.
        if (it != membersArr_.end()) membersArr_.erase(it);
      }
      // Has to follow the change to the list. Take a sum of 2 and two listed members: after a quit
      // the list holds 1 and the count becomes 1. Called before the erase, the floor of two
      // members would keep it at 2.
      showMemberCount(join ? 1 : -1);
      reloadMembers();
      return false;
    }
    case kTaskMsgActivityDetail:
      if (result != 0) return false;
      // A reply that carries its request address must match this group and activity; one without
      // an address is accepted. The "/users" at the end keeps ids apart: "/12/users" does not
      // occur in "/123/users".
      if (arg["VxUploadModule_url"].isPresent() &&
          arg["VxUploadModule_url"].description().find("/campus/activity/" + groupId() + "/" + id + "/users") ==
              std::string::npos) {
        return false;
      }
      // Replaces the whole list, including the organiser row put there at the start. A reply
      // without a user array leaves the list alone.
      if (auto members = membersFromReply(arg)) membersArr_ = std::move(*members);
      reloadMembers();
      return false;
    case kTaskMsgDeleteActivity: {
      // The server's answer comes back as the outcome of the 700203 task, with its address
      // naming the activity; a failure naming none is the oldest waiting cancel's. The store's
      // 700204 names no activity and is no answer at all.
      auto& pending = activeDetailPendingCancels();
      // Finds this screen's own entry; a screen that has no cancellation waiting stops here.
      const auto it = std::find_if(pending.begin(), pending.end(), [this](const auto& s) { return s.screen.get() == this; });
      if (it == pending.end()) return false;
      const std::string named = ActivityResultURL::activityIdOf(arg);
      // A failure naming no activity is the server's answer to the oldest cancel it was sent.
      const auto oldestSent = std::find_if(pending.begin(), pending.end(), [](const auto& s) { return !s.localOnly; });
      // Say A is local only, and B and C were sent to the server in that order. An answer naming
      // C's activity matches C's entry, and one naming none matches B's: A is passed over although
      // it is the oldest.
      if (named.empty() ? it != oldestSent : named != it->activityId) return false;
      if (result != 0) TabrinToast::show(kCancelRefused);
      pending.erase(it);  // may release this screen: nothing below touches it
      return false;
    }
    case kTaskMsgActivityDeleted: {
      // The store's change after a local removal answers the oldest cancel that only the store
      // will answer; a server's cancel waits for the server.
      if (result != 0) return false;
      auto& pending = activeDetailPendingCancels();
      // Unlike the server's answer, this message carries nothing to match by, so order alone
      // decides: the oldest local entry is taken, and only the screen that owns it may remove it.
      const auto it = std::find_if(pending.begin(), pending.end(), [](const auto& s) { return s.localOnly; });
      if (it == pending.end() || it->screen.get() != this) return false;
      pending.erase(it);  // may release this screen: nothing below touches it
      return false;
    }
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// The section is ignored: each table shows its whole list as one section.
std::size_t ActiveDetailController::numberOfRowsInSection(ui::TableView& tableView, std::size_t) {
  return &tableView == memberListView_.get() ? membersArr_.size() : spaceArr_.size();
}

std::shared_ptr<ui::TableViewCell> ActiveDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  if (&tableView == memberListView_.get()) {
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<ActivityMembersCell>(tableView.dequeueReusableCellWithIdentifier(kActiveDetailMemberCell));
    if (!cell) cell = base::make<ActivityMembersCell>(ui::TableViewCellStyle::Default, kActiveDetailMemberCell);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (indexPath.row < membersArr_.size()) {
      cell->avatarBtn()->setUser(membersArr_[indexPath.row]);
      cell->nameLb()->setUser(membersArr_[indexPath.row]);
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<ActivitySpaceCell>(tableView.dequeueReusableCellWithIdentifier(kActiveDetailSpaceCell));
  if (!cell) cell = base::make<ActivitySpaceCell>(ui::TableViewCellStyle::Default, kActiveDetailSpaceCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setActivityPublisherId(groupId());
  // The row is checked again because the list may have been replaced by a shorter one since the
  // table asked for the count.
  if (indexPath.row < spaceArr_.size()) {
    // The same width heightForRowAtIndexPath measures with; if the two differed, the content would
    // not fit the row height.
    cell->setCellWidth(tableView.bounds().width());
    cell->updateWithData(spaceArr_[indexPath.row]);
  }
  return cell;
}

double ActiveDetailController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (&tableView == memberListView_.get()) return kMemberRowHeight;
  if (indexPath.row >= spaceArr_.size()) return 0;
  return ActivitySpaceCell::cellHeightForData(spaceArr_[indexPath.row], tableView.bounds().width());
}

// The wall gets height 0 here and no view from viewForHeaderInSection; change both together to
// give it a header.
double ActiveDetailController::heightForHeaderInSection(ui::TableView& tableView, std::size_t) {
  return &tableView == memberListView_.get() ? kMemberRowHeight : 0;
}

// In a panel 150 wide, the grey strip starts at x 10 and is 140 wide, with the line at y 39 along
// its lower edge. The number is the length of the loaded list, so it can be smaller than the total
// on the header card.
std::shared_ptr<ui::View> ActiveDetailController::viewForHeaderInSection(ui::TableView& tableView, std::size_t) {
  if (&tableView != memberListView_.get()) return nullptr;
  const double width = tableView.bounds().width();
  auto header = ui::Label::create(gfx::Rect(0, 0, width, 40));
  header->setBackgroundColor(gfx::Color::clear());
  auto inner = activeDetailLabel(gfx::Rect(10, 0, width - 10, 40), 15, 108);
  inner->setBackgroundColor(activeDetailGrey(246));
  inner->setTextAlignment(gfx::TextAlignment::Left);
  inner->setText(memberHeaderText(membersArr_.size()));
  header->addSubview(inner);
  auto line = ui::ImageView::create(gfx::Image::named("find_frend_lineSep"));
  line->setFrame(gfx::Rect(10, inner->frame().height() - 1, inner->frame().width(), 1.5));
  header->addSubview(line);
  return header;
}

void ActiveDetailController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { endKeyboard(); }

// Scrolling either table closes the keyboard, since both use this object as their delegate. The
// base class gets the event first.
void ActiveDetailController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  TabrinContainerController::scrollViewDidScroll(scrollView);
  endKeyboard();
}

void ActiveDetailController::touchesBegan(const ui::TouchSet& touches) {
  endKeyboard();
  TabrinContainerController::touchesBegan(touches);
}
