#include "UI/Browser/View/VideoPage.h"

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/Url.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/Model/VideoResource.h"
#include "UI/Browser/View/AudioPage.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Browser/View/VXAVCaptionView.h"
#include "UI/Common/Audio/AudioPlayerManager.h"

BASE_REGISTER_CLASS(VideoPage, VXResourcePage)

namespace {
constexpr const char* kLoadFailedText = "载入失败!";
}  // namespace

VideoPage::VideoPage() = default;

VideoPage::~VideoPage() {
  if (avplayer_) avplayer_->setDelegate({});
  avplayer_.reset();
  playBtn_.reset();
  playbackView_.reset();
}

void VideoPage::didInit() {
  VXResourcePage::didInit();
  avplayer_ = base::make<VXAVPlayer>();
}

void VideoPage::addSubviews() {
  playbackView_ = base::make<PrivPlaybackView>(bounds());
  playbackView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  playbackView_->setUserInteractionEnabled(false);
  playbackView_->setBackgroundColor(gfx::Color::clear());
  addSubview(playbackView_);
  playBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kPlayButtonSize, kPlayButtonSize));
  playBtn_->setImage(gfx::Image::named("video_mark"), ui::kControlStateNormal);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  playBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<VideoPage>(weakSelf.lock())) self->actionPlay();
      },
      ui::kControlEventTouchUpInside);
  playBtn_->setHidden(true);
  addSubview(playBtn_);
}

void VideoPage::layoutSubviews() {
  VXResourcePage::layoutSubviews();
  const gfx::Rect b = bounds();
  playBtn_->setCenter(gfx::Point(std::floor(b.width() / 2), std::floor(b.height() / 2)));
}

void VideoPage::setCaptionView(std::shared_ptr<VXCaptionView> captionView) {
  VXResourcePage::setCaptionView(std::move(captionView));
  if (auto caption = avCaptionView()) {
    caption->setDelegate(std::dynamic_pointer_cast<VXAVCaptionViewDelegate>(shared_from_this()));
    caption->reset();
    caption->setUIEnabled(false);
  }
}

std::shared_ptr<VXAVCaptionView> VideoPage::avCaptionView() const {
  return std::dynamic_pointer_cast<VXAVCaptionView>(captionView());
}

std::shared_ptr<VideoResource> VideoPage::videoResource() const {
  return std::dynamic_pointer_cast<VideoResource>(resource());
}

void VideoPage::displayResource() {
  if (!resource()) return;
  switch (displayState_) {
    case 0: {
      auto browser = resourceBrowser();
      auto cover = browser ? browser->contentForResource(resource()) : resource()->content();
      if (cover) {
        progressHUB()->hide(true);
        playBtn_->setHidden(false);
        layer().setContentsGravity(ui::ContentsGravity::ResizeAspect);
        layer().setContents(cover);
        displayState_ = 1;
      } else {
        progressHUB()->show(true);
        playBtn_->setHidden(true);
        layer().setContentsGravity(ui::ContentsGravity::Center);
        layer().setContents(gfx::Image::named("load_video_default"));
      }
      break;
    }
    case 2: {
      // The video takes the sound: the app-wide music pauses, a voice clip stops.
      AudioPlayerManager::pauseSharedPlayers();
      auto video = videoResource();
      if (!video || !avplayer_) break;
      const std::string text = video->videoURL();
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

void VideoPage::displayResourceFailure() {
  progressHUB()->setCustomView(ui::ImageView::create(gfx::Image::named("tip_operate_fail")));
  progressHUB()->setMode(ui::ProgressHUD::Mode::CustomView);
  progressHUB()->setDetailsLabelText({});
  if (displayState_ == 2) {
    progressHUB()->setLabelText(failureReason_.empty() ? kLoadFailedText : failureReason_);
  } else {
    progressHUB()->hide(true);
    playBtn_->setHidden(false);
    playbackView_->layer().setContentsGravity(ui::ContentsGravity::Center);
    playbackView_->layer().setContents(gfx::Image::named("load_video_default"));
  }
}

void VideoPage::displayLoadingProgress(float progress) {
  progressHUB()->setLabelText("正在载入...");
  progressHUB()->setDetailsLabelText(AudioPage::percentText(progress));
}

void VideoPage::showPreparingOverlay() {
  // A failure shown before must not stand for the new attempt.
  failureReason_.clear();
  progressHUB()->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB()->setLabelText({});
  progressHUB()->setDetailsLabelText({});
  progressHUB()->show(true);
}

void VideoPage::actionPlay() {
  auto browser = resourceBrowser();
  if (avplayer_ && displayState_ == 3) {
    avplayer_->play();
  } else {
    showPreparingOverlay();
    playBtn_->setHidden(true);
    displayState_ = 2;
    displayResource();
  }
  if (browser) browser->hideControlsAfterDelay();
}

void VideoPage::actionPlayAfterLoaded() {
  showPreparingOverlay();
  playBtn_->setHidden(true);
  displayState_ = 2;
  if (auto video = videoResource()) video->loadVideoAndNotify();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void VideoPage::actionPause() {
  if (avplayer_) avplayer_->pause();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void VideoPage::actionBeginChangingProgress() {
  if (auto browser = resourceBrowser()) browser->cancelControlHiding();
  if (avplayer_) avplayer_->prepareChangingProgress();
}

void VideoPage::actionChangeProgress(float seconds) {
  if (avplayer_) avplayer_->changeProgress(seconds);
}

void VideoPage::actionEndChangingProgress() {
  if (avplayer_) avplayer_->commitChangingProgress();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void VideoPage::failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) {
  (void)avplayer;
  failureReason_ = error.localizedFailureReason;
  if (auto video = videoResource()) video->setError(net::NetError{error.domain, error.code, error.localizedDescription});
  TLOG_ERROR("avplayer error : %@", error.localizedDescription + (failureReason_.empty() ? "" : " (" + failureReason_ + ")"));
  displayResourceFailure();
}

void VideoPage::didFinishPlaying(VXAVPlayer& avplayer) {
  (void)avplayer;
  TLOG_DEBUG("didFinishPlaying");
}

void VideoPage::hasPlayed(VXAVPlayer& avplayer, double played, double buffered) {
  (void)avplayer;
  if (auto caption = avCaptionView()) caption->setProgress(static_cast<float>(played), static_cast<float>(buffered));
}

void VideoPage::didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {
  if (displayState_ != 2) return;
  progressHUB()->hide(true);
  playbackView_->layer().setContents(nullptr);
  playbackView_->setPlayer(avplayer.player());
  playbackView_->setVideoFillMode(PrivPlaybackView::kVideoGravityResizeAspect);
  if (auto caption = avCaptionView()) {
    caption->setUIEnabled(true);
    caption->setMaxProgress(static_cast<float>(avplayer.duration()));
  }
  displayState_ = 3;
  avplayer.play();
}

void VideoPage::didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) {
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

void VideoPage::willSwitchPage() {
  VXResourcePage::willSwitchPage();
  if (!avplayer_) return;
  if (displayState_ == 3) {
    avplayer_->pause();
  } else if (displayState_ == 2) {
    avplayer_->stop();
    progressHUB()->hide(true);
    // Ready to be played again, whether or not the stopped preparation reports a failure.
    playBtn_->setHidden(false);
    displayState_ = 1;
  }
}

void VideoPage::prepareForReuse() {
  VXResourcePage::prepareForReuse();
  playbackView_->setPlayer(nullptr);
  playbackView_->layer().setContents(nullptr);
  layer().setContents(nullptr);
  playBtn_->setHidden(true);
  displayState_ = 0;
}
