/*
 * Runs a channel's page around one loop: configNextSchedule() picks a programme and a state, the
 * timer counts to that programme's start or end, and handleTimer() then either picks again or asks
 * for a new list, whose save comes back through handleMessage(). updateChannel() is the one place
 * that carries a new choice to the title, the head and the poster, and it stops the player on the
 * way. The init methods make the tabs and the timer and join the channel, so they have to run
 * before the view is built. The chat and member tables are shared with the player, which borrows
 * them for full screen.
 */
#include "UI/Theater/Controllers/ChannelDetailController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "UI/Theater/Controllers/ChannelChildController.h"
#include "UI/Theater/Controllers/ChannelMemberController.h"
#include "UI/Theater/Controllers/ChannelScheduleController.h"
#include "UI/Theater/Controllers/CreateScheduleController.h"
#include "UI/Theater/Controllers/VideoListViewController.h"
#include "UI/Theater/Views/ChannelDetailHeadView.h"
#include "UI/Theater/Views/TextSendBox.h"
#include "UI/Theater/Views/VideoPosterView.h"

BASE_REGISTER_CLASS(ChannelDetailController, TabrinContainerController)

namespace {

constexpr const char* kChannelPageTitle = "频道详情";

// The user's own channel: the session keeps the student as a record or, before the login has
// built one, as a dictionary.
std::string ownChannelId() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<DMStudent>()) return record->channelId;
  return student["channelId"].stringValue();
}

// Programme times are text in milliseconds while the network clock is compared in seconds:
// "1700000000500" becomes 1700000000.5.
double programmeSeconds(const std::string& milliseconds) { return base::Value(milliseconds).doubleValue() / 1000; }

// True only for a direct child of the parent; a null parent or view gives false.
template <class T>
bool viewHolds(const ui::View* parent, const std::shared_ptr<T>& view) {
  return parent && view && view->superview() == parent;
}

}  // namespace

ChannelDetailController::ChannelDetailController() = default;

ChannelDetailController::~ChannelDetailController() {
  // The countdown ends with the page, and the player is given an empty delegate so it has no page
  // left to report to.
  if (timerWrapper_) timerWrapper_->stopTimer();
  if (moviePlayController_) moviePlayController_->setDelegete({});
}

// Needs the page to be held by a shared_ptr already, so it cannot serve in the constructor or the
// destructor.
std::shared_ptr<ChannelDetailController> ChannelDetailController::self() {
  return std::static_pointer_cast<ChannelDetailController>(shared_from_this());
}

// ---- creation ----------------------------------------------------------------------------------

void ChannelDetailController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  // Tells viewDidLoad() that the tabs and the timer exist, so it does not make them a second time.
  initialized_ = true;
  if (channel) channel_ = std::move(channel);
  // The tabs are made even for a null channel, because viewDidLoad() presents the chat tab in any
  // case. They get the same DMChannel object as the page, not a copy.
  chatController_ = base::make<ChannelChatController>();
  chatController_->initWithChannelInfo(channel_);
  memberController_ = base::make<ChannelMemberController>();
  memberController_->initWithChannelInfo(channel_);
  scheduleController_ = base::make<ChannelScheduleController>();
  scheduleController_->initWithChannelInfo(channel_);
  // The watch tab is never made: index 2 shows nothing.
  timerWrapper_ = base::make<TabrinTimerWrapper>();
  // The wrapper holds the page weakly, so a running countdown does not keep a popped page alive.
  timerWrapper_->setDelegate(std::weak_ptr<TimerDelegate>(self()));
  if (!channel_) return;
  // A channel without an owner record is never the user's own. The result decides which button
  // edit mode shows.
  isMyChannel_ = channel_->owner && channel_->owner->user_id == CampusSingleton::sharedInstance()->currentUserID();
  enterChannel();
}

void ChannelDetailController::initWithChannelId(const std::string& channelId) {
  auto channel = base::make<DMChannel>();
  // The other fields keep their defaults: with no name the page keeps its general title, and the
  // programmes come in with a later save.
  channel->channel_id = channelId;
  initWithChannelInfo(channel);
}

