// Push-to-talk call set-up between two call managers in one process: each manager's chat
// sender hands its body to the other (as the push channel would), ICE runs for real through
// the test's coturn, and the talk screens take the connected sessions. Also the road over a
// real Prosody with two accounts, and fifty calls leaving nothing behind.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/XmppStream.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinUtilities/VXPromptPlayer.h"
#include "UI/Common/Views/TabrinAlertView.h"
#include "UI/PersonalMessage/Handlers/FriendHandler.h"
#include "UI/PersonalMessage/PMExtension.h"
#include "UI/Push2Talk/Controllers/Push2TalkController.h"
#include "UI/Push2Talk/Controllers/Push2TalkManager.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/support/LoopbackUdpSocket.h"
#include "tests/support/ProcessThreads.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/TurnServer.h"

// What the tests read of a manager's insides.
class Push2TalkManagerTestPeer {
 public:
  static bool ringing(const Push2TalkManager& manager) {
    return manager.promptPlayer_ && manager.promptPlayer_->isPlaying();
  }
};

namespace push2_talk_manager_test {
namespace {

using Screen = std::shared_ptr<Push2TalkController>;
using Peer = Push2TalkManagerTestPeer;

constexpr double kCap = 30.0;  // real seconds for any one call event (ICE, logins)
constexpr const char* kBusyText = "对方忙，请稍后再拨";
constexpr const char* kEndedText = "您的好友已结束对讲!";

std::shared_ptr<Push2TalkMsg> ptmParse(const std::string& body, const std::string& from) {
  auto msg = Push2TalkMsg::initFromDictionary(base::Json::parse(body));
  msg->setOtherUserId(from);
  return msg;
}

// The two users are friends on both sides, as each one's friend table holds it.
void ptmBefriend(const std::string& a, const std::string& b) {
  for (const auto& [owner, other] : {std::pair{a, b}, std::pair{b, a}}) {
    BaseDAO("_friends").save(base::Value::dictionary({{"_friends_id", "f" + owner + "-" + other},
                                                     {"_friends_user", owner},
                                                     {"_friends_friend", other},
                                                     {"_friends_name", "朋友" + other},
                                                     {"_friends_fstate", "2"},
                                                     {"_friends_ustate", "2"}}),
                             0, false);
  }
}

// A UDP port on loopback that counts what reaches it: the address a caller names in its offer.
class UdpPort {
 public:
  unsigned port() const { return socket_.port(); }
  // The datagrams that have arrived so far.
  int received() {
    char packet[2048];
    while (::recv(socket_.fd(), packet, sizeof packet, 0) >= 0) ++received_;
    return received_;
  }

 private:
  testsupport::LoopbackUdpSocket socket_{SOCK_NONBLOCK};
  int received_ = 0;
};

// An offer whose one candidate is `port` on loopback, with the credentials and key a caller
// sends.
std::string ptmOfferNaming(unsigned port) {
  const std::string p = std::to_string(port);
  const std::string description =
      "v=0\r\no=libnice 0 0 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
      "a=ice-pwd:abcdefghijklmnopqrstuv\r\na=ice-ufrag:wxyz\r\nm=audio " + p + " RTP/AVP 0\r\n"
      "a=candidate:1 1 udp 2013266431 127.0.0.1 " + p + " typ host\r\n";
  return Push2TalkMsg::bodyString(Push2TalkMsg::kRequestOffer, description, 0, 24000, std::string(16, 'k'));
}

void ptmDeliver(const std::shared_ptr<Push2TalkMsg>& msg) {
  base::NotificationCenter::defaultCenter().post(
      Push2TalkManager::kPush2TalkPush, nullptr,
      base::Value::dictionary({{Push2TalkManager::kPushType, Push2TalkManager::kTypeRemoteMsg},
                               {Push2TalkManager::kPushValue, base::Value(msg)}}));
}

// One user's side: the manager, its microphone and speaker, and what it sent.
struct Phone {
  std::string id;
  std::shared_ptr<media::FileAudioBackend> audio = std::make_shared<media::FileAudioBackend>();
  std::shared_ptr<Push2TalkManager> manager;
  std::vector<std::pair<std::string, std::shared_ptr<Push2TalkMsg>>> sent;  // to whom, what
  bool deliver = true;  // false: the bodies are lost on the way

