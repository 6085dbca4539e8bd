/*
 * Turns a long press into a recorded clip and decides whether the host gets it. The recognizer
 * first asks gestureRecognizerShouldBegin, then recordAudio passes its states to began, moved and
 * stopped; a timer calls voiceVolume in between. stopped only asks the recorder to close the clip,
 * and the verdict falls later in finished, using isRecordFlag_ as the finger's last position left
 * it. The recorder's own isRecording state guards moved and stopped, so events that follow a
 * refused or already ended recording do nothing.
 */
#include "UI/Common/Views/HoldToTalk.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Views/UIRecordVolumeView.h"

BASE_REGISTER_CLASS(HoldToTalk, base::Object)

namespace {

constexpr double kPanelWidth = 155;
constexpr double kPanelHeight = 160;
// Clip lengths are compared on a millisecond grid, so that a length the recorder computes as
// 0.7599999 for 38 frames of 20 ms still counts as 0.76.
constexpr double kGrid = 1000;
// Absorbs the tiny error a snapped value can still carry as a double, both when it is compared
// with a limit and before it is rounded up.
constexpr double kSlack = 1e-9;

double snapped(double seconds) { return std::round(seconds * kGrid) / kGrid; }

}  // namespace

HoldToTalk::HoldToTalk() = default;
HoldToTalk::HoldToTalk(Setup setup) : setup_(std::move(setup)) {}

HoldToTalk::~HoldToTalk() {
  // The repeating timer is registered with the main loop, so it has to be stopped explicitly.
  if (recorderTimer_) recorderTimer_->invalidate();
  // A hold still under way takes its overlay with it.
  if (recordView_) recordView_->removeFromSuperview();
}

std::shared_ptr<HoldToTalk> HoldToTalk::create(Setup setup) {
  return base::make<HoldToTalk>(std::move(setup));
}

void HoldToTalk::didInit() { initRecordView(); }

void HoldToTalk::attach(ui::View& surface, const std::shared_ptr<ui::View>& host) {
  host_ = host;
  std::weak_ptr<HoldToTalk> weak = std::static_pointer_cast<HoldToTalk>(shared_from_this());
  recognizer_ = base::make<ui::LongPressGestureRecognizer>();
  recognizer_->setMinimumPressDuration(setup_.minimumPressDuration);
  // Recognizer, timer and recorder callbacks hold this object weakly, so none of them keeps it
  // alive once its owner lets go.
  recognizer_->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->recordAudio(recognizer);
  });
  recognizer_->setDelegate(weak);
  surface.addGestureRecognizer(recognizer_);
}

void HoldToTalk::initRecordView() {
  const double sw = gfx::Screen::width();
  const double sh = gfx::Screen::height() - setup_.overlayBottomInset;
  recordView_ = ui::View::create(gfx::Rect(0, 0, sw, sh));
  recordView_->setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.75));

  auto panel = ui::View::create(
      gfx::Rect((sw - kPanelWidth) / 2, (sh - kPanelHeight) / 2, kPanelWidth, kPanelHeight));
  panel->setBackgroundColor(gfx::Color::white());
  panel->layer().setCornerRadius(4);
  recordView_->addSubview(panel);

  // Ring, meter and cancel mark share one centre, 10 points above the middle, which leaves room
  // for the hint right under the ring. showKeep decides which of them is seen.
  const gfx::Point centre(sw / 2, sh / 2 - 10);
  circle_ = ui::ImageView::create(gfx::Image::named(setup_.ringImage));
  circle_->setCenter(centre);
  recordView_->addSubview(circle_);

  volumeView_ = UIRecordVolumeView::create();
  volumeView_->setCenter(centre);
  recordView_->addSubview(volumeView_);

  deleteImg_ = ui::ImageView::create(gfx::Image::named(setup_.cancelMarkImage));
  deleteImg_->setCenter(centre);
  deleteImg_->setHidden(true);
  recordView_->addSubview(deleteImg_);

  recordLabel_ = ui::Label::create(gfx::Rect(0, circle_->frame().maxY(), sw, 20));
  recordLabel_->setFont(gfx::Font::systemFont(14));
  recordLabel_->setTextColor(gfx::Color::gray());
  recordLabel_->setTextAlignment(gfx::TextAlignment::Center);
  recordLabel_->setBackgroundColor(gfx::Color::clear());
  recordView_->addSubview(recordLabel_);
}

bool HoldToTalk::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  (void)recognizer;
  // Both times are in seconds from the monotonic clock, startMilliSec_ too, and so is holdSpacing.
  // Counting from the start applies only after a first recording, since recordStart_ means nothing
  // before it.
  const double since = setup_.spacingFromStart ? recordStart_ : startMilliSec_;
  if (setup_.spacingFromStart && !recordedOnce_) return true;
  if (base::Clock::monotonic() - since > setup_.holdSpacing) return true;
  ResourceHandler::showToast(setup_.tooSoonText, true);
  return false;
}

void HoldToTalk::recordAudio(ui::GestureRecognizer& recognizer) {
  if (!recorder_) recorder_ = base::make<Recorder>();
  switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
      began();
      break;
    case ui::GestureRecognizerState::Changed:
      moved(recognizer);
      break;
    case ui::GestureRecognizerState::Ended:
    // A press the system cancels ends like a release: the clip is kept or dropped by the finger's
    // last position.
    case ui::GestureRecognizerState::Cancelled:
      stopped();
      break;
    default:
      break;
  }
}

void HoldToTalk::showKeep(bool keep) {
  deleteImg_->setHidden(keep);
  volumeView_->setHidden(!keep);
  circle_->setImage(gfx::Image::named(keep ? setup_.ringImage : setup_.cancelRingImage));
  recordLabel_->setText(keep ? setup_.keepHint : setup_.cancelHint);
}

