/*
 * Runs one push-to-talk call from the screen's side: it places or takes over the call, keeps its
 * clock and ringback, and hands the floor back and forth. Calls go out as kPush2TalkPush
 * notifications, and push2TalkConnected() and push2TalkEnded() are the answers that build and
 * close the media. From then on talkState_ decides what a button press or a control message does,
 * and setTalkState() brings the matching tip and beep a little later through the main queue. The
 * views may be built after a call has begun, so state such as the tip text and the tick count is
 * kept in fields and copied into the labels when they exist.
 */
#include "UI/Push2Talk/Controllers/Push2TalkController.h"

#include <cstdio>
#include <utility>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/SystemSound.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Recorder.h"
#include "TabrinUtilities/VXPromptPlayer.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Push2Talk/Controllers/OnlineFriendListViewController.h"
#include "UI/Push2Talk/Models/CMessage.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "UI/Push2Talk/Models/TalkRecver.h"
#include "UI/Push2Talk/Models/TalkSender.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(Push2TalkController, TabrinContainerController)

namespace {

constexpr double kP2tTopCoverWidth = 290;
constexpr double kP2tTopCoverHeight = 30;
constexpr double kP2tAvatarWidth = 94;
constexpr double kP2tAvatarHeight = 90;
constexpr double kP2tLineHeight = 20;
constexpr double kP2tAdviceHeight = 14;
constexpr double kP2tGap = 4;
constexpr double kP2tPushButtonTop = 6;
// Used as the top inset of the chooser's title: of the avatar button's height of 90 it leaves the
// lower 40 for the text.
constexpr double kP2tChooserTitleTop = 50;
constexpr double kP2tChooserFontSize = 15;

std::string p2tResource(const char* name) {
  // A sound that is not in the bundle gives an empty path, not an error; the constructor tests for
  // that before it creates the beep.
  return base::Bundle::pathForResource(name, "wav").value_or(std::string());
}

// A picture filling `width`, standing on the bottom edge `bottom`, keeping its aspect ratio.
gfx::Rect p2tBottomAnchored(const std::shared_ptr<gfx::Image>& image, double width, double bottom) {
  // Without a usable width the ratio below would divide by zero, so the result is a strip of no
  // height lying on the bottom edge.
  if (!image || image->size().width <= 0) return gfx::Rect(0, bottom, width, 0);
  // For example, a 640 x 200 picture at width 320 gets the height 320 * 200 / 640 = 100, and with
  // bottom 480 it starts at y = 380.
  const double h = width * image->size().height / image->size().width;
  return gfx::Rect(0, bottom - h, width, h);
}

std::shared_ptr<ui::Label> p2tLabel(const gfx::Rect& frame, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(color);
  label->setFont(gfx::Font::systemFont(15));
  return label;
}

}  // namespace

// The names are string literals, so the caller may keep the pointer and must not free it.
const char* Push2TalkController::talkStateName(int state) {
  switch (state) {
    case kTalkStateReady: return "kTalkStateReady";
    case kTalkStateCanTalk: return "kTalkStateCanTalk";
    case kTalkStateListening: return "kTalkStateListening";
    case kTalkStateTalking: return "kTalkStateTalking";
    default: return "unkown talk state";
  }
}

Push2TalkController::Push2TalkController() : talkManager_(base::make<TalkManager>()) {
  ringPlayer_ = VXPromptPlayer::initWithURL(p2tResource("ringing"));
  // Without end, one play after another: the ringback's own silence is its gap.
  ringPlayer_->setRepeatCount(0);
  const std::string beep = p2tResource("beep");
  // Without the file the id stays 0, which playBeep() and the destructor read as "no sound".
  if (!beep.empty()) beepSoundID_ = media::SystemSound::create(beep);
}

// The talk manager was given plain pointers to recver_ and to this screen, so the session is ended
// here, while both still exist; the members are destroyed only after this body.
Push2TalkController::~Push2TalkController() {
  stopTimer();
  if (talkManager_) talkManager_->endSession();
  if (ringPlayer_) ringPlayer_->stopImmediately(true);
  if (beepSoundID_) media::SystemSound::dispose(beepSoundID_);
}

