// The result rankings against the demo server: the categories read once their save completes,
// a category opened with its stored users and then the server's, a user ranked through the
// picker's delegate (and refused when ranked already), a new category confirmed or refused,
// and the viewer who may only look (and is told when a category ranks nobody yet).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Activity/Controllers/ActivityResultSectionController.h"
#include "UI/Activity/Controllers/ActivityResultViewController.h"
#include "UI/Activity/Controllers/ActivityUserSelectViewController.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace activity_rankings_test {
namespace {

using Screen = ActivityResultViewController;

class ActivityRankingsTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<Screen> openRankings() {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value("81004");
    activity->groupId = base::Value("91004");
    activity->owerId = base::Value("20002");
    auto screen = base::make<Screen>();
    screen->initWithJS(base::Value::dictionary({{"activity", base::Value(activity)}}));
    app.navigation()->pushViewController(screen, false);
    EXPECT_TRUE(waitFor([&] { return screen->sectionArray().size() == 3; }));
    settle();
    return screen;
  }
  static std::vector<std::string> titles(const Screen& screen) {
    std::vector<std::string> out;
    for (const auto& s : screen.sectionArray()) out.push_back(s->title());
    return out;
  }
  static std::vector<std::string> userIds(const ActivityResultSectionController& section) {
    std::vector<std::string> out;
    for (const auto& u : section.userArray()) out.push_back(u->user_id);
    return out;
  }
  void tapRow(Screen& screen, std::size_t section, std::size_t row) {
    screen.didSelectRowAtIndexPath(*screen.tableView(), {section, row});
    settle();
  }
  bool overlayGone(Screen& screen) {
    return waitFor([&] { return !screen.progressHUB()->isShowing(); });
  }
  // What the entry screen's commit button does with the typed text.
  void addCategory(Screen& screen, const std::string& text) {
    tapRow(screen, screen.sectionArray().size(), 0);
    auto entry = std::dynamic_pointer_cast<FieldInputController>(app.navigation()->topViewController());
    ASSERT_TRUE(entry) << "the add-category row opens the text entry";
    EXPECT_EQ(entry->placeholder(), "新增一个排行");
    entry->field()->setText(text);
    entry->actionFinishEditing();
    settle();
  }
  // The screen's toast (the core's toasts go elsewhere).
  static std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }
  static bool toastShown(const std::string& text) { return toastText() == text; }
  static std::shared_ptr<ActivityUser> user(const std::string& id, const std::string& name) {
    auto u = base::make<ActivityUser>();
    u->user_id = id;
    u->name = name;
    u->avatar = "/files/avatar_" + id + ".jpg";
    return u;
  }
};