void ChannelDetailController::initWithJS(const base::Value& argument) {
  // The activity page hands a record; the home feed a server dictionary, or the record its
  // cache made of one.
  for (const char* key : {"channel", "channelInfo"}) {
    // Records are looked for under both keys before a dictionary is considered, and "channel" wins
    // if both hold one. An argument with neither a record nor a dictionary still opens a page, one
    // without a channel.
    if (auto channel = argument[key].objectAs<DMChannel>()) {
      initWithChannelInfo(std::move(channel));
      return;
    }
  }
  const base::Value info = argument["channelInfo"];
  if (info.isDictionary()) {
    auto channel = base::make<DMChannel>();
    channel->convertFromServiceDictionary(info);
    initWithChannelInfo(std::move(channel));
    return;
  }
  initWithChannelInfo(nullptr);
}

// ---- joining -----------------------------------------------------------------------------------

void ChannelDetailController::enterChannel() {
  // The answer comes back as kTaskMsgJoinChannel in handleMessage(), which fills the member count
  // and asks for the chat lines. For channel "42" the path is /movie/channel/42/member/add, and
  // the id in it is how the page knows its own join again.
  RequestEngineCalls::postRequest(base::Value(ApiURL::user("/movie/channel/%@/member/add", {channel_->channel_id})),
                                  kTaskMsgJoinChannel);
}

void ChannelDetailController::exitChannel() {
  // A page without a channel joined nothing, so there is nothing to leave.
  if (!channel_) return;
  UpLoadResource::sharedInstance()->putRequest(
      base::Value(ApiURL::user("/movie/channel/%@/member/delete", {channel_->channel_id})), kTaskMsgLeaveChannel);
}

void ChannelDetailController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  // Covered by a pushed screen the page stays in the stack; popped it is no longer there.
  auto nav = navigationController();
  // The pages are compared by address, so another page of the same channel in the stack does not
  // count. Without a navigation controller the page is taken as gone, and it leaves the channel as
  // well.
  const bool stillStacked =
      nav && std::any_of(nav->viewControllers().begin(), nav->viewControllers().end(),
                         [this](const std::shared_ptr<ui::ViewController>& c) { return c.get() == this; });
  if (stillStacked) return;
  if (moviePlayController_) moviePlayController_->stop();
  exitChannel();
}

// ---- screen ------------------------------------------------------------------------------------

void ChannelDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  if (auto content = contentView()) {
    // The corner radius alone would not cut the head and the tabs; clipping keeps them inside the
    // rounded corners.
    content->layer().setCornerRadius(content->roundRadius());
    content->setClipsToBounds(true);
  }
  auto item = tabrinNavigationItem();
  item->setTitle(kChannelPageTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto bar = tabrinNavigationBar();
  // Without a bar neither the button nor the count label is made; updateMemberCount() checks for
  // that.
  if (!bar) return;
  // The page owns the button and the button owns its handler, so a strong reference in the handler
  // would form a cycle and the page would never be freed.
  std::weak_ptr<ChannelDetailController> weak = self();
  if (editMode_) {
    editModeButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(235, 11, 66, 28));
    editModeButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    if (auto* label = editModeButton_->titleLabel()) label->setFont(gfx::Font::systemFont(13));
    editModeButton_->setBackgroundImage(gfx::Image::named("news_save_label_btn"), ui::kControlStateNormal);
    editModeButton_->setBackgroundColor(gfx::Color::clear());
    editModeButton_->setTitle(isMyChannel_ ? "我的视频" : "频道介绍", ui::kControlStateNormal);
    // Title and action follow the same flag: the owner gets the list of videos, anybody else the
    // channel introduction that opens and closes.
    const bool mine = isMyChannel_;
    editModeButton_->addTarget(
        weak,
        [weak, mine](ui::Control& sender) {
          auto me = weak.lock();
          if (!me) return;
          mine ? me->actionVideoList(sender) : me->actionChannelIntroduce(sender);
        },
        ui::kControlEventTouchUpInside);
    bar->addSubview(editModeButton_);
    // Edit mode ends here without a count label, which leaves updateMemberCount() with nothing to
    // do.
    return;
  }
  memberCountLabel_ = TabrinImagedLabel::create();
  memberCountLabel_->setImageEdgeInsets(gfx::EdgeInsets(3, 0, 3, 5));
  memberCountLabel_->setImage(gfx::Image::named("theater_member_count"), "", false);
  if (auto* text = memberCountLabel_->textLabel()) {
    text->setFont(gfx::Font::systemFont(14));
    text->setTextColor(gfx::Color::white());
  }
  memberCountLabel_->setBackgroundColor(gfx::Color::clear());
  bar->addSubview(memberCountLabel_);
  updateMemberCount(channel_ ? channel_->member_count : 0);
}