// ---- views ----

void Push2TalkController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto content = contentView();
  content->setTiledImage(gfx::Image::named("push2talk_tiled_bg"));
  content->setLineColor(gfx::Color::fromRGB255(157, 193, 208));
  content->setBorderColor(gfx::Color::fromRGB255(122, 171, 193));
  auto item = tabrinNavigationItem();
  // A left item that is already set is kept; the back item is only the default.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionItem>());
  item->setTitle(kTitle);
}

void Push2TalkController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The controls must exist before updateViews(), which returns at once without the avatar button.
  // The update then catches up with a peer or call set before the view was loaded.
  configControlView();
  updateViews();
}

void Push2TalkController::configControlView() {
  auto content = contentView();
  const gfx::Rect area = content->bounds();
  const double w = area.width();
  auto self = std::static_pointer_cast<Push2TalkController>(shared_from_this());
  // The handlers below hold the screen weakly. The screen owns the buttons and the buttons own
  // their handlers, so a strong pointer would form a cycle and the destructor, which ends the
  // session, would not run.
  std::weak_ptr<Push2TalkController> weak = self;

  auto bg = gfx::Image::named("push2talk_bg");
  bgView_ = ui::ImageView::create(p2tBottomAnchored(bg, w, area.maxY()));
  bgView_->setImage(bg);
  content->addSubview(bgView_);

  auto strip = gfx::Image::named("push2talk_control_normal");
  controlView_ = ui::ImageView::create(p2tBottomAnchored(strip, w, area.maxY()));
  controlView_->setImage(strip);
  // The strip is an image view that carries the three buttons, so it has to take part in touch
  // handling for them to be reached.
  controlView_->setUserInteractionEnabled(true);
  content->addSubview(controlView_);
  const gfx::Rect stripBounds = controlView_->bounds();

  // The two buttons share the bottom of the strip half and half: at a width of 320 the
  // leave-message button covers x 0 to 160 and the call-off button 160 to 320. They have no
  // pictures of their own; the strip's whole picture is exchanged to show which one is held.
  for (int tag : {kTagLeaveMessage, kTagCallOff}) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setTag(tag);
    button->setFrame(gfx::Rect(tag == kTagLeaveMessage ? 0 : w / 2, stripBounds.height() - kBottomButtonHeight, w / 2,
                               kBottomButtonHeight));
    button->addTarget(weak, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->updateControlImage();
    }, ui::kControlEventTouchDown | ui::kControlEventTouchUpInside | ui::kControlEventTouchCancel);
    controlView_->addSubview(button);
    (tag == kTagLeaveMessage ? leaveMessageButton_ : callOffButton_) = button;
  }
  // This is a second handler beside the one from the loop, so lifting a touch inside this button
  // both refreshes the strip's picture and hangs up.
  callOffButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->actionCallOff();
  }, ui::kControlEventTouchUpInside);

  pushButton_ = ui::Button::create(ui::ButtonType::Custom);
  // Centred by width: on a strip 320 wide the left edge is (320 - 120) / 2 = 100.
  pushButton_->setFrame(gfx::Rect((w - kPushButtonSide) / 2, kP2tPushButtonTop, kPushButtonSide, kPushButtonSide));
  pushButton_->setImage(gfx::Image::named("push2talk_control_push_btn"), ui::kControlStateNormal);
  pushButton_->setImage(gfx::Image::named("push2talk_control_push_btn_touch"), ui::kControlStateHighlighted);
  pushButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->pushButtonPressed();
  }, ui::kControlEventTouchDown);
  // A touch lifted outside the button is no release.
  pushButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->pushButtonReleased();
  }, ui::kControlEventTouchUpInside | ui::kControlEventTouchCancel);
  controlView_->addSubview(pushButton_);

  double y = area.minY();
  topCover_ = ui::ImageView::create(gfx::Rect((w - kP2tTopCoverWidth) / 2, y, kP2tTopCoverWidth, kP2tTopCoverHeight));
  topCover_->setImage(gfx::Image::named("push2talk_top_cover"));
  content->addSubview(topCover_);
  y += kP2tTopCoverHeight + kP2tGap;

  avatarBtn_ = ui::Button::create(ui::ButtonType::Custom);
  avatarBtn_->setFrame(gfx::Rect((w - kP2tAvatarWidth) / 2, y, kP2tAvatarWidth, kP2tAvatarHeight));
  avatarBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->actionAddUser();
  }, ui::kControlEventTouchUpInside);
  content->addSubview(avatarBtn_);
  y += kP2tAvatarHeight + kP2tGap;

  stateLabel_ = p2tLabel(gfx::Rect(0, y, w, kP2tLineHeight), gfx::Color::fromRGB255(40, 70, 90));
  content->addSubview(stateLabel_);
  y += kP2tLineHeight + kP2tGap;

  adviceView_ = ui::ImageView::create(gfx::Rect(0, y, w, kP2tAdviceHeight));
  adviceView_->setImage(gfx::Image::named("push2talk_advertisement"));
  adviceView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  content->addSubview(adviceView_);
  y += kP2tAdviceHeight + kP2tGap;

  timeLabel_ = p2tLabel(gfx::Rect(0, y, w, kP2tLineHeight), gfx::Color::fromRGB255(40, 70, 90));
  content->addSubview(timeLabel_);
  y += kP2tLineHeight + kP2tGap;

  // The hint in the page's slate like the lines above it: grey would read under 4.5:1 on the
  // pale blue panel.
  tipLabel_ = p2tLabel(gfx::Rect(0, y, w, kP2tLineHeight), gfx::Color::fromRGB255(40, 70, 90));
  // setTip() may have run before this label existed; the stored text is shown now.
  tipLabel_->setText(tipText_);
  content->addSubview(tipLabel_);
}