  int sentCount(const std::string& request) const {
    int n = 0;
    for (const auto& [to, msg] : sent) n += msg->request == request;
    return n;
  }
  bool idle() const { return !manager->busy() && !manager->push2TalkController() && !manager->stunThreadRunning(); }
  std::shared_ptr<TabrinAlertViewDelegate> asDelegate() const { return manager; }
};

class Push2TalkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    TabrinAppDelegate::addExtension(std::make_shared<PersonalSpaceExtension>());
    TabrinAppDelegate::addExtension(std::make_shared<PMExtension>());
    DataBaseManager::sharedInstance();
    // Rings and beeps play into a file, not a sound card (whose threads would stay).
    media::AudioBackend::setCurrent(std::make_shared<media::FileAudioBackend>());
    savedToast_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    ASSERT_TRUE(demo::TurnServer::available()) << "scripts/install-deps installs coturn";
    turn_ = std::make_unique<demo::TurnServer>(env_.appRoot() + "/coturn");
    std::string error;
    ASSERT_TRUE(turn_->start(&error)) << error;
    stun_ = {"127.0.0.1", static_cast<unsigned>(turn_->port())};
    ptmBefriend("20001", "30001");
    waitForTheStore();
  }

  // The rows are written on the store's queue and read on the main thread's connection: an
  // offer must not come before they are committed.
  void waitForTheStore() {
    ASSERT_TRUE(env_.runUntil([] { return base::PendingWork::count() == 0; }, kCap));
  }

  void TearDown() override {
    phones_.clear();
    for (auto alert : std::vector(TabrinAlertView::tabrinAlertViews())) alert->dismissAnimated(false);
    env_.runUntil([] { return base::PendingWork::count() == 0; }, kCap);
    env_.runUntilIdle();
    turn_.reset();
    media::AudioBackend::setCurrent(nullptr);
    ResourceHandler::setToastPresenter(std::move(savedToast_));
    coretest::releaseCore();
  }

  // A phone whose bodies reach the other managers through `send` (the in-process relay unless
  // given).
  Phone& phone(const std::string& id, std::function<void(Push2TalkManager::Environment&)> adjust = {}) {
    phones_.push_back(std::make_unique<Phone>());
    Phone& p = *phones_.back();
    p.id = id;
    Push2TalkManager::Environment environment;
    environment.localUserId = [id] { return id; };
    environment.stunServer = [server = stun_] { return server; };
    environment.audioBackend = p.audio;
    environment.sendChat = [&p](const std::string& to, const std::string& body) {
      p.sent.emplace_back(to, ptmParse(body, p.id));
      if (!p.deliver) return;
      base::DispatchQueue::main()->async([body, from = p.id] { ptmDeliver(ptmParse(body, from)); });
    };
    if (adjust) adjust(environment);
    p.manager = Push2TalkManager::create(std::move(environment));
    return p;
  }

  static Screen call(const std::string& to) {
    auto screen = base::make<Push2TalkController>();
    screen->initWithUser(UserInfo::userInfoWithUserID(to, "朋友" + to, ""));
    screen->startConnect();
    return screen;
  }

  bool until(const std::function<bool()>& predicate) { return env_.runUntil(predicate, kCap); }

  // The last card on screen of that tag whose delegate is this phone's manager.
  static std::shared_ptr<TabrinAlertView> card(const Phone& p, int tag) {
    std::shared_ptr<TabrinAlertView> found;
    for (const auto& alert : TabrinAlertView::tabrinAlertViews())
      if (alert->tag() == tag && alert->delegate() == p.asDelegate()) found = alert;
    return found;
  }
  static std::string message(const Phone& p) {
    auto alert = card(p, Push2TalkManager::kMessageAlertTag);
    return alert ? alert->msgLabel().text() : std::string();
  }
  static bool talking(const Screen& caller, const Screen& callee) {
    return caller && callee && caller->talkState() == Push2TalkController::kTalkStateCanTalk &&
           callee->talkState() == Push2TalkController::kTalkStateListening;
  }
  bool noPendingWork() {
    return env_.runUntil([] { return base::PendingWork::count() == 0; }, kCap);
  }

