// The frame of nearly every feature screen: a board whose main scroll container holds the
// program's navigation bar and, under it, the rounded content panel. A screen describes its bar
// in tabrinNavigationItem() and puts its views into contentView(). Tabs among the right items
// switch the panel between child screens with a 0.3 s cross-fade; a request that arrives
// during a switch waits, and only the latest one does. The container carries out the bar's
// back, home, push, present and pop items; a screen's own items reach
// handleTabrinBarActionNormalItem().
//
// Set-up order (viewDidLoad): the base screen's work and the page background, then
// setUpTabrinContainer() (bar and panel; a screen's override calls the base first and then
// fills the navigation item and the panel), then the bar is configured from the navigation
// item, which shows the first child screen at once. When viewDidLoad returns, bar, panel and
// first child exist.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinBoardController.h"
#include "UI/Common/Views/TabrinNavigationBar.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class Label;
}
class TabrinContentView;
class TabrinNavigationItem;

class TabrinContainerController : public TabrinBoardController, public TabrinBarDelegate {
  BASE_DECLARE_CLASS(TabrinContainerController)

 public:
  // navibarLeftItemType values.
  static constexpr std::int32_t kLeftItemBack = 1;
  static constexpr std::int32_t kLeftItemHome = 2;
  static constexpr double kBarHeight = 55.5;
  static constexpr double kSwitchDuration = 0.3;
  // The widest gap between the status bar and a bar that the status-bar band closes.
  static constexpr double kLargestBarGap = 12;

  TabrinContainerController();
  ~TabrinContainerController() override;

  // Made empty on first request.
  const std::shared_ptr<TabrinNavigationItem>& tabrinNavigationItem();
  void setTabrinNavigationItem(std::shared_ptr<TabrinNavigationItem> item);
  const std::shared_ptr<TabrinNavigationBar>& tabrinNavigationBar() const { return tabrinNavigationBar_; }
  const std::shared_ptr<TabrinContentView>& contentView() const { return contentView_; }

  const std::shared_ptr<ui::ViewController>& currentChildViewController() const { return curViewController_; }
  void setCurrentChildViewController(std::shared_ptr<ui::ViewController> c) { curViewController_ = std::move(c); }
  const std::shared_ptr<ui::ViewController>& switchingController() const { return switchingController_; }
  void setSwitchingController(std::shared_ptr<ui::ViewController> c) { switchingController_ = std::move(c); }
  const std::shared_ptr<ui::ViewController>& waitingController() const { return waitingController_; }
  void setWaitingController(std::shared_ptr<ui::ViewController> c) { waitingController_ = std::move(c); }

  // Set before the view loads: the tab shown first, and the left item (1 back, 2 home, any
  // other value: what the screen set).
  std::uint32_t defaultBarItemIndex() const { return defaultBarItemIndex_; }
  void setDefaultBarItemIndex(std::uint32_t index) { defaultBarItemIndex_ = index; }
  std::int32_t navibarLeftItemType() const { return navibarLeftItemType_; }
  void setNavibarLeftItemType(std::int32_t type) { navibarLeftItemType_ = type; }

  bool prefersStatusBarBackground() const override { return true; }
  void viewDidLoad() override;
  // A screen's title as a label on the bar: (65, 5, 200 x 40), centred, white, 18-point bold.
  std::shared_ptr<ui::Label> addBarTitle(const std::string& title);
  // A clear view over the panel's content area that lets its content spill (no clipping) and
  // takes touches; the list screens put their table in it.
  std::shared_ptr<ui::View> addClearContentArea();
  // For a screen whose bar lies in a list that scrolls (a page over a backdrop picture): the
  // bar, made at its usual place in that list (5 points under the status bar), is taken out of
  // it and fixed there in front of every view, over the band of pinned_bar::makeBand with
  // `backdrop`, so the list scrolls under it and the back item is always in reach. The list
  // keeps the bar's room at its top. Call once the screen's views are in place. `backdropTop`
  // is where the picture's top lies with the list at rest. The status bar's band reaches down
  // to the bar on every such screen, a free-top one too: the page-wide band under the status
  // bar covers only its 20 points, and the picture showed in a strip between it and the bar.
  void pinTabrinNavigationBar(const std::shared_ptr<gfx::Image>& backdrop, double backdropTop = 0);
  const std::shared_ptr<ui::View>& pinnedBarBand() const { return pinnedBarBand_; }
  // With the bar pinned: the linkers between it and `panel` (the list's first panel) hang from
  // the bar, whole, in front of it, where the panel's own lie with the list at rest; the panel's
  // own would pass under the bar with the list and show only their lower halves. Call again
  // when that panel is replaced.
  void hangLinkersFromPinnedBar(TabrinContentView& panel);
  // The same for a bar that stays put while a view laid over the page (a list with a cover at
  // its top) scrolls in front of the panel, which would hide the panel's own linkers' lower
  // halves. Call again after adding such a view.
  void hangLinkersFromBar(TabrinContentView& panel);
  const std::vector<std::shared_ptr<ui::ImageView>>& barLinkers() const { return barLinkers_; }

  // ---- Override points ----------------------------------------------------------------------
  // The bar (top margin 5), then the panel filling the rest with its top linkers shown.
  virtual void setUpTabrinContainer();
  // Makes the standard bar once and stacks it into the main scroll container.
  virtual void setUpTabrinNavigationBarWithTopMargin(double topMargin);
  // A panel of the given height instead of one that fills the rest; views may follow it.
  virtual void setUpContentViewWithHeight(double height);
  // Where child screens' views go, and the rectangle they get there.
  virtual ui::View* switchParentView();
  virtual gfx::Rect switchViewArea();
  // A screen's own action item; false when not handled.
  virtual bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item);
  // After an animated switch has completed.
  virtual void didSwitchChildViewController() {}

  // ---- Child screens ------------------------------------------------------------------------
  void presentChildViewController(const std::shared_ptr<ui::ViewController>& child);
  void switchViewController();
  // The base add, then the child is told it moved here.
  void addChildViewController(const std::shared_ptr<ui::ViewController>& child) override;

  // ---- Bar taps -----------------------------------------------------------------------------
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;
  bool handleTabrinTabrinBarActionNavItem(TabrinBarActionNavItem& item) override;
  bool handleTabrinBarNavChildItem(TabrinBarNavChildItem& item) override;

 protected:
  // The base set-up with the bar at that top margin.
  void setUpContainerWithBarTopMargin(double topMargin);
  void setTabrinNavigationBar(std::shared_ptr<TabrinNavigationBar> bar) { tabrinNavigationBar_ = std::move(bar); }

 private:
  void joinStatusBarBandToBar();
  std::vector<std::shared_ptr<ui::ImageView>> barLinkers_;
  std::shared_ptr<TabrinContentView> contentView_;
  std::shared_ptr<ui::ViewController> curViewController_;
  std::shared_ptr<ui::ViewController> switchingController_;
  std::shared_ptr<ui::ViewController> waitingController_;
  std::shared_ptr<TabrinNavigationItem> tabrinNavigationItem_;
  std::shared_ptr<TabrinNavigationBar> tabrinNavigationBar_;
  std::shared_ptr<ui::View> pinnedBarBand_;
  std::uint32_t defaultBarItemIndex_ = 0;
  std::int32_t navibarLeftItemType_ = 0;
};
