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

namespace base {
class Timer;
}
namespace media {
class AudioBackend;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class TabrinBarActionItem;
class TalkManager;
class TalkRecver;
class TalkSender;
class TalkSessionInfo;
class UserInfo;
class VXPromptPlayer;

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
  static constexpr const char* kNetworkFailureButton = "确定";
  // Said once a call when the peer's voice cannot be played.
  static constexpr const char* kNoSpeakerText = "没有可用的扬声器，听不到对方的声音";
  static constexpr const char* kChooseContact = "选择联系人";
  static constexpr const char* kCallingFormat = "与 %@ 通话中...";
  // Tags of the control strip's two bottom buttons.
  static constexpr int kTagLeaveMessage = 1;
  static constexpr int kTagCallOff = 2;
  static constexpr double kPushButtonSide = 120;
  static constexpr double kBottomButtonHeight = 120;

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

  // ---- views ----
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // The pictures and the control strip with its three buttons, the labels.
  void configControlView();
  // The peer (or the contact chooser), the labels and the waiting tip.
  void updateViews();
  // The avatar button: a guest is asked to log in, anyone else picks a friend.
  void actionAddUser();
  // Claims 700278 (a friend was picked) and no other.
  bool handleMessage(int type, int result, base::Value arg) override;
  // The back item hangs up and is claimed.
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;
  // A popped screen stops its clock.
  void willMoveToParentViewController(ui::ViewController* parent) override;
  // The network alert's answer.
  void didSelectButtonAt(TabrinAlertView& alertView, int index) override;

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
  // Takes the floor: the receiver stops, the sender records. Without a microphone the user is
  // told at once and the floor stays free (false): the screen can talk, as before the press.
  bool startTalking();
  // The user listens: the receiver plays; without a speaker the user is told (once a call).
  void startListening();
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
  // Beeps played by this screen.
  int beepCount() const { return beepCount_; }
  bool ringbackPlaying() const;
  bool clockRunning() const;
  // The time label's text for a count of seconds.
  static std::string clockText(unsigned seconds);
  const std::shared_ptr<ui::ImageView>& controlView() const { return controlView_; }
  const std::shared_ptr<ui::Button>& avatarBtn() const { return avatarBtn_; }
  const std::shared_ptr<ui::ImageView>& adviceView() const { return adviceView_; }
  const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<ui::Button>& pushButton() const { return pushButton_; }
  const std::shared_ptr<ui::Button>& leaveMessageButton() const { return leaveMessageButton_; }
  const std::shared_ptr<ui::Button>& callOffButton() const { return callOffButton_; }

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
  // The talk session gave up on a control message: the network alert (main thread).
  void showNetworkFailure();
  // The strip's picture for the bottom button that holds a touch inside it.
  void updateControlImage();
  void tick();

  std::shared_ptr<TalkSessionInfo> sessionInfo_;
  std::shared_ptr<media::AudioBackend> audioBackend_;
  std::shared_ptr<TalkManager> talkManager_;
  std::unique_ptr<TalkSender> sender_;
  std::unique_ptr<TalkRecver> recver_;
  int talkState_ = kTalkStateReady;
  bool pressed_ = false;
  bool noSpeakerTold_ = false;
  unsigned tickCount_ = 0;
  std::string tipText_;
  int beepCount_ = 0;

  std::shared_ptr<VXPromptPlayer> ringPlayer_;
  std::uint32_t beepSoundID_ = 0;
  std::shared_ptr<base::Timer> tickTimer_;
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<ui::ImageView> controlView_;
  std::shared_ptr<ui::ImageView> topCover_;
  std::shared_ptr<ui::Button> avatarBtn_;
  std::shared_ptr<ui::ImageView> adviceView_;
  std::shared_ptr<ui::Label> stateLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> tipLabel_;
  std::shared_ptr<ui::Button> pushButton_;
  std::shared_ptr<ui::Button> leaveMessageButton_;
  std::shared_ptr<ui::Button> callOffButton_;
};
