/*
 * Shows a placeholder for a song and, once play is pressed, hands the song's address to the
 * player. What displayResource() does depends on displayState_: 0 draws the placeholder, 1 starts
 * the player, and 2 changes nothing, so showing a prepared page again does not restart its song.
 */
#include "UI/Browser/View/AudioPage.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Browser/Model/AudioResource.h"

BASE_REGISTER_CLASS(AudioPage, AVResourcePage)

AudioPage::AudioPage() = default;
AudioPage::~AudioPage() = default;

void AudioPage::addSubviews() {
  addPlayButton();
  layer().setContentsGravity(ui::ContentsGravity::Center);
}

std::shared_ptr<AudioResource> AudioPage::audioResource() const {
  return std::dynamic_pointer_cast<AudioResource>(resource());
}

void AudioPage::displayResource() {
  if (!resource()) return;
  if (displayState_ == 0) {
    layer().setContents(gfx::Image::named("default_music"));
  } else if (displayState_ == 1) {
    if (auto audio = audioResource()) playURL(audio->audioURL());
  }
}

void AudioPage::displayResourceFailure() {
  // When no preparation was running, the overlay gets its own text and is dismissed at once.
  if (!showFailureMark()) {
    progressHUB()->setLabelText("载入缩略图失败!");
    progressHUB()->hide(true);
  }
}

void AudioPage::startDownload() {
  if (auto audio = audioResource()) audio->loadAudioAndNotify();
}

void AudioPage::keepError(const net::NetError& error) {
  if (auto audio = audioResource()) audio->setError(error);
}

void AudioPage::didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {
  // Leaving the page sets the state back to 0, so a preparation that finishes late is dropped here
  // and does not start playing unseen.
  if (displayState_ != 1) return;
  progressHUB()->hide(true);
  startPrepared(avplayer);
}

void AudioPage::prepareForReuse() {
  VXResourcePage::prepareForReuse();
  // Playing or preparing hides the button, so a reused page has to bring it back.
  playBtn_->setHidden(false);
  displayState_ = 0;
}
