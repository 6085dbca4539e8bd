/*
 * Checks small helpers around views: searching and pruning the view tree, laying out rows,
 * colouring and building buttons, aligning label text, wrapping a timer and passing touches on.
 * The view and control helpers are static functions called with the view they work on, while the
 * timer wrapper and the two touch views are objects with state of their own. Tests that use
 * touches put their views into the fixture's window, and the timer test advances the environment's
 * clock by hand. The row tests share one helper that runs a chosen layout and returns the frames
 * it offered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"
#include "UI/Common/Views/TouchBackgroudView.h"
#include "UI/Common/Views/TouchRedirectableView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace view_additions_test {
namespace {

using controls_test::ControlsTest;

using ViewAdditionsTest = ControlsTest;

TEST_F(ViewAdditionsTest, ContainsViewWalksUpTheSuperviews) {
  auto root = ui::View::create();
  auto child = ui::View::create();
  auto grandchild = ui::View::create();
  auto sibling = ui::View::create();
  root->addSubview(child);
  root->addSubview(sibling);
  child->addSubview(grandchild);
  struct Case {
    const char* name;
    const ui::View* container;
    const ui::View* other;
    bool contains;
  };
  // The relation includes the view itself, runs only downwards from the container, and is false
  // for null.
  const std::vector<Case> cases = {
      {"itself", root.get(), root.get(), true},
      {"grandchild", root.get(), grandchild.get(), true},
      {"sibling", child.get(), sibling.get(), false},
      {"ancestor", grandchild.get(), root.get(), false},
      {"null", root.get(), nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.contains, ViewAdditions::containsView(*c.container, c.other));
  }
}

// The frames a row gets; `hole` returns no view for that index, `placedWidth` places the view
// at that index itself with that width.
std::vector<gfx::Rect> lineUp(int variant, int count, int hole = -1, int placedAt = -1,
                              double placedWidth = 0) {
  auto host = ui::View::create(gfx::Rect(0, 0, 320, 100));
  std::vector<gfx::Rect> frames;
  // The layout calls this once for each index with the frame it worked out; the provider answers
  // with a view, or with none, and may set `placed` to say that it has positioned the view itself.
  ViewAdditions::SubViewProvider provider = [&](int index, const gfx::Rect& frame, bool& placed) {
    // Recorded before the hole returns, so the result has an entry for an index without a view
    // too.
    frames.push_back(frame);
    if (index == hole) return std::shared_ptr<ui::View>();
    auto view = ui::View::create();
    if (index == placedAt) {
      placed = true;
      // Keeps the offered left edge and changes the width, so a shift of the next frame can come
      // only from that width.
      view->setFrame(gfx::Rect(frame.minX(), 0, placedWidth, 10));
    }
    return view;
  };
  // With the insets taken off, the row starts at x 10 + 10 = 20 and y 20 + 5 = 25, and has 300 -
  // 20 = 280 by 60 - 10 = 50 to fill. The expected frames build on these numbers.
  const gfx::Rect rect(10, 20, 300, 60);
  const gfx::EdgeInsets insets(5, 10, 5, 10);
  // The overloads differ only in their numbers: a gap alone, an item size alone, or a gap followed
  // by an item size.
  switch (variant) {
    case 0: ViewAdditions::addSubviewsLinedLayout(*host, rect, insets, 10.0, count, provider); break;
    case 1: ViewAdditions::addSubviewsLinedLayout(*host, rect, insets, 40.0, 30.0, count, provider); break;
    default: ViewAdditions::addSubviewsLinedLayout(*host, rect, insets, 10.0, 40.0, 30.0, count, provider);
  }
  std::size_t added = 0;
  for (const auto& sub : host->subviews()) {
    if (sub) ++added;
  }
  // A hole must add no subview, although its frame was offered.
  EXPECT_EQ(static_cast<std::size_t>(count - (hole >= 0 ? 1 : 0)), added);
  return frames;
}

TEST_F(ViewAdditionsTest, LinedLayoutsPlaceRowsByTheirRule) {
  struct Case {
    const char* name;
    int variant;
    int count;
    int hole;
    int placedAt;
    double placedWidth;
    std::vector<gfx::Rect> frames;
  };
  // A centred row of three is 3 × 40 + 2 × 10 = 140 wide and starts at 20 + (280 - 140) / 2 = 90.
  // When the first view is placed 50 wide, the second starts at 90 + 50 + 10 = 150 and the third
  // at 200; the start stays at 90, as it is worked out from the standard width. A single spread
  // item has no gap to compute and stays at the left inset.
  const std::vector<Case> cases = {
      // (280 - 2 × 10) / 3 = 86.67 wide, gap 10.
      {"equal widths", 0, 3, -1, -1, 0,
       {{20, 25, 260.0 / 3, 50}, {20 + 260.0 / 3 + 10, 25, 260.0 / 3, 50},
        {20 + 2 * (260.0 / 3 + 10), 25, 260.0 / 3, 50}}},
      // Gap (280 - 40) / 2 - 40 = 80: first at the left inset, last ends at the right one.
      {"spread", 1, 3, -1, -1, 0, {{20, 25, 40, 30}, {140, 25, 40, 30}, {260, 25, 40, 30}}},
      {"spread, one item", 1, 1, -1, -1, 0, {{20, 25, 40, 30}}},
      // Row of 2 × 40 + 10 = 90 centred in 280: starts at 20 + 95.
      {"centred", 2, 2, -1, -1, 0, {{115, 25, 40, 30}, {165, 25, 40, 30}}},
      {"a hole keeps its place", 2, 3, 1, -1, 0,
       {{90, 25, 40, 30}, {140, 25, 40, 30}, {190, 25, 40, 30}}},
      {"a placed view moves the next by its own width", 2, 3, -1, 0, 50,
       {{90, 25, 40, 30}, {150, 25, 40, 30}, {200, 25, 40, 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frames = lineUp(c.variant, c.count, c.hole, c.placedAt, c.placedWidth);
    ASSERT_EQ(c.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Only x and width get a tolerance, because 260 / 3 has no exact binary value; y and height
      // come from whole numbers.
      EXPECT_NEAR(c.frames[i].minX(), frames[i].minX(), 1e-9) << i;
      EXPECT_EQ(c.frames[i].minY(), frames[i].minY()) << i;
      EXPECT_NEAR(c.frames[i].width(), frames[i].width(), 1e-9) << i;
      EXPECT_EQ(c.frames[i].height(), frames[i].height()) << i;
    }
  }
  // With no items the provider is not asked at all.
  EXPECT_TRUE(lineUp(0, 0).empty());
}

TEST_F(ViewAdditionsTest, SubviewOfClassSearchesDepthFirstAndRemovesOnlyTheFirst) {
  auto root = ui::View::create();
  auto a = ui::View::create();
  auto nestedLabel = ui::Label::create();
  auto laterLabel = ui::Label::create();
  // The nested label sits in the first branch and the other label directly under the root, so a
  // search level by level would find the wrong one.
  root->addSubview(a);
  a->addSubview(nestedLabel);
  root->addSubview(laterLabel);
  EXPECT_EQ(nestedLabel.get(), ViewAdditions::subviewOfClass(*root, ui::Label::staticClass()));
  EXPECT_EQ(nullptr, ViewAdditions::subviewOfClass(*root, ui::TableView::staticClass()));
  // A null class matches nothing, rather than everything.
  EXPECT_EQ(nullptr, ViewAdditions::subviewOfClass(*root, nullptr));
  EXPECT_TRUE(ViewAdditions::removeSubviewOfClass(*root, ui::Label::staticClass()));
  EXPECT_EQ(nullptr, nestedLabel->superview());
  EXPECT_EQ(root.get(), laterLabel->superview());
  EXPECT_FALSE(ViewAdditions::removeSubviewOfClass(*root, ui::TableView::staticClass()));
  ViewAdditions::removeSubviews(*root);
  EXPECT_TRUE(root->subviews().empty());
}

TEST_F(ViewAdditionsTest, ControlBackgroundFollowsTheFingerBetweenItsTwoColours) {
  const gfx::Color normal = gfx::Color::fromRGB255(10, 20, 30);
  const gfx::Color pressed = gfx::Color::fromRGB255(200, 100, 50);
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(50, 50, 100, 40));
  window_->addSubview(button);
  ControlAdditions::setBackgroundColor(*button, normal, ui::kControlStateNormal);
  ControlAdditions::setBackgroundColor(*button, pressed, ui::kControlStateHighlighted);
  // The button is not selected in this test, so red must not show at any point.
  ControlAdditions::setBackgroundColor(*button, gfx::Color::red(), ui::kControlStateSelected);
  // The pressed colour waits for the finger.
  EXPECT_EQ(normal, button->backgroundColor());
  // (100, 70) is the middle of the button, which covers x 50 to 150 and y 50 to 90.
  driver_->touchDown({{100, 70}});
  EXPECT_EQ(pressed, button->backgroundColor());
  driver_->touchUp();
  EXPECT_EQ(normal, button->backgroundColor());
  // Installing the colours again adds no second pair of actions.
  ControlAdditions::setBackgroundColor(*button, normal, ui::kControlStateNormal);
  driver_->touchDown({{100, 70}});
  // The finger leaves the button before it lifts, so the normal colour has to come back for a
  // touch that ends outside as well.
  driver_->touchMove({{300, 400}});
  driver_->touchUp();
  EXPECT_EQ(normal, button->backgroundColor());
}

TEST_F(ViewAdditionsTest, StandardButtonsUseTheirPressedPicture) {
  // With a title the picture becomes a resizable background behind the text; the overload without
  // one, used below, makes it the button's own image on a custom button.
  auto titled = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(0, 0, 80, 30), "OK", "common_link");
  EXPECT_EQ(ui::ButtonType::RoundedRect, titled->buttonType());
  EXPECT_EQ("OK", titled->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(gfx::Color::white(), titled->titleColorForState(ui::kControlStateNormal));
  ASSERT_TRUE(titled->backgroundImageForState(ui::kControlStateNormal));
  EXPECT_TRUE(titled->backgroundImageForState(ui::kControlStateNormal)->isResizable());
  auto plain = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(0, 0, 30, 30), "common_link");
  EXPECT_EQ(ui::ButtonType::Custom, plain->buttonType());
  EXPECT_TRUE(plain->imageForState(ui::kControlStateNormal));
  // Image and title each get the full spacing of 6 on one side, not half of it.
  ControlAdditions::centerImageAndTitleWithSpacing(*plain, 6);
  EXPECT_EQ(gfx::EdgeInsets(0, 0, 0, 6), plain->imageEdgeInsets());
  EXPECT_EQ(gfx::EdgeInsets(0, 6, 0, 0), plain->titleEdgeInsets());
}

TEST_F(ViewAdditionsTest, TableHelpersGiveABackgroundAndAnEmptyFooter) {
  auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 200));
  // A table that has been given no background colour reads as clear.
  EXPECT_TRUE(ViewAdditions::bgViewColor(*table).isClear());
  ViewAdditions::setBgViewColor(*table, gfx::Color::fromRGB255(1, 2, 3));
  const ui::View* background = table->backgroundView();
  ASSERT_NE(nullptr, background);
  ViewAdditions::setBgViewColor(*table, gfx::Color::fromRGB255(4, 5, 6));
  // The second call recolours the background view that is already there; the same pointer shows
  // that it was not replaced.
  EXPECT_EQ(background, table->backgroundView());
  EXPECT_EQ(gfx::Color::fromRGB255(4, 5, 6), ViewAdditions::bgViewColor(*table));
  ViewAdditions::setupEmptyTableFooter(*table);
  ASSERT_NE(nullptr, table->tableFooterView());
  EXPECT_EQ(gfx::Size(0, 0), table->tableFooterView()->frame().size);
}

TEST_F(ViewAdditionsTest, LabelAlignmentsPutTheTextAtTheTopOrBottom) {
  // Stays in place to the end of the test, so that the expected sizes do not depend on real fonts.
  gfx::ScopedTextMeasurer fake(std::make_shared<gfx::FakeTextMeasurer>());
  // Fake measurer at 10 pt: 5 points a letter, lines 12 high.
  auto label = ui::Label::create(gfx::Rect(10, 10, 50, 100));
  label->setFont(gfx::Font::systemFont(10));
  label->setText("aaaaaaaaaa aaaaaaaaaa");  // two lines of 50
  // Ten letters take 10 × 5 = 50, the full label width, so the text breaks at the space. The
  // height shrinks from 100 to 2 × 12 = 24 while origin and width stay.
  ViewAdditions::alignTop(*label);
  EXPECT_EQ(gfx::Rect(10, 10, 50, 24), label->frame());

  // Bottom alignment works through the text: four lines allowed less two used leaves two, and each
  // is filled by a space and a line break put in front.
  label->setNumberOfLines(4);
  ViewAdditions::alignBottom(*label);
  EXPECT_EQ(" \n \naaaaaaaaaa aaaaaaaaaa", label->text());
}

class RecordingTimerDelegate : public TimerDelegate {
 public:
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override {
    (void)wrapper;
    (void)timer;
    ++firings;
  }
  int firings = 0;
};

TEST_F(ViewAdditionsTest, TimerWrapperReportsOnlyWhileItsTimerRuns) {
  auto wrapper = base::make<TabrinTimerWrapper>();
  auto delegate = std::make_shared<RecordingTimerDelegate>();
  wrapper->setDelegate(delegate);
  wrapper->startTimerWithTimeInterval(1.0, true);
  // Firings are due at 1, 2 and 3 seconds; the extra half second keeps the check clear of the
  // moment a firing is due.
  env_.fastForwardBy(3.5);
  EXPECT_EQ(3, delegate->firings);
  // Wrapping the same timer again keeps it running.
  wrapper->setWrappedTimer(wrapper->wrappedTimer());
  env_.fastForwardBy(1.0);
  EXPECT_EQ(4, delegate->firings);
  wrapper->stopTimer();
  env_.fastForwardBy(5);
  EXPECT_EQ(4, delegate->firings);
  // A wrapper that goes away ends its timer without calling anyone.
  wrapper->startTimerWithTimeInterval(1.0, true);
  // Held here so that its validity can still be asked once the wrapper is gone.
  auto timer = wrapper->wrappedTimer();
  wrapper.reset();
  env_.fastForwardBy(3);
  // The delegate is still alive, so a late firing would have raised the count.
  EXPECT_EQ(4, delegate->firings);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(ViewAdditionsTest, TouchViewsReportAndRedirectTouches) {
  int touches = 0;
  auto background = TouchBackgroudView::create(gfx::Rect(0, 0, 320, 200));
  background->setTouchBolck([&] { ++touches; });
  window_->addSubview(background);
  driver_->tap({100, 100});
  EXPECT_EQ(1, touches);

  // The receiver lies outside the area touched below, so a hit at (100, 250) can reach it only by
  // redirection.
  auto receiver = ui::View::create(gfx::Rect(0, 300, 10, 10));
  auto redirect = TouchRedirectableView::create(gfx::Rect(0, 200, 320, 100));
  window_->addSubview(receiver);
  window_->addSubview(redirect);
  // Without a receiver the view takes nobody's touch: what lies beneath gets it.
  EXPECT_EQ(window_.get(), window_->hitTest({100, 250}));
  redirect->setTouchReceiver(receiver);
  EXPECT_EQ(receiver.get(), window_->hitTest({100, 250}));
  // The redirecting view covers y 200 to 300 only, so a point above it still belongs to the
  // background.
  EXPECT_EQ(background.get(), window_->hitTest({100, 100}));
}

}  // namespace
}  // namespace view_additions_test
