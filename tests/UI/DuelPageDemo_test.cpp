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
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/PK/Views/PKPhotosView.h"
#include "tests/UI/DemoAppTest.h"

namespace duel_page_demo_test {
namespace {

using base::Value;

class DuelPageDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<PhotoPKViewController> open(const std::string& id, const std::string& owner,
                                              const std::string& ownerPic) {
    logIn("20001");
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    EXPECT_TRUE(home);
    if (!home) return nullptr;
    auto page = std::dynamic_pointer_cast<PhotoPKViewController>(
        base::Class::named("PhotoPKViewController")->createInstance());
    page->initWithJS(Value::dictionary(
        {{"messageID", Value(id)}, {"owner", Value(owner)}, {"owner_pic", Value(ownerPic)}}));
    home->navigationController()->pushViewController(page, false);
    return page;
  }
  static std::string status(const PhotoPKViewController& page) {
    return page.statusView()->titleForState(ui::kControlStateDisabled);
  }
};

TEST_F(DuelPageDemoTest, ARunningDuelLoadsCountsDownAndAsksAgainWhenItsTimeRunsOut) {
  auto page = open("74024", "20011", "/files/pk/lantern_s.jpg");
  ASSERT_TRUE(page);
  EXPECT_EQ(status(*page), "PK信息加载中...");
  EXPECT_TRUE(!page->betOnBtn() || page->betOnBtn()->isHidden());
  EXPECT_TRUE(!page->commentBtn() || page->commentBtn()->isHidden());

  ASSERT_TRUE(waitFor([&] { return page->detailRequested(); }));
  EXPECT_EQ(page->pkSpace()->pk_status, PhotoPKViewController::kRunning);
  EXPECT_TRUE(page->canVote()) << "20001 is in neither side";
  EXPECT_TRUE(page->photosView()->enableVoteLeft());
  EXPECT_TRUE(page->photosView()->enableVoteRight());
  // The owner's picture is 300 x 450.
  const double half = page->contentView()->contentArea().width() / 2;
  const double band = std::min(std::max(half * 1.5, half * 2 / 3), gfx::Screen::height() - 124);
  EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), band);

  const unsigned left = page->remainSeconds();
  ASSERT_GT(left, 2u);
  settle(1.0);
  EXPECT_EQ(status(*page), PhotoPKViewController::remainTimeText(left - 1));

  const std::string path = "/20001/pk/74024";
  const std::size_t asked = requestsTo(path).size();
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
  settle(2.0);
  EXPECT_EQ(status(*page), "PK已结束");
  EXPECT_EQ(page->remainSeconds(), 0u);
  EXPECT_FALSE(page->canVote());
  EXPECT_FALSE(page->canBet());
  EXPECT_EQ(page->pkSpace()->owner_votes, 3);
  EXPECT_EQ(page->pkSpace()->challenger_votes, 3);
}

}  // namespace
}  // namespace duel_page_demo_test