void ChannelDetailController::viewDidLoad() {
  // A page opened without any init call still needs its tabs and timer, since the chat tab is
  // presented below.
  if (!initialized_) initWithChannelInfo(nullptr);
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  if (!content) return;
  const gfx::Rect area = content->contentArea();
  headView_ = ChannelDetailHeadView::create(gfx::Rect(0, 0, content->frame().width(), kHeadHeight));
  headView_->setDelegate(std::weak_ptr<ChannelDetailHeadViewDelegate>(self()));
  content->addSubview(headView_);
  // Weak for the same reason as in the bar: the page owns the head, and through it the play button
  // with this handler.
  std::weak_ptr<ChannelDetailController> weak = self();
  if (auto poster = headView_->videoPosterView(); poster && poster->playBtn()) {
    poster->playBtn()->addTarget(
        weak,
        [weak](ui::Control&) {
          if (auto me = weak.lock()) me->actionPlayVideo();
        },
        ui::kControlEventTouchUpInside);
  }
  // Has to follow the making of the head: without one, updateChannel() sets the title and the
  // countdown but has nowhere to show the programme.
  updateChannel();

  // The tabs get what the head leaves of the content area. An area from 0 with height 500 gives
  // 500 - 236 = 264; one of height 200 would give -36 and is held at 0.
  switchParent_ = ui::View::create(
      gfx::Rect(area.x(), kHeadHeight, area.width(), std::max(0.0, area.y() + area.height() - kHeadHeight)));
  switchParent_->setClipsToBounds(true);
  content->addSubview(switchParent_);
  // switchParentView() and switchViewArea() answer from switchParent_, so it has to be in place
  // before the first tab is presented.
  presentChildViewController(chatController_);

  const gfx::Rect bounds = view()->bounds();
  // Only the bar part of the box lies inside the view: with a view 480 high and a bar of 40 it
  // starts at 440, and whatever viewHeight() has beyond the bar hangs below the bottom edge until
  // didChangeStateWithOffset() moves the box up.
  sendBox_ = TextSendBox::create(
      gfx::Rect(0, bounds.height() - TextSendBox::barHeight(), bounds.width(), TextSendBox::viewHeight()));
  sendBox_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
  sendBox_->setDelegate(std::weak_ptr<TextSendBoxDelegate>(self()));
  // Added to the page's view after the content, so it is not cut by the clipping of the content or
  // of the tab area.
  view()->addSubview(sendBox_);
}

ui::View* ChannelDetailController::switchParentView() { return switchParent_.get(); }

// Empty until viewDidLoad() has made the tab area.
gfx::Rect ChannelDetailController::switchViewArea() { return switchParent_ ? switchParent_->bounds() : gfx::Rect(); }

void ChannelDetailController::updateMemberCount(int count) {
  auto bar = tabrinNavigationBar();
  if (!memberCountLabel_ || !bar) return;
  // The text goes in before the measuring, because the label's width depends on the number of
  // digits.
  if (auto* text = memberCountLabel_->textLabel()) text->setText(base::format("%d人", count));
  const gfx::Size barSize = bar->frame().size;
  const gfx::Size size = memberCountLabel_->sizeThatFits(barSize);
  // Right-aligned with a margin of 15 and raised 3 above the middle: a label of 60 x 20 in a bar
  // of 320 x 44 lands at x = 320 - 60 - 15 = 245 and y = (44 - 20) / 2 - 3 = 9.
  memberCountLabel_->setFrame(gfx::Rect(barSize.width - size.width - 15, (barSize.height - size.height) / 2 - 3,
                                        size.width, size.height));
  memberCountLabel_->setNeedsLayout();
}

