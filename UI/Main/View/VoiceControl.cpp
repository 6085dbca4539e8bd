/*
 * Links one clip, known by its URL and identifier, to a shared player by registering as its
 * observer. Setting the URL or identifier, or entering a window, leads to reloadData, which asks
 * the player whether this strip is playing and sets the icon to match. A tap goes through
 * actionPlayOrPause to the player; progress and the end come back through playProgressChanged and
 * playFinished, which first check that the report concerns this strip. A change of player goes
 * through setAudioPlayerManager, which keeps the strip registered with one player at a time.
 */
#include "UI/Main/View/VoiceControl.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/CircularProgressView.h"

BASE_REGISTER_CLASS(VoiceControl, ui::Control)

VoiceControl::VoiceControl() = default;

VoiceControl::VoiceControl(const gfx::Rect& frame) : ui::Control(frame) {}

VoiceControl::~VoiceControl() {
  // Unregisters by raw pointer, because shared_from_this no longer works once destruction has
  // begun.
  if (audioPlayerManager_) audioPlayerManager_->unregisterObserverWithAudioDataSource(this);
}

void VoiceControl::didInit() {
  ui::Control::didInit();
  const double w = frame().size.width;
  audioImage_ = ui::ImageView::create(gfx::Rect(5, 2 + 5, kIconSize, kIconSize));
  audioImage_->setUserInteractionEnabled(true);
  audioImage_->setBackgroundColor(gfx::Color::clear());
  audioImage_->setImage(gfx::Image::named("space_self_audio_play"));
  audioImage_->setHighlightedImage(gfx::Image::named("space_self_audio_play_focus"));
  audioImage_->setAnimationImages({gfx::Image::named("space_self_audio_playing1"),
                                   gfx::Image::named("space_self_audio_playing2"),
                                   gfx::Image::named("space_self_audio_play")});
  audioImage_->setAnimationDuration(1.0);

  progressView_ = CircularProgressView::create(gfx::Rect(0, 0, kIconSize, kIconSize), gfx::Color::white(),
                                               gfx::Color(1.0, 0.5, 0), 3);
  progressView_->setCenter(audioImage_->center());
  addSubview(progressView_);  // under the icon
  addSubview(audioImage_);

  // The title starts 5 after the icon, which ends at 5 + 35 = 40, and leaves 10 free at the right:
  // in a strip 200 wide it runs from 45 to 190.
  titleLabel_ = ui::Label::create(gfx::Rect(45, 2, w - 55, kIconSize));
  titleLabel_->setFont(gfx::Font::systemFont(13.5));
  // Deep enough to read on a sent message's green bubble as on a white slot.
  titleLabel_->setTextColor(gfx::Color::fromWhite(83.0 / 255));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  addSubview(titleLabel_);

  std::weak_ptr<base::Object> weak = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<VoiceControl>(weak.lock())) self->actionPlayOrPause();
      },
      weak);
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  audioImage_->addGestureRecognizer(tap);
}

void VoiceControl::configWithContentInfo(const ContentInfo& info) {
  // Both branches set the player before the URL, because setVoiceURL may run reloadData at once,
  // and that asks the current player whether this strip is playing.
  if (base::hasSuffixIgnoringAsciiCase(info.name, ".mp3")) {
    // A song streams through the local media proxy, which caches what it has fetched.
    setAudioPlayerManager(AudioPlayerManager::defaultMusicPlayerManager());
    setVoiceURL(ResourceItem::resourceProxyURLWithContentInfo(info));
  } else {
    setAudioPlayerManager(AudioPlayerManager::defaultVoicePlayerManager());
    setVoiceURL(CampusSingleton::convertNeedPath(info.itemURL));
  }
}

void VoiceControl::setVoiceURL(const std::string& url) {
  if (voiceURL_ == url) return;
  voiceURL_ = url;
  reloadData();
}

std::string VoiceControl::identifier() const {
  const auto parsed = net::Url::parse(voiceURL_);
  if (parsed && parsed->isFileUrl()) return parsed->filePath();
  return identifier_;
}

void VoiceControl::setIdentifier(const std::string& identifier) {
  if (identifier_ == identifier) return;
  identifier_ = identifier;
  reloadData();
}

const std::shared_ptr<AudioPlayerManager>& VoiceControl::audioPlayerManager() {
  // The first call also registers the strip as an observer, since the default goes through the
  // setter.
  if (!audioPlayerManager_) setAudioPlayerManager(AudioPlayerManager::defaultVoicePlayerManager());
  return audioPlayerManager_;
}