  // A call from a to b that b accepts as soon as it rings; returns the two screens talking.
  std::pair<Screen, Screen> connect(Phone& a, Phone& b) {
    Screen caller = call(b.id);
    EXPECT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) != nullptr; }));
    if (auto c = card(b, Push2TalkManager::kRequestAlertTag)) c->dismissWithClickedButtonIndex(0, true);
    EXPECT_TRUE(until([&] { return talking(caller, b.manager->push2TalkController()); }));
    return {caller, b.manager->push2TalkController()};
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::unique_ptr<demo::TurnServer> turn_;
  StunServer stun_;
  std::vector<std::unique_ptr<Phone>> phones_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter savedToast_;
};

TEST_F(Push2TalkManagerTest, ACallThatNeverConnectsEndsAtTheCallerWithAReason) {
  const struct {
    const char* name;
    std::string expected;  // the caller's message
    std::function<void(Push2TalkManager::Environment&)> caller;
    bool delivered = true;
    bool calleeRefuses = false;
  } cases[] = {
      {"refused", kBusyText, {}, true, true},
      {"not answered in time", kBusyText, [](auto& e) { e.connectTimeout = 2; }, false},
      {"no STUN server", Push2TalkController::kNetworkFailure,
       [](auto& e) { e.stunServer = [] { return StunServer{"", 0}; }; }},
  };
  // The app's own queues that a callee's first look-up of the caller makes, and keeps; and the
  // image cache's, which a card's first picture starts.
  base::make<FriendHandler>()->getMyFriendWithFriendId("0");
  TabrinAlertView::create("", "", {})->setAvatar("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    phones_.clear();
    const int threadsBefore = testsupport::threadCount();
    Phone& a = phone("20001", c.caller);
    Phone& b = phone("30001");
    a.deliver = c.delivered;
    Screen caller = call(b.id);
    EXPECT_EQ(a.manager->push2TalkController(), caller);
    if (c.calleeRefuses) {
      ASSERT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) != nullptr; }));
      card(b, Push2TalkManager::kRequestAlertTag)->dismissWithClickedButtonIndex(1, true);
      EXPECT_EQ(b.sentCount(Push2TalkMsg::kRequestDisconnect), 1);
    }
    ASSERT_TRUE(until([&] { return !message(a).empty(); }));
    EXPECT_EQ(message(a), c.expected);
    EXPECT_EQ(card(a, Push2TalkManager::kMessageAlertTag)->titleLabel().text(), "朋友30001");
    // The friend has no picture: the card shows the default avatar, not an empty slot.
    EXPECT_EQ(card(a, Push2TalkManager::kMessageAlertTag)->imageView().image(),
              gfx::Image::named(TabrinAlertView::kDefaultAvatar));
    ASSERT_TRUE(until([&] { return a.idle() && b.idle(); }));
    EXPECT_FALSE(caller->sessionInfo()->connected);
    EXPECT_TRUE(message(b).empty());
    card(a, Push2TalkManager::kMessageAlertTag)->dismissAnimated(false);
    phones_.clear();
    EXPECT_TRUE(noPendingWork());
    until([&] { return testsupport::threadCount() == threadsBefore; });
    EXPECT_EQ(testsupport::threadCount(), threadsBefore) << testing::PrintToString(testsupport::threadNames());
  }
}