// ---- the programme shown -----------------------------------------------------------------------

void ChannelDetailController::configNextSchedule() {
  // Cleared first, so that a null channel, an empty list or a list of ended programmes all come
  // out as kStateNothing with no programme.
  nextSchedule_.reset();
  channelState_ = kStateNothing;
  if (!channel_) return;
  const double now = TabrinNetClock::networkTime();
  // The first programme that has not ended: a programme over before the next one begins
  // must not hide that one.
  for (const auto& schedule : channel_->schedule_list) {
    // The walk keeps the list's own order, so the choice is the earliest programme only while the
    // list is sorted by time. Null entries are skipped.
    if (!schedule || isOver(*schedule, now)) continue;
    const double start = programmeSeconds(schedule->start_time);
    const double end = programmeSeconds(schedule->end_time);
    // For a programme from 1200 to 1800, a clock at 1000 gives kStateNotStarted and a count to
    // 1200; a clock at 1300 gives kStateOnAir and a count to 1800. A start equal to now is already
    // on air.
    if (start > now) {
      nextSchedule_ = schedule;
      channelState_ = kStateNotStarted;
      // The cast drops the fraction, so 1200.7 is counted to as 1200.
      nextTimeInterval_ = static_cast<std::uint32_t>(start);
      startTimer();
      return;
    }
    nextSchedule_ = schedule;
    channelState_ = kStateOnAir;
    nextTimeInterval_ = static_cast<std::uint32_t>(end);
    startTimer();
    return;
  }
}

bool ChannelDetailController::isOver(const DMSchedule& schedule, double now) const {
  // The countdown to an end runs out up to a second early (it counts whole seconds); from then
  // on a programme ending by that second is over, or the page would fetch the list again and
  // again until the clock reached the end.
  return programmeSeconds(schedule.end_time) <= std::max(now, endedBy_);
}

// Needs the timerWrapper_ that initWithChannelInfo() makes.
void ChannelDetailController::startTimer() { timerWrapper_->startTimerWithTimeInterval(kTickInterval, true); }

bool ChannelDetailController::isCounting() const {
  return timerWrapper_ && timerWrapper_->wrappedTimer() && timerWrapper_->wrappedTimer()->isValid();
}

void ChannelDetailController::handleTimer(TabrinTimerWrapper&, base::Timer&) {
  // What is left is worked out from the network clock on each tick, not counted down, so late or
  // lost ticks add no error. The fraction is cut: 65.9 seconds left shows as 65, and 0.9 left
  // already ends the countdown.
  const double left = static_cast<double>(nextTimeInterval_) - TabrinNetClock::networkTime();
  const long long seconds = static_cast<long long>(std::trunc(left));
  if (headView_ && headView_->videoPosterView()) headView_->videoPosterView()->updateCount(seconds);
  if (seconds > 0) return;
  // Stopped before the branches, because updateChannel() may start the timer for the next target;
  // a stop after it would kill that new countdown.
  timerWrapper_->stopTimer();
  // A start needs no request: the programme is already in the list, so the page picks again from
  // what it has, and counts on if the start is still ahead.
  if (channelState_ == kStateNotStarted) {
    updateChannel();
    return;
  }
  // The extra second makes up for the fraction cut from the end. An end of 1800.7 is counted to as
  // 1800; endedBy_ becomes 1801, and since 1800.7 <= 1801 isOver() drops the programme even if the
  // clock still reads 1799.5.
  if (channelState_ == kStateOnAir) endedBy_ = static_cast<double>(nextTimeInterval_) + 1;
  // Set before the request goes out, so the save that answers it finds the flag.
  awaitingScheduleRefresh_ = true;
  requestScheduleList();
}

