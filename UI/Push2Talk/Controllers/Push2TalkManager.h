// The one object that sets up and tears down push-to-talk calls. The home screen makes it when
// it is made and keeps it for the life of the app. Everything reaches it through the
// notification "Push2TalkPush" on the default centre: type 0 places a call (value: the talk
// screen), 1 delivers received signalling (a Push2TalkMsg), 2 hangs up (the peer's user id).
//
// One call at a time: the manager runs ICE for it on a STUN thread, exchanges the signalling
// bodies over the push channel, rings the callee with a 30-s card, and hands the connected
// session to the talk screen, which then owns the media.
//
// Only a friend (on both sides, in the local friend table) rings: anyone else's offer gets no
// answer at all and starts nothing. A friend's offer while a call is on, or its second offer
// within `offerInterval` of the one before, is answered "d_con:" with the busy reason and
// starts nothing. While the card rings the callee makes no agent and
// sends nothing, so a caller learns none of its addresses: it gathers, answers "r_sdp:" and
// checks the caller's candidates only once the user has accepted.
//
// Every report of the STUN thread is moved to the main thread before it touches the call, and
// a report of an earlier call is dropped there (each call has a generation number). So the
// handshake flags are only ever written on the main thread and the start runs once per call.
//
// When the program ends (the application's will-terminate notification) during a call, the
// call is hung up as the user's hang-up does ("d_con:" with the hung-up reason), so the peer
// hears that his friend ended it, not that the network failed.
//
// What the manager talks to comes from its Environment, so a test can run two managers in one
// process, each with its own chat stream, user and STUN server. A manager ignores signalling
// that comes from its own user and calls placed to its own user: in one process two managers
// then only hear each other.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "UI/Common/Views/TabrinAlertView.h"
#include "UI/Push2Talk/Models/Stunwrapper.h"

namespace base {
class Timer;
}
namespace media {
class AudioBackend;
}
class BaseViewController;
class Push2TalkController;
class Push2TalkMsg;
class TalkSessionInfo;
class UserInfo;
class VXPromptPlayer;

// What the manager calls on the screen of the current call (Push2TalkController adopts it).
class Push2TalkManagerDelegate {
 public:
  virtual ~Push2TalkManagerDelegate() = default;
  // The call's session; the manager shares the same object.
  virtual std::shared_ptr<TalkSessionInfo> sessionInfo() const = 0;
  // The call started: the screen opens the media on the selected pair (main thread).
  virtual void push2TalkConnected() = 0;
  // The call ended: the screen ends its media or stops its ringback (main thread).
  virtual void push2TalkEnded() = 0;
};

