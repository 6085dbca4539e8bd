// The entered-groups list against the demo server: the stored list shows at once (empty for a
// user with nothing stored), the request asks for up to 1000 groups, the answer is stored as
// that user's groups and read back without the private ones, a failed request keeps what was
// stored, and a tapped row opens an organisation's page, a member's group page or a group's
// detail page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/GroupDetailContainerController.h"
#include "UI/Group/Controllers/GroupMainPageController.h"
#include "UI/Space/Controllers/GroupListViewController.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"

namespace entered_groups_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;
using Strings = std::vector<std::string>;

// Runs the list screen against a demo server, signed in as the server's first account, whose id
// 20001 shows in the request path checked below. Answers arrive only while the task environment
// runs, so a test pushes the screen, runs tasks until a condition holds, then reads groupList().
class EnteredGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen height is global to the process. TearDown sets the tall height again so that
    // later tests are not laid out on the short screen.
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    // The server has to be up first, since the account the app signs in with is taken from it.
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    core_.startApp(app);
    StandInScreen::registerStandIns();
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override {
    navtest::closeNavigationWindow(window_, driver_, nav_);
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // Runs only the work that is ready and makes no promise that the server's answer is in. Tests
  // that need the answer wait for it themselves.
  std::shared_ptr<GroupListViewController> open(const std::string& userId) {
    auto user = base::make<UserInfo>();
    user->user_id = userId;
    auto screen = base::make<GroupListViewController>(user);
    nav_->pushViewController(screen, false);
    core_.task().runUntilIdle();
    return screen;
  }
  // Keeps the list's order, so comparisons check the order too and a name's position can serve as
  // its row number.
  static Strings names(const GroupListViewController& screen) {
    Strings out;
    for (const auto& g : screen.groupList()) out.push_back(g->name);
    return out;
  }
  // Waits for at least n groups and gives false after the 20 second limit. Groups stored by an
  // earlier visit count as well, so on a second visit this can return at once, before any new
  // answer.
  bool waitForGroups(const GroupListViewController& screen, std::size_t n) {
    return core_.task().runUntil([&] { return screen.groupList().size() >= n; }, 20.0);
  }
  // Picks the group requests out of everything the server has recorded since it started, so the
  // count grows over a test: one after the first visit, two after the second.
  std::vector<RecordedRequest> groupRequests() {
    std::vector<RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.path.find("/group/") != std::string::npos && r.path.find("/enter") != std::string::npos) out.push_back(r);
    return out;
  }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(EnteredGroupsTest, TheServersGroupsAreStoredAndShownWithoutPrivateOnes) {
  auto screen = open("20002");
  EXPECT_EQ("兴趣小组", screen->tabrinNavigationItem()->title());
  ASSERT_TRUE(waitForGroups(*screen, 3));
  EXPECT_EQ((Strings{"摄影爱好者", "校园吉他社", "考研互助"}), names(*screen)) << "the private group stays out";
  const auto requests = groupRequests();
  // One request is expected for the whole list, with no further pages. In its path the first id is
  // the signed-in user and the second is the user whose groups are listed.
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ("GET", requests[0].method);
  EXPECT_EQ("/20001/enterprise/1/group/20002/enter", requests[0].path);
  EXPECT_EQ("1", requests[0].queryValue("after"));
  EXPECT_EQ("1000", requests[0].queryValue("limit"));

  auto table = screen->loadMoreTableView();
  // Layout comes before the cell is fetched, as its frame and labels are read next.
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<AllGroupItemCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(AllGroupItemCell::kRowHeight, cell->frame().height());
  EXPECT_EQ("摄影爱好者", cell->nameLabel()->text());
  EXPECT_EQ("成员: 128人", cell->memberLabel()->text());
  EXPECT_TRUE(cell->unreadImage()->isHidden()) << "no unread badge";
  auto image = controls_test::renderScreen("entered_groups");
  ASSERT_TRUE(image);
  // The label's box is converted to window coordinates to match the rendered screen, then searched
  // for near-black pixels, which shows that the name is really drawn.
  const gfx::Rect name = cell->nameLabel()->convertRectToView(cell->nameLabel()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, name, 0, 0, 0, 60));

  // A second visit shows the stored list before any answer, and a failed request keeps it.
  nav_->popViewControllerAnimated(false);
  // The failing route goes in only after the first visit has stored its groups. From here on the
  // server can supply no names, so the ones the second visit shows must come from the store.
  core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/enterprise/1/group/{user}/enter",
                          [](const RecordedRequest&, const DemoServer::Params&) {
                            return DemoReply::json("{\"status\":\"500\"}", 500);
                          });
  auto again = open("20002");
  EXPECT_EQ((Strings{"摄影爱好者", "校园吉他社", "考研互助"}), names(*again));
  // Two counts the first visit's request as well. The server records a request before the app has
  // dealt with the reply, so the remaining work is run before the list is checked once more.
  ASSERT_TRUE(core_.task().runUntil([&] { return groupRequests().size() == 2; }, 20.0));
  core_.task().runUntilIdle();
  EXPECT_EQ(3u, again->groupList().size());
}

