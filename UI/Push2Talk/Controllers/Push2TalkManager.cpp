/*
 * Turns notifications, STUN reports, card taps and a timer into the steps of a push-to-talk call.
 * A caller goes from handlePush2TalkCallRemote to its agent, the offer and the peer's answer; a
 * callee goes from the offer to the card, the acceptance and only then its agent. Both paths meet
 * in startPush2TalkSession once three handshake flags of that side are set. Each ending of a call
 * finishes in resetStates, which drops the session, so work that needs the peer's id or the role
 * has to come before it.
 */
#include "UI/Push2Talk/Controllers/Push2TalkManager.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Timer.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/VXPromptPlayer.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/PersonalMessage/Handlers/FriendHandler.h"
#include "UI/Push2Talk/Controllers/Push2TalkController.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(Push2TalkManager, base::Object)

namespace {

// What a refused second outgoing call shows.
constexpr const char* kPtmBusyToast = "正在对讲中，请先结束当前对讲";
// What the caller sees when nobody answered in time.
constexpr const char* kPtmNoAnswer = "对方忙，请稍后再拨";
constexpr std::size_t kPtmControlKeyBytes = 16;

// Copies byte for byte without decoding, the reverse of the key.assign in sendPacketRemoteUser.
// Empty text gives an empty key.
std::vector<std::uint8_t> ptmBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

Push2TalkManager::Push2TalkManager() {
  const auto ringing = base::Bundle::pathForResource("ringing", "wav");
  if (!ringing) TLOG_WARN("push-to-talk: no ringing sound in the resources");
  // A missing sound is only logged: the player is still made, from an empty path, because the
  // lines below and showRequestAlert use it without a null check.
  promptPlayer_ = VXPromptPlayer::initWithURL(ringing.value_or(std::string()));
  promptPlayer_->setPlayWithVibrate(true);
  promptPlayer_->setRepeatCount(0);
}

Push2TalkManager::~Push2TalkManager() {
  // Weak pointers to this object have expired by the time its destructor runs, so observers and
  // queued blocks find nothing to call. The STUN thread differs: it was given a raw `this`.
  observer_.reset();
  terminationObserver_.reset();
  if (connectTimer_) connectTimer_->invalidate();
  // The STUN thread reports to this object: it is joined before the object goes.
  StunClose(thread_);
  if (promptPlayer_) promptPlayer_->stopImmediately(true);
}

std::shared_ptr<Push2TalkManager> Push2TalkManager::create() { return create(Environment{}); }

std::shared_ptr<Push2TalkManager> Push2TalkManager::create(Environment environment) {
  auto manager = base::make<Push2TalkManager>();
  manager->environment_ = std::move(environment);
  // Observing starts here and not in the constructor, because a weak pointer needs a shared owner
  // first. The environment is already in place, so the first notification sees the right one, and
  // the weak capture keeps the notification centre from owning the manager.
  std::weak_ptr<Push2TalkManager> weak = manager;
  manager->observer_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, kPush2TalkPush, nullptr, [weak](const base::Notification& n) {
        if (auto self = weak.lock()) self->handlePush2TalkPush(n);
      });
  manager->terminationObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kApplicationWillTerminateNotification, nullptr, [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->applicationWillTerminate();
      });
  return manager;
}

std::shared_ptr<Push2TalkManager> Push2TalkManager::self() {
  // Needs a living shared owner: shared_from_this throws without one, so code that can run during
  // destruction must not come through here.
  return std::static_pointer_cast<Push2TalkManager>(shared_from_this());
}

void Push2TalkManager::setRootViewController(std::weak_ptr<BaseViewController> root) {
  rootViewController_ = std::move(root);
}

std::shared_ptr<BaseViewController> Push2TalkManager::rootViewController() const {
  return rootViewController_.lock();
}

