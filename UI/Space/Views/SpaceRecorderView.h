// The voice-introduction panel of one's own space: it plays the current introduction, records
// a new one while the hold button is held (through the shared hold-to-talk piece, its meter
// inside the card, a stop of its own past 179 s, holds two seconds apart counted from the last
// start) and hands the newest recording to its delegate on "上传". It never talks to the
// server. A recording that is deleted, replaced or not uploaded when the panel goes away is
// forgotten and its file removed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMStudent;
class HoldToTalk;
class SpaceRecorderViewDelegate;
class UIRecordVolumeView;
class VoiceControl;

class SpaceRecorderView : public ui::View {
  BASE_DECLARE_CLASS(SpaceRecorderView)

 public:
  static constexpr int kVoiceItemType = 6;

  SpaceRecorderView();
  SpaceRecorderView(const gfx::Rect& frame, std::shared_ptr<DMStudent> student);
  ~SpaceRecorderView() override;
  static std::shared_ptr<SpaceRecorderView> create(const gfx::Rect& frame, std::shared_ptr<DMStudent> student);
  void didInit() override;
  void layoutSubviews() override;
  void willMoveToSuperview(ui::View* newSuperview) override;

  void setDelegate(std::weak_ptr<SpaceRecorderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SpaceRecorderViewDelegate> delegate() const { return delegate_.lock(); }

  // The newest kept recording's base name ("" when none); a name gives the player a voice
  // player of its own pointed at the clip's file.
  const std::string& recordVoiceName() const { return recordVoiceName_; }
  void setRecordVoiceName(const std::string& name);
  float recordDuration() const { return recordDuration_; }

  void actionDeleteVoice();
  void uploadHandle();
  void cancelHanle();

  const std::shared_ptr<DMStudent>& dmStudent() const { return dmStudent_; }
  const std::shared_ptr<ui::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<VoiceControl>& voiceControl() const { return voiceControl_; }
  const std::shared_ptr<ui::Label>& descripLb() const { return descripLb_; }
  const std::shared_ptr<ui::Button>& holdBtn() const { return holdBtn_; }
  const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }
  const std::shared_ptr<ui::Button>& uploadBtn() const { return uploadBtn_; }
  const std::shared_ptr<UIRecordVolumeView>& volumeView() const { return volumeView_; }
  const std::shared_ptr<HoldToTalk>& holdToTalk() const { return holdToTalk_; }

 private:
  std::shared_ptr<SpaceRecorderView> self();
  bool hasVoice() const;
  void recordingChanged(bool recording);
  void clipReady(const std::string& path, float seconds);
  void forgetRecording();
  void close();

  std::weak_ptr<SpaceRecorderViewDelegate> delegate_;
  std::shared_ptr<DMStudent> dmStudent_;
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<ui::Label> descripLb_;
  std::shared_ptr<ui::Button> holdBtn_;
  std::shared_ptr<ui::Button> closeBtn_;
  std::shared_ptr<ui::Button> cancelBtn_;
  std::shared_ptr<ui::Button> uploadBtn_;
  std::shared_ptr<UIRecordVolumeView> volumeView_;
  std::shared_ptr<HoldToTalk> holdToTalk_;
  std::string recordVoiceName_;
  float recordDuration_ = 0;
  bool closing_ = false;
};