TEST_F(EnteredGroupsTest, AnEmptyListUntilTheReplyIsStored) {
  // Pushes the screen by hand because open() also runs pending tasks, which could let the reply in
  // before the empty list is seen. The check that the view is loaded shows that the list is empty
  // on a screen already up.
  auto user = base::make<UserInfo>();
  user->user_id = "20001";
  auto screen = base::make<GroupListViewController>(user);
  nav_->pushViewController(screen, false);
  ASSERT_TRUE(screen->isViewLoaded());
  EXPECT_TRUE(screen->groupList().empty()) << "nothing stored yet";
  ASSERT_TRUE(waitForGroups(*screen, 1));
  EXPECT_EQ(Strings{"考研互助"}, names(*screen));
}

TEST_F(EnteredGroupsTest, ARowOpensTheGroupsOwnPage) {
  struct Case {
    const char* user;
    const char* group;
    const char* opens;
  };
  // User 20002 appears twice, so the second of those rows may start from the groups the first one
  // stored.
  const Case cases[] = {
      {"20002", "校园吉他社", "GroupDetailContainerController"},  // an organisation
      {"20002", "摄影爱好者", "GroupDetailContainerController"},  // a group the viewer is not in
      {"20001", "考研互助", "GroupMainPageController"},           // the viewer's own group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    auto screen = open(c.user);
    ASSERT_TRUE(waitForGroups(*screen, 1));
    const Strings shown = names(*screen);
    const auto it = std::find(shown.begin(), shown.end(), c.group);
    ASSERT_NE(shown.end(), it);
    auto table = screen->loadMoreTableView();
    // The name's place in the list is its row in the only section used: 校园吉他社 is second among the
    // groups of 20002, so its path is section 0, row 1.
    const ui::IndexPath path(0, static_cast<std::size_t>(it - shown.begin()));
    screen->didSelectRowAtIndexPath(*table, path);
    core_.task().runUntilIdle();
    // The page on top decides which checks run, and each branch compares its class with the
    // expected one. A group page opened for an organisation therefore fails here instead of
    // passing unnoticed.
    if (auto mainPage = std::dynamic_pointer_cast<GroupMainPageController>(nav_->topViewController())) {
      EXPECT_EQ(c.opens, std::string("GroupMainPageController"));
      EXPECT_EQ(c.group, mainPage->group()->name);
      nav_->popToRootViewControllerAnimated(false);
      core_.task().runUntilIdle();
      continue;
    }
    auto top = std::dynamic_pointer_cast<GroupDetailContainerController>(nav_->topViewController());
    ASSERT_TRUE(top);
    EXPECT_EQ(c.opens, top->className());
    auto group = top->dmGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(c.group, group->name);
    // Returning to the root removes both the opened page and the list under it, so each case
    // starts from the same stack.
    nav_->popToRootViewControllerAnimated(false);
    core_.task().runUntilIdle();
  }
}

}  // namespace
}  // namespace entered_groups_test
