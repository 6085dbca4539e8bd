// The cover-flow strip: where the centred item and its turned neighbours stand under the
// settings the delegate gives, at most five item views with reuse as the strip moves, the
// current item by code, by a drag that snaps to an item and by a tap on a side item's own area,
// the two ends (no wrap-around), reloads that keep the index in range, hit testing and the
// touches that reach the items' own controls and long-press recognisers. PNG of a strip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TouchDriver.h"
#include "UI/Common/Views/CoverFlowView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace cover_flow_view_test {
namespace {

using controls_test::probe;

constexpr double kTileWidth = 91.2;
constexpr double kTileHeight = 74.4;
constexpr double kButtonHeight = 50;  // the item's lower part is its own empty area
const gfx::Rect kStripFrame(0, 100, 320, 200);

const unsigned kColours[] = {0xd9534f, 0x3c8df2, 0x4aa86a, 0xf0ad4e, 0x8e5cc8, 0x5bc0de, 0x6b7886, 0xe8687a};

gfx::Color colourOf(int index) {
  const unsigned rgb = kColours[index % 8];
  return gfx::Color::fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The screen's part: a count, item views (a button over an empty lower band) made or refilled,
// the storage screen's settings, and what the strip reported.
class Tiles : public CoverFlowViewDataSource, public CoverFlowViewDelegate {
 public:
  int numberOfItems(CoverFlowView&) override { return count; }
  std::shared_ptr<ui::View> viewForItemAtIndex(CoverFlowView&, int index, std::shared_ptr<ui::View> reusing) override {
    std::shared_ptr<ui::View> item = reusing;
    if (!item) {
      ++made;
      item = ui::View::create(gfx::Rect(0, 0, kTileWidth, kTileHeight));
      item->setBackgroundColor(gfx::Color::fromWhite(0.92));
      auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kTileWidth, kButtonHeight));
      std::weak_ptr<ui::Button> weak = button;
      button->addTarget({}, [this, weak](ui::Control&) {
        if (auto b = weak.lock()) tapped.push_back(b->tag() - 100);
      }, ui::kControlEventTouchUpInside);
      auto press = base::make<ui::LongPressGestureRecognizer>();
      press->addTarget({}, [this](ui::GestureRecognizer& r) { pressStates.push_back(r.state()); });
      button->addGestureRecognizer(press);
      item->addSubview(button);
      auto label = ui::Label::create(gfx::Rect(0, kButtonHeight, kTileWidth, kTileHeight - kButtonHeight));
      label->setTextAlignment(gfx::TextAlignment::Center);
      label->setFont(gfx::Font::boldSystemFont(16));
      label->setBackgroundColor(gfx::Color::clear());
      item->addSubview(label);
    } else {
      ++reused;
    }
    auto* button = static_cast<ui::Button*>(item->subviews()[0].get());
    button->setTag(index + 100);
    button->setBackgroundColor(colourOf(index));
    static_cast<ui::Label*>(item->subviews()[1].get())->setText("文件 " + std::to_string(index));
    return item;
  }
  int numberOfVisibleItems(CoverFlowView&) override { return visible; }

  double itemWidth(CoverFlowView&) override { return width; }
  double valueForOption(CoverFlowView&, CoverFlowOption option, double value) override {
    switch (option) {
      case CoverFlowOption::Tilt:
        return tilt;
      case CoverFlowOption::Spacing:
        return spacing;
    }
    return value;
  }
  void currentItemIndexDidChange(CoverFlowView& strip) override { indexes.push_back(strip.currentItemIndex()); }
  void didSelectItemAtIndex(CoverFlowView&, int index) override { selected.push_back(index); }

  int count = 10;
  int visible = 5;
  double width = 120;
  double tilt = 0.5;
  double spacing = 0.5;
  int made = 0;
  int reused = 0;
  std::vector<int> indexes;
  std::vector<int> selected;
  std::vector<int> tapped;
  std::vector<ui::GestureRecognizer::State> pressStates;
};

int tagOf(const ui::View* item) { return item ? item->subviews()[0]->tag() - 100 : -1; }

class CoverFlowViewTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    strip = CoverFlowView::create(kStripFrame);
    window_->addSubview(strip);
  }
  void TearDown() override {
    strip.reset();
    ControlsTest::TearDown();
  }
  void load() {
    strip->setDataSource(tiles);
    strip->setDelegate(tiles);
    strip->reloadData();
    settle();
  }
  void settle() { env_.fastForwardUntilNoTasksRemain(30); }
  // A point of the strip in window coordinates.
  gfx::Point at(double x, double y) const { return gfx::Point(kStripFrame.minX() + x, kStripFrame.minY() + y); }
  gfx::Point centreOf(int index) const {
    ui::View* item = strip->itemViewAtIndex(index);
    return item ? item->superview()->center() : gfx::Point(-1, -1);
  }
  // The centre of an item in the strip's own coordinates.
  gfx::Point shownCentreOf(int index) const {
    ui::View* item = strip->itemViewAtIndex(index);
    if (!item) return gfx::Point(-1, -1);
    return item->convertPointToView(item->bounds().center(), strip.get());
  }

  std::shared_ptr<Tiles> tiles = std::make_shared<Tiles>();
  std::shared_ptr<CoverFlowView> strip;
};

TEST_F(CoverFlowViewTest, CentredItemFacesTheViewerAndNeighboursTurnAwayToBothSides) {
  load();
  strip->setCurrentItemIndex(4);
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 4);
  EXPECT_DOUBLE_EQ(strip->itemWidth(), 120);
  EXPECT_DOUBLE_EQ(strip->tilt(), 0.5);
  EXPECT_DOUBLE_EQ(strip->spacing(), 0.5);
  EXPECT_EQ(strip->indexesForVisibleItems(), (std::vector<int>{2, 3, 4, 5, 6}));

  // x = 160 + 120 × (0.5 o + 0.25 u): the centre, then 90 and 150 points to each side.
  const struct {
    int index;
    double x;
    double squeeze;
    double shear;
  } kCases[] = {{4, 160, 1, 0}, {5, 250, 0.6, -0.15}, {3, 70, 0.6, 0.15}, {6, 310, 0.6, -0.15}, {2, 10, 0.6, 0.15}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    const gfx::Point centre = shownCentreOf(c.index);
    EXPECT_NEAR(centre.x, c.x, 1e-6);
    EXPECT_NEAR(centre.y, 100, 1e-6);
    const gfx::AffineTransform t = strip->itemViewAtIndex(c.index)->superview()->transform();
    EXPECT_NEAR(t.a, c.squeeze, 1e-9);
    EXPECT_NEAR(t.b, c.shear, 1e-9);
    EXPECT_NEAR(t.d, 1, 1e-9);
  }
  // Nearer items lie in front of farther ones.
  const auto& stack = strip->scrollView().subviews();
  auto depth = [&](int index) {
    const ui::View* container = strip->itemViewAtIndex(index)->superview();
    for (std::size_t i = 0; i < stack.size(); ++i)
      if (stack[i].get() == container) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GT(depth(4), depth(5));
  EXPECT_GT(depth(4), depth(3));
  EXPECT_GT(depth(5), depth(6));
  EXPECT_GT(depth(3), depth(2));
  EXPECT_EQ(tagOf(strip->itemViewAtPoint(gfx::Point(160, 100))), 4);
}

TEST_F(CoverFlowViewTest, OtherSettingsMoveAndTurnTheSideItemsAccordingly) {
  tiles->tilt = 0;
  tiles->spacing = 1;
  load();
  strip->setCurrentItemIndex(1);
  EXPECT_NEAR(shownCentreOf(2).x, 280, 1e-6);  // 160 + 120 × 1
  EXPECT_NEAR(shownCentreOf(0).x, 40, 1e-6);
  EXPECT_TRUE(strip->itemViewAtIndex(2)->superview()->transform().isIdentity());
  // Half-way between two items the turn is half made.
  tiles->tilt = 1;
  tiles->spacing = 0.5;
  strip->reloadData();
  strip->scrollView().setContentOffset(gfx::Point(1.5 * 120, 0));
  EXPECT_NEAR(strip->scrollOffset(), 1.5, 1e-9);
  EXPECT_NEAR(strip->itemViewAtIndex(2)->superview()->transform().a, 1 - 0.8 * 0.5, 1e-9);
  EXPECT_NEAR(shownCentreOf(2).x, 160 + 120 * (0.25 + 0.125), 1e-6);
}

TEST_F(CoverFlowViewTest, AtMostFiveItemViewsExistAndLeavingViewsAreReused) {
  tiles->count = 30;
  load();
  EXPECT_EQ(strip->visibleItemViews().size(), 5u);
  EXPECT_EQ(tiles->made, 5);
  for (int i = 1; i < 30; ++i) {
    strip->setCurrentItemIndex(i);
    EXPECT_LE(strip->visibleItemViews().size(), 5u);
  }
  settle();
  EXPECT_EQ(tiles->made, 5);
  EXPECT_GT(tiles->reused, 20);
  // Every view shows the item it stands for now.
  for (int index : strip->indexesForVisibleItems()) EXPECT_EQ(tagOf(strip->itemViewAtIndex(index)), index);
  EXPECT_EQ(strip->indexesForVisibleItems(), (std::vector<int>{25, 26, 27, 28, 29}));
  // A reload asks for every view again, handing the old ones back.
  const int before = tiles->made;
  strip->reloadData();
  EXPECT_EQ(tiles->made, before);
}

