/*
 * Configures a navigation bar from an item description and checks where the boxes, separators and
 * title land, which taps reach the delegate, and how tabs, badges and nearby touches behave. The
 * fixture gives every test a fresh bar in the window, a delegate that records reports as short
 * texts, and a fake text measurer that makes widths exact. Items turn into boxes only through
 * configWithNavigationItem() or reconfigWithNavigationItem(), so a test sets up its item fully
 * before calling one of them. Boxes of right-hand items are then found by tag, counted from 0 at
 * the left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "tests/UI/ControlsTestSupport.h"

namespace navigation_bar_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

// Records every tap the bar reports, by kind and item.
class RecordingBarDelegate : public TabrinBarDelegate {
 public:
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override {
    taps.push_back("action:" + std::to_string(item.tabrinBarActionType()));
    return true;
  }
  bool handleTabrinTabrinBarActionNavItem(TabrinBarActionNavItem& item) override {
    taps.push_back("nav:" + std::to_string(item.tabrinBarActionType()));
    return navAnswer;
  }
  bool handleTabrinBarRadioItem(TabrinBarRadioItem& item) override {
    taps.push_back("radio:" + std::to_string(item.tag()));
    return true;
  }
  bool handleTabrinBarNavChildItem(TabrinBarNavChildItem& item) override {
    taps.push_back("child:" + std::to_string(item.tag()));
    return true;
  }
  std::vector<std::string> taps;
  // The answer to a navigation item's tap. False means not handled, and the bar then reports the
  // same item again as a plain action.
  bool navAnswer = true;
};

class NavigationBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // With the default insets of (8, 14, 13.5, 14) this size leaves a row of 315.5 - 28 = 287.5 by
    // 55.5 - 21.5 = 34, the numbers behind the expected frames. The origin is not zero, so mixing
    // up bar and window coordinates would show.
    bar_ = TabrinNavigationBar::create(gfx::Rect(3, 5, 315.5, 55.5));
    window_->addSubview(bar_);
    delegate_ = std::make_shared<RecordingBarDelegate>();
    bar_->setDelegate(delegate_);
  }

  // A text item whose title is `width` points wide under the fake measurer (20-point font).
  static std::shared_ptr<TabrinBarActionItem> textItem(const std::string& title) {
    auto item = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(0);
    item->setItemTitle(title);
    item->setFont(gfx::Font::systemFont(20));
    return item;
  }
  // The 50 by 68 picture yields a box of 25 by 34, which fills the row's height.
  static std::shared_ptr<TabrinBarActionItem> backItem() {
    auto item = TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>();
    item->setImage(swatch(50, 68, gfx::Color::white()));
    return item;
  }
  // Null when there is no right-hand item at that index. The left item is not reached this way.
  TabrinRadioBox* box(int index) const {
    return dynamic_cast<TabrinRadioBox*>(bar_->viewWithTag(TabrinNavigationBar::kItemTagBase + index));
  }
  std::vector<gfx::Rect> separators() const {
    std::vector<gfx::Rect> frames;
    for (const auto& sub : bar_->subviews()) {
      // The class must match exactly, so subclasses of the image view are not counted as
      // separators.
      if (sub->isMemberOfClass(ui::ImageView::staticClass())) frames.push_back(sub->frame());
    }
    return frames;
  }

  // Declared first, so the fake measurer is in place before the bar exists and outlives it.
  gfx::ScopedTextMeasurer fake_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<TabrinNavigationBar> bar_;
  std::shared_ptr<RecordingBarDelegate> delegate_;
};

TEST_F(NavigationBarTest, WorkedExampleCentresTheTitleBetweenTheItems) {
  auto item = base::make<TabrinNavigationItem>();
  item->setTitle("Title");
  item->setLeftBarItem(backItem());
  item->setRightBarItems({textItem("A"), textItem("B")});
  bar_->configWithNavigationItem(*item);

  // Right-hand items are laid from the row's end at 14 + 287.5 = 301.5: B takes 275.5 to 301.5, a
  // separator fills the gap of 8, and A starts at 241.5. The title stays centred on the row's
  // middle, 157.75. It has 83.75 points free up to A and takes the same to the left, so it runs
  // from 74 to 241.5, although the left item already ends at 39.
  EXPECT_EQ(gfx::EdgeInsets(8, 14, 13.5, 14), bar_->itemsEdgeInsets());
  // The left item's box has no index in box(), but it is the bar's first subview.
  auto* left = dynamic_cast<TabrinRadioBox*>(bar_->subviews().front().get());
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(gfx::Rect(14, 8, 25, 34), left->frame());
  ASSERT_NE(nullptr, box(0));
  ASSERT_NE(nullptr, box(1));
  EXPECT_EQ(gfx::Rect(241.5, 8, 26, 34), box(0)->frame());
  EXPECT_EQ(gfx::Rect(275.5, 8, 26, 34), box(1)->frame());
  EXPECT_EQ(std::vector<gfx::Rect>{gfx::Rect(267.5, 8, 8, 34)}, separators());
  ASSERT_TRUE(bar_->titleLabel());
  EXPECT_EQ(gfx::Rect(74, 8, 167.5, 34), bar_->titleLabel()->frame());
  EXPECT_EQ("Title", bar_->titleLabel()->text());
  EXPECT_EQ("A", box(0)->titleLabel()->text());
}

TEST_F(NavigationBarTest, TitleSpanFollowsTheItemsAndTheSwitches) {
  struct Case {
    const char* name;
    bool left;
    int rights;
    bool smart;
    bool separators;
    bool flex;
    bool titleShown;
    gfx::Rect title;
    std::size_t separatorCount;
  };
  // The smart title gives up centring and takes all from the left item's end to A: 241.5 - 39 =
  // 202.5. Twelve items of 26 with eleven gaps of 8 need 400 points, more than the row's 287.5, so
  // no title is made.
  const std::vector<Case> cases = {
      // Row (14, 8, 287.5, 34).
      {"no items: the whole row", false, 0, false, true, false, true, {14, 8, 287.5, 34}, 0},
      {"smart title takes all the free space", true, 2, true, true, false, true,
       {39, 8, 202.5, 34}, 1},
      {"no separators when switched off", true, 2, false, false, false, true, {74, 8, 167.5, 34}, 0},
      // Flexible with left + 2 rights: gap (287.5 - 77) / 2 = 105.25; A at 14 + 25 + 105.25.
      {"flexible spreads the items", true, 2, false, false, true, true, {39, 8, 105.25, 34}, 0},
      {"no room left: no title", true, 12, false, false, false, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = base::make<TabrinNavigationItem>();
    item->setTitle("T");
    if (c.left) item->setLeftBarItem(backItem());
    std::vector<std::shared_ptr<TabrinBarItem>> rights;
    for (int i = 0; i < c.rights; ++i) rights.push_back(textItem(std::string(1, 'A' + i)));
    item->setRightBarItems(rights);
    item->setSmartCenterTitle(c.smart);
    item->setShowSeperator(c.separators);
    item->setFlexAligment(c.flex);
    // One bar serves all the cases, so the previous case's boxes, separators and title have to be
    // gone afterwards; the separator count and the missing title in the last case depend on it.
    bar_->reconfigWithNavigationItem(*item);
    EXPECT_EQ(c.separatorCount, separators().size());
    if (!c.titleShown) {
      EXPECT_EQ(nullptr, bar_->titleLabel());
      continue;
    }
    ASSERT_TRUE(bar_->titleLabel());
    EXPECT_EQ(c.title, bar_->titleLabel()->frame());
  }
}

TEST_F(NavigationBarTest, FlexibleGapIsZeroForOneItemAndNegativeWhenTooWide) {
  auto item = base::make<TabrinNavigationItem>();
  item->setFlexAligment(true);
  item->setRightBarItems({textItem("A")});
  // The free width is shared among the gaps between items, and a single item has none, so the
  // answer is 0 rather than a division by zero.
  EXPECT_EQ(0, TabrinNavigationBar::computeViewGap(*item, gfx::Size(287.5, 34)));
  item->setRightBarItems({textItem("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), textItem("B")});
  // The gap is not held at zero: a negative value is how the caller learns that the items do not
  // fit.
  EXPECT_LT(TabrinNavigationBar::computeViewGap(*item, gfx::Size(287.5, 34)), 0);
  item->setFlexAligment(false);
  // With flexible spacing off, the gap is a fixed 8, even for these same items that are too wide.
  EXPECT_EQ(8, TabrinNavigationBar::computeViewGap(*item, gfx::Size(287.5, 34)));
}

TEST_F(NavigationBarTest, TapsReachTheDelegateByKind) {
  bool invoked = false;
  std::int32_t invokedTag = -1;
  // Stands for the invoke item's target. The item does not keep it alive, so resetting this
  // pointer ends it.
  auto owner = std::make_shared<int>(0);
  auto invoke = TabrinBarActionInvokeItem::create(owner, [&](TabrinBarItem& item) {
    invoked = true;
    invokedTag = item.tag();
  });
  invoke->setItemTitle("I");
  invoke->setTag(42);
  auto push = TabrinBarActionNavItem::pushNavTabrinBarItemWithTargetClazz(ui::ViewController::staticClass());
  push->setItemTitle("P");
  auto normal = textItem("N");
  auto item = base::make<TabrinNavigationItem>();
  item->setRightBarItems({invoke, push, normal});
  bar_->configWithNavigationItem(*item);
  // Checked first because the taps below dereference the boxes.
  ASSERT_TRUE(box(0) && box(1) && box(2));

  driver_->tap(*box(0));
  EXPECT_TRUE(invoked);
  EXPECT_EQ(42, invokedTag);
  // An invoke item is complete with its own callback; the delegate hears nothing of it.
  EXPECT_TRUE(delegate_->taps.empty());

  driver_->tap(*box(1));
  driver_->tap(*box(2));
  delegate_->navAnswer = false;
  driver_->tap(*box(1));
  // A navigation item of type 5 is offered as "nav" first. While the delegate answers true, that
  // is its one report; after navAnswer turns false, the same tap gives "nav:5" and then
  // "action:5". The plain text item of type 0 goes straight to "action:0".
  EXPECT_EQ((std::vector<std::string>{"nav:5", "action:0", "nav:5", "action:5"}), delegate_->taps);

  // Once its target is gone an invoke item does nothing.
  invoked = false;
  owner.reset();
  driver_->tap(*box(0));
  EXPECT_FALSE(invoked);
}

TEST_F(NavigationBarTest, ChosenTabIsSelectedAtConfigurationAndReselectingReportsNothing) {
  struct Case {
    const char* name;
    int selectedIndex;  // -1: none marked
    int chosen;
  };
  for (const Case& c : {Case{"none marked: leftmost", -1, 0}, Case{"marked tab wins", 2, 2}}) {
    SCOPED_TRACE(c.name);
    // Taps of the previous case would otherwise count towards this one's single expected report.
    delegate_->taps.clear();
    std::vector<std::shared_ptr<TabrinBarItem>> tabs;
    for (int i = 0; i < 3; ++i) {
      auto tab = TabrinBarNavChildItem::tabrinBarItemWithChildController(
          base::make<ui::ViewController>());
      tab->setItemTitle(std::string(1, 'a' + i));
      tab->setTag(i);
      // With -1 no tab is marked, and the bar has to choose the leftmost itself.
      tab->setSelected(i == c.selectedIndex);
      tabs.push_back(tab);
    }
    auto item = base::make<TabrinNavigationItem>();
    item->setRightBarItems(tabs);
    bar_->reconfigWithNavigationItem(*item);
    // Configuring already reports the chosen tab, exactly once, so the delegate can show its
    // controller without a tap.
    EXPECT_EQ(std::vector<std::string>{"child:" + std::to_string(c.chosen)}, delegate_->taps);
    EXPECT_EQ(box(c.chosen), bar_->childGroup().selectedRadioBox());
    driver_->tap(*box(c.chosen));
    // The count stays at one because the tapped tab was already selected.
    EXPECT_EQ(1u, delegate_->taps.size());
    // Wraps round to stay within the three tabs: for chosen 2 the other is 0.
    const int other = (c.chosen + 1) % 3;
    driver_->tap(*box(other));
    EXPECT_EQ("child:" + std::to_string(other), delegate_->taps.back());
  }
}

TEST_F(NavigationBarTest, BadgesAndItemUpdates) {
  std::vector<std::string> lines;
  // The sink writes into the local vector, and it is set back to null once the message for the
  // missing item has been caught.
  base::Logger::setSink([&](base::LogLevel, const std::string& line) { lines.push_back(line); });
  auto a = textItem("A");
  auto item = base::make<TabrinNavigationItem>();
  item->setRightBarItems({a});
  bar_->configWithNavigationItem(*item);
  bar_->markItemAtIndex(0);
  // The item is marked a second time by the other call; the subview count below shows that a badge
  // already there is not doubled.
  bar_->setItemMark(true, 0);
  ui::View* mark = bar_->viewWithTag(TabrinNavigationBar::kMarkTagBase);
  ASSERT_NE(nullptr, mark);
  EXPECT_EQ(box(0), mark->superview());
  EXPECT_EQ(2u, box(0)->subviews().size());  // the title label and one badge
  // The badge sits in the top right corner of the 26-point box: 26 - 10 = 16.
  EXPECT_EQ(gfx::Rect(16, 0, 10, 10), mark->frame());
  // There is no fourth item, so the call leaves a log line and adds no badge.
  bar_->markItemAtIndex(3);
  base::Logger::setSink(nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::string::npos, lines.back().find("right item not found at index : 3"));
  EXPECT_EQ(nullptr, bar_->viewWithTag(TabrinNavigationBar::kMarkTagBase + 3));
  bar_->setItemMark(false, 0);
  EXPECT_EQ(nullptr, bar_->viewWithTag(TabrinNavigationBar::kMarkTagBase));

  auto picture = swatch(10, 10, gfx::Color::red());
  a->setTitle("Z");
  a->setImage(picture);
  // The changed item is matched to its existing box, which takes the new title and picture without
  // the bar being configured again.
  bar_->updateItem(*a);
  EXPECT_EQ(picture, box(0)->image());
  EXPECT_EQ("Z", box(0)->titleLabel()->text());
}

TEST_F(NavigationBarTest, TouchesOnTheEmptyBarReachANearbyBox) {
  // The row keeps its height, 55.5 - 20 - 1.5 = 34, but starts at 20, leaving empty bar above the
  // box to touch.
  bar_->setItemsEdgeInsets(gfx::EdgeInsets(20, 14, 1.5, 14));
  auto item = base::make<TabrinNavigationItem>();
  item->setRightBarItems({textItem("A")});
  bar_->configWithNavigationItem(*item);
  ASSERT_NE(nullptr, box(0));
  const gfx::Rect f = box(0)->frame();  // (275.5, 20, 26, 34) in the bar
  // A touch on the empty bar goes to a box close by: 10 points above and 3 to the left still
  // count, while at 5 to the left the bar itself answers. The points are in the bar's coordinates.
  EXPECT_EQ(box(0), bar_->hitTest({f.minX() + 5, f.minY() - 10}));
  EXPECT_EQ(box(0), bar_->hitTest({f.minX() - 3, f.midY()}));
  EXPECT_EQ(bar_.get(), bar_->hitTest({f.minX() - 5, f.midY()}));
}

TEST_F(NavigationBarTest, RendersTheBarColourItsTitleAndItems) {
  // Overrides the fixture's fake measurer until the test ends, because this picture needs real
  // text.
  gfx::ScopedTextMeasurer real(nullptr);
  auto item = base::make<TabrinNavigationItem>();
  item->setTitle("Campus");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto a = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(0);
  a->setItemTitle("Edit");
  item->setRightBarItems({a});
  bar_->configWithNavigationItem(*item);
  // The picture covers the bar alone, so frames in its coordinates can be probed as they are. The
  // item row ends at 8 + 34 = 42, so the point (60, 50) shows background without any ink.
  auto image = render(*bar_, "navigation-bar");
  ASSERT_TRUE(image);
  // "common_head" is a flat blue; the title and the item are white ink on it.
  EXPECT_TRUE(probe(*image, 60, 50).near(0x2f, 0x6f, 0xb0, 6)) << probe(*image, 60, 50);
  EXPECT_TRUE(hasInk(*image, bar_->titleLabel()->frame(), 255, 255, 255, 40));
  EXPECT_TRUE(hasInk(*image, box(0)->frame(), 255, 255, 255, 40));
}

}  // namespace
}  // namespace navigation_bar_test
