/*
 * Builds the scroll container that carries a screen's content and ties the keyboard binder to the
 * screen's life. The binder is made with the controller, gets the container in loadView, and is
 * told each time the screen appears or has gone.
 */
#include "UI/Common/Controllers/TabrinBoardController.h"

#include "Platform/Kit/Screen.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"

BASE_REGISTER_CLASS(TabrinBoardController, BaseTabrinController)

TabrinBoardController::TabrinBoardController()
    : keyboardBinder_(base::make<ScrollViewKeyboardBinder>()) {}
TabrinBoardController::~TabrinBoardController() = default;

void TabrinBoardController::loadView() {
  gfx::Rect frame = ui::Screen::mainScreen().bounds();
  // The system is always 7.0 or later here: the view lies under the status bar.
  setAutomaticallyAdjustsScrollViewInsets(false);
  const bool freeTop = isFreeTopStyle();
  // The height is cut before the root view takes the frame and the origin moves only after it, so
  // both views are shorter but only the container starts lower.
  if (!freeTop) frame.size.height -= kStatusBarHeight;
  setView(ui::View::create(frame));
  if (!freeTop) frame.origin.y += kStatusBarHeight;
  scrollView_ = TabrinScrollableContainer::create(frame);
  scrollView_->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
  scrollView_->setBounces(true);
  scrollView_->setAlwaysBounceVertical(true);
  view()->addSubview(scrollView_);
  keyboardBinder_->setScrollView(scrollView_);
  // A screen switches this on after loadView, for instance in setUpTabrinContainer(); an earlier
  // setting would be undone here.
  keyboardBinder_->setBoardScrollable(false);
}

void TabrinBoardController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  keyboardBinder_->scrollViewWillAppear();
}

void TabrinBoardController::viewDidDisappear(bool animated) {
  BaseTabrinController::viewDidDisappear(animated);
  keyboardBinder_->scrollDidDisappear();
}