const std::string& Push2TalkManager::localUserId() const {
  // The id is asked for again on each call, so a change of user is noticed. The member only gives
  // the returned reference something to refer to, and the next call overwrites it.
  localUserIdCache_ = environment_.localUserId ? environment_.localUserId()
                                               : CampusSingleton::sharedInstance()->currentUserID();
  return localUserIdCache_;
}

// Also false when there is no session, so false means "callee" only while a call exists.
bool Push2TalkManager::isCaller() const { return sessionInfo_ && sessionInfo_->userType == 0; }

std::string Push2TalkManager::remoteUserId() const {
  // Returned by value, so the id outlives the session. It is empty without a peer, which turns
  // sendToPeer into a no-op.
  return sessionInfo_ && sessionInfo_->remoteUserInfo ? sessionInfo_->remoteUserInfo->user_id
                                                      : std::string();
}

// ---- the notification ----

void Push2TalkManager::handlePush2TalkPush(const base::Notification& notification) {
  // The call belongs to the main thread; a post from elsewhere is moved there.
  if (!base::DispatchQueue::main()->isCurrent()) {
    std::weak_ptr<Push2TalkManager> weak = self();
    // The notification is captured by copy, since the poster's own may be gone when the main queue
    // runs this block.
    base::DispatchQueue::main()->async([weak, notification] {
      if (auto me = weak.lock()) me->handlePush2TalkPush(notification);
    });
    return;
  }
  const base::Value& type = notification.userInfo[kPushType];
  // A payload of the wrong kind is dropped without a word: a type that is no number, an object of
  // another class, or a hang-up whose value is no string.
  if (!type.isNumber()) return;
  const base::Value& value = notification.userInfo[kPushValue];
  switch (type.intValue()) {
    case kTypeCall:
      if (auto screen = std::dynamic_pointer_cast<Push2TalkController>(value.object()))
        handlePush2TalkCallRemote(screen);
      break;
    case kTypeRemoteMsg:
      if (auto msg = std::dynamic_pointer_cast<Push2TalkMsg>(value.object())) handlePush2TalkRemoteMsg(msg);
      break;
    case kTypeQuit:
      if (value.isString()) handlePush2TalkQuit(value.stringValue());
      break;
    default:
      break;
  }
}

void Push2TalkManager::handlePush2TalkCallRemote(const std::shared_ptr<Push2TalkController>& screen) {
  // Places an outgoing call for `screen`. The checks come first and leave a running call
  // untouched. The offer is not sent here: it goes out from handleStunAddr once the agent has its
  // own description.
  if (!screen) return;
  auto session = screen->sessionInfo();
  if (!session || !session->remoteUserInfo || session->remoteUserInfo->user_id.empty()) {
    TLOG_ERROR("push-to-talk: a call without a peer");
    return;
  }
  // A call to this manager's own user is another manager's (two in one process).
  if (session->remoteUserInfo->user_id == localUserId()) return;
  // Has to come before the busy test: a repeated notification for the current call would otherwise
  // close that call's own screen.
  if (screen == push2TalkController_) return;  // this call already
  if (busy_) {
    // One call at a time: the new one is refused and its screen goes.
    ResourceHandler::showToast(kPtmBusyToast);
    closeScreen(screen);
    return;
  }
  resetStates();
  // resetStates has just stopped any agent, so no STUN thread reads the number while it changes.
  // Blocks still queued under the old number now fail their comparison.
  ++generation_;
  busy_ = true;
  push2TalkController_ = screen;
  sessionInfo_ = std::move(session);
  sessionInfo_->userType = 0;
  // The caller makes the call's key; the callee adopts it from "q_sdp:".
  sessionInfo_->controlKey = base::Crypto::randomBytes(kPtmControlKeyBytes);
  if (environment_.audioBackend) screen->setAudioBackend(environment_.audioBackend);
  std::weak_ptr<Push2TalkManager> weak = self();
  // The number stops a late timer from hitting a newer call. It does not change when a call ends
  // with none after it; connectTimedOut tests busy_ for that case.
  const std::uint64_t generation = generation_;
  // Runs from the placing of the call, so it covers gathering and ringing too. With the defaults,
  // a peer who accepts at the end of a 30 s ring leaves less than 15 of the 45 s for connecting.
  connectTimer_ = base::Timer::scheduled(environment_.connectTimeout, false, [weak, generation] {
    auto me = weak.lock();
    if (me && me->generation_ == generation) me->connectTimedOut();
  });
  // The caller takes the controlling role and the callee passes 0: ICE needs one controlling side,
  // which settles the pair.
  startStunThread(1);
}

