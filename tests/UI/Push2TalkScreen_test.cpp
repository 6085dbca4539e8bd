// The push-to-talk screen: its floor control as one table of (state, button held, event), the
// contact chooser of a screen opened without a peer (guest prompt, picker, calling off), the
// call clock, a call whose session cannot open, the network alert, a press without a
// microphone, and renders of the screen in each phase of a call. A connected call runs the screen's real talk session on loopback
// towards a plain socket that stands for the peer, so what the session sends can be read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Views/TabrinAlertView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Push2Talk/Controllers/OnlineFriendListViewController.h"
#include "UI/Push2Talk/Controllers/Push2TalkController.h"
#include "UI/Push2Talk/Models/CMessage.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/support/LoopbackUdpSocket.h"

namespace push2_talk_screen_test {
namespace {

using base::Value;
using controls_test::hasInk;
using P = Push2TalkController;

constexpr const char* kMe = "20001";
const std::vector<std::uint8_t> kKey(16, 0x5a);

// The peer's end of the call: a UDP socket on loopback that reads the session's control
// messages.
class PeerSocket {
 public:
  unsigned port() const { return socket_.port(); }
  // The type of the next control message that arrives, or -1 when the ceiling passes.
  int nextControlType() {
    const int ceilingMs = static_cast<int>(base::test::waitCeiling(5) * 1000);
    std::uint8_t packet[2048];
    for (;;) {
      pollfd waiting{socket_.fd(), POLLIN, 0};
      if (::poll(&waiting, 1, ceilingMs) <= 0) return -1;
      const ssize_t n = ::recv(socket_.fd(), packet, sizeof packet, 0);
      if (n <= 0) return -1;
      const auto parsed = TalkRtpHeader::read(packet, static_cast<std::size_t>(n));
      if (!parsed) continue;
      const auto message = CMessage::fromPacket(packet + parsed->payloadOffset,
                                                static_cast<std::int32_t>(parsed->payloadLength), kKey);
      if (message) return message->type();
    }
  }

 private:
  testsupport::LoopbackUdpSocket socket_;
};

// A port nobody holds now.
unsigned p2tFreePort() {
  PeerSocket probe;
  return probe.port();
}

std::shared_ptr<UserInfo> peer() { return UserInfo::userInfoWithUserID("20002", "李四", ""); }

// A session on a loopback pair towards `peerPort`, as the manager hands one over.
std::shared_ptr<TalkSessionInfo> loopbackSession(int userType, unsigned peerPort) {
  auto info = base::make<TalkSessionInfo>();
  info->userType = userType;
  info->remoteUserInfo = peer();
  info->remoteIP = "127.0.0.1";
  info->remotePort = peerPort;
  info->localPort = p2tFreePort();
  info->controlKey = kKey;
  return info;
}

// Plays the friend store's read and records the rest.
class P2tBus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadFriendsNotClose) return rows.copy();
    sent.push_back(type);
    (void)arg;
    return {};
  }
  Value rows = Value::array(
      {Value::dictionary({{"_friends_friend", Value("20003")}, {"_friends_name", Value("王五")},
                          {"_friends_avatar", Value("files/avatar_20003.jpg")}, {"_friends_flag", Value("false")}}),
       Value::dictionary({{"_friends_friend", Value("20002")}, {"_friends_name", Value("李四")},
                          {"_friends_avatar", Value("files/avatar_20002.jpg")}, {"_friends_flag", Value("false")}})});
  std::vector<int> sent;
};

