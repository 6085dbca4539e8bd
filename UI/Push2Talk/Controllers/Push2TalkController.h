// The screen of one push-to-talk call, titled "免费电话": who is on the line, the call time, a
// tip that says what to do, and one large button held to talk. It owns the call's media: the
// talk session (TalkManager), the voice sender and the voice receiver, and decides who may
// speak, moving between four talk states with the control messages "want to talk" (kCMT_WTT)
// and "done talking" (kCMT_DNT).
//
// Opened three ways: for an outgoing call to a known user (a chat's push-to-talk tab and input
// bar: initWithUser, then startConnect); without a user from the home's quick launch, after
// which the user picks a friend here; and by the call manager for an accepted incoming call
// (initWithSessionInfo).
//
// The talk session's reports arrive on its own threads; the screen moves them to the main
// thread before it touches its state or its views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinAlertView.h"
#include "UI/Push2Talk/Controllers/Push2TalkManager.h"
#include "UI/Push2Talk/Models/TalkManagerDelegate.h"

namespace media {
class AudioBackend;
}
class TalkManager;
class TalkRecver;
class TalkSender;
class TalkSessionInfo;
class UserInfo;

class Push2TalkController : public TabrinContainerController,
                            public TalkManagerControlingDelegate,
                            public TabrinAlertViewDelegate,
                            public Push2TalkManagerDelegate {
  BASE_DECLARE_CLASS(Push2TalkController)

 public:
  enum TalkState : int {
    kTalkStateReady = 0,      // not connected yet
    kTalkStateCanTalk = 1,    // this side has the floor but is silent
    kTalkStateListening = 2,  // the peer has the floor
    kTalkStateTalking = 3,    // this side speaks
  };
  static const char* talkStateName(int state);  // "unkown talk state" for others

  static constexpr const char* kTitle = "免费电话";
  static constexpr const char* kTipWaiting = "等待应答，嘟嘟声后开始对讲...";
  static constexpr const char* kTipCanTalk = "请按住说话";
  static constexpr const char* kTipListening = "按一下键表示您想说话";
  static constexpr const char* kTipTalking = "说话中...";
  static constexpr const char* kTipPeerWantsToTalk = "您的朋友想说话";
  static constexpr const char* kNetworkFailure = "您的网络不稳定，请稍后再试！";

  Push2TalkController();
  ~Push2TalkController() override;

  // Keeps the session, or makes a caller's session when given none.
  void initWithSessionInfo(std::shared_ptr<TalkSessionInfo> sessionInfo);
  // A caller's session with this peer.
  void initWithUser(std::shared_ptr<UserInfo> user);
  // {"user": UserInfo, "startConnect": true} as screens open it by name.
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }
  static bool acceptNewOnlineUserTip() { return false; }

  // Where the microphone and the speaker are: media::AudioBackend::current() unless set
  // (the call manager hands its own to the screens it takes).
  void setAudioBackend(std::shared_ptr<media::AudioBackend> backend);
  std::shared_ptr<media::AudioBackend> audioBackend() const;

  // Places the outgoing call: "Push2TalkPush" type 0 with this screen, the clock, the ringback.
  void startConnect();
  // Hangs up: "Push2TalkPush" type 2 with the peer's user id.
  void stopConnect();
  // The navigation back item and the call-off button: hang up (with a peer) and leave.
  void actionCallOff();

  // ---- Push2TalkManagerDelegate ----
  std::shared_ptr<TalkSessionInfo> sessionInfo() const override { return sessionInfo_; }
  void push2TalkConnected() override;
  void push2TalkEnded() override;
  // Ends the media: the talk session, then the receiver and the sender.
  void endSession();

  // ---- TalkManagerControlingDelegate (talk session threads) ----
  void talkManagerResponsedWithControlType(TalkManager& manager, std::int32_t type) override;
  void timeoutForTalkManager(TalkManager& manager) override;

  // ---- floor control (main thread) ----
  // The push button went down.
  void pushButtonPressed();
  // The push button was let go inside it, or its touch was cancelled.
  void pushButtonReleased();
  // A control message of this type arrived (already on the main thread).
  void handleControlType(std::int32_t type);
  int talkState() const { return talkState_; }
  void setTalkState(int state);
  bool pressed() const { return pressed_; }

  // ---- for tests ----
  const std::shared_ptr<TalkManager>& talkManager() const { return talkManager_; }
  TalkSender* sender() const { return sender_.get(); }
  TalkRecver* recver() const { return recver_.get(); }
  unsigned tickCount() const { return tickCount_; }
  // The tip shown now.
  const std::string& tipText() const { return tipText_; }

 protected:
  // The tip line; the views show it (main thread).
  virtual void setTip(const std::string& text);
  // A talk state was entered: its tip and, for kTalkStateCanTalk, the beep.
  virtual void didEnterTalkState(int state);
  virtual void playBeep();
  virtual void startRingback();
  virtual void stopRingback();
  virtual void startTimer();
  virtual void stopTimer();
  // The talk session could not be opened: the call ends with a message.
  virtual void sessionOpenFailed();

  std::shared_ptr<TalkSessionInfo> sessionInfo_;
  std::shared_ptr<media::AudioBackend> audioBackend_;
  std::shared_ptr<TalkManager> talkManager_;
  std::unique_ptr<TalkSender> sender_;
  std::unique_ptr<TalkRecver> recver_;
  int talkState_ = kTalkStateReady;
  bool pressed_ = false;
  unsigned tickCount_ = 0;
  std::string tipText_;
};