void Push2TalkManager::handlePush2TalkRemoteMsg(const std::shared_ptr<Push2TalkMsg>& msg) {
  // An offer can open a call, so it is judged by friendship, the busy state and the interval. Any
  // other request counts only when it comes from the peer of the current call.
  if (!msg || msg->otherUserId.empty() || msg->otherUserId == localUserId()) return;
  const std::string& request = msg->request;
  if (request == Push2TalkMsg::kRequestOffer) {
    const std::string& peer = msg->otherUserId;
    // A stranger hears nothing at all: any answer would tell it that the user is online and
    // hand it the user's full address. Nothing is made for it either.
    const base::Value friendRow = base::make<FriendHandler>()->getMutualFriend(localUserId(), peer);
    if (!friendRow.isPresent()) {
      TLOG_INFO("push-to-talk: an offer of %@, who is no friend, ignored", peer);
      return;
    }
    // A friend rings once within the interval and never over a call: otherwise it hears what
    // a busy line says.
    if (busy_ || !takeOfferOf(peer)) {
      // Sent to `peer` by name, since sendToPeer would reach the other party of a running call.
      // When busy_ caused the refusal, takeOfferOf was not run, so this offer does not start the
      // peer's interval: refused at second 5, it may still ring at second 10 if the line is free.
      sendPacketRemoteUser(peer, Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonBusy);
      return;
    }
    resetStates();
    ++generation_;
    busy_ = true;
    // Must precede showRequestAlert, which reads the session's user without a check.
    makeSessionInfoWithMsg(*msg, friendRow);
    // No agent yet: it would hand the caller this side's addresses while the user has not
    // answered. It starts on 接受.
    showRequestAlert();
    return;
  }
  // Past this test a session exists and the sender is its peer; the branches below rely on both.
  if (!sessionInfo_ || msg->otherUserId != remoteUserId()) {
    TLOG_INFO("push-to-talk: %@ from %@ is not for the current call", request, msg->otherUserId);
    return;
  }
  if (request == Push2TalkMsg::kRequestAnswer) {
    if (!isCaller()) return;
    // The clamp comes before the cast: a rate of -1 would otherwise become 4294967295.
    sessionInfo_->remoteSampleRate = static_cast<unsigned>(std::max(0, msg->sampleRate()));
    GetSDPDec(thread_.get(), stream_id_, msg->connectivity);
  } else if (request == Push2TalkMsg::kRequestCallerConnected) {
    setQConReceived(true);
  } else if (request == Push2TalkMsg::kRequestCalleeConnected) {
    setRConReceived(true);
  } else if (request == Push2TalkMsg::kRequestAccepted) {
    setRAckReceived(true);
  } else if (request == Push2TalkMsg::kRequestDisconnect) {
    handleRemoteDisconnect(msg->contentCode());
  }
}

void Push2TalkManager::handlePush2TalkQuit(const std::string& userId) {
  // Only the current peer can be hung up on; anything else leaves the call alone.
  if (userId.empty() || userId != remoteUserId()) {
    TLOG_INFO("push-to-talk: hang-up for %@, who is not on the line", userId);
    return;
  }
  // The peer's id comes from the session, so this goes out before resetStates drops it.
  sendToPeer(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonHungUp);
  stopStunThread();
  closePush2Talk();
  // resetStates forgets the card without closing it, so it has to be dismissed first.
  if (auto card = showingRequestAlert()) card->dismissAnimated(true);
  resetStates();
}

