#include "Platform/Kit/Control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

namespace ui {
namespace control_test {
namespace {

// Records the events a control sends, by name.
class ControlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control_ = base::make<Control>(gfx::Rect(0, 0, 100, 40));
    const std::pair<unsigned, const char*> names[] = {
        {kControlEventTouchDown, "down"},          {kControlEventTouchDragInside, "dragIn"},
        {kControlEventTouchDragOutside, "dragOut"}, {kControlEventTouchDragEnter, "enter"},
        {kControlEventTouchDragExit, "exit"},       {kControlEventTouchUpInside, "upIn"},
        {kControlEventTouchUpOutside, "upOut"},     {kControlEventTouchCancel, "cancel"},
        {kControlEventValueChanged, "value"}};
    for (const auto& [event, name] : names) {
      // A structured binding can't be captured by a lambda before C++20, so the name goes into an
      // ordinary string that the action copies.
      std::string n = name;
      control_->addTarget(owner_, [this, n](Control&) { log_.push_back(n); }, event);
    }
  }
  std::shared_ptr<Control> control_;
  // Owner of the logging actions. The control drops the actions of an owner that is gone, so the
  // fixture must hold this for the whole test.
  std::shared_ptr<int> owner_ = std::make_shared<int>(0);
  std::vector<std::string> log_;
};

TEST_F(ControlEventsTest, EventMaskValuesAreThePhones) {
  EXPECT_EQ(64u, kControlEventTouchUpInside);
  EXPECT_EQ(128u, kControlEventTouchUpOutside);
  EXPECT_EQ(256u, kControlEventTouchCancel);
  // The values are single bits, so events combine with | into one mask: 64 + 128 + 256 = 448.
  EXPECT_EQ(448u, kControlEventTouchUpInside | kControlEventTouchUpOutside | kControlEventTouchCancel);
}

TEST_F(ControlEventsTest, TouchSequencesSendTheirEvents) {
  // kind picks the call: b began, m moved, e ended, c cancelled; p is unused for c.
  struct Step { char kind; gfx::Point p; };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // The control is 100 x 40. x = 150 lies 50 past its right edge and still counts as inside, while
  // x = 300 lies 200 past it and counts as outside. On a crossing the drag event comes before the
  // enter or exit event.
  const std::vector<Case> cases = {
      {"tap", {{'b', {5, 5}}, {'e', {5, 5}}}, {"down", "upIn"}},
      {"drag out and release",
       {{'b', {5, 5}}, {'m', {300, 5}}, {'e', {300, 5}}},
       {"down", "dragOut", "exit", "upOut"}},
      {"slop counts as inside", {{'b', {5, 5}}, {'m', {150, 5}}, {'e', {150, 5}}},
       {"down", "dragIn", "upIn"}},
      {"out and back", {{'b', {5, 5}}, {'m', {5, 300}}, {'m', {5, 5}}, {'e', {5, 5}}},
       {"down", "dragOut", "exit", "dragIn", "enter", "upIn"}},
      {"cancel", {{'b', {5, 5}}, {'c', {}}}, {"down", "cancel"}},
  };
  for (const auto& c : cases) {
    log_.clear();
    for (const auto& s : c.steps) {
      if (s.kind == 'b') control_->touchBegan(s.p);
      if (s.kind == 'm') control_->touchMoved(s.p);
      if (s.kind == 'e') control_->touchEnded(s.p);
      if (s.kind == 'c') control_->touchCancelled();
    }
    EXPECT_EQ(c.expected, log_) << c.name;
    // One control runs all the cases, so a highlight or tracking left over here would leak into
    // the next.
    EXPECT_FALSE(control_->isHighlighted()) << c.name;
    EXPECT_FALSE(control_->isTracking()) << c.name;
  }
}

TEST_F(ControlEventsTest, HighlightFollowsTheTouchAndDisabledControlsIgnoreIt) {
  control_->touchBegan({5, 5});
  EXPECT_TRUE(control_->isHighlighted());
  EXPECT_EQ(unsigned(kControlStateHighlighted), control_->state());
  control_->touchMoved({500, 500});
  EXPECT_FALSE(control_->isHighlighted());
  // Finishes the first touch, so the disabled part starts with none under way.
  control_->touchEnded({500, 500});

  log_.clear();
  control_->setEnabled(false);
  control_->setSelected(true);
  EXPECT_EQ(unsigned(kControlStateDisabled | kControlStateSelected), control_->state());
  control_->touchBegan({5, 5});
  control_->touchEnded({5, 5});
  EXPECT_TRUE(log_.empty());
}

TEST_F(ControlEventsTest, ActionsOfAGoneOwnerAreDroppedAndRemoveTargetNarrows) {
  auto other = std::make_shared<int>(1);
  int otherCalls = 0, ownerless = 0;
  control_->addTarget(other, [&](Control&) { ++otherCalls; }, kControlEventValueChanged);
  // An empty owner ties the action to no lifetime, so it goes on running after the other two value
  // actions stop.
  control_->addTarget({}, [&](Control&) { ++ownerless; }, kControlEventValueChanged);
  control_->sendActionsForControlEvents(kControlEventValueChanged);
  EXPECT_EQ(1, otherCalls);
  EXPECT_EQ(1, ownerless);
  EXPECT_EQ((std::vector<std::string>{"value"}), log_);

  // Drops the test's reference to other. Its action was never removed, yet otherCalls stays at 1
  // below, so the control must not keep an owner alive.
  other.reset();
  control_->removeTarget(owner_, kControlEventValueChanged);
  // Two events in one call. The value logger is gone but the down logger of the same owner
  // remains, so the log gains just "down", and ownerless goes from 1 to 2.
  control_->sendActionsForControlEvents(kControlEventValueChanged | kControlEventTouchDown);
  EXPECT_EQ(1, otherCalls);
  EXPECT_EQ(2, ownerless);
  EXPECT_EQ((std::vector<std::string>{"value", "down"}), log_);
  EXPECT_TRUE(control_->allControlEvents() & kControlEventValueChanged);  // the owner-less one
}

TEST_F(ControlEventsTest, AnActionMayReleaseTheControl) {
  auto parent = View::create();
  parent->addSubview(control_);
  Control* raw = control_.get();
  control_->addTarget({}, [](Control& c) { c.removeFromSuperview(); }, kControlEventTouchUpInside);
  // Leaves the parent holding the control, so the removal inside the action can free it while
  // touchEnded is still running.
  control_.reset();
  raw->touchBegan({1, 1});
  raw->touchEnded({1, 1});  // must not touch freed memory (ASan checks)
  EXPECT_TRUE(parent->subviews().empty());
}

// ---- Button ---------------------------------------------------------------------------

std::shared_ptr<gfx::Image> blankImage(int w, int h) { return gfx::Image::blank(w, h, 1); }

class ButtonTest : public ::testing::Test {
 protected:
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
};

TEST_F(ButtonTest, PerStateValuesFallBackToNormal) {
  auto b = Button::create(ButtonType::Custom, gfx::Rect(0, 0, 100, 40));
  auto normal = blankImage(4, 4), pressed = blankImage(5, 5);
  b->setTitle("OK", kControlStateNormal);
  b->setTitleColor(gfx::Color::red(), kControlStateNormal);
  b->setBackgroundImage(normal, kControlStateNormal);
  b->setBackgroundImage(pressed, kControlStateHighlighted);
  // Selected has no title and disabled no colour of its own, so both answers come from the normal
  // state.
  EXPECT_EQ("OK", b->titleForState(kControlStateSelected));
  EXPECT_EQ(gfx::Color::red(), b->titleColorForState(kControlStateDisabled));
  EXPECT_EQ(normal, b->currentBackgroundImage());
  b->setHighlighted(true);
  EXPECT_EQ(pressed, b->currentBackgroundImage());
  EXPECT_EQ("OK", b->titleLabel()->text());
  b->setTitle("Busy", kControlStateDisabled);
  b->setHighlighted(false);
  b->setEnabled(false);
  EXPECT_EQ("Busy", b->titleLabel()->text());
}

TEST_F(ButtonTest, ImageSitsLeftOfTheTitleCentredAsAGroup) {
  auto b = Button::create(ButtonType::Custom, gfx::Rect(0, 0, 100, 40));
  b->titleLabel()->setFont(gfx::Font::systemFont(10));
  b->setTitle("abcd", kControlStateNormal);  // 20 x 12
  b->setImage(blankImage(10, 10), kControlStateNormal);
  b->layoutIfNeeded();
  // Group 30 wide centred in 100: image at 35, title at 45.
  EXPECT_EQ(gfx::Rect(35, 15, 10, 10), b->imageView()->frame());
  EXPECT_EQ(gfx::Rect(45, 14, 20, 12), b->titleLabel()->frame());

  b->setContentEdgeInsets(gfx::EdgeInsets(0, 20, 0, 0));
  b->setTitleEdgeInsets(gfx::EdgeInsets(0, 10, 0, 0));
  b->layoutIfNeeded();
  // The left inset of 20 leaves 80 points from x = 20, and the group of 30 is centred there: 20 +
  // 25 = 45.
  EXPECT_EQ(gfx::Rect(45, 15, 10, 10), b->imageView()->frame());
  // Without its own inset the title would start at 55. The inset of 10 narrows its space from the
  // left, and centring turns that into a shift of half, 5.
  EXPECT_EQ(gfx::Rect(60, 14, 20, 12), b->titleLabel()->frame());

  b->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
  b->setTitleEdgeInsets(gfx::EdgeInsets());
  b->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(20, 15, 10, 10), b->imageView()->frame());
  EXPECT_EQ(gfx::Rect(30, 14, 20, 12), b->titleLabel()->frame());

