/*
 * Drives one AV player for a page and keeps the play button, caption bar, overlay and browser in
 * step with it. Play moves displayState_ from ready to preparing, and the subclass then either
 * hands the player an address or starts a download. The player answers through delegate calls that
 * lead to startPrepared() or to the failure mark. Subclasses supply the state numbers, so the code
 * here compares against readyState(), preparingState() and preparedState() and not against
 * literals. The play button is made by addPlayButton(), which must run before layout or any play
 * action.
 */
#include "UI/Browser/View/AVResourcePage.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/View/VXAVCaptionView.h"

BASE_REGISTER_ABSTRACT_CLASS(AVResourcePage, VXResourcePage)

AVResourcePage::~AVResourcePage() {
  // The player is shared and can outlive the page, so it is told to forget its delegate before the
  // page lets go of it.
  if (avplayer_) avplayer_->setDelegate({});
  avplayer_.reset();
  playBtn_.reset();
}

void AVResourcePage::didInit() {
  VXResourcePage::didInit();
  avplayer_ = base::make<VXAVPlayer>();
}

std::string AVResourcePage::percentText(float progress) {
  // Rounding comes before the cast, which would otherwise cut off the fraction: 0.456 becomes 45.6
  // and shows as "46%".
  return base::format("%d%%", static_cast<int>(std::round(progress * 100)));
}

void AVResourcePage::addPlayButton() {
  playBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kPlayButtonSize, kPlayButtonSize));
  playBtn_->setImage(gfx::Image::named("video_mark"), ui::kControlStateNormal);
  // The page owns the button and the button keeps this handler, so a strong pointer to the page
  // would form a cycle and neither would be released.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  playBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<AVResourcePage>(weakSelf.lock())) self->actionPlay();
      },
      ui::kControlEventTouchUpInside);
  addSubview(playBtn_);
}

void AVResourcePage::layoutSubviews() {
  VXResourcePage::layoutSubviews();
  const gfx::Rect b = bounds();
  // Flooring keeps the centre on whole points: a width of 375 gives 187, not 187.5.
  playBtn_->setCenter(gfx::Point(std::floor(b.width() / 2), std::floor(b.height() / 2)));
}

void AVResourcePage::setCaptionView(std::shared_ptr<VXCaptionView> captionView) {
  VXResourcePage::setCaptionView(std::move(captionView));
  // A caption view of another kind makes the cast null and is left as it is. An AV bar starts
  // disabled, because its slider has no length to work with until startPrepared() sets one.
  if (auto caption = avCaptionView()) {
    caption->setDelegate(std::dynamic_pointer_cast<VXAVCaptionViewDelegate>(shared_from_this()));
    caption->reset();
    caption->setUIEnabled(false);
  }
}

std::shared_ptr<VXAVCaptionView> AVResourcePage::avCaptionView() const {
  return std::dynamic_pointer_cast<VXAVCaptionView>(captionView());
}

void AVResourcePage::playURL(const std::string& address) {
  auto url = net::Url::parse(address);
  if (!avplayer_ || address.empty() || !url) return;
  // The delegate is set before the address, so that no answer about the new address can come
  // before the page is listening.
  avplayer_->setDelegate(std::dynamic_pointer_cast<VXAVPlayerDelegate>(shared_from_this()));
  avplayer_->setURL(std::make_shared<const net::Url>(*url));
}

void AVResourcePage::displayLoadingProgress(float progress) {
  progressHUB()->setLabelText("正在载入...");
  progressHUB()->setDetailsLabelText(percentText(progress));
}

void AVResourcePage::showPreparingOverlay() {
  // A failure shown before must not stand for the new attempt.
  failureReason_.clear();
  progressHUB()->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB()->setLabelText({});
  progressHUB()->setDetailsLabelText({});
  progressHUB()->show(true);
}

bool AVResourcePage::showFailureMark() {
  progressHUB()->setCustomView(ui::ImageView::create(gfx::Image::named("tip_operate_fail")));
  progressHUB()->setMode(ui::ProgressHUD::Mode::CustomView);
  progressHUB()->setDetailsLabelText({});
  // False tells the caller that the failure was not a preparation's; the label is then still unset
  // and the caller writes its own text.
  if (displayState_ != preparingState()) return false;
  progressHUB()->setLabelText(failureReason_.empty() ? "载入失败!" : failureReason_);
  return true;
}