TEST_F(Push2TalkManagerTest, TheCallStartsOnceWhicheverGateIsLastAndEitherSideEndsIt) {
  const struct {
    const char* name;
    bool callerHangsUp;
  } cases[] = {
      {"the caller hangs up", true},
      {"the callee hangs up", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    phones_.clear();
    Phone& a = phone("20001");
    Phone& b = phone("30001");
    Screen caller = call(b.id);
    ASSERT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) != nullptr; }));
    auto request = card(b, Push2TalkManager::kRequestAlertTag);
    EXPECT_EQ(request->titleLabel().text(), Push2TalkManager::kRequestAlertTitle);
    EXPECT_EQ(request->msgLabel().text(), "朋友20001") << "the friend's name";
    EXPECT_TRUE(Peer::ringing(*b.manager));
    // The callee's agent starts on acceptance, so its ICE success always comes after it.
    EXPECT_FALSE(b.manager->stunThreadRunning() || b.manager->iceSuccess());
    request->dismissWithClickedButtonIndex(0, true);
    EXPECT_FALSE(Peer::ringing(*b.manager));
    ASSERT_TRUE(b.manager->push2TalkController()) << "the screen opens on acceptance";
    ASSERT_TRUE(until([&] { return a.manager->rAckReceived(); }));
    EXPECT_FALSE(a.manager->iceSuccess()) << "the acceptance came first";
    Screen callee = b.manager->push2TalkController();
    ASSERT_TRUE(until([&] { return talking(caller, callee); }));

    // Both hold the call's one key and the mirrored pair; each step went out once.
    const auto& ours = *caller->sessionInfo();
    const auto& theirs = *callee->sessionInfo();
    EXPECT_GE(ours.controlKey.size(), Push2TalkMsg::kControlKeyMin);
    EXPECT_EQ(ours.controlKey, theirs.controlKey);
    EXPECT_EQ(ours.localPort, theirs.remotePort);
    EXPECT_EQ(ours.remotePort, theirs.localPort);
    EXPECT_EQ(ours.remoteIP, "127.0.0.1");
    EXPECT_EQ(theirs.remoteSampleRate, TalkSessionInfo::kLocalSampleRate);
    EXPECT_EQ(ours.remoteSampleRate, TalkSessionInfo::kLocalSampleRate);
    for (const char* r : {Push2TalkMsg::kRequestOffer, Push2TalkMsg::kRequestCallerConnected})
      EXPECT_EQ(a.sentCount(r), 1) << r;
    for (const char* r : {Push2TalkMsg::kRequestAnswer, Push2TalkMsg::kRequestCalleeConnected,
                          Push2TalkMsg::kRequestAccepted})
      EXPECT_EQ(b.sentCount(r), 1) << r;
    EXPECT_EQ(a.sentCount(Push2TalkMsg::kRequestDisconnect) + b.sentCount(Push2TalkMsg::kRequestDisconnect), 0);
    EXPECT_FALSE(a.manager->stunThreadRunning() || b.manager->stunThreadRunning());

    Phone& ending = c.callerHangsUp ? a : b;
    Phone& other = c.callerHangsUp ? b : a;
    (c.callerHangsUp ? caller : callee)->stopConnect();
    ASSERT_TRUE(until([&] { return !message(other).empty(); }));
    EXPECT_EQ(message(other), kEndedText);
    EXPECT_TRUE(message(ending).empty());
    EXPECT_TRUE(a.idle() && b.idle());
    EXPECT_TRUE(noPendingWork()) << "both sides' media threads ended";
    for (auto alert : std::vector(TabrinAlertView::tabrinAlertViews())) alert->dismissAnimated(false);
  }
}

// A friend whose program ends during a call hangs it up as his own hang-up would: the caller
// hears that his friend ended it, and no network failure follows, since both sides' media end.
// The program's end reaches a manager as the application's will-terminate notification.
TEST_F(Push2TalkManagerTest, APeerWhoseProgramEndsHangsUpAndTheCallerIsToldSo) {
  Phone& a = phone("20001");
  Phone& b = phone("30001");
  auto [caller, callee] = connect(a, b);
  ASSERT_TRUE(talking(caller, callee));
  b.manager->applicationWillTerminate();
  ASSERT_TRUE(until([&] { return !message(a).empty(); }));
  EXPECT_EQ(message(a), kEndedText);
  EXPECT_TRUE(message(b).empty());
  ASSERT_EQ(b.sentCount(Push2TalkMsg::kRequestDisconnect), 1);
  EXPECT_EQ(b.sent.back().second->contentCode(), Push2TalkMsg::kReasonHungUp);
  ASSERT_TRUE(until([&] { return a.idle() && b.idle(); }));
  EXPECT_TRUE(noPendingWork()) << "both sides' media threads ended: nothing is left to time out";
  for (const auto& alert : TabrinAlertView::tabrinAlertViews())
    EXPECT_NE(alert->msgLabel().text(), Push2TalkController::kNetworkFailure);
  EXPECT_EQ(std::count(toasts_.begin(), toasts_.end(), std::string(Push2TalkController::kNetworkFailure)), 0);
  for (auto alert : std::vector(TabrinAlertView::tabrinAlertViews())) alert->dismissAnimated(false);

  // One manager in the process: the notification itself ends its call, one still being placed.
  phones_.clear();
  Phone& alone = phone("20001");
  Screen placed = call("30001");
  ASSERT_TRUE(until([&] { return alone.sentCount(Push2TalkMsg::kRequestOffer) == 1; }));
  base::NotificationCenter::defaultCenter().post(ui::kApplicationWillTerminateNotification, nullptr,
                                                 base::Value::dictionary());
  ASSERT_EQ(alone.sentCount(Push2TalkMsg::kRequestDisconnect), 1);
  EXPECT_EQ(alone.sent.back().first, "30001");
  EXPECT_EQ(alone.sent.back().second->contentCode(), Push2TalkMsg::kReasonHungUp);
  EXPECT_TRUE(until([&] { return alone.idle(); }));
  EXPECT_FALSE(alone.manager->push2TalkController());
}