// The picture is worked out from the buttons' present touch state, not from the event that led
// here, so one handler serves all the events. If both buttons hold a touch, leave-message wins.
void Push2TalkController::updateControlImage() {
  const char* name = "push2talk_control_normal";
  if (leaveMessageButton_ && leaveMessageButton_->isTracking() && leaveMessageButton_->isTouchInside()) {
    name = "push2talk_control_leave_msg";
  } else if (callOffButton_ && callOffButton_->isTracking() && callOffButton_->isTouchInside()) {
    name = "push2talk_control_call_off";
  }
  if (controlView_) controlView_->setImage(gfx::Image::named(name));
}

void Push2TalkController::updateViews() {
  // No button means the views are not built yet. A call can begin that early, and viewDidLoad()
  // comes back here later.
  if (!avatarBtn_) return;
  // A session may exist without a peer, as initWithSessionInfo(nullptr) makes one, so both
  // pointers are tested.
  auto user = sessionInfo_ ? sessionInfo_->remoteUserInfo : nullptr;
  const bool hasPeer = static_cast<bool>(user);
  // With a peer on the line a sideways drag must not open the side menu.
  view()->setIgnoreGlobalPanGesture(hasPeer);
  adviceView_->setHidden(hasPeer);
  stateLabel_->setHidden(!hasPeer);
  timeLabel_->setHidden(!hasPeer);
  tipLabel_->setHidden(!hasPeer);
  if (!hasPeer) {
    avatarBtn_->setBackgroundImage(gfx::Image::named("push2talk_add_user"), ui::kControlStateNormal);
    avatarBtn_->setTitle(kChooseContact, ui::kControlStateNormal);
    avatarBtn_->setTitleColor(gfx::Color::fromRGB255(40, 70, 90), ui::kControlStateNormal);
    if (auto* title = avatarBtn_->titleLabel()) title->setFont(gfx::Font::systemFont(kP2tChooserFontSize));
    avatarBtn_->setTitleEdgeInsets(gfx::EdgeInsets{kP2tChooserTitleTop, 0, 0, 0});
    avatarBtn_->setEnabled(true);
    return;
  }
  // The chooser's title and inset may still be on the button from the time without a peer, so they
  // are cleared before the avatar goes in.
  avatarBtn_->setTitle("", ui::kControlStateNormal);
  avatarBtn_->setTitleEdgeInsets(gfx::EdgeInsets{0, 0, 0, 0});
  avatarBtn_->setBackgroundImage(nullptr, ui::kControlStateNormal);
  ButtonImageLoader::setBackgroundImageWithURL(*avatarBtn_, CampusSingleton::convertNeedPath(user->avatar),
                                               gfx::Image::named("push2talk_add_user"));
  // With a peer set the button is off, so the picker cannot be opened from here to exchange the
  // peer during a call.
  avatarBtn_->setEnabled(false);
  stateLabel_->setText(base::format(kCallingFormat, user->displayName()));
  timeLabel_->setText(clockText(tickCount_));
  // Once connected, the tip belongs to the talk state, and an update of the views must not
  // overwrite it.
  if (!sessionInfo_->connected) setTip(kTipWaiting);
}

