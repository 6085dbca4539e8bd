#include "UI/Browser/Controller/VXResourceBrowser.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PhotoAlbum.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "UI/Browser/Model/TabrinResource.h"
#include "UI/Browser/Model/VXResource.h"
#include "UI/Browser/View/VXCaptionView.h"
#include "UI/Browser/View/VXResourcePage.h"

BASE_REGISTER_CLASS(VXResourceBrowser, BaseViewController)

namespace {

constexpr double kBrowserStatusBarHeight = 20;
constexpr double kToolbarButtonWidth = 44;
constexpr double kActionBalanceWidth = 32;
constexpr double kBrowserCompleteMessageDelay = 1.5;

gfx::Color browserBarColor() { return gfx::Color::fromRGBA(0, 0, 0, 0.6); }

std::shared_ptr<ui::Button> browserToolbarButton(const char* imageName) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kToolbarButtonWidth, 44));
  button->setImage(gfx::Image::named(imageName), ui::kControlStateNormal);
  return button;
}

}  // namespace

VXResourceBrowser::VXResourceBrowser() = default;

VXResourceBrowser::~VXResourceBrowser() {
  _observers.clear();
  if (_pagingScrollView) _pagingScrollView->setDelegate({});
  releaseAllUnderlyingResources();
}

void VXResourceBrowser::didInit() {
  BaseViewController::didInit();
  auto& center = base::NotificationCenter::defaultCenter();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<VXResourceBrowser>(weakSelf.lock()); };
  _observers.push_back(center.addObserver(weakSelf, kResourceLoadingDidEndNotification, nullptr,
                                          [self](const base::Notification& n) {
                                            if (auto s = self()) s->resourceDidEnd(n.object);
                                          }));
  _observers.push_back(center.addObserver(weakSelf, kResourceLoadingProgressNotification, nullptr,
                                          [self](const base::Notification& n) {
                                            if (auto s = self()) s->resourceProgress(n.object, n.userInfo);
                                          }));
  _observers.push_back(center.addObserver(weakSelf, kResourceActionNotification, nullptr,
                                          [self](const base::Notification& n) {
                                            if (auto s = self()) s->resourceAction(n.userInfo);
                                          }));
  _observers.push_back(center.addObserver(weakSelf, kResourceActionPlayAfterLoaded, nullptr,
                                          [self](const base::Notification&) {
                                            if (auto s = self()) s->resourcePlayAfterLoaded();
                                          }));
}

// ---- view life cycle ----

void VXResourceBrowser::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  auto root = view();
  root->setBackgroundColor(gfx::Color::black());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<VXResourceBrowser>(weakSelf.lock()); };

  _pagingScrollView = ui::ScrollView::create(frameForPagingScrollView());
  _pagingScrollView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  _pagingScrollView->setPagingEnabled(true);
  _pagingScrollView->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  _pagingScrollView->setShowsHorizontalScrollIndicator(false);
  _pagingScrollView->setShowsVerticalScrollIndicator(false);
  _pagingScrollView->setBackgroundColor(gfx::Color::black());
  _pagingScrollView->setContentSize(contentSizeForPagingScrollView());
  root->addSubview(_pagingScrollView);

  _toolbar = ui::View::create(frameForToolbar());
  _toolbar->setBackgroundColor(browserBarColor());
  _toolbar->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin);
  _previousButton = browserToolbarButton("browser_toolbar_arrow_left");
  _previousButton->addTarget(weakSelf, [self](ui::Control&) { if (auto s = self()) s->gotoPreviousPage(); },
                             ui::kControlEventTouchUpInside);
  _nextButton = browserToolbarButton("browser_toolbar_arrow_right");
  _nextButton->addTarget(weakSelf, [self](ui::Control&) { if (auto s = self()) s->gotoNextPage(); },
                         ui::kControlEventTouchUpInside);
  _actionButton = browserToolbarButton("browser_toolbar_action");
  _actionButton->addTarget(weakSelf, [self](ui::Control&) { if (auto s = self()) s->actionButtonPressed(); },
                           ui::kControlEventTouchUpInside);

  // The bar at the top: black, translucent, the position as its title.
  _navigationBar = ui::View::create(gfx::Rect(0, kBrowserStatusBarHeight, root->bounds().width(), kNavigationBarHeight));
  _navigationBar->setBackgroundColor(browserBarColor());
  _navigationBar->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  _titleLabel = ui::Label::create(gfx::Rect(80, 0, root->bounds().width() - 160, kNavigationBarHeight));
  _titleLabel->setTextAlignment(gfx::TextAlignment::Center);
  _titleLabel->setTextColor(gfx::Color::white());
  _titleLabel->setFont(gfx::Font::boldSystemFont(18));
  _navigationBar->addSubview(_titleLabel);
  _backButton = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(5, 0, 70, kNavigationBarHeight));
  _backButton->setImage(gfx::Image::named("navibar_back"), ui::kControlStateNormal);
  _backButton->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  _backButton->addTarget(weakSelf, [self](ui::Control&) { if (auto s = self()) s->popOrDismiss(); },
                         ui::kControlEventTouchUpInside);
  _navigationBar->addSubview(_backButton);
  root->addSubview(_navigationBar);

  reloadData();
}