void AVResourcePage::actionPlay() {
  // A prepared player just resumes. In every other state the page starts a new preparation.
  if (avplayer_ && displayState_ == preparedState()) {
    avplayer_->play();
  } else {
    showPreparingOverlay();
    playBtn_->setHidden(true);
    // The state changes before displayResource(), which reads it to choose what to do; in the old
    // state AudioPage would only show its placeholder again.
    displayState_ = preparingState();
    displayResource();
  }
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AVResourcePage::actionPlayAfterLoaded() {
  showPreparingOverlay();
  playBtn_->setHidden(true);
  // Set before the download starts, since a record that already has its file can announce the end
  // from within startDownload().
  displayState_ = preparingState();
  startDownload();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AVResourcePage::actionPause() {
  if (avplayer_) avplayer_->pause();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AVResourcePage::actionBeginChangingProgress() {
  // The controls must stay while the slider is held; actionEndChangingProgress() starts the hiding
  // delay again.
  if (auto browser = resourceBrowser()) browser->cancelControlHiding();
  if (avplayer_) avplayer_->prepareChangingProgress();
}

void AVResourcePage::actionChangeProgress(float seconds) {
  if (avplayer_) avplayer_->changeProgress(seconds);
}

void AVResourcePage::actionEndChangingProgress() {
  if (avplayer_) avplayer_->commitChangingProgress();
  if (auto browser = resourceBrowser()) browser->hideControlsAfterDelay();
}

void AVResourcePage::failedToPrepareAssetWithError(VXAVPlayer& avplayer, const media::MediaError& error) {
  (void)avplayer;
  // Stored before displayResourceFailure(), because showFailureMark() takes its label from here.
  failureReason_ = error.localizedFailureReason;
  keepError(net::NetError{error.domain, error.code, error.localizedDescription});
  // The reason is added in brackets when there is one: "Cannot open" with the reason "Bad format"
  // logs as "Cannot open (Bad format)".
  TLOG_ERROR("avplayer error : %@", error.localizedDescription + (failureReason_.empty() ? "" : " (" + failureReason_ + ")"));
  displayResourceFailure();
}

void AVResourcePage::didFinishPlaying(VXAVPlayer& avplayer) {
  (void)avplayer;
  TLOG_DEBUG("didFinishPlaying");
}

void AVResourcePage::hasPlayed(VXAVPlayer& avplayer, double played, double buffered) {
  (void)avplayer;
  if (auto caption = avCaptionView()) caption->setProgress(static_cast<float>(played), static_cast<float>(buffered));
}

void AVResourcePage::startPrepared(VXAVPlayer& avplayer) {
  if (auto caption = avCaptionView()) {
    caption->setUIEnabled(true);
    // The bar gets its length before play begins, so the first position reported by hasPlayed() is
    // measured against the right maximum.
    caption->setMaxProgress(static_cast<float>(avplayer.duration()));
  }
  displayState_ = preparedState();
  avplayer.play();
}

void AVResourcePage::didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& avplayer) {
  // Button, bar and page lock all follow the player's own answer, so they stay right whatever
  // caused the switch.
  const bool playing = avplayer.isPlaying();
  if (auto caption = avCaptionView()) {
    if (playing) {
      caption->showStopButton();
    } else {
      caption->showPlayButton();
    }
  }
  playBtn_->setHidden(playing);
  if (auto browser = resourceBrowser()) browser->lockPages(playing);
}

void AVResourcePage::willSwitchPage() {
  VXResourcePage::willSwitchPage();
  if (!avplayer_) return;
  // A prepared player is only paused and keeps its state, so a later play resumes it without
  // preparing again.
  if (displayState_ == preparedState()) {
    avplayer_->pause();
  } else if (displayState_ == preparingState()) {
    // Preparing (or downloading) for a page the user leaves: nothing may start playing
    // unseen, so the player stops and the page is ready to be played again, whether or not
    // the stopped preparation reports a failure.
    avplayer_->stop();
    progressHUB()->hide(true);
    playBtn_->setHidden(false);
    displayState_ = readyState();
  }
}
