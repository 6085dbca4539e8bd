// The duel page against the demo server: a running duel opened by its id with its preview
// picture, from the loading state through the detail to the countdown's end, and an ended one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/PK/Views/PKPhotosView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace duel_page_demo_test {
namespace {

using base::Value;

// Opens duel pages by id over the home page and lets the demo server answer them. The duels and
// their states come from its data, so the ids in the tests must exist there.
class DuelPageDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<PhotoPKViewController> open(const std::string& id, const std::string& owner,
                                              const std::string& ownerPic) {
    // Logs in once per test, since the rendering test opens three pages in a row.
    if (!loggedIn_) logIn("20001");
    loggedIn_ = true;
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    // EXPECT and not ASSERT, because ASSERT can only return from a void function; the null return
    // then fails the caller's own check.
    EXPECT_TRUE(home);
    if (!home) return nullptr;
    // The page is created by its class name and receives its arguments before the push, so the id
    // is known when its view appears.
    auto page = std::dynamic_pointer_cast<PhotoPKViewController>(
        base::Class::named("PhotoPKViewController")->createInstance());
    page->initWithJS(Value::dictionary(
        {{"messageID", Value(id)}, {"owner", Value(owner)}, {"owner_pic", Value(ownerPic)}}));
    home->navigationController()->pushViewController(page, false);
    return page;
  }
  // The state text is the title of a button in its disabled state, so that state has to be asked
  // for.
  static std::string status(const PhotoPKViewController& page) {
    return page.statusView()->titleForState(ui::kControlStateDisabled);
  }
  bool loggedIn_ = false;
};

TEST_F(DuelPageDemoTest, ARunningDuelLoadsCountsDownAndAsksAgainWhenItsTimeRunsOut) {
  auto page = open("74024", "20011", "/files/pk/hill_sunset_s.jpg");
  ASSERT_TRUE(page);
  EXPECT_EQ(status(*page), "PK信息加载中...");
  // Before the detail the buttons may not exist yet or may be hidden; both count as not shown.
  EXPECT_TRUE(!page->betOnBtn() || page->betOnBtn()->isHidden());
  EXPECT_TRUE(!page->commentBtn() || page->commentBtn()->isHidden());

  ASSERT_TRUE(waitFor([&] { return page->detailRequested(); }));
  EXPECT_EQ(page->pkSpace()->pk_status, PhotoPKViewController::kRunning);
  EXPECT_TRUE(page->canVote()) << "20001 is in neither side";
  EXPECT_TRUE(page->photosView()->enableVoteLeft());
  EXPECT_TRUE(page->photosView()->enableVoteRight());
  // The owner's picture is 300 x 450.
  const double half = page->contentView()->contentArea().width() / 2;
  // The lower bound is applied first and the upper one last, so on a low screen the upper bound
  // wins.
  const double band = std::min(std::max(half * 1.5, half * 2 / 3), gfx::Screen::height() - 124);
  EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), band);

  const unsigned left = page->remainSeconds();
  // Leaves room for the one-second check below to see a running countdown and not its end.
  ASSERT_GT(left, 2u);
  settle(1.0);
  EXPECT_EQ(status(*page), PhotoPKViewController::remainTimeText(left - 1));

  const std::string path = "/20001/pk/74024";
  // The opening has already asked for this address, so the new request is counted from here.
  const std::size_t asked = requestsTo(path).size();
  // One second has passed since left was read, so waiting the full time again runs about a second
  // past the end.
  settle(left);
  ASSERT_TRUE(waitFor([&] { return requestsTo(path).size() == asked + 1; }));
  // The new reply starts the countdown again from the server's time left.
  ASSERT_TRUE(waitFor([&] { return page->remainSeconds() > 2; }));
  settle(2.0);
  EXPECT_EQ(requestsTo(path).size(), asked + 1) << "once";
}