void VXResourceBrowser::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  auto& app = ui::Application::sharedApplication();
  _previousStatusBarStyle = static_cast<int>(app.statusBarStyle());
  app.setStatusBarStyle(ui::StatusBarStyle::LightContent, animated);
  hideControlsAfterDelay();
}

void VXResourceBrowser::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  _viewIsActive = true;
  for (const auto& page : _visiblePages) page->setUserInteractionEnabled(true);
}

void VXResourceBrowser::viewWillDisappear(bool animated) {
  if (auto page = pageDisplayedAtIndex(_currentPageIndex)) page->willSwitchPage();
  for (const auto& page : _visiblePages) page->setUserInteractionEnabled(false);
  auto nav = navigationController();
  if (nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() != this) _viewIsActive = false;
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this());
  setControlsHidden(false, false, true);
  ui::Application::sharedApplication().setStatusBarStyle(static_cast<ui::StatusBarStyle>(_previousStatusBarStyle),
                                                         animated);
  BaseViewController::viewWillDisappear(animated);
}

void VXResourceBrowser::didReceiveMemoryWarning() {
  releaseAllUnderlyingResources();
  _recycledPages.clear();
  BaseViewController::didReceiveMemoryWarning();
}

void VXResourceBrowser::popOrDismiss() {
  auto nav = navigationController();
  if (nav && nav->viewControllers().size() > 1 && nav->viewControllers().front().get() != this) {
    nav->popViewControllerAnimated(true);
  } else {
    doneButtonPressed();
  }
}

void VXResourceBrowser::doneButtonPressed() { dismissViewControllerAnimated(true); }

// ---- data ----

void VXResourceBrowser::reloadData() {
  _resourceCount = kNotFound;
  const unsigned count = numberOfResources();
  releaseAllUnderlyingResources();
  _resources.assign(count, nullptr);
  _currentPageIndex = count > 0 ? std::min(_currentPageIndex, count - 1) : 0;
  performLayout();
  if (isViewLoaded()) view()->setNeedsLayout();
}

unsigned VXResourceBrowser::numberOfResources() {
  if (_resourceCount == kNotFound) {
    if (auto delegate = _delegate.lock()) {
      _resourceCount = delegate->numberOfResourcesInResourceBrowser(*this);
    } else if (!_depreciatedResourceData.empty()) {
      _resourceCount = static_cast<unsigned>(_depreciatedResourceData.size());
    }
  }
  if (_resourceCount == kNotFound) _resourceCount = 0;
  return _resourceCount;
}

std::shared_ptr<VXResource> VXResourceBrowser::resourceAtIndex(unsigned index) {
  if (index >= _resources.size()) return nullptr;
  if (_resources[index]) return _resources[index];
  std::shared_ptr<VXResource> resource;
  if (auto delegate = _delegate.lock()) {
    resource = delegate->resourceAtIndex(*this, index);
  } else if (index < _depreciatedResourceData.size()) {
    resource = _depreciatedResourceData[index];
  }
  if (resource) _resources[index] = resource;
  return resource;
}

std::shared_ptr<VXCaptionView> VXResourceBrowser::captionViewForResourceAtIndex(unsigned index) {
  auto resource = resourceAtIndex(index);
  std::shared_ptr<VXCaptionView> captionView;
  auto delegate = _delegate.lock();
  if (delegate && delegate->answersCaptionViews()) {
    captionView = delegate->captionViewForResourceAtIndex(*this, index);
  } else if (resource && resource->caption()) {
    captionView = base::make<VXCaptionView>();
  }
  if (captionView) {
    captionView->updateWithResource(resource);
    captionView->setAlpha(areControlsHidden() ? 0 : 1);
  }
  return captionView;
}