TEST_F(CoverFlowViewTest, ADragSnapsToTheNearestItemAndASwipeTravelsFurther) {
  load();
  // 80 points left with no speed at release: two thirds of a slot, so item 1.
  driver_->drag(at(250, 60), at(170, 60), 0.5, 0.2);
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 1);
  EXPECT_DOUBLE_EQ(strip->scrollView().contentOffset().x, 120);
  EXPECT_EQ(tiles->indexes, (std::vector<int>{0, 1}));
  // 40 points: back to where it was.
  driver_->drag(at(250, 60), at(210, 60), 0.5, 0.2);
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 1);
  EXPECT_DOUBLE_EQ(strip->scrollView().contentOffset().x, 120);
  // A quick swipe carries on past the finger and still comes to rest on an item.
  driver_->swipe(at(300, 60), at(150, 60));
  settle();
  EXPECT_GT(strip->currentItemIndex(), 2);
  const double offset = strip->scrollView().contentOffset().x;
  EXPECT_DOUBLE_EQ(offset, strip->currentItemIndex() * 120.0);
  EXPECT_FALSE(strip->isScrolling());
}

TEST_F(CoverFlowViewTest, TheEndsDoNotWrapRound) {
  tiles->count = 4;
  load();
  driver_->swipe(at(60, 60), at(300, 60));  // past the first item
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 0);
  EXPECT_DOUBLE_EQ(strip->scrollView().contentOffset().x, 0);
  EXPECT_NE(strip->itemViewAtIndex(3), nullptr);
  for (int i = 0; i < 3; ++i) driver_->swipe(at(300, 60), at(20, 60));
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 3);
  EXPECT_DOUBLE_EQ(strip->scrollView().contentOffset().x, 360);
  // Nothing stands right of the last item.
  EXPECT_EQ(strip->itemViewAtPoint(gfx::Point(250, 100)), nullptr);
  strip->setCurrentItemIndex(-3);
  EXPECT_EQ(strip->currentItemIndex(), 0);
  strip->scrollToItemAtIndex(99, true);
  EXPECT_TRUE(strip->isScrolling());
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 3);
  EXPECT_FALSE(strip->isScrolling());
}

TEST_F(CoverFlowViewTest, ReloadKeepsTheCurrentIndexWithinTheNewCount) {
  load();
  strip->setCurrentItemIndex(8);
  tiles->count = 3;
  strip->reloadData();
  EXPECT_EQ(strip->currentItemIndex(), 2);
  EXPECT_EQ(strip->indexesForVisibleItems(), (std::vector<int>{0, 1, 2}));
  tiles->count = 6;
  strip->reloadData();
  EXPECT_EQ(strip->currentItemIndex(), 2);
  tiles->count = 0;
  strip->reloadData();
  EXPECT_EQ(strip->currentItemIndex(), -1);
  EXPECT_TRUE(strip->visibleItemViews().empty());
  EXPECT_EQ(strip->currentItemView(), nullptr);
  tiles->count = 2;
  strip->reloadData();
  EXPECT_EQ(strip->currentItemIndex(), 0);
  EXPECT_EQ(tagOf(strip->currentItemView()), 0);
}

TEST_F(CoverFlowViewTest, HitTestingFindsTheFrontmostItemAndIndexesItsViews) {
  load();
  strip->setCurrentItemIndex(3);
  ui::View* centred = strip->itemViewAtPoint(gfx::Point(160, 100));
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(strip->indexOfItemView(centred), 3);
  EXPECT_EQ(strip->itemViewAtIndex(3), centred);
  // The centred item's edge, the gap before its squeezed neighbour, and the neighbour.
  EXPECT_EQ(strip->indexOfItemView(strip->itemViewAtPoint(gfx::Point(203, 100))), 3);
  EXPECT_EQ(strip->itemViewAtPoint(gfx::Point(214, 100)), nullptr);
  EXPECT_EQ(strip->indexOfItemView(strip->itemViewAtPoint(gfx::Point(250, 100))), 4);
  EXPECT_EQ(strip->indexOfItemView(strip->itemViewAtPoint(gfx::Point(70, 100))), 2);
  EXPECT_EQ(strip->itemViewAtPoint(gfx::Point(160, 10)), nullptr);  // above the items
  // A view inside an item, the item's container, and a stranger.
  ui::View* button = centred->subviews()[0].get();
  EXPECT_EQ(strip->indexOfItemView(button), -1);
  EXPECT_EQ(strip->indexOfItemViewOrSubview(button), 3);
  EXPECT_EQ(strip->indexOfItemViewOrSubview(centred->superview()), 3);
  auto stranger = ui::View::create();
  EXPECT_EQ(strip->indexOfItemViewOrSubview(stranger.get()), -1);
  EXPECT_EQ(strip->indexOfItemView(nullptr), -1);
}