class Push2TalkScreenTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    XMPPConnetHandle::releaseInstance();
    logIn(true);
    Global::registerMessageHandle(bus_);
    media::AudioBackend::setCurrent(std::make_shared<media::FileAudioBackend>());
    TabrinToast::instance()->msgLabel().setText("");
    pushes_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, Push2TalkManager::kPush2TalkPush, nullptr,
        [this](const base::Notification& n) { posted_.push_back(n.userInfo.copy()); });
  }
  void TearDown() override {
    pushes_.reset();
    if (screen_) screen_->endSession();
    screen_.reset();
    if (toastsRecorded_) ResourceHandler::setToastPresenter(previousToasts_);
    FrameworkTest::TearDown();
    media::AudioBackend::setCurrent(nullptr);
    XMPPConnetHandle::releaseInstance();
    CampusSingleton::releaseInstance();
  }
  void logIn(bool member) {
    auto account = base::make<DMAccount>();
    account->userID = member ? kMe : "0";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        member ? Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("演示同学甲")}}) : Value());
  }
  // The screen on top of a navigation stack over the root.
  std::shared_ptr<P> open(const Value& argument) {
    screen_ = base::make<P>();
    screen_->initWithJS(argument);
    show(root_);
    nav_->pushViewController(screen_, false);
    settle();
    return screen_;
  }
  std::shared_ptr<P> openFor(std::shared_ptr<TalkSessionInfo> info) {
    screen_ = base::make<P>();
    screen_->initWithSessionInfo(std::move(info));
    show(root_);
    nav_->pushViewController(screen_, false);
    settle();
    return screen_;
  }
  // A connected call over `backend` that may talk, its toasts recorded in toasts_ ("(at once)"
  // added to those shown at once) until the fixture ends.
  std::shared_ptr<P> connectedCallOver(std::shared_ptr<media::AudioBackend> backend, const PeerSocket& peer) {
    previousToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool immediately) {
      toasts_.push_back(text + (immediately ? " (at once)" : ""));
    });
    toastsRecorded_ = true;
    media::AudioBackend::setCurrent(std::move(backend));
    auto screen = openFor(loopbackSession(0, peer.port()));
    screen->sessionInfo()->connected = true;
    screen->push2TalkConnected();
    turn();
    return screen;
  }
  // Main-loop work only: a running talk session never lets the task environment go idle,
  // and the mock clock must not move under it.
  void turn() {
    base::MainLoop::current().runUntilIdle();
    window_->layoutIfNeeded();
  }
  // The "kPush2TalkPushType" values posted so far.
  std::vector<int> postedTypes() const {
    std::vector<int> out;
    for (const auto& v : posted_) out.push_back(v[Push2TalkManager::kPushType].intValue());
    return out;
  }
  gfx::Rect onScreen(const ui::View& view) const { return view.convertRectToView(view.bounds(), nullptr); }
  gfx::Point centreOf(const ui::View& view) const { return onScreen(view).center(); }

  std::shared_ptr<P2tBus> bus_ = base::make<P2tBus>();
  std::shared_ptr<P> screen_;
  ResourceHandler::ToastPresenter previousToasts_;
  std::vector<std::string> toasts_;
  bool toastsRecorded_ = false;
  base::NotificationCenter::ObserverToken pushes_;
  std::vector<Value> posted_;
};

// Every row starts from a screen whose session is open towards the peer socket, put into
// `state` (with the button held when asked) before the event.
TEST_F(Push2TalkScreenTest, FloorControlTable) {
  enum Event { kPress, kRelease, kWantToTalk, kDoneTalking };
  struct Row {
    int state;
    bool held;
    Event event;
    int newState;
    const char* tip;
    bool beep;
    int sent;  // the control message type sent, 0 none
  };
  const Row rows[] = {
      {P::kTalkStateCanTalk, false, kPress, P::kTalkStateTalking, P::kTipTalking, false, 0},
      {P::kTalkStateListening, false, kPress, P::kTalkStateListening, P::kTipListening, false, kCMT_WTT},
      {P::kTalkStateTalking, true, kRelease, P::kTalkStateListening, P::kTipListening, false, kCMT_DNT},
      {P::kTalkStateCanTalk, false, kWantToTalk, P::kTalkStateListening, P::kTipListening, false, kCMT_DNT},
      {P::kTalkStateListening, true, kDoneTalking, P::kTalkStateTalking, P::kTipTalking, false, 0},
      {P::kTalkStateListening, false, kDoneTalking, P::kTalkStateCanTalk, P::kTipCanTalk, true, 0},
      {P::kTalkStateListening, false, kWantToTalk, P::kTalkStateListening, P::kTipListening, false, 0},
      {P::kTalkStateTalking, true, kWantToTalk, P::kTalkStateTalking, P::kTipPeerWantsToTalk, false, 0},
      // Not connected: a press changes nothing, its release only sets the waiting tip.
      {P::kTalkStateReady, false, kPress, P::kTalkStateReady, "", false, 0},
      {P::kTalkStateReady, true, kRelease, P::kTalkStateReady, P::kTipWaiting, false, 0},
      {P::kTalkStateCanTalk, false, kRelease, P::kTalkStateCanTalk, P::kTipWaiting, false, 0},
      {P::kTalkStateCanTalk, false, kDoneTalking, P::kTalkStateCanTalk, P::kTipCanTalk, false, 0},
      {P::kTalkStateTalking, true, kDoneTalking, P::kTalkStateTalking, P::kTipTalking, false, 0},
      {P::kTalkStateReady, false, kWantToTalk, P::kTalkStateReady, "", false, 0},
  };
  PeerSocket peerSocket;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << P::talkStateName(row.state) << (row.held ? " held, event " : ", event ")
                                    << row.event);
    auto screen = base::make<P>();
    auto info = loopbackSession(0, peerSocket.port());
    screen->initWithSessionInfo(info);
    ASSERT_TRUE(screen->talkManager()->startPush2TalkWithSessionInfo(*info));
    if (row.held) screen->pushButtonPressed();  // held before the call: changes nothing else
    screen->setTalkState(row.state);
    turn();
    const int beeps = screen->beepCount();
    const std::size_t queued = screen->talkManager()->queuedMessageCount();
    switch (row.event) {
      case kPress: screen->pushButtonPressed(); break;
      case kRelease: screen->pushButtonReleased(); break;
      case kWantToTalk: screen->handleControlType(kCMT_WTT); break;
      case kDoneTalking: screen->handleControlType(kCMT_DNT); break;
    }
    turn();
    EXPECT_STREQ(P::talkStateName(screen->talkState()), P::talkStateName(row.newState));
    EXPECT_EQ(screen->tipText(), row.tip);
    EXPECT_EQ(screen->beepCount() - beeps, row.beep ? 1 : 0);
    EXPECT_EQ(screen->talkManager()->queuedMessageCount() - queued, row.sent ? 1u : 0u);
    if (row.sent) {
      EXPECT_EQ(peerSocket.nextControlType(), row.sent);
    }
    screen->endSession();
  }
}