TEST_F(ActivityRankingsTest, TheOrganiserRanksUsersAndAddsCategories) {
  logIn("20002");
  auto screen = openRankings();
  ASSERT_TRUE(screen->canEdit());
  EXPECT_EQ(titles(*screen), (std::vector<std::string>{"第一周人气之星", "第二周人气之星", "第三周人气之星"}));
  const auto asked = requestsTo("/20002/campus/myspace/91004/1710");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("limit"), "200");
  auto table = screen->tableView();
  EXPECT_EQ(table->numberOfSections(), 4u) << "the add-category section ends the table";

  // Opening a category asks the server each time; its users follow the store's save.
  tapRow(*screen, 1, 0);
  auto second = screen->sectionArray()[1];
  ASSERT_TRUE(waitFor([&] { return second->userArray().size() == 2; }));
  ASSERT_TRUE(overlayGone(*screen));
  EXPECT_TRUE(second->isOpen());
  EXPECT_EQ(table->numberOfRowsInSection(1), 4u) << "title, two users, the add-user row";
  const struct {
    std::size_t row;
    double height;
  } heights[] = {{0, 44}, {1, 55}, {2, 55}, {3, 60}};
  for (const auto& h : heights) EXPECT_EQ(screen->heightForRowAtIndexPath(*table, {1, h.row}), h.height) << h.row;
  EXPECT_EQ(screen->heightForRowAtIndexPath(*table, {3, 0}), 44);

  // An empty category opens to the add-user row alone.
  tapRow(*screen, 2, 0);
  ASSERT_TRUE(overlayGone(*screen));
  EXPECT_EQ(table->numberOfRowsInSection(2), 2u);
  EXPECT_EQ(screen->heightForRowAtIndexPath(*table, {2, 1}), 60);
  tapRow(*screen, 2, 0);
  EXPECT_EQ(requestsTo("/20002/campus/activity/81004/1710403/result").size(), 1u) << "closing asks nothing";

  // The add-user row pushes the picker in select mode for that category.
  tapRow(*screen, 1, 3);
  auto picker = std::dynamic_pointer_cast<ActivityUserSelectViewController>(app.navigation()->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->catagoryId(), "1710402");
  EXPECT_EQ(picker->delegate(), screen.get());
  app.navigation()->popViewControllerAnimated(false);
  settle();

  // The picker's choice: 700219, then the user shows once the row is stored (700220).
  screen->selectActivityUser(user("20001", "演示同学甲"), "1710402");
  ASSERT_TRUE(waitFor([&] { return second->userArray().size() == 3; }));
  ASSERT_TRUE(overlayGone(*screen));
  EXPECT_EQ(userIds(*second), (std::vector<std::string>{"20013", "20005", "20001"}));
  const auto ranked = requestsTo("/20002/campus/activity/81004/1710402/20001/result");
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(ranked[0].method, "POST");
  settle(1.0);

  auto image = controls_test::renderScreen("activity-rankings");
  ASSERT_TRUE(image);
  auto title = table->cellForRowAtIndexPath({1, 0});
  auto added = table->cellForRowAtIndexPath({1, 3});
  auto closed = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(title && added && closed);
  const gfx::Rect titleRect = title->convertRectToView(title->bounds(), nullptr);
  const gfx::Rect closedRect = closed->convertRectToView(closed->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, titleRect, 49, 67, 114, 30)) << "an open category's name in blue";
  EXPECT_FALSE(controls_test::hasInk(*image, closedRect, 49, 67, 114, 20)) << "a shut one's is not";
  EXPECT_TRUE(controls_test::hasInk(*image, added->convertRectToView(added->bounds(), nullptr), 128, 128, 128, 20))
      << "the grey add-user label";

  // The same user again: the server's 460 toasts and nothing changes.
  screen->selectActivityUser(user("20001", "演示同学甲"), "1710402");
  ASSERT_TRUE(waitFor([&] { return toastShown("该用户已在排名列表中~~"); }));
  ASSERT_TRUE(overlayGone(*screen));
  EXPECT_EQ(second->userArray().size(), 3u);

  // A blank name is refused on the spot; a name confirmed by the server ends the list.
  tapRow(*screen, 3, 0);
  auto entry = std::dynamic_pointer_cast<FieldInputController>(app.navigation()->topViewController());
  ASSERT_TRUE(entry);
  entry->setFieldValue(" \n ");
  EXPECT_FALSE(screen->fieldInputShouldEndInputting(*entry));
  EXPECT_TRUE(waitFor([&] { return toastShown("输入不能为空~~"); }));
  app.navigation()->popViewControllerAnimated(false);
  settle();
  addCategory(*screen, "优秀组织奖");
  ASSERT_TRUE(waitFor([&] { return screen->sectionArray().size() == 4; }));
  ASSERT_TRUE(overlayGone(*screen));
  EXPECT_EQ(titles(*screen).back(), "优秀组织奖");
  EXPECT_TRUE(screen->sectionArray()[1]->isOpen()) << "a section keeps its state across reads";

  // A refused name: the overlay goes, a toast names the word, and no row is left behind.
  addCategory(*screen, "代考互助奖");
  ASSERT_TRUE(waitFor([&] { return toastShown("新增排行失败~~\"代考\"不能使用"); }));
  ASSERT_TRUE(overlayGone(*screen));
  settle(1.0);
  screen->reloadData();
  EXPECT_EQ(titles(*screen), (std::vector<std::string>{"第一周人气之星", "第二周人气之星", "第三周人气之星", "优秀组织奖"}));
  EXPECT_EQ(table->numberOfSections(), 5u);
}

TEST_F(ActivityRankingsTest, AViewerOnlyLooksAndOpensARankedUsersSpace) {
  logIn("20001");
  auto screen = openRankings();
  EXPECT_FALSE(screen->canEdit());
  auto table = screen->tableView();
  EXPECT_EQ(table->numberOfSections(), 3u) << "no add-category section";
  tapRow(*screen, 0, 0);
  auto first = screen->sectionArray()[0];
  ASSERT_TRUE(waitFor([&] { return first->userArray().size() == 1; }));
  ASSERT_TRUE(overlayGone(*screen));
  EXPECT_EQ(table->numberOfRowsInSection(0), 2u) << "no add-user row";
  EXPECT_EQ(screen->heightForRowAtIndexPath(*table, {0, 1}), 55);

  // This week's category, nobody ranked in it yet: it says so instead of opening to nothing.
  tapRow(*screen, 2, 0);
  EXPECT_TRUE(waitFor([&] { return toastShown("这个排行还没有同学上榜哦~~"); })) << toastText();
  EXPECT_TRUE(overlayGone(*screen));
  EXPECT_EQ(table->numberOfRowsInSection(2), 1u);

  tapRow(*screen, 0, 1);
  ASSERT_TRUE(std::dynamic_pointer_cast<SpaceContainerController>(app.navigation()->topViewController()))
      << "a ranked user opens his space";
}

}  // namespace
}  // namespace activity_rankings_test