std::shared_ptr<gfx::Image> VXResourceBrowser::contentForResource(const std::shared_ptr<VXResource>& resource) const {
  return resource ? resource->content() : nullptr;
}

void VXResourceBrowser::releaseAllUnderlyingResources() {
  for (const auto& resource : _resources) {
    if (resource) resource->unloadResource();
  }
}

std::vector<unsigned> VXResourceBrowser::fetchedResourceIndexes() const {
  std::vector<unsigned> out;
  for (unsigned i = 0; i < _resources.size(); ++i) {
    if (_resources[i]) out.push_back(i);
  }
  return out;
}

// ---- pages ----

std::shared_ptr<VXResourcePage> VXResourceBrowser::dequeueRecycledPageWithReuseIdentifier(const std::string& identifier) {
  auto it = _recycledPages.find(identifier.empty() ? std::string(kNoNameIdentifier) : identifier);
  if (it == _recycledPages.end() || it->second.empty()) return nullptr;
  auto page = it->second.back();
  it->second.pop_back();
  return page;
}

void VXResourceBrowser::enqueueRecycledPage(const std::shared_ptr<VXResourcePage>& page) {
  if (!page) return;
  const std::string& id = page->reuseIdentifier();
  auto& pages = _recycledPages[id.empty() ? std::string(kNoNameIdentifier) : id];
  if (pages.size() < kMaxIdlePagesPerIdentifier) pages.push_back(page);
}

std::size_t VXResourceBrowser::recycledPageCount(const std::string& identifier) const {
  auto it = _recycledPages.find(identifier);
  return it == _recycledPages.end() ? 0 : it->second.size();
}

std::shared_ptr<VXResourcePage> VXResourceBrowser::pageDisplayedAtIndex(unsigned index) const {
  for (const auto& page : _visiblePages) {
    if (page->tag() - kPageTagBase == static_cast<int>(index)) return page;
  }
  return nullptr;
}

std::shared_ptr<VXResourcePage> VXResourceBrowser::pageDisplayingResource(const VXResource* resource) const {
  if (!resource) return nullptr;
  for (const auto& page : _visiblePages) {
    if (page->resource().get() == resource) return page;
  }
  return nullptr;
}

void VXResourceBrowser::configurePage(const std::shared_ptr<VXResourcePage>& page, unsigned index) {
  page->setFrame(frameForPageAtIndex(index));
  page->setTag(kPageTagBase + static_cast<int>(index));
  auto resource = resourceAtIndex(index);
  page->setResource(resource);
  if (resource && resource->loadingState() == VXResource::kNotLoaded) resource->loadResourceAndNotify();
}

void VXResourceBrowser::lockPages(bool locked) {
  if (_pagingScrollView && !_pagingScrollView->isDragging()) _pagingScrollView->setScrollEnabled(!locked);
}

// ---- layout ----

void VXResourceBrowser::performLayout() {
  if (!isViewLoaded()) return;
  _performingLayout = true;
  numberOfResources();  // asks the data source now, so the layout below uses one count
  for (const auto& page : _visiblePages) {
    if (page->captionView()) page->captionView()->removeFromSuperview();
    page->removeFromSuperview();
  }
  _visiblePages.clear();
  _recycledPages.clear();
  _pagingScrollView->setContentSize(contentSizeForPagingScrollView());
  if (toolbarInView()) {
    if (!_toolbar->superview()) view()->addSubview(_toolbar);
  } else {
    _toolbar->removeFromSuperview();
  }
  layoutToolbarItems();
  updateNavigation();
  // The back item names the screen below.
  auto nav = navigationController();
  std::string backTitle;
  if (nav) {
    const auto& stack = nav->viewControllers();
    for (std::size_t i = 1; i < stack.size(); ++i) {
      if (stack[i].get() == this) backTitle = stack[i - 1]->title();
    }
  }
  _backButton->setTitle(backTitle, ui::kControlStateNormal);
  _pagingScrollView->setContentOffset(contentOffsetForPageAtIndex(_currentPageIndex));
  tilePages();
  _performingLayout = false;
}