TEST_F(Push2TalkScreenTest, QuickLaunchShowsTheChooserAndCallingOffOnlyCloses) {
  gfx::ScopedTextMeasurer realText(nullptr);
  auto screen = open(Value::dictionary());
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), P::kTitle);
  ASSERT_TRUE(screen->avatarBtn());
  EXPECT_EQ(screen->avatarBtn()->titleForState(ui::kControlStateNormal), P::kChooseContact);
  EXPECT_TRUE(screen->avatarBtn()->isEnabled());
  EXPECT_FALSE(screen->adviceView()->isHidden());
  for (auto* label : {screen->stateLabel().get(), screen->timeLabel().get(), screen->tipLabel().get()}) {
    EXPECT_TRUE(label->isHidden());
  }
  EXPECT_FALSE(screen->view()->ignoreGlobalPanGesture());
  auto image = controls_test::renderScreen("ptt-pick-friend");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->avatarBtn()), 128, 128, 128, 40)) << "the grey chooser title";
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->pushButton()), 63, 163, 77, 20)) << "the green push button";

  // Holding the call-off half shows its picture; the tap leaves without hanging up.
  driver_->touchDown({centreOf(*screen->callOffButton())});
  EXPECT_EQ(screen->controlView()->image(), gfx::Image::named("push2talk_control_call_off"));
  driver_->touchUp();
  settle();
  EXPECT_TRUE(posted_.empty()) << "no peer, no hang-up";
  EXPECT_EQ(nav_->topViewController(), root_);
}

TEST_F(Push2TalkScreenTest, TheLeaveMessageHalfOnlyChangesTheStrip) {
  auto screen = open(Value::dictionary());
  driver_->touchDown({centreOf(*screen->leaveMessageButton())});
  EXPECT_EQ(screen->controlView()->image(), gfx::Image::named("push2talk_control_leave_msg"));
  driver_->touchUp();
  settle();
  EXPECT_EQ(screen->controlView()->image(), gfx::Image::named("push2talk_control_normal"));
  EXPECT_EQ(nav_->topViewController(), screen);
}

TEST_F(Push2TalkScreenTest, AGuestTappingTheChooserIsAskedToLogIn) {
  logIn(false);
  auto screen = open(Value::dictionary());
  driver_->tap(centreOf(*screen->avatarBtn()));
  settle();
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);
  EXPECT_EQ(nav_->topViewController(), screen) << "no picker";
}

