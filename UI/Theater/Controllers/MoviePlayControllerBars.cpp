// The player's bars getting out of the way: a tap on the picture shows or hides them, a
// one-shot timer hides them 4 s after they were shown, and the lock of full screen keeps them
// away (a tap then shows only the lock, for 4 s). A tap also closes the side panel and the
// definition menu.
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Theater/Controllers/MoviePlayController.h"
#include "UI/Theater/Views/DefinaitonButton.h"
#include "UI/Theater/Views/MovieContentView.h"

namespace {

void closeMovieDefinitionMenu(ui::View& menu, DefinaitonButton& button) {
  menu.setHidden(true);
  button.setSelected(false);
  button.rotateImageView();
}

}  // namespace

void MoviePlayController::tapGestureAction(ui::GestureRecognizer&) {
  if (!contentView_) return;
  if (lockButton_->isSelected()) {
    const double ch = contentView_->bounds().height();
    lockButton_->setFrame(gfx::Rect(0, ch, 30, 30));
    barAnimation(*lockButton_, -30);
    if (lockButtonTimerWrapper_) startLockTimer();
    return;
  }
  // The picture fills the layout it is in: the portrait host's bounds in the page, the turned
  // key window's in full screen.
  viewDidLayoutSubviews();
  gestureView_->setFrame(contentView_->bounds());
  const double cw = contentView_->bounds().width();
  const double ch = contentView_->bounds().height();
  lockButton_->setFrame(gfx::Rect(0, ch, 30, 30));
  topBar_->setFrame(gfx::Rect(0, -kBarHeight, cw, kBarHeight));
  if (!isBarShow_) {
    barAnimation(*lockButton_, -lockOffset());
    barAnimation(*topBar_, topBar_->frame().height());
    barAnimation(*bottomBar_, -bottomBar_->frame().height());
    isBarShow_ = true;
    dropBarHideTimer();
    startBarHideTimer();
  } else {
    barAnimation(*topBar_, -topBar_->frame().height());
    barAnimation(*bottomBar_, bottomBar_->frame().height());
    isBarShow_ = false;
    if (barHideTimerWrapper_) barHideTimerWrapper_->stopTimer();
    barAnimation(*lockButton_, lockOffset());
  }
  closeMovieDefinitionMenu(*definationView_, *bottomBar_->definitionButton());
  if (isRightViewShow_) {
    setStatusBarHidden(true);
    hideRightView();
    auto movie = movieView_;
    ui::View::animate(kAnimationDuration, [movie, cw, ch] { movie->setFrame(gfx::Rect(0, 0, cw, ch)); });
    gestureView_->setFrame(movieView_->bounds());
    isRightViewShow_ = false;
    bottomBar_->update(kScreenFull);
    bottomBar_->fullScreenButton()->setSelected(true);
    if (auto* selected = dynamic_cast<ui::Button*>(topBar_->viewWithTag(selectedButtonTag_)))
      if (selectedButtonTag_ != 0) selected->setSelected(false);
    selectedButtonTag_ = 0;
    screenStatus_ = kScreenFull;
  }
}

void MoviePlayController::barHideTimerFired() {
  if (isBarShow_) barAnimation(*lockButton_, lockOffset());
  if (!lockButton_->isSelected()) {
    barAnimation(*topBar_, -topBar_->frame().height());
    barAnimation(*bottomBar_, bottomBar_->frame().height());
    closeMovieDefinitionMenu(*definationView_, *bottomBar_->definitionButton());
    isBarShow_ = false;
  }
  if (isRightViewShow_) hideRightView();
}

void MoviePlayController::lockTimerFired() {
  if (lockButton_->isSelected()) barAnimation(*lockButton_, lockOffset());
}

void MoviePlayController::lockButtonAction(ui::Button& button) {
  button.setSelected(!button.isSelected());
  if (isBarShow_ && button.isSelected()) {
    if (screenStatus_ == kScreenFull) {
      barAnimation(*topBar_, -topBar_->frame().height());
      barAnimation(*bottomBar_, bottomBar_->frame().height());
    }
    bottomBar_->fullScreenButton()->setSelected(true);
    dropBarHideTimer();
    isBarShow_ = false;
    button.setFrame(gfx::Rect(0, contentView_->bounds().height(), 30, 30));
    startLockTimer();
  }
  if (screenStatus_ == kScreenSidePanel) {
    fullScreenButton(false);
    screenStatus_ = kScreenFull;
  }
}
