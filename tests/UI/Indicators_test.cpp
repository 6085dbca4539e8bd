/*
 * Checks a set of small indicator views by building them with fixed frames, driving them and
 * comparing frames, colours and rendered pixels. The tests share a fixture that supplies window_
 * for hosting, driver_ for touches and env_ for moving the clock forward, so fades and scrolling
 * run without real waiting. A typical test sets a state, lets layout or time pass, renders to an
 * image and probes points whose colour follows from the geometry. Many expected numbers derive
 * from the frame passed at creation, so changing a frame means recomputing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ShapeLayer.h"
#include "UI/Common/Views/AnimatedImageView.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/CustomPageControl.h"
#include "UI/Common/Views/PointerView.h"
#include "UI/Common/Views/RollingLabel.h"
#include "UI/Common/Views/TabrinDashLineView.h"
#include "UI/Common/Views/TabrinDrawView.h"
#include "UI/Common/Views/TabrinNumberView.h"
#include "UI/Common/Views/TabrinTitleButton.h"
#include "UI/Common/Views/TimeScatterBar.h"
#include "tests/UI/ControlsTestSupport.h"

namespace indicators_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

using IndicatorsTest = ControlsTest;

TEST_F(IndicatorsTest, ProgressRingGrowsClockwiseFromTwelve) {
  struct Case {
    const char* name;
    double progress;
    bool top, right, bottom, left;  // where the arc colour shows on the ring
  };
  // In the last row the arc ends a quarter turn before twelve, at nine o'clock. Drawn clockwise
  // from twelve it covers three quarters of the ring, so the top, right and bottom points are lit
  // and the left one is not.
  const std::vector<Case> cases = {
      {"bare ring", 0, false, false, false, false},
      {"a quarter: twelve to three", 0.25, true, false, false, false},
      {"half", 0.5, true, true, false, false},
      {"full", 1, true, true, true, true},
      {"not clamped below zero", -0.25, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ring = CircularProgressView::create(gfx::Rect(0, 0, 60, 60), gfx::Color::fromRGB255(220, 220, 220),
                                             gfx::Color::fromRGB255(250, 120, 0), 4);
    ring->updateProgressCircle(c.progress);
    auto image = render(*ring, std::string("progress-ring-") + std::to_string(static_cast<int>(c.progress * 100)));
    ASSERT_TRUE(image);
    // Points on the ring just past twelve, three, six and nine o'clock (clockwise).
    const auto arc = [&](double x, double y) { return probe(*image, x, y).near(250, 120, 0, 20); };
    // Each probe sits two points past its quarter mark, so an arc that stops exactly on a mark
    // leaves that probe bare. At 0.25 the arc ends at three o'clock, y 30, and the probe at (58,
    // 32) still shows the ring colour.
    EXPECT_EQ(c.top, arc(32, 2)) << probe(*image, 32, 2);
    EXPECT_EQ(c.right, arc(58, 32)) << probe(*image, 58, 32);
    EXPECT_EQ(c.bottom, arc(28, 58)) << probe(*image, 28, 58);
    EXPECT_EQ(c.left, arc(2, 28)) << probe(*image, 2, 28);
    // The centre must stay transparent: the ring is stroked, not filled.
    EXPECT_TRUE(probe(*image, 30, 30).clear());
  }
  auto ring = CircularProgressView::create(gfx::Rect(0, 0, 60, 60), gfx::Color::gray(), gfx::Color::black(), 4);
  ring->updateProgressCircle(0.7);
  ring->revert();
  EXPECT_EQ(0, ring->progress());
}

TEST_F(IndicatorsTest, PageDotsArePicturesOnceUpdated) {
  auto dots = CustomPageControl::create(gfx::Rect(20, 20, 200, 37));
  dots->setNumberOfPages(3);
  window_->addSubview(dots);
  const auto current = swatch(8, 8, gfx::Color::fromRGB255(250, 120, 0));
  const auto normal = swatch(8, 8, gfx::Color::fromRGB255(120, 120, 120));
  // With neither picture set, updateDots must not switch to picture mode.
  dots->updateDots();  // nothing set: the platform's dots stay
  EXPECT_FALSE(dots->usesPictureDots());

  dots->setImagePageStateHighlighted(current);
  dots->updateDots();
  // Page 0 is current, so it takes the highlighted picture.
  EXPECT_EQ(current, dots->dotImageForPage(0));
  EXPECT_EQ(nullptr, dots->dotImageForPage(1));  // only one kind set: the others vanish

  dots->setImagePageStateNormal(normal);
  dots->updateDots();
  // A tap right of the current dot moves on, and the new dot is lit at once.
  driver_->tap({dots->frame().minX() + dots->dotRect(2).midX(), 38});
  // The tap lands on the third dot, yet the page goes from 0 to 1: a tap moves one step and does
  // not jump to the dot under it. dotRect is in the control's own coordinates, which is why the
  // frame's minX is added for the tap.
  EXPECT_EQ(1, dots->currentPage());
  // updateDots is not called after the tap, so these lines prove that the control swaps the
  // pictures itself when the page changes.
  EXPECT_EQ(current, dots->dotImageForPage(1));
  EXPECT_EQ(normal, dots->dotImageForPage(0));
  auto image = render(*dots, "page-dots");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, dots->dotRect(1).midX(), dots->dotRect(1).midY()).near(250, 120, 0));
  EXPECT_TRUE(probe(*image, dots->dotRect(0).midX(), dots->dotRect(0).midY()).near(120, 120, 120));
}

TEST_F(IndicatorsTest, TitleButtonColoursEachLineByState) {
  auto button = TabrinTitleButton::create(gfx::Rect(20, 20, 100, 60));
  window_->addSubview(button);
  button->titleLabel()->setText("作品");
  button->subtitleLabel()->setText("12");
  button->titleLabel()->setFont(gfx::Font::systemFont(16));
  button->subtitleLabel()->setFont(gfx::Font::systemFont(11));
  button->setLabelGap(4);
  button->layoutSubviews();
  const double th = button->titleLabel()->frame().height();
  const double sh = button->subtitleLabel()->frame().height();
  // Title, gap and subtitle are centred as one block in the 60-point height. With label heights of
  // 20 and 14, for example, the title would start at (60 - 20 - 4 - 14) / 2 = 11.
  EXPECT_DOUBLE_EQ((60 - th - 4 - sh) / 2, button->titleLabel()->frame().minY());
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().maxY() + 4, button->subtitleLabel()->frame().minY());

  const gfx::Color grey = gfx::Color::fromRGB255(150, 150, 150);
  const gfx::Color tab = gfx::Color::fromRGB255(223, 51, 29);
  const gfx::Color pressed = gfx::Color::fromRGB255(40, 40, 200);
  button->setTitleColor(grey, ui::kControlStateNormal);
  button->setSubtitleColor(grey, ui::kControlStateNormal);
  button->setTitleColor(tab, ui::kControlStateSelected);
  button->setSubtitleColor(tab, ui::kControlStateSelected);
  EXPECT_EQ(grey, button->titleLabel()->textColor());

  button->setSelected(true);
  EXPECT_EQ(tab, button->titleLabel()->textColor());
  // Nothing stored for pressing: the label's default colour until the touch ends.
  driver_->touchDown({button->frame().center()});
  // The button is selected and pressed here, but neither the selected nor the normal colour is
  // used as a fallback.
  EXPECT_EQ(gfx::Color::black(), button->titleLabel()->textColor());
  driver_->touchCancel();
  EXPECT_EQ(tab, button->subtitleLabel()->textColor());

  button->setTitleColor(pressed, ui::kControlStateHighlighted);
  driver_->touchDown({button->frame().center()});
  // The pressed colour wins over the selected one while the touch is down.
  EXPECT_EQ(pressed, button->titleLabel()->textColor());
  // The picture has to be taken before touchUp, as the pressed colour is gone afterwards. It is
  // examined further down.
  auto image = render(*window_, "title-button-pressed");
  driver_->touchUp();
  EXPECT_EQ(tab, button->titleLabel()->textColor());
  button->setSelected(false);
  EXPECT_EQ(grey, button->titleLabel()->textColor());
  // Passing nullopt removes the stored colour, which brings back the label's default rather than
  // keeping the last grey.
  button->setTitleColor(std::nullopt, ui::kControlStateNormal);
  EXPECT_EQ(gfx::Color::black(), button->titleLabel()->textColor());
  ASSERT_TRUE(image);
  // The image shows the whole window, so the label frames are converted from button to window
  // coordinates before searching them for ink.
  const gfx::Rect title = button->convertRectToView(button->titleLabel()->frame(), nullptr);
  const gfx::Rect subtitle = button->convertRectToView(button->subtitleLabel()->frame(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, title, 40, 40, 200));
  // A pressed colour was stored for the title alone, so the subtitle must not pick it up.
  EXPECT_FALSE(controls_test::hasInk(*image, subtitle, 40, 40, 200));
  button->setSelected(true);
  image = render(*window_, "title-button-selected");
  EXPECT_TRUE(controls_test::hasInk(*image, subtitle, 223, 51, 29));
}

TEST_F(IndicatorsTest, DashedLineDrawsThroughTheMiddle) {
  auto line = TabrinDashLineView::create(gfx::Rect(0, 0, 100, 2));
  auto image = render(*line, "dash-line");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 3, 1).near(228, 227, 224, 6)) << probe(*image, 3, 1);  // a dash
  EXPECT_TRUE(probe(*image, 10, 1).clear());                                      // a gap
  EXPECT_TRUE(probe(*image, 17, 1).near(228, 227, 224, 6));

  // An empty pattern means a solid line, so the point at x 10 that was a gap is now painted.
  line->setDashPattern({});
  image = render(*line, "dash-line-solid");
  EXPECT_TRUE(probe(*image, 10, 1).near(228, 227, 224, 6));

  auto vertical = TabrinDashLineView::create(gfx::Rect(0, 0, 4, 40));
  vertical->setVertical(true);
  vertical->setLineColor(gfx::Color::black());
  image = render(*vertical, "dash-line-vertical");
  EXPECT_TRUE(probe(*image, 2, 3).near(0, 0, 0));
  EXPECT_TRUE(probe(*image, 2, 10).clear());
  // The view is 4 points wide and the line runs along x 2. It is thinner than the view, so the
  // left edge stays clear.
  EXPECT_TRUE(probe(*image, 0.25, 3).clear());
}

// Fills the view with one colour and counts its calls, so a test can check both that the delegate
// drew and how often.
class Painter : public TabrinDrawViewDelegate {
 public:
  void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) override {
    ++calls;
    context.setFillColor(gfx::Color::fromRGB255(0, 120, 255));
    context.fillRect(view.bounds());
  }
  int calls = 0;
};

TEST_F(IndicatorsTest, DrawViewHandsItsContextToTheDelegate) {
  auto view = TabrinDrawView::create(gfx::Rect(0, 0, 20, 20));
  auto image = render(*view, "draw-view-empty");
  // Without a delegate the view paints nothing of its own.
  EXPECT_TRUE(probe(*image, 10, 10).clear());
  auto painter = std::make_shared<Painter>();
  view->setDrawDelegate(painter);
  image = render(*view, "draw-view");
  // One drawing of the view, one call (the render's look checks draw it again).
  painter->calls = 0;
  ASSERT_TRUE(ui::renderToImage(*view, 2));
  EXPECT_EQ(1, painter->calls);
  EXPECT_TRUE(probe(*image, 10, 10).near(0, 120, 255));
}

TEST_F(IndicatorsTest, PointerStripPointsFromItsBand) {
  auto strip = PointerView::create(gfx::Rect(0, 0, 100, 20));
  strip->setClipColor(gfx::Color::fromRGB255(230, 80, 60));
  window_->addSubview(strip);
  window_->layoutIfNeeded();  // a new strip shows the pointer at x 0
  // The band fills the lower half, y 10 to 20, and the pointer rises 10 points above it with a
  // base 20 wide. A tip at x 0 puts the base from -10 to 10, so the joint bounds run from -10 to
  // 100, a width of 110.
  EXPECT_EQ(gfx::Rect(-10, 0, 110, 20), strip->shapeLayer().path()->bounds());

  strip->pointToPositionX(50);
  EXPECT_EQ(gfx::Rect(0, 0, 100, 20), strip->shapeLayer().path()->bounds());
  auto image = render(*strip, "pointer-strip");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 50, 2).near(230, 80, 60));   // near the tip
  // The sides slope at 45 degrees, so two points below the tip the pointer spans x 48 to 52 and 45
  // lies outside. At y 9.5 it spans 40.5 to 59.5, which takes in the next probe at 41.
  EXPECT_TRUE(probe(*image, 45, 2).clear());             // outside the right angle
  EXPECT_TRUE(probe(*image, 41, 9.5).near(230, 80, 60)); // the base corner
  EXPECT_TRUE(probe(*image, 5, 15).near(230, 80, 60));   // the band

  strip->hidePointer();
  // Forces another layout to show that it does not bring the hidden pointer back. Hidden is stored
  // as x -1, and just the band is left in the path.
  strip->setNeedsLayout();
  window_->layoutIfNeeded();
  EXPECT_EQ(-1, strip->pointX());
  EXPECT_EQ(gfx::Rect(0, 10, 100, 10), strip->shapeLayer().path()->bounds());
  strip->pointToPositionX(70);
  EXPECT_EQ(70, strip->pointX());
}

TEST_F(IndicatorsTest, DayBarMarksTakenMinutesAndTheCandidate) {
  // Keys are start minutes of the day and values are lengths in minutes, given as a number or as a
  // numeric string. The 320-point width stands for 1440 minutes, so minute 90 falls at 90 * 320 /
  // 1440 = 20.
  auto bar = TimeScatterBar::create(gfx::Rect(0, 0, 320, 20),
                                    base::Value::dictionary({{"90", 60}, {"600", "2"}, {"1400", 120}}));
  window_->addSubview(bar);
  std::vector<gfx::Rect> spans;
  for (const auto& sub : bar->subviews())
    if (sub.get() != bar->bgView() && sub.get() != bar->currentView()) spans.push_back(sub->frame());
  ASSERT_EQ(3u, spans.size());
  EXPECT_EQ(gfx::Rect(20, 5, 13, 10), spans[0]);   // 20 + truncated 13.33
  // Two minutes scale to 0.44, which truncates to 0 and is raised to the minimum width of 1.
  EXPECT_EQ(gfx::Rect(133, 5, 1, 10), spans[1]);   // two minutes are one point, not none
  // Minute 1400 falls at 311 and 120 minutes give 26, so the span would end at 337, beyond the
  // bar's 320. The frame itself is not shortened.
  EXPECT_EQ(gfx::Rect(311, 5, 26, 10), spans[2]);  // runs past midnight: clipped by the bar
  EXPECT_TRUE(bar->clipsToBounds());
  EXPECT_EQ(gfx::Size(), bar->currentView()->frame().size);

  bar->setCurrentData(base::Value::dictionary({{"60", 120}}));
  EXPECT_EQ(gfx::Rect(13, 5, 26, 10), bar->currentView()->frame());
  bar->setCurrentData(base::Value::dictionary());
  // Empty data leaves the marker where it was instead of hiding it.
  EXPECT_EQ(gfx::Rect(13, 5, 26, 10), bar->currentView()->frame());

  auto image = render(*bar, "day-bar");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 16, 10).near(94, 154, 178));   // the marker alone
  // The marker covers x 13 to 39 and the first span 20 to 33, so both lie under x 25 and the span
  // must be on top. At x 16 there is just the marker.
  EXPECT_TRUE(probe(*image, 25, 10).near(240, 119, 105));  // a span laid over the marker
  EXPECT_TRUE(probe(*image, 200, 10).near(148, 148, 148)); // the free band
  EXPECT_TRUE(probe(*image, 200, 2).near(255, 255, 255));  // the bar's own white

  bar->refreshOneDate(base::Value::dictionary());
  // Refreshing with no data removes the spans and keeps the background and the marker view.
  EXPECT_EQ(2u, bar->subviews().size());
  bar->setFrame(gfx::Rect(0, 0, 640, 20));  // no rescaling
  bar->setinUseData(base::Value::dictionary({{"90", 60}}));
  // The scale stays the one from creation: at 640 wide a rescaled span would start at 40, not 20.
  EXPECT_EQ(gfx::Rect(20, 5, 13, 10), bar->subviews().back()->frame());
}

TEST_F(IndicatorsTest, NumberPicturesSitSideBySide) {
  auto number = TabrinNumberView::create(2014);
  ASSERT_EQ(4u, number->subviews().size());
  // Digit pictures of 30 x 40 at height 48 are 36 wide, 3 points apart.
  const double xs[] = {0, 39, 78, 117};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gfx::Rect(xs[i], 0, 36, 48), number->subviews()[i]->frame());
  }
  // Each digit takes 39 points including its gap, and the gap after the last digit counts too: 4 *
  // 39 = 156, not 153.
  EXPECT_EQ(gfx::Rect(0, 0, 156, 48), number->frame());
  EXPECT_EQ(1u, TabrinNumberView::create(0)->subviews().size());
  // The minus sign takes a picture of its own beside the two digits.
  EXPECT_EQ(3u, TabrinNumberView::create(-12, 24)->subviews().size());

  number->setNumber(7);
  EXPECT_EQ(1u, number->subviews().size());
  // setNumber replaces the pictures but leaves the frame at its old width.
  EXPECT_EQ(gfx::Rect(0, 0, 156, 48), number->frame());
  auto image = render(*TabrinNumberView::create(2014), "number-view");
  ASSERT_TRUE(image);
}

TEST_F(IndicatorsTest, NewPicturesCrossFadeAndVideosCarryTheBadge) {
  auto view = AnimatedImageView::create(gfx::Rect(0, 0, 120, 90));
  window_->addSubview(view);
  view->setImage(swatch(120, 90, gfx::Color::fromRGB255(0, 120, 255)), true);
  ui::ImageView* first = view->imageView();
  ASSERT_NE(nullptr, first);  // the first picture shows at once
  EXPECT_EQ(view->bounds(), first->frame());
  EXPECT_EQ(1u, first->subviews().size());  // the badge
  EXPECT_EQ(gfx::Point(60, 45), first->subviews()[0]->frame().center());
  auto video = render(*view, "animated-image-video");

  view->setImage(swatch(120, 90, gfx::Color::fromRGB255(250, 120, 0)));
  // imageView stays on the outgoing picture until the fade ends, while displayedImageView already
  // names the incoming one.
  EXPECT_EQ(first, view->imageView());  // fading
  ui::ImageView* second = view->displayedImageView();
  // A picture set during the fade fades from the one fading in.
  view->setImage(swatch(120, 90, gfx::Color::fromRGB255(30, 150, 60)));
  ui::ImageView* third = view->displayedImageView();
  env_.fastForwardBy(AnimatedImageView::kCrossFadeDuration + 0.01);
  EXPECT_EQ(third, view->imageView());
  // The view for the second picture is compared by address and not dereferenced, since it need not
  // outlive the fade that replaced it.
  EXPECT_NE(second, third);
  EXPECT_TRUE(third->subviews().empty());
  // Once the fade is over, the earlier picture views have been removed, and the badge went with
  // the first one.
  ASSERT_EQ(1u, view->subviews().size());
  auto image = render(*view, "animated-image");
  ASSERT_TRUE(video && image);
  EXPECT_TRUE(probe(*video, 60, 45).near(255, 255, 255, 30));   // the badge's triangle
  EXPECT_TRUE(probe(*video, 10, 10).near(0, 120, 255));
  EXPECT_TRUE(probe(*image, 60, 45).near(30, 150, 60));
}

// Puts a fresh 200-point-wide label in the window for each test. Time moves when a test advances
// env_, so the start delay and scroll steps can be checked exactly.
class RollingLabelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    label_ = RollingLabel::create(gfx::Rect(0, 0, 200, 30));
    window_->addSubview(label_);
  }
  // A text at least `width` wide in the label's font.
  std::string textWider(double width) const {
    // Words are added until the measured width exceeds the limit, so the result is strictly wider.
    // It depends on the label's current font, so it must be built before any font change that
    // should not affect it.
    std::string text = "ticker";
    while (gfx::TextMeasurer::current().sizeOfText(text, label_->font()).width <= width) text += " ticker";
    return text;
  }
  std::shared_ptr<RollingLabel> label_;
};

TEST_F(RollingLabelTest, AFittingTextStandsStill) {
  label_->setText("");
  // An empty text creates no label copy at all, and a fitting one creates a single copy without a
  // follower.
  EXPECT_EQ(nullptr, label_->preLabel());
  label_->setText("short");
  ASSERT_NE(nullptr, label_->preLabel());
  EXPECT_EQ(nullptr, label_->nextLabel());
  env_.fastForwardBy(5);
  EXPECT_FALSE(label_->isScrolling());
  EXPECT_EQ(0, label_->preLabel()->frame().minX());
}

TEST_F(RollingLabelTest, AWideTextScrollsAfterThreeSecondsAndWraps) {
  const std::string text = textWider(200);
  const double tw = gfx::TextMeasurer::current().sizeOfText(text, label_->font()).width;
  label_->setText(text);
  ui::Label* front = label_->preLabel();
  ui::Label* behind = label_->nextLabel();
  ASSERT_TRUE(front && behind);
  EXPECT_EQ(0, front->frame().minX());
  // The second copy starts 120 points after the end of the first text.
  EXPECT_EQ(tw + 120, behind->frame().minX());
  env_.fastForwardBy(2.9);
  EXPECT_FALSE(label_->isScrolling());
  // The first 0.1 completes the three-second delay, then ten steps of one point each bring the
  // front copy to -10. The extra 0.001 makes sure the tenth step has fired.
  env_.fastForwardBy(0.1 + 10 * RollingLabel::kStepInterval + 0.001);
  EXPECT_TRUE(label_->isScrolling());
  EXPECT_EQ(-10, front->frame().minX());

  // When the front copy has left on the left, it follows the other one.
  const int steps = static_cast<int>(std::ceil(tw + 120)) - 10;
  // Ten of the steps were already taken above. The distance is rounded up because the text width
  // may be fractional while a step is a whole point: a width of 230.4 needs 351 steps in total, so
  // 341 more.
  env_.fastForwardBy(steps * RollingLabel::kStepInterval);
  EXPECT_EQ(behind, label_->preLabel());
  EXPECT_EQ(front, label_->nextLabel());
  EXPECT_EQ(behind->frame().maxX(), front->frame().minX());

  // The same text again changes nothing; a fitting one stops it at once.
  label_->setText(text);
  EXPECT_TRUE(label_->isScrolling());
  label_->setText("short");
  EXPECT_FALSE(label_->isScrolling());
  env_.fastForwardBy(5);
  EXPECT_FALSE(label_->isScrolling());
}

TEST_F(RollingLabelTest, ALateDelayedStartNeverScrollsTheNextText) {
  label_->setText(textWider(200));
  // The start scheduled by the wide text is still pending at one second. The five seconds after
  // the change run past the moment it was due, and it must not set the short text moving.
  env_.fastForwardBy(1);
  label_->setText("short");
  env_.fastForwardBy(5);
  EXPECT_FALSE(label_->isScrolling());

  // A font change waits for the next text.
  label_->setText(textWider(200));
  const gfx::Rect before = label_->preLabel()->frame();
  label_->setFont(gfx::Font::systemFont(30));
  EXPECT_EQ(before, label_->preLabel()->frame());

  // A label that goes away stops its timer with it.
  env_.fastForwardBy(3.5);
  std::weak_ptr<RollingLabel> weak = label_;
  label_->removeFromSuperview();
  // Both the window and the fixture own the label, so both references must go before it can be
  // destroyed. If a running timer held a strong reference, weak would not expire here.
  label_.reset();
  EXPECT_TRUE(weak.expired());
  // Lets further step intervals pass after the label is gone, so a timer that had outlived it
  // would fire now.
  env_.fastForwardBy(1);
}

}  // namespace
}  // namespace indicators_test
