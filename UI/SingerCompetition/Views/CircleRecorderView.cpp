/*
 * Runs a take from the microphone tap to listening, with changeView() as the single place that
 * turns a state number into visible views and starts the tick timer. Stopping the recorder ends in
 * a callback, so stopTake() tags each stop with generation_; starting or dropping a take raises
 * that number, and takeClosed() ignores a close that carries an old one. Playback goes through a
 * shared player, which reports back through the observer methods.
 */
#include "UI/SingerCompetition/Views/CircleRecorderView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/Url.h"
#include "TabrinUtilities/Recorder.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

BASE_REGISTER_CLASS(CircleRecorderView, ui::View)

namespace {

std::shared_ptr<VoicePlayerManager> circleRecorderPlayer() { return AudioPlayerManager::defaultVoicePlayerManager(); }

// Tenths counted while recording; one counter for every recorder view, as only one records.
double gCircleRecorderTick = 0;

// Half of full scale already fills the microphone.
constexpr float kCircleRecorderFullLevel = 0.5f;

std::shared_ptr<ui::Button> circleRecorderButton(const gfx::Rect& frame, const char* image) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundImage(gfx::Image::named(image), ui::kControlStateNormal);
  button->setBackgroundColor(gfx::Color::clear());
  return button;
}

}  // namespace

CircleRecorderView::CircleRecorderView() = default;
CircleRecorderView::CircleRecorderView(const gfx::Rect& frame) : ui::View(frame) {}

// The timer loses its delegate before it stops, so no tick is sent to a view being destroyed. The
// player gets the raw pointer because shared_from_this() no longer works in a destructor.
CircleRecorderView::~CircleRecorderView() {
  if (timer_) {
    timer_->setDelegate({});
    timer_->stopTimer();
  }
  circleRecorderPlayer()->unregisterObserverWithAudioDataSource(this);
}

std::shared_ptr<CircleRecorderView> CircleRecorderView::create(const gfx::Rect& frame) {
  return base::make<CircleRecorderView>(frame);
}

std::shared_ptr<CircleRecorderView> CircleRecorderView::self() {
  return std::static_pointer_cast<CircleRecorderView>(shared_from_this());
}

// The wiring sits here, not in the constructor, because self() needs a shared_ptr that already
// owns the view. The button handlers capture it weakly, since the view owns the buttons and a
// strong capture would keep both alive.
void CircleRecorderView::didInit() {
  ui::View::didInit();
  std::weak_ptr<CircleRecorderView> weak = self();
  const double w = bounds().width();
  const double h = bounds().height();

  background_ = ui::ImageView::create(bounds());
  background_->setImage(gfx::Image::named("singer_circle_recordbg"));
  background_->setUserInteractionEnabled(true);
  addSubview(background_);

  valumeFrame_ = gfx::Rect((w - 45) / 2, 19, 45, 88);
  recordingView_ = circleRecorderButton(valumeFrame_, "singer_mic_fill");
  recordingView_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->taggle();
  }, ui::kControlEventTouchUpInside);
  addSubview(recordingView_);

  maskVolumeView_ = ui::ImageView::create(valumeFrame_);
  maskVolumeView_->setImage(gfx::Image::named("singer_mic_mask"));
  // The mask keeps its picture's top while its height shrinks.
  maskVolumeView_->setContentMode(ui::ContentMode::Top);
  maskVolumeView_->setClipsToBounds(true);
  addSubview(maskVolumeView_);

  micViwe_ = ui::ImageView::create(valumeFrame_);
  micViwe_->setImage(gfx::Image::named("singer_mic_frame"));
  addSubview(micViwe_);

  timerLB_ = ui::Label::create(gfx::Rect(0, recordingView_->frame().maxY() + 3, w, 15));
  timerLB_->setFont(gfx::Font::systemFont(12));
  timerLB_->setTextAlignment(gfx::TextAlignment::Center);
  timerLB_->setBackgroundColor(gfx::Color::clear());
  timerLB_->setTextColor(gfx::Color::fromRGB255(99, 233, 230));
  addSubview(timerLB_);

  const gfx::Rect playFrame((w - 50) / 2 + 5, (h - 70) / 2 - 5, 45, 70);
  playView_ = circleRecorderButton(playFrame, "singer_circle_playe");
  playView_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->play();
  }, ui::kControlEventTouchUpInside);
  addSubview(playView_);
  stopView_ = circleRecorderButton(playFrame, "singer_upload_stop");
  stopView_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->stopPlay();
  }, ui::kControlEventTouchUpInside);
  addSubview(stopView_);

  circleRecorderPlayer()->registerObserverWithAudioDataSource(self());
  timer_ = base::make<TabrinTimerWrapper>();
  timer_->setDelegate(std::weak_ptr<TimerDelegate>(std::static_pointer_cast<TimerDelegate>(self())));
  // Comes after the views are built: againRecod() calls changeView(), which uses the buttons,
  // pictures and label without null checks.
  againRecod();
  changeView(kReady);
}

