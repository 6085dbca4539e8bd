// The home's pager: the pages of the front types side by side, the cover that rides on the
// current page and is lifted out while the pager moves, and the type bar that slides away
// while a page scrolls up.
#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Home/FrontTypeView.h"
#include "UI/Home/FrontViewControllerDelegate.h"
#include "UI/Home/HomeDashView.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/SubPageChildController.h"

namespace {
// Scheduling and cancelling must use this same key, otherwise an old delayed hide would survive a
// cancel.
constexpr const char* kHideTitleKey = "doHideTitleAfterDelay";
}  // namespace

// Only looks a page up and gives null for an empty or out-of-range slot. Unlike controllerAtIndex
// it never creates a page.
std::shared_ptr<SubPageChildController> HomePageViewController::subPageControllerInSlot(unsigned index) const {
  return index < subPageControllers_.size() ? subPageControllers_[index] : nullptr;
}

void HomePageViewController::loadPageControl() {
  pageScrollView_->setPagingEnabled(true);
  pageScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self()));
  coverView_->setDelegate(std::static_pointer_cast<HomePageCoverViewDelegate>(self()));
  reloadPages();
}

// Tears down the old pages and builds the new set. Observers go first, while the slots still point
// to the pages they were installed on. The cover is lifted out next, because it may be a subview
// of a page whose view is about to be removed.
void HomePageViewController::reloadPages() {
  uninstallObservers();
  if (!isCoverViewOutside()) putCoverViewOutside();
  for (auto& page : subPageControllers_) {
    if (!page) continue;
    // Asking for view() could load a view just to remove it, hence the check.
    if (page->isViewLoaded()) page->view()->removeFromSuperview();
    page->willMoveToParentViewController(nullptr);
    page->removeFromParentViewController();
    page.reset();
  }
  prepareSubPage();
  // Without pages the cover stays in mainPageView_, as there is no page to carry it.
  if (subPageCount_ == 0) return;
  // This creates the controllers and their observers; views are attached later, page by page, in
  // loadSubPageViewAtIndex.
  preloadAllSubPageControllers();
  // A rebuild keeps the page shown when it still exists; otherwise the first page.
  if (currentSubPageIndex_ >= subPageCount_) currentSubPageIndex_ = 0;
  prepareControllerAtIndex(currentSubPageIndex_);
  const double width = pageScrollView_->frame().size.width;
  pageScrollView_->setContentOffset(gfx::Point(currentSubPageIndex_ * width, 0));
  // Comes after the offset change, since a scroll callback runs tilePage, which lifts the cover
  // out. It also needs the current page prepared, because the cover goes into that page's scroll
  // view.
  putCoverViewInside();
  hideTitleAfterDelay();
  homeDashView_->updateWithStartOffsetY(topMargin());
}

void HomePageViewController::prepareSubPage() {
  // The count is raised to zero before the cast; a negative one would turn into a huge unsigned
  // number.
  subPageCount_ = static_cast<unsigned>(std::max(numberOfSubPageControllers(), 0));
  if (subPageCount_ == 0) {
    subPageControllers_.clear();
    subPageViews_.clear();
    return;
  }
  subPageControllers_.assign(subPageCount_, nullptr);
  subPageViews_.assign(subPageCount_, nullptr);
  const gfx::Size frame = pageScrollView_->frame().size;
  // The content is one viewport wide per page: three pages at width 320 make 960.
  pageScrollView_->setContentSize(gfx::Size(frame.width * subPageCount_, frame.height));
}

void HomePageViewController::preloadAllSubPageControllers() {
  for (unsigned i = 0; i < subPageCount_; ++i) controllerAtIndex(i);
}

// Creates the page on first request and returns the stored one afterwards. If
// subPageControllerAtIndex gives null, the slot stays empty and the next call tries again.
std::shared_ptr<SubPageChildController> HomePageViewController::controllerAtIndex(unsigned index) {
  if (index >= subPageCount_ || index >= subPageControllers_.size()) return nullptr;
  if (!subPageControllers_[index]) {
    auto page = subPageControllerAtIndex(index);
    if (!page) return nullptr;
    addChildViewController(page);
    // Stored before the observer is installed, because the observer identifies a page by finding
    // it in these slots.
    subPageControllers_[index] = page;
    installObserverToController(page);
  }
  return subPageControllers_[index];
}

