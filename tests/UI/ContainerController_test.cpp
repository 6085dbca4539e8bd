/*
 * Shows container screens on a mock clock and checks the frames, child controllers and pixels that
 * result. A container fills its navigation item while it loads, the bar turns the items into
 * views, and a selected tab swaps the child shown in the content area. Child screens note the size
 * they are told and a test container counts finished switches, so the tests can tell a first
 * layout from a reuse. Settings such as the default tab or the left item type are given before the
 * view loads, and animated steps are checked after the clock has run on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Controllers/ClearContainerController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "tests/UI/FrameworkTestSupport.h"

// A child screen that records the size notice it gets; its own view is 100 x 80.
class SizedChild : public BaseTabrinController, public TabrinChildViewProtocol {
 public:
  void loadView() override { setView(ui::View::create(gfx::Rect(0, 0, 100, 80))); }
  // Keeps the notices in a list and not just the last one, so that a test can prove a reused child
  // gets no second one.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override { notices.push_back(size); }
  std::vector<gfx::Size> notices;
};

// A container with child tabs a, b, c, d (right items 0..3) and a back item.
class TabsScreen : public TabrinContainerController {
  // Together with the registration below the class, this gives the screen a run-time class object,
  // which the pop-back test uses to find it on the navigation stack.
  BASE_DECLARE_CLASS(TabsScreen)

 public:
  TabsScreen() {
    // Made in the constructor, so they exist before the container asks for its items and a test
    // can hold on to them from the start.
    for (int i = 0; i < 4; ++i) children.push_back(base::make<SizedChild>());
  }
  // Runs while the view loads. The base set-up comes first, then the navigation item is filled;
  // the bar and the default tab are built from what is put there.
  void setUpTabrinContainer() override {
    TabrinContainerController::setUpTabrinContainer();
    auto item = tabrinNavigationItem();
    item->setTitle("Tabs");
    item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
    std::vector<std::shared_ptr<TabrinBarItem>> tabs;
    for (int i = 0; i < 4; ++i) {
      // Ties a tab to its child controller, so selecting the tab shows that child. The position in
      // the list gives the index used for the default tab and for the tag of the tab's view.
      auto tab = TabrinBarNavChildItem::tabrinBarItemWithChildController(children[i]);
      tab->setItemTitle(std::string(1, static_cast<char>('a' + i)));
      tabs.push_back(tab);
    }
    item->setRightBarItems(tabs);
  }
  // Counts the switches reported as finished. The first child shown at load is not reported, so
  // the count starts at 0 for a screen already showing a tab.
  void didSwitchChildViewController() override { ++switches; }
  // Notes the tag and claims the tap. The returned true comes back out of
  // handleTabrinBarActionItem, where the plain container answers false.
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override {
    normalTaps.push_back(item.tag());
    return true;
  }

  std::vector<std::shared_ptr<SizedChild>> children;
  int switches = 0;
  std::vector<int> normalTaps;
};
BASE_REGISTER_CLASS(TabsScreen, TabrinContainerController)

namespace container_controller_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;
using framework_test::FrameworkTest;

class ContainerTest : public FrameworkTest {
 protected:
  // Finds the view of a right item by its tag, the base plus its index: tab 2 is at kItemTagBase +
  // 2. Gives null when there is no such view or it is no radio box.
  TabrinRadioBox* tab(TabrinContainerController& screen, int index) {
    return dynamic_cast<TabrinRadioBox*>(
        screen.tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase + index));
  }
  // Selects a tab as a finger lifted on it would (the bar ignores new fingers while a switch
  // animates, as the app does).
  void select(TabrinContainerController& screen, int index) {
    TabrinRadioBox* box = tab(screen, index);
    // A failed assertion in a helper leaves just the helper; the test that called it goes on.
    ASSERT_NE(nullptr, box);
    box->radioGroup()->selectRadio(box);
  }
};

// The page takes the screen below the 20-point status bar. The bar ends at 5 + 55.5 = 60.5, where
// the panel begins, and the panel ends at 455, 5 points above the page's foot. Children get the
// panel less 12 points on all sides: 310 - 24 = 286 wide and 394.5 - 24 = 370.5 high.
TEST_F(ContainerTest, StandardGeometryOnA480PointScreen) {
  auto screen = base::make<TabrinContainerController>();
  show(screen);
  EXPECT_EQ(gfx::Rect(0, 20, 320, 460), screen->mainScrollView()->frame());
  EXPECT_EQ(gfx::Rect(3, 5, 315.5, 55.5), screen->tabrinNavigationBar()->frame());
  EXPECT_EQ(gfx::Rect(5, 60.5, 310, 394.5), screen->contentView()->frame());
  EXPECT_EQ(gfx::Rect(12, 12, 286, 370.5), screen->switchViewArea());
  EXPECT_EQ(460, screen->mainScrollView()->contentSize().height);
  EXPECT_TRUE(screen->contentView()->showUpLink());
}

TEST_F(ContainerTest, BarTitleOfTheWorkedExample) {
  class Example : public TabrinContainerController {
   public:
    void setUpTabrinContainer() override {
      TabrinContainerController::setUpTabrinContainer();
      auto back = TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>();
      back->setImage(swatch(50, 68, gfx::Color::white()));
      std::vector<std::shared_ptr<TabrinBarItem>> rights;
      for (const char* t : {"A", "B"}) {
        auto item = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(0);
        item->setItemTitle(t);
        item->setFont(gfx::Font::systemFont(20));
        rights.push_back(item);
      }
      tabrinNavigationItem()->setTitle("Example");
      tabrinNavigationItem()->setLeftBarItem(back);
      tabrinNavigationItem()->setRightBarItems(rights);
    }
  };
  auto screen = base::make<Example>();
  show(screen);
  ASSERT_TRUE(screen->tabrinNavigationBar()->titleLabel());
  // The title is centred in the bar: it leaves 74 points on the left and 315.5 - 74 - 167.5 = 74
  // on the right, although the items on the two sides differ.
  EXPECT_EQ(gfx::Rect(74, 8, 167.5, 34), screen->tabrinNavigationBar()->titleLabel()->frame());
}

// Loading the view is enough to place the default child; no window and no animation are needed. An
// index past the last of the four items falls back to the first tab.
TEST_F(ContainerTest, DefaultTabIsShownWhenViewDidLoadReturns) {
  struct Case {
    const char* name;
    std::uint32_t index;
    int shown;
  };
  for (const Case& c : {Case{"index 1", 1, 1}, Case{"beyond the items", 9, 0}}) {
    SCOPED_TRACE(c.name);
    auto screen = base::make<TabsScreen>();
    // Has to come before the view loads, since the default tab is chosen during loading.
    screen->setDefaultBarItemIndex(c.index);
    screen->loadViewIfNeeded();
    auto& child = *screen->children[c.shown];
    EXPECT_EQ(screen->children[c.shown], screen->currentChildViewController());
    EXPECT_EQ(nullptr, screen->switchingController());
    EXPECT_EQ(screen.get(), child.parentViewController().get());
    EXPECT_EQ(screen->contentView().get(), child.view()->superview());
    EXPECT_EQ(gfx::Rect(12, 12, 100, 80), child.view()->frame());
    // The child is told the room it may use, 286 by 370.5, while its own view keeps its 100 by 80.
    EXPECT_EQ(std::vector<gfx::Size>{gfx::Size(286, 370.5)}, child.notices);
    EXPECT_TRUE(tab(*screen, c.shown)->selected());
    EXPECT_EQ(0, screen->switches);
  }
}

// Follows a fade on the clock. Tab 1 is chosen, and at 0.2 s, while it is still fading in, tabs 2
// and 3 are chosen. There is one waiting place, so 3 pushes 2 out; at 0.31 s the first fade is
// over and the fade to 3 follows.
TEST_F(ContainerTest, SwitchingCrossFadesAndOnlyTheLastRequestWaits) {
  auto screen = base::make<TabsScreen>();
  show(screen);
  ASSERT_EQ(screen->children[0], screen->currentChildViewController());
  // The tab already shown does nothing.
  select(*screen, 0);
  EXPECT_EQ(nullptr, screen->switchingController());

  select(*screen, 1);
  EXPECT_EQ(screen->children[1], screen->switchingController());
  env_.fastForwardBy(0.2);
  select(*screen, 2);
  select(*screen, 3);
  EXPECT_EQ(screen->children[3], screen->waitingController());
  env_.fastForwardBy(0.11);
  EXPECT_EQ(screen->children[1], screen->currentChildViewController());
  // Child 1 is already current here, but the finish is not reported while another child waits. The
  // count reaches 1 when the last one is in place.
  EXPECT_EQ(0, screen->switches);
  settle();
  EXPECT_EQ(screen->children[3], screen->currentChildViewController());
  EXPECT_EQ(1, screen->switches);
  // The child that was pushed out was never loaded nor made a child of the container, so a quick
  // run over the tabs costs nothing for the ones passed by.
  EXPECT_FALSE(screen->children[2]->isViewLoaded());
  EXPECT_EQ(nullptr, screen->children[2]->parentViewController());
  // The child that left is off the screen, yet its loaded view is kept for the next visit.
  EXPECT_EQ(nullptr, screen->children[1]->view()->superview());
  EXPECT_EQ(screen->contentView().get(), screen->children[3]->view()->superview());

  // Back to a child laid out before: its view is reused where it was, with no second notice.
  select(*screen, 1);
  settle();
  EXPECT_EQ(screen->children[1], screen->currentChildViewController());
  EXPECT_EQ(1u, screen->children[1]->notices.size());
  EXPECT_EQ(gfx::Rect(12, 12, 100, 80), screen->children[1]->view()->frame());
  EXPECT_EQ(2, screen->switches);
}

// A child that does not implement the child protocol gets no size notice. Its view moves from (40,
// 40) to the corner of the switch area at (12, 12) and keeps its 50 by 60.
TEST_F(ContainerTest, AChildWithoutTheChildInterfaceKeepsItsSize) {
  class Plain : public TabrinContainerController {
   public:
    void setUpTabrinContainer() override {
      TabrinContainerController::setUpTabrinContainer();
      child = base::make<ui::ViewController>();
      child->setView(ui::View::create(gfx::Rect(40, 40, 50, 60)));
      tabrinNavigationItem()->setRightBarItems(
          {TabrinBarNavChildItem::tabrinBarItemWithChildController(child)});
    }
    std::shared_ptr<ui::ViewController> child;
  };
  auto screen = base::make<Plain>();
  show(screen);
  EXPECT_EQ(gfx::Rect(12, 12, 50, 60), screen->child->view()->frame());
  // The view is marked as laid out for its container, also for a child without the protocol.
  EXPECT_TRUE(screen->child->view()->isLoadedForChildController());
}

// Builds a stack of three screens to check what stands on the left of the bar and which title
// wins.
TEST_F(ContainerTest, LeftItemTypeAndTitleRules) {
  auto bottom = base::make<TabrinContainerController>();
  show(bottom);
  auto middle = base::make<TabrinContainerController>();
  middle->setTitle("Middle");
  nav_->pushViewController(middle, false);
  auto home = base::make<TabsScreen>();
  // The screen's own set-up puts a back item on the left, but with this type the item found there
  // afterwards is a home action. It is set before the push, ahead of the loading of the view.
  home->setNavibarLeftItemType(TabrinContainerController::kLeftItemHome);
  home->setTitle("Screen title");
  nav_->pushViewController(home, false);
  settle();
  auto* left = dynamic_cast<TabrinBarActionItem*>(home->tabrinNavigationItem()->leftBarItem().get());
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(TabrinBarActionItem::kActionHome, left->tabrinBarActionType());
  EXPECT_TRUE(dynamic_cast<TabrinBarActionNavItem*>(left));
  // A navigation item the screen filled keeps its own title.
  EXPECT_EQ("Tabs", home->tabrinNavigationBar()->titleLabel()->text());
  // A screen that never touched its item shows no title, even with a screen title.
  EXPECT_EQ("", middle->tabrinNavigationBar()->titleLabel()->text());

  // The first subview of the bar is the left item. Tapping home goes all the way to the root, so
  // of three screens one is left.
  driver_->tap(*home->tabrinNavigationBar()->subviews().front());
  settle();
  EXPECT_EQ(1u, nav_->viewControllers().size());
}

TEST_F(ContainerTest, ScreenTitleFillsAnEmptyNavigationItem) {
  class Titled : public TabrinContainerController {
   public:
    void setUpTabrinContainer() override {
      TabrinContainerController::setUpTabrinContainer();
      // Asking for the item is enough to make the screen's title count. The item has no title of
      // its own, so the screen's is used; without this call the title would stay empty, as for the
      // middle screen in the test above.
      tabrinNavigationItem();  // touched, left empty
    }
  };
  auto screen = base::make<Titled>();
  screen->setTitle("From the screen");
  show(screen);
  EXPECT_EQ("From the screen", screen->tabrinNavigationBar()->titleLabel()->text());
}

// Runs navigation items through the handler of the top of two screens. The answer tells whether
// the item could be carried out: a class that is no screen and a missing class give false and
// leave the stack alone.
TEST_F(ContainerTest, NavigationItemsPushPresentAndPopBack) {
  auto bottom = base::make<TabsScreen>();
  show(bottom);
  auto top = base::make<TabrinContainerController>();
  nav_->pushViewController(top, false);
  settle();

  struct Case {
    const char* name;
    std::shared_ptr<TabrinBarActionNavItem> item;
    bool answer;
    std::size_t stack;
  };
  const std::vector<Case> cases = {
      {"push a container", TabrinBarActionNavItem::pushNavTabrinBarItemWithTargetClazz(
                               TabrinContainerController::staticClass()), true, 3},
      {"push a class that is no screen", TabrinBarActionNavItem::pushNavTabrinBarItemWithTargetClazz(
                                             TabrinNavigationItem::staticClass()), false, 2},
      {"present without a class", TabrinBarActionNavItem::presentNavTabrinBarItemWithTargetClazz(nullptr),
       false, 2},
      {"pop back to a class on the stack", TabrinBarActionNavItem::popNavTabrinBarItemWithTargetClazz(
                                               TabsScreen::staticClass()), true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.answer, top->handleTabrinTabrinBarActionNavItem(*c.item));
    settle();
    EXPECT_EQ(c.stack, nav_->viewControllers().size());
    // Takes off what a push has added, so that the next row again starts with two screens. With
    // two or fewer there is nothing to undo.
    if (nav_->viewControllers().size() > 2) nav_->popToViewController(top, false);
    settle();
  }

  // A pop-back item whose class is not on the stack pops just this screen.
  auto third = base::make<TabrinContainerController>();
  nav_->pushViewController(base::make<TabrinContainerController>(), false);
  nav_->pushViewController(third, false);
  settle();
  // Three screens at this point: the bottom one and the two just pushed. The handler still answers
  // true for the class it cannot find, and two remain.
  const std::size_t before = nav_->viewControllers().size();
  EXPECT_TRUE(third->handleTabrinTabrinBarActionNavItem(
      *TabrinBarActionNavItem::popNavTabrinBarItemWithTargetClazz(ClearContainerController::staticClass())));
  settle();
  EXPECT_EQ(before - 1, nav_->viewControllers().size());

  // Present shows a new screen of the class modally.
  EXPECT_TRUE(bottom->handleTabrinTabrinBarActionNavItem(
      *TabrinBarActionNavItem::presentNavTabrinBarItemWithTargetClazz(TabrinContainerController::staticClass())));
  settle();
  EXPECT_NE(nullptr, nav_->presentedViewController());
}

// The handler can be called on screens that were never shown, so the test needs no window. It
// passes a normal item on to the screen's override and returns that answer.
TEST_F(ContainerTest, NormalItemsReachTheScreensOverride) {
  auto item = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(0);
  item->setTag(7);
  auto plain = base::make<TabrinContainerController>();
  EXPECT_FALSE(plain->handleTabrinBarActionItem(*item));
  auto tabs = base::make<TabsScreen>();
  EXPECT_TRUE(tabs->handleTabrinBarActionItem(*item));
  EXPECT_EQ(std::vector<int>{7}, tabs->normalTaps);
}

// This variant has a bar 44 points high across the full width and no panel. The children's area is
// the rest of the page, 460 - 44 = 416, and they are put straight into the scroll view, at the
// area's corner and without a margin.
TEST_F(ContainerTest, FlatBarVariantPlacesChildrenUnderItsBar) {
  class Flat : public ClearContainerController {
   public:
    void setUpTabrinContainer() override {
      ClearContainerController::setUpTabrinContainer();
      child = base::make<SizedChild>();
      tabrinNavigationItem()->setRightBarItems(
          {TabrinBarNavChildItem::tabrinBarItemWithChildController(child)});
    }
    std::shared_ptr<SizedChild> child;
  };
  auto screen = base::make<Flat>();
  show(screen);
  EXPECT_EQ(gfx::Rect(0, 0, 320, 44), screen->tabrinNavigationBar()->frame());
  EXPECT_EQ(gfx::EdgeInsets(5, 14, 5, 14), screen->tabrinNavigationBar()->itemsEdgeInsets());
  EXPECT_EQ(gfx::Rect(0, 44, 320, 416), screen->switchViewArea());
  EXPECT_EQ(screen->mainScrollView(), screen->child->view()->superview());
  EXPECT_EQ(gfx::Rect(0, 44, 100, 80), screen->child->view()->frame());
  EXPECT_EQ(std::vector<gfx::Size>{gfx::Size(320, 416)}, screen->child->notices);
}

TEST_F(ContainerTest, RendersTheBarThePanelAndTheTitle) {
  gfx::ScopedTextMeasurer real(nullptr);
  auto screen = base::make<TabsScreen>();
  show(screen);
  // Frames must be final before the drawing, as the probes below use fixed points.
  window_->layoutIfNeeded();
  auto image = render(*window_, "container-screen");
  ASSERT_TRUE(image);
  // The dark status-bar strip, the bar's blue, its white title, the panel's light fill.
  EXPECT_TRUE(probe(*image, 160, 10).near(38, 38, 38, 4)) << probe(*image, 160, 10);
  // The strip reaches down to the bar: no pale band of the page between them.
  EXPECT_TRUE(probe(*image, 160, 22.5).near(38, 38, 38, 4)) << probe(*image, 160, 22.5);
  // The linkers are whole pins across the bar's foot and the panel's top, with no gap of the
  // panel's fill through their middle (the left one, 8 points in from the panel's side).
  for (double y : {20 + 60.5 - 8, 20 + 60.5, 20 + 60.5 + 5, 20 + 60.5 + 12}) {
    EXPECT_FALSE(probe(*image, 5 + 8, y).near(244, 244, 244, 10)) << "pin at " << y << ": " << probe(*image, 13, y);
  }
  EXPECT_TRUE(probe(*image, 160, 20 + 5 + 50).near(0x2f, 0x6f, 0xb0, 6)) << probe(*image, 160, 75);
  // Converting to a null view gives window coordinates, which are those of the picture, since the
  // window itself is drawn.
  const gfx::Rect title = screen->tabrinNavigationBar()->titleLabel()->convertRectToView(
      screen->tabrinNavigationBar()->titleLabel()->bounds(), nullptr);
  // The wide tolerance lets the softened edges of thin letters count as white.
  EXPECT_TRUE(hasInk(*image, title, 255, 255, 255, 40));
  EXPECT_TRUE(probe(*image, 160, 20 + 60.5 + 300).near(244, 244, 244, 4))
      << probe(*image, 160, 380.5);
}

}  // namespace
}  // namespace container_controller_test
