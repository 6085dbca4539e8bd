/*
 * Draws one video on two stacked layers: the page's own layer holds the cover or placeholder, and
 * the playback view above it holds the moving picture. displayState_ steers the work:
 * displayResource takes the cover branch or the play branch from it, and
 * didPrepareToPlayWithAVPlayer attaches the player only while it is still 2. addSubviews must run
 * first, since the other display methods rely on the playback view and play button it makes.
 */
#include "UI/Browser/View/VideoPage.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/Model/VideoResource.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Common/Audio/AudioPlayerManager.h"

BASE_REGISTER_CLASS(VideoPage, AVResourcePage)

VideoPage::VideoPage() = default;

VideoPage::~VideoPage() { playbackView_.reset(); }

void VideoPage::addSubviews() {
  playbackView_ = base::make<PrivPlaybackView>(bounds());
  playbackView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The view covers the whole page, so with touches on it would take them from the page below.
  playbackView_->setUserInteractionEnabled(false);
  playbackView_->setBackgroundColor(gfx::Color::clear());
  addSubview(playbackView_);
  addPlayButton();
  playBtn_->setHidden(true);
}

std::shared_ptr<VideoResource> VideoPage::videoResource() const {
  return std::dynamic_pointer_cast<VideoResource>(resource());
}

void VideoPage::displayResource() {
  if (!resource()) return;
  if (displayState_ == 0) {
    auto browser = resourceBrowser();
    auto cover = browser ? browser->contentForResource(resource()) : resource()->content();
    if (cover) {
      progressHUB()->hide(true);
      playBtn_->setHidden(false);
      layer().setContentsGravity(ui::ContentsGravity::ResizeAspect);
      layer().setContents(cover);
      displayState_ = 1;
    } else {
      // The state stays 0 here, so the next call looks for the cover again.
      progressHUB()->show(true);
      playBtn_->setHidden(true);
      layer().setContentsGravity(ui::ContentsGravity::Center);
      layer().setContents(gfx::Image::named("load_video_default"));
    }
  } else if (displayState_ == 2) {
    // The video takes the sound: the app-wide music pauses, a voice clip stops.
    AudioPlayerManager::pauseSharedPlayers();
    if (auto video = videoResource()) playURL(video->videoURL());
  }
}

void VideoPage::displayResourceFailure() {
  if (!showFailureMark()) {
    progressHUB()->hide(true);
    playBtn_->setHidden(false);
    // Set on the upper layer, over whatever the page's own layer shows;
    // didPrepareToPlayWithAVPlayer and prepareForReuse clear it again.
    playbackView_->layer().setContentsGravity(ui::ContentsGravity::Center);
    playbackView_->layer().setContents(gfx::Image::named("load_video_default"));
  }
}

void VideoPage::startDownload() {
  if (auto video = videoResource()) video->loadVideoAndNotify();
}

void VideoPage::keepError(const net::NetError& error) {
  if (auto video = videoResource()) video->setError(error);
}

void VideoPage::didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {
  // A player that gets ready after the page was reused or left finds another state and is not
  // attached.
  if (displayState_ != 2) return;
  progressHUB()->hide(true);
  playbackView_->layer().setContents(nullptr);
  playbackView_->setPlayer(avplayer.player());
  playbackView_->setVideoFillMode(PrivPlaybackView::kVideoGravityResizeAspect);
  startPrepared(avplayer);
}

void VideoPage::prepareForReuse() {
  VXResourcePage::prepareForReuse();
  playbackView_->setPlayer(nullptr);
  playbackView_->layer().setContents(nullptr);
  layer().setContents(nullptr);
  playBtn_->setHidden(true);
  // Back to 0, so the next resource takes the cover branch.
  displayState_ = 0;
}