void CircleRecorderView::changeView(int state) {
  state_ = state;
  const bool mic = state == kReady || state == kRecording || state == kPlaying;
  recordingView_->setHidden(!mic);
  maskVolumeView_->setHidden(!(state == kRecording || state == kPlaying));
  micViwe_->setHidden(!(state == kReady || state == kRecording));
  timerLB_->setHidden(false);
  playView_->setHidden(!(state == kRecorded || state == kPlayed));
  stopView_->setHidden(state != kPlaying);
  // Recording is the one state with a running timer, so it resets the count and the mask and
  // returns before the stop below. In kRecorded the label keeps its last count.
  if (state == kRecording) {
    gCircleRecorderTick = 0;
    changVolumeView(0);
    timer_->startTimerWithTimeInterval(kTimerStep, true);
    return;
  }
  if (timer_) timer_->stopTimer();
  if (state == kReady) timerLB_->setText("0.0s");
  if (state == kPlayed) timerLB_->setText(base::format("%0.1fs", static_cast<double>(duration_)));
}

void CircleRecorderView::taggle() {
  if (!recorder_) recorder_ = base::make<Recorder>();
  const bool recording = recorder_->isRecording();
  if (!recording) {
    // A new take: nothing of the last one's length carries over.
    duration_ = 0;
    // A stop of the previous take that is still closing now carries an old number and cannot set
    // this take's length.
    ++generation_;
    afterStop_.clear();
  }
  changeView(recording ? kRecorded : kRecording);
  if (auto d = delegate()) d->didBegin();
  if (recording) {
    stopTake(true);
  } else {
    recorder_->toggleRecordingByFilePath(filePath_, nullptr);
    if (!recorder_->isRecording()) {
      // Nothing can record: back to idle at once, and the user hears why.
      changeView(kReady);
      ResourceHandler::showToast(recorder_->cannotRecordText(), true);
    }
  }
}

void CircleRecorderView::stopTake(bool checkShortest) {
  if (!recorder_ || !recorder_->isRecording() || stopping_) return;
  stopping_ = true;
  std::weak_ptr<CircleRecorderView> weak = self();
  const unsigned generation = generation_;
  recorder_->stopRecording(filePath_, [weak, generation, checkShortest] {
    if (auto me = weak.lock()) me->takeClosed(generation, checkShortest);
  });
}

void CircleRecorderView::takeClosed(unsigned generation, bool checkShortest) {
  // Cleared before the generation check, or a dropped take would block later stops. With numbers:
  // didInit() leaves generation_ at 1, the first tap makes it 2, againRecod() 3, and a close
  // tagged 2 then returns without touching duration_.
  stopping_ = false;
  if (generation != generation_) return;
  const float seconds = Recorder::redordDurationByFilePath(filePath_);
  // A take of 0.3 s stopped by a tap keeps the 0 set in taggle(); exactly 0.5 s passes. Other
  // stops accept any length.
  if (checkShortest && seconds < kShortestTake) {
    ResourceHandler::showToast(kTooShortText);
  } else {
    duration_ = seconds;
  }
  if (!checkShortest) TLOG_TRACE("<TRACE>(%d): stop record", __LINE__);
  // The list is moved out first, so a callback that queues another one or calls againRecod() does
  // not change the vector being walked.
  auto waiting = std::move(afterStop_);
  afterStop_.clear();
  for (auto& done : waiting) done();
}

