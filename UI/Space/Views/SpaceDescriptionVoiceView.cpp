/*
 * Plays a voice introduction and, in one's own space, records a new one. didInit creates the
 * buttons, whose taps lead to playSpaceDescriptionVoice and recordSpaceDescriptionVoice.
 * recordVoiceName_ ties the two together: a recording sets it, setupPlayerManager chooses the kind
 * of player by it, and playback prefers it to the student's audioUrl. The player answers through
 * playStateChanged and playFinished, which bring the button's animation in line with it. A
 * recording that has closed passes through recordingClosed to the delegate.
 */
#include "UI/Space/Views/SpaceDescriptionVoiceView.h"

#include <cmath>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "TabrinUtilities/VXUtilities.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Space/Views/SpaceDescriptionVoiceViewDelegate.h"

BASE_REGISTER_CLASS(SpaceDescriptionVoiceView, ui::View)

namespace {

constexpr int kIntroductionProxyType = 4;
constexpr double kVoiceButtonSide = 40;
constexpr SpaceDescriptionVoiceView::Frames kPlayFrames = {"space_audio_play0", "space_audio_play1",
                                                           "space_audio_play2"};
constexpr SpaceDescriptionVoiceView::Frames kRecordFrames = {"space_audio_record0", "space_audio_record1",
                                                             "space_audio_record2"};

}  // namespace

SpaceDescriptionVoiceView::SpaceDescriptionVoiceView() = default;
SpaceDescriptionVoiceView::SpaceDescriptionVoiceView(const gfx::Rect& frame, std::shared_ptr<DMStudent> student,
                                                     bool isMySelf)
    : ui::View(frame), isMySelf_(isMySelf), student_(std::move(student)) {}

SpaceDescriptionVoiceView::~SpaceDescriptionVoiceView() {
  // Unregisters by raw pointer: self() would throw here, as no shared_ptr owns the object any
  // more.
  if (playerManager_) playerManager_->unregisterObserverWithAudioDataSource(this);
}

std::shared_ptr<SpaceDescriptionVoiceView> SpaceDescriptionVoiceView::create(const gfx::Rect& frame,
                                                                             std::shared_ptr<DMStudent> student,
                                                                             bool isMySelf) {
  return base::make<SpaceDescriptionVoiceView>(frame, std::move(student), isMySelf);
}

std::shared_ptr<SpaceDescriptionVoiceView> SpaceDescriptionVoiceView::self() {
  // Needs an owning shared_ptr, so nothing that calls this may run from the constructor.
  return std::static_pointer_cast<SpaceDescriptionVoiceView>(shared_from_this());
}

std::shared_ptr<ui::ImageView> SpaceDescriptionVoiceView::animatedButton(const Frames& frames,
                                                                         void (SpaceDescriptionVoiceView::*action)()) {
  auto view = ui::ImageView::create(gfx::Rect(0, 0, kVoiceButtonSide, kVoiceButtonSide));
  // Reads centerPoint_, so didInit has to compute it before the first call.
  view->setCenter(centerPoint_);
  // The first frame doubles as the still picture shown while the animation is stopped.
  view->setImage(gfx::Image::named(frames[0]));
  view->setAnimationImages({gfx::Image::named(frames[0]), gfx::Image::named(frames[1]), gfx::Image::named(frames[2])});
  view->setAnimationDuration(1.0);
  view->setBackgroundColor(gfx::Color::clear());
  view->setUserInteractionEnabled(true);
  // The recognizer belongs to a child of this view; a strong reference in its closure would be a
  // cycle that keeps the view alive.
  std::weak_ptr<SpaceDescriptionVoiceView> weak = self();
  view->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weak, action](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) ((*me).*action)();
      },
      weak));
  addSubview(view);
  return view;
}

