// The bet dialog: the offered amounts fill the amount field, confirming checks the amount
// (empty, under 1000, a good one) and hands {"PKBetScore"} (and the side when asked) to the
// delegate, the dialog staying for a refused amount; a render with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Views/PKBetAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace pk_bet_alert_test {
namespace {

using controls_test::hasInk;

class Bettor : public MaskViewDelegate {
 public:
  void okClick(const base::Value& data, MaskView&) override { bets.push_back(data.deepCopy()); }
  std::vector<base::Value> bets;
};

class PKBetAlertTest : public controls_test::ControlsTest {
 protected:
  void TearDown() override {
    ui::Keyboard::shared().resetForTesting();
    env_.fastForwardBy(5);
    ControlsTest::TearDown();
  }
  std::shared_ptr<PKBetAlertView> present(bool askSide) {
    auto dialog = PKBetAlertView::create(window_->bounds(), true);
    dialog->setTitle("立即下注");
    dialog->setDelegate(bettor_);
    dialog->setShouldBetOnWhich(askSide);
    window_->addSubview(dialog);
    dialog->show();
    env_.fastForwardBy(0.3);
    window_->layoutIfNeeded();
    return dialog;
  }

  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Bettor> bettor_ = std::make_shared<Bettor>();
};

TEST_F(PKBetAlertTest, ConfirmChecksTheAmountAndHandsTheBet) {
  struct Case {
    const char* name;
    int preset;            // an offered amount tapped first, or -1
    const char* typed;     // then the field's text, or null to keep it
    bool askSide;
    bool onChallenger;     // the side tapped when asked
    const char* toast;     // the refusal, or null
    long long score;
  };
  const Case cases[] = {
      {"empty field", -1, "", false, false, "请输入下注积分~~", 0},
      {"blanks only", -1, "  ", false, false, "请输入下注积分~~", 0},
      {"under 1000", -1, "999", false, false, "下注积分需至少1000", 0},
      {"not a number", -1, "12ab", false, false, "下注积分需至少1000", 0},
      {"offered 1000", 0, nullptr, false, false, nullptr, 1000},
      {"offered 10000", 2, nullptr, false, false, nullptr, 10000},
      {"offered then typed", 1, "2500", false, false, nullptr, 2500},
      {"exactly 1000 typed", -1, "1000", false, false, nullptr, 1000},
      {"side asked, owner", 1, nullptr, true, false, nullptr, 5000},
      {"side asked, challenger", -1, "8000", true, true, nullptr, 8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bettor_->bets.clear();
    auto dialog = present(c.askSide);
    if (c.preset >= 0) ASSERT_TRUE(driver_->tap(dialog->amountButton(static_cast<std::size_t>(c.preset))));
    if (c.typed) dialog->amountField().setText(c.typed);
    if (c.askSide) ASSERT_TRUE(driver_->tap(c.onChallenger ? dialog->challengerButton() : dialog->ownerButton()));
    EXPECT_EQ(dialog->ownerButton().isHidden(), !c.askSide);
    ASSERT_TRUE(dialog->confirmbutton());
    ASSERT_TRUE(driver_->tap(*dialog->confirmbutton()));
    env_.fastForwardBy(0.5);
    if (c.toast) {
      EXPECT_TRUE(bettor_->bets.empty());
      EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
      EXPECT_TRUE(BaseAlertView::isShow());
      EXPECT_TRUE(dialog->dataDic().isNil());
      dialog->buttonCancel();
    } else {
      ASSERT_EQ(bettor_->bets.size(), 1u);
      const base::Value& bet = bettor_->bets[0];
      EXPECT_TRUE(bet["PKBetScore"].isInteger());
      EXPECT_EQ(bet["PKBetScore"].longLongValue(), c.score);
      EXPECT_EQ(bet.count(), c.askSide ? 2u : 1u);
      if (c.askSide) EXPECT_EQ(bet["PKBetOnOwner"].boolValue(), !c.onChallenger);
    }
    env_.fastForwardBy(5);
    EXPECT_FALSE(BaseAlertView::isShow());
  }
}

TEST_F(PKBetAlertTest, RendersTheOfferedAmountsWithTheChosenOneMarked) {
  auto dialog = present(true);
  dialog->chooseAmountAt(1);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("pk_bet_alert");
  ASSERT_TRUE(image);
  auto area = [](const ui::View& v) {
    const gfx::Point o = v.convertPointToView(gfx::Point(0, 0), nullptr);
    return gfx::Rect(o.x + 2, o.y + 2, 6, 6);  // a corner inside the button, clear of its title
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hasInk(*image, area(dialog->amountButton(i)), 0xF0, 0x8A, 0x24, 10), i == 1);
    EXPECT_EQ(hasInk(*image, area(dialog->amountButton(i)), 0xE4, 0xE4, 0xE4, 10), i != 1);
  }
  EXPECT_TRUE(hasInk(*image, area(dialog->ownerButton()), 0xF0, 0x8A, 0x24, 10));
  EXPECT_EQ(dialog->amountField().text(), "5000");
  dialog->buttonCancel();
}

}  // namespace
}  // namespace pk_bet_alert_test
