// The friend-request popup: a greeting of up to 30 characters, an optional voice note recorded
// by holding "按住添加语音留言" (up to three minutes, through the shared hold-to-talk piece) and
// a switch that also asks for a close friend. "发送" hands the request dictionary to the
// delegate and closes; the opener sends 700305 (and 700469 for a close friend).
//
//   auto popup = InviteFriendMaskView::create(screenBounds);
//   popup->setDelegate(self);
//   view()->addSubview(popup);
//   popup->loadData(student);   // anything with a display name and an avatar
//   popup->show();
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class HoldToTalk;
class InviteFriendMaskViewDelegate;
class PinButton;
class UIPlaceHolderTextView;
class UIRecordVolumeView;
class UserInfo;
class VoiceControl;

class InviteFriendMaskView : public BaseAlertView {
  BASE_DECLARE_CLASS(InviteFriendMaskView)

 public:
  static constexpr int kMaxTextLength = 30;
  static constexpr double kPanelWidth = 282;
  static constexpr double kPanelHeight = 256;
  static constexpr double kHoldButtonTop = 170;

  InviteFriendMaskView();
  explicit InviteFriendMaskView(const gfx::Rect& frame);
  ~InviteFriendMaskView() override;
  static std::shared_ptr<InviteFriendMaskView> create(const gfx::Rect& frame);
  void didInit() override;
  void layoutSubviews() override;

  // The person to add: the title "加 %@ 为好友" and the avatar.
  void loadData(const std::shared_ptr<UserInfo>& user);

  std::shared_ptr<InviteFriendMaskViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<InviteFriendMaskViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The request dictionary as "发送" hands it over.
  base::Value requestData() const;
  // "发送": hands the dictionary to the delegate and closes.
  void sendAction();
  // The close-friend switch.
  void addClosedFriendAction();
  // The voice note's delete button.
  void deleteVoiceAction();

  // The background tap: the keyboard first, then a tap outside the panel closes (also right
  // after a recording, when a new hold is still refused).
  void cancelView(ui::GestureRecognizer& recognizer) override;
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  // A touch on the greeting field or on a button is theirs: the backdrop's tap would take the
  // focus the same tap gave the field, and would swallow "发送" while the keyboard is up.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  bool hasSelected() const { return hasSelected_; }
  bool hasVoiceNote() const { return hasVoiceNote_; }
  double startMilliSec() const { return startMilliSec_; }
  const std::string& recordVoiceName() const { return recordVoiceName_; }

  const std::shared_ptr<UIPlaceHolderTextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<PinButton>& pinAvatar() const { return pinAvatar_; }
  const std::shared_ptr<ui::Label>& title() const { return title_; }
  const std::shared_ptr<VoiceControl>& voiceControl() const { return voiceControl_; }
  const std::shared_ptr<ui::Button>& holdBtn() const { return holdBtn_; }
  const std::shared_ptr<ui::Button>& sendBtn() const { return sendBtn_; }
  const std::shared_ptr<ui::Button>& addBtn() const { return addBtn_; }
  const std::shared_ptr<ui::Label>& addLb() const { return addLb_; }
  const std::shared_ptr<ui::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<ui::Label>& lengthLabel() const { return lengthLabel_; }
  const std::shared_ptr<UIRecordVolumeView>& volumeView() const { return volumeView_; }
  const std::shared_ptr<HoldToTalk>& holdToTalk() const { return holdToTalk_; }

 private:
  std::shared_ptr<InviteFriendMaskView> self();
  void textChanged();
  void recordingChanged(bool recording);
  void clipReady(const std::string& path, float seconds);

  std::weak_ptr<InviteFriendMaskViewDelegate> delegate_;
  std::shared_ptr<UIPlaceHolderTextView> inputTextView_;
  std::shared_ptr<PinButton> pinAvatar_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<ui::Button> holdBtn_;
  std::shared_ptr<ui::Button> sendBtn_;
  std::shared_ptr<ui::Button> addBtn_;
  std::shared_ptr<ui::Label> addLb_;
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<ui::Label> lengthLabel_;
  std::shared_ptr<UIRecordVolumeView> volumeView_;
  std::shared_ptr<HoldToTalk> holdToTalk_;
  std::string recordVoiceName_;
  double startMilliSec_ = 0;
  bool hasSelected_ = false;
  bool hasVoiceNote_ = false;
  bool keyboardUpAtTap_ = false;
  base::NotificationCenter::ObserverToken changeToken_;
};