// Leaves the old player before joining the new one, so that only one of them reports to this
// strip; the same player again returns early and is not registered twice. Null leaves the strip
// without a player until audioPlayerManager() next picks the voice player. The strip must already
// be owned by a shared_ptr.
void VoiceControl::setAudioPlayerManager(const std::shared_ptr<AudioPlayerManager>& player) {
  if (audioPlayerManager_ == player) return;
  if (audioPlayerManager_) audioPlayerManager_->unregisterObserverWithAudioDataSource(this);
  audioPlayerManager_ = player;
  if (audioPlayerManager_)
    audioPlayerManager_->registerObserverWithAudioDataSource(std::static_pointer_cast<VoiceControl>(shared_from_this()));
}

void VoiceControl::setAccessoryView(const std::shared_ptr<ui::View>& view) {
  if (accessoryView_ == view) return;
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = view;
  double left = 0;
  if (accessoryView_) {
    const gfx::Size size = frame().size;
    accessoryView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
    // Forces the accessory to the icon's size, whatever its own, 5 from the right edge and centred
    // in height: in a strip 300 by 49 it sits at x 260, y 7, level with the icon.
    accessoryView_->setFrame(gfx::Rect(size.width - 5 - kIconSize, (size.height - kIconSize) / 2, kIconSize, kIconSize));
    addSubview(accessoryView_);
    left = accessoryView_->frame().minX();
  }
  titleLabel_->setFrame(gfx::Rect(45, 2, left - 45 - 5, kIconSize));
}

void VoiceControl::reloadData() {
  // The URL, the identifier and the window may come in any order: calls made before the last of
  // them end here, and the last one does the work.
  if (!window() || voiceURL_.empty() || identifier_.empty()) return;
  auto& player = audioPlayerManager();
  if (player->isPlayingAudioDataSource(*this)) {
    audioImage_->startAnimating();
    progressView_->updateProgressCircle(player->getAmrHasPlayedPersent());
  } else {
    audioImage_->stopAnimating();
  }
}

void VoiceControl::stopPlayingIfNeeded() { audioPlayerManager()->stopPlayingAudioDataSource(*this); }

void VoiceControl::actionPlayOrPause() {
  auto player = audioPlayerManager();
  if (player->isPlayingAudioDataSource(*this)) {
    player->stopPlaying();
    audioImage_->stopAnimating();
    return;
  }
  player->playAudioWithURL(voiceURL_, std::static_pointer_cast<VoiceControl>(shared_from_this()));
  // Animates at once; playStateChanged does nothing, so no report from the player would start it.
  audioImage_->startAnimating();
}

void VoiceControl::stopProgressing() {
  progressView_->updateProgressCircle(0);
  audioImage_->stopAnimating();
}

void VoiceControl::didMoveToWindow() { reloadData(); }

void VoiceControl::playStateChanged(AudioPlayerManager& player) { (void)player; }

void VoiceControl::playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) {
  if (!player.isUsingAudioDataSource(*this)) return;
  TLOG_TRACE("currentTime ： %f, durantion : %f", currentTime, duration);
  // Skips a length of 0, which would divide by zero; 3 s of 12 fill the ring to 0.25.
  if (duration > 0) progressView_->updateProgressCircle(float(currentTime / duration));
}

void VoiceControl::playFinished(AudioPlayerManager& player, bool successfully, float duration) {
  (void)successfully, (void)duration;
  if (!player.isUsingAudioDataSource(*this)) return;
  std::weak_ptr<base::Object> weak = weak_from_this();
  // Whether the report concerns this strip is settled above, at the time of the report; the reset
  // runs in a later turn of the loop, by when the strip may be gone, hence the weak pointer.
  base::MainLoop::current().post([weak] {
    if (auto self = std::static_pointer_cast<VoiceControl>(weak.lock())) self->stopProgressing();
  });
}

std::shared_ptr<VoiceControl> VoiceControl::createRecordedClip(const gfx::Rect& frame, std::weak_ptr<const void> owner,
                                                               std::function<void()> onDelete) {
  auto control = base::make<VoiceControl>(frame);
  control->setBackgroundColor(gfx::Color::white());
  control->layer().setBorderWidth(1);
  control->layer().setBorderColor(gfx::Color::fromRGB255(235, 235, 235));
  control->layer().setCornerRadius(4);
  control->setHidden(true);
  auto del = gfx::Image::named("common_audio_delete");
  // The image's size, or 30 by 30 without one, lasts only until setAccessoryView below resizes the
  // button to kIconSize.
  auto deleteBtn = ui::Button::create(ui::ButtonType::Custom,
                                      gfx::Rect(0, 0, del ? del->size().width : 30, del ? del->size().height : 30));
  deleteBtn->setImage(del, ui::kControlStateNormal);
  deleteBtn->setImage(gfx::Image::named("common_audio_delete_touch"), ui::kControlStateHighlighted);
  deleteBtn->addTarget(owner, [owner, onDelete = std::move(onDelete)](ui::Control&) {
    if (owner.lock() && onDelete) onDelete();
  }, ui::kControlEventTouchUpInside);
  control->setAccessoryView(deleteBtn);
  return control;
}
