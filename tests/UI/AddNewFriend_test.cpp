// The add-friend menu on a navigation stack with a root that records broadcasts and a
// component manager whose delegate records launches: the table of taps (the school group "0"
// against other and missing values, rows outside the two sections), the sections' rows and
// heights, and a render with probes of the rows' titles and icons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Controllers/AddNewFriendViewController.h"
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"
#include "UI/Recommend/Controllers/RecommendedFriendListController.h"
#include "UI/Weibo/Controllers/WeiBoFriendController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace add_new_friend_test {
namespace {

// The kind or the service a friend-finding list was opened with.
int friendFinderArgument(ui::ViewController& screen) {
  // A list of the linked-account kind is told apart by its service, so weiBoType() is returned for
  // it; for other kinds the kind itself is the answer, 3 for schoolmates and 2 for common friends
  // in the table of taps.
  if (auto* list = dynamic_cast<RecommendedFriendListController*>(&screen))
    return list->recommendType() == RecommendedFriendListController::kLinkedAccountType ? list->weiBoType()
                                                                                      : list->recommendType();
  if (auto* weibo = dynamic_cast<WeiBoFriendController*>(&screen)) return weibo->weiBoType();
  // No case of the table expects -1, so a pushed screen of another class fails the argument check
  // as well as the check of its name.
  return -1;
}


using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// Keeps the launched types in call order. They are widened to int so that they compare directly
// with the table's launched column, where -1 stands for no launch.
class LaunchRecorder : public AppComponentManagerDelegate {
 public:
  void appComponentOrderChanged(const std::uint16_t*, int) override {}
  void launchAppComponent(std::uint16_t type) override { launched.push_back(type); }
  std::vector<int> launched;
};

// The session's student: a dictionary with the school group, or without the field.
void setSchoolGroup(const std::optional<std::string>& group) {
  Value student = Value::dictionary({{"user_id", Value("40001")}, {"name", Value("小林")}});
  // nullopt leaves the key out, while "" stores an empty string. The table runs both, and both
  // open the schoolmates list just as "1001" does; "0" is the value that leads to registration.
  if (group) student.set("school_group_id", Value(*group));
  CampusSingleton::sharedInstance()->setStudent(student);
}

class AddNewFriendTest : public controls_test::ControlsTest {
 protected:
  // The base fixture comes first, since it provides the window used at the end. The global state
  // and the session are dropped before the account is set, so the account lands in the session
  // instance the test goes on to use.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "40001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    recorder_ = std::make_shared<LaunchRecorder>();
    // The fixture keeps its own reference to the recorder, which lets a test clear and read the
    // launches while the manager reports to it.
    AppComponentManager::sharedManager()->setDelegate(recorder_);
    root_ = base::make<controls_test::RecordingScreen>();
    nav_ = ui::NavigationController::create(root_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
  }
  // Builds a new menu on each call and pushes it without animation, then lays out and runs the
  // queued work so the table has its cells. It returns void because ASSERT_TRUE leaves the
  // function it stands in with a plain return.
  void open() {
    screen_ = std::dynamic_pointer_cast<AddNewFriendViewController>(
        base::Class::named("AddNewFriendViewController")->createInstance());
    ASSERT_TRUE(screen_) << "opened by name";
    nav_->pushViewController(screen_, false);
    window_->layoutIfNeeded();
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // The window lets go of the navigation stack before the fixture drops its own references. Work
  // still queued then runs while the global state and the session exist; they are reset after it.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    screen_.reset();
    root_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // Dereferences the current screen, so open() has to come first.
  ui::TableView& table() { return *screen_->tableView(); }
  // Counts the registration broadcasts that reached the root since its results were last cleared,
  // and checks each one on the way. It compares the argument with screen_, so it must run before
  // another open() replaces that screen.
  int registrations() const {
    int n = 0;
    for (const auto& r : root_->results)
      if (r.type == kTaskMsgShowRegistration) {
        // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.arg.objectAs<AddNewFriendViewController>(), screen_) << "the menu as argument";
        ++n;
      }
    return n;
  }

  std::shared_ptr<LaunchRecorder> recorder_;
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<AddNewFriendViewController> screen_;
  std::shared_ptr<ui::NavigationController> nav_;
};

// Before any stand-in is registered (a test program of its own), the screens of later features
// are not there: the taps log and do nothing.
TEST_F(AddNewFriendTest, EachRowOpensItsFeature) {
  StandInScreen::registerStandIns();
  struct Case {
    const char* name;
    ui::IndexPath path;
    std::optional<std::string> schoolGroup;
    const char* pushed;  // the screen pushed, "" for none
    // Used just as the text of a failed comparison; the value itself comes from
    // friendFinderArgument().
    const char* argKey;
    // Read when a screen is expected, so the 0 in the other cases is a filler.
    int argValue;
    int launched;        // the component launched, -1 for none
    bool registration;
  };
  // The school group "0" changes the result for the first row alone: nearby and common friends are
  // run with it too and behave as with "1001". The last three paths lie just outside the table,
  // whose sections have rows 0 to 3 and 0 to 1, and expect nothing, even {2, 0} with the group
  // "0".
  const Case cases[] = {
      {"schoolmates", {0, 0}, "1001", "RecommendedFriendListController", "recommendType", 3, -1, false},
      {"no school yet", {0, 0}, "0", "", "", 0, -1, true},
      {"school missing", {0, 0}, std::nullopt, "RecommendedFriendListController", "recommendType", 3, -1, false},
      {"school empty", {0, 0}, "", "RecommendedFriendListController", "recommendType", 3, -1, false},
      {"nearby", {0, 1}, "1001", "", "", 0, 30, false},
      {"nearby without school", {0, 1}, "0", "", "", 0, 30, false},
      {"search", {0, 2}, "1001", "", "", 0, 31, false},
      {"common friends", {0, 3}, "1001", "RecommendedFriendListController", "recommendType", 2, -1, false},
      {"common friends without school", {0, 3}, "0", "RecommendedFriendListController", "recommendType", 2, -1,
       false},
      {"outside accounts", {1, 0}, "1001", "WeiBoFriendController", "weiBoType", 2, -1, false},
      {"invitations", {1, 1}, "1001", "", "", 0, 24, false},
      {"past the first section", {0, 4}, "1001", "", "", 0, -1, false},
      {"past the second section", {1, 2}, "1001", "", "", 0, -1, false},
      {"a third section", {2, 0}, "0", "", "", 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The student is set before the menu is built, so the screen meets this group from its
    // creation on.
    setSchoolGroup(c.schoolGroup);
    open();
    // Cleared after opening, so a broadcast or launch made while the menu came up is not counted
    // as an effect of the tap.
    root_->results.clear();
    recorder_->launched.clear();
    // The section is tested first, so the table is not asked for the row count of a section it
    // lacks. Paths without a cell cannot be tapped and go straight to the screen's selection
    // method.
    if (c.path.section < 2 && c.path.row < table().numberOfRowsInSection(c.path.section)) {
      // Listed rows are tapped as a user taps them.
      auto cell = table().cellForRowAtIndexPath(c.path);
      ASSERT_TRUE(cell);
      ASSERT_TRUE(driver_->tap(*cell));
    } else {
      screen_->didSelectRowAtIndexPath(table(), c.path);
    }
    env_.fastForwardUntilNoTasksRemain(60);
    EXPECT_FALSE(table().indexPathForSelectedRow()) << "deselected";
    const std::string pushed = c.pushed;
    if (pushed.empty()) {
      EXPECT_EQ(nav_->topViewController(), screen_);
    } else {
      auto top = nav_->topViewController();
      ASSERT_TRUE(top);
      EXPECT_EQ(top->getClass()->name(), pushed);
      EXPECT_EQ(friendFinderArgument(*top), c.argValue) << c.argKey;
    }
    // The whole list is compared: 30 expects exactly {30}, so a second launch fails, and -1
    // expects an empty list, so a stray one does too.
    EXPECT_EQ(recorder_->launched, c.launched < 0 ? std::vector<int>{} : std::vector<int>{c.launched});
    EXPECT_EQ(registrations(), c.registration ? 1 : 0);
    // Takes off the menu and whatever it pushed, so the next case starts from the root again.
    nav_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(AddNewFriendTest, SectionsRowsAndRender) {
  setSchoolGroup("1001");
  open();
  EXPECT_EQ(screen_->tabrinNavigationItem()->title(), "添加好友");
  EXPECT_EQ(table().frame(), screen_->contentView()->contentArea()) << "fills the content area";
  EXPECT_EQ(ViewAdditions::bgViewColor(table()), gfx::Color::clear());
  ASSERT_TRUE(table().tableFooterView());
  EXPECT_DOUBLE_EQ(table().tableFooterView()->frame().height(), 0) << "no empty rows below the last";
  ASSERT_EQ(table().numberOfSections(), 2u);
  struct Row {
    ui::IndexPath path;
    const char* title;
    const char* image;
  } rows[] = {
      {{0, 0}, "同校的人", "friendrecom_schoolmates"},
      {{0, 1}, "附近的人", "friendrecom_nearby"},
      {{0, 2}, "校海找TA", "friendrecom_search"},
      {{0, 3}, "有共同好友的人", "friendrecom_common_friends"},
      {{1, 0}, "邀请新浪微博、腾讯微博、人人好友", "friendrecom_thirdparty"},
      {{1, 1}, "邀请加入", "friendrecom_recommend_add"},
  };
  EXPECT_EQ(table().numberOfRowsInSection(0), 4u);
  EXPECT_EQ(table().numberOfRowsInSection(1), 2u);
  // Asked of the screen and not of the table, because the table has just the sections 0 and 1.
  EXPECT_EQ(screen_->numberOfRowsInSection(table(), 2), 0u);
  // Runs one section past the table's two: the header's height and its empty, clear view do not
  // depend on the index.
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_DOUBLE_EQ(screen_->heightForHeaderInSection(table(), s), 6);
    auto header = screen_->viewForHeaderInSection(table(), s);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->backgroundColor(), gfx::Color::clear());
    EXPECT_TRUE(header->subviews().empty());
  }
  for (const auto& r : rows) {
    SCOPED_TRACE(r.title);
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(r.path).height(), 36);
    auto cell = std::dynamic_pointer_cast<FriendRecommendActionCell>(table().cellForRowAtIndexPath(r.path));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "FriendRecommendActionCell");
    EXPECT_EQ(cell->textLabel()->text(), r.title);
    // Checked before the comparison, as two null images would compare equal and hide a missing
    // icon.
    ASSERT_TRUE(cell->imageView()->image());
    EXPECT_EQ(cell->imageView()->image(), gfx::Image::named(r.image));
  }
  // The sections start 6 points apart: the header's height sits above each.
  EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath({0, 0}).minY(), 6);
  // 6 for the first header, 144 for four rows of 36 and 6 for the second header put this row at
  // 156.
  EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath({1, 0}).minY(), 6 + 4 * 36 + 6);

  auto image = controls_test::renderScreen("add-new-friend");
  ASSERT_TRUE(image);
  struct Probe {
    ui::IndexPath path;
    int r, g, b;  // the icon's colour
  } probes[] = {{{0, 0}, 0x3a, 0x7b, 0xd5}, {{0, 1}, 0x3c, 0xb9, 0x5a}, {{0, 2}, 0xf0, 0xad, 0x4e},
                {{0, 3}, 0x8e, 0x44, 0xad}, {{1, 0}, 0xe8, 0x50, 0x3a}, {{1, 1}, 0x48, 0xc9, 0xb0}};
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p.path.section << "," << p.path.row);
    auto cell = table().cellForRowAtIndexPath(p.path);
    ASSERT_TRUE(cell);
    // The icon's bounds are in its own coordinates and have to be converted before they can pick
    // out pixels of the rendered screen.
    const gfx::Rect icon = cell->imageView()->convertRectToView(cell->imageView()->bounds(), nullptr);
    EXPECT_TRUE(controls_test::hasInk(*image, icon, p.r, p.g, p.b, 30)) << probe(*image, icon.midX(), icon.midY());
    const gfx::Rect title = cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, title, 85, 85, 85, 40)) << "the title";
  }
  // Below the last row nothing is drawn but the panel.
  auto last = table().cellForRowAtIndexPath({1, 1});
  const gfx::Rect lastRow = last->convertRectToView(last->bounds(), nullptr);
  // The strip covers 10 to 40 points below the last row, where a further row of 36 points would
  // have its title, and looks for the same grey that the titles were found by.
  EXPECT_FALSE(hasInk(*image, gfx::Rect(lastRow.minX() + 20, lastRow.maxY() + 10, 200, 30), 85, 85, 85, 40));
}

}  // namespace
}  // namespace add_new_friend_test
