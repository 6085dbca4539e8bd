// The bet dialog: what the user touches and types against what the delegate receives (or the
// refusal, the dialog staying), the tap beside the panel while typing, the keyboard move, and
// a render with pixel probes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Views/PKBetAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace pk_bet_alert_test {
namespace {

using controls_test::hasInk;

// Stands in for the screen behind the dialog. It keeps a deep copy, so a recorded bet cannot
// change afterwards along with the dialog's own data.
class Bettor : public MaskViewDelegate {
 public:
  void okClick(const base::Value& data, MaskView&) override { bets.push_back(data.deepCopy()); }
  std::vector<base::Value> bets;
};

// Shows the dialog in a window under a simulated clock, so animations and toasts advance only when
// a test moves the time.
class PKBetAlertTest : public controls_test::ControlsTest {
 protected:
  void TearDown() override {
    // The keyboard is shared between tests, so it is reset first. The five seconds then let
    // pending animations and toasts run out before the base class removes the window they belong
    // to.
    ui::Keyboard::shared().resetForTesting();
    env_.fastForwardBy(5);
    ControlsTest::TearDown();
  }
  std::shared_ptr<PKBetAlertView> present(bool askSide) {
    // Called for its side effect: the shared keyboard exists before the dialog is built.
    ui::Keyboard::shared();
    auto dialog = PKBetAlertView::create(window_->bounds(), true);
    dialog->setTitle("立即下注");
    dialog->setDelegate(bettor_);
    dialog->setShouldBetOnWhich(askSide);
    window_->addSubview(dialog);
    dialog->show();
    // Half a second carries the showing animation to its end, and the layout pass settles the
    // frames that taps and measurements depend on.
    env_.fastForwardBy(0.5);
    window_->layoutIfNeeded();
    return dialog;
  }
  // A tap on the dimmed background, far from the panel.
  void tapBeside() {
    driver_->tap(gfx::Point(5, 5));
    env_.fastForwardBy(0.5);
  }

