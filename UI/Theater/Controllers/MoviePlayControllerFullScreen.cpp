// The player's full screen: the turn to landscape in the key window and back, the side panel
// with the channel page's borrowed chat and member tables, the chat input and the first-time
// gesture cue.
#include <numbers>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "UI/Theater/Controllers/ChannelMemberController.h"
#include "UI/Theater/Controllers/MoviePlayController.h"
#include "UI/Theater/Views/MovieContentView.h"
#include "UI/Theater/Views/SendMessageBoxLanscape.h"

namespace {

// Both values go to setStatusBarOrientation. The landscape one accompanies the -pi/2 turn of the
// content view in fullScreenButton, so the direction of one has to match the other.
constexpr int kMovieOrientationPortrait = 1;
constexpr int kMovieOrientationLandscapeLeft = 4;

// Puts the landscape chat box of `input` into `state` (nothing while there is none).
void switchMovieChatBox(const std::shared_ptr<MoviePlayChatInputView>& input, int state) {
  // Callers pass 1 when messageButton opens the input and 0 whenever the player turns. The box
  // exists only after messageButton has run, hence the null checks.
  if (input && input->sendBox()) input->sendBox()->switchToState(state);
}

// The tab's table (null while the tab has none) and its place in the panel.
std::shared_ptr<ui::TableView> movieBorrowedTable(const std::shared_ptr<ChannelChatController>& tab) {
  return tab ? tab->getTableView() : nullptr;
}
std::shared_ptr<ui::TableView> movieBorrowedTable(const std::shared_ptr<ChannelMemberController>& tab) {
  return tab ? tab->getTableView() : nullptr;
}

// The table is borrowed from a tab, not made here. Its frame is not set here either:
// panelTableFrame goes out through sendStatus. A null table leaves the panel as it is.
void showMovieTableIn(ui::View& panel, const std::shared_ptr<ui::TableView>& table) {
  if (!table) return;
  panel.addSubview(table);
  table->reloadData();
}

}  // namespace

// The two directions are not symmetric: fullScreenButton does nothing when the player is already
// in full screen, while potraitScreen lays everything out again whatever the current state.
void MoviePlayController::fullScreen(bool selected) {
  if (selected) {
    setStatusBarHidden(true);
    fullScreenButton(selected);
  } else {
    setStatusBarHidden(false);
    potraitScreen(true);
  }
}

// The table is 15 points shorter than the panel. With content 320 high, createRightView makes a
// panel of 320 - 100 = 220, so the table gets 205. Without a panel the height is 0.
gfx::Rect MoviePlayController::panelTableFrame() const {
  return gfx::Rect(0, 0, kSidePanelWidth, rightView_ ? rightView_->frame().height() - 15 : 0);
}

