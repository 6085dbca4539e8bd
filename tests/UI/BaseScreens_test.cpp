/*
 * Checks the shared screen base class and the scrollable board built on it. The first group pushes
 * and pops screens and reads the messages that reach the root: 0 suspends the grab board and 1
 * resumes it. It also covers backgrounds, the tips strip and orientation. The board tests use a
 * form screen whose container and keyboard binder are driven by real focus changes or by posted
 * notifications, then compare the container's height with its resting 460 points. Most steps call
 * settle() before checking, because transitions and resizes finish on later turns of the main
 * loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinBoardController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TipsView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace base_screens_test {
namespace {

using framework_test::FrameworkTest;

// A screen class that must not be covered by the grab-disciple board.
class QuietScreen : public BaseTabrinController {
 public:
  bool classAcceptsNewOnlineUserTip() const override { return false; }
};

// Differs from a plain screen by inheriting TabrinChildViewProtocol, which is what the background
// test depends on.
class ChildScreen : public BaseTabrinController, public TabrinChildViewProtocol {
 public:
  void viewDidLoadWithMaxSize(const gfx::Size&) override {}
};

using BaseScreenTest = FrameworkTest;

// The board's enable count as the root's plug-in keeps it: +1 to resume, -1 to suspend.
int boardCount(const std::vector<int>& results) {
  // Worked through for {0, 0, 1}: -1 - 1 + 1 = -1, so the board is still suspended. A total of 0
  // means suspends and resumes balance.
  int count = 0;
  for (int r : results) count += r == 0 ? -1 : 1;
  return count;
}

TEST_F(BaseScreenTest, QuietScreensSuspendTheGrabBoardWhileTheyShow) {
  struct Case {
    const char* name;
    bool quietClass;
    bool instanceFlag;
    bool suspends;
  };
  // Either refusal is enough to suspend, the class's or the instance's. The board is left alone
  // when both accept, and then no message at all is expected, not even a resume.
  const std::vector<Case> cases = {{"ordinary", false, true, false},
                                   {"class says no", true, true, true},
                                   {"instance says no", false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The root outlives a round of the loop, so results of the previous case must be dropped
    // first.
    root_->results.clear();
    auto lower = base::make<BaseTabrinController>();
    show(lower);
    std::shared_ptr<BaseTabrinController> upper =
        c.quietClass ? base::make<QuietScreen>() : base::make<BaseTabrinController>();
    upper->setAcceptNewOnlineUserTip(c.instanceFlag);
    nav_->pushViewController(upper, true);
    settle();
    EXPECT_EQ((c.suspends ? std::vector<int>{0} : std::vector<int>{}),
              rootResults(kTaskMsgGrabBoardEnable));
    nav_->popViewControllerAnimated(true);
    settle();
    EXPECT_EQ((c.suspends ? std::vector<int>{0, 1} : std::vector<int>{}),
              rootResults(kTaskMsgGrabBoardEnable));
  }
}

TEST_F(BaseScreenTest, TwoQuietScreensOnTopOfEachOtherBalanceOut) {
  auto lower = base::make<QuietScreen>();
  show(lower);
  EXPECT_EQ(-1, boardCount(rootResults(kTaskMsgGrabBoardEnable)));
  // The running count goes -1, -2, -1 during this push. Were the lower screen's resume to come
  // first, it would touch 0 and the board could flash up between two quiet screens.
  nav_->pushViewController(base::make<QuietScreen>(), true);
  settle();
  // The upper one's appearance comes before the lower one's disappearance.
  EXPECT_EQ((std::vector<int>{0, 0, 1}), rootResults(kTaskMsgGrabBoardEnable));
  EXPECT_EQ(-1, boardCount(rootResults(kTaskMsgGrabBoardEnable)));
  nav_->popViewControllerAnimated(true);
  settle();
  EXPECT_EQ(-1, boardCount(rootResults(kTaskMsgGrabBoardEnable)));
  // Taking the root away makes the last quiet screen disappear, which sends the resume that brings
  // the count back to 0.
  window_->setRootViewController(nullptr);
  settle();
  EXPECT_EQ(0, boardCount(rootResults(kTaskMsgGrabBoardEnable)));
}

TEST_F(BaseScreenTest, ChildScreensKeepTheirOwnBackground) {
  auto framed = base::make<BaseTabrinController>();
  auto child = base::make<ChildScreen>();
  EXPECT_TRUE(framed->view()->backgroundColor().isPattern());
  EXPECT_FALSE(child->view()->backgroundColor().isPattern());
}

TEST_F(BaseScreenTest, ATipsStripRisesFromTheViewsBottomAndLeaves) {
  auto screen = base::make<BaseTabrinController>();
  show(screen);
  // Placed at y 100 so that a strip positioned in screen coordinates instead of the host's own
  // would miss the expected frame.
  auto host = ui::View::create(gfx::Rect(0, 100, 320, 200));
  screen->view()->addSubview(host);
  auto filler = ui::View::create(gfx::Rect(0, 0, 10, 10));
  // Gives the host an earlier subview, so finding the strip at the back of the list proves it was
  // added on top.
  host->addSubview(filler);
  screen->addTipsView(host, "已复制");
  ASSERT_EQ(2u, host->subviews().size());
  auto* tips = dynamic_cast<TipsView*>(host->subviews().back().get());
  ASSERT_NE(nullptr, tips) << "the topmost subview";
  EXPECT_EQ("已复制", tips->textLb().text());
  // Rising to the bottom edge of the view that holds it, across its width.
  EXPECT_EQ(gfx::Rect(0, 200 - TipsView::kHeight, 320, TipsView::kHeight), tips->frame());
  settle();
  EXPECT_EQ(1u, host->subviews().size()) << "the strip removes itself";
}

TEST_F(BaseScreenTest, OnlyUprightPortraitIsAllowed) {
  auto screen = base::make<BaseTabrinController>();
  show(screen);
  // Of the four values just 1 is accepted, and the navigation controller must give the same answer
  // as the screen it holds.
  for (int orientation : {1, 2, 3, 4}) {
    SCOPED_TRACE(orientation);
    EXPECT_EQ(orientation == 1, screen->shouldAutorotateToInterfaceOrientation(orientation));
    EXPECT_EQ(orientation == 1, nav_->shouldAutorotateToInterfaceOrientation(orientation));
  }
  EXPECT_EQ(ui::kInterfaceOrientationPortrait, nav_->preferredInterfaceOrientationForPresentation());
}

// A board with a text field near its bottom and keyboard handling as the test sets it.
class FormScreen : public TabrinBoardController {
 public:
  void viewDidLoad() override {
    TabrinBoardController::viewDidLoad();
    // A filler that pushes the field down. With the container's 5-point gap the field spans 385 to
    // 415 of the 460 points, low enough for a keyboard to cover it.
    mainScrollView()->addContentView(ui::View::create(), 380);
    field = ui::TextField::create();
    mainScrollView()->addContentView(field, 30);
  }
  std::shared_ptr<ui::TextField> field;
};

class BoardTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    screen_ = base::make<FormScreen>();
    show(screen_);
    // Both pointers are borrowed from the screen, which screen_ keeps alive for the length of the
    // test.
    container_ = screen_->mainScrollView();
    binder_ = screen_->mainKeyboardBinder();
  }
  double height() const { return container_->frame().height(); }
  // Posts the notice a custom input panel sends. A negative delta shrinks the board and a positive
  // one grows it back. The owner must already be held by a shared_ptr, or shared_from_this()
  // fails.
  void postPanel(ui::View& owner, double delta) {
    base::NotificationCenter::defaultCenter().post(
        ScrollViewKeyboardBinder::kTabrinViewDidBeginEditingNotification,
        owner.shared_from_this(),
        base::Value::dictionary({{ScrollViewKeyboardBinder::kDeltHeightKey, base::Value(delta)}}));
    settle();
  }

  std::shared_ptr<FormScreen> screen_;
  TabrinScrollableContainer* container_ = nullptr;
  ScrollViewKeyboardBinder* binder_ = nullptr;
};

TEST_F(BoardTest, ContainerSitsUnderTheStatusBarAndStacksItsViews) {
  EXPECT_EQ(gfx::Rect(0, 20, 320, 460), container_->frame());
  EXPECT_FALSE(container_->isScrollEnabled());
  auto stack = TabrinScrollableContainer::create(gfx::Rect(0, 0, 320, 460));
  std::vector<std::shared_ptr<ui::View>> views;
  for (double h : {40.0, 50.0, 60.0}) {
    views.push_back(ui::View::create());
    stack->addContentView(views.back(), h);
  }
  // Side margins of 5 leave 310 of 320 points, and a 5-point gap follows each view: tops at 0, 45
  // and 100. The content ends at 160 + 5 = 165.
  EXPECT_EQ(gfx::Rect(5, 0, 310, 40), views[0]->frame());
  EXPECT_EQ(gfx::Rect(5, 45, 310, 50), views[1]->frame());
  EXPECT_EQ(gfx::Rect(5, 100, 310, 60), views[2]->frame());
  EXPECT_EQ(165, stack->contentSize().height);

  // The worked container: bar, then a panel that fills the rest exactly.
  auto board = TabrinScrollableContainer::create(gfx::Rect(0, 20, 320, 460));
  auto bar = ui::View::create();
  auto panel = ui::View::create();
  board->addSubView(bar, gfx::EdgeInsets(5, 3, 0, 1.5), 55.5);
  board->setUpContentView(panel);
  // Insets are top, left, bottom, right: x is 3, y is 5 and the width is 320 - 3 - 1.5 = 315.5.
  // The panel then starts at 5 + 55.5 = 60.5 and keeps a 5-point bottom margin, so its height is
  // 460 - 60.5 - 5 = 394.5.
  EXPECT_EQ(gfx::Rect(3, 5, 315.5, 55.5), bar->frame());
  EXPECT_EQ(gfx::Rect(5, 60.5, 310, 394.5), panel->frame());
  EXPECT_EQ(460, board->contentSize().height);
}

TEST_F(BoardTest, FreeTopBoardStartsUnderTheStatusBar) {
  class FreeTop : public TabrinBoardController {
   public:
    bool isFreeTopStyle() const override { return true; }
  };
  auto screen = base::make<FreeTop>();
  // The screen is not shown here, so its view has to be loaded by hand before the container
  // exists.
  screen->loadViewIfNeeded();
  EXPECT_EQ(gfx::Rect(0, 0, 320, 480), screen->mainScrollView()->frame());
}

TEST_F(BoardTest, ABoardThatNeverAsksIgnoresTheKeyboard) {
  screen_->field->becomeFirstResponder();
  settle();
  EXPECT_EQ(460, height());
  EXPECT_FALSE(binder_->notificationRegistered());
}

TEST_F(BoardTest, KeyboardShrinksTheBoardToItsTopAndHidingRestoresIt) {
  // Switching on, off and on again checks that observation can be taken up a second time, not just
  // started once.
  binder_->setBoardScrollable(true);
  binder_->setBoardScrollable(false);
  binder_->setBoardScrollable(true);
  ASSERT_TRUE(binder_->notificationRegistered());
  ASSERT_TRUE(container_->isScrollEnabled());
  screen_->field->becomeFirstResponder();
  settle();
  EXPECT_EQ(460 - ui::Keyboard::kHeight, height());
  // The field, near the bottom, was scrolled into the remaining view.
  const gfx::Rect field = screen_->field->convertRectToView(screen_->field->bounds(), container_);
  EXPECT_GE(field.minY(), container_->contentOffset().y);
  EXPECT_LE(field.maxY(), container_->contentOffset().y + height());
  EXPECT_EQ(nullptr, binder_->editingView());

  screen_->field->resignFirstResponder();
  settle();
  EXPECT_EQ(460, height());
}

TEST_F(BoardTest, KeyboardNotificationsResizeAtOnceWithoutADuration) {
  binder_->setBoardScrollable(true);
  // A negative value stands for a notification without the duration key; 0.005 is present but too
  // short to animate. Both must resize within the post itself.
  for (double duration : {-1.0, 0.005}) {
    SCOPED_TRACE(duration);
    auto info = base::Value::dictionary(
        {{ui::kKeyboardFrameEndUserInfoKey, ui::Keyboard::valueFromFrame(gfx::Rect(0, 300, 320, 180))}});
    if (duration >= 0) info.set(ui::kKeyboardAnimationDurationUserInfoKey, base::Value(duration));
    base::NotificationCenter::defaultCenter().post(ui::kKeyboardWillShowNotification, nullptr, info);
    // The keyboard's top at 300 covers 180 points of a container that ends at 480, hence 460 - 180
    // = 280.
    EXPECT_EQ(280, height());  // no main-loop turn needed
    base::NotificationCenter::defaultCenter().post(ui::kKeyboardWillHideNotification, nullptr,
                                                   base::Value::dictionary());
    EXPECT_EQ(460, height());
  }
}

TEST_F(BoardTest, AFieldOutsideTheBoardIsNotScrolledTo) {
  binder_->setBoardScrollable(true);
  auto outside = ui::TextField::create(gfx::Rect(0, 0, 100, 30));
  window_->addSubview(outside);
  outside->becomeFirstResponder();
  // The binder tracks no field outside its container, yet the keyboard still covers the board, so
  // the height shrinks while the offset stays 0.
  EXPECT_EQ(nullptr, binder_->editingView());
  settle();
  EXPECT_EQ(460 - ui::Keyboard::kHeight, height());
  EXPECT_EQ(0, container_->contentOffset().y);
}

TEST_F(BoardTest, CustomPanelsResizeTheBoardByTheirHeight) {
  binder_->setBoardScrollable(true);
  postPanel(*screen_->field, -260);
  // The delta is added to the height: 460 - 260 = 200, and the opposite delta restores 460.
  EXPECT_EQ(200, height());
  postPanel(*screen_->field, 260);
  EXPECT_EQ(460, height());
  // A panel posted by a view outside the board, or without its height, is ignored.
  auto outside = ui::View::create();
  postPanel(*outside, -260);
  base::NotificationCenter::defaultCenter().post(
      ScrollViewKeyboardBinder::kTabrinViewDidBeginEditingNotification, screen_->field);
  settle();
  EXPECT_EQ(460, height());
}

TEST_F(BoardTest, ObservationFollowsTheScreensAppearance) {
  binder_->setBoardScrollable(true);
  // The test calls setBoardScrollable() once. Covering the screen drops the observation and
  // uncovering it must bring it back without a second call.
  nav_->pushViewController(base::make<BaseTabrinController>(), false);
  settle();
  EXPECT_FALSE(binder_->notificationRegistered());
  nav_->popViewControllerAnimated(false);
  settle();
  EXPECT_TRUE(binder_->notificationRegistered());
}

}  // namespace
}  // namespace base_screens_test