void Push2TalkController::actionAddUser() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  // The picker is not given a pointer to this screen. Its choice comes back as a broadcast
  // message, which handleMessage() claims.
  auto picker = base::make<OnlineFriendListViewController>();
  auto container = base::make<TabrinContainerController>();
  container->setNavibarLeftItemType(TabrinContainerController::kLeftItemBack);
  container->tabrinNavigationItem()->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(picker)});
  if (auto nav = navigationController()) nav->pushViewController(container, true);
}

bool Push2TalkController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  if (type != kTaskMsgPush2TalkFriendPicked) return false;
  auto user = std::dynamic_pointer_cast<UserInfo>(arg.object());
  // The message is claimed even when it carries no UserInfo; nothing else happens then.
  if (!user) return true;
  // A screen opened without a user may have no session yet, and the next line needs one.
  if (!sessionInfo_) initWithSessionInfo(nullptr);
  sessionInfo_->remoteUserInfo = std::move(user);
  // The peer must be stored before this, since whoever takes the call reads it through
  // sessionInfo(). The views follow afterwards and so show the clock that startConnect() has set
  // back to zero.
  startConnect();
  updateViews();
  return true;
}

bool Push2TalkController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionBack) {
    // actionCallOff() also takes the screen off the stack, so the item is claimed and not passed
    // on to the base.
    actionCallOff();
    return true;
  }
  return TabrinContainerController::handleTabrinBarActionItem(item);
}

void Push2TalkController::willMoveToParentViewController(ui::ViewController* parent) {
  TabrinContainerController::willMoveToParentViewController(parent);
  if (!parent) stopTimer();
}

void Push2TalkController::initWithSessionInfo(std::shared_ptr<TalkSessionInfo> sessionInfo) {
  // After this call sessionInfo_ is not null, whatever was passed; initWithUser(), handleMessage()
  // and startConnect() rely on that when they use it directly.
  sessionInfo_ = sessionInfo ? std::move(sessionInfo) : base::make<TalkSessionInfo>();
}

void Push2TalkController::initWithUser(std::shared_ptr<UserInfo> user) {
  // Starts from a fresh session, so nothing of an earlier call's session is carried over to the
  // new peer.
  initWithSessionInfo(nullptr);
  sessionInfo_->remoteUserInfo = std::move(user);
}

void Push2TalkController::initWithJS(const base::Value& argument) {
  auto user = std::dynamic_pointer_cast<UserInfo>(argument["user"].object());
  // Worked out before the user is moved from below; afterwards the pointer would be empty and the
  // call would not be placed. "startConnect" without a user has no effect.
  const bool call = user && argument["startConnect"].boolValue();
  if (user) {
    initWithUser(std::move(user));
  } else if (!sessionInfo_) {
    // Without a user an existing session is kept, and an empty one is made only if there is none.
    initWithSessionInfo(nullptr);
  }
  if (call) startConnect();
}

void Push2TalkController::setAudioBackend(std::shared_ptr<media::AudioBackend> backend) {
  audioBackend_ = std::move(backend);
}

std::shared_ptr<media::AudioBackend> Push2TalkController::audioBackend() const {
  // The choice is made on each call. push2TalkConnected() passes the result to the sender and the
  // receiver as it creates them, so a backend set later reaches neither of the two already made.
  return audioBackend_ ? audioBackend_ : media::AudioBackend::current();
}