void SpaceDescriptionVoiceView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  centerPoint_ = gfx::Point(bounds().width() / 2, bounds().height() / 2);
  // The three views of one's own space are created together. Otherwise there is at most the play
  // button, and without an introduction playView_ stays null, which is why the playback methods
  // check it.
  if (isMySelf_) {
    playView_ = animatedButton(kPlayFrames, &SpaceDescriptionVoiceView::playSpaceDescriptionVoice);
    playView_->setHidden(true);
    recordView_ = animatedButton(kRecordFrames, &SpaceDescriptionVoiceView::recordSpaceDescriptionVoice);
    recordView_->setHidden(true);
    centerBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kVoiceButtonSide, kVoiceButtonSide));
    centerBtn_->setCenter(centerPoint_);
    centerBtn_->setImage(gfx::Image::named("space_audio_sharink"), ui::kControlStateNormal);
    centerBtn_->setBackgroundColor(gfx::Color::clear());
    std::weak_ptr<SpaceDescriptionVoiceView> weak = self();
    centerBtn_->addTarget(weak, [weak](ui::Control&) {
      if (auto me = weak.lock()) me->outspreadOrshrnk();
    }, ui::kControlEventTouchUpInside);
    // Added after the play and record buttons, which share its centre, so that it lies above them.
    addSubview(centerBtn_);
  } else if (student_ && !student_->audioUrl.empty()) {
    playView_ = animatedButton(kPlayFrames, &SpaceDescriptionVoiceView::playSpaceDescriptionVoice);
  }
}

void SpaceDescriptionVoiceView::outspreadOrshrnk() {
  // centerBtn_ exists only along with playView_ and recordView_, so this check also covers the two
  // animations, which use both without checking.
  if (!centerBtn_) return;
  isExpreads_ = !isExpreads_;
  if (isExpreads_) {
    outspreadAnimation();
  } else {
    shrinkAnimation();
  }
}

void SpaceDescriptionVoiceView::outspreadAnimation() {
  const double w = bounds().width();
  const double h = bounds().height();
  // Unhidden at alpha 0 first, so the buttons fade in while they move instead of appearing at once
  // in the centre.
  playView_->setAlpha(0);
  recordView_->setAlpha(0);
  playView_->setHidden(false);
  recordView_->setHidden(false);
  std::weak_ptr<SpaceDescriptionVoiceView> weak = self();
  ui::View::animate(
      kSpreadDuration,
      [this, w, h] {
        // Play goes to the upper right corner and record to the lower right, each 20 points from
        // the edges, which is half of a button's side. In a view of 100 by 75.5 the centres are
        // (80, 20) and (80, 55); floor keeps the derived coordinates whole.
        playView_->setCenter(gfx::Point(std::floor(w - 20), 20));
        recordView_->setCenter(gfx::Point(std::floor(w - 20), std::floor(h - 20)));
        playView_->setAlpha(1);
        recordView_->setAlpha(1);
      },
      [weak](bool) {
        if (auto me = weak.lock())
          me->centerBtn_->setImage(gfx::Image::named("space_audio_sharink"), ui::kControlStateNormal);
      });
}

void SpaceDescriptionVoiceView::shrinkAnimation() {
  std::weak_ptr<SpaceDescriptionVoiceView> weak = self();
  ui::View::animate(
      kSpreadDuration,
      [this] {
        playView_->setCenter(centerPoint_);
        recordView_->setCenter(centerPoint_);
        playView_->setAlpha(0);
        recordView_->setAlpha(0);
      },
      [weak](bool) {
        if (auto me = weak.lock())
          me->centerBtn_->setImage(gfx::Image::named("space_audio_spread"), ui::kControlStateNormal);
      });
}

void SpaceDescriptionVoiceView::setPlayerManager(std::shared_ptr<AudioPlayerManager> player) {
  // The same player again would otherwise be unregistered and registered anew for nothing.
  if (playerManager_ == player) return;
  if (playerManager_) playerManager_->unregisterObserverWithAudioDataSource(this);
  playerManager_ = std::move(player);
  // Registration takes a shared pointer while removal takes the raw one, so this line cannot run
  // in the constructor or destructor.
  if (playerManager_) playerManager_->registerObserverWithAudioDataSource(self());
}

void SpaceDescriptionVoiceView::setupPlayerManager() {
  // A name in recordVoiceName_ calls for the voice player, an empty one for the music player. If
  // the introduction was played first and a clip is then recorded, the music player held here no
  // longer fits and is replaced.
  const bool voice = !recordVoiceName_.empty();
  if (playerManager_) {
    const bool isVoice = dynamic_cast<VoicePlayerManager*>(playerManager_.get()) != nullptr;
    if (isVoice == voice) return;
  }
  if (voice) {
    setPlayerManager(AudioPlayerManager::voicePlayerManager());
  } else {
    setPlayerManager(AudioPlayerManager::musicPlayerManager());
  }
}