TEST_F(Push2TalkManagerTest, HangingUpWhileTheCalleeRingsClosesItsCardSilently) {
  Phone& a = phone("20001");
  Phone& b = phone("30001", [](auto& e) { e.offerInterval = 0; });  // the later call is at once
  Screen caller = call(b.id);
  ASSERT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) && Peer::ringing(*b.manager); }));
  caller->stopConnect();
  ASSERT_TRUE(until([&] { return !card(b, Push2TalkManager::kRequestAlertTag) && b.idle(); }));
  EXPECT_FALSE(Peer::ringing(*b.manager));
  env_.runUntilIdle();
  EXPECT_TRUE(TabrinAlertView::tabrinAlertViews().empty()) << "no message on either side";
  EXPECT_TRUE(a.idle());
  // A later call rings normally.
  Screen again = call(b.id);
  EXPECT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) && Peer::ringing(*b.manager); }));
  again->stopConnect();
}

TEST_F(Push2TalkManagerTest, OneCallAtATime) {
  ptmBefriend("40001", "30001");
  waitForTheStore();
  Phone& a = phone("20001");
  Phone& b = phone("30001");
  Screen caller = call(b.id);
  ASSERT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) != nullptr; }));

  // Another friend reaches the busy callee: told so, and the ringing call goes on. A stranger
  // is told nothing.
  const std::size_t sentByB = b.sent.size();
  ptmDeliver(ptmParse(Push2TalkMsg::bodyString(Push2TalkMsg::kRequestOffer, "", 0, 24000), "50001"));
  EXPECT_EQ(b.sent.size(), sentByB);
  ptmDeliver(ptmParse(Push2TalkMsg::bodyString(Push2TalkMsg::kRequestOffer, "", 0, 24000), "40001"));
  ASSERT_EQ(b.sent.size(), sentByB + 1);
  EXPECT_EQ(b.sent.back().first, "40001");
  EXPECT_EQ(b.sent.back().second->request, Push2TalkMsg::kRequestDisconnect);
  EXPECT_EQ(b.sent.back().second->contentCode(), Push2TalkMsg::kReasonBusy);
  EXPECT_EQ(b.manager->sessionInfo()->remoteUserInfo->user_id, a.id);
  EXPECT_TRUE(card(b, Push2TalkManager::kRequestAlertTag));

  // A second outgoing call is refused with a toast (to B again: in one process B's manager
  // ignores calls to its own user); a hang-up for someone else changes nothing.
  const std::size_t sentBefore = a.sent.size();
  Screen second = call(b.id);
  EXPECT_EQ(toasts_.size(), 1u);
  EXPECT_EQ(a.manager->push2TalkController(), caller);
  base::NotificationCenter::defaultCenter().post(
      Push2TalkManager::kPush2TalkPush, nullptr,
      base::Value::dictionary({{Push2TalkManager::kPushType, Push2TalkManager::kTypeQuit},
                               {Push2TalkManager::kPushValue, "40001"}}));
  EXPECT_EQ(a.sent.size(), sentBefore);
  EXPECT_TRUE(a.manager->busy());
  EXPECT_EQ(a.manager->sessionInfo()->remoteUserInfo->user_id, b.id);

  caller->stopConnect();
  EXPECT_TRUE(until([&] { return a.idle() && b.idle(); }));
}

