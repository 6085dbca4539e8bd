// The hold-to-talk panel at the bottom of a composer: a wide talk button and a publish button.
// Holding the talk button records a voice clip into the "voice" folder while a full-screen
// overlay shows the level (through the shared hold-to-talk piece); sliding more than 20 points
// above the panel arms cancelling. A release hands the clip to the delegate unless it was
// cancelled or the hold lasted under half a second; a clip not handed over is deleted. Holds
// are more than a second apart, counted from the last release.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class HoldToTalk;
class UIRecordVolumeView;

class RecordBoxDelegate {
 public:
  virtual ~RecordBoxDelegate() = default;
  // A finished clip: its full path and its measured length in seconds.
  virtual void didRecordFinish(const std::string& path, float duration) = 0;
  // Declared for hosts that want the name too; the panel does not send it.
  virtual void didRecordFinish(const std::string& path, float duration, const std::string& name) {
    (void)path, (void)duration, (void)name;
  }
  // The publish button was pressed.
  virtual void publishVoice() = 0;
};

class RecordBox : public ui::View {
  BASE_DECLARE_CLASS(RecordBox)

 public:
  static constexpr const char* kTalkTitle = "按住说话 添加语音";
  static constexpr const char* kTooShort = "录音时间过短！";
  static constexpr const char* kTooSoon = "录音间隔过短！";
  static constexpr const char* kKeepHint = "上滑取消录音";
  static constexpr const char* kCancelHint = "松开取消录音";

  RecordBox();
  explicit RecordBox(const gfx::Rect& frame);
  ~RecordBox() override;
  static std::shared_ptr<RecordBox> create(const gfx::Rect& frame);
  void didInit() override;

  static double viewHeight() { return 45; }

  // The talk button's resting title.
  void reset();
  void actionPublish();

  std::shared_ptr<RecordBoxDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RecordBoxDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<ui::Button>& recordBtn() const { return recordBtn_; }
  const std::shared_ptr<ui::Button>& publishBtn() const { return publishBtn_; }
  const std::shared_ptr<HoldToTalk>& holdToTalk() const { return holdToTalk_; }
  // YES while a release would keep the clip.
  bool recordFlag() const;
  // The monotonic time of the last release (0 before the first).
  double startMilliSec() const;
  const std::string& recordVoiceName() const;
  const std::shared_ptr<ui::View>& recordView() const;
  const std::shared_ptr<UIRecordVolumeView>& volumeView() const;
  const std::shared_ptr<ui::ImageView>& circle() const;
  const std::shared_ptr<ui::ImageView>& deleteImg() const;
  const std::shared_ptr<ui::Label>& recordLabel() const;

 private:
  void recordingChanged(bool recording);
  void clipReady(const std::string& path, float seconds);

  std::shared_ptr<ui::Button> recordBtn_;
  std::shared_ptr<ui::Button> publishBtn_;
  std::shared_ptr<HoldToTalk> holdToTalk_;
  std::weak_ptr<RecordBoxDelegate> delegate_;
};