void Push2TalkManager::applicationWillTerminate() {
  // The peer would otherwise wait for a voice that stopped and end on "您的网络不稳定".
  const std::string peer = remoteUserId();
  if (!busy_ || peer.empty()) return;
  TLOG_INFO("push-to-talk: the program ends: hanging up the call");
  // `peer` is a copy, because the hang-up destroys the session the id came from.
  handlePush2TalkQuit(peer);
}

// ---- signalling ----

void Push2TalkManager::sendPacketRemoteUser(const std::string& userId, const std::string& request,
                                            const std::string& connectivity, std::int32_t content,
                                            std::int32_t samplerate) {
  if (userId.empty()) return;
  std::string key;
  // Only these two requests carry the key. A busy refusal goes to someone outside the call while
  // sessionInfo_ still holds the current call's key, which must not travel with it.
  const bool carriesKey = request == Push2TalkMsg::kRequestOffer || request == Push2TalkMsg::kRequestAnswer;
  if (carriesKey && sessionInfo_) key.assign(sessionInfo_->controlKey.begin(), sessionInfo_->controlKey.end());
  const std::string body = Push2TalkMsg::bodyString(request, connectivity, content, samplerate, key);
  if (body.empty()) return;
  if (environment_.sendChat) {
    environment_.sendChat(userId, body);
  } else {
    XMPPConnetHandle::sharedInstance()->sendChatMessage(userId, body);
  }
}

void Push2TalkManager::sendPacketRemoteUser(const std::string& userId, const std::string& request,
                                            std::int32_t content) {
  sendPacketRemoteUser(userId, request, std::string(), content, 0);
}

void Push2TalkManager::sendToPeer(const std::string& request, std::int32_t content) {
  sendPacketRemoteUser(remoteUserId(), request, content);
}

// ---- STUN thread reports ----

void Push2TalkManager::onMainForCall(std::function<void(Push2TalkManager&)> work) {
  // Runs on the STUN thread, possibly while the destructor waits for that thread.
  // weak_from_this().lock() then gives null, where self() would throw.
  std::weak_ptr<Push2TalkManager> weak =
      std::static_pointer_cast<Push2TalkManager>(weak_from_this().lock());
  const std::uint64_t generation = generation_;
  base::DispatchQueue::main()->async([weak, generation, work = std::move(work)] {
    auto me = weak.lock();
    // The thread_ test drops reports that were queued before the agent of this same call was
    // stopped. It also guarantees a session, which the work blocks use unchecked: an agent starts
    // only with a session and is stopped before the session goes.
    if (!me || me->generation_ != generation || !me->thread_) return;  // an ended call's report
    work(*me);
  });
}

void Push2TalkManager::handleStunAddr(const std::string& description, unsigned streamId) {
  onMainForCall([description, streamId](Push2TalkManager& me) {
    me.stream_id_ = streamId;
    const auto rate = static_cast<std::int32_t>(me.sessionInfo_->localSampleRate);
    // The caller sends its description and waits for the answer. The callee has held the offer in
    // remoteSDP_ since before its agent existed, so it can answer and feed the offer to the agent
    // in one step.
    if (me.isCaller()) {
      me.sendPacketRemoteUser(me.remoteUserId(), Push2TalkMsg::kRequestOffer, description, 0, rate);
    } else {
      me.sendPacketRemoteUser(me.remoteUserId(), Push2TalkMsg::kRequestAnswer, description, 0, rate);
      GetSDPDec(me.thread_.get(), me.stream_id_, me.remoteSDP_);
    }
  });
}

