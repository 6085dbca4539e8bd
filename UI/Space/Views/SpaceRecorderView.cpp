/*
 * Shows a panel for recording, replaying and uploading a spoken introduction. Holding the talk
 * button makes HoldToTalk report through recordingChanged while the microphone runs and through
 * clipReady once a clip file exists. The name of the kept clip, recordVoiceName_, is the shared
 * state: while it is set, this view owns the file on disk and must delete it or hand it on.
 * Uploading passes the file to the delegate, and every other way out ends in forgetRecording. Both
 * cancelling and uploading leave through close(), whose removal from the superview triggers the
 * cleanup.
 */
#include "UI/Space/Views/SpaceRecorderView.h"

#include <cmath>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Views/SpaceRecorderViewDelegate.h"

BASE_REGISTER_CLASS(SpaceRecorderView, ui::View)

namespace {

constexpr int kMusicItemType = 4;

// The introduction's recordings: held from 5 ms, metered every 0.1 s, never cancelled by
// sliding, two seconds apart from the last start, 0.76 s at least and 179 s at most.
HoldToTalk::Setup introductionSetup() {
  HoldToTalk::Setup s;
  s.minimumPressDuration = 0.005;
  s.meterInterval = 0.1;
  // No finger position lies above this line, which is what switches off cancelling by sliding.
  s.cancelLineY = -1e9;
  s.holdSpacing = 2.0;
  s.shortestClip = 0.76;
  s.meterFullPower = 0.75;
  s.tooShortText = "录音时间过短！";
  s.tooSoonText = "录音间隔过短!";
  // One second under the three minutes named in the text below.
  s.longestClip = 179;
  s.tooLongText = "录音时间不能大于3分钟";
  s.spacingFromStart = true;
  s.overlay = false;
  return s;
}

std::shared_ptr<ui::Button> greyButton(const gfx::Rect& frame, const std::string& title) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  // A slate deep enough for the white title (4.5:1).
  button->setBackgroundColor(gfx::Color::fromRGB255(100, 116, 130));
  button->layer().setCornerRadius(4);
  button->setTitle(title, ui::kControlStateNormal);
  return button;
}

std::string fileURL(const std::string& path) { return net::Url::fileUrl(path).absoluteString(); }

}  // namespace

SpaceRecorderView::SpaceRecorderView() = default;
SpaceRecorderView::SpaceRecorderView(const gfx::Rect& frame, std::shared_ptr<DMStudent> student)
    : ui::View(frame), dmStudent_(std::move(student)) {}

// Covers a view released without having been taken out of a superview. The check on voiceControl_
// is for a view destroyed before didInit built its children.
SpaceRecorderView::~SpaceRecorderView() {
  if (voiceControl_) voiceControl_->stopPlayingIfNeeded();
  forgetRecording();
}

std::shared_ptr<SpaceRecorderView> SpaceRecorderView::create(const gfx::Rect& frame,
                                                             std::shared_ptr<DMStudent> student) {
  return base::make<SpaceRecorderView>(frame, std::move(student));
}

// Needs a shared_ptr that already owns the view, because shared_from_this throws otherwise. That
// is why the callbacks are wired in didInit and not in the constructor.
std::shared_ptr<SpaceRecorderView> SpaceRecorderView::self() {
  return std::static_pointer_cast<SpaceRecorderView>(shared_from_this());
}