void HoldToTalk::began() {
  // A refusal leaves the recorder idle, so the later moves and the release of this press are
  // ignored.
  if (canBegin_ && !canBegin_()) return;
  isRecordFlag_ = true;
  showKeep(true);
  volumeView_->setCurrentVolume(0);
  if (setup_.overlay) {
    if (auto window = ui::Application::sharedApplication().keyWindow()) window->addSubview(recordView_);
  }
  AudioPlayerManager::pauseSharedPlayers();
  // A fresh name for each hold keeps a new clip from overwriting one that is still being closed or
  // used.
  recordVoiceName_ = base::Crypto::uuidString();
  recorder_->toggleRecording(recordVoiceName_, {});
  if (!recorder_->isRecording()) {
    // No microphone or no clip file: nothing records, so nothing may stay on screen, and the
    // user hears why at once.
    takeDownOverlay();
    base::FileUtil::removeItem(Recorder::clipPath(recordVoiceName_));
    isRecordFlag_ = false;
    ResourceHandler::showToast(recorder_->cannotRecordText(), true);
    return;
  }
  // Set only once the recorder really runs, so a failed start does not count towards the spacing
  // of holds and the host is not told of a recording.
  recordStart_ = base::Clock::monotonic();
  recordedOnce_ = true;
  std::weak_ptr<HoldToTalk> weak = std::static_pointer_cast<HoldToTalk>(shared_from_this());
  recorderTimer_ = base::Timer::create(setup_.meterInterval, true, [weak] {
    if (auto self = weak.lock()) self->voiceVolume();
  }, weak);
  // The common mode keeps the meter and the length limit running while the loop is tracking
  // touches.
  base::MainLoop::current().addTimer(recorderTimer_, base::MainLoop::Mode::Common);
  if (recordingChanged_) recordingChanged_(true);
}

void HoldToTalk::moved(ui::GestureRecognizer& recognizer) {
  if (!recorder_ || !recorder_->isRecording()) return;
  auto host = host_.lock();
  const gfx::Point point = recognizer.locationInView(host.get());
  // y grows downwards, so a finger below the line keeps the clip and one on or above it cancels.
  // Each move decides anew, so sliding back down takes the cancel back.
  isRecordFlag_ = point.y > setup_.cancelLineY;
  showKeep(isRecordFlag_);
}

void HoldToTalk::stopped() {
  // A recording can end by release, by the host or by the length limit; whichever comes second
  // finds nothing recording and returns here.
  if (!recorder_ || !recorder_->isRecording()) return;
  std::weak_ptr<HoldToTalk> weak = std::static_pointer_cast<HoldToTalk>(shared_from_this());
  // Name and hold time are fixed now, because a new hold may have replaced both members by the
  // time the recorder has closed the clip.
  const std::string name = recordVoiceName_;
  const double held = base::Clock::monotonic() - recordStart_;
  recorder_->toggleRecording(name, [weak, name, held] {
    if (auto self = weak.lock()) {
      self->finished(name, held);
    } else {
      // With this object gone nobody can receive the clip, so its file is deleted.
      base::FileUtil::removeItem(Recorder::clipPath(name));
    }
  });
  if (recorderTimer_) recorderTimer_->invalidate();
  recorderTimer_.reset();
  if (recordingChanged_) recordingChanged_(false);
  startMilliSec_ = base::Clock::monotonic();
  takeDownOverlay();
}

void HoldToTalk::finished(const std::string& name, double held) {
  const std::string path = Recorder::clipPath(name);
  if (!isRecordFlag_) {
    base::FileUtil::removeItem(path);
    return;
  }
  const double seconds = snapped(Recorder::redordDurationByFilePath(path));
  // With a limit of 1 s, a hold of 0.9 s whose clip measures 1.1 s is refused when judged by the
  // hold and accepted when judged by the clip.
  const double judged = setup_.shortestFromHold ? snapped(held) : seconds;
  if (judged < setup_.shortestClip - kSlack) {
    base::FileUtil::removeItem(path);
    ResourceHandler::showToast(setup_.tooShortText);
    return;
  }
  const float handed = setup_.exactDuration ? static_cast<float>(seconds) : handedDuration(static_cast<float>(seconds));
  if (clipReady_) {
    // From here on the file is the host's; without a receiver it is deleted instead.
    clipReady_(path, handed);
  } else {
    base::FileUtil::removeItem(path);
  }
}

void HoldToTalk::voiceVolume() {
  // A meterFullPower of 0 or less would make the division meaningless. The early return also skips
  // the length limit below, so that limit needs a positive value here.
  if (!recorder_ || !volumeView_ || setup_.meterFullPower <= 0) return;
  volumeView_->setCurrentVolume(recorder_->averagePower() / static_cast<float>(setup_.meterFullPower));
  // Checked once per tick, so a recording can run past the limit by about one meterInterval. It
  // then ends as a release would, and the clip can still reach the host.
  if (setup_.longestClip > 0 && recorder_->isRecording() &&
      base::Clock::monotonic() - recordStart_ > setup_.longestClip) {
    ResourceHandler::showToast(setup_.tooLongText);
    stopped();
  }
}

void HoldToTalk::takeDownOverlay() {
  if (recordView_) recordView_->removeFromSuperview();
}

// A length of 2.0004 snaps to 2.000 and gives 2, while 2.001 gives 3. Without the snapping, the
// first would become 3 as well.
float HoldToTalk::handedDuration(float seconds) {
  return static_cast<float>(std::ceil(snapped(seconds) - kSlack));
}
