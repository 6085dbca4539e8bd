// The class page against the demo server: the search for the class group through the pages of
// the user's groups, the newest post in row 1, the buttons that wait for the group, the footer's
// label buttons, the header's parallax, and the closing of a page for a user without a class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/CampusSpace/View/CampusSpaceCell.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyClass/Controllers/ClassGroupController.h"
#include "UI/MyClass/Controllers/MembersListController.h"
#include "UI/MyClass/Controllers/MyClassController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"
#include "tools/demo-server/GroupPageService.h"

namespace my_class_test {
namespace {

using base::Value;

constexpr const char* kClass = "70018";

class MyClassTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  // Logs in with a school entry of `labels` values (school, department, year) and opens the
  // page from the home grid.
  std::shared_ptr<MyClassController> open(const std::string& user, std::vector<const char*> labels) {
    logIn(user);
    EXPECT_TRUE(waitFor([&] { return nav() != nullptr; }));
    Value entry = Value::dictionary();
    const char* keys[] = {"school_name", "depart_name", "year"};
    for (std::size_t i = 0; i < labels.size(); ++i) entry.set(keys[i], Value(labels[i]));
    CampusSingleton::sharedInstance()->setBasicInfoDic(
        Value::dictionary({{"sdatas", labels.empty() ? Value::array() : Value::array({Value::dictionary(), entry})}}));
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    home->launcher()->launchAppComponent(108);
    std::shared_ptr<MyClassController> page;
    EXPECT_TRUE(waitFor([&] {
      page = std::dynamic_pointer_cast<MyClassController>(nav()->topViewController());
      return page && page->membersButton();  // the footer is built when the page appears
    }));
    return page;
  }
  static gfx::Rect frameIn(ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); }
};