class Push2TalkManager : public base::Object,
                         public StunwrapperUser,
                         public TabrinAlertViewDelegate {
  BASE_DECLARE_CLASS(Push2TalkManager)

 public:
  static constexpr const char* kPush2TalkPush = "Push2TalkPush";
  static constexpr const char* kPushType = "kPush2TalkPushType";
  static constexpr const char* kPushValue = "kPush2TalkPushValue";
  static constexpr int kTypeCall = 0;
  static constexpr int kTypeRemoteMsg = 1;
  static constexpr int kTypeQuit = 2;

  static constexpr int kRequestAlertTag = 1000;
  static constexpr int kMessageAlertTag = 1001;
  static constexpr int kRingSeconds = 30;
  // A peer's offers are taken at most once in this many seconds.
  static constexpr double kOfferInterval = 30;
  // The caller gives up when the call has not started by then.
  static constexpr double kConnectTimeout = 45;

  static constexpr const char* kRequestAlertTitle = "请求与您会话";
  static constexpr const char* kUnknownName = "未知姓名";

  // What the manager talks to. Every member left empty takes the app's own: the push
  // channel's sendChatMessage, the current user id, StunServer::fromSettings() and
  // media::AudioBackend::current().
  struct Environment {
    std::function<void(const std::string& userId, const std::string& body)> sendChat;
    std::function<std::string()> localUserId;
    std::function<StunServer()> stunServer;
    std::shared_ptr<media::AudioBackend> audioBackend;
    double connectTimeout = kConnectTimeout;
    int ringSeconds = kRingSeconds;
    double offerInterval = kOfferInterval;
  };

  Push2TalkManager();
  ~Push2TalkManager() override;
  // Made and observing "Push2TalkPush". The home screen keeps the one of the app.
  static std::shared_ptr<Push2TalkManager> create();
  static std::shared_ptr<Push2TalkManager> create(Environment environment);

  // The screen whose navigation controller shows an accepted incoming call; not owned.
  void setRootViewController(std::weak_ptr<BaseViewController> root);
  std::shared_ptr<BaseViewController> rootViewController() const;

  // ---- the notification ----
  void handlePush2TalkPush(const base::Notification& notification);
  void handlePush2TalkCallRemote(const std::shared_ptr<Push2TalkController>& screen);
  void handlePush2TalkRemoteMsg(const std::shared_ptr<Push2TalkMsg>& msg);
  void handlePush2TalkQuit(const std::string& userId);
  // The program is ending: a call in any state is hung up on its peer.
  void applicationWillTerminate();

  // ---- signalling (one chat message each, no retry) ----
  void sendPacketRemoteUser(const std::string& userId, const std::string& request,
                            const std::string& connectivity, std::int32_t content,
                            std::int32_t samplerate);
  void sendPacketRemoteUser(const std::string& userId, const std::string& request,
                            std::int32_t content);

  // ---- STUN thread reports (on the STUN thread; moved to the main thread) ----
  void handleStunAddr(const std::string& description, unsigned streamId) override;
  void handleSelectPair(const std::string& remoteIP, unsigned remotePort,
                        unsigned localPort) override;
  void handleStunFailed(const std::string& message) override;

  // ---- the incoming-call card and the message card ----
  void didSelectButtonAt(TabrinAlertView& alertView, int index) override;
  bool timeoutShowingTabrinAlertView(TabrinAlertView& alertView) override;
  void tabrinAlertViewDidDismiss(TabrinAlertView& alertView) override;

  // ---- state, for the screen and for tests ----
  bool busy() const { return busy_; }
  const std::shared_ptr<TalkSessionInfo>& sessionInfo() const { return sessionInfo_; }
  std::shared_ptr<Push2TalkController> push2TalkController() const { return push2TalkController_; }
  unsigned streamId() const { return stream_id_; }
  bool stunThreadRunning() const { return static_cast<bool>(thread_); }
  bool iceSuccess() const { return ice_success_; }
  bool rAckSent() const { return r_ack_sent_; }
  bool qConReceived() const { return q_con_received_; }
  bool rConReceived() const { return r_con_received_; }
  bool rAckReceived() const { return r_ack_received_; }
  const std::string& localUserId() const;
  const Environment& environment() const { return environment_; }

 private:
  friend class Push2TalkManagerTestPeer;
  std::shared_ptr<Push2TalkManager> self();
  // A STUN report moved to the main thread; dropped there when its call is over.
  void onMainForCall(std::function<void(Push2TalkManager&)> work);
  bool isCaller() const;
  std::string remoteUserId() const;
  void sendToPeer(const std::string& request, std::int32_t content);

  // ---- handshake (main thread; each acts on a change from false to true) ----
  void setIceSuccess(bool on);
  void setQConReceived(bool on);
  void setRConReceived(bool on);
  void setRAckReceived(bool on);
  void setRAckSent(bool on);
  void handleTalkStarted();
  void handleListenConnected();
  void startPush2TalkSession();

  void startStunThread(int controlling);
  void stopStunThread();
  // Whether an offer of `peer` rings (or is refused as a stranger's) now: false within
  // offerInterval of the last one that did.
  bool takeOfferOf(const std::string& peer);
  void makeSessionInfoWithMsg(const Push2TalkMsg& msg, const base::Value& friendRow);
  void showRequestAlert();
  void showMessageAlert(const std::string& text);
  void openPush2Talk();
  void closePush2Talk();
  // Closes a screen the manager does not keep (a refused second call).
  void closeScreen(const std::shared_ptr<Push2TalkController>& screen);
  void stopRinging();
  // This call's incoming-call card, when it is still on screen.
  std::shared_ptr<TabrinAlertView> showingRequestAlert() const;
  bool isRequestAlert(const TabrinAlertView& alertView) const;
  void handleRemoteDisconnect(std::int32_t reason);
  // The call could not be set up on this side: the peer is told (callee), the user sees why.
  void failCall(const std::string& message);
  void connectTimedOut();
  void resetStates();

  Environment environment_;
  base::NotificationCenter::ObserverToken observer_;
  base::NotificationCenter::ObserverToken terminationObserver_;
  std::weak_ptr<BaseViewController> rootViewController_;
  std::shared_ptr<Push2TalkController> push2TalkController_;
  std::shared_ptr<TalkSessionInfo> sessionInfo_;
  std::string remoteSDP_;
  bool busy_ = false;
  unsigned stream_id_ = 0;
  bool r_ack_sent_ = false;
  bool q_con_received_ = false;
  bool r_con_received_ = false;
  bool r_ack_received_ = false;
  bool ice_success_ = false;
  std::shared_ptr<StunThread> thread_;
  std::shared_ptr<VXPromptPlayer> promptPlayer_;
  std::weak_ptr<TabrinAlertView> requestAlert_;  // this call's incoming-call card
  std::shared_ptr<base::Timer> connectTimer_;
  // The current call's number, read by the STUN thread's reports; reports of others are
  // dropped. Changed only while no STUN thread runs.
  std::atomic<std::uint64_t> generation_{0};
  mutable std::string localUserIdCache_;
  std::map<std::string, double> lastOffers_;  // peer -> base::Clock::monotonic() of its taken offer
  double acceptedAt_ = 0;  // when this side's user accepted the ringing call (monotonic)
};