void Push2TalkController::startConnect() {
  if (!sessionInfo_) initWithSessionInfo(nullptr);
  // Clock and ringback first: a manager that refuses the call at once (busy) ends it inside
  // the post, and what started after that would outlive the call.
  startTimer();
  AudioPlayerManager::pauseSharedPlayers();
  startRingback();
  auto self = std::static_pointer_cast<Push2TalkController>(shared_from_this());
  base::NotificationCenter::defaultCenter().post(
      Push2TalkManager::kPush2TalkPush, self,
      base::Value::dictionary({{Push2TalkManager::kPushType, Push2TalkManager::kTypeCall},
                               {Push2TalkManager::kPushValue, base::Value(std::static_pointer_cast<base::Object>(self))}}));
}

void Push2TalkController::stopConnect() {
  // Without a peer there is no user id to quit with, so nothing is posted. This method only asks
  // for the end: ringback, clock and media are stopped in push2TalkEnded().
  if (!sessionInfo_ || !sessionInfo_->remoteUserInfo) return;
  base::NotificationCenter::defaultCenter().post(
      Push2TalkManager::kPush2TalkPush, shared_from_this(),
      base::Value::dictionary({{Push2TalkManager::kPushType, Push2TalkManager::kTypeQuit},
                               {Push2TalkManager::kPushValue, sessionInfo_->remoteUserInfo->user_id}}));
}

void Push2TalkController::actionCallOff() {
  if (sessionInfo_ && sessionInfo_->remoteUserInfo) stopConnect();
  auto nav = navigationController();
  // Pops only while this screen is on top; otherwise the pop would remove some other screen, or
  // one more if hanging up had already taken this one away.
  if (nav && nav->topViewController() == shared_from_this()) nav->popViewControllerAnimated(true);
}

// Builds the media in a fixed order: sender and receiver at the session's sample rate, then the
// delegates, then the session, and last the first talk state. Without a session it does nothing.
void Push2TalkController::push2TalkConnected() {
  if (!sessionInfo_) return;
  const auto rate = static_cast<std::int32_t>(sessionInfo_->localSampleRate);
  sender_ = std::make_unique<TalkSender>(rate, talkManager_, audioBackend());
  recver_ = std::make_unique<TalkRecver>(rate, audioBackend());
  // Both delegates are set before the session starts, so that its first voice data and control
  // messages find a receiver. The pointer is a plain one: recver_ has to live as long as the
  // session may use it.
  talkManager_->setDataDelegate(recver_.get());
  talkManager_->setControlingDelegate(this);
  // The session opens first: a call whose session cannot open never shows the floor (no
  // "press to talk" tip, no beep) and ends at once.
  if (!talkManager_->startPush2TalkWithSessionInfo(*sessionInfo_)) {
    stopRingback();
    sessionOpenFailed();
    return;
  }
  // userType 1 begins as the listener, with the clock started here. Any other type begins with the
  // floor, and its clock is not restarted, so after startConnect() the time shown includes the
  // wait for the answer.
  if (sessionInfo_->userType == 1) {
    startTimer();
    setTalkState(kTalkStateListening);
    recver_->start();
  } else {
    setTalkState(kTalkStateCanTalk);
    stopRingback();
  }
  updateViews();
}

void Push2TalkController::push2TalkEnded() {
  // An unconnected call has no media to close, only the ringback to silence.
  if (sessionInfo_ && sessionInfo_->connected) {
    endSession();
  } else {
    stopRingback();
  }
  // Also sets the count back to zero, but leaves the time label's text alone, so the last time
  // stays readable.
  stopTimer();
}

void Push2TalkController::endSession() {
  // The session goes first, as it feeds the receiver and carries what the sender records. Sender
  // and receiver are stopped but kept, so the pointer the manager was given stays valid.
  if (talkManager_) talkManager_->endSession();
  if (recver_) recver_->stop();
  if (sender_) sender_->stop();
}

void Push2TalkController::talkManagerResponsedWithControlType(TalkManager&, std::int32_t type) {
  // Called on a talk session thread. The screen may be gone before the main queue gets to the
  // block, so it is held weakly, and only the type is copied, not the manager's reference.
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::DispatchQueue::main()->async([weak, type] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->handleControlType(type);
  });
}