  // Fake text metrics for the whole test keep the panel's layout independent of the fonts
  // installed on the machine.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Bettor> bettor_ = std::make_shared<Bettor>();
};

TEST_F(PKBetAlertTest, ConfirmHandsTheChosenBetOrRefusesTheTypedAmount) {
  using Step = std::function<void(PKBetAlertView&)>;
  // The steps are built first and run later, so the index is captured by value; the call that made
  // the step has long returned by then.
  auto amount = [this](std::size_t i) -> Step {
    return [this, i](PKBetAlertView& d) { ASSERT_TRUE(driver_->tap(d.betScoreButton(i))); };
  };
  auto type = [this](const char* text) -> Step {
    // An empty text still taps the field and starts editing, which is how a case enters the field
    // without typing. An ASSERT in a step ends that step and not the whole case.
    return [this, text](PKBetAlertView& d) {
      ASSERT_TRUE(driver_->tap(d.scoreField()));
      ASSERT_TRUE(d.scoreField().isEditing());
      if (*text) {
        ASSERT_TRUE(driver_->typeText(text));
      }
    };
  };
  Step challenger = [this](PKBetAlertView& d) { ASSERT_TRUE(driver_->tap(d.betOnButton(1))); };
  Step owner = [this](PKBetAlertView& d) { ASSERT_TRUE(driver_->tap(d.betOnButton(0))); };
  Step beside = [this](PKBetAlertView&) { tapBeside(); };
  // Sets the text directly instead of through the keyboard, to get letters into the field whatever
  // the keyboard would let through.
  Step notANumber = [](PKBetAlertView& d) { d.scoreField().setText("abc"); };
  struct Case {
    const char* name;
    bool askSide;
    std::vector<Step> steps;
    const char* toast;       // the refusal, or null
    // Compared when a bet is expected; in the refused cases the 0 is a filler. In the same way
    // onOwner counts only when askSide is set.
    int score;
    bool onOwner;
    const char* fieldAfter;  // the field's text after confirming
  };
  // Untouched, the dialog bets 1000 on the owner. A typed 1000 passes and 999 is refused, so the
  // lower bound is inclusive, and letters are refused with the same toast as a low amount. Tapping
  // into the field drops the preset, so 10000 followed by an empty field is refused as empty. A
  // preset tapped afterwards wins again: during typing it also clears the field, but once the
  // keyboard is closed the 2500 stays visible while the bet is 5000.
  const std::vector<Case> cases = {
      {"nothing touched", false, {}, nullptr, 1000, true, ""},
      {"nothing touched, side asked", true, {}, nullptr, 1000, true, ""},
      {"preset 5000", false, {amount(1)}, nullptr, 5000, true, ""},
      {"challenger and 10000", true, {challenger, amount(2)}, nullptr, 10000, false, ""},
      {"challenger, then owner again", true, {challenger, owner}, nullptr, 1000, true, ""},
      {"typed 1000", false, {type("1000")}, nullptr, 1000, true, "1000"},
      {"typed 999", false, {type("999")}, PKBetAlertView::kTooLowToast, 0, true, "999"},
      {"not a number", false, {type(""), notANumber}, PKBetAlertView::kTooLowToast, 0, true, "abc"},
      {"typed, then 5000 while typing", false, {type("2500"), amount(1)}, nullptr, 5000, true, ""},
      {"typed, keyboard closed, then 5000", false, {type("2500"), beside, amount(1)}, nullptr, 5000, true, "2500"},
      {"10000, then an empty field", false, {amount(2), type("")}, PKBetAlertView::kEmptyToast, 0, true, ""},
      {"typed on the challenger", true, {challenger, type("8000")}, nullptr, 8000, false, "8000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One delegate serves every case, so the bet of the previous case has to go first.
    bettor_->bets.clear();
    auto dialog = present(c.askSide);
    EXPECT_EQ(dialog->betOnButton(0).isHidden(), !c.askSide);
    for (const auto& step : c.steps) step(*dialog);
    // Confirming may happen with the field still being edited; the checks below expect editing to
    // be over whether the bet was taken or refused.
    ASSERT_TRUE(driver_->tap(*dialog->confirmbutton()));
    env_.fastForwardBy(0.5);
    EXPECT_FALSE(dialog->scoreField().isEditing());
    EXPECT_EQ(dialog->scoreField().text(), c.fieldAfter);
    if (c.toast) {
      EXPECT_TRUE(bettor_->bets.empty());
      EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
      EXPECT_TRUE(BaseAlertView::isShow());
      // A refusal leaves the dialog open, so it is closed by hand here; otherwise it would still
      // be showing when the next case presents its own.
      dialog->buttonCancel();
    } else {
      ASSERT_EQ(bettor_->bets.size(), 1u);
      const base::Value& bet = bettor_->bets[0];
      EXPECT_TRUE(bet[PKBetAlertView::kScoreKey].isInteger());
      EXPECT_EQ(bet[PKBetAlertView::kScoreKey].intValue(), c.score);
      // Without the side question the bet holds the score alone. The owner key is left out rather
      // than filled with a default.
      EXPECT_EQ(bet.count(), c.askSide ? 2u : 1u);
      if (c.askSide) {
        EXPECT_EQ(bet[PKBetAlertView::kOnOwnerKey].boolValue(), c.onOwner);
      }
    }
    // Time for the dialog to disappear and a toast to expire, so that nothing of this case reaches
    // the next.
    env_.fastForwardBy(5);
    EXPECT_FALSE(BaseAlertView::isShow());
  }
}

TEST_F(PKBetAlertTest, ATapBesideWhileTypingOnlyClosesTheKeyboardAndThePanelFollowsIt) {
  auto dialog = present(true);
  // Taken through the panel's parents, so a shift applied to the dialog shows in the converted
  // rectangle even though the panel's own frame does not change.
  const gfx::Rect rest = dialog->alert()->convertRectToView(dialog->alert()->bounds(), nullptr);
  ASSERT_TRUE(driver_->tap(dialog->scoreField()));
  env_.fastForwardBy(0.5);
  // The panel's lower edge sits on the keyboard's upper edge.
  EXPECT_NEAR(dialog->alert()->convertRectToView(dialog->alert()->bounds(), nullptr).maxY(),
              ui::Keyboard::shownFrame().minY(), 0.5);
  // The shift is made with a transform on the dialog, and a negative ty moves it up.
  EXPECT_LT(dialog->transform().ty, 0);

  // The first tap beside the panel is spent on closing the keyboard. The dialog must stay and
  // return to the exact rectangle it had before typing.
  tapBeside();
  EXPECT_TRUE(BaseAlertView::isShow());
  EXPECT_FALSE(dialog->scoreField().isEditing());
  EXPECT_TRUE(dialog->transform().isIdentity());
  EXPECT_EQ(dialog->alert()->convertRectToView(dialog->alert()->bounds(), nullptr), rest);

  // With the keyboard gone the same tap closes the dialog, and leaving this way must not place a
  // bet.
  tapBeside();
  env_.fastForwardBy(5);
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_TRUE(bettor_->bets.empty());
}

TEST_F(PKBetAlertTest, RendersTheSidesAndAmountsWithTheFirstOfEachChosen) {
  auto dialog = present(true);
  auto image = controls_test::renderScreen("duel-bet-popup");
  ASSERT_TRUE(image);
  auto corner = [](const ui::View& v) {
    const gfx::Point o = v.convertPointToView(gfx::Point(0, 0), nullptr);
    // A square of 5 by 5 points starting 3 points in from the top left corner, so neither the
    // button's edge nor its title colours the probe.
    return gfx::Rect(o.x + 3, o.y + 3, 5, 5);  // inside the button, clear of its title
  };
  // The fill of a chosen button, 179, 95, 12 in decimal. The same test with the opposite
  // expectation shows that an unchosen button lacks it.
  auto chosen = [&](const ui::View& v) { return hasInk(*image, corner(v), 0xB3, 0x5F, 0x0C, 16); };
  EXPECT_TRUE(chosen(dialog->betOnButton(0)));
  EXPECT_FALSE(chosen(dialog->betOnButton(1)));
  // The first of the three amounts is the preset of 1000 that an untouched dialog bets.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chosen(dialog->betScoreButton(i)), i == 0);
  }
  // The line under the side row, and the field's grey border.
  const gfx::Rect line = dialog->sideSeparator().convertRectToView(dialog->sideSeparator().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(line.midX() - 2, line.minY(), 4, 1), 227, 227, 227, 6));
  const gfx::Point field = dialog->scoreField().convertPointToView(gfx::Point(0, 0), nullptr);
  // Probes the top edge 20 points in from the left, away from the field's corners.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(field.x + 20, field.y, 10, 2), 219, 219, 219, 10));
  EXPECT_DOUBLE_EQ(dialog->scoreField().bounds().width(), PKBetAlertView::kFieldWidth);
  dialog->buttonCancel();
}

}  // namespace
}  // namespace pk_bet_alert_test
