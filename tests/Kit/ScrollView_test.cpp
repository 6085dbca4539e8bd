/*
 * Drives a ScrollView with synthetic touches and checks its offsets, its delegate callbacks and
 * the main loop's mode. The fixture puts a 320 by 400 scroll view with 2000 points of content into
 * a window, a TouchDriver plays drags and pinches on that window, and a delegate records callbacks
 * by name so that tests can compare whole sequences. Motion after a touch or an animated call
 * needs the clock to run, so tests look at the state first, then call fastForwardBy and look at
 * where the content settled.
 */
#include "Platform/Kit/ScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/PinchGestureRecognizer.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace scroll_view_test {
namespace {

using Mode = base::MainLoop::Mode;

// Records delegate calls by name; consecutive didScroll calls collapse into one entry, and
// the main loop's mode is noted at the drag's start and end.
class RecordingDelegate : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& sv) override {
    ++scrolls;
    // Starts at 0 and can only fall, so it stays 0 unless the content is pulled past its top.
    minY = std::min(minY, sv.contentOffset().y);
    if (events.empty() || events.back() != "scroll") events.push_back("scroll");
  }
  void scrollViewWillBeginDragging(ScrollView& sv) override {
    events.push_back("willBeginDragging");
    modeAtBegin = base::MainLoop::current().currentMode();
    // A delegate that asks from inside the callback must already see the drag as begun; the end
    // callbacks below check the reverse, that the state is cleared before they are called.
    EXPECT_TRUE(sv.isDragging());
  }
  void scrollViewWillEndDragging(ScrollView&, const gfx::Point& v, gfx::Point*) override {
    events.push_back("willEndDragging");
    velocity = v;
  }
  void scrollViewDidEndDragging(ScrollView& sv, bool decelerate) override {
    events.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    EXPECT_FALSE(sv.isDragging());
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView& sv) override {
    events.push_back("didEndDecelerating");
    EXPECT_FALSE(sv.isDecelerating());
  }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { events.push_back("didEndScrollingAnimation"); }
  // Null unless a test sets zoomView, so the other tests give the scroll view nothing to scale.
  View* viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
  void scrollViewDidZoom(ScrollView&) override { ++zooms; }

  std::vector<std::string> events;
  int scrolls = 0;
  int zooms = 0;
  double minY = 0;
  gfx::Point velocity;
  Mode modeAtBegin = Mode::Default;
  // Not owned; the zoom test keeps the view alive through its own pointer.
  View* zoomView = nullptr;
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Window::create();
    scroll_ = ScrollView::create(gfx::Rect(0, 0, 320, 400));
    scroll_->setContentSize(gfx::Size(320, 2000));
    scroll_->setDelegate(delegate_);
    window_->addSubview(scroll_);
    driver_ = std::make_unique<TouchDriver>(window_);
  }

  // Declared first because members are destroyed in reverse order: the environment has to outlive
  // the window, the views and the driver.
  base::test::TaskEnvironment env_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<ScrollView> scroll_;
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
  std::unique_ptr<TouchDriver> driver_;
};

TEST_F(ScrollViewTest, FlickDeceleratesInTrackingModeAndReportsEachPhase) {
  // 200 points in 0.2 s is about 1000 points per second, and with no hold the finger leaves at
  // that speed.
  driver_->drag({160, 350}, {160, 150}, 0.2);
  // Released with speed: the content keeps moving on the clock.
  EXPECT_TRUE(scroll_->isDecelerating());
  // Tracking mode lasts through the deceleration, not just while the finger is down; it returns to
  // Default once the content rests.
  EXPECT_EQ(Mode::Tracking, base::MainLoop::current().currentMode());
  env_.fastForwardBy(3);
  // The first "scroll" stands for the moves under the finger and the second for the deceleration.
  // Because repeats collapse, the list does not depend on how many steps either one took.
  EXPECT_EQ((std::vector<std::string>{"willBeginDragging", "scroll", "willEndDragging",
                                      "didEndDragging(decelerate)", "willBeginDecelerating",
                                      "scroll", "didEndDecelerating"}),
            delegate_->events);
  EXPECT_EQ(Mode::Tracking, delegate_->modeAtBegin);
  EXPECT_EQ(Mode::Default, base::MainLoop::current().currentMode());
  EXPECT_GT(delegate_->velocity.y, 500);  // 200 points in 0.2 s, against the finger
  // Half a second's worth of the release speed beyond the finger, inside the content.
  EXPECT_GT(scroll_->contentOffset().y, 200 + 0.4 * delegate_->velocity.y);
  // The limit is content height less viewport height, 2000 - 400 = 1600.
  EXPECT_LE(scroll_->contentOffset().y, scroll_->maxContentOffset().y);
  EXPECT_FALSE(scroll_->isTracking());
}