bool VXResourceBrowser::toolbarInView() const {
  auto self = const_cast<VXResourceBrowser*>(this);
  return self->numberOfResources() > 1 || _displayActionButton || !self->userToolbarItems().empty();
}

void VXResourceBrowser::layoutToolbarItems() {
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(_toolbar->subviews())) sub->removeFromSuperview();
  const bool arrows = numberOfResources() > 1;
  // Items left to right; a null view is a flexible space, a negative width a fixed one.
  struct Item {
    std::shared_ptr<ui::View> view;
    double fixed = 0;
  };
  std::vector<Item> items;
  if (_displayActionButton) items.push_back({nullptr, kActionBalanceWidth});
  items.push_back({});
  if (arrows) items.push_back({_previousButton});
  items.push_back({});
  if (arrows) items.push_back({_nextButton});
  items.push_back({});
  if (_displayActionButton) items.push_back({_actionButton});
  for (const auto& extra : userToolbarItems()) items.push_back({extra});
  double used = 0;
  int flexible = 0;
  for (const auto& item : items) {
    if (item.view) used += item.view->frame().width();
    else if (item.fixed > 0) used += item.fixed;
    else ++flexible;
  }
  const double width = _toolbar->bounds().width();
  const double flex = flexible ? std::max(0.0, (width - used) / flexible) : 0;
  double x = 0;
  for (const auto& item : items) {
    if (item.view) {
      gfx::Rect f = item.view->frame();
      item.view->setFrame(gfx::Rect(x, (_toolbar->bounds().height() - f.height()) / 2, f.width(), f.height()));
      _toolbar->addSubview(item.view);
      x += f.width();
    } else {
      x += item.fixed > 0 ? item.fixed : flex;
    }
  }
}

void VXResourceBrowser::updateNavigation() {
  const unsigned count = numberOfResources();
  if (_titleLabel) {
    _titleLabel->setText(base::format("%i %@ %i", count > 0 ? static_cast<int>(_currentPageIndex) + 1 : 0, "/",
                                      static_cast<int>(count)));
  }
  if (_previousButton) _previousButton->setEnabled(_currentPageIndex > 0);
  if (_nextButton) _nextButton->setEnabled(count > 0 && _currentPageIndex < count - 1);
}

gfx::Rect VXResourceBrowser::frameForPagingScrollView() const {
  gfx::Rect frame = const_cast<VXResourceBrowser*>(this)->view()->bounds();
  frame.origin.x -= kPagePadding;
  frame.size.width += 2 * kPagePadding;
  return frame;
}

gfx::Size VXResourceBrowser::contentSizeForPagingScrollView() const {
  const gfx::Rect bounds = _pagingScrollView->bounds();
  const unsigned count = const_cast<VXResourceBrowser*>(this)->numberOfResources();
  return gfx::Size(bounds.width() * count, bounds.height());
}

gfx::Rect VXResourceBrowser::frameForPageAtIndex(unsigned index) const {
  const gfx::Rect bounds = _pagingScrollView->bounds();
  return gfx::Rect(bounds.width() * index + kPagePadding, bounds.minY(), bounds.width() - 2 * kPagePadding,
                   bounds.height());
}

gfx::Point VXResourceBrowser::contentOffsetForPageAtIndex(unsigned index) const {
  return gfx::Point(_pagingScrollView->bounds().width() * index, 0);
}

gfx::Rect VXResourceBrowser::frameForToolbar() const {
  const gfx::Rect bounds = const_cast<VXResourceBrowser*>(this)->view()->bounds();
  return gfx::Rect(0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight);
}

gfx::Rect VXResourceBrowser::frameForCaptionView(VXCaptionView& captionView, unsigned index) const {
  const gfx::Rect page = frameForPageAtIndex(index);
  captionView.setFrame(gfx::Rect(0, 0, page.width(), 44));
  const double h = captionView.sizeThatFits(gfx::Size(page.width(), 0)).height;
  const double t = _toolbar && _toolbar->superview() ? _toolbar->frame().height() : 0;
  return gfx::Rect(page.minX(), page.height() - h - t, page.width(), h);
}