void SpaceDescriptionVoiceView::playSpaceDescriptionVoice() {
  if (!playView_) return;
  // The picture flips at the tap, before the player has reacted; playStateChanged later sets it by
  // the player's real state.
  if (playView_->isAnimating()) {
    playView_->stopAnimating();
  } else {
    playView_->startAnimating();
  }
  // Has to come before playerManager_ is used: it is null before the first playback and again
  // after playFinished.
  setupPlayerManager();
  // Pauses only when the player is working for this view. A tap after a pause falls through and
  // hands the URL over again.
  if (playerManager_->isUsingAudioDataSource(*this) && playerManager_->isLoadingOrPlaying()) {
    playerManager_->pausePlaying();
    return;
  }
  std::string url;
  // The local recording wins over the introduction stored with the student.
  if (!recordVoiceName_.empty()) {
    url = net::Url::fileUrl(Recorder::clipPath(recordVoiceName_)).absoluteString();
  } else if (student_ && !student_->audioUrl.empty()) {
    url = ResourceItem::resourceProxyURLWithURI(student_->audioUrl, "", kIntroductionProxyType, "");
  }
  if (url.empty()) return;
  playerManager_->playAudioWithURL(url, self());
}

void SpaceDescriptionVoiceView::recordSpaceDescriptionVoice() {
  if (!recordView_) return;
  if (recordView_->isAnimating()) {
    recordView_->stopAnimating();
  } else {
    recordView_->startAnimating();
  }
  // Created at the first tap and kept, since the next tap must find the same recorder to end the
  // recording.
  if (!recorder_) recorder_ = base::make<Recorder>();
  if (recorder_->isRecording()) {
    // Copied because recordVoiceName_ may change before the callback runs; the callback must deal
    // with the clip that was closed, not with a newer one.
    const std::string name = recordVoiceName_;
    std::weak_ptr<SpaceDescriptionVoiceView> weak = self();
    recorder_->toggleRecording(name, [weak, name] {
      if (auto me = weak.lock()) {
        me->recordingClosed(name);
      } else {
        // With the view gone there is no one left to hand the clip on, so its file is removed.
        base::FileUtil::removeItem(Recorder::clipPath(name));
      }
    });
    return;
  }
  AudioPlayerManager::pauseSharedPlayers();
  // A fresh name for each recording keeps a new clip from overwriting the file of an earlier one.
  recordVoiceName_ = genUUID();
  recorder_->toggleRecording(recordVoiceName_, nullptr);
  // The outcome of the start is read from the recorder's state, directly after the call.
  if (!recorder_->isRecording()) {
    // Nothing can record: no seeming to, and the user hears why.
    recordView_->stopAnimating();
    base::FileUtil::removeItem(Recorder::clipPath(recordVoiceName_));
    ResourceHandler::showToast(recorder_->cannotRecordText(), true);
  }
}

void SpaceDescriptionVoiceView::recordingClosed(const std::string& name) {
  const float seconds = Recorder::redordDuration(name);
  const std::string path = Recorder::clipPath(name);
  // A clip of 0.8 seconds is refused; one of exactly 1.0 passes.
  if (seconds < kShortestClip) {
    ResourceHandler::showToast("录音时间过短！");
    // Nobody will ever get this clip: do not leave it in the voice folder.
    base::FileUtil::removeItem(path);
    // Clears the name only if it still belongs to this clip, so that a newer recording keeps its
    // own. Once it is empty, playback falls back to the student's introduction.
    if (recordVoiceName_ == name) recordVoiceName_.clear();
    return;
  }
  if (auto host = delegate_.lock()) host->passSyncFile(path, kVoiceItemType, HoldToTalk::handedDuration(seconds));
}

void SpaceDescriptionVoiceView::playStateChanged(AudioPlayerManager& player) {
  if (!playView_) return;
  if (player.isPlaying()) {
    // Reports may repeat while sound is playing; an animation already running is left alone.
    if (!playView_->isAnimating()) playView_->startAnimating();
  } else {
    playView_->stopAnimating();
  }
}

void SpaceDescriptionVoiceView::playFinished(AudioPlayerManager& player, bool successfully, float duration) {
  (void)player, (void)successfully, (void)duration;
  // Success and failure end alike: the player is let go, and the next tap obtains another through
  // setupPlayerManager.
  dropPlayer();
  if (playView_) playView_->stopAnimating();
}

void SpaceDescriptionVoiceView::dropPlayer() {
  if (!playerManager_) return;
  // The player is telling its observers in turn: keep it alive until it is done.
  auto keep = playerManager_;
  // Must precede the reset, because the destructor can unregister only from a player that is still
  // held.
  playerManager_->unregisterObserverWithAudioDataSource(this);
  playerManager_.reset();
}