void ChannelDetailController::updateChannel() {
  if (!channel_) return;
  // A channel known only by its id has no name yet and keeps the title it has.
  if (!channel_->channel_name.empty()) {
    tabrinNavigationItem()->setTitle(channel_->channel_name);
    if (auto bar = tabrinNavigationBar(); bar && bar->titleLabel()) bar->titleLabel()->setText(channel_->channel_name);
  }
  // Comes before the poster and the head, which show the state and the programme picked here.
  configNextSchedule();
  auto poster = headView_ ? headView_->videoPosterView() : nullptr;
  if (poster) poster->setChannelState(channelState_);
  if (moviePlayController_) {
    moviePlayController_->stop();
    // The view is asked for only when it is loaded, so that stopping a player does not build its
    // view.
    auto playerView = moviePlayController_->isViewLoaded() ? moviePlayController_->view() : nullptr;
    auto window = ui::Application::sharedApplication().keyWindow();
    if (poster && viewHolds(poster->coverView().get(), playerView)) {
      playerView->removeFromSuperview();
    } else if (viewHolds(window.get(), playerView)) {
      moviePlayController_->quitFullScreen(false);
      playerView->removeFromSuperview();
    }
  }
  if (!headView_) return;
  headView_->updateWithChannelInfo(channel_);
  headView_->updateWithNextSchedule(nextSchedule_);
  if (poster) poster->update();
}

void ChannelDetailController::requestScheduleList() {
  if (!channel_) return;
  // For channel "42" this asks for /movie/schedule/42/list?after=1&limit=500. The page does not
  // read the reply itself: it waits for kTaskMsgSaveSchedule and then reads the store.
  sendMessage(kTaskMsgChannelSchedule,
              base::Value(ApiURL::user("/movie/schedule/%@/list?after=%@&limit=500", {channel_->channel_id, "1"})));
}

void ChannelDetailController::schedulesSaved() {
  // Reads the store within this call, so the new list is in hand for the comparison below. A
  // result that is not an array leaves the list empty, and the page then has no programme to show.
  const base::Value rows = sendMessageSync(kTaskMsgReadSchedule, base::Value(channel_->channel_id));
  std::vector<std::shared_ptr<DMSchedule>> list;
  if (rows.isArray()) {
    for (const auto& row : rows.arrayRef()->items()) {
      if (row.isDictionary()) list.push_back(DMChannel::scheduleWithDAODictionary(row));
    }
  }
  // Replaced even when the head stays as it is, so the next configNextSchedule() works on the
  // saved programmes.
  channel_->schedule_list = list;
  // The head changes only when the programme it would show changes, or when it waits for the
  // list after a programme ended (the list may still begin with that programme).
  const bool refreshing = awaitingScheduleRefresh_;
  // Used up by this save; later ones touch the head only if the programme differs.
  awaitingScheduleRefresh_ = false;
  const double now = TabrinNetClock::networkTime();
  std::shared_ptr<DMSchedule> chosen;
  // The same choice as in configNextSchedule(), made here without touching the state or the timer.
  for (const auto& schedule : list) {
    if (!isOver(*schedule, now)) {
      chosen = schedule;
      break;
    }
  }
  // Changed means that one side has a programme and the other none, or that the ids differ. If
  // programme 7 is shown and the saved list again yields 7, updateChannel() is not called, which
  // matters because it would stop a playing stream.
  const bool changed = (chosen == nullptr) != (nextSchedule_ == nullptr) ||
                       (chosen && nextSchedule_ && chosen->schedule_id != nextSchedule_->schedule_id);
  if (refreshing || changed) updateChannel();
}

void ChannelDetailController::ownChannelChanged() {
  const base::Value rows = sendMessageSync(kTaskMsgReadMyChannels, base::Value());
  // An empty or failed read keeps the channel the page already has.
  if (!rows.isArray() || rows.count() == 0) return;
  auto channel = DMChannel::channelWithDAODictionary(rows[0]);
  if (!channel) return;
  channel_ = std::move(channel);
  updateChannel();
}

