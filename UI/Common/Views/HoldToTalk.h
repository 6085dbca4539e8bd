// Hold-to-talk recording, shared by every screen that records a voice clip by holding a
// button: a long press on the surface records into a new clip of the "voice" folder while a
// full-screen overlay on the key window shows the level meter and the hint; sliding above the
// cancel line (in the host view's coordinates) turns the release into a cancel. A hold too
// soon after the last one is refused with a toast; a clip shorter than the shortest allowed
// is refused with a toast. A clip that is not handed to the host (cancelled, too short) is
// deleted. Each screen sets it up with its own numbers and texts (`Setup`).
//
//   talk_ = HoldToTalk::create(setup);
//   talk_->setCanBegin([weak] { ... });                  // asked when a hold begins
//   talk_->setRecordingChanged([weak](bool on) { ... }); // the button's look
//   talk_->setClipReady([weak](const std::string& path, float seconds) { ... });
//   talk_->attach(holdButton, hostView);
//
// Main thread only; the clip is handed over once the recorder has closed it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Kit/GestureRecognizer.h"

namespace base {
class Timer;
}
namespace ui {
class ImageView;
class Label;
class LongPressGestureRecognizer;
class View;
}  // namespace ui
class Recorder;
class UIRecordVolumeView;

class HoldToTalk : public base::Object, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(HoldToTalk)

 public:
  // Every screen fills in its own numbers and texts.
  struct Setup {
    double minimumPressDuration = 0;
    double meterInterval = 0;
    // The clip is kept while the finger's y in the host view is above this value.
    double cancelLineY = 0;
    // A new hold needs more than this many seconds since the last stop.
    double holdSpacing = 0;
    // Clips shorter than this many seconds are refused.
    double shortestClip = 0;
    // The average power that fills the meter.
    double meterFullPower = 1;
    // Height kept free of the overlay at the bottom of the screen.
    double overlayBottomInset = 0;
    std::string keepHint;
    std::string cancelHint;
    std::string tooShortText;
    std::string tooSoonText;
    std::string ringImage;
    std::string cancelRingImage;
    std::string cancelMarkImage;
    // Above this many seconds (0: no limit) the recording stops by itself with this toast.
    double longestClip = 0;
    std::string tooLongText;
    // The spacing of holds counts from the start of the last recording instead of its stop.
    bool spacingFromStart = false;
    // Without the overlay the host shows the level meter it gives with `setVolumeView`.
    bool overlay = true;
    // Too short is judged on the hold (release - press) instead of the clip, which holds the
    // recorder's tail after the release.
    bool shortestFromHold = false;
    // The host receives the clip's measured length instead of whole seconds rounded up.
    bool exactDuration = false;
  };

  using CanBegin = std::function<bool()>;
  using RecordingChanged = std::function<void(bool recording)>;
  using ClipReady = std::function<void(const std::string& path, float seconds)>;

  HoldToTalk();
  explicit HoldToTalk(Setup setup);
  ~HoldToTalk() override;
  static std::shared_ptr<HoldToTalk> create(Setup setup);
  void didInit() override;

  // Puts the long press on `surface`; finger positions are read in `host`.
  void attach(ui::View& surface, const std::shared_ptr<ui::View>& host);

  void setCanBegin(CanBegin canBegin) { canBegin_ = std::move(canBegin); }
  void setRecordingChanged(RecordingChanged changed) { recordingChanged_ = std::move(changed); }
  void setClipReady(ClipReady ready) { clipReady_ = std::move(ready); }

  // The long press's action (states: began, changed, ended, cancelled).
  void recordAudio(ui::GestureRecognizer& recognizer);
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  // The meter timer's action.
  void voiceVolume();
  // Builds the overlay for the main screen's size.
  void initRecordView();

  const Setup& setup() const { return setup_; }
  const std::shared_ptr<Recorder>& recorder() const { return recorder_; }
  bool isRecordFlag() const { return isRecordFlag_; }
  double startMilliSec() const { return startMilliSec_; }
  // Stops a recording under way as a release would.
  void stopRecording() { stopped(); }
  const std::shared_ptr<base::Timer>& recorderTimer() const { return recorderTimer_; }
  const std::shared_ptr<ui::LongPressGestureRecognizer>& recognizer() const { return recognizer_; }
  const std::shared_ptr<ui::View>& recordView() const { return recordView_; }
  void setRecordView(std::shared_ptr<ui::View> view) { recordView_ = std::move(view); }
  const std::shared_ptr<UIRecordVolumeView>& volumeView() const { return volumeView_; }
  void setVolumeView(std::shared_ptr<UIRecordVolumeView> view) { volumeView_ = std::move(view); }
  const std::shared_ptr<ui::ImageView>& circle() const { return circle_; }
  void setCircle(std::shared_ptr<ui::ImageView> view) { circle_ = std::move(view); }
  const std::shared_ptr<ui::ImageView>& deleteImg() const { return deleteImg_; }
  void setDeleteImg(std::shared_ptr<ui::ImageView> view) { deleteImg_ = std::move(view); }
  const std::shared_ptr<ui::Label>& recordLabel() const { return recordLabel_; }
  void setRecordLabel(std::shared_ptr<ui::Label> label) { recordLabel_ = std::move(label); }
  const std::string& recordVoiceName() const { return recordVoiceName_; }
  void setRecordVoiceName(const std::string& name) { recordVoiceName_ = name; }

  // The seconds a host receives for a clip's length: whole seconds rounded up, read on a
  // millisecond grid so that 2.00 s stays 2.
  static float handedDuration(float seconds);

 private:
  void began();
  void moved(ui::GestureRecognizer& recognizer);
  void stopped();
  void finished(const std::string& name, double held);
  void showKeep(bool keep);
  void takeDownOverlay();

  Setup setup_;
  CanBegin canBegin_;
  RecordingChanged recordingChanged_;
  ClipReady clipReady_;
  std::weak_ptr<ui::View> host_;
  std::shared_ptr<ui::LongPressGestureRecognizer> recognizer_;
  std::shared_ptr<Recorder> recorder_;
  bool isRecordFlag_ = false;
  std::shared_ptr<base::Timer> recorderTimer_;
  double startMilliSec_ = 0;
  double recordStart_ = 0;
  bool recordedOnce_ = false;
  std::shared_ptr<ui::View> recordView_;
  std::shared_ptr<UIRecordVolumeView> volumeView_;
  std::shared_ptr<ui::ImageView> circle_;
  std::shared_ptr<ui::ImageView> deleteImg_;
  std::shared_ptr<ui::Label> recordLabel_;
  std::string recordVoiceName_;
};