void SpaceRecorderView::didInit() {
  ui::View::didInit();
  // The view owns the controls and they own their callbacks, so a strong pointer captured there
  // would form a cycle and the view would never be freed.
  std::weak_ptr<SpaceRecorderView> weak = self();
  setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.5));

  bgView_ = ui::ImageView::create(gfx::Image::named("spaceRecorderViewBg"));
  bgView_->setFrame(gfx::Rect(10, 80, 302, 290));
  // The buttons are children of this image view and get touches only if it accepts them.
  bgView_->setUserInteractionEnabled(true);
  addSubview(bgView_);

  closeBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(240, 14, 50, 30));
  closeBtn_->setBackgroundImage(gfx::Image::named("main_page_show_close_view"), ui::kControlStateNormal);
  closeBtn_->setBackgroundImage(gfx::Image::named("main_page_show_close_view_focus"),
                                ui::kControlStateHighlighted);
  closeBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->cancelHanle();
  }, ui::kControlEventTouchUpInside);
  bgView_->addSubview(closeBtn_);

  voiceControl_ = VoiceControl::createRecordedClip(gfx::Rect(50, 125, 210, VoiceControl::viewHeight()), weak, [weak] {
    if (auto me = weak.lock()) me->actionDeleteVoice();
  });
  voiceControl_->setIdentifier("spaceRecorder");
  // A stored introduction is played from its proxied address with the music player. A fresh clip
  // later swaps in the voice player, in setRecordVoiceName.
  if (dmStudent_ && !dmStudent_->audioUrl.empty()) {
    voiceControl_->setVoiceURL(ResourceItem::resourceProxyURLWithURI(dmStudent_->audioUrl, "", kMusicItemType, ""));
    voiceControl_->setAudioPlayerManager(base::make<MusicPlayerManager>());
  }
  bgView_->addSubview(voiceControl_);

  descripLb_ = ui::Label::create(gfx::Rect(40, 125, 240, 40));
  descripLb_->setFont(gfx::Font::systemFont(15));
  descripLb_->setBackgroundColor(gfx::Color::clear());
  descripLb_->setText("点击按住录音，立刻介绍下自己吧~");
  descripLb_->setHidden(true);
  bgView_->addSubview(descripLb_);

  holdBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(23, 240, 150, 35));
  holdBtn_->setBackgroundColor(gfx::Color::white());
  holdBtn_->layer().setCornerRadius(4);
  holdBtn_->setTitle("按住录音", ui::kControlStateNormal);
  holdBtn_->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  bgView_->addSubview(holdBtn_);

  cancelBtn_ = greyButton(gfx::Rect(195, 240, 80, 35), "取消");
  cancelBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->cancelHanle();
  }, ui::kControlEventTouchUpInside);
  bgView_->addSubview(cancelBtn_);
  // Takes the same frame as the cancel button, so layoutSubviews must keep exactly one of the two
  // visible.
  uploadBtn_ = greyButton(gfx::Rect(195, 240, 80, 35), "上传");
  uploadBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->uploadHandle();
  }, ui::kControlEventTouchUpInside);
  bgView_->addSubview(uploadBtn_);

  volumeView_ = UIRecordVolumeView::create(gfx::Rect(110, 125, 200, VoiceControl::viewHeight()));
  volumeView_->setHidden(true);
  bgView_->addSubview(volumeView_);

  holdToTalk_ = HoldToTalk::create(introductionSetup());
  holdToTalk_->setVolumeView(volumeView_);
  holdToTalk_->setRecordingChanged([weak](bool recording) {
    if (auto me = weak.lock()) me->recordingChanged(recording);
  });
  // The clip file belongs to whoever receives this call. If the view is already gone, the callback
  // deletes the file itself, or it would stay on disk with no owner.
  holdToTalk_->setClipReady([weak](const std::string& path, float seconds) {
    auto me = weak.lock();
    if (me) {
      me->clipReady(path, seconds);
    } else {
      base::FileUtil::removeItem(path);
    }
  });
  holdToTalk_->attach(*holdBtn_, self());
  layoutSubviews();
}

// True for a clip recorded here or for an introduction the student already has. An empty
// recordVoiceName_ means there is no clip of our own.
bool SpaceRecorderView::hasVoice() const {
  return !recordVoiceName_.empty() || (dmStudent_ && !dmStudent_->audioUrl.empty());
}

void SpaceRecorderView::layoutSubviews() {
  ui::View::layoutSubviews();
  const bool voice = hasVoice();
  descripLb_->setHidden(voice);
  voiceControl_->setHidden(!voice);
  cancelBtn_->setHidden(voice);
  uploadBtn_->setHidden(!voice);
}

// The volume meter shares its band of the panel with the player and the hint, so both are hidden
// while it shows. Playback stops first so that it does not run into the new recording.
void SpaceRecorderView::recordingChanged(bool recording) {
  if (recording) {
    volumeView_->setHidden(false);
    voiceControl_->stopPlayingIfNeeded();
    voiceControl_->setHidden(true);
    descripLb_->setHidden(true);
  } else {
    volumeView_->setHidden(true);
  }
}

