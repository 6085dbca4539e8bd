/*
 * Checks a card that asks the user to accept or reject a request, with simulated taps on a mock
 * clock. present() shows a card with Answers as its delegate and gives it 0.3 s to appear. A tap
 * on a button then reaches Answers with the caller's data before the card falls, while a tap on
 * the shade outside the card closes it with no answer. The waits tell the two ways out apart: 0.5
 * s for the fall, 0.3 s for the shrink.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ViewAnimation.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"
#include "tests/UI/ControlsTestSupport.h"

namespace request_alert_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Records the answers, and whether the card had started leaving when each came.
class Answers : public AdvanceAlertDelegate {
 public:
  void AcceptClick(const base::Value& data) override { record("accept", data); }
  void RejectClick(const base::Value& data) override { record("reject", data); }
  // Turns an answer into one string such as "accept 42". " leaving" is added if the card's
  // transform is already animating, so an exact match also proves that the answer came before the
  // fall began.
  void record(const std::string& what, const base::Value& data) {
    calls.push_back(what + " " + data["id"].stringValue() +
                    (card && ui::ViewAnimation::isAnimating(*card, "transform") ? " leaving" : ""));
  }
  Strings calls;
  AdvanceTabrinAlertVIew* card = nullptr;
};

class RequestAlertTest : public ControlsTest {
 protected:
  void TearDown() override {
    // Longer than either way out, so a closing card is gone before the base class tears down.
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  std::shared_ptr<AdvanceTabrinAlertVIew> present() {
    auto card = AdvanceTabrinAlertVIew::create(window_->bounds());
    card->title().setText("张三");
    card->content().setText("请求加你为好友");
    card->setDataDic(base::Value::dictionary({{"id", "42"}}));
    card->setDelegate(answers_);
    answers_->card = card.get();
    card->show();
    env_.fastForwardBy(0.3);
    return card;
  }
  // The card in window coordinates.
  static gfx::Rect cardOnScreen(const AdvanceTabrinAlertVIew& card) {
    return card.alter().convertRectToView(card.alter().bounds(), nullptr);
  }
  std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
};

TEST_F(RequestAlertTest, CardSitsCentredAndAboveTheMiddleWithItsParts) {
  auto card = AdvanceTabrinAlertVIew::create(gfx::Rect(0, 0, 320, 480));
  const gfx::Size size = card->alter().frame().size;  // the card picture's natural size
  ASSERT_EQ(280, size.width);
  EXPECT_EQ(20, card->alter().frame().minX());
  // Dividing the free height by 1.5 puts two thirds of it above the card: with 300 points free, y
  // is 200 and 100 remain below.
  EXPECT_NEAR(((gfx::Screen::height() - 20) - size.height) / 1.5, card->alter().frame().minY(), 1e-9);
  EXPECT_EQ(size, card->alter().frame().size);
  EXPECT_EQ(gfx::Rect(150, 120, 120, 40), card->send()->frame());
  EXPECT_EQ(gfx::Rect(10, 120, 120, 40), card->reject()->frame());
  EXPECT_EQ("接受", card->send()->titleForState(ui::kControlStateNormal));
  EXPECT_EQ("拒绝", card->reject()->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(3, card->content().numberOfLines());
  // The avatar is tilted by π/16: its frame grows around the 60-point picture.
  EXPECT_GT(card->avatarButton().frame().width(), 60);
  EXPECT_EQ(&card->alter(), card->avatarButton().superview());
}

TEST_F(RequestAlertTest, EachButtonGivesItsAnswerWithTheCallersDataThenTheCardFalls) {
  struct Case {
    bool accept;
    std::string call;
  };
  for (const Case& c : {Case{true, "accept 42"}, Case{false, "reject 42"}}) {
    SCOPED_TRACE(c.call);
    answers_->calls.clear();
    auto card = present();
    driver_->tap(c.accept ? *card->send() : *card->reject());
    EXPECT_EQ(Strings{c.call}, answers_->calls);  // before any animation started
    env_.fastForwardBy(0.4);
    EXPECT_NE(nullptr, card->window()) << "a fall takes 0.5 s, a shrink 0.3 s";
    env_.fastForwardBy(0.11);
    EXPECT_EQ(nullptr, card->window());
    EXPECT_EQ(nullptr, card->shade());  // gone with its window place
  }
}

TEST_F(RequestAlertTest, TapsOnTheShadeCloseSilentlyOnlyOutsideTheCard) {
  auto card = present();
  const gfx::Rect box = cardOnScreen(*card);
  driver_->tap(gfx::Point(box.midX(), box.minY() + 5));  // on the card, away from the buttons
  env_.fastForwardBy(0.5);
  EXPECT_NE(nullptr, card->window());
  // The corner must count as outside, so the card's hit test has to leave this edge out, unlike a
  // usual contains check, which includes the origin.
  driver_->tap(box.origin);  // exactly on its corner: outside
  env_.fastForwardBy(0.31);
  EXPECT_EQ(nullptr, card->window());
  EXPECT_TRUE(answers_->calls.empty());

  auto other = present();
  driver_->tap(gfx::Point(5, 5));
  env_.fastForwardBy(0.31);
  EXPECT_EQ(nullptr, other->window());
  EXPECT_TRUE(answers_->calls.empty());
}

TEST_F(RequestAlertTest, AnswerWithoutDataOrDelegateStillCloses) {
  // Built by hand because present() would set both the data and the delegate. The card has to fall
  // even with nobody to tell, hence the wait of 0.51 s.
  auto card = AdvanceTabrinAlertVIew::create(window_->bounds());
  card->show();
  env_.fastForwardBy(0.3);
  driver_->tap(*card->send());
  env_.fastForwardBy(0.51);
  EXPECT_EQ(nullptr, card->window());
}

TEST_F(RequestAlertTest, RendersTheCardOverTheShade) {
  // Placed before present() so that it is in force when the card lays out its text, and it stays
  // so until the picture is checked.
  gfx::ScopedTextMeasurer realText(nullptr);
  auto card = present();
  auto image = controls_test::renderScreen("request-alert");
  ASSERT_TRUE(image);
  EXPECT_LT(controls_test::probe(*image, 2, 2).r, 110) << controls_test::probe(*image, 2, 2);
  const gfx::Rect box = cardOnScreen(*card);
  // Eight points in from the right edge is x 272 on the card, just past the accept button, which
  // ends at 270.
  EXPECT_GT(controls_test::probe(*image, box.maxX() - 8, box.midY()).r, 200);  // the light card
  const gfx::Rect title = card->title().convertRectToView(card->title().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, title, 0, 0, 0, 60));
}

}  // namespace
}  // namespace request_alert_test
