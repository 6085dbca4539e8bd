// VXResourceBrowser: the full-screen pager of media resources. A data source supplies the
// count, the resources (VXResource) and a page for each index (VXResourcePage); the browser
// lays the pages side by side in a paging scroll view (20 points apart), keeps only the pages
// near the visible area and recycles the rest by reuse identifier (at most 3 idle pages per
// identifier), loads the resource in view and its two neighbours and unloads the others.
//
// Its controls are a black translucent bar at the top titled with the position ("3 / 12")
// with a back button, a toolbar at the bottom (previous, next, the action button and a
// subclass's items), the caption views of the pages and the status bar. They hide 5 s after
// they were shown (the mock clock in tests), at once when the user starts dragging, and a
// single tap on a page toggles them. The bars are the browser's own views: the system
// navigation bar stays hidden, as every screen of the app keeps it.
//
// Resources report by notification (TabrinResource.h); the browser routes each to the page
// that shows the sender.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Base/NotificationCenter.h"
#include "TabrinFoundation/BaseViewController.h"

namespace base {
class Timer;
}
namespace ui {
class Button;
class Label;
class ProgressHUD;
}  // namespace ui
class VXCaptionView;
class VXResource;
class VXResourceBrowser;
class VXResourcePage;

class VXResourceBrowserDelegate {
 public:
  virtual ~VXResourceBrowserDelegate() = default;
  virtual unsigned numberOfResourcesInResourceBrowser(VXResourceBrowser& browser) = 0;
  virtual std::shared_ptr<VXResource> resourceAtIndex(VXResourceBrowser& browser, unsigned index) = 0;
  // Normally a recycled page (dequeueRecycledPageWithReuseIdentifier) or a new one; null ends
  // the tiling pass.
  virtual std::shared_ptr<VXResourcePage> resourcePageAtIndex(VXResourceBrowser& browser, unsigned index) = 0;
  // The optional caption-view answer: used only when answersCaptionViews() says so.
  virtual bool answersCaptionViews() const { return false; }
  virtual std::shared_ptr<VXCaptionView> captionViewForResourceAtIndex(VXResourceBrowser& browser, unsigned index) {
    (void)browser;
    (void)index;
    return nullptr;
  }
};