TEST_F(MyClassTest, FindsTheClassGroupBeyondTheFirstPageAndShowsItsNewestPost) {
  auto page = open("20001", {"演示大学", "软件学院", "2013"});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->classGroupId() == kClass; }));
  EXPECT_TRUE(page->joinDiscussion()->isEnabled());
  EXPECT_TRUE(page->membersButton()->isEnabled());

  // Two pages of the group list: the first as asked for, the next after its cursor; the
  // disabled class group of the first page is passed over.
  std::vector<demo::RecordedRequest> asked;
  for (const auto& r : requestsTo("/20001/enterprise/1/group"))
    if (r.queryValue("limit") == "30") asked.push_back(r);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].queryValue("after"), "1");
  EXPECT_EQ(asked[0].queryValue("limit"), "30");
  EXPECT_FALSE(asked[1].queryValue("before").empty());
  EXPECT_EQ(asked[1].queryValue("limit"), "30");
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgClassGroupPosts) > 0; }));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/enterprise/1/group/70018/spacemessage/2004").empty(); }));
  const auto posts = requestsTo("/20001/enterprise/1/group/70018/spacemessage/2004")[0];
  EXPECT_EQ(posts.queryValue("after"), "1");
  EXPECT_EQ(posts.queryValue("limit"), "20");

  // Row 1: the newest post, as high as the hall row at 286 plus 70.
  const auto newest = core.server().groupPages()->postIds(kClass).front();
  ASSERT_TRUE(waitFor([&] { return !page->classNewsArr().empty() && page->classNewsArr()[0]->messageId == newest; }));
  auto& table = *page->myClassTable();
  const double height = page->heightForRowAtIndexPath(table, ui::IndexPath(0, 1));
  EXPECT_EQ(height, std::trunc(CampusSpaceCell::cellHeightForData(page->classNewsArr()[0], 286) + 70));
  EXPECT_EQ(page->joinDiscussion()->frame().y(), height - 60);

  // The footer: three labels in two rows, the members button under them.
  ASSERT_EQ(page->labelButtons().size(), 3u);
  const gfx::Point at[] = {{22, 45}, {164, 45}, {22, 90}};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(page->labelButtons()[i]->frame().origin, at[i]) << i;
  EXPECT_EQ(page->tempHeight(), 130);
  EXPECT_EQ(page->membersButton()->frame().y(), 150);
  EXPECT_EQ(table.tableFooterView()->frame().height(), 210);

  // The header's parallax: a pull moves the picture at half the distance, a scroll with it;
  // the header's words go with the picture they lie on.
  struct Offset {
    double y, image, head;
  };
  for (const Offset& o : {Offset{-40, -82.5, 20}, Offset{40, -142.5, -40}, Offset{0, -102.5, 0}}) {
    table.setContentOffset(gfx::Point(0, o.y));
    EXPECT_EQ(page->imageView()->frame().y(), o.image) << o.y;
    EXPECT_EQ(page->headDataView()->frame().y(), o.head) << o.y;
    // The back button rests below the status band and moves with the header.
    EXPECT_EQ(page->backTomainBtn()->frame().y(), BaseViewController::kStatusBarHeight + o.head) << o.y;
  }
  // Pulled down, nothing of the header slides under the status band: the back button and
  // every line of the header stay below it, and the header keeps above the bar it heads.
  for (double pull : {20.0, 60.0, 120.0}) {
    table.setContentOffset(gfx::Point(0, -pull));
    EXPECT_GE(frameIn(*page->backTomainBtn()).minY(), BaseViewController::kStatusBarHeight) << pull;
    for (const auto& sub : page->headDataView()->subviews())
      EXPECT_GE(frameIn(*sub).minY(), BaseViewController::kStatusBarHeight) << pull;
    auto bar = table.cellForRowAtIndexPath(ui::IndexPath(0, 0));
    ASSERT_TRUE(bar) << pull;
    EXPECT_LE(frameIn(*page->headDataView()).maxY(), frameIn(*bar).minY() + 22) << "the header stays over its bar";
  }
  table.setContentOffset(gfx::Point(0, -60));
  controls_test::renderScreen("class-page-pulled");
  table.setContentOffset(gfx::Point(0, 0));

  // Long enough for the login's notice over the top to have gone.
  settle(FloatingTip::kShowDuration + 1.5);
  table.layoutIfNeeded();
  auto image = controls_test::renderScreen("class-page");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::probe(*image, 20, 120).near(246, 238, 222, 12)) << "the header picture's building";
  EXPECT_TRUE(controls_test::hasInk(*image, frameIn(*page->headDataView()), 255, 255, 255, 10)) << "the school in white";
  std::vector<std::string> captions;
  for (const auto& sub : page->headDataView()->subviews())
    if (auto* label = dynamic_cast<ui::Label*>(sub.get())) captions.push_back(label->text());
  EXPECT_NE(std::find(captions.begin(), captions.end(), "我的班级"), captions.end()) << "the class page says what it is";
  EXPECT_EQ(std::find(captions.begin(), captions.end(), "趣味测试"), captions.end());
  EXPECT_TRUE(controls_test::hasInk(*image, frameIn(*page->joinDiscussion()), 255, 255, 255, 10)) << "参与讨论";
  // The footer lies below the first screen.
  auto footer = controls_test::render(*table.tableFooterView(), "class-page-footer");
  ASSERT_TRUE(footer);
  const gfx::Rect label = page->labelButtons()[2]->frame();
  EXPECT_TRUE(controls_test::probe(*footer, label.minX() + 4, label.minY() + 4).near(29, 125, 180, 8)) << "the third label";
  EXPECT_EQ(page->shouldPopOut(), false);

  // The button and the post row open the hall; the members button the members.
  tap(*page->joinDiscussion());
  auto hall = std::dynamic_pointer_cast<ClassGroupController>(nav()->topViewController());
  ASSERT_TRUE(hall);
  EXPECT_EQ(hall->groupId(), kClass);
  nav()->popViewControllerAnimated(false);
  settle();
  page->didSelectRowAtIndexPath(table, ui::IndexPath(0, 1));
  ASSERT_TRUE(std::dynamic_pointer_cast<ClassGroupController>(nav()->topViewController()));
  nav()->popViewControllerAnimated(false);
  settle();
  table.setContentOffset(gfx::Point(0, table.contentSize().height - table.bounds().height()));
  tap(*page->membersButton());
  auto members = std::dynamic_pointer_cast<MembersListController>(nav()->topViewController());
  ASSERT_TRUE(members);
  EXPECT_EQ(members->classGroupId(), kClass);
}