void Push2TalkManager::handleSelectPair(const std::string& remoteIP, unsigned remotePort,
                                        unsigned localPort) {
  onMainForCall([remoteIP, remotePort, localPort](Push2TalkManager& me) {
    // An incomplete pair is dropped without ending the call; a caller without a later, complete
    // pair runs into connectTimedOut.
    if (remoteIP.empty() || remotePort == 0 || localPort == 0) {
      TLOG_ERROR("push-to-talk: ICE selected an incomplete pair");
      return;
    }
    me.sessionInfo_->remoteIP = remoteIP;
    me.sessionInfo_->remotePort = remotePort;
    me.sessionInfo_->localPort = localPort;
    // Comes after the addresses are stored, because it may start the session at once and the
    // screen works from this same session object.
    me.setIceSuccess(true);
  });
}

void Push2TalkManager::handleStunFailed(const std::string& message) {
  TLOG_ERROR("push-to-talk: ICE failed: %@", message);
  onMainForCall([](Push2TalkManager& me) {
    me.failCall(Push2TalkController::kNetworkFailure);
  });
}

// ---- handshake ----

void Push2TalkManager::setIceSuccess(bool on) {
  // A call starts when three things have happened, in whatever order: for the caller ICE, r_con
  // and r_ack; for the callee ICE, q_con and its own acceptance. Each setter tests the other two,
  // so the last to arrive starts it. If a caller has the acceptance and then ICE, setRConReceived
  // does. A repeated report stops here, so the peer is told once.
  if (!on || ice_success_) return;
  ice_success_ = true;
  if (isCaller()) {
    sendToPeer(Push2TalkMsg::kRequestCallerConnected, 0);
    if (r_con_received_ && r_ack_received_) handleTalkStarted();
  } else {
    sendToPeer(Push2TalkMsg::kRequestCalleeConnected, 0);
    if (q_con_received_ && r_ack_sent_) handleListenConnected();
  }
}

void Push2TalkManager::setQConReceived(bool on) {
  if (!on || q_con_received_) return;
  q_con_received_ = true;
  if (!isCaller() && ice_success_ && r_ack_sent_) handleListenConnected();
}

void Push2TalkManager::setRConReceived(bool on) {
  if (!on || r_con_received_) return;
  r_con_received_ = true;
  if (isCaller() && ice_success_ && r_ack_received_) handleTalkStarted();
}

void Push2TalkManager::setRAckReceived(bool on) {
  if (!on || r_ack_received_) return;
  r_ack_received_ = true;
  if (isCaller() && ice_success_ && r_con_received_) handleTalkStarted();
}

void Push2TalkManager::setRAckSent(bool on) {
  if (!on || r_ack_sent_) return;
  r_ack_sent_ = true;
  // The screen must exist before a start, since startPush2TalkSession hands the session to
  // push2TalkController_.
  openPush2Talk();
  if (q_con_received_ && ice_success_) handleListenConnected();
}

void Push2TalkManager::handleTalkStarted() { startPush2TalkSession(); }
void Push2TalkManager::handleListenConnected() { startPush2TalkSession(); }

void Push2TalkManager::startPush2TalkSession() {
  if (!sessionInfo_ || sessionInfo_->connected) return;  // once per call
  // The agent goes first: it frees the local port the talk session binds.
  stopStunThread();
  if (connectTimer_) connectTimer_->invalidate();
  connectTimer_.reset();
  // Set before the screen is called, so a start that comes back in from there ends at the guard
  // above.
  sessionInfo_->connected = true;
  // Only the callee has an acceptance time. Adding 0.5 before the cast rounds to the nearest
  // millisecond: 1.2346 s is logged as 1235, not 1234.
  if (!isCaller())
    TLOG_INFO("push-to-talk: connected %@ ms after the acceptance",
              static_cast<long long>((base::Clock::monotonic() - acceptedAt_) * 1000 + 0.5));
  if (!push2TalkController_) return;
  if (push2TalkController_->sessionInfo() != sessionInfo_)
    TLOG_ERROR("push-to-talk: the screen holds another session");
  // The local copy keeps the screen alive should push2TalkConnected lead to the call ending and
  // the member being cleared.
  auto screen = push2TalkController_;
  screen->push2TalkConnected();
}