bool ChannelDetailController::handleMessage(int type, int result, base::Value arg) {
  // Messages reach every page on the bus, so each case first checks that the message concerns this
  // channel. All paths return false.
  if (!channel_) return false;
  switch (type) {
    case kTaskMsgJoinChannel:
      // Another channel page's join is not this page's.
      if (!requestPathNamesItemAfter(arg, "channel", channel_->channel_id)) return false;
      // The count is taken only from a successful join, but the chat lines are asked for after a
      // failed one too.
      if (result == 0) channel_->member_count = arg["response"].intValue();
      if (chatController_) chatController_->requestChatList();
      return false;
    case kTaskMsgSaveSchedule:
      if (arg.stringValue() == channel_->channel_id) schedulesSaved();
      return false;
    case kTaskMsgScheduleSaved:
      // A saved programme must name this channel before it falls through to the check on the
      // user's own channel; a channel update goes to that check directly.
      if (arg.stringValue() != channel_->channel_id) return false;
      [[fallthrough]];
    case kTaskMsgChannelUpdated:
      // The test for an empty id keeps a page without an id from matching a user who has no
      // channel, as both ids would be empty.
      if (result == 0 && !channel_->channel_id.empty() && channel_->channel_id == ownChannelId()) ownChannelChanged();
      return false;
    default:
      return false;
  }
}

// ---- player ------------------------------------------------------------------------------------

void ChannelDetailController::actionPlayVideo() {
  auto poster = headView_ ? headView_->videoPosterView() : nullptr;
  // The player is made on the first play and kept for later ones. Without a channel none is made,
  // and the method ends at the check below.
  if (!moviePlayController_ && channel_) {
    moviePlayController_ = base::make<MoviePlayController>();
    moviePlayController_->initWithURL(channel_->hlsURL());
    moviePlayController_->setDelegete(std::weak_ptr<MoviePlayerViewControllerDelegate>(self()));
    // The player's view moves between two parents, the poster's cover and the key window;
    // updateChannel() looks in the same two places to remove it.
    if (poster) moviePlayController_->setNormalSuperview(poster->coverView());
    moviePlayController_->setFullScreenSuperview(ui::Application::sharedApplication().keyWindow());
    // The player gets the page's own tabs, not new ones, so full screen shows the same chat and
    // members. moviePlayerStatus() resizes their tables and takes them back.
    moviePlayController_->setChatController(chatController_);
    moviePlayController_->setChanelMemberController(memberController_);
    if (nextSchedule_ && nextSchedule_->video) moviePlayController_->setVedioName(nextSchedule_->video->name);
    moviePlayController_->loadViewIfNeeded();
  }
  if (!moviePlayController_) return;
  moviePlayController_->play();
  if (!poster) return;
  poster->setPlaying(true);
  poster->update();
}

void ChannelDetailController::moviePlaerStatus(int status) {
  auto poster = headView_ ? headView_->videoPosterView() : nullptr;
  if (!poster) return;
  // Status 1 is playing. With any other status the player's view is taken off the cover so the
  // poster shows again; a view in the full-screen window is left where it is.
  if (status != 1 && moviePlayController_ && moviePlayController_->isViewLoaded() &&
      viewHolds(poster->coverView().get(), moviePlayController_->view())) {
    moviePlayController_->view()->removeFromSuperview();
  }
  poster->setPlaying(status == 1);
  poster->update();
}