// The argument is ignored; the current screenStatus_ decides. The method serves the turn from
// portrait as well as the way back from the side panel, and returns early when already in full
// screen.
void MoviePlayController::fullScreenButton(bool) {
  if (screenStatus_ == kScreenFull || !contentView_) return;
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, 0, base::Value());
  auto& app = ui::Application::sharedApplication();
  app.setStatusBarOrientation(kMovieOrientationLandscapeLeft);
  app.setStatusBarHidden(true);
  lockButton_->setHidden(false);

  // The whole player view moves to the full-screen host. The host is held weakly; if it is gone,
  // the view stays detached and the screen's bounds supply the measurements below.
  auto host = fullScreenSuperview_.lock();
  view()->removeFromSuperview();
  if (host) {
    view()->setFrame(host->bounds());
    host->addSubview(view());
  }
  // This must come before the status is overwritten, since the old status is what tells that the
  // panel is open.
  if (screenStatus_ == kScreenSidePanel) hideRightView();
  screenStatus_ = kScreenFull;

  const gfx::Rect f = host ? host->bounds() : gfx::Screen::bounds();
  const double fw = f.width();
  const double fh = f.height();
  // The turn is cleared so that the frames are set in upright coordinates. Width and height are
  // swapped: a 320 by 568 host gives content of 568 by 320, which the quarter turn below then fits
  // to the host.
  contentView_->setTransform(gfx::AffineTransform());
  contentView_->setFrame(gfx::Rect(0, 0, fh, fw));
  movieView_->setFrame(gfx::Rect(0, 0, fh, fw));
  gestureView_->setFrame(movieView_->bounds());
  topBar_->setFrame(gfx::Rect(0, 0, movieView_->frame().width(), kBarHeight));

  // In portrait the bar lives inside the movie view. Here it moves up to the content view, because
  // rightButton narrows the movie view and the bar should not depend on that.
  bottomBar_->removeFromSuperview();
  contentView_->addSubview(bottomBar_);
  contentView_->setClipsToBounds(true);
  topBar_->setFrame(gfx::Rect(0, 0, movieView_->frame().width(), kBarHeight));
  topBar_->update(kScreenFull);
  bottomBar_->setFrame(gfx::Rect(0, fw - kFullScreenBarHeight, fh, kFullScreenBarHeight));
  isBarShow_ = true;
  bottomBar_->update(kScreenFull);

  // A player still locked from before gets its bars laid out and then slid away at once. Clearing
  // isBarShow_ also keeps the hide timer below from starting, which would move them a second time.
  if (lockButton_->isSelected()) {
    barAnimation(*topBar_, -topBar_->frame().height());
    barAnimation(*bottomBar_, bottomBar_->frame().height());
    isBarShow_ = false;
  }

  definationView_->setFrame(gfx::Rect(360, 130, 50, 130));
  contentView_->bringSubviewToFront(definationView_.get());

  auto content = contentView_;
  ui::View::animate(kAnimationDuration, [content] {
    content->setTransform(gfx::AffineTransform::makeRotation(-std::numbers::pi / 2));
  });
  // The bounds are unaffected by the rotation, so this is the landscape height. The lock sits
  // right above the bar: with height 320 and a 50 point bar, y is 320 - 30 - 50 = 240.
  const double ch = contentView_->bounds().height();
  lockButton_->setFrame(gfx::Rect(0, ch - 30 - bottomBar_->frame().height(), 30, 30));

  // An earlier timer is dropped first, or it could hide the freshly shown bars before their full
  // time.
  dropBarHideTimer();
  if (isBarShow_) startBarHideTimer();

  // createRightView sends the status itself once the panel exists, so the other branch covers an
  // existing panel.
  if (!rightView_)
    createRightView();
  else
    sendStatus(screenStatus_, panelTableFrame());
  switchMovieChatBox(inputView_, 0);

  // The cue appears while the stored value is missing or "0". Only cueAction stores "1", so
  // entering full screen again without tapping the cue shows it again; the old cue is removed
  // first to avoid stacking two.
  const base::Value seen = CampusSingleton::sharedInstance()->currentUserDataForKey(kFirstFullScreenKey);
  if (seen.isNil() || seen.description() == "0") {
    if (cueImageView_) cueImageView_->removeFromSuperview();
    cueImageView_ = ui::ImageView::create(contentView_->bounds());
    cueImageView_->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    cueImageView_->setUserInteractionEnabled(true);
    cueImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    cueImageView_->setImage(gfx::Image::named("moviePlayGestureCue"));
    // The controller owns the cue view and, through it, the recognizer, so a strong capture would
    // form a cycle.
    std::weak_ptr<MoviePlayController> weak = self();
    auto tap = base::make<ui::TapGestureRecognizer>();
    tap->addTarget(weak, [weak](ui::GestureRecognizer&) {
      if (auto player = weak.lock()) player->cueAction();
    });
    cueImageView_->addGestureRecognizer(tap);
    contentView_->addSubview(cueImageView_);
  }
  viewDidLayoutSubviews();
}

void MoviePlayController::cueAction() {
  CampusSingleton::sharedInstance()->saveCurrentUserData(base::Value("1"), kFirstFullScreenKey);
  if (cueImageView_) cueImageView_->removeFromSuperview();
}