// ---- STUN thread ----

void Push2TalkManager::startStunThread(int controlling) {
  // One agent at a time: a second start leaves the running one in place.
  if (thread_) return;
  const StunServer server = environment_.stunServer ? environment_.stunServer() : StunServer::fromSettings();
  // The thread gets a raw pointer to this manager, which is why the destructor has to close it.
  thread_ = StunThread::start(this, server, controlling);
  if (!thread_) {
    // No thread, no report: fail at once, but not inside the caller's own step.
    std::weak_ptr<Push2TalkManager> weak = self();
    const std::uint64_t generation = generation_;
    // Not sent through onMainForCall, which would drop it because thread_ is empty. The busy_ test
    // shows instead that the call is still on.
    base::DispatchQueue::main()->async([weak, generation] {
      auto me = weak.lock();
      if (me && me->generation_ == generation && me->busy_) me->failCall(Push2TalkController::kNetworkFailure);
    });
  }
}

void Push2TalkManager::stopStunThread() {
  // Runs with an empty handle as a matter of course: the endings call it and resetStates calls it
  // again.
  StunClose(thread_);
  thread_.reset();
  stream_id_ = 0;
}

// ---- who is calling, and the cards ----

bool Push2TalkManager::takeOfferOf(const std::string& peer) {
  // With an interval of 30, an offer taken at second 100 blocks one at 129, while one at 130 finds
  // the entry erased and is taken. The refusal at 129 does not move the mark.
  const double now = base::Clock::monotonic();
  const double interval = environment_.offerInterval;
  // Only the peers of the last interval are remembered.
  for (auto it = lastOffers_.begin(); it != lastOffers_.end();) {
    it = now - it->second >= interval ? lastOffers_.erase(it) : std::next(it);
  }
  if (lastOffers_.count(peer)) {
    TLOG_INFO("push-to-talk: a second offer of %@ within %@ s refused", peer, interval);
    return false;
  }
  // resetStates leaves this map alone, so the interval outlasts the call: a friend who hangs up
  // and calls straight back is still refused.
  lastOffers_[peer] = now;
  return true;
}

void Push2TalkManager::makeSessionInfoWithMsg(const Push2TalkMsg& msg, const base::Value& friendRow) {
  // Kept until the user accepts, because there is no agent to take it yet. It must be set after
  // resetStates, which clears it.
  remoteSDP_ = msg.connectivity;
  std::string avatar = friendRow["_friends_avatar"].stringValue();
  std::string name = friendRow["_friends_name"].stringValue();
  if (avatar.empty()) avatar = base::Bundle::pathForResource(TabrinAlertView::kDefaultAvatar, "png").value_or(std::string());
  if (name.empty()) name = kUnknownName;
  auto session = base::make<TalkSessionInfo>();
  // 1 marks the callee; isCaller tests for 0.
  session->userType = 1;
  session->remoteSampleRate = static_cast<unsigned>(std::max(0, msg.sampleRate()));
  session->remoteUserInfo = UserInfo::userInfoWithUserID(msg.otherUserId, name, avatar);
  // Both ends sign with the caller's key.
  session->controlKey = ptmBytes(msg.controlKey());
  if (session->controlKey.empty()) TLOG_WARN("push-to-talk: the offer of %@ carries no control key", msg.otherUserId);
  sessionInfo_ = std::move(session);
}