// Attaches a page's view once; a filled slot in subPageViews_ ends the call early. Page 2 at width
// 320 is placed at x 640.
void HomePageViewController::loadSubPageViewAtIndex(unsigned index) {
  if (index >= subPageCount_ || index >= subPageViews_.size() || subPageViews_[index]) return;
  auto page = controllerAtIndex(index);
  if (!page) return;
  const gfx::Size frame = pageScrollView_->frame().size;
  auto pageView = page->view();
  pageView->setFrame(gfx::Rect(index * frame.width, 0, frame.width, frame.height));
  pageScrollView_->addSubview(pageView);
  page->didMoveToParentViewController(this);
  subPageViews_[index] = pageView;
  page->updateWithTopMargin(topMargin());
}

void HomePageViewController::prepareControllerAtIndex(unsigned index) {
  loadSubPageViewAtIndex(index);
  // The margin is applied again even to a page loaded long ago. A change of cover height is passed
  // on to the current page alone, so the others catch up here when they are about to be seen.
  if (auto page = controllerAtIndex(index)) page->updateWithTopMargin(topMargin());
}

// The callback searches for the slot when it runs instead of capturing an index, so a page that is
// no longer in the slots is ignored. The weak pointer keeps a page from holding its home alive.
void HomePageViewController::installObserverToController(const std::shared_ptr<SubPageChildController>& page) {
  std::weak_ptr<HomePageViewController> weakSelf = self();
  page->observeState(weakSelf, [weakSelf](SubPageChildController& changed, const std::string& key) {
    auto home = weakSelf.lock();
    if (!home) return;
    for (unsigned i = 0; i < home->subPageControllers_.size(); ++i) {
      if (home->subPageControllers_[i].get() != &changed) continue;
      if (key == SubPageChildController::kRefreshingKey) {
        if (changed.refreshing()) {
          home->startReloadingAnimation();
        } else {
          home->stopReloadingAnimation();
        }
      } else if (key == SubPageChildController::kHasUpdateCountKey) {
        home->hasNewInfo(changed.hasUpdateCount(), i);
      }
      return;
    }
  });
}

// Has to run before the slots are cleared, since they are how the observed pages are found.
void HomePageViewController::uninstallObservers() {
  for (const auto& page : subPageControllers_) {
    if (page) page->removeStateObserver(this);
  }
}

void HomePageViewController::scrollToPageAtIndex(unsigned index) {
  if (index >= subPageCount_) return;
  // Nothing to do if the page is current and its view is loaded; a current page without a view
  // still goes through the steps below.
  if (index == currentSubPageIndex_ && index < subPageViews_.size() && subPageViews_[index]) return;
  // The cover is lifted out while the old page is still current, then put into the new one after
  // the index has changed, since putCoverViewInside goes by currentSubPageIndex_.
  putCoverViewOutside();
  prepareControllerAtIndex(index);
  currentSubPageIndex_ = index;
  const gfx::Rect bounds = pageScrollView_->bounds();
  pageScrollView_->scrollRectToVisible(
      gfx::Rect(index * bounds.size.width, bounds.origin.y, bounds.size.width, bounds.size.height), false);
  putCoverViewInside();
  didScrollFinish();
  auto page = subPageControllerInSlot(currentSubPageIndex_);
  ui::ScrollView* scroll = page ? page->subPageScrollView() : nullptr;
  // The dash view starts where the cover ends on screen: a 290-point cover on a page scrolled by
  // 100 gives 190.
  homeDashView_->updateWithStartOffsetY(topMargin() - (scroll ? scroll->contentOffset().y : 0));
}

void HomePageViewController::refreshAllPageData() {
  for (unsigned i = 0; i < subPageControllers_.size(); ++i) {
    // Pages whose view has not been attached are skipped.
    if (subPageControllers_[i] && i < subPageViews_.size() && subPageViews_[i]) {
      subPageControllers_[i]->refreshPageData();
    }
  }
}

void HomePageViewController::refreshCurrentPageData() {
  if (auto page = subPageControllerInSlot(currentSubPageIndex_)) page->refreshPageData();
}

void HomePageViewController::scrollPageToTop() {
  if (auto page = subPageControllerInSlot(currentSubPageIndex_)) page->scrollPageToTop();
}

// The cover's current height is the header room each page leaves: 290 for a cover of normal
// height, 320 with the tip strip, 0 without a cover.
double HomePageViewController::topMargin() const {
  return coverView_ ? coverView_->frame().size.height : 0;
}

bool HomePageViewController::isCoverViewOutside() const {
  return coverView_ && coverView_->superview() == mainPageView_.get();
}