TEST_F(Push2TalkScreenTest, ThePickedFriendIsCalledAndTheClockRuns) {
  gfx::ScopedTextMeasurer realText(nullptr);
  auto screen = open(Value::dictionary());
  driver_->tap(centreOf(*screen->avatarBtn()));
  settle();
  auto container = std::dynamic_pointer_cast<TabrinContainerController>(nav_->topViewController());
  ASSERT_TRUE(container && container != screen);
  auto picker = std::dynamic_pointer_cast<OnlineFriendListViewController>(container->currentChildViewController());
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->canEdit());
  ASSERT_EQ(picker->friends().size(), 2u);

  // Presence changes are claimed, saved friend lists are not; both read the store again.
  struct Case {
    int type;
    bool claimed;
  };
  for (const Case& c : {Case{kTaskMsgPresenceChanged, true}, Case{kTaskMsgSaveFriends, false},
                        Case{kTaskMsgSaveMoreFriends, false}}) {
    SCOPED_TRACE(c.type);
    bus_->rows.append(Value::dictionary({{"_friends_friend", Value("2000" + std::to_string(c.type % 7))}}));
    EXPECT_EQ(picker->handleMessage(c.type, 0, Value()), c.claimed);
    EXPECT_EQ(picker->friends().size(), bus_->rows.count());
  }

  ASSERT_TRUE(driver_->tap(*picker->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, 1))));
  env_.runUntilIdle();
  EXPECT_EQ(screen->timeLabel()->text(), "00:00:00") << "the first display";
  settle();
  EXPECT_EQ(nav_->topViewController(), screen) << "the picker went back";
  EXPECT_TRUE(rootResults(kTaskMsgPush2TalkFriendPicked).empty()) << "the call screen claimed the pick";
  ASSERT_TRUE(screen->sessionInfo()->remoteUserInfo);
  EXPECT_EQ(screen->sessionInfo()->remoteUserInfo->user_id, "20002");
  EXPECT_EQ(screen->sessionInfo()->remoteUserInfo->avatar, "files/avatar_20002.jpg");
  ASSERT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeCall}));
  EXPECT_EQ(posted_[0][Push2TalkManager::kPushValue].object(), screen) << "the call names its screen";
  EXPECT_EQ(screen->stateLabel()->text(), "与 李四 通话中...");
  EXPECT_EQ(screen->tipText(), P::kTipWaiting);
  EXPECT_EQ(screen->avatarBtn()->titleForState(ui::kControlStateNormal), "");
  EXPECT_FALSE(screen->avatarBtn()->isEnabled());
  EXPECT_TRUE(screen->adviceView()->isHidden());
  EXPECT_TRUE(screen->view()->ignoreGlobalPanGesture());
  EXPECT_TRUE(screen->ringbackPlaying());
  auto image = controls_test::renderScreen("ptt-calling");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->stateLabel()), 40, 70, 90, 40)) << "the state line";
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->tipLabel()), 128, 128, 128, 40)) << "the grey tip";

  // Settling moved the clock on; 3600 ticks in all read one hour.
  ASSERT_LT(screen->tickCount(), 3600u);
  env_.fastForwardBy(3600 - screen->tickCount());
  EXPECT_EQ(screen->tickCount(), 3600u);
  EXPECT_EQ(screen->timeLabel()->text(), "01:00:00");
  // The back item hangs up with the peer's id and leaves; the popped screen's clock stops.
  auto back = std::dynamic_pointer_cast<TabrinBarActionItem>(screen->tabrinNavigationItem()->leftBarItem());
  ASSERT_TRUE(back);
  EXPECT_TRUE(screen->handleTabrinBarActionItem(*back));
  settle();
  ASSERT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeCall, Push2TalkManager::kTypeQuit}));
  EXPECT_EQ(posted_[1][Push2TalkManager::kPushValue].stringValue(), "20002");
  EXPECT_EQ(nav_->topViewController(), root_);
  EXPECT_FALSE(screen->clockRunning());
  EXPECT_EQ(screen->tickCount(), 0u);
}

TEST_F(Push2TalkScreenTest, ACallRefusedInsideItsPostLeavesNeitherRingbackNorClock) {
  // A busy manager ends the new call while the call is being posted.
  auto refusing = base::NotificationCenter::defaultCenter().addObserver(
      {}, Push2TalkManager::kPush2TalkPush, nullptr, [](const base::Notification& n) {
        if (n.userInfo[Push2TalkManager::kPushType].intValue() != Push2TalkManager::kTypeCall) return;
        if (auto screen = std::dynamic_pointer_cast<P>(n.userInfo[Push2TalkManager::kPushValue].object())) {
          screen->push2TalkEnded();
        }
      });
  auto screen = open(Value::dictionary({{"user", Value(std::static_pointer_cast<base::Object>(peer()))},
                                        {"startConnect", Value(true)}}));
  EXPECT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeCall}));
  EXPECT_FALSE(screen->ringbackPlaying());
  EXPECT_FALSE(screen->clockRunning());
}