  b->sizeToFit();
  // 20 inset + 10 image + 20 title = 50 wide; the height is the larger of 10 and 12.
  EXPECT_EQ(gfx::Size(50, 12), b->bounds().size);
}

// A tab's two-line caption ("快递\n服务") fits on one line as measured, yet it is two lines high.
TEST_F(ButtonTest, ATitleThatBreaksItsLinesIsAsHighAsItsLines) {
  auto b = Button::create(ButtonType::Custom, gfx::Rect(0, 0, 100, 40));
  b->titleLabel()->setFont(gfx::Font::systemFont(10));
  b->titleLabel()->setNumberOfLines(2);
  b->setTitle("ab\ncd", kControlStateNormal);  // two lines of 10 x 12
  b->layoutIfNeeded();
  // Centred: (100 - 10) / 2 = 45 and (40 - 2 x 12) / 2 = 8.
  EXPECT_EQ(gfx::Rect(45, 8, 10, 24), b->titleLabel()->frame());
  b->titleLabel()->setNumberOfLines(1);
  // The line count changed on the label, not through the button, so the button is asked to lay out
  // again.
  b->setNeedsLayout();
  b->layoutIfNeeded();
  EXPECT_EQ(12, b->titleLabel()->frame().height()) << "one line when the label keeps to one";
}