// Undoes fullScreenButton: the view returns to its page host, the turn is cleared and the bottom
// bar goes back into the movie view. If the page host is gone, the view stays detached and the
// frames are laid out from an empty rectangle.
void MoviePlayController::potraitScreen(bool animated) {
  if (!contentView_) return;
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, 1, base::Value());
  auto host = normalSuperview_.lock();
  view()->removeFromSuperview();
  if (host) host->addSubview(view());
  lockButton_->setHidden(true);
  screenStatus_ = kScreenNormal;

  const gfx::Rect n = host ? host->bounds() : gfx::Rect();
  // The turn goes first, so the frames below are the upright ones.
  auto content = contentView_;
  if (animated) {
    ui::View::animate(kAnimationDuration, [content] { content->setTransform(gfx::AffineTransform()); });
  } else {
    contentView_->setTransform(gfx::AffineTransform());
  }
  contentView_->setFrame(n);
  movieView_->setFrame(n);
  gestureView_->setFrame(movieView_->bounds());
  topBar_->setFrame(gfx::Rect(0, 0, movieView_->frame().width(), kBarHeight));
  topBar_->setHidden(true);
  movieView_->setClipsToBounds(true);
  bottomBar_->removeFromSuperview();
  movieView_->addSubview(bottomBar_);
  // The bar is now measured in the movie view's coordinates, with the portrait height kBarHeight
  // instead of kFullScreenBarHeight.
  bottomBar_->setFrame(gfx::Rect(0, movieView_->frame().height() - kBarHeight, movieView_->frame().width(), kBarHeight));
  bottomBar_->update(kScreenNormal);

  // The lock is hidden in portrait, so its timer has nothing left to slide away.
  if (lockButtonTimerWrapper_) lockButtonTimerWrapper_->stopTimer();
  lockButtonTimerWrapper_.reset();
  dropBarHideTimer();
  startBarHideTimer();
  ui::Application::sharedApplication().setStatusBarOrientation(kMovieOrientationPortrait);
  sendStatus(kScreenNormal, gfx::Rect());
  switchMovieChatBox(inputView_, 0);
  viewDidLayoutSubviews();
}

// potraitScreen resets the status and sends it too, but returns early without a content view;
// doing it here first covers that case as well.
void MoviePlayController::quitFullScreen(bool animated) {
  ui::Application::sharedApplication().setStatusBarHidden(false);
  screenStatus_ = kScreenNormal;
  sendStatus(kScreenNormal, gfx::Rect());
  potraitScreen(animated);
}

// The turn back is not animated, so the player is already upright when the delegate is told to
// leave.
void MoviePlayController::leftButton() {
  potraitScreen(false);
  auto& app = ui::Application::sharedApplication();
  app.setStatusBarHidden(false);
  app.setStatusBarOrientation(kMovieOrientationPortrait);
  switchMovieChatBox(inputView_, 0);
  if (auto d = delegete()) d->vedioBack();
}

// The panel starts at x = content width, just beyond the right edge, where the content view's
// clipping hides it. rightView_ must be assigned before sendStatus, because panelTableFrame reads
// its height.
void MoviePlayController::createRightView() {
  const gfx::Rect c = contentView_->bounds();
  rightView_ = ui::View::create(gfx::Rect(c.width(), 35, kSidePanelWidth, c.height() - 100));
  rightView_->setBackgroundColor(gfx::Color::clear());
  sendStatus(screenStatus_, panelTableFrame());
  contentView_->addSubview(rightView_);
  isRightViewShow_ = false;
}

// The shift is relative to the current frame, so the panel has to be parked off the edge first;
// calling this twice would move it two widths. rightButton ensures that by resetting the frame.
void MoviePlayController::showRightView() {
  auto panel = rightView_;
  ui::View::animate(kAnimationDuration, [panel] {
    const gfx::Rect f = panel->frame();
    panel->setFrame(gfx::Rect(f.minX() - kSidePanelWidth, f.minY(), f.width(), f.height()));
  });
  isRightViewShow_ = true;
}