void Push2TalkController::timeoutForTalkManager(TalkManager&) {
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::DispatchQueue::main()->async([weak] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->showNetworkFailure();
  });
}

// The call is not ended here: it goes on behind the alert until the user answers, and
// didSelectButtonAt() then hangs up.
void Push2TalkController::showNetworkFailure() {
  auto user = sessionInfo_ ? sessionInfo_->remoteUserInfo : nullptr;
  auto alert = TabrinAlertView::create(user ? user->displayName() : std::string(), kNetworkFailure,
                                       {kNetworkFailureButton});
  alert->setAvatar(user ? user->avatar : std::string());
  alert->setDelegate(std::weak_ptr<TabrinAlertViewDelegate>(std::static_pointer_cast<Push2TalkController>(shared_from_this())));
  alert->show();
  playBeep();
}

void Push2TalkController::didSelectButtonAt(TabrinAlertView& alertView, int index) {
  (void)index;
  // Cut off first, so that this alert cannot report to the screen again and hang up twice.
  alertView.setDelegate({});
  stopConnect();
}

void Push2TalkController::pushButtonPressed() {
  // Remembered in every state, because a press while listening is only a request. Example: the
  // press sends kCMT_WTT; if the button is still held when the peer's kCMT_DNT arrives,
  // handleControlType() starts talking at once, and if it was let go, the floor is merely free.
  pressed_ = true;
  switch (talkState_) {
    case kTalkStateCanTalk:
      // When recording cannot start, the state stays kTalkStateCanTalk and a later press tries
      // again.
      if (startTalking()) setTalkState(kTalkStateTalking);
      break;
    case kTalkStateListening:
      talkManager_->sendControlMessage(kCMT_WTT);
      break;
    default:
      break;
  }
}

bool Push2TalkController::startTalking() {
  if (recver_) recver_->stop();
  // Without a sender there is nothing to record with and nothing to report, so this counts as
  // success.
  if (!sender_ || sender_->start()) return true;
  // Undoes whatever the failed start left behind. The receiver stays stopped, which fits the free
  // floor both callers end up with.
  sender_->stop();
  ResourceHandler::showToast(Recorder::kNoMicrophoneText, true);
  return false;
}

void Push2TalkController::startListening() {
  if (!recver_) return;
  recver_->start();
  // Whether there is a speaker is seen only after the start, by asking if the player runs. Nothing
  // in this class clears the flag, so the toast comes once per screen. The sender is not touched
  // here; callers stop it first.
  if (recver_->player().isPlaying() || noSpeakerTold_) return;
  noSpeakerTold_ = true;
  ResourceHandler::showToast(kNoSpeakerText, true);
}

void Push2TalkController::pushButtonReleased() {
  pressed_ = false;
  // Set at once, while a state's own tip comes later through the main queue. After talking,
  // kTipListening therefore replaces this one.
  setTip(kTipWaiting);
  if (talkState_ != kTalkStateTalking) return;
  // The order matters: recording ends before kCMT_DNT gives the floor away, so no voice is
  // recorded after it, and the receiver already plays when the peer begins to speak.
  if (sender_) sender_->stop();
  startListening();
  talkManager_->sendControlMessage(kCMT_DNT);
  setTalkState(kTalkStateListening);
}

// The peer's side of the floor exchange. A request (kCMT_WTT) is granted at once if this side is
// silent, and only shown as a tip if it is speaking; then the release of the button gives the
// floor away. A kCMT_DNT counts only while listening, so a repeated one changes nothing.
void Push2TalkController::handleControlType(std::int32_t type) {
  if (type == kCMT_WTT) {
    switch (talkState_) {
      case kTalkStateCanTalk:
        if (sender_) sender_->stop();
        startListening();
        talkManager_->sendControlMessage(kCMT_DNT);
        setTalkState(kTalkStateListening);
        break;
      case kTalkStateListening:
        // The peer asks for a floor it already has: no answer is sent and the state stays, but
        // playback is made sure of.
        if (sender_) sender_->stop();
        startListening();
        break;
      case kTalkStateTalking:
        setTip(kTipPeerWantsToTalk);
        break;
      default:
        break;
    }
  } else if (type == kCMT_DNT && talkState_ == kTalkStateListening) {
    if (pressed_) {
      // The button was held through the wait, so talking starts without a new press. If the
      // microphone fails, the floor is still this side's, only silent.
      setTalkState(startTalking() ? kTalkStateTalking : kTalkStateCanTalk);
    } else {
      if (recver_) recver_->stop();
      setTalkState(kTalkStateCanTalk);
    }
  }
}