TEST_F(Push2TalkScreenTest, TheCallerHoldsTheFloorFirstAndTheNetworkAlertHangsUp) {
  gfx::ScopedTextMeasurer realText(nullptr);
  PeerSocket peerSocket;
  auto screen = open(Value::dictionary({{"user", Value(std::static_pointer_cast<base::Object>(peer()))},
                                        {"startConnect", Value(true)}}));
  ASSERT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeCall}));
  auto connected = loopbackSession(0, peerSocket.port());
  auto info = screen->sessionInfo();
  info->remoteIP = connected->remoteIP;
  info->remotePort = connected->remotePort;
  info->localPort = connected->localPort;
  info->controlKey = kKey;
  info->connected = true;
  screen->push2TalkConnected();
  turn();
  EXPECT_EQ(screen->talkState(), P::kTalkStateCanTalk);
  EXPECT_EQ(screen->beepCount(), 1);
  EXPECT_FALSE(screen->ringbackPlaying());
  EXPECT_TRUE(screen->talkManager()->isStarted());
  EXPECT_TRUE(screen->sender() && screen->recver());
  auto image = controls_test::renderScreen("ptt-can-talk");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->tipLabel()), 128, 128, 128, 40));

  // Talking as a held button shows it (the real microphone threads pace on the mock clock,
  // which must stay still here; the press itself is in the floor table).
  screen->setTalkState(P::kTalkStateTalking);
  screen->pushButton()->setHighlighted(true);
  turn();
  EXPECT_EQ(screen->tipText(), P::kTipTalking);
  image = controls_test::renderScreen("ptt-talking");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->pushButton()), 42, 117, 54, 20)) << "the held button's darker green";
  screen->pushButton()->setHighlighted(false);

  // The network gives up: the alert with the peer's name and a beep; its answer hangs up.
  screen->timeoutForTalkManager(*screen->talkManager());
  turn();
  ASSERT_EQ(TabrinAlertView::tabrinAlertViews().size(), 1u);
  auto alert = TabrinAlertView::tabrinAlertViews().back();
  EXPECT_EQ(alert->msgLabel().text(), P::kNetworkFailure);
  EXPECT_EQ(alert->titleLabel().text(), "李四");
  EXPECT_EQ(screen->beepCount(), 2);
  ASSERT_EQ(alert->buttons().size(), 1u);
  EXPECT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeCall}));
  alert->dismissWithClickedButtonIndex(0, true);  // the alert lives on a window of its own
  turn();
  EXPECT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeCall, Push2TalkManager::kTypeQuit}));
  EXPECT_FALSE(alert->delegate());

  screen->push2TalkEnded();
  EXPECT_FALSE(screen->clockRunning());
}

TEST_F(Push2TalkScreenTest, TheCalleeListensFromTheStartAndAShortTapAsksForTheFloor) {
  gfx::ScopedTextMeasurer realText(nullptr);
  PeerSocket peerSocket;
  auto screen = openFor(loopbackSession(1, peerSocket.port()));
  EXPECT_EQ(screen->tipText(), P::kTipWaiting);
  EXPECT_FALSE(screen->clockRunning()) << "the callee's clock starts with the call";
  auto image = controls_test::renderScreen("ptt-incoming");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->stateLabel()), 40, 70, 90, 40));

  screen->sessionInfo()->connected = true;
  screen->push2TalkConnected();
  turn();
  EXPECT_EQ(screen->talkState(), P::kTalkStateListening);
  EXPECT_TRUE(screen->clockRunning());
  EXPECT_EQ(screen->beepCount(), 0);
  image = controls_test::renderScreen("ptt-listening");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, onScreen(*screen->tipLabel()), 128, 128, 128, 40));

  // A short tap: one "want to talk" and the waiting tip; the peer's "done" hands the floor over
  // with the beep.
  driver_->touchDown({centreOf(*screen->pushButton())});
  driver_->touchUp();
  turn();
  EXPECT_EQ(peerSocket.nextControlType(), kCMT_WTT);
  EXPECT_EQ(screen->tipText(), P::kTipWaiting);
  screen->talkManagerResponsedWithControlType(*screen->talkManager(), kCMT_DNT);
  turn();
  EXPECT_EQ(screen->talkState(), P::kTalkStateCanTalk);
  EXPECT_EQ(screen->tipText(), P::kTipCanTalk);
  EXPECT_EQ(screen->beepCount(), 1);

  screen->push2TalkEnded();
  EXPECT_FALSE(screen->clockRunning());
}