void Push2TalkManager::showRequestAlert() {
  const auto& user = sessionInfo_->remoteUserInfo;
  // The order of the buttons matters: didSelectButtonAt takes index 0 as acceptance and any other
  // as refusal.
  auto alert = TabrinAlertView::create(kRequestAlertTitle, user->name, {"接受", "拒绝"});
  alert->setTag(kRequestAlertTag);
  alert->setUserInfo(base::Value(user->user_id));
  alert->setDelegate(std::static_pointer_cast<TabrinAlertViewDelegate>(self()));
  alert->setAvatar(user->avatar);
  // Stored before the card is shown, so that isRequestAlert recognises it in the card's callbacks.
  requestAlert_ = alert;
  alert->showWithLimitedTimeInterval(environment_.ringSeconds);
  AudioPlayerManager::pauseSharedPlayers();
  promptPlayer_->start();
}

void Push2TalkManager::showMessageAlert(const std::string& text) {
  // Reads the peer from the session, so callers show the message before resetStates. Without a
  // session the card has an empty title.
  const auto user = sessionInfo_ ? sessionInfo_->remoteUserInfo : nullptr;
  auto alert = TabrinAlertView::create(user ? user->name : std::string(), text, {"OK"});
  // This manager is the delegate of both kinds of card; the tag keeps a message card from being
  // taken for a call.
  alert->setTag(kMessageAlertTag);
  // The peer's picture, or the default avatar when there is no peer or no picture.
  alert->setAvatar(user ? user->avatar : std::string());
  if (user) alert->setUserInfo(base::Value(user->user_id));
  alert->setDelegate(std::static_pointer_cast<TabrinAlertViewDelegate>(self()));
  alert->show();
}

std::shared_ptr<TabrinAlertView> Push2TalkManager::showingRequestAlert() const {
  // The card is forgotten as soon as it is answered or runs out, so a listed card of this
  // call is still up.
  auto card = requestAlert_.lock();
  if (!card) return nullptr;
  for (const auto& shown : TabrinAlertView::tabrinAlertViews())
    if (shown == card) return card;
  return nullptr;
}

bool Push2TalkManager::isRequestAlert(const TabrinAlertView& alertView) const {
  // The tag alone is not enough, as the card of an earlier call has the same one. Once
  // requestAlert_ is reset, the comparison is with null and no card matches.
  return alertView.tag() == kRequestAlertTag && requestAlert_.lock().get() == &alertView;
}

void Push2TalkManager::didSelectButtonAt(TabrinAlertView& alertView, int index) {
  if (!isRequestAlert(alertView) || !busy_) return;
  requestAlert_.reset();  // it closes itself now
  // Needed here because the card is already forgotten: tabrinAlertViewDidDismiss will no longer
  // recognise it and so will not stop the sound.
  stopRinging();
  if (index == 0) {
    acceptedAt_ = base::Clock::monotonic();
    sendToPeer(Push2TalkMsg::kRequestAccepted, 0);
    // Opens the screen, which runs code of other controllers, so the state is tested again before
    // the agent starts.
    setRAckSent(true);
    // Now this side gathers and answers with its description ("r_sdp:").
    if (busy_ && sessionInfo_ && !sessionInfo_->connected) startStunThread(0);
    return;
  }
  stopStunThread();
  sendToPeer(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonRefused);
  resetStates();
}

bool Push2TalkManager::timeoutShowingTabrinAlertView(TabrinAlertView& alertView) {
  // An unanswered ring ends like a refusal and sends the caller the same reason. An accepted call
  // is left alone.
  if (isRequestAlert(alertView) && busy_ && !r_ack_sent_) {
    requestAlert_.reset();  // it closes itself now
    stopRinging();
    stopStunThread();
    sendToPeer(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonRefused);
    resetStates();
  }
  return true;
}

void Push2TalkManager::tabrinAlertViewDidDismiss(TabrinAlertView& alertView) {
  if (isRequestAlert(alertView)) stopRinging();
}

void Push2TalkManager::stopRinging() {
  if (promptPlayer_) promptPlayer_->stopImmediately(true);
}

// ---- screens ----

