#include "UI/Browser/View/AudioPage.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/Url.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/Model/AudioResource.h"
#include "UI/Browser/View/VXAVCaptionView.h"

BASE_REGISTER_CLASS(AudioPage, VXResourcePage)

namespace {
constexpr const char* kLoadFailedText = "载入失败!";
}  // namespace

AudioPage::AudioPage() = default;

AudioPage::~AudioPage() {
  if (avplayer_) avplayer_->setDelegate({});
  avplayer_.reset();
  playBtn_.reset();
}

void AudioPage::didInit() {
  VXResourcePage::didInit();
  avplayer_ = base::make<VXAVPlayer>();
}

std::string AudioPage::percentText(float progress) {
  return base::format("%d%%", static_cast<int>(std::round(progress * 100)));
}

void AudioPage::addSubviews() {
  playBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kPlayButtonSize, kPlayButtonSize));
  playBtn_->setImage(gfx::Image::named("video_mark"), ui::kControlStateNormal);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  playBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<AudioPage>(weakSelf.lock())) self->actionPlay();
      },
      ui::kControlEventTouchUpInside);
  addSubview(playBtn_);
  layer().setContentsGravity(ui::ContentsGravity::Center);
}

void AudioPage::layoutSubviews() {
  VXResourcePage::layoutSubviews();
  const gfx::Rect b = bounds();
  playBtn_->setCenter(gfx::Point(std::floor(b.width() / 2), std::floor(b.height() / 2)));
}

void AudioPage::setCaptionView(std::shared_ptr<VXCaptionView> captionView) {
  VXResourcePage::setCaptionView(std::move(captionView));
  if (auto caption = avCaptionView()) {
    caption->setDelegate(std::dynamic_pointer_cast<VXAVCaptionViewDelegate>(shared_from_this()));
    caption->reset();
    caption->setUIEnabled(false);
  }
}

std::shared_ptr<VXAVCaptionView> AudioPage::avCaptionView() const {
  return std::dynamic_pointer_cast<VXAVCaptionView>(captionView());
}

std::shared_ptr<AudioResource> AudioPage::audioResource() const {
  return std::dynamic_pointer_cast<AudioResource>(resource());
}

void AudioPage::displayResource() {
  if (!resource()) return;
  switch (displayState_) {
    case 0:
      layer().setContents(gfx::Image::named("default_music"));
      break;
    case 1: {
      auto audio = audioResource();
      if (!audio || !avplayer_) break;
      const std::string text = audio->audioURL();
      auto url = net::Url::parse(text);
      if (text.empty() || !url) break;
      avplayer_->setDelegate(std::dynamic_pointer_cast<VXAVPlayerDelegate>(shared_from_this()));
      // A new object each time, so the player prepares again even for the same address.
      avplayer_->setURL(std::make_shared<const net::Url>(*url));
      break;
    }
    default:
      break;
  }
}

void AudioPage::displayResourceFailure() {
  progressHUB()->setCustomView(ui::ImageView::create(gfx::Image::named("tip_operate_fail")));
  progressHUB()->setMode(ui::ProgressHUD::Mode::CustomView);
  progressHUB()->setDetailsLabelText({});
  if (displayState_ == 1) {
    progressHUB()->setLabelText(failureReason_.empty() ? kLoadFailedText : failureReason_);
  } else {
    progressHUB()->setLabelText("载入缩略图失败!");
    progressHUB()->hide(true);
  }
}

void AudioPage::displayLoadingProgress(float progress) {
  progressHUB()->setLabelText("正在载入...");
  progressHUB()->setDetailsLabelText(percentText(progress));
}

void AudioPage::showPreparingOverlay() {
  // A failure shown before must not stand for the new attempt.
  failureReason_.clear();
  progressHUB()->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB()->setLabelText({});
  progressHUB()->setDetailsLabelText({});
  progressHUB()->show(true);
}

void AudioPage::actionPlay() {
  auto browser = resourceBrowser();
  if (avplayer_ && displayState_ == 2) {
    avplayer_->play();
  } else {
    showPreparingOverlay();
    playBtn_->setHidden(true);
    displayState_ = 1;
    displayResource();
  }
  if (browser) browser->hideControlsAfterDelay();
}

void AudioPage::actionPlayAfterLoaded() {
  showPreparingOverlay();
  playBtn_->setHidden(true);
  displayState_ = 1;
  if (auto audio = audioResource()) audio->loadAudioAndNotify();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AudioPage::actionPause() {
  if (avplayer_) avplayer_->pause();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AudioPage::actionBeginChangingProgress() {
  if (auto browser = resourceBrowser()) browser->cancelControlHiding();
  if (avplayer_) avplayer_->prepareChangingProgress();
}

void AudioPage::actionChangeProgress(float seconds) {
  if (avplayer_) avplayer_->changeProgress(seconds);
}

void AudioPage::actionEndChangingProgress() {
  if (avplayer_) avplayer_->commitChangingProgress();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AudioPage::failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) {
  (void)avplayer;
  failureReason_ = error.localizedFailureReason;
  if (auto audio = audioResource()) audio->setError(net::NetError{error.domain, error.code, error.localizedDescription});
  TLOG_ERROR("avplayer error : %@", error.localizedDescription + (failureReason_.empty() ? "" : " (" + failureReason_ + ")"));
  displayResourceFailure();
}

void AudioPage::didFinishPlaying(VXAVPlayer& avplayer) {
  (void)avplayer;
  TLOG_DEBUG("didFinishPlaying");
}

void AudioPage::hasPlayed(VXAVPlayer& avplayer, double played, double buffered) {
  (void)avplayer;
  if (auto caption = avCaptionView()) caption->setProgress(static_cast<float>(played), static_cast<float>(buffered));
}

void AudioPage::didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {
  if (displayState_ != 1) return;
  progressHUB()->hide(true);
  if (auto caption = avCaptionView()) {
    caption->setUIEnabled(true);
    caption->setMaxProgress(static_cast<float>(avplayer.duration()));
  }
  displayState_ = 2;
  avplayer.play();
}

void AudioPage::didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) {
  auto caption = avCaptionView();
  auto browser = resourceBrowser();
  if (avplayer.isPlaying()) {
    if (caption) caption->showStopButton();
    playBtn_->setHidden(true);
    if (browser) browser->lockPages(true);
  } else {
    if (caption) caption->showPlayButton();
    playBtn_->setHidden(false);
    if (browser) browser->lockPages(false);
  }
}

void AudioPage::willSwitchPage() {
  VXResourcePage::willSwitchPage();
  if (!avplayer_) return;
  if (displayState_ == 2) {
    avplayer_->pause();
  } else if (displayState_ == 1) {
    // Preparing (or downloading) for a page the user leaves: nothing may start playing
    // unseen, so the player stops and the page is ready to be played again.
    avplayer_->stop();
    progressHUB()->hide(true);
    playBtn_->setHidden(false);
    displayState_ = 0;
  }
}

void AudioPage::prepareForReuse() {
  VXResourcePage::prepareForReuse();
  playBtn_->setHidden(false);
  displayState_ = 0;
}