void ChannelDetailController::moviePlayerStatus(int status, const gfx::Rect& frame) {
  auto chatTable = chatController_ ? chatController_->getTableView() : nullptr;
  auto memberTable = memberController_ ? memberController_->getTableView() : nullptr;
  // Going full screen only resizes the tables. Coming back restores each tab's own frame and also
  // hands the table back with addTableView(), since it was lent to the player's panel.
  if (status == MoviePlayController::kScreenFull) {
    if (chatTable) chatTable->setFrame(frame);
    if (memberTable) memberTable->setFrame(frame);
  } else if (status == MoviePlayController::kScreenNormal) {
    if (chatTable) {
      chatTable->setFrame(chatController_->tableViewFrame());
      chatController_->addTableView(chatTable);
    }
    if (memberTable) {
      memberTable->setFrame(memberController_->tableViewFrame());
      memberController_->addTableView(memberTable);
    }
  }
  // The screen status is passed on unchanged as the cell mode, so the player's screen constants
  // have to agree with kCellModeNormal and kCellModeFullScreen.
  if (chatController_) chatController_->setCellMode(status);
  if (memberController_) memberController_->setCellMode(status);
  // Reloaded after the mode is set, so that the rows are built for the new mode.
  if (chatTable) chatTable->reloadData();
  if (memberController_) memberController_->reloadTableView();
}

void ChannelDetailController::chatting() {
  if (headView_) headView_->switchBtnWithChild(kChildChat);
}

void ChannelDetailController::vedioBack() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- head and send box -------------------------------------------------------------------------

void ChannelDetailController::switchChild(int index) {
  // Hidden first and shown again at the end only for the chat, so no other tab can keep the send
  // box.
  if (sendBox_) sendBox_->setAlpha(0);
  std::shared_ptr<ui::ViewController> child;
  switch (index) {
    case kChildChat:
      child = chatController_;
      break;
    case kChildMembers:
      child = memberController_;
      break;
    case kChildWatch:
      child = watchController_;
      break;
    case kChildSchedule:
      child = scheduleController_;
      break;
    default:
      break;
  }
  // child stays null for the watch index and for an unknown one, and then no tab is presented.
  if (child) presentChildViewController(child);
  if (index == kChildChat && sendBox_) sendBox_->setAlpha(1);
}

void ChannelDetailController::touchView() {
  if (!sendBox_) return;
  // Gives up the keyboard as well as closing the box, since the box can be open with or without
  // it.
  sendBox_->inputTextView()->resignFirstResponder();
  sendBox_->switchToState(TextSendBox::kStateClosed);
}

void ChannelDetailController::sendText(TextSendBox& box, const std::string& text) {
  if (chatController_) chatController_->sendText(box, text);
}

void ChannelDetailController::didChangeStateWithOffset(TextSendBox& box, float offset) {
  const gfx::Rect bounds = view()->bounds();
  // The offset is added to the resting place, so a negative one raises the box: in a view 480 high
  // with a bar of 40, -216 gives 480 - 40 - 216 = 224, and 0 brings it back to 440.
  const gfx::Rect target(0, bounds.height() - TextSendBox::barHeight() + offset, bounds.width(),
                         TextSendBox::viewHeight());
  // The animation holds the box by shared_ptr, so it stays alive while its block is kept.
  auto moved = std::static_pointer_cast<TextSendBox>(box.shared_from_this());
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(kSendBoxDuration, 0, options, [moved, target] { moved->setFrame(target); });
}

// ---- bar buttons -------------------------------------------------------------------------------

void ChannelDetailController::actionVideoList(ui::Control&) {
  // Closes the send box and the keyboard before another screen covers the page.
  touchView();
  if (auto nav = navigationController()) nav->pushViewController(base::make<VideoListViewController>(), true);
}

void ChannelDetailController::actionChannelIntroduce(ui::Control& sender) {
  auto* button = dynamic_cast<ui::Button*>(&sender);
  // The button's tag is the memory of the toggle: 0 is closed, 1 is open. A tap at 0 opens the
  // introduction, changes the title to the closing one and stores 1; the next tap undoes all
  // three.
  const bool open = sender.tag() == 0;
  if (button) button->setTitle(open ? "关闭介绍" : "频道介绍", ui::kControlStateNormal);
  if (headView_) headView_->showChannelIntroduce(open);
  sender.setTag(open ? 1 : 0);
}

void ChannelDetailController::actionAddSchedule() {
  auto screen = base::make<CreateScheduleController>();
  // The new screen shares the page's channel object and gets it before it is pushed.
  screen->initWithChannelInfo(channel_);
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}