void Push2TalkManager::openPush2Talk() {
  if (push2TalkController_) {
    TLOG_ERROR("push-to-talk: a screen is already open for this call");
    return;
  }
  // Sent before the push, so that the talk screen lands on top of whatever this message brings up.
  Global::sendMessageToControllers(kTaskMsgShowMainPage, 0, base::Value());
  auto screen = base::make<Push2TalkController>();
  screen->initWithSessionInfo(sessionInfo_);
  if (environment_.audioBackend) screen->setAudioBackend(environment_.audioBackend);
  // Kept even when there is no navigation controller to show it, so the session can still be
  // handed over.
  push2TalkController_ = screen;
  auto root = rootViewController();
  auto navigation = root ? root->navigationController() : nullptr;
  if (navigation) navigation->pushViewController(screen, true);
}

void Push2TalkManager::closeScreen(const std::shared_ptr<Push2TalkController>& screen) {
  screen->push2TalkEnded();
  auto navigation = screen->navigationController();
  // A screen outside a navigation stack falls back to the root's controller.
  if (!navigation) {
    auto root = rootViewController();
    navigation = root ? root->navigationController() : nullptr;
  }
  // Only the top screen is popped; otherwise this would remove one that the user has opened over
  // it.
  if (navigation && navigation->topViewController() == screen) navigation->popViewControllerAnimated(true);
}

void Push2TalkManager::closePush2Talk() {
  if (!push2TalkController_) return;
  // Moving the pointer out empties the member first, so a second call arriving from within
  // closeScreen returns at once.
  auto screen = std::move(push2TalkController_);
  if (screen->sessionInfo() != sessionInfo_) TLOG_ERROR("push-to-talk: the screen holds another session");
  closeScreen(screen);
}

// ---- endings ----

void Push2TalkManager::handleRemoteDisconnect(std::int32_t reason) {
  // The screen and the card are dealt with before resetStates, because finding the card and naming
  // the peer both need the state it clears.
  stopStunThread();
  closePush2Talk();
  if (auto card = showingRequestAlert()) {
    // The caller hung up while this side rang: the card goes, nothing else is said.
    stopRinging();
    card->dismissAnimated(true);
  } else {
    showMessageAlert(Push2TalkMsg::reasonText(reason));
  }
  resetStates();
}

void Push2TalkManager::failCall(const std::string& message) {
  stopStunThread();
  if (!isCaller()) {
    // The caller is waiting for an answer that will not come.
    sendToPeer(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonRefused);
    stopRinging();
    if (auto card = showingRequestAlert()) card->dismissAnimated(true);
  }
  closePush2Talk();
  showMessageAlert(message);
  resetStates();
}

void Push2TalkManager::connectTimedOut() {
  // The timer may fire just as the call starts or ends, so the state is checked again before the
  // peer is told anything.
  if (!busy_ || !isCaller() || (sessionInfo_ && sessionInfo_->connected)) return;
  TLOG_INFO("push-to-talk: no connection after %@ s, giving up", environment_.connectTimeout);
  sendToPeer(Push2TalkMsg::kRequestDisconnect, Push2TalkMsg::kReasonHungUp);
  stopStunThread();
  closePush2Talk();
  showMessageAlert(kPtmNoAnswer);
  resetStates();
}

void Push2TalkManager::resetStates() {
  // Never leave an agent running behind a forgotten handle.
  stopStunThread();
  if (connectTimer_) connectTimer_->invalidate();
  connectTimer_.reset();
  stopRinging();
  requestAlert_.reset();
  busy_ = false;
  remoteSDP_.clear();
  r_ack_sent_ = q_con_received_ = r_con_received_ = r_ack_received_ = ice_success_ = false;
  // push2TalkController_ is not cleared here. closePush2Talk has to run earlier in the endings
  // that have a screen, as it compares the screen's session with this one.
  sessionInfo_.reset();
}