void VXResourceBrowser::tilePages() {
  if (!_pagingScrollView) return;
  const gfx::Rect b = _pagingScrollView->bounds();
  const double w = b.width();
  if (w <= 0) return;
  const unsigned count = numberOfResources();
  long first = static_cast<long>(std::floor((b.minX() + 2 * kPagePadding) / w));
  long last = static_cast<long>(std::floor((b.maxX() - 2 * kPagePadding - 1) / w));
  if (first < 0) first = 0;
  if (last < 0) last = 0;
  if (count > 0) {
    if (first > static_cast<long>(count) - 1) first = count - 1;
    if (last > static_cast<long>(count) - 1) last = count - 1;
  }
  for (const auto& page : std::vector<std::shared_ptr<VXResourcePage>>(_visiblePages.begin(), _visiblePages.end())) {
    const long index = page->tag() - kPageTagBase;
    if (index >= first && index <= last) continue;
    enqueueRecycledPage(page);
    page->prepareForReuse();
    page->removeFromSuperview();
    _visiblePages.erase(page);
  }
  auto delegate = _delegate.lock();
  for (long index = first; index <= last; ++index) {
    if (isDisplayingPageForIndex(static_cast<unsigned>(index))) continue;
    auto page = delegate ? delegate->resourcePageAtIndex(*this, static_cast<unsigned>(index)) : nullptr;
    if (!page) break;
    _visiblePages.insert(page);
    page->setUserInteractionEnabled(true);
    _pagingScrollView->addSubview(page);
    configurePage(page, static_cast<unsigned>(index));
    if (auto captionView = captionViewForResourceAtIndex(static_cast<unsigned>(index))) {
      captionView->setFrame(frameForCaptionView(*captionView, static_cast<unsigned>(index)));
      _pagingScrollView->addSubview(captionView);
      page->setCaptionView(captionView);
    }
    page->layoutPage();
  }
}

// ---- scrolling and jumps ----

void VXResourceBrowser::scrollViewDidScroll(ui::ScrollView& scrollView) {
  (void)scrollView;
  if (!_viewIsActive || _performingLayout) return;
  tilePages();
  const unsigned count = numberOfResources();
  const double w = _pagingScrollView->bounds().width();
  long index = w > 0 ? static_cast<long>(std::floor(_pagingScrollView->bounds().midX() / w)) : 0;
  if (index < 0) index = 0;
  if (count > 0 && index > static_cast<long>(count) - 1) index = count - 1;
  if (static_cast<unsigned>(index) != _currentPageIndex) {
    _currentPageIndex = static_cast<unsigned>(index);
    didStartViewingPageAtIndex(_currentPageIndex);
  }
}

void VXResourceBrowser::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  (void)scrollView;
  if (auto page = pageDisplayedAtIndex(_currentPageIndex)) page->willSwitchPage();
  setControlsHidden(true, true, false);
}

void VXResourceBrowser::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  (void)scrollView;
  updateNavigation();
}

void VXResourceBrowser::didStartViewingPageAtIndex(unsigned index) {
  const unsigned count = numberOfResources();
  for (unsigned i = 0; i < _resources.size(); ++i) {
    const bool below = index >= 1 && i < index - 1;
    const bool above = index + 1 < count && i > index + 1;
    if ((below || above) && _resources[i]) {
      _resources[i]->unloadResource();
      _resources[i].reset();
    }
  }
  auto current = resourceAtIndex(index);
  if (current && current->loadingState() == VXResource::kLoaded) loadAdjacentResourcesIfNecessary(current);
}

void VXResourceBrowser::loadAdjacentResourcesIfNecessary(const std::shared_ptr<VXResource>& resource) {
  auto page = pageDisplayingResource(resource.get());
  if (!page) return;
  const unsigned index = static_cast<unsigned>(page->tag() - kPageTagBase);
  if (index != _currentPageIndex) return;
  const unsigned count = numberOfResources();
  auto loadIfIdle = [](const std::shared_ptr<VXResource>& r) {
    if (r && r->loadingState() == VXResource::kNotLoaded) r->loadResourceAndNotify();
  };
  if (index > 0) loadIfIdle(resourceAtIndex(index - 1));
  if (index + 1 < count) loadIfIdle(resourceAtIndex(index + 1));
}

void VXResourceBrowser::setInitialPageIndex(unsigned index) {
  const unsigned count = numberOfResources();
  if (index >= count && count != 0) index = count - 1;
  _currentPageIndex = index;
  if (isViewLoaded()) {
    jumpToPageAtIndex(index);
    if (!_viewIsActive) tilePages();
  }
}