// A clip can still arrive after removal has begun, as that stops a running recording. It is then
// deleted instead of kept, since nobody could upload it.
void SpaceRecorderView::clipReady(const std::string& path, float seconds) {
  if (closing_) {
    base::FileUtil::removeItem(path);
    return;
  }
  std::string name = base::lastPathComponent(path);
  // Only the name without its extension is kept, as Recorder::clipPath takes it in that form:
  // "abc.amr" becomes "abc". A name of four characters or fewer is left whole, which also keeps
  // the subtraction from wrapping around.
  if (name.size() > 4) name.resize(name.size() - 4);  // ".amr"
  setRecordVoiceName(name);
  recordDuration_ = seconds;
  voiceControl_->setHidden(false);
  voiceControl_->setIdentifier(path);
  voiceControl_->setVoiceURL(fileURL(path));
  voiceControl_->setVoiceDuration(seconds);
  voiceControl_->titleLabel()->setText(base::format("%.2f''", static_cast<double>(seconds)));
  setNeedsLayout();
  layoutSubviews();
}

// With "a" kept, setting "b" deletes the file of "a", while setting "a" again leaves it alone, as
// that file is still the current one. An empty name drops the old clip and leaves the player
// untouched.
void SpaceRecorderView::setRecordVoiceName(const std::string& name) {
  // A newer recording replaces the one kept before; the old one will never be uploaded.
  if (!recordVoiceName_.empty() && recordVoiceName_ != name) base::FileUtil::removeItem(Recorder::clipPath(recordVoiceName_));
  recordVoiceName_ = name;
  if (name.empty()) return;
  voiceControl_->setAudioPlayerManager(base::make<VoicePlayerManager>());
  voiceControl_->setVoiceURL(fileURL(Recorder::clipPath(name)));
}

// Deletes the kept file and clears its name together, so a second call does nothing. The
// destructor and the removal path can therefore both call it.
void SpaceRecorderView::forgetRecording() {
  if (recordVoiceName_.empty()) return;
  base::FileUtil::removeItem(Recorder::clipPath(recordVoiceName_));
  recordVoiceName_.clear();
  recordDuration_ = 0;
}

void SpaceRecorderView::actionDeleteVoice() {
  voiceControl_->stopPlayingIfNeeded();
  voiceControl_->setHidden(true);
  descripLb_->setHidden(false);
  // The deleted recording is gone for good: "上传" must not send it afterwards.
  forgetRecording();
}

void SpaceRecorderView::uploadHandle() {
  if (!recordVoiceName_.empty()) {
    // Path and length are copied out first because the members are cleared before the delegate is
    // called. Were the name still set, close() would reach forgetRecording and delete the file
    // just handed over.
    const std::string path = Recorder::clipPath(recordVoiceName_);
    const float seconds = recordDuration_;
    // Handed on: the uploader owns the file now.
    recordVoiceName_.clear();
    recordDuration_ = 0;
    if (auto host = delegate()) host->passSyncFile(path, kVoiceItemType, seconds);
  }
  close();
}

void SpaceRecorderView::cancelHanle() { close(); }

void SpaceRecorderView::close() {
  // The superview may hold the last strong reference, so this one keeps the view alive until the
  // removal has finished.
  auto keep = self();
  removeFromSuperview();
}

void SpaceRecorderView::willMoveToSuperview(ui::View* newSuperview) {
  ui::View::willMoveToSuperview(newSuperview);
  // Only leaving a superview counts as closing. Being added, moved to another parent, or removed
  // while in none passes through without losing the clip.
  if (newSuperview || !superview()) return;
  // Set before the recording is stopped, so that a clip delivered by that stop is thrown away in
  // clipReady.
  closing_ = true;
  voiceControl_->stopPlayingIfNeeded();
  if (holdToTalk_->recorder() && holdToTalk_->recorder()->isRecording()) holdToTalk_->stopRecording();
  forgetRecording();
}
