/*
 * Puts a title and a seek slider on the play button's bar and connects them to the shared music
 * player. The view registers as an observer when it enters a window and unregisters when it
 * leaves. Commands go out through actionPlayOrPause() and the slider actions; state comes back
 * through playStateChanged() and playProgressChanged(). Since the player is shared, both callbacks
 * first check that it is using this view as its source.
 */
#include "UI/Common/Views/MusicPreviewControl.h"

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/TabrinBufferingSlider.h"

BASE_REGISTER_CLASS(MusicPreviewControl, AudioPreviewView)

namespace {
std::shared_ptr<MusicPlayerManager> player() { return AudioPlayerManager::defaultMusicPlayerManager(); }
}  // namespace

MusicPreviewControl::MusicPreviewControl() = default;

MusicPreviewControl::MusicPreviewControl(const gfx::Rect& frame) : AudioPreviewView(frame) {}

// Covers a view destroyed while still registered; after a normal exit from the window registered_
// is already false.
MusicPreviewControl::~MusicPreviewControl() {
  if (registered_) player()->unregisterObserverWithAudioDataSource(this);
}

void MusicPreviewControl::didInit() {
  AudioPreviewView::didInit();
  if (auto bg = gfx::Image::named("singer_detail_music_control_bg"))
    setImage(bg->resizable(gfx::EdgeInsets(7, 3, 7, 3), gfx::ImageResizingMode::Stretch));
  titleLabel_ = ui::Label::create();
  titleLabel_->setFont(gfx::Font::systemFont(12));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setTextColor(gfx::Color::fromRGB255(107, 107, 107));
  contentView()->addSubview(titleLabel_);
  progressView_ = base::make<TabrinBufferingSlider>();
  progressView_->setMarginX(0);
  progressView_->setDelegate(std::static_pointer_cast<MusicPreviewControl>(shared_from_this()));
  // The slider takes no input until the first progress report has given it a real range.
  progressView_->setEnabled(false);
  contentView()->addSubview(progressView_);
  setPlaying(false);
}

void MusicPreviewControl::setName(const std::string& name) {
  name_ = name;
  // Only the label loses the extension: "song.mp3" shows as "song", while name_ keeps the full
  // text for the play notification.
  titleLabel_->setText(base::stringByDeletingPathExtension(name));
}

void MusicPreviewControl::setMusicURL(const std::string& url) {
  if (musicURL_ == url) return;
  musicURL_ = url;
  reloadData();
}

void MusicPreviewControl::setIdentifier(const std::string& identifier) {
  if (identifier_ == identifier) return;
  identifier_ = identifier;
  reloadData();
}

void MusicPreviewControl::reloadData() {
  // Without a URL, an identifier and a window the button is left as it is. The setters may
  // therefore run in either order before the view is shown, as didMoveToWindow() calls this again.
  if (musicURL_.empty() || !window() || identifier_.empty()) return;
  auto music = player();
  // Both tests are needed: the player may be busy with another view's song, or hold this one
  // paused.
  setPlaying(music->isUsingAudioDataSource(*this) && music->isPlaying());
}

void MusicPreviewControl::stopPlayingIfNeeded() { player()->stopPlayingAudioDataSource(*this); }

std::shared_ptr<gfx::Image> MusicPreviewControl::imageForPlaying() const { return gfx::Image::named("common_audio_stop"); }

std::shared_ptr<gfx::Image> MusicPreviewControl::imageForStopping() const {
  return gfx::Image::named("common_music_btn_play");
}

void MusicPreviewControl::actionPlayOrPause() {
  auto music = player();
  // Pauses only if this view's own song is playing. If another song is, the code falls through and
  // starts this one.
  if (music->isPlayingAudioDataSource(*this)) {
    music->pausePlaying();
    return;
  }
  auto info = base::Value::dictionary();
  info.set("name", base::Value(name_));
  // Empty fields are left out of the dictionary, so listeners must expect "identifier" and "url"
  // to be absent.
  if (!identifier_.empty()) info.set("identifier", base::Value(identifier_));
  if (!musicURL_.empty()) info.set("url", base::Value(musicURL_));
  info.set("disable_loop", base::Value(true));
  // The notification is posted before the player is asked to start.
  base::NotificationCenter::defaultCenter().post(AudioPlayerManager::kPlayMusicNotification, shared_from_this(), info);
  music->playAudioWithURL(musicURL_, std::static_pointer_cast<MusicPreviewControl>(shared_from_this()));
}

void MusicPreviewControl::layoutSubviews() {
  AudioPreviewView::layoutSubviews();
  const double c = contentView()->bounds().size.width;
  titleLabel_->setFrame(gfx::Rect(0, 5, c, 15));
  progressView_->setFrame(gfx::Rect(0, 20, c, 10));
}

void MusicPreviewControl::didMoveToWindow() {
  auto music = player();
  if (window()) {
    music->registerObserverWithAudioDataSource(std::static_pointer_cast<MusicPreviewControl>(shared_from_this()));
    registered_ = true;
  } else {
    music->unregisterObserverWithAudioDataSource(this);
    registered_ = false;
  }
  // Comes after registration and picks up a state that changed while the view was out of a window.
  // On leaving, reloadData() returns at its window check.
  reloadData();
}

void MusicPreviewControl::playStateChanged(AudioPlayerManager& manager) {
  if (manager.isUsingAudioDataSource(*this)) setPlaying(manager.isPlaying());
}

void MusicPreviewControl::playProgressChanged(AudioPlayerManager& manager, double duration, double currentTime,
                                              double bufferedTime) {
  if (!manager.isUsingAudioDataSource(*this)) return;
  // The maximum goes in before the value, so the position is set against this song's duration and
  // not the previous range.
  progressView_->setMaximumValue(float(duration));
  progressView_->setValue(float(currentTime));
  progressView_->setBufferedValue(float(bufferedTime));
  progressView_->setEnabled(true);
}

// A drag is forwarded in three steps, prepare, change and commit, each naming this view as the
// source.
void MusicPreviewControl::actionBeginChangingProgress() { player()->prepareChangingProgressWithAudioDataSource(*this); }

void MusicPreviewControl::actionChangeProgress() { player()->changeProgress(progressView_->value(), *this); }

void MusicPreviewControl::actionEndChangingProgress() { player()->commitChangingProgressWithAudioDataSource(*this); }
