/*
 * Runs the picked song through three states, with changviewByStatus as the switch that decides
 * which of the buttons shows and what the label says. Taps lead to play and stopPlay, which talk
 * to the music player shared across the app and then change the state. The view registers with
 * that player as a data source, so progress reports come back to it and overwrite the label. Path
 * and length come from outside and must be set before state 1 is shown.
 */
#include "UI/SingerCompetition/Views/SingerCircleMusicView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"

BASE_REGISTER_CLASS(SingerCircleMusicView, ui::View)

namespace {

std::shared_ptr<MusicPlayerManager> circleMusicPlayer() { return AudioPlayerManager::defaultMusicPlayerManager(); }

std::shared_ptr<ui::Button> circleMusicButton(const gfx::Rect& frame, const char* image) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundImage(gfx::Image::named(image), ui::kControlStateNormal);
  button->setBackgroundColor(gfx::Color::clear());
  return button;
}

}  // namespace

SingerCircleMusicView::SingerCircleMusicView() = default;
SingerCircleMusicView::SingerCircleMusicView(const gfx::Rect& frame) : ui::View(frame) {}

// An object being destroyed can no longer hand out a shared pointer to itself, so the plain this
// goes to the player here, where didInit could pass self().
SingerCircleMusicView::~SingerCircleMusicView() {
  auto player = circleMusicPlayer();
  player->stopPlaying();
  player->unregisterObserverWithAudioDataSource(this);
}

std::shared_ptr<SingerCircleMusicView> SingerCircleMusicView::create(const gfx::Rect& frame) {
  return base::make<SingerCircleMusicView>(frame);
}

std::shared_ptr<SingerCircleMusicView> SingerCircleMusicView::self() {
  return std::static_pointer_cast<SingerCircleMusicView>(shared_from_this());
}

// self() needs a shared owner already in place, which no constructor has, so the building waits
// until here.
void SingerCircleMusicView::didInit() {
  ui::View::didInit();
  std::weak_ptr<SingerCircleMusicView> weak = self();
  const double w = bounds().width();
  const double h = bounds().height();

  auto background = ui::ImageView::create(bounds());
  background->setImage(gfx::Image::named("singer_circle_recordbg"));
  background->setUserInteractionEnabled(true);
  addSubview(background);

  // Play and stop share this frame, so swapping them leaves the control where the finger is. In a
  // 150 by 150 panel it starts at (55, 35).
  const gfx::Rect playFrame((w - 50) / 2 + 5, (h - 70) / 2 - 5, 45, 70);
  playBtn_ = circleMusicButton(playFrame, "singer_circle_playe");
  playBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->play();
  }, ui::kControlEventTouchUpInside);
  addSubview(playBtn_);
  stopBtn_ = circleMusicButton(playFrame, "singer_upload_stop");
  stopBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->stopPlay();
  }, ui::kControlEventTouchUpInside);
  addSubview(stopBtn_);
  selectMusicBtn_ = circleMusicButton(gfx::Rect((w - 50) / 2, (h - 70) / 2 - 8, 53, 70), "singer_upload_music_select");
  selectMusicBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->selectMusic();
  }, ui::kControlEventTouchUpInside);
  addSubview(selectMusicBtn_);

  // Hangs on the pick button's lower edge: in a 150 by 150 panel that is 32 + 70 = 102, so the
  // label starts at 105.
  timerLB_ = ui::Label::create(gfx::Rect(0, selectMusicBtn_->frame().maxY() + 3, w, 15));
  timerLB_->setFont(gfx::Font::systemFont(12));
  timerLB_->setTextAlignment(gfx::TextAlignment::Center);
  timerLB_->setBackgroundColor(gfx::Color::clear());
  timerLB_->setTextColor(gfx::Color::fromRGB255(99, 233, 230));
  addSubview(timerLB_);

  duration = 0;
  circleMusicPlayer()->registerObserverWithAudioDataSource(self());
  // Comes last because it touches all three buttons and the label.
  changviewByStatus(kNothingPicked);
}

// Playing sets no text: the length stays on the label until the first progress report replaces it.
// A duration of 95 reads "95s".
void SingerCircleMusicView::changviewByStatus(int state) {
  state_ = state;
  selectMusicBtn_->setHidden(state != kNothingPicked);
  playBtn_->setHidden(state != kSongReady);
  stopBtn_->setHidden(state != kPlaying);
  if (state == kNothingPicked) timerLB_->setText(kPickText);
  if (state == kSongReady) timerLB_->setText(base::format("%ds", duration));
}

void SingerCircleMusicView::selectMusic() {
  if (openMusicLibrary_) openMusicLibrary_();
}

void SingerCircleMusicView::play() {
  circleMusicPlayer()->playAudioWithURL(CampusSingleton::convertNeedPath(filePath_), self());
  changviewByStatus(kPlaying);
}

// The player may be busy with another source's audio, so it is stopped only when this view is its
// source. The state goes back to ready either way, which also restores the length on the label.
void SingerCircleMusicView::stopPlay() {
  auto player = circleMusicPlayer();
  if (player->isUsingAudioDataSource(*this) && player->isLoadingOrPlaying()) player->stopPlaying();
  changviewByStatus(kSongReady);
}

// The parameter hides the member of the same name, which keeps its whole seconds for the ready
// state. 12.34 of 95 reads "12.3/95.0".
void SingerCircleMusicView::playProgressChanged(AudioPlayerManager&, double duration, double currentTime) {
  timerLB_->setText(base::format("%0.1f/%0.1f", currentTime, duration));
}

void SingerCircleMusicView::playProgressChanged(AudioPlayerManager& player, double duration, double currentTime,
                                                double) {
  playProgressChanged(player, duration, currentTime);
}
