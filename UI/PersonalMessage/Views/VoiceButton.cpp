/*
 * Shows a play or stop icon that follows the shared voice player, with playFlag_ as the one state
 * the icon is drawn from. The button observes the player while it sits in a window; player
 * callbacks, a new identifier and entry into a window recompute the flag. Each change only asks
 * for layout, and layoutSubviews then picks the image. actionVoice sets the flag itself before it
 * calls the player.
 */
#include "UI/PersonalMessage/Views/VoiceButton.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"

BASE_REGISTER_CLASS(VoiceButton, ui::Button)

namespace {

std::shared_ptr<VoicePlayerManager> voicePlayer() { return AudioPlayerManager::defaultVoicePlayerManager(); }

}  // namespace

VoiceButton::VoiceButton() = default;
VoiceButton::VoiceButton(const gfx::Rect& frame) : ui::Button(frame) {}

// Covers a button destroyed while still registered. It passes the raw pointer because
// shared_from_this cannot yield an owner once destruction has begun.
VoiceButton::~VoiceButton() {
  if (observing_) voicePlayer()->unregisterObserverWithAudioDataSource(this);
}

std::shared_ptr<VoiceButton> VoiceButton::create(const gfx::Rect& frame) { return base::make<VoiceButton>(frame); }

std::shared_ptr<VoiceButton> VoiceButton::self() {
  return std::static_pointer_cast<VoiceButton>(shared_from_this());
}

void VoiceButton::didInit() {
  ui::Button::didInit();
  setBackgroundColor(gfx::Color::clear());
  imageView_ = ui::ImageView::create(gfx::Rect(0, 0, 30, 30));
  imageView_->setImage(gfx::Image::named("ic_message_item_voice_play_n"));
  addSubview(imageView_);
  label_ = ui::Label::create(gfx::Rect(35, -5, 30, 40));
  label_->setFont(gfx::Font::systemFont(12));
  label_->setTextColor(ColorAdditions::hexChangeFloat("616161"));
  label_->setBackgroundColor(gfx::Color::clear());
  addSubview(label_);
}

void VoiceButton::willMoveToWindow(ui::Window* newWindow) {
  ui::Button::willMoveToWindow(newWindow);
  // observing_ keeps registration paired: a move from one window straight to another neither
  // registers twice nor drops the observer.
  if (newWindow && !observing_) {
    voicePlayer()->registerObserverWithAudioDataSource(self());
    observing_ = true;
  } else if (!newWindow && observing_) {
    voicePlayer()->unregisterObserverWithAudioDataSource(this);
    observing_ = false;
  }
}

void VoiceButton::didMoveToWindow() {
  ui::Button::didMoveToWindow();
  reloadData();
}

void VoiceButton::setIdentifier(const std::string& identifier) {
  identifier_ = identifier;
  reloadData();
}

void VoiceButton::reloadData() {
  // Without a window the flag stays as it was; didMoveToWindow calls this again, so an identifier
  // set earlier takes effect on entry.
  if (identifier_.empty() || !window()) return;
  auto player = voicePlayer();
  playFlag_ = player->isUsingAudioDataSource(*this) && player->isPlaying() ? 1 : 0;
  setNeedsLayout();
}

void VoiceButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  imageView_->setImage(gfx::Image::named(playFlag_ ? "ic_message_item_voice_stop_n" : "ic_message_item_voice_play_n"));
}

void VoiceButton::actionVoice(const ContentInfo& item) {
  // With flag 0 the first call sets 1 and plays; the next sets 0 and stops.
  playFlag_ = playFlag_ ? 0 : 1;
  if (playFlag_) {
    voicePlayer()->playAudioWithURL(CampusSingleton::convertNeedPath(item.itemURL), self());
  } else {
    voicePlayer()->stopPlaying();
  }
  setNeedsLayout();
}

void VoiceButton::playVoiceAtPath(const std::string& path) {
  // isStart() is true only while the player call below runs, so code called back from within it
  // can tell.
  isStart_ = true;
  voicePlayer()->playVoiceAtPath(path, self());
  isStart_ = false;
}

void VoiceButton::setDuration(int seconds, const std::string& path) {
  label_->setText(base::format(" %d''", seconds));
  // An empty path skips the conversion and leaves url_ empty, so no cache path is looked up for an
  // empty key.
  const std::string made = path.empty() ? std::string() : CampusSingleton::convertNeedPath(path);
  url_ = made.empty() ? std::string() : net::ImageCache::shared()->cachePathForKey(made);
  playFlag_ = voicePlayer()->isPlayingAudioDataSource(*this) ? 1 : 0;
  setNeedsLayout();
}

void VoiceButton::stopPlayingIfNeeded() {
  auto player = voicePlayer();
  // stopPlaying names no source, so this test keeps the button from stopping another one's clip.
  if (player->isPlayingAudioDataSource(*this)) player->stopPlaying();
}

void VoiceButton::playStateChanged(AudioPlayerManager& player) {
  // Loading counts as well, so the stop icon can appear before any sound.
  playFlag_ = player.isUsingAudioDataSource(*this) && player.isLoadingOrPlaying() ? 1 : 0;
  setNeedsLayout();
}
