/*
 * Shows one song file and lets the user play or pause it through an AudioPlayerManager that other
 * sources may be using too. The control is both the view and the player's data source, identified
 * by its path: a tap goes to the player, and the picture on the button follows what the player
 * reports back. Registration with the player is tied to being in a window, and whichever way the
 * player is swapped or the view goes away, the old registration is taken back.
 */
#include "UI/Main/View/MusicControl.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/Url.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"

BASE_REGISTER_CLASS(MusicControl, ui::View)

MusicControl::MusicControl() = default;
MusicControl::MusicControl(const gfx::Rect& frame) : ui::View(frame) {}

// Unregisters by raw pointer, since shared_from_this() no longer works in a destructor.
MusicControl::~MusicControl() {
  if (audioPlayerManager_) audioPlayerManager_->unregisterObserverWithAudioDataSource(this);
}

std::shared_ptr<MusicControl> MusicControl::create(const gfx::Rect& frame) { return base::make<MusicControl>(frame); }

// Needs a shared_ptr owner already in place for shared_from_this(). The button's handler holds the
// control weakly, because the control owns the button and a strong capture would keep both alive
// for good.
void MusicControl::didInit() {
  ui::View::didInit();
  const double w = frame().size.width;
  std::weak_ptr<MusicControl> weak = std::static_pointer_cast<MusicControl>(shared_from_this());

  playBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(5, 2, 35, 35));
  playBtn_->setBackgroundColor(gfx::Color::clear());
  playBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->actionPlayOrPause();
  }, ui::kControlEventTouchUpInside);
  addSubview(playBtn_);

  deleteBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 5 - 35, 2, 35, 35));
  deleteBtn_->setImage(gfx::Image::named("common_audio_delete"), ui::kControlStateNormal);
  deleteBtn_->setImage(gfx::Image::named("common_audio_delete_touch"), ui::kControlStateHighlighted);
  addSubview(deleteBtn_);

  // The title fills the space between the buttons with 5 points to each side: at width 320 the
  // delete button starts at 280, so the title runs from 45 to 275.
  titleLabel_ = ui::Label::create(gfx::Rect(45, 2, deleteBtn_->frame().minX() - 45 - 5, 35));
  titleLabel_->setFont(gfx::Font::systemFont(13.5));
  titleLabel_->setTextColor(gfx::Color::black());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  addSubview(titleLabel_);

  setPlaying(false);
}

void MusicControl::setMusicPath(const std::string& path) {
  if (path == musicPath_) return;
  musicPath_ = path;
  reloadData();
}

// Fetches the shared player at first use, and registers at once if the control is already on
// screen, since no window change would come to do it.
const std::shared_ptr<AudioPlayerManager>& MusicControl::audioPlayerManager() {
  if (!audioPlayerManager_) {
    audioPlayerManager_ = AudioPlayerManager::defaultVoicePlayerManager();
    if (window()) audioPlayerManager_->registerObserverWithAudioDataSource(
        std::static_pointer_cast<MusicControl>(shared_from_this()));
  }
  return audioPlayerManager_;
}

// Null is accepted: the next audioPlayerManager() call then falls back to the shared player.
void MusicControl::setAudioPlayerManager(std::shared_ptr<AudioPlayerManager> player) {
  if (player == audioPlayerManager_) return;
  // The old player no longer reports here; the new one does while the control is on screen.
  if (audioPlayerManager_) audioPlayerManager_->unregisterObserverWithAudioDataSource(this);
  audioPlayerManager_ = std::move(player);
  if (audioPlayerManager_ && window()) {
    audioPlayerManager_->registerObserverWithAudioDataSource(std::static_pointer_cast<MusicControl>(shared_from_this()));
  }
}

void MusicControl::willMoveToWindow(ui::Window* newWindow) {
  ui::View::willMoveToWindow(newWindow);
  if (!newWindow) {
    // The field is read, not the getter, so that leaving a window never fetches a player just to
    // unregister from it.
    if (audioPlayerManager_) audioPlayerManager_->unregisterObserverWithAudioDataSource(this);
    return;
  }
  // Registers explicitly, so it does not matter whether window() already returns the new window
  // inside the getter.
  audioPlayerManager()->registerObserverWithAudioDataSource(std::static_pointer_cast<MusicControl>(shared_from_this()));
}

void MusicControl::didMoveToWindow() {
  ui::View::didMoveToWindow();
  // A path set while off screen was stored but not shown, as reloadData() does nothing without a
  // window; it is shown here.
  reloadData();
}

void MusicControl::reloadData() {
  if (musicPath_.empty() || !window()) return;
  titleLabel_->setText(base::lastPathComponent(musicPath_));
  auto& player = audioPlayerManager();
  // Playing alone is not enough: the player may be busy with another source's sound.
  setPlaying(player->isUsingAudioDataSource(*this) && player->isPlaying());
}

// Changes the pictures only and never touches the player; the highlighted picture must change too,
// or a press would show the wrong action.
void MusicControl::setPlaying(bool playing) {
  playBtn_->setImage(gfx::Image::named(playing ? "common_audio_stop" : "common_music_btn_play"),
                     ui::kControlStateNormal);
  playBtn_->setImage(gfx::Image::named(playing ? "common_audio_stop_touch" : "common_music_btn_play_touch"),
                     ui::kControlStateHighlighted);
}

void MusicControl::playStateChanged(AudioPlayerManager& player) {
  if (player.isUsingAudioDataSource(*this)) setPlaying(player.isPlaying());
}

void MusicControl::actionPlayOrPause() {
  // A copy of the pointer keeps this player alive through the call, even if a report makes someone
  // replace it.
  auto player = audioPlayerManager();
  if (player->isPlayingAudioDataSource(*this)) {
    player->pausePlaying();
  } else if (!musicPath_.empty()) {
    // A paused song takes this way as well; whether it resumes or starts over is up to the player.
    player->playAudioWithURL(net::Url::fileUrl(musicPath_).absoluteString(),
                             std::static_pointer_cast<MusicControl>(shared_from_this()));
  }
}