TEST_F(MyClassTest, AUserWithoutAClassIsToldAndThePageClosesOnlyWhileOnTop) {
  auto page = open("20004", {});
  ASSERT_TRUE(page);
  // Covered before the search ends: the closing waits for the page to be on top again.
  auto cover = base::make<BaseViewController>();
  nav()->pushViewController(cover, false);
  ASSERT_TRUE(waitFor([&] { return toasted(MyClassController::kNotFoundToast); }));
  EXPECT_TRUE(page->shouldPopOut());
  EXPECT_TRUE(page->classGroupId().empty());
  settle(2.0);
  EXPECT_EQ(nav()->topViewController(), cover) << "a covered page stays";

  // Back on top: the empty state, then the page closes 0.5 s after it appears.
  nav()->popViewControllerAnimated(false);
  settle(0.1);
  auto& table = *page->myClassTable();
  EXPECT_EQ(page->heightForRowAtIndexPath(table, ui::IndexPath(0, 1)), 170);
  table.layoutIfNeeded();
  EXPECT_EQ(page->joinDiscussion()->frame().y(), 110);
  // Without a group the hall and the members stay closed.
  EXPECT_FALSE(page->joinDiscussion()->isEnabled());
  EXPECT_FALSE(page->membersButton()->isEnabled());
  EXPECT_TRUE(page->labelButtons().empty());
  EXPECT_EQ(page->membersButton()->frame().y(), 20);
  EXPECT_EQ(table.tableFooterView()->frame().height(), 80);
  settle(0.3);
  EXPECT_EQ(nav()->topViewController(), page);
  driver->tap(*page->membersButton());
  driver->tap(*page->joinDiscussion());
  EXPECT_FALSE(std::dynamic_pointer_cast<MembersListController>(nav()->topViewController()));
  EXPECT_FALSE(std::dynamic_pointer_cast<ClassGroupController>(nav()->topViewController()));
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != page; }));
}

// The search follows the group list's cursor page by page; a server that answers a cursor
// already followed (the same one again, or an earlier one) ends it rather than being asked for
// ever.
class MyClassCursorTest : public framework_test::FrameworkTest {};

TEST_F(MyClassCursorTest, TheSearchEndsWhenTheCursorDoesNotMove) {
  (void)CampusSingleton::sharedInstance();  // the session registers its own handler first
  auto bus = base::make<controls_test::RecordingBus>();
  Global::registerMessageHandle(bus);
  auto page = base::make<MyClassController>();
  auto pageWith = [](const char* before) {
    return Value::dictionary(
        {{"groups", Value::dictionary({{"before", Value(before)},
                                       {"groups", Value::array({Value::dictionary({{"id", "1"}, {"type", "1"}})})}})}});
  };
  page->handleMessage(kTaskMsgClassGroupList, 0, pageWith("c1"));
  page->handleMessage(kTaskMsgClassGroupList, 0, pageWith("c2"));
  settle();
  EXPECT_EQ(bus->of(kTaskMsgClassGroupList).size(), 2u);
  EXPECT_FALSE(page->shouldPopOut());
  page->handleMessage(kTaskMsgClassGroupList, 0, pageWith("c2"));
  settle();
  EXPECT_EQ(bus->of(kTaskMsgClassGroupList).size(), 2u) << "the same cursor again is the end";
  EXPECT_TRUE(page->shouldPopOut());

  auto cycling = base::make<MyClassController>();
  for (const char* before : {"c1", "c2", "c1"}) cycling->handleMessage(kTaskMsgClassGroupList, 0, pageWith(before));
  settle();
  EXPECT_EQ(bus->of(kTaskMsgClassGroupList).size(), 4u) << "nor does an earlier cursor come back";
  EXPECT_TRUE(cycling->shouldPopOut());
}

TEST(MyClassSearch, TheFirstEnabledClassGroupOfAPage) {
  auto group = [](const char* id, const char* type, Value disabled) {
    return Value::dictionary({{"id", id}, {"type", type}, {"disabled", disabled}});
  };
  struct Case {
    const char* what;
    Value groups;
    const char* found;
  } cases[] = {
      {"a disabled class group is skipped",
       Value::array({group("1", "201", Value(true)), group("2", "1", Value(false)), group("3", "201", Value(false))}), "3"},
      {"of two the first", Value::array({group("4", "201", Value("false")), group("5", "201", Value(false))}), "4"},
      {"disabled as text", Value::array({group("6", "201", Value("true"))}), ""},
      {"no list", Value(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MyClassController::classGroupIn(Value::dictionary({{"groups", Value::dictionary({{"groups", c.groups}})}})),
              c.found);
  }
}

}  // namespace
}  // namespace my_class_test