void VXResourceBrowser::jumpToPageAtIndex(unsigned index) {
  if (index < numberOfResources() && _pagingScrollView) {
    const gfx::Rect frame = frameForPageAtIndex(index);
    _pagingScrollView->setContentOffset(gfx::Point(frame.minX() - kPagePadding, 0), false);
    updateNavigation();
  }
  hideControlsAfterDelay();
}

void VXResourceBrowser::gotoPreviousPage() {
  if (auto page = pageDisplayedAtIndex(_currentPageIndex)) page->willSwitchPage();
  if (_currentPageIndex > 0) jumpToPageAtIndex(_currentPageIndex - 1);
  else hideControlsAfterDelay();
}

void VXResourceBrowser::gotoNextPage() {
  if (auto page = pageDisplayedAtIndex(_currentPageIndex)) page->willSwitchPage();
  jumpToPageAtIndex(_currentPageIndex + 1);
}

// ---- controls ----

bool VXResourceBrowser::areControlsHidden() const { return _toolbar && _toolbar->alpha() == 0; }

bool VXResourceBrowser::isControlHidingScheduled() const {
  return _controlVisibilityTimer && _controlVisibilityTimer->isValid();
}

void VXResourceBrowser::setControlsHidden(bool hidden, bool animated, bool permanent) {
  cancelControlHiding();
  if (!hidden) animated = false;
  if (!isViewLoaded()) return;
  auto& app = ui::Application::sharedApplication();
  double s = 0;
  if (!app.isStatusBarHidden()) s = kBrowserStatusBarHeight;
  app.setStatusBarHidden(hidden, animated);
  if (!app.isStatusBarHidden()) s = kBrowserStatusBarHeight;
  gfx::Rect navFrame = _navigationBar->frame();
  navFrame.origin.y = s;
  _navigationBar->setFrame(navFrame);
  std::vector<std::shared_ptr<VXCaptionView>> captions;
  for (const auto& page : _visiblePages) {
    if (page->captionView()) captions.push_back(page->captionView());
  }
  const double alpha = hidden ? 0 : 1;
  auto apply = [&] {
    if (hidden) {
      gfx::Rect f = _navigationBar->frame();
      f.origin.y -= f.height() + s;
      _navigationBar->setFrame(f);
    }
    _navigationBar->setAlpha(alpha);
    _toolbar->setAlpha(alpha);
    for (const auto& caption : captions) caption->setAlpha(alpha);
  };
  if (animated) ui::View::animate(kControlsAnimation, apply);
  else apply();
  if (!permanent) hideControlsAfterDelay();
}

void VXResourceBrowser::hideControlsAfterDelay() {
  // With no page there is nothing to see under the bars and no page to tap them back with: the
  // bars, the only way out, stay.
  if (areControlsHidden() || numberOfResources() == 0) return;
  cancelControlHiding();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  _controlVisibilityTimer = base::Timer::scheduled(
      kAutoHideDelay, false,
      [weakSelf] {
        if (auto self = std::static_pointer_cast<VXResourceBrowser>(weakSelf.lock())) self->hideControls();
      },
      weakSelf);
}

void VXResourceBrowser::cancelControlHiding() {
  if (_controlVisibilityTimer) _controlVisibilityTimer->invalidate();
  _controlVisibilityTimer.reset();
}

// ---- the action menu ----

void VXResourceBrowser::actionButtonPressed() {
  if (_actionsSheet) {
    _actionsSheet->dismissWithClickedButtonIndex(_actionsSheet->cancelButtonIndex(), true);
    return;
  }
  if (numberOfResources() == 0) return;
  auto resource = resourceAtIndex(_currentPageIndex);
  if (!resource || resource->loadingState() != VXResource::kLoaded) return;
  const auto menu = resource->menuList();
  if (menu.empty()) return;
  setControlsHidden(false, false, true);
  _actionsSheet = ui::ActionSheet::create("", std::dynamic_pointer_cast<ui::ActionSheetDelegate>(shared_from_this()),
                                          base::Bundle::localizedString("Cancel", "Cancel"), "", menu);
  _actionsSheet->showInView(view().get());
}

