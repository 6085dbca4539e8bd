/*
 * Connects one music button to the shared player: a tap starts or pauses the song, and the
 * player's callbacks drive the icon and the ring. The player may be working for another source, so
 * each callback first checks that this view is the current one and otherwise leaves the view
 * alone. didInit registers the view as an observer and the destructor takes it off again.
 */
#include "UI/Common/Views/SpaceMusicePlayerView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/SpaceMusicePlayerViewDataSource.h"

BASE_REGISTER_CLASS(SpaceMusicePlayerView, ui::ImageView)

namespace {
std::shared_ptr<MusicPlayerManager> player() { return AudioPlayerManager::defaultMusicPlayerManager(); }
}  // namespace

SpaceMusicePlayerView::SpaceMusicePlayerView() = default;

SpaceMusicePlayerView::SpaceMusicePlayerView(const gfx::Rect& frame) : ui::ImageView(frame) {}

// Passes the raw pointer because shared_from_this() no longer works once destruction has begun.
SpaceMusicePlayerView::~SpaceMusicePlayerView() { player()->unregisterObserverWithAudioDataSource(this); }

void SpaceMusicePlayerView::didInit() {
  ui::ImageView::didInit();
  setImage(gfx::Image::named("space_self_audio_play"));
  setHighlightedImage(gfx::Image::named("space_self_audio_play_focus"));
  // The last frame is the resting icon itself.
  setAnimationImages({gfx::Image::named("space_self_audio_playing1"), gfx::Image::named("space_self_audio_playing2"),
                      gfx::Image::named("space_self_audio_play")});
  setAnimationDuration(1.0);
  setUserInteractionEnabled(true);
  progressView_ = CircularProgressView::create(bounds(), gfx::Color::clear(), gfx::Color(1.0, 0.5, 0), 4);
  progressView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  progressView_->setUserInteractionEnabled(false);
  addSubview(progressView_);
  std::weak_ptr<base::Object> weak = weak_from_this();
  addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<SpaceMusicePlayerView>(weak.lock())) self->tapSelf();
      },
      weak));
  player()->registerObserverWithAudioDataSource(std::static_pointer_cast<SpaceMusicePlayerView>(shared_from_this()));
}

// Changes the icon only; starting and stopping the sound is up to the callers.
void SpaceMusicePlayerView::setPlaying(bool playing) {
  if (playing)
    startAnimating();
  else
    stopAnimating();
}

void SpaceMusicePlayerView::updateProgress(float progress) {
  progress_ = progress;
  setNeedsDisplay();
}

// Pauses only if the player is loading or playing for this view. If it is busy with another
// source, the tap goes on to start this view's song; without a data source or URL nothing happens.
void SpaceMusicePlayerView::tapSelf() {
  auto music = player();
  if (music->isUsingAudioDataSource(*this) && music->isLoadingOrPlaying()) {
    music->pausePlaying();
    setPlaying(false);
    return;
  }
  auto source = dataSource_.lock();
  const std::string url = source ? source->musicURL(*this) : std::string();
  if (url.empty()) return;
  music->playAudioWithURL(url, std::static_pointer_cast<SpaceMusicePlayerView>(shared_from_this()));
  setPlaying(true);
}

void SpaceMusicePlayerView::actionStop() {
  auto music = player();
  if (!music->isUsingAudioDataSource(*this)) return;
  music->stopPlayingAudioDataSource(*this);
  setPlaying(false);
}

void SpaceMusicePlayerView::playStateChanged(AudioPlayerManager& manager) {
  if (manager.isUsingAudioDataSource(*this)) setPlaying(manager.isLoadingOrPlaying());
}

void SpaceMusicePlayerView::playProgressChanged(AudioPlayerManager& manager, double duration, double currentTime) {
  // A duration of zero or less is dropped before it can become a divisor.
  if (!manager.isUsingAudioDataSource(*this) || duration <= 0) return;
  // At 60 s of a 240 s song this gives 60 / 720, about 0.083; at the end it reaches one third.
  progressView_->updateProgressCircle(currentTime / (3 * duration));
}

void SpaceMusicePlayerView::playFinished(AudioPlayerManager& manager, bool successfully, float duration) {
  (void)successfully, (void)duration;
  if (!manager.isUsingAudioDataSource(*this)) return;
  progressView_->updateProgressCircle(0);
  updateProgress(0);
}