TEST_F(ScrollViewTest, RestingFingerEndsTheDragWithoutDeceleration) {
  // Holding still for 0.2 s lets the speed die away before release, so neither deceleration
  // callback appears and the offset is just the finger's travel, 350 - 150 = 200.
  driver_->drag({160, 350}, {160, 150}, 0.2, /*holdBeforeRelease=*/0.2);
  EXPECT_EQ((std::vector<std::string>{"willBeginDragging", "scroll", "willEndDragging",
                                      "didEndDragging"}),
            delegate_->events);
  EXPECT_EQ(gfx::Point(0, 200), scroll_->contentOffset());  // exactly under the finger
  EXPECT_EQ(Mode::Default, base::MainLoop::current().currentMode());
}

TEST_F(ScrollViewTest, TouchingMovingContentStopsIt) {
  driver_->drag({160, 350}, {160, 150}, 0.2);
  env_.fastForwardBy(0.1);
  ASSERT_TRUE(scroll_->isDecelerating());
  // The touch alone has to stop the content; no move follows it.
  driver_->touchDown({{160, 200}});
  EXPECT_FALSE(scroll_->isDecelerating());
  gfx::Point stopped = scroll_->contentOffset();
  // Two more seconds with the finger still down would show a deceleration that was only paused.
  env_.fastForwardBy(2);
  EXPECT_EQ(stopped, scroll_->contentOffset());
  driver_->touchUp();
}

TEST_F(ScrollViewTest, PullPastTheTopBouncesBackUnlessBouncingIsOff) {
  struct Case {
    bool bounces;
    bool expectNegative;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.bounces);
    delegate_->events.clear();
    // Without this reset the second case would still see the -65 left by the first and fail, since
    // minY does not rise again.
    delegate_->minY = 0;
    scroll_->setContentOffset({0, 0});
    scroll_->setBounces(c.bounces);
    // The finger pulls down 130 points from the top. With bouncing the content follows at half the
    // distance, to -65; without it the offset stays at 0.
    driver_->drag({160, 100}, {160, 230}, 0.3, 0.2);
    EXPECT_EQ(c.expectNegative, delegate_->minY < 0);
    if (c.bounces) {
      EXPECT_DOUBLE_EQ(-65, delegate_->minY);  // half of the 130-point pull
    }
    env_.fastForwardBy(1);
    EXPECT_EQ(gfx::Point(0, 0), scroll_->contentOffset());
  }
}