void VXResourceBrowser::didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  if (&actionSheet == _actionsSheet.get()) {
    _actionsSheet.reset();
    if (buttonIndex != actionSheet.cancelButtonIndex() && buttonIndex >= 0) {
      if (auto resource = resourceAtIndex(_currentPageIndex)) resource->actionForMenuAtIndex(buttonIndex);
    }
  }
  hideControlsAfterDelay();
}

// ---- progress overlay ----

const std::shared_ptr<ui::ProgressHUD>& VXResourceBrowser::progressHUD() {
  if (!_progressHUD) {
    _progressHUD = ui::ProgressHUD::create(view());
    _progressHUD->setCustomView(ui::ImageView::create(gfx::Image::named("browser_progress_checkmark")));
  }
  return _progressHUD;
}

void VXResourceBrowser::showProgressHUDWithMessage(const std::string& message) {
  auto& hud = progressHUD();
  view()->bringSubviewToFront(hud.get());
  hud->setLabelText(message);
  hud->setMode(ui::ProgressHUD::Mode::Indeterminate);
  hud->show(true);
  _navigationBar->setUserInteractionEnabled(false);
}

void VXResourceBrowser::hideProgressHUD(bool animated) {
  progressHUD()->hide(animated);
  _navigationBar->setUserInteractionEnabled(true);
}

void VXResourceBrowser::showProgressHUDCompleteMessage(const std::string& message) {
  auto& hud = progressHUD();
  if (!message.empty()) {
    if (!hud->isShowing()) hud->show(true);
    view()->bringSubviewToFront(hud.get());
    hud->setLabelText(message);
    hud->setMode(ui::ProgressHUD::Mode::CustomView);
    hud->hide(true, kBrowserCompleteMessageDelay);
  } else {
    hud->hide(true);
  }
  _navigationBar->setUserInteractionEnabled(true);
}

void VXResourceBrowser::saveResource() {
  auto resource = resourceAtIndex(_currentPageIndex);
  if (!resource || resource->loadingState() != VXResource::kLoaded) return;
  showProgressHUDWithMessage(base::format("%@…", base::Bundle::localizedString("Saving", "Saving")));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  base::MainLoop::current().performAfterDelay(weakSelf, 0, [weakSelf, resource] {
    auto self = std::static_pointer_cast<VXResourceBrowser>(weakSelf.lock());
    if (!self || resource->loadingState() != VXResource::kLoaded) return;
    auto image = resource->content();
    const base::Bytes bytes = image ? image->jpegData(1.0) : base::Bytes();
    const bool saved = !bytes.empty() &&
                       base::PhotoAlbum::saveImageData(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                                        bytes.size()));
    self->showProgressHUDCompleteMessage(base::Bundle::localizedString(saved ? "Saved" : "Failed",
                                                                       saved ? "Saved" : "Failed"));
    self->hideControlsAfterDelay();
  });
}

// ---- resource notifications ----

void VXResourceBrowser::resourceDidEnd(const std::shared_ptr<base::Object>& sender) {
  auto resource = std::dynamic_pointer_cast<VXResource>(sender);
  auto page = pageDisplayingResource(resource.get());
  if (!page) return;
  switch (resource->loadingState()) {
    case VXResource::kLoaded:
      page->displayResource();
      loadAdjacentResourcesIfNecessary(resource);
      break;
    case VXResource::kFailed:
      page->displayResourceFailure();
      break;
    default:
      page->displayResource();
  }
}

void VXResourceBrowser::resourceProgress(const std::shared_ptr<base::Object>& sender, const base::Value& userInfo) {
  auto page = pageDisplayingResource(dynamic_cast<VXResource*>(sender.get()));
  if (page && page->showsLoadingProgress()) {
    page->displayLoadingProgress(static_cast<float>(userInfo["progress"].doubleValue()));
  }
}

void VXResourceBrowser::resourceAction(const base::Value& userInfo) {
  if (!isViewLoaded()) return;
  const std::string message = userInfo[kResourceActionMessageKey].stringValue();
  switch (userInfo[kResourceActionStatusKey].intValue()) {
    case 0:
      showProgressHUDWithMessage(message);
      break;
    case 1:
      showProgressHUDCompleteMessage(message);
      break;
    default:
      break;
  }
}

void VXResourceBrowser::resourcePlayAfterLoaded() {
  auto page = pageDisplayedAtIndex(_currentPageIndex);
  if (page && page->answersPlayAfterLoaded()) page->actionPlayAfterLoaded();
}