class VXResourceBrowser : public BaseViewController,
                          public ui::ScrollViewDelegate,
                          public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(VXResourceBrowser)

 public:
  static constexpr unsigned kNotFound = UINT_MAX;
  static constexpr double kPagePadding = 10;
  static constexpr int kPageTagBase = 1000;
  static constexpr std::size_t kMaxIdlePagesPerIdentifier = 3;
  static constexpr double kAutoHideDelay = 5;
  static constexpr double kControlsAnimation = 0.35;
  static constexpr double kToolbarHeight = 44;
  static constexpr double kNavigationBarHeight = 44;
  static constexpr const char* kNoNameIdentifier = "__nonameIdentifier";

  VXResourceBrowser();
  ~VXResourceBrowser() override;
  // Observes the four resource notifications from any sender.
  void didInit() override;

  void initWithDelegate(const std::weak_ptr<VXResourceBrowserDelegate>& delegate) { _delegate = delegate; }
  void initWithResources(std::vector<std::shared_ptr<VXResource>> resources) {
    _depreciatedResourceData = std::move(resources);
  }
  void setDelegate(const std::weak_ptr<VXResourceBrowserDelegate>& delegate) { _delegate = delegate; }
  bool displayActionButton() const { return _displayActionButton; }
  void setDisplayActionButton(bool on) { _displayActionButton = on; }

  unsigned preferredEdgesForExtendedLayout() const override { return ui::kRectEdgeAll; }
  bool isFreeTopStyle() const { return true; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // ---- data ----
  void reloadData();
  unsigned numberOfResources();
  std::shared_ptr<VXResource> resourceAtIndex(unsigned index);
  std::shared_ptr<VXCaptionView> captionViewForResourceAtIndex(unsigned index);
  std::shared_ptr<gfx::Image> contentForResource(const std::shared_ptr<VXResource>& resource) const;
  void releaseAllUnderlyingResources();

  // ---- pages ----
  std::shared_ptr<VXResourcePage> dequeueRecycledPageWithReuseIdentifier(const std::string& identifier);
  void enqueueRecycledPage(const std::shared_ptr<VXResourcePage>& page);
  bool isDisplayingPageForIndex(unsigned index) const { return pageDisplayedAtIndex(index) != nullptr; }
  std::shared_ptr<VXResourcePage> pageDisplayedAtIndex(unsigned index) const;
  std::shared_ptr<VXResourcePage> pageDisplayingResource(const VXResource* resource) const;
  void configurePage(const std::shared_ptr<VXResourcePage>& page, unsigned index);
  void lockPages(bool locked);
  unsigned currentPageIndex() const { return _currentPageIndex; }
  void setInitialPageIndex(unsigned index);
  void jumpToPageAtIndex(unsigned index);
  void gotoPreviousPage();
  void gotoNextPage();
  // The resources that hold a slot now (fetched, not yet unloaded), by index.
  std::vector<unsigned> fetchedResourceIndexes() const;
  const std::set<std::shared_ptr<VXResourcePage>>& visiblePages() const { return _visiblePages; }
  std::size_t recycledPageCount(const std::string& identifier) const;

  // ---- controls ----
  void setControlsHidden(bool hidden, bool animated, bool permanent);
  void hideControlsAfterDelay();
  void cancelControlHiding();
  bool areControlsHidden() const;
  void hideControls() { setControlsHidden(true, true, false); }
  void toggleControls() { setControlsHidden(!areControlsHidden(), true, false); }
  bool isControlHidingScheduled() const;

  // ---- toolbar, menus ----
  // Extra toolbar items at the right end (none here).
  virtual std::vector<std::shared_ptr<ui::View>> userToolbarItems() { return {}; }
  void actionButtonPressed();
  void doneButtonPressed();
  const std::shared_ptr<ui::ActionSheet>& actionsSheet() const { return _actionsSheet; }
  void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

  // ---- progress overlay ----
  const std::shared_ptr<ui::ProgressHUD>& progressHUD();
  void showProgressHUDWithMessage(const std::string& message);
  void hideProgressHUD(bool animated);
  void showProgressHUDCompleteMessage(const std::string& message);

  // Saves the current resource's picture into the photo album.
  void saveResource();

  // ---- the bars (the browser's own views) ----
  const std::shared_ptr<ui::View>& navigationBar() const { return _navigationBar; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::View>& toolbar() const { return _toolbar; }
  const std::shared_ptr<ui::Button>& previousButton() const { return _previousButton; }
  const std::shared_ptr<ui::Button>& nextButton() const { return _nextButton; }
  const std::shared_ptr<ui::Button>& actionButton() const { return _actionButton; }
  const std::shared_ptr<ui::Button>& backButton() const { return _backButton; }
  const std::shared_ptr<ui::ScrollView>& pagingScrollView() const { return _pagingScrollView; }

  // ---- scrolling ----
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  void performLayout();
  void tilePages();
  void didStartViewingPageAtIndex(unsigned index);
  void loadAdjacentResourcesIfNecessary(const std::shared_ptr<VXResource>& resource);
  void updateNavigation();
  void layoutToolbarItems();

  gfx::Rect frameForPagingScrollView() const;
  gfx::Size contentSizeForPagingScrollView() const;
  gfx::Rect frameForPageAtIndex(unsigned index) const;
  gfx::Point contentOffsetForPageAtIndex(unsigned index) const;
  gfx::Rect frameForToolbar() const;
  gfx::Rect frameForCaptionView(VXCaptionView& captionView, unsigned index) const;

 private:
  void resourceDidEnd(const std::shared_ptr<base::Object>& sender);
  void resourceProgress(const std::shared_ptr<base::Object>& sender, const base::Value& userInfo);
  void resourceAction(const base::Value& userInfo);
  void resourcePlayAfterLoaded();
  void popOrDismiss();
  bool toolbarInView() const;

  std::weak_ptr<VXResourceBrowserDelegate> _delegate;
  unsigned _resourceCount = kNotFound;
  std::vector<std::shared_ptr<VXResource>> _resources;  // null: not fetched yet
  std::vector<std::shared_ptr<VXResource>> _depreciatedResourceData;
  std::shared_ptr<ui::ScrollView> _pagingScrollView;
  std::set<std::shared_ptr<VXResourcePage>> _visiblePages;
  std::map<std::string, std::vector<std::shared_ptr<VXResourcePage>>> _recycledPages;
  unsigned _currentPageIndex = 0;
  std::shared_ptr<ui::View> _toolbar;
  std::shared_ptr<base::Timer> _controlVisibilityTimer;
  std::shared_ptr<ui::Button> _previousButton, _nextButton, _actionButton, _backButton;
  std::shared_ptr<ui::View> _navigationBar;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ActionSheet> _actionsSheet;
  std::shared_ptr<ui::ProgressHUD> _progressHUD;
  int _previousStatusBarStyle = 0;
  bool _displayActionButton = false;
  bool _performingLayout = false;
  bool _viewIsActive = false;
  std::vector<base::NotificationCenter::ObserverToken> _observers;
};