TEST_F(ScrollViewTest, OffsetsFromCodeReportScrollsAndAnimationsEnd) {
  struct Case {
    const char* name;
    bool animated;
    gfx::Point target;
    std::vector<std::string> expected;
  };
  // The last case sets an offset outside the content: a value given from code is neither clamped
  // nor bounced back, so -65 must still hold a second later. An animation to the current offset
  // reports nothing, not even its end.
  const std::vector<Case> cases = {
      {"plain", false, {0, 300}, {"scroll"}},
      {"animated", true, {0, 300}, {"scroll", "didEndScrollingAnimation"}},
      {"animated to where it is", true, {0, 0}, {}},
      {"pull-to-refresh position", false, {0, -65}, {"scroll"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroll_->setContentOffset({0, 0});
    // Cleared after the reset to zero, because going back from the previous case's target can
    // itself report a scroll.
    delegate_->events.clear();
    delegate_->scrolls = 0;
    scroll_->setContentOffset(c.target, c.animated);
    if (c.animated && c.target != gfx::Point(0, 0)) {
      EXPECT_NE(c.target, scroll_->contentOffset()) << "an animation moves on the clock";
    }
    env_.fastForwardBy(1);
    EXPECT_EQ(c.expected, delegate_->events);
    EXPECT_EQ(c.target, scroll_->contentOffset());
    // More than five callbacks show that the animation went in steps rather than in one jump.
    if (c.animated && !c.expected.empty()) {
      EXPECT_GT(delegate_->scrolls, 5);
    }
  }
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPageWithinOneOfTheStart) {
  scroll_->setFrame(gfx::Rect(0, 0, 320, 400));
  // Three pages of 320 points side by side; the height equals the viewport, which leaves no room
  // to scroll vertically.
  scroll_->setContentSize(gfx::Size(960, 400));
  scroll_->setPagingEnabled(true);
  struct Case {
    const char* name;
    double dx;
    double duration;
    double hold;
    double expectedX;
  };
  // Half a page is 160 points, so a slow drag of 100 returns to 0 and one of 200 goes on to 320. A
  // flick of 80 points in 0.05 s turns the page by its speed, and the fast 300-point one still
  // stops at 320, one page from where it began.
  const std::vector<Case> cases = {
      {"short slow drag snaps back", -100, 0.3, 0.2, 0},
      {"past half a page", -200, 0.3, 0.2, 320},
      {"short quick flick turns the page", -80, 0.05, 0, 320},
      {"a long flick turns one page only", -300, 0.05, 0, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroll_->setContentOffset({0, 0});
    driver_->drag({300, 200}, {300 + c.dx, 200}, c.duration, c.hold);
    env_.fastForwardBy(1);
    EXPECT_EQ(gfx::Point(c.expectedX, 0), scroll_->contentOffset());
    EXPECT_FALSE(scroll_->isDecelerating());
  }
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeastNeeded) {
  struct Case {
    gfx::Rect rect;
    double expectedY;
  };
  // Starting at 500 with a 400-point viewport: [500, 900) is visible.
  for (const Case& c : {Case{{0, 600, 10, 10}, 500}, Case{{0, 950, 10, 50}, 600},
                        Case{{0, 100, 10, 50}, 100}, Case{{0, 1990, 10, 100}, 1600}}) {
    // Each case starts again from 500. The rect at 600 is already visible; the one ending at 1000
    // needs 1000 - 400 = 600; the one at 100 goes to the top edge; the one ending at 2090 would
    // need 1690 and is held at the maximum of 1600.
    scroll_->setContentOffset({0, 500});
    scroll_->scrollRectToVisible(c.rect, false);
    EXPECT_EQ(c.expectedY, scroll_->contentOffset().y) << c.rect.y();
  }
}

TEST_F(ScrollViewTest, ZoomScalesTheDelegatesViewAndItsContentSize) {
  auto image = View::create(gfx::Rect(0, 0, 320, 400));
  scroll_->addSubview(image);
  delegate_->zoomView = image.get();
  scroll_->setMinimumZoomScale(0.5);
  scroll_->setMaximumZoomScale(3);
  scroll_->setZoomScale(2);
  // The zoomed view's size replaces the 2000-point content height set by the fixture.
  EXPECT_EQ(gfx::Size(640, 800), scroll_->contentSize());
  EXPECT_EQ(gfx::Rect(0, 0, 640, 800), image->frame());
  // Beyond the maximum, so the scale is held at 3. The call still counts as a zoom, which makes
  // two reports so far.
  scroll_->setZoomScale(10);
  EXPECT_DOUBLE_EQ(3, scroll_->zoomScale());
  EXPECT_EQ(2, delegate_->zooms);

  // Back to 1 so that the pinch ratio is the final scale: fingers going from 100 to 150 points
  // apart give 1.5, and 320 by 400 becomes 480 by 600.
  scroll_->setZoomScale(1);
  driver_->pinch({160, 200}, 100, 150, 0.3);
  EXPECT_NEAR(1.5, scroll_->zoomScale(), 1e-9);
  EXPECT_EQ(gfx::Size(480, 600), scroll_->contentSize());
}

TEST_F(ScrollViewTest, ScrollDisabledIgnoresDrags) {
  scroll_->setScrollEnabled(false);
  // The same flick that decelerates in the first test must leave no trace here, not even a begin
  // callback.
  driver_->drag({160, 350}, {160, 150}, 0.2);
  env_.fastForwardBy(1);
  EXPECT_TRUE(delegate_->events.empty());
  EXPECT_EQ(gfx::Point(0, 0), scroll_->contentOffset());
}

}  // namespace
}  // namespace scroll_view_test
}  // namespace ui