// An offer names the caller's addresses; what the callee does with it, by who sent it and what
// the callee's user does: a friend's rings, and until 接受 the callee makes no agent, sends no
// body and no datagram reaches the caller's address; anyone else's rings nothing, starts
// nothing and hears nothing (not even a busy line, which would tell that the user is online).
TEST_F(Push2TalkManagerTest, OnlyAFriendRingsAndNothingLeavesTheCalleeBeforeItsUserAccepts) {
  enum Answer { kAccepts, kRefuses, kLetsItRing, kNoCard };
  const struct {
    const char* name;
    const char* from;
    Answer answer;
  } cases[] = {
      {"a friend, accepted", "20001", kAccepts},
      {"a friend, refused", "20001", kRefuses},
      {"a friend, left to ring out", "20001", kLetsItRing},
      {"a stranger", "40001", kNoCard},
      {"the user's own other device", "30001", kNoCard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    phones_.clear();
    int agents = 0;  // each STUN thread the callee starts asks for the server first
    Phone& b = phone("30001", [&agents, server = stun_](auto& e) {
      e.stunServer = [&agents, server] {
        ++agents;
        return server;
      };
      e.ringSeconds = 2;
    });
    UdpPort callerPort;
    ptmDeliver(ptmParse(ptmOfferNaming(callerPort.port()), c.from));
    EXPECT_EQ(agents, 0) << "no agent for an offer";
    env_.runUntilIdle();
    auto ringing = card(b, Push2TalkManager::kRequestAlertTag);
    if (c.answer == kNoCard) {
      EXPECT_FALSE(ringing);
      EXPECT_TRUE(b.idle());
      EXPECT_TRUE(noPendingWork());
      EXPECT_TRUE(b.sent.empty()) << "no answer to " << c.from;
      EXPECT_EQ(agents, 0);
      EXPECT_EQ(callerPort.received(), 0);
      continue;
    }
    ASSERT_TRUE(ringing);
    EXPECT_TRUE(Peer::ringing(*b.manager));
    EXPECT_TRUE(b.sent.empty()) << "nothing is sent while it rings";
    EXPECT_FALSE(b.manager->stunThreadRunning());
    if (c.answer == kLetsItRing) {
      ASSERT_TRUE(until([&] { return b.idle() && !card(b, Push2TalkManager::kRequestAlertTag); }));
    } else {
      ringing->dismissWithClickedButtonIndex(c.answer == kAccepts ? 0 : 1, true);
    }
    if (c.answer != kAccepts) {
      EXPECT_EQ(agents, 0);
      EXPECT_EQ(callerPort.received(), 0);
      ASSERT_EQ(b.sent.size(), 1u);
      EXPECT_EQ(b.sent[0].second->request, Push2TalkMsg::kRequestDisconnect);
      EXPECT_EQ(b.sent[0].second->contentCode(), Push2TalkMsg::kReasonRefused);
      EXPECT_TRUE(b.idle());
      continue;
    }
    // Accepted: the acceptance goes out first; then the callee gathers, answers with its
    // description and checks the address the caller named.
    ASSERT_FALSE(b.sent.empty());
    EXPECT_EQ(b.sent[0].second->request, Push2TalkMsg::kRequestAccepted);
    EXPECT_EQ(agents, 1);
    ASSERT_TRUE(until([&] { return b.sentCount(Push2TalkMsg::kRequestAnswer) == 1 && callerPort.received() > 0; }));
    ptmDeliver(ptmParse(Push2TalkMsg::bodyString(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonHungUp), c.from));
    ASSERT_TRUE(until([&] { return b.idle(); }));
    for (auto alert : std::vector(TabrinAlertView::tabrinAlertViews())) alert->dismissAnimated(false);
  }
}

// A peer rings at most once in the interval: its next offer within it is answered as a busy
// line and rings nothing, while another friend still rings; after the interval it rings again.
TEST_F(Push2TalkManagerTest, APeersOffersRingAtMostOnceAnInterval) {
  ptmBefriend("20002", "30001");
  waitForTheStore();
  Phone& b = phone("30001", [](auto& e) { e.offerInterval = 3; });
  auto offer = [&](const std::string& from) {
    b.sent.clear();
    ptmDeliver(ptmParse(ptmOfferNaming(9), from));
    env_.runUntilIdle();
    return card(b, Push2TalkManager::kRequestAlertTag) != nullptr;
  };
  auto hangUp = [&](const std::string& from) {
    ptmDeliver(ptmParse(Push2TalkMsg::bodyString(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonHungUp), from));
    ASSERT_TRUE(until([&] { return b.idle() && !card(b, Push2TalkManager::kRequestAlertTag); }));
  };
  ASSERT_TRUE(offer("20001"));
  // Read once the offer was taken: its interval starts when the manager took it, which on a
  // loaded machine (the friend read comes first) is well after the offer was delivered.
  const double first = base::Clock::monotonic();
  hangUp("20001");
  EXPECT_FALSE(offer("20001")) << "again within the interval";
  ASSERT_EQ(b.sent.size(), 1u);
  EXPECT_EQ(b.sent[0].first, "20001");
  EXPECT_EQ(b.sent[0].second->request, Push2TalkMsg::kRequestDisconnect);
  EXPECT_EQ(b.sent[0].second->contentCode(), Push2TalkMsg::kReasonBusy);
  EXPECT_TRUE(b.idle());
  ASSERT_TRUE(offer("20002")) << "another friend";
  hangUp("20002");
  ASSERT_TRUE(until([&] { return base::Clock::monotonic() > first + 3; }));
  EXPECT_TRUE(offer("20001")) << "after the interval";
  hangUp("20001");
}

TEST_F(Push2TalkManagerTest, FiftyCallsLeaveNoThreadAndNoSocket) {
  Phone& a = phone("20001");
  Phone& b = phone("30001", [](auto& e) { e.offerInterval = 0; });  // one call after the other
  auto round = [&] {
    auto [caller, callee] = connect(a, b);
    if (!caller || !callee) return false;
    caller->stopConnect();
    const bool ended = until([&] { return a.idle() && b.idle() && !message(b).empty(); });
    for (auto alert : std::vector(TabrinAlertView::tabrinAlertViews())) alert->dismissAnimated(false);
    return ended && noPendingWork();
  };
  ASSERT_TRUE(round());  // lazily made threads and files of the first call stay
  env_.runUntilIdle();
  const auto threads = testsupport::threadNames();
  const auto files = testsupport::openFileKinds();
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(round()) << "round " << i;
  // A thread that has handed back its work is still on its way out for a moment after.
  until([&] {
    return testsupport::threadCount() == static_cast<int>(threads.size()) &&
           testsupport::openFileCount() == static_cast<int>(files.size());
  });
  EXPECT_EQ(testsupport::threadCount(), static_cast<int>(threads.size()))
      << "before: " << testing::PrintToString(threads)
      << "\nafter: " << testing::PrintToString(testsupport::threadNames());
  EXPECT_EQ(testsupport::openFileCount(), static_cast<int>(files.size()))
      << "before: " << testing::PrintToString(files)
      << "\nafter: " << testing::PrintToString(testsupport::openFileKinds());
}

// ---- over the chat server ----

// A user's chat stream logged in to Prosody: its manager sends on it, and what it receives
// goes through the push channel's own reading of chat bodies.
struct ChatLine {
  std::shared_ptr<net::XmppStream> stream = base::make<net::XmppStream>();
  std::shared_ptr<XMPPConnetHandle> reader = base::make<XMPPConnetHandle>();
  bool connected = false;
  std::string reason;  // of the last disconnection

  explicit ChatLine(int port) {
    stream->setHostName("127.0.0.1");
    stream->setHostPort(port);
    stream->setRequireTls(false);
    net::XmppStream::Callbacks callbacks;
    callbacks.connected = [this] { connected = true; };
    callbacks.disconnected = [this](const std::string& why) {
      connected = false;
      reason = why;
    };
    callbacks.stanzaReceived = [this](const net::XmppStanza& s) { reader->didReceiveStanza(s); };
    stream->setCallbacks(std::move(callbacks));
  }
  ~ChatLine() { stream->setCallbacks({}); }
  void send(const std::string& to, const std::string& body) {
    stream->sendRaw("<message type='chat' to='" + to + "@tabrin'><body>" + base::escapeHtml(body) +
                    "</body></message>");
  }
};

double ptmLoudness(const std::string& pcm) {
  double sum = 0;
  const std::size_t n = pcm.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    std::int16_t s;
    std::memcpy(&s, pcm.data() + 2 * i, 2);
    sum += static_cast<double>(s) * s;
  }
  return n ? std::sqrt(sum / n) : 0;
}

