/*
 * Lays out the voice panel and connects three parties: the hold button, the HoldToTalk that
 * records while it is held, and the delegate that receives the clip. HoldToTalk reports back
 * through two callbacks, one changing the button's look and one handing over the finished file.
 * The box keeps no clip itself, so a delegate must remember the path from didRecordFinish() until
 * publishVoice() comes. The accessors at the end forward to HoldToTalk and need didInit() to have
 * run.
 */
#include "UI/Main/View/RecordBox.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/HoldToTalk.h"

BASE_REGISTER_CLASS(RecordBox, ui::View)

namespace {

// Held from 50 ms, metered every 0.1 s, cancelled 20 points above the panel, a second apart
// from the last release, half a second of hold at least.
HoldToTalk::Setup composerSetup() {
  HoldToTalk::Setup s;
  // Times are in seconds, so 0.05 is the 50 ms above.
  s.minimumPressDuration = 0.05;
  s.meterInterval = 0.1;
  // Negative because y grows downward from the panel's top.
  s.cancelLineY = -20;
  s.holdSpacing = 1.0;
  s.shortestClip = 0.5;
  s.meterFullPower = 0.75;
  s.keepHint = RecordBox::kKeepHint;
  s.cancelHint = RecordBox::kCancelHint;
  s.tooShortText = RecordBox::kTooShort;
  s.tooSoonText = RecordBox::kTooSoon;
  s.ringImage = "sendMessageBox_recordCircle";
  s.cancelRingImage = "sendMessageBox_deleteCircle";
  s.cancelMarkImage = "sendMessageBox_delete";
  s.shortestFromHold = true;
  s.exactDuration = true;
  return s;
}

}  // namespace

RecordBox::RecordBox() = default;
RecordBox::RecordBox(const gfx::Rect& frame) : ui::View(frame) {}
RecordBox::~RecordBox() = default;

std::shared_ptr<RecordBox> RecordBox::create(const gfx::Rect& frame) { return base::make<RecordBox>(frame); }

void RecordBox::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(65, 86, 105));
  const double w = frame().size.width;
  const double h = frame().size.height;
  // Held weakly in the callbacks: the box owns the buttons and HoldToTalk, so a strong capture
  // would form a cycle and the box would never be freed.
  std::weak_ptr<RecordBox> weak = std::static_pointer_cast<RecordBox>(shared_from_this());

  // The width is fixed while the publish button hangs on the right edge: at width 320 they span 10
  // to 210 and 240 to 300, and below 290 they would overlap.
  recordBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 5, 200, h - 10));
  recordBtn_->setBackgroundImage(gfx::Image::named("pm_holdButton"), ui::kControlStateNormal);
  recordBtn_->setBackgroundImage(gfx::Image::named("pm_holdButton_highlight"), ui::kControlStateHighlighted);
  // The hint on the pale capsule: the lightest grey that reads at 4.5:1 there.
  recordBtn_->setTitleColor(gfx::Color::fromWhite(111.0 / 255), ui::kControlStateNormal);
  recordBtn_->titleLabel()->setFont(gfx::Font::systemFont(15));
  addSubview(recordBtn_);

  publishBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 20 - 60, 5, 60, h - 10));
  publishBtn_->setTitle("发布", ui::kControlStateNormal);
  publishBtn_->titleLabel()->setFont(gfx::Font::systemFont(15));
  publishBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->actionPublish();
  }, ui::kControlEventTouchUpInside);
  addSubview(publishBtn_);

  reset();

  holdToTalk_ = HoldToTalk::create(composerSetup());
  holdToTalk_->setRecordingChanged([weak](bool recording) {
    if (auto me = weak.lock()) me->recordingChanged(recording);
  });
  holdToTalk_->setClipReady([weak](const std::string& path, float seconds) {
    if (auto me = weak.lock()) {
      me->clipReady(path, seconds);
    } else {
      // The box went away before the clip was ready, so no one can take the file and it is deleted
      // here.
      base::FileUtil::removeItem(path);
    }
  });
  // Attached last, so both callbacks are in place before the first touch can start a recording.
  holdToTalk_->attach(*recordBtn_, std::static_pointer_cast<ui::View>(shared_from_this()));
}

// Restores the button's title only; a recording in progress is not stopped.
void RecordBox::reset() { recordBtn_->setTitle(kTalkTitle, ui::kControlStateNormal); }

// Carries no clip: without a delegate the tap does nothing.
void RecordBox::actionPublish() {
  if (auto d = delegate()) d->publishVoice();
}

void RecordBox::recordingChanged(bool recording) {
  // While recording the button stays pressed-looking, whatever the finger does.
  auto image = gfx::Image::named(recording ? "pm_holdButton_highlight" : "pm_holdButton");
  // Both states get the same picture, so the pressed state cannot show through; when recording
  // ends both go back to the plain one, which also replaces the highlight picture set in
  // didInit().
  recordBtn_->setBackgroundImage(image, ui::kControlStateNormal);
  recordBtn_->setBackgroundImage(image, ui::kControlStateHighlighted);
}

void RecordBox::clipReady(const std::string& path, float seconds) {
  auto d = delegate();
  if (!d) {
    // Nobody takes the clip: it must not stay behind in the voice folder.
    base::FileUtil::removeItem(path);
    return;
  }
  // From here the file belongs to the delegate, to keep or delete; the box does not touch it
  // again.
  d->didRecordFinish(path, seconds);
}

// These read the live state of HoldToTalk. The references returned below point into it, so copy a
// value that must outlast the box or the next recording.
bool RecordBox::recordFlag() const { return holdToTalk_->isRecordFlag(); }
double RecordBox::startMilliSec() const { return holdToTalk_->startMilliSec(); }
const std::string& RecordBox::recordVoiceName() const { return holdToTalk_->recordVoiceName(); }
const std::shared_ptr<ui::View>& RecordBox::recordView() const { return holdToTalk_->recordView(); }
const std::shared_ptr<UIRecordVolumeView>& RecordBox::volumeView() const { return holdToTalk_->volumeView(); }
const std::shared_ptr<ui::ImageView>& RecordBox::circle() const { return holdToTalk_->circle(); }
const std::shared_ptr<ui::ImageView>& RecordBox::deleteImg() const { return holdToTalk_->deleteImg(); }
const std::shared_ptr<ui::Label>& RecordBox::recordLabel() const { return holdToTalk_->recordLabel(); }
