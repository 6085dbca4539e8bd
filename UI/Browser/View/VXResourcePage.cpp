/*
 * Keeps the state shared by all page kinds and sorts taps with a delayed request on the main loop.
 * _lastTouch marks a single tap still waiting: the first tap sets it, and the delayed report, a
 * double tap or a page switch clears it. Subclasses supply content through hooks that
 * initWithBrowser and setResource call.
 */
#include "UI/Browser/View/VXResourcePage.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/ProgressHUD.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/Model/VXResource.h"
#include "UI/Browser/View/VXCaptionView.h"

BASE_REGISTER_CLASS(VXResourcePage, ui::View)

namespace {
constexpr const char* kPageSingleTapKey = "_didReceiveSingleTap";
}  // namespace

VXResourcePage::VXResourcePage() = default;

VXResourcePage::~VXResourcePage() = default;

// Needs a page already owned by a shared_ptr, because the overlay is created from
// shared_from_this.
void VXResourcePage::initWithBrowser(const std::shared_ptr<VXResourceBrowser>& browser, std::string reuseIdentifier) {
  _resourceBrowser = browser;
  _reuseIdentifier = std::move(reuseIdentifier);
  addSubviews();
  _progressHUB = ui::ProgressHUD::create(std::static_pointer_cast<ui::View>(shared_from_this()));
  // The overlay covers the page, and shouldReceiveTap accepts only touches whose view is the page
  // itself.
  _progressHUB->setUserInteractionEnabled(false);
  bringSubviewToFront(_progressHUB.get());
}

// Setting the same resource again displays it again; null clears it without calling
// displayResource.
void VXResourcePage::setResource(std::shared_ptr<VXResource> resource) {
  if (resource != _resource) _resource = std::move(resource);
  if (_resource) displayResource();
}

void VXResourcePage::setCaptionView(std::shared_ptr<VXCaptionView> captionView) { _captionView = std::move(captionView); }

void VXResourcePage::prepareForReuse() {
  _resource.reset();
  if (_captionView) _captionView->removeFromSuperview();
  _captionView.reset();
  // The overlay is kept for the next resource, so the mode and texts left by the last one are put
  // back.
  if (_progressHUB) {
    _progressHUB->hide(false);
    _progressHUB->setMode(ui::ProgressHUD::Mode::Indeterminate);
    _progressHUB->setLabelText({});
    _progressHUB->setDetailsLabelText({});
  }
}

void VXResourcePage::willSwitchPage() { cancelWaitingTap(); }

bool VXResourcePage::shouldReceiveTap(const std::shared_ptr<ui::Touch>& touch) const {
  return touch && touch->view() == this;
}

void VXResourcePage::didReceiveSingleTap(const std::shared_ptr<ui::Touch>& touch) {
  (void)touch;
  if (auto browser = resourceBrowser()) browser->toggleControls();
}

void VXResourcePage::cancelWaitingTap() {
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kPageSingleTapKey);
  _lastTouch.reset();
}

void VXResourcePage::_didReceiveSingleTap(const std::shared_ptr<ui::Touch>& touch) {
  // An empty _lastTouch means the waiting tap was already reported or cancelled.
  if (!_lastTouch) return;
  _lastTouch.reset();
  didReceiveSingleTap(touch);
}

// With a first tap at 0 s, a second at 0.3 s cancels the request and reports a double tap. A
// second at 0.6 s comes after the single tap was reported and finds _lastTouch empty, so a tap
// count of 2 does nothing.
void VXResourcePage::touchesEnded(const ui::TouchSet& touches) {
  if (touches.empty()) return;
  const auto& touch = touches.front();
  if (!isUserInteractionEnabled() || !shouldReceiveTap(touch)) return;
  if (touch->tapCount() == 1) {
    _lastTouch = touch;
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    base::MainLoop::current().performAfterDelay(
        weakSelf, kDoubleTapWait,
        [weakSelf, touch] {
          if (auto self = std::static_pointer_cast<VXResourcePage>(weakSelf.lock())) self->_didReceiveSingleTap(touch);
        },
        kPageSingleTapKey);
  } else if (touch->tapCount() == 2 && _lastTouch) {
    cancelWaitingTap();
    didReceiveDoubleTap(touch);
  }
}

void VXResourcePage::layoutSubviews() {
  ui::View::layoutSubviews();
  if (_progressHUB) _progressHUB->setFrame(bounds());
}