TEST_F(DuelPageDemoTest, AnEndedDuelShowsItsEndWithoutCountdown) {
  auto page = open("74015", "20011", "");
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->detailRequested(); }));
  // Gives a countdown started by mistake two seconds to change the text.
  settle(2.0);
  EXPECT_EQ(status(*page), "PK已结束");
  EXPECT_EQ(page->remainSeconds(), 0u);
  EXPECT_FALSE(page->canVote());
  EXPECT_FALSE(page->canBet());
  EXPECT_EQ(page->pkSpace()->owner_votes, 3);
  EXPECT_EQ(page->pkSpace()->challenger_votes, 3);
}

TEST_F(DuelPageDemoTest, RendersOpenVotingAndEndedDuels) {
  // One duel to draw: the state text it must start with, and the colour expected on each side's
  // vote button.
  struct Case {
    const char* png;
    const char* id;
    const char* owner;
    const char* status;  // a prefix
    struct Ink {
      int r, g, b;  // r < 0: none expected
    } left, right;
  };
  // The open duel expects no side marks, since it has no challenger to vote for; its challenge
  // button is checked separately. The ended duel has one colour for the winner and one for the
  // other side.
  const Case cases[] = {
      {"duel-page-open", "74025", "20002", "剩余时间 ", {-1, 0, 0}, {-1, 0, 0}},
      {"duel-page-voting", "74024", "20011", "剩余时间 ", {0xdc, 0x34, 0x27}, {0x2c, 0x79, 0xb6}},
      {"duel-page-ended", "74015", "20011", "PK已结束", {0xd9, 0x34, 0x2b}, {0x5f, 0x6b, 0x78}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.png);
    auto page = open(c.id, c.owner, "");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->detailRequested(); }));
    // Long enough for the login's notice under the status bar to have gone.
    settle(FloatingTip::kShowDuration + 1.5);
    // rfind from position 0 matches just at the start. A prefix is enough because the seconds left
    // differ from run to run.
    ASSERT_EQ(status(*page).rfind(c.status, 0), 0u) << status(*page);
    // The key window alone: the status bar's notice strip may lie over the bar.
    auto image = controls_test::render(*ui::Application::sharedApplication().keyWindow(), c.png);
    ASSERT_TRUE(image);
    lookcheck::expectFinishedLook(c.png);
    // Converts a view's bounds to window coordinates, which fit a picture drawn from the key
    // window.
    auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
    // The dark state plate, its ends left of the text.
    const gfx::Rect plate = onScreen(*page->statusView());
    EXPECT_TRUE(controls_test::probe(*image, plate.minX() + 3, plate.midY()).near(0x3a, 0x3a, 0x3a, 30)) << "the plate";
    EXPECT_TRUE(controls_test::hasInk(*image, plate, 255, 255, 255, 60)) << "the plate's text";
    // The pot's coin on the bar.
    EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*page->totalScoreLabel()), 0xf5, 0xa6, 0x23, 40)) << "the pot";
    // Voting: both vote switches; ended 3:3: the owner wins.
    const auto* photos = page->photosView();
    const struct {
      ui::Button* button;
      int r, g, b;
    } marks[] = {{photos->existingLeftVoteBtn(), c.left.r, c.left.g, c.left.b},
                 {photos->existingRightVoteBtn(), c.right.r, c.right.g, c.right.b}};
    for (const auto& mark : marks) {
      if (mark.r < 0) continue;
      ASSERT_TRUE(mark.button);
      EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*mark.button), mark.r, mark.g, mark.b, 30))
          << "the side's mark " << mark.r;
    }
    if (std::string(c.png) == "duel-page-open") {
      ASSERT_TRUE(photos->pkBtn());
      EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*photos->pkBtn()), 0xd9, 0x53, 0x4f, 30)) << "the challenge";
    }
    // Takes the page away before the next one opens, so the pages do not pile up under each other.
    page->navigationController()->popViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace duel_page_demo_test