TEST_F(CoverFlowViewTest, ControlsKeepTheirTapsAndATapOnASideItemsOwnAreaCentresIt) {
  load();
  strip->setCurrentItemIndex(3);
  settle();
  tiles->indexes.clear();
  // The centred item's button: its own action, the strip stays.
  driver_->tap(at(160, 100 - kTileHeight / 2 + 10));
  settle();
  EXPECT_EQ(tiles->tapped, (std::vector<int>{3}));
  EXPECT_TRUE(tiles->selected.empty());
  EXPECT_EQ(strip->currentItemIndex(), 3);
  // A side item's button also keeps its tap.
  const gfx::Point side = shownCentreOf(4);
  driver_->tap(at(side.x, side.y - 20));
  settle();
  EXPECT_EQ(tiles->tapped, (std::vector<int>{3, 4}));
  EXPECT_EQ(strip->currentItemIndex(), 3);
  // The side item's lower band (no control there): centred, animated, and reported.
  driver_->tap(at(side.x, side.y + 28));
  EXPECT_TRUE(strip->isScrolling());
  settle();
  EXPECT_EQ(strip->currentItemIndex(), 4);
  EXPECT_EQ(tiles->selected, (std::vector<int>{4}));
  EXPECT_EQ(tiles->indexes, (std::vector<int>{4}));
  EXPECT_EQ(tiles->tapped.size(), 2u);
}

TEST_F(CoverFlowViewTest, ALongPressOnATileGoesToItsRecogniserAndTheStripHoldsStill) {
  load();
  strip->setCurrentItemIndex(2);
  settle();
  const gfx::Point side = shownCentreOf(3);
  driver_->touchDown({at(side.x, side.y - 20)});
  ui::TouchDriver::wait(0.6);
  driver_->touchMove({at(side.x - 60, side.y - 20)});
  ui::TouchDriver::wait(0.1);
  driver_->touchMove({at(side.x - 150, side.y + 60)});
  driver_->touchUp();
  settle();
  ASSERT_GE(tiles->pressStates.size(), 3u);
  EXPECT_EQ(tiles->pressStates.front(), ui::GestureRecognizerState::Began);
  EXPECT_EQ(tiles->pressStates.back(), ui::GestureRecognizerState::Ended);
  EXPECT_EQ(strip->currentItemIndex(), 2);
  EXPECT_DOUBLE_EQ(strip->scrollView().contentOffset().x, 240);
  EXPECT_TRUE(tiles->tapped.empty());
  EXPECT_TRUE(tiles->selected.empty());
}

TEST_F(CoverFlowViewTest, RendersTheStripWithTheCentredItemInFront) {
  tiles->count = 6;
  load();
  strip->setCurrentItemIndex(2);
  settle();
  auto image = controls_test::render(*window_, "cover-flow-strip");
  ASSERT_TRUE(image);
  // The centred tile's colour at its middle, the neighbours' on both sides (window points:
  // the strip's middle is at y 200).
  EXPECT_TRUE(probe(*image, 160, 200 + 5).near(0x4a, 0xa8, 0x6a)) << probe(*image, 160, 205);
  EXPECT_TRUE(probe(*image, 250, 200 - 10).near(0xf0, 0xad, 0x4e)) << probe(*image, 250, 190);
  EXPECT_TRUE(probe(*image, 70, 200 - 10).near(0x3c, 0x8d, 0xf2)) << probe(*image, 70, 190);
  // The neighbours are squeezed: the centred tile's edge, then background, then the neighbour.
  EXPECT_TRUE(probe(*image, 203, 200 + 5).near(0x4a, 0xa8, 0x6a)) << probe(*image, 203, 205);
  EXPECT_TRUE(probe(*image, 214, 200 + 5).near(255, 255, 255)) << probe(*image, 214, 205);
}

}  // namespace
}  // namespace cover_flow_view_test