void Push2TalkController::setTalkState(int state) {
  // Entering the same state again is ignored, so it brings no second beep.
  if (state == talkState_) return;
  talkState_ = state;
  std::weak_ptr<base::Object> weak = weak_from_this();
  // talkState_ changes at once, the tip and the beep follow on the main queue. The state is
  // captured by value, so two quick changes each bring their own tip, in order, and the last one
  // stays.
  base::DispatchQueue::main()->async([weak, state] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->didEnterTalkState(state);
  });
}

void Push2TalkController::didEnterTalkState(int state) {
  switch (state) {
    case kTalkStateCanTalk:
      setTip(kTipCanTalk);
      playBeep();
      break;
    case kTalkStateListening:
      setTip(kTipListening);
      break;
    case kTalkStateTalking:
      setTip(kTipTalking);
      break;
    default:
      break;
  }
}

void Push2TalkController::setTip(const std::string& text) {
  // Stored even without a label, so configControlView() can show it later.
  tipText_ = text;
  if (tipLabel_) tipLabel_->setText(text);
}

void Push2TalkController::playBeep() {
  // Counts calls, also when no beep sound was loaded.
  ++beepCount_;
  if (beepSoundID_) media::SystemSound::play(beepSoundID_);
}

void Push2TalkController::startRingback() {
  // A ringback already running is left alone, so a second start does not begin the sound anew.
  if (ringPlayer_ && !ringPlayer_->isPlaying()) ringPlayer_->start();
}

void Push2TalkController::stopRingback() {
  if (ringPlayer_ && ringPlayer_->isPlaying()) ringPlayer_->stopImmediately(false);
}

bool Push2TalkController::ringbackPlaying() const { return ringPlayer_ && ringPlayer_->isPlaying(); }

bool Push2TalkController::clockRunning() const { return tickTimer_ && tickTimer_->isValid(); }

std::string Push2TalkController::clockText(unsigned seconds) {
  char text[32];
  // 3725 seconds give 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so "01:02:05". Hours
  // do not wrap: 360000 seconds read "100:00:00", and even the largest 32-bit count fits the
  // buffer.
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void Push2TalkController::startTimer() {
  // Ends a clock that is still running, so that two timers never count together, and starts the
  // count from zero.
  stopTimer();
  // A strong pointer here would let the timer keep the screen alive, and the destructor that stops
  // it would wait for ever.
  std::weak_ptr<base::Object> weak = weak_from_this();
  tickTimer_ = base::Timer::create(1.0, true, [weak] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->tick();
  });
  // The clock keeps running while the user drags.
  base::MainLoop::current().addTimer(tickTimer_, base::MainLoop::Mode::Common);
}

void Push2TalkController::stopTimer() {
  // The main loop was given the timer too, so dropping this pointer alone is not a way to stop it;
  // it is invalidated first.
  if (tickTimer_) tickTimer_->invalidate();
  tickTimer_.reset();
  tickCount_ = 0;
}

void Push2TalkController::tick() {
  // Counted even while there is no label; updateViews() shows the count reached once the view is
  // loaded. The first tick gives "00:00:01".
  ++tickCount_;
  if (timeLabel_) timeLabel_->setText(clockText(tickCount_));
}

void Push2TalkController::sessionOpenFailed() {
  TLOG_ERROR("push-to-talk: the talk session could not be opened");
  // A toast needs no answer, so the hang-up follows at once, unlike showNetworkFailure(), which
  // waits for the button.
  TabrinToast::show(kNetworkFailure);
  stopConnect();
}
