// The supporters list against the demo server: pages of 30 asked for by index until the
// server has no more, the footer ending on every reply, the failure toasts, a failed first page
// asked for again by a pull, and a row opening the supporter's space.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Activity/Controllers/SupportUsersController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/VisitorInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace activity_supporters_test {
namespace {

class ActivitySupportersTest : public apptest::DemoAppTest {
 protected:
  // The activity carries nothing but its id, which is enough for this list. Nothing is awaited
  // here, so the caller waits for whatever it needs.
  std::shared_ptr<SupportUsersController> openSupporters(const std::string& activityId) {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value(activityId);
    auto screen = base::make<SupportUsersController>();
    screen->initWithJS(base::Value::dictionary({{"activity", base::Value(activity)}}));
    app.navigation()->pushViewController(screen, false);
    return screen;
  }
  // The path names user 20001, so a test using this must log in as him. The limit is checked along
  // the way with EXPECT, as ASSERT cannot be used in a function that returns a value.
  std::vector<std::string> indexesAsked(const std::string& activityId) {
    std::vector<std::string> out;
    for (const auto& r : requestsTo("/20001/campus/activity/" + activityId + "/praise/users")) {
      EXPECT_EQ(r.queryValue("limit"), "30");
      out.push_back(r.queryValue("index"));
    }
    return out;
  }
  // A pull on the footer, as the user's drag starts it.
  static void pull(SupportUsersController& screen) {
    auto footer = screen.loadMoreTableView()->loadMoreFooter();
    // The footer is set loading before the callback runs; otherwise a later check that loading has
    // ended would hold even if no reply had ended it.
    footer->startAnimatingWithScrollView(*screen.loadMoreTableView());
    screen.loadMoreTableFooterDidTriggerLoadMore(*footer);
  }
  static bool footerLoading(SupportUsersController& screen) {
    return screen.loadMoreTableView()->loadMoreFooter()->isLoading();
  }
  static std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }
  bool toastShown(const std::string& text) {
    return waitFor([&] { return toastText() == text; });
  }
};

TEST_F(ActivitySupportersTest, PagesOfThirtyUntilTheServerHasNoMore) {
  logIn("20001");
  auto screen = openSupporters("81002");
  ASSERT_TRUE(waitFor([&] { return screen->usersArr().size() == 30; }));
  // The total comes with the first page and is already 75 while 30 rows are shown.
  EXPECT_EQ(screen->total(), 75);
  EXPECT_EQ(screen->usersArr().front()->name, "林晓雨") << "the server's order";
  settle(0.5);

  auto image = controls_test::renderScreen("activity-supporters");
  ASSERT_TRUE(image);
  auto table = screen->loadMoreTableView();
  auto cell = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, row, 0, 0, 0, 40)) << "the first supporter's name in black";
  EXPECT_TRUE(controls_test::hasInk(*image, row, 128, 128, 128, 20)) << "the time of the support in grey";

  // The 75 supporters come as 30, 30 and 15 at the indexes 0, 1 and 2. The footer must have
  // stopped before the next pull starts.
  for (std::size_t expected : {60u, 75u}) {
    pull(*screen);
    ASSERT_TRUE(waitFor([&] { return screen->usersArr().size() == expected; }));
    ASSERT_TRUE(waitFor([&] { return !footerLoading(*screen); }));
  }
  // One pull too many: index 3 is asked for and refused, so the rows stay at 75 and currentIndex
  // stays at 3 instead of moving to 4.
  pull(*screen);
  ASSERT_TRUE(toastShown("亲,没有更多数据了!"));
  EXPECT_FALSE(footerLoading(*screen));
  EXPECT_EQ(screen->usersArr().size(), 75u);
  EXPECT_EQ(indexesAsked("81002"), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(screen->currentIndex(), 3) << "a refused page is asked for again";

  settle(1.5);
  auto first = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(first);
  ASSERT_TRUE(driver->tap(*first));
  settle(1.0);
  // The cast gives null for any other screen, so the assertion checks the kind of screen as well
  // as that one opened.
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(app.navigation()->topViewController());
  ASSERT_TRUE(space) << "a row opens the supporter's space";
}

TEST_F(ActivitySupportersTest, AFailedFirstPageIsAskedForAgainByAPull) {
  logIn("20001");
  auto screen = openSupporters("99999");
  ASSERT_TRUE(toastShown("亲,活动不存在或者已被删除!"));
  // A failure leaves the first request open, which is why the pull asks for index 0 again and not
  // for 1.
  EXPECT_TRUE(screen->isFirstRequest());
  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return indexesAsked("99999").size() == 2; }));
  ASSERT_TRUE(waitFor([&] { return !footerLoading(*screen); }));
  EXPECT_EQ(indexesAsked("99999"), (std::vector<std::string>{"0", "0"}));

  // An activity nobody supported yet: the first page holds nothing, the next index follows.
  auto none = openSupporters("81005");
  // An empty page that succeeds counts as a page: the index moves from 0 to 1 and the first
  // request is over, unlike the failure above.
  ASSERT_TRUE(waitFor([&] { return none->currentIndex() == 1; }));
  EXPECT_TRUE(none->usersArr().empty());
  EXPECT_FALSE(none->isFirstRequest());
}

TEST_F(ActivitySupportersTest, EveryReplyEndsTheFooterAndFailuresToastTheirTexts) {
  logIn("20001");
  auto screen = openSupporters("81006");
  ASSERT_TRUE(waitFor([&] { return screen->usersArr().size() == 30; }));
  const struct {
    int status;
    // Null stands for a status that shows no toast; the footer has to end for it all the same.
    const char* toast;
  } cases[] = {
      {4, "亲,不是四方校园用户!"},
      {6, "亲,没有更多数据了!"},
      {59, "亲,活动不存在或者已被删除!"},
      {-1, "亲,网络超时,请等会再试!"},
      {77, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Emptied for each case, so a text from the previous one can neither satisfy the wait nor
    // spoil the check that nothing was shown.
    TabrinToast::instance()->msgLabel().setText("");
    pull(*screen);
    // A refused or unusable answer carries no address; it answers the pull in flight.
    EXPECT_FALSE(screen->handleMessage(kTaskMsgActivitySupportersMore, c.status, base::Value()));
    EXPECT_FALSE(footerLoading(*screen));
    if (c.toast) {
      EXPECT_TRUE(toastShown(c.toast));
    } else {
      settle(0.3);
      EXPECT_EQ(toastText(), "");
    }
    // Index 0 was loaded on opening and none of these failures moves the list past 1.
    EXPECT_EQ(screen->currentIndex(), 1);
    settle(0.5);  // the real answer to the pull is no longer awaited: it is left alone
    EXPECT_EQ(screen->usersArr().size(), 30u);
  }
}

}  // namespace
}  // namespace activity_supporters_test