// Moves the cover into mainPageView_ without a vertical jump. The frame is converted before
// removal, while the cover still has its place in the view tree: on a page scrolled by 100 it ends
// up 100 points above the page's top edge. Touches are off until it is put back.
void HomePageViewController::putCoverViewOutside() {
  if (!coverView_) return;
  gfx::Rect frame = coverView_->convertRectToView(coverView_->bounds(), mainPageView_.get());
  frame.origin.x = 0;
  auto cover = coverView_;
  cover->removeFromSuperview();
  cover->setFrame(frame);
  mainPageView_->addSubview(cover);
  cover->setUserInteractionEnabled(false);
}

// Puts the cover at the start of the current page's content so that it scrolls along. If the page
// has no scroll view nothing moves, and a lifted cover stays outside with touches off.
void HomePageViewController::putCoverViewInside() {
  auto page = subPageControllerInSlot(currentSubPageIndex_);
  ui::ScrollView* scroll = page ? page->subPageScrollView() : nullptr;
  if (!coverView_ || !scroll) return;
  gfx::Rect frame = coverView_->frame();
  frame.origin.x = (scroll->frame().size.width - frame.size.width) / 2;
  frame.origin.y = 0;
  auto cover = coverView_;
  cover->removeFromSuperview();
  cover->setFrame(frame);
  scroll->addSubview(cover);
  cover->setUserInteractionEnabled(true);
}

// The button appears once the offset exceeds the main screen's mode height; an offset equal to it
// does not count.
void HomePageViewController::updateScrollToTopStateWithOffset(double offset) {
  showScrollToTopButton(offset > ui::Screen::mainScreen().currentModeSize().height);
}

void HomePageViewController::updateScrollToTopState() {
  auto page = subPageControllerInSlot(currentSubPageIndex_);
  ui::ScrollView* scroll = page ? page->subPageScrollView() : nullptr;
  updateScrollToTopStateWithOffset(scroll ? scroll->contentOffset().y : 0);
}

void HomePageViewController::showTitle(bool show) {
  // Cancelled even if the bar is already in the wanted state, so an explicit request is not undone
  // by an earlier delayed hide.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kHideTitleKey);
  // The animation shifts the bar relative to its present transform, so hiding twice in a row would
  // move it twice as far. This check lets only real changes through.
  if (titleHidden_ == !show || !frameView_) return;
  titleHidden_ = !show;
  auto frame = frameView_;
  const double dy = show ? kTypeBarHeight : -kTypeBarHeight;
  ui::View::animate(kShowTitleDuration, [frame, dy] {
    frame->setTransform(frame->transform().translate(0, dy));
  });
}

// Each call restarts the delay, so during steady scrolling the bar hides only after
// kHideTitleDelay has passed without another call.
void HomePageViewController::hideTitleAfterDelay() {
  if (titleHidden_) return;
  auto& loop = base::MainLoop::current();
  loop.cancelPreviousPerformRequests(weak_from_this(), kHideTitleKey);
  std::weak_ptr<HomePageViewController> weakSelf = self();
  loop.performAfterDelay(weak_from_this(), kHideTitleDelay, [weakSelf] {
    if (auto home = weakSelf.lock()) home->doHideTitleAfterDelay();
  }, kHideTitleKey);
}

// The position is tested when the delay ends, not when it was scheduled; a page at its top keeps
// the bar.
void HomePageViewController::doHideTitleAfterDelay() {
  if (currentPageAtTop()) return;
  showTitle(false);
}

bool HomePageViewController::currentPageAtTop() const {
  auto page = subPageControllerInSlot(currentSubPageIndex_);
  ui::ScrollView* scroll = page ? page->subPageScrollView() : nullptr;
  // The distance is measured from minContentOffset rather than from zero. A page without a scroll
  // view counts as being at the top.
  return !scroll || scroll->contentOffset().y <= scroll->minContentOffset().y + kTitleToggleDistance;
}