// A downloaded avatar twice the size of its small button must stay inside the button, at its
// proportions, and still follow later frames.
TEST_F(ButtonTest, AnImageLargerThanTheButtonIsShrunkToFitIt) {
  auto b = Button::create(ButtonType::Custom, gfx::Rect(0, 0, 35, 35));
  b->setImage(blankImage(120, 60), kControlStateNormal);
  b->layoutIfNeeded();
  // The scale 35 / 120 gives 35 x 17.5, centred at y = (35 - 17.5) / 2 = 8.75.
  EXPECT_EQ(gfx::Rect(0, 8.75, 35, 17.5), b->imageView()->frame());
  EXPECT_EQ(ContentMode::ScaleToFill, b->imageView()->contentMode());

  // The size is worked out afresh from the image, not from the shrunken frame, and is not
  // enlarged: x = (200 - 120) / 2 = 40.
  b->setFrame(gfx::Rect(0, 0, 200, 100));
  b->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(40, 20, 120, 60), b->imageView()->frame());  // fits: its own size
}

TEST_F(ButtonTest, TapSendsTouchUpInside) {
  auto b = Button::create(ButtonType::System, gfx::Rect(0, 0, 60, 30));
  int taps = 0;
  auto owner = std::make_shared<int>();
  b->addTarget(owner, [&](Control&) { ++taps; }, kControlEventTouchUpInside);
  b->touchBegan({10, 10});
  b->touchEnded({10, 10});
  EXPECT_EQ(1, taps);
}

}  // namespace
}  // namespace control_test
}  // namespace ui