// A desktop without a capture device and without a sound file standing in for one.
class NoMicrophone : public media::FileAudioBackend {
 public:
  std::unique_ptr<media::AudioStream> openCapture(const Format&) override { return nullptr; }
};

// Without a microphone a press of the talk button says so at once, names the setting that stands
// in, and leaves the floor free: no talking state, no control message; so does a held press
// when the peer hands the floor over.
TEST_F(Push2TalkScreenTest, WithoutAMicrophoneAPressSaysSoAndTheFloorStaysFree) {
  PeerSocket peerSocket;
  auto screen = connectedCallOver(std::make_shared<NoMicrophone>(), peerSocket);
  const auto& toasts = toasts_;
  ASSERT_EQ(screen->talkState(), P::kTalkStateCanTalk);
  ASSERT_TRUE(screen->sender());
  const std::string said = std::string(Recorder::kNoMicrophoneText) + " (at once)";
  EXPECT_NE(said.find("microphone_sound"), std::string::npos) << "names the stand-in's setting";

  const std::size_t queued = screen->talkManager()->queuedMessageCount();
  screen->pushButtonPressed();
  turn();
  EXPECT_EQ(toasts, (std::vector<std::string>{said}));
  EXPECT_STREQ(P::talkStateName(screen->talkState()), P::talkStateName(P::kTalkStateCanTalk));
  screen->pushButtonReleased();
  turn();
  EXPECT_EQ(screen->talkManager()->queuedMessageCount(), queued) << "nothing was said to the peer";

  // Listening with the button held: the peer's "done" offers the floor, which no microphone takes.
  screen->setTalkState(P::kTalkStateListening);
  screen->pushButtonPressed();
  screen->handleControlType(kCMT_DNT);
  turn();
  EXPECT_EQ(toasts, (std::vector<std::string>{said, said}));
  EXPECT_STREQ(P::talkStateName(screen->talkState()), P::talkStateName(P::kTalkStateCanTalk));
  screen->pushButtonReleased();
  screen->push2TalkEnded();
}

// A desktop without a playback device.
class NoSpeaker : public media::FileAudioBackend {
 public:
  std::unique_ptr<media::AudioStream> openPlayback(const Format&) override { return nullptr; }
};

// Without a speaker the peer's voice cannot be heard: the first time the screen listens it says
// so, once a call; the floor goes on as usual.
TEST_F(Push2TalkScreenTest, WithoutASpeakerListeningSaysSoOnce) {
  PeerSocket peerSocket;
  auto screen = connectedCallOver(std::make_shared<NoSpeaker>(), peerSocket);
  const auto& toasts = toasts_;
  ASSERT_EQ(screen->talkState(), P::kTalkStateCanTalk);
  EXPECT_TRUE(toasts.empty()) << "nothing to hear yet";
  const std::string said = std::string(P::kNoSpeakerText) + " (at once)";

  // The peer wants to talk: the screen listens, and cannot play.
  screen->handleControlType(kCMT_WTT);
  turn();
  EXPECT_STREQ(P::talkStateName(screen->talkState()), P::talkStateName(P::kTalkStateListening));
  EXPECT_EQ(toasts, (std::vector<std::string>{said}));
  // Listening again in the same call says nothing more.
  screen->handleControlType(kCMT_WTT);
  turn();
  EXPECT_EQ(toasts, (std::vector<std::string>{said}));
  screen->push2TalkEnded();
}

TEST_F(Push2TalkScreenTest, ASessionThatCannotOpenEndsTheCallWithAMessage) {
  auto info = loopbackSession(0, p2tFreePort());
  info->controlKey.resize(8);  // too short to sign anything: the session refuses to open
  auto screen = openFor(info);
  screen->push2TalkConnected();
  settle();
  EXPECT_EQ(postedTypes(), (std::vector<int>{Push2TalkManager::kTypeQuit}));
  EXPECT_EQ(screen->talkState(), P::kTalkStateReady);
  EXPECT_EQ(screen->beepCount(), 0);
  EXPECT_FALSE(screen->talkManager()->isStarted());
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), P::kNetworkFailure);
}

}  // namespace
}  // namespace push2_talk_screen_test
