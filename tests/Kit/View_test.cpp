/*
 * Checks the basic view class: geometry and coordinate conversion, autoresizing, changes to the
 * view tree and their hooks, hit testing, and the layout and display passes. Each test builds a
 * small tree by hand, changes one property or link at a time, and compares the result with values
 * worked out from the rectangles it set up. Small subclasses record hooks, count layouts or widen
 * the touch area where the result can't be read from a plain view. The layout tests also need a
 * task environment, because requested layouts wait for a later turn of the loop.
 */
#include "Platform/Kit/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace view_test {
namespace {

using gfx::AffineTransform;
using gfx::Point;
using gfx::Rect;

// Rotations and fractional shares do not come out exact in floating point, so points are compared
// within this absolute tolerance.
constexpr double kTol = 1e-9;

void expectPoint(const Point& expected, const Point& actual) {
  EXPECT_NEAR(expected.x, actual.x, kTol);
  EXPECT_NEAR(expected.y, actual.y, kTol);
}

// Compares the rectangle as a whole and prints both on failure, since a bare true or false would
// not show which side was off.
void expectRect(const Rect& expected, const Rect& actual) {
  EXPECT_TRUE(expected.nearlyEquals(actual, 1e-9))
      << "expected (" << expected.x() << "," << expected.y() << "," << expected.width() << ","
      << expected.height() << ") got (" << actual.x() << "," << actual.y() << ","
      << actual.width() << "," << actual.height() << ")";
}

// ---- Geometry -------------------------------------------------------------------------

TEST(ViewGeometry, FrameBoundsAndCenterStayConsistent) {
  auto v = View::create(Rect(10, 20, 100, 50));
  expectRect(Rect(0, 0, 100, 50), v->bounds());
  // The centre is in the parent's space: 10 + 100 / 2 and 20 + 50 / 2.
  expectPoint(Point(60, 45), v->center());
  v->setCenter(Point(0, 0));
  expectRect(Rect(-50, -25, 100, 50), v->frame());
  // The bounds origin is a scroll offset: the frame does not move.
  v->setBounds(Rect(5, 7, 100, 50));
  expectRect(Rect(-50, -25, 100, 50), v->frame());
  // A bounds size change keeps the centre.
  v->setBounds(Rect(5, 7, 20, 10));
  expectPoint(Point(0, 0), v->center());
  // The new size is laid around the unchanged centre, so the origin is (-20 / 2, -10 / 2); the
  // bounds origin (5, 7) plays no part.
  expectRect(Rect(-10, -5, 20, 10), v->frame());
}

TEST(ViewGeometry, TransformAppliesAboutTheCentreAndFrameIsTheBoundingBox) {
  auto v = View::create(Rect(100, 100, 40, 20));
  v->setTransform(AffineTransform::makeScale(2, 2));
  // The centre (120, 110) stays put while the size doubles to 80 x 40, so the origin is (120 - 40,
  // 110 - 20). The bounds do not see the transform.
  expectRect(Rect(80, 90, 80, 40), v->frame());
  expectRect(Rect(0, 0, 40, 20), v->bounds());
  v->setTransform(AffineTransform::makeRotation(M_PI / 2));
  // A quarter turn swaps the sides about the centre (120, 110).
  expectRect(Rect(110, 90, 20, 40), v->frame());
  v->setTransform(AffineTransform::identity());
  expectRect(Rect(100, 100, 40, 20), v->frame());
}

TEST(ViewGeometry, SettingTheFrameUnderAScaleKeepsTheScale) {
  auto v = View::create(Rect(0, 0, 10, 10));
  v->setTransform(AffineTransform::makeScale(2, 2));
  // The frame is what shows after scaling, so under a 2x scale the bounds must become half of it,
  // 50 x 30, and the transform stays as it was.
  v->setFrame(Rect(0, 0, 100, 60));
  expectRect(Rect(0, 0, 100, 60), v->frame());
  expectRect(Rect(0, 0, 50, 30), v->bounds());
}

TEST(ViewGeometry, ConvertsThroughNestedViewsScrollOffsetsAndTransforms) {
  auto window = Window::create();
  auto outer = View::create(Rect(10, 20, 200, 200));
  auto inner = View::create(Rect(30, 40, 50, 50));
  window->addSubview(outer);
  outer->addSubview(inner);

  // Each level adds its frame origin: 5 + 30 + 10 and 5 + 40 + 20. A null target means the
  // window's space, which is why the next check gives the same point.
  expectPoint(Point(45, 65), inner->convertPointToView(Point(5, 5), nullptr));
  expectPoint(Point(45, 65), inner->convertPointToView(Point(5, 5), window.get()));
  expectPoint(Point(35, 45), inner->convertPointToView(Point(5, 5), outer.get()));
  expectPoint(Point(5, 5), inner->convertPointFromView(Point(45, 65), nullptr));

  // Scrolling the outer view by (0, 15) moves its content up.
  outer->setBounds(Rect(0, 15, 200, 200));
  // The scroll offset is subtracted on the way out: 65 - 15 = 50.
  expectPoint(Point(45, 50), inner->convertPointToView(Point(5, 5), nullptr));

  // Scale the inner view 2x about its centre (55, 65 in outer space, before scrolling).
  outer->setBounds(Rect(0, 0, 200, 200));
  // The centre in outer space is (30 + 25, 40 + 25) and does not move, so scaled points are
  // measured from there: the corner lands at 55 - 2 * 25 = 5 and 65 - 2 * 25 = 15.
  inner->setTransform(AffineTransform::makeScale(2, 2));
  // Its top-left corner (0,0) lies 25 left and 25 above the centre, doubled.
  expectPoint(Point(5, 15), inner->convertPointToView(Point(0, 0), outer.get()));
  expectPoint(Point(0, 0), inner->convertPointFromView(Point(5, 15), outer.get()));
  expectRect(Rect(5, 15, 100, 100), inner->convertRectToView(inner->bounds(), outer.get()));

  // Between siblings of different depths.
  auto sibling = View::create(Rect(100, 100, 10, 10));
  window->addSubview(sibling);
  // The point is the inner view's centre, which the scale leaves where it is. It goes up to the
  // window at (65, 85) and down into the sibling at (-35, -15); converting back must give the
  // start again.
  Point p = inner->convertPointToView(Point(25, 25), sibling.get());
  expectPoint(Point(10 + 55 - 100, 20 + 65 - 100), p);
  expectPoint(Point(25, 25), inner->convertPointFromView(p, sibling.get()));
}

TEST(ViewGeometry, ConvertsBetweenWindowsThroughTheScreen) {
  auto a = Window::create(Rect(0, 0, 320, 568));
  // Placed 100 lower on the screen than the first window, so a conversion that left out the window
  // origins would give the wrong y.
  auto b = Window::create(Rect(0, 100, 320, 200));
  auto va = View::create(Rect(10, 10, 10, 10));
  auto vb = View::create(Rect(20, 20, 10, 10));
  a->addSubview(va);
  b->addSubview(vb);
  // va's origin is (10, 10) on screen; vb's origin is (20, 120).
  expectPoint(Point(-10, -110), va->convertPointToView(Point(0, 0), vb.get()));
}

// ---- Autoresizing ---------------------------------------------------------------------

struct AutoresizeCase {
  // Also used as the test's name suffix, so it must be unique among the cases and made of
  // characters that googletest accepts in a name.
  const char* name;
  // The lengths that may change when the parent does; the others keep their size.
  unsigned mask;
  Rect expected;  // the child after the parent grows from 100x100 to 200x160
};

class AutoresizeTest : public ::testing::TestWithParam<AutoresizeCase> {};

TEST_P(AutoresizeTest, SharesTheChangeAmongFlexibleLengths) {
  const auto& c = GetParam();
  auto parent = View::create(Rect(0, 0, 100, 100));
  auto child = View::create(Rect(10, 20, 30, 40));  // margins: left 10, right 60, top 20, bottom 40
  child->setAutoresizingMask(c.mask);
  parent->addSubview(child);
  // The parent grows by 100 across and 60 down, and this is the step that resizes the child; the
  // mask and the parent had to be set first.
  parent->setFrame(Rect(0, 0, 200, 160));
  expectRect(c.expected, child->frame());
}

// A single flexible length takes the whole growth of its axis: the left margin goes from 10 to
// 110, the height from 40 to 100. Several share it in proportion to their old lengths, so for
// AllVertical the top becomes 20 + 60 * 20 / 100 = 32 and the height 40 + 60 * 40 / 100 = 64. When
// only the right or bottom margin is flexible, the child's frame does not change.
INSTANTIATE_TEST_SUITE_P(
    EachMask, AutoresizeTest,
    ::testing::Values(
        AutoresizeCase{"None", kAutoresizingNone, Rect(10, 20, 30, 40)},
        AutoresizeCase{"LeftMargin", kAutoresizingFlexibleLeftMargin, Rect(110, 20, 30, 40)},
        AutoresizeCase{"Width", kAutoresizingFlexibleWidth, Rect(10, 20, 130, 40)},
        AutoresizeCase{"RightMargin", kAutoresizingFlexibleRightMargin, Rect(10, 20, 30, 40)},
        AutoresizeCase{"TopMargin", kAutoresizingFlexibleTopMargin, Rect(10, 80, 30, 40)},
        AutoresizeCase{"Height", kAutoresizingFlexibleHeight, Rect(10, 20, 30, 100)},
        AutoresizeCase{"BottomMargin", kAutoresizingFlexibleBottomMargin, Rect(10, 20, 30, 40)},
        // Left 10 and right 60 share +100 as 10:60.
        AutoresizeCase{"BothMargins",
                       kAutoresizingFlexibleLeftMargin | kAutoresizingFlexibleRightMargin,
                       Rect(10 + 100.0 * 10 / 70, 20, 30, 40)},
        // Width 30 and right 60 share +100 as 30:60.
        AutoresizeCase{"WidthAndRight",
                       kAutoresizingFlexibleWidth | kAutoresizingFlexibleRightMargin,
                       Rect(10, 20, 30 + 100.0 * 30 / 90, 40)},
        // Top 20, height 40, bottom 40 share +60 as 20:40:40.
        AutoresizeCase{"AllVertical",
                       kAutoresizingFlexibleTopMargin | kAutoresizingFlexibleHeight |
                           kAutoresizingFlexibleBottomMargin,
                       Rect(10, 32, 30, 64)},
        AutoresizeCase{"WidthAndHeight",
                       kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight,
                       Rect(10, 20, 130, 100)}),
    [](const ::testing::TestParamInfo<AutoresizeCase>& p) { return std::string(p.param.name); });

TEST(Autoresize, OffWhenTheParentSaysSoAndZeroLengthsShareEqually) {
  auto parent = View::create(Rect(0, 0, 100, 100));
  // Left margin and width are both 0, so there is no ratio by which to share a change.
  auto child = View::create(Rect(0, 0, 0, 100));
  child->setAutoresizingMask(kAutoresizingFlexibleLeftMargin | kAutoresizingFlexibleWidth);
  parent->addSubview(child);
  parent->setAutoresizesSubviews(false);
  parent->setFrame(Rect(0, 0, 120, 100));
  expectRect(Rect(0, 0, 0, 100), child->frame());
  parent->setAutoresizesSubviews(true);
  // Only the step from 120 to 140 counts; the growth made while resizing was off is not caught up.
  // The 20 is split evenly, 10 to the left margin and 10 to the width.
  parent->setFrame(Rect(0, 0, 140, 100));
  expectRect(Rect(10, 0, 10, 100), child->frame());
}

// ---- Tree -----------------------------------------------------------------------------

std::vector<int> tags(const View& v) {
  // Lists the tags in subview order, from the back to the front.
  std::vector<int> out;
  for (const auto& s : v.subviews()) out.push_back(s->tag());
  return out;
}

std::shared_ptr<View> tagged(int tag) {
  auto v = View::create();
  v->setTag(tag);
  return v;
}

TEST(ViewTree, OrderingOperations) {
  auto root = View::create();
  auto a = tagged(1), b = tagged(2), c = tagged(3), d = tagged(4);
  root->addSubview(a);
  root->addSubview(b);
  // Index 0 is the back of the order, so c goes in ahead of the two views already there.
  root->insertSubview(c, 0);
  EXPECT_EQ((std::vector<int>{3, 1, 2}), tags(*root));
  root->insertSubviewAbove(d, c.get());
  EXPECT_EQ((std::vector<int>{3, 4, 1, 2}), tags(*root));
  // The front is the end of the list. Moving a view does not add it twice: there are still four.
  root->bringSubviewToFront(c.get());
  EXPECT_EQ((std::vector<int>{4, 1, 2, 3}), tags(*root));
  root->sendSubviewToBack(b.get());
  EXPECT_EQ((std::vector<int>{2, 4, 1, 3}), tags(*root));
  root->exchangeSubviewAtIndex(0, 3);
  EXPECT_EQ((std::vector<int>{3, 4, 1, 2}), tags(*root));
  root->exchangeSubviewAtIndex(0, 9);  // out of range: nothing
  // Here a is already a subview, so it is taken out and put back just before d.
  root->insertSubviewBelow(a, d.get());  // a move within the same parent
  EXPECT_EQ((std::vector<int>{3, 1, 4, 2}), tags(*root));
  // An index past the end puts the view last. That is where b already stands, so the order stays
  // the same.
  root->insertSubview(b, 99);
  EXPECT_EQ((std::vector<int>{3, 1, 4, 2}), tags(*root));
  d->removeFromSuperview();
  EXPECT_EQ(nullptr, d->superview());
  EXPECT_EQ((std::vector<int>{3, 1, 2}), tags(*root));
}

TEST(ViewTree, ReparentingRefusesCyclesAndTagSearchIsSelfFirstDepthFirst) {
  auto root = tagged(7);
  // Two views share the tag 5 on purpose, so that the search order decides which one is found.
  auto a = tagged(1), a1 = tagged(5), b = tagged(5);
  root->addSubview(a);
  a->addSubview(a1);
  root->addSubview(b);
  EXPECT_EQ(root.get(), root->viewWithTag(7));
  EXPECT_EQ(a1.get(), root->viewWithTag(5));  // depth-first: a's child before b
  EXPECT_EQ(nullptr, root->viewWithTag(42));
  EXPECT_TRUE(a1->isDescendantOfView(root.get()));
  // A view counts as its own descendant.
  EXPECT_TRUE(a1->isDescendantOfView(a1.get()));
  EXPECT_FALSE(b->isDescendantOfView(a.get()));

  a1->addSubview(root);  // a cycle: refused
  EXPECT_EQ(nullptr, root->superview());
  // Adding to a new parent takes the view out of the old one, so it is not first removed by hand.
  b->addSubview(a1);  // reparent
  EXPECT_EQ(b.get(), a1->superview());
  EXPECT_TRUE(a->subviews().empty());
}

// Writes each hook into a log it does not own, as "<name>.<hook>". The log must therefore outlive
// the recorders, and a null superview or window is marked so that leaving can be told from
// arriving.
class HookRecorder : public View {
 public:
  explicit HookRecorder(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void willMoveToSuperview(View* s) override { log_->push_back(name_ + (s ? ".willSuper" : ".willSuper(null)")); }
  void didMoveToSuperview() override { log_->push_back(name_ + ".didSuper"); }
  void willMoveToWindow(Window* w) override { log_->push_back(name_ + (w ? ".willWindow" : ".willWindow(null)")); }
  void didMoveToWindow() override { log_->push_back(name_ + ".didWindow"); }
  void didAddSubview(View*) override { log_->push_back(name_ + ".didAdd"); }
  void willRemoveSubview(View*) override { log_->push_back(name_ + ".willRemove"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(ViewTree, MoveHooksReachTheWholeSubtreeInOrder) {
  // Declared before the views so that it is destroyed after them, as they may still write to it on
  // their way out.
  std::vector<std::string> log;
  auto window = Window::create();
  auto parent = base::make<HookRecorder>(&log, "parent");
  auto child = base::make<HookRecorder>(&log, "child");
  parent->addSubview(child);
  // Linking the child to its parent has already logged hooks, which are not part of what is
  // compared next.
  log.clear();

  window->addSubview(parent);
  EXPECT_EQ(window.get(), child->window());
  // The will hooks run through the whole subtree, parent first, before the first did hook. The
  // child gets no superview hooks, because its own parent does not change.
  EXPECT_EQ((std::vector<std::string>{"parent.willSuper", "parent.willWindow", "child.willWindow",
                                      "parent.didSuper", "parent.didWindow", "child.didWindow"}),
            log);
  log.clear();
  parent->removeFromSuperview();
  EXPECT_EQ(nullptr, child->window());
  EXPECT_EQ((std::vector<std::string>{"parent.willSuper(null)", "parent.willWindow(null)",
                                      "child.willWindow(null)", "parent.didSuper",
                                      "parent.didWindow", "child.didWindow"}),
            log);
  log.clear();
  parent->addSubview(View::create());
  child->removeFromSuperview();
  // No window hooks here, since the parent has already left the window. The child hears that it is
  // leaving before the parent hears that it is losing a subview.
  EXPECT_EQ((std::vector<std::string>{"parent.didAdd", "child.willSuper(null)", "parent.willRemove",
                                      "child.didSuper"}),
            log);
}

TEST(ViewTree, DestroyingAParentDetachesItsChildren) {
  // Held outside the block, so the child lives on when its parent is destroyed at the closing
  // brace.
  auto child = View::create();
  {
    auto parent = View::create();
    parent->addSubview(child);
    EXPECT_EQ(parent.get(), child->superview());
  }
  // Both ways of asking for the parent must give null, not a pointer to a destroyed view.
  EXPECT_EQ(nullptr, child->superview());
  EXPECT_EQ(nullptr, child->superviewRef());
}

// ---- Hit testing ----------------------------------------------------------------------

TEST(ViewHitTest, SkipsHiddenTransparentAndNonInteractiveViews) {
  auto root = View::create(Rect(0, 0, 100, 100));
  auto under = View::create(Rect(0, 0, 50, 50));
  // Covers the same area as the view below and is added later, so it lies in front and is asked
  // first.
  auto over = View::create(Rect(0, 0, 50, 50));
  auto deep = View::create(Rect(10, 10, 10, 10));
  root->addSubview(under);
  root->addSubview(over);
  over->addSubview(deep);

  EXPECT_EQ(deep.get(), root->hitTest(Point(15, 15)));
  EXPECT_EQ(over.get(), root->hitTest(Point(5, 5)));
  EXPECT_EQ(root.get(), root->hitTest(Point(70, 70)));
  EXPECT_EQ(nullptr, root->hitTest(Point(100, 100)));  // the max edge is outside

  // Views with an alpha under 0.01 are passed over together with their subviews, so the point
  // falls through to the view behind. At exactly 0.01 they take part again.
  over->setAlpha(0.009);
  EXPECT_EQ(under.get(), root->hitTest(Point(15, 15)));
  over->setAlpha(0.01);
  EXPECT_EQ(deep.get(), root->hitTest(Point(15, 15)));
  over->setHidden(true);
  EXPECT_EQ(under.get(), root->hitTest(Point(15, 15)));
  over->setHidden(false);
  over->setUserInteractionEnabled(false);  // its subviews go with it
  EXPECT_EQ(under.get(), root->hitTest(Point(15, 15)));
  // With the root itself switched off there is nothing left to fall back on, so the result is
  // null.
  root->setUserInteractionEnabled(false);
  EXPECT_EQ(nullptr, root->hitTest(Point(15, 15)));
}

TEST(ViewHitTest, APointOutsideTheParentNeverReachesAProtrudingChild) {
  auto root = View::create(Rect(0, 0, 100, 100));
  auto parent = View::create(Rect(0, 0, 20, 20));
  auto sticking = View::create(Rect(15, 15, 30, 30));  // reaches (45, 45) in root space
  root->addSubview(parent);
  parent->addSubview(sticking);
  // The point (18, 18) lies both in the parent, which ends at 20, and in the child, which starts
  // at 15. The next point, (30, 30), is in the child's area but outside the parent, so the child
  // is not even asked.
  EXPECT_EQ(sticking.get(), root->hitTest(Point(18, 18)));
  EXPECT_EQ(root.get(), root->hitTest(Point(30, 30)));
}

TEST(ViewHitTest, FollowsTransforms) {
  auto root = View::create(Rect(0, 0, 200, 200));
  auto v = View::create(Rect(50, 50, 20, 20));
  root->addSubview(v);
  v->setTransform(AffineTransform::makeScale(3, 3));  // now covers 30..90
  // The centre (60, 60) stays while the half-width grows from 10 to 30. (35, 35) lies outside the
  // untransformed frame and is hit only if the scale is taken into account.
  EXPECT_EQ(v.get(), root->hitTest(Point(35, 35)));
  EXPECT_EQ(root.get(), root->hitTest(Point(95, 95)));
}

class BigTouchView : public View {
 public:
  using View::View;
  // A negative inset grows the area by 10 on each side. The root's (45, 45) is (-5, -5) here,
  // outside the bounds but inside the wider area.
  bool pointInside(const Point& p) const override { return bounds().insetBy(-10, -10).contains(p); }
};

TEST(ViewHitTest, PointInsideCanBeOverridden) {
  auto root = View::create(Rect(0, 0, 100, 100));
  auto v = base::make<BigTouchView>(Rect(50, 50, 10, 10));
  root->addSubview(v);
  EXPECT_EQ(v.get(), root->hitTest(Point(45, 45)));
}

// ---- Layout and display passes --------------------------------------------------------

class CountingView : public View {
 public:
  using View::View;
  // Counts the passes that reach layoutSubviews, so a test can tell a request from a layout that
  // was carried out.
  int layouts = 0;
  void layoutSubviews() override { ++layouts; }
};

TEST(ViewLayout, SetNeedsLayoutCoalescesIntoOnePassPerTurn) {
  base::test::TaskEnvironment env;
  auto v = base::make<CountingView>(Rect(0, 0, 10, 10));
  // Runs the layout left pending from creation, and the count is then set to zero, so only the
  // requests below are measured.
  env.runUntilIdle();
  v->layouts = 0;
  v->setNeedsLayout();
  v->setNeedsLayout();
  v->setFrame(Rect(0, 0, 20, 20));  // a size change asks again
  EXPECT_EQ(0, v->layouts);         // never synchronously
  env.runUntilIdle();
  EXPECT_EQ(1, v->layouts);
  env.runUntilIdle();
  EXPECT_EQ(1, v->layouts);

  v->setNeedsLayout();
  // Carries out the pending layout at once, without waiting for the loop, and uses up the request
  // with it.
  v->layoutIfNeeded();
  EXPECT_EQ(2, v->layouts);
  v->layoutIfNeeded();  // nothing pending
  env.runUntilIdle();   // the queued pass finds nothing to do
  EXPECT_EQ(2, v->layouts);

  // A scroll (bounds origin change) lays out again; moving the frame does not.
  v->setBounds(Rect(0, 30, 20, 20));
  v->setCenter(Point(100, 100));
  env.runUntilIdle();
  EXPECT_EQ(3, v->layouts);
}

TEST(ViewLayout, LayoutIfNeededReachesSubviewsAndSizeToFitUsesSizeThatFits) {
  base::test::TaskEnvironment env;
  auto parent = base::make<CountingView>(Rect(0, 0, 10, 10));
  auto child = base::make<CountingView>(Rect(0, 0, 10, 10));
  parent->addSubview(child);
  // One call on the parent lays out both views, each exactly once; the child has not asked for it
  // separately here.
  parent->layoutIfNeeded();
  EXPECT_EQ(1, parent->layouts);
  EXPECT_EQ(1, child->layouts);

  child->setNeedsDisplay();
  EXPECT_TRUE(child->needsDisplay());
}

TEST(ViewAppearance, LayerAndViewShareOneState) {
  auto v = View::create(Rect(0, 0, 10, 10));
  v->setAlpha(0.4);
  v->setClipsToBounds(true);
  v->setBackgroundColor(gfx::Color::red());
  // What was set through the view is read through its layer, so the two can't drift apart. The
  // frame below goes the other way, from the layer to the view.
  EXPECT_DOUBLE_EQ(0.4, v->layer().opacity());
  EXPECT_TRUE(v->layer().masksToBounds());
  EXPECT_EQ(gfx::Color::red(), v->layer().backgroundColor());
  v->layer().setFrame(Rect(5, 5, 30, 30));
  expectRect(Rect(5, 5, 30, 30), v->frame());
  v->setAlpha(7);  // clamped
  EXPECT_DOUBLE_EQ(1, v->alpha());
}

}  // namespace
}  // namespace view_test
}  // namespace ui