// Prepares the pages that come into view while the pager moves sideways, with the cover lifted out
// so that it does not travel with the old page.
void HomePageViewController::tilePage() {
  trackCurrentPageScroll_ = false;
  if (!isCoverViewOutside()) putCoverViewOutside();
  const gfx::Rect bounds = pageScrollView_->bounds();
  const double width = bounds.size.width;
  if (width <= 0 || subPageCount_ == 0) return;
  long first = static_cast<long>(std::floor(bounds.origin.x / width));
  // At width 320 and offset 400, first is 1 and last is 719/320, so 2. The -1 matters at rest:
  // offset 320 gives 639/320, so page 2 is not prepared needlessly.
  long last = static_cast<long>(std::floor((bounds.origin.x + width - 1) / width));
  // Pulling past either end yields indexes outside the pages, for example -1 at offset -50, so
  // both ends are clamped.
  if (first < 0) first = 0;
  if (last > static_cast<long>(subPageCount_) - 1) last = static_cast<long>(subPageCount_) - 1;
  for (long i = first; i <= last; ++i) {
    if (static_cast<unsigned>(i) == currentSubPageIndex_) continue;
    prepareControllerAtIndex(static_cast<unsigned>(i));
    if (auto page = subPageControllerInSlot(static_cast<unsigned>(i))) {
      // The cover is outside at this point, so this y is in mainPageView_ coordinates and tells
      // the page where the header currently sits.
      page->updateWithHeaderOffset(coverView_->frame().origin.y);
    }
  }
}

// Brings the shared controls in line with the page that is now current, so currentSubPageIndex_
// must be set before the call.
void HomePageViewController::didScrollFinish() {
  auto page = subPageControllerInSlot(currentSubPageIndex_);
  if (page && page->refreshing()) {
    startReloadingAnimation();
  } else {
    stopReloadingAnimation();
  }
  didScrollToSubPageAtIndex(currentSubPageIndex_);
  updateScrollToTopState();
  if (page) page->viewDidAppear(false);
  trackCurrentPageScroll_ = false;
}

void HomePageViewController::hideCoverViewIfNeccarry() {
  if (auto page = subPageControllerInSlot(currentSubPageIndex_)) page->hideHeaderIfNecessary();
}

// The message goes out even if the container no longer exists.
void HomePageViewController::revealMainPage() {
  if (auto container = mDelegate_.lock()) container->concealMainPage();
  Global::sendMessageToControllers(kTaskMsgRevealSettledCentre, 0, base::Value());
}

void HomePageViewController::enablePageScroll(bool enable) {
  if (pageScrollView_) pageScrollView_->setScrollEnabled(enable);
}

// Created on first use. hideProgressAnimated reads the field directly, so hiding does not create
// one.
const std::shared_ptr<ui::ProgressHUD>& HomePageViewController::progressHUB() {
  if (!progressHUB_) progressHUB_ = ui::ProgressHUD::create(view());
  return progressHUB_;
}

void HomePageViewController::showProgress(const std::string& text, bool animated) {
  progressHUB()->setLabelText(text);
  progressHUB()->show(animated);
}

void HomePageViewController::hideProgressAnimated(bool animated) {
  if (progressHUB_) progressHUB_->hide(animated);
}

// ---- scrolling ---------------------------------------------------------------------------

void HomePageViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Vertical movement of a page comes in through verticallyScroll; here only the pager itself is
  // of interest.
  if (&scrollView != pageScrollView_.get()) return;
  tilePage();
  hideTitleAfterDelay();
}

void HomePageViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != pageScrollView_.get()) return;
  const double width = pageScrollView_->frame().size.width;
  // Adding half a page rounds to the nearest one: at width 320, offset 470 gives page 1 and offset
  // 500 gives page 2. std::fabs keeps a pull past the left end from putting a negative number into
  // the unsigned cast.
  const unsigned page =
      width > 0 ? static_cast<unsigned>(std::fabs(scrollView.contentOffset().x + width / 2) / width) : 0;
  if (page == currentSubPageIndex_ || page >= subPageCount_) {
    // Even if the page stayed the same, the movement had lifted the cover out, and it must go back
    // to scroll and take touches again.
    putCoverViewInside();
  } else {
    // Set first, because the calls below all work on the current page.
    currentSubPageIndex_ = page;
    putCoverViewInside();
    hideCoverViewIfNeccarry();
    willScrollToIndex(page);
    didScrollFinish();
  }
  TLOG_TRACE("<TRACE>(%d): DidEndDecelerating", __LINE__);
}

void HomePageViewController::scrollViewWillBeginDecelerating(ui::ScrollView& scrollView) {
  TLOG_TRACE("<TRACE>(%d): scrollViewWillBeginDecelerating : <%f, %f>", __LINE__,
             scrollView.contentOffset().x, scrollView.contentOffset().y);
}

void HomePageViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  (void)scrollView;
  TLOG_TRACE("<TRACE>(%d): willDecelerate : %d", __LINE__, willDecelerate ? 1 : 0);
}

void HomePageViewController::verticallyScroll(SubPageChildController& page, ui::ScrollView& scrollView) {
  verticallyScrollOffset(page, scrollView.contentOffset().y);
}