TEST_F(Push2TalkManagerTest, ARoadOverTheChatServer) {
  ASSERT_TRUE(demo::ProsodyServer::available()) << "scripts/install-deps installs prosody";
  demo::ProsodyServer prosody(env_.appRoot() + "/prosody");
  prosody.addAccount("20001", "pw-20001");
  prosody.addAccount("30001", "pw-30001");
  std::string error;
  ASSERT_TRUE(prosody.start(&error)) << error;
  ChatLine lineA(prosody.port()), lineB(prosody.port());
  // One login at a time, as each device of a user would.
  ASSERT_TRUE(lineA.stream->connect("20001@tabrin/ptt", "pw-20001"));
  ASSERT_TRUE(until([&] { return lineA.connected; })) << lineA.reason;
  ASSERT_TRUE(lineB.stream->connect("30001@tabrin/ptt", "pw-30001"));
  ASSERT_TRUE(until([&] { return lineB.connected; })) << lineB.reason;
  lineA.stream->sendRaw("<presence/>");
  lineB.stream->sendRaw("<presence/>");

  auto over = [](ChatLine& line) {
    return [&line](Push2TalkManager::Environment& e) {
      e.sendChat = [&line](const std::string& to, const std::string& body) { line.send(to, body); };
    };
  };
  Phone& a = phone("20001", over(lineA));
  Phone& b = phone("30001", over(lineB));
  // A one-kilohertz tone in A's microphone; B's speaker writes a file.
  std::vector<std::int16_t> tone(24000 * 3);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 1000 * i / 24000.0));
  a.audio->setCaptureSource(tone);
  const std::string sink = env_.appRoot() + "/heard.pcm";
  b.audio->setPlaybackSink(sink);

  Screen caller = call(b.id);
  ASSERT_TRUE(until([&] { return card(b, Push2TalkManager::kRequestAlertTag) && Peer::ringing(*b.manager); }));
  EXPECT_EQ(card(b, Push2TalkManager::kRequestAlertTag)->titleLabel().text(), "请求与您会话");
  card(b, Push2TalkManager::kRequestAlertTag)->dismissWithClickedButtonIndex(0, true);
  Screen callee = b.manager->push2TalkController();
  ASSERT_TRUE(until([&] { return talking(caller, callee); }));
  EXPECT_EQ(caller->sessionInfo()->localPort, callee->sessionInfo()->remotePort);
  EXPECT_EQ(caller->sessionInfo()->remotePort, callee->sessionInfo()->localPort);

  caller->pushButtonPressed();
  EXPECT_EQ(caller->talkState(), Push2TalkController::kTalkStateTalking);
  ASSERT_TRUE(until([&] { return base::FileUtil::readFile(sink).value_or("").size() >= 2 * 1440 * 10; }));
  EXPECT_GT(ptmLoudness(base::FileUtil::readFile(sink).value_or("")), 1000) << "the tone, not silence";
  // B asks for the floor while A talks: A is told, and keeps the floor until it lets go.
  callee->pushButtonPressed();
  ASSERT_TRUE(until([&] { return caller->tipText() == Push2TalkController::kTipPeerWantsToTalk; }));
  EXPECT_EQ(caller->talkState(), Push2TalkController::kTalkStateTalking);
  EXPECT_EQ(callee->talkState(), Push2TalkController::kTalkStateListening);
  // A's release hands the floor to B, who is still holding, at once.
  caller->pushButtonReleased();
  EXPECT_EQ(caller->talkState(), Push2TalkController::kTalkStateListening);
  ASSERT_TRUE(until([&] { return callee->talkState() == Push2TalkController::kTalkStateTalking; }));
  callee->pushButtonReleased();
  ASSERT_TRUE(until([&] { return caller->talkState() == Push2TalkController::kTalkStateCanTalk; }));

  caller->stopConnect();
  ASSERT_TRUE(until([&] { return !message(b).empty(); }));
  EXPECT_EQ(message(b), kEndedText);
  EXPECT_TRUE(a.idle() && b.idle());
  phones_.clear();
}

}  // namespace
}  // namespace push2_talk_manager_test