bool CircleRecorderView::takeInProgress() const { return recorder_ && recorder_->isRecording(); }

void CircleRecorderView::whenTakeFinished(std::function<void()> done) {
  if (!takeInProgress()) {
    if (done) done();
    return;
  }
  // Queued before the stop, so a recorder that closes the file at once still finds the callback.
  afterStop_.push_back(std::move(done));
  stopTake(false);
}

void CircleRecorderView::stopRecordOrPlay() {
  auto player = circleRecorderPlayer();
  if (player->isUsingAudioDataSource(*this) && player->isLoadingOrPlaying()) player->stopPlaying();
  stopTake(false);
}

void CircleRecorderView::againRecod() {
  // The stop must come first: it still needs the old path and the old generation, which the lines
  // below replace so that its close counts as stale.
  stopRecordOrPlay();
  changeView(kReady);
  ++generation_;
  afterStop_.clear();
  duration_ = 0;
  const double now = TabrinNetClock::networkTime();
  const std::string folder = PersistentDirectory::persistentDirectory("voice");
  filePath_ = folder.empty() ? std::string() : folder + "/" + base::format("%.0f", now) + ".amr";
}

void CircleRecorderView::play() {
  changeView(kPlaying);
  auto player = circleRecorderPlayer();
  if (player->isUsingAudioDataSource(*this) && player->isLoadingOrPlaying()) return;
  player->playAudioWithURL(net::Url::fileUrl(filePath_).absoluteString(), self());
}

void CircleRecorderView::stopPlay() {
  auto player = circleRecorderPlayer();
  // Another source may hold the shared player by now; then neither it nor this view's state is
  // touched.
  if (!player->isUsingAudioDataSource(*this)) return;
  changeView(kPlayed);
  player->stopPlaying();
}

void CircleRecorderView::playStateChanged(AudioPlayerManager& player) {
  if (player.isUsingAudioDataSource(*this) && player.isPlayingAudioDataSource(*this)) changeView(kPlaying);
}

void CircleRecorderView::playFinished(AudioPlayerManager&, bool, float) { changeView(kPlayed); }

void CircleRecorderView::playProgressChanged(AudioPlayerManager&, double duration, double currentTime) {
  timerLB_->setText(base::format("%0.1f/%0.1f", currentTime, duration));
}

void CircleRecorderView::changVolumeView(float level) {
  level = std::clamp(level, 0.0f, 1.0f);
  // The top edge stays and the height shrinks: at level 0.25 the 88-point mask becomes 66 and
  // uncovers the lowest 22 points.
  const double height = valumeFrame_.height() - valumeFrame_.height() * level;
  maskVolumeView_->setFrame(
      gfx::Rect(valumeFrame_.minX(), valumeFrame_.minY(), maskVolumeView_->frame().width(), height));
  TLOG_DEBUG("<DEBUG>(%d): volume : %f", __LINE__, static_cast<double>(level));
}

void CircleRecorderView::setCurrentRecordVolume() {
  // The timer is started before the recorder, so a tick has to cope with a recorder that is not
  // running.
  if (!recorder_ || !recorder_->isRecording()) return;
  // A power of 0.2 fills 0.4 of the microphone; 0.8 gives 1.6, which changVolumeView() cuts to 1.
  changVolumeView(recorder_->averagePower() / kCircleRecorderFullLevel);
  // Ticks are counted, not time: 12 of them show 1.2s even if some came late.
  gCircleRecorderTick += kTimerStep;
  timerLB_->setText(base::format("%0.1fs", gCircleRecorderTick));
}

void CircleRecorderView::handleTimer(TabrinTimerWrapper&, base::Timer&) { setCurrentRecordVolume(); }