// This shift is relative too and does not check isRightViewShow_. A repeated call pushes the panel
// further right, but no offset builds up, as rightButton sets the frame anew before each showing.
void MoviePlayController::hideRightView() {
  if (!rightView_) return;
  auto panel = rightView_;
  ui::View::animate(kAnimationDuration, [panel] {
    const gfx::Rect f = panel->frame();
    panel->setFrame(gfx::Rect(f.minX() + kSidePanelWidth, f.minY(), f.width(), f.height()));
  });
  isRightViewShow_ = false;
}

void MoviePlayController::rightButton(ui::Button& sender) {
  if (!rightView_) createRightView();
  // Pressing the tab that is already chosen does nothing. Tag 0 means that no tab is chosen.
  if (sender.tag() == selectedButtonTag_) return;
  const auto chatTable = movieBorrowedTable(chatController());
  const auto memberTable = movieBorrowedTable(chanelMemberController());
  if (!isRightViewShow_) {
    screenStatus_ = kScreenSidePanel;
    setStatusBarHidden(false);
    const gfx::Rect c = contentView_->bounds();
    // The panel sits 20 points lower than in createRightView, the same 20 by which the top bar
    // moves down while the status bar is visible.
    rightView_->setFrame(gfx::Rect(c.width(), 55, kSidePanelWidth, c.height() - 100));
    showMovieTableIn(*rightView_, chatTable);
    showRightView();
    // barHideTimerFired slides the panel away along with the bars, so a pending timer must not
    // survive its opening.
    dropBarHideTimer();
    auto top = topBar_;
    auto bottom = bottomBar_;
    auto movie = movieView_;
    auto gesture = gestureView_;
    auto content = contentView_;
    ui::View::animate(kAnimationDuration, [=] {
      top->setFrame(gfx::Rect(0, 20, c.width(), kBarHeight));
      top->update(kScreenSidePanel);
      bottom->update(kScreenSidePanel);
      // The picture gives up exactly the panel's width: with content 568 wide and a 200 point
      // panel, the movie ends at 368, where the panel begins.
      movie->setFrame(gfx::Rect(0, 0, c.width() - kSidePanelWidth, c.height()));
      gesture->setFrame(movie->bounds());
      content->bringSubviewToFront(bottom.get());
    });
    bottomBar_->fullScreenButton()->setSelected(false);
  }
  if (sender.tag() == TopBarView::kMemberTag) {
    // The other tab's table is removed only while it is in this panel; if its own page has taken
    // it back, it is left there. When the panel has just opened for the member tab, this removes
    // the chat table added above.
    if (chatTable && chatTable->superview() == rightView_.get()) chatTable->removeFromSuperview();
    showMovieTableIn(*rightView_, memberTable);
  } else if (sender.tag() == TopBarView::kChatTag) {
    if (memberTable && memberTable->superview() == rightView_.get()) memberTable->removeFromSuperview();
    showMovieTableIn(*rightView_, chatTable);
  }
  if (selectedButtonTag_ != 0)
    if (auto* old = dynamic_cast<ui::Button*>(topBar_->viewWithTag(selectedButtonTag_))) old->setSelected(false);
  sender.setSelected(true);
  selectedButtonTag_ = sender.tag();
}

void MoviePlayController::messageButton() {
  const gfx::Rect c = contentView_->bounds();
  // The input view is built on the first press and reused afterwards, keeping the frame computed
  // then. It holds the controller weakly as its delegate, since the controller owns it.
  if (!inputView_) {
    inputView_ = base::make<MoviePlayChatInputView>();
    inputView_->setFrame(gfx::Rect(0, 20, c.width(), c.height() - 20));
    inputView_->layoutIfNeeded();
    inputView_->setDelegate(std::weak_ptr<moviePlaySendChatMessageDelegate>(self()));
  }
  switchMovieChatBox(inputView_, 1);
  contentView_->addSubview(inputView_);
}

// Text goes out through the channel page's chat controller; without one it is dropped silently.
void MoviePlayController::sendChatMesaage(const std::string& text) {
  if (auto chat = chatController()) chat->sendMessage(text);
}