void HomePageViewController::verticallyScrollOffset(SubPageChildController& page, double y) {
  hideTitleAfterDelay();
  auto current = subPageControllerInSlot(currentSubPageIndex_);
  // Movement of another page restarts the hide delay but must not touch the button, the dash view
  // or the bar.
  if (current.get() != &page) return;
  updateScrollToTopStateWithOffset(y);
  homeDashView_->updateWithStartOffsetY(topMargin() - y);
  ui::ScrollView* scroll = page.subPageScrollView();
  // Back at the top (or pulled past it), the bar comes back whatever moved the page.
  if (currentPageAtTop()) showTitle(true);
  // Only a finger on the page toggles the bar by direction. Other movement drops the reference
  // point, so the next drag starts measuring afresh.
  if (!scroll || !(scroll->isTracking() && scroll->isDragging())) {
    trackCurrentPageScroll_ = false;
    return;
  }
  if (!trackCurrentPageScroll_) {
    trackCurrentPageScroll_ = true;
    prePointY_ = y;
  } else if (std::fabs(y - prePointY_) > kTitleToggleDistance) {
    // A smaller y means the page moves back towards its top, which shows the bar; a larger one
    // hides it.
    showTitle(y < prePointY_);
    // The reference moves only after the distance is exceeded, so small steps in one direction add
    // up until they count.
    prePointY_ = y;
  }
}

void HomePageViewController::homePageCoverViewWillUpdateWithHeight(HomePageCoverView& cover, double height) {
  (void)cover;
  TLOG_TRACE("<TRACE>(%d): target height : %f", __LINE__, height);
  auto page = subPageControllerInSlot(currentSubPageIndex_);
  if (!page) return;
  // Runs inside the cover's height change, so the page's header room changes along with the cover.
  // Other pages get the new margin in prepareControllerAtIndex.
  page->updateWithTopMargin(height);
  ui::ScrollView* scroll = page->subPageScrollView();
  homeDashView_->updateWithStartOffsetY(topMargin() - (scroll ? scroll->contentOffset().y : 0));
}

void HomePageViewController::homePageCoverViewDidUpdateWithHeight(HomePageCoverView& cover, double height) {
  (void)height;
  // The strip sits at the top of the cover, so a scrolled page goes to its top to bring it into
  // view. When the strip hides, the page stays where it is.
  if (cover.isShowingTopTip()) scrollPageToTop();
}

// ---- the reveal container's callbacks --------------------------------------------------------

void HomePageViewController::revealingViewAlphaController(ZUUIRevealController&, const base::Value& progress) {
  Global::sendMessageToControllers(kTaskMsgRevealOpening, 0, progress);
}

void HomePageViewController::concealingViewAlphaController(ZUUIRevealController&, const base::Value& progress) {
  Global::sendMessageToControllers(kTaskMsgRevealClosing, 0, progress);
}

void HomePageViewController::willRevealRearViewController(ZUUIRevealController&,
                                                          const std::shared_ptr<ui::ViewController>&) {
  Global::sendMessageToControllers(kTaskMsgRevealWillOpen, 0, base::Value());
}

void HomePageViewController::willHideRearViewController(ZUUIRevealController&,
                                                        const std::shared_ptr<ui::ViewController>&) {
  Global::sendMessageToControllers(kTaskMsgRevealWillClose, 0, base::Value());
}

void HomePageViewController::didRevealRearViewController(ZUUIRevealController&,
                                                         const std::shared_ptr<ui::ViewController>&) {
  // The clear overlay over the screen on top closes the menu when tapped.
  auto nav = navigationController();
  auto top = nav ? nav->topViewController() : nullptr;
  // Either pointer may be null; the message below is sent regardless.
  if (top && clearView_) {
    clearView_->setFrame(top->view()->bounds());
    top->view()->addSubview(clearView_);
    clearView_->setBackgroundColor(gfx::Color::clear());
  }
  Global::sendMessageToControllers(kTaskMsgRevealDidOpen, 0, base::Value());
}

void HomePageViewController::didHideRearViewController(ZUUIRevealController&,
                                                       const std::shared_ptr<ui::ViewController>&) {
  enablePageScroll(true);
  // Left in place, the overlay would go on covering the screen on top after the menu has closed.
  if (clearView_ && clearView_->superview()) clearView_->removeFromSuperview();
  Global::sendMessageToControllers(kTaskMsgRevealDidClose, 0, base::Value());
}
