// The around-me menu on a navigation stack with a root that records broadcasts and a component
// manager whose delegate records launches: the table of taps (with and without a school), the
// five one-row sections, the hidden footer that never loads more even when pulled past the
// end, and a render with probes of the titles and icons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Friend/Controllers/MyNearByViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"
#include "UI/Recommend/Controllers/RecommendedFriendListController.h"
#include "UI/Weibo/Controllers/WeiBoFriendController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace my_near_by_test {
namespace {

// The kind or the service a friend-finding list was opened with.
int friendFinderArgument(ui::ViewController& screen) {
  // A list of the linked-account type is told apart by its service, so weiBoType is returned for
  // it and recommendType for the other types. The WeiBo friend screen has only the service, and
  // another screen gives -1, a value no row of the tap table expects.
  if (auto* list = dynamic_cast<RecommendedFriendListController*>(&screen))
    return list->recommendType() == RecommendedFriendListController::kLinkedAccountType ? list->weiBoType()
                                                                                      : list->recommendType();
  if (auto* weibo = dynamic_cast<WeiBoFriendController*>(&screen)) return weibo->weiBoType();
  return -1;
}


using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// Stands in as the component manager's delegate, so a launch is only noted down and no component
// is opened. Changes of order are ignored.
class LaunchRecorder : public AppComponentManagerDelegate {
 public:
  void appComponentOrderChanged(const std::uint16_t*, int) override {}
  void launchAppComponent(std::uint16_t type) override { launched.push_back(type); }
  // Kept as int, wider than the type passed in, so it compares directly with the table's expected
  // values, where -1 means no launch.
  std::vector<int> launched;
};

// Puts the menu on a navigation stack above a recording root, so a tap can be followed three ways:
// a pushed screen, a launched component or a broadcast message.
class MyNearByTest : public controls_test::ControlsTest {
 protected:
  // The base class goes first, as it provides the window, the driver and the task environment. The
  // singletons are reset before the account is set, since releasing the session afterwards would
  // drop the account again.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "40001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    StandInScreen::registerStandIns();
    recorder_ = std::make_shared<LaunchRecorder>();
    AppComponentManager::sharedManager()->setDelegate(recorder_);
    root_ = base::make<controls_test::RecordingScreen>();
    nav_ = ui::NavigationController::create(root_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
  }
  // Sets the student before the screen is made, with "0" standing for no school yet. Each call
  // makes a new screen by class name and pushes it, so a test that opens several must pop the
  // earlier one first.
  void open(const std::string& schoolGroup) {
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value("40001")}, {"school_group_id", Value(schoolGroup)}}));
    screen_ = std::dynamic_pointer_cast<MyNearByViewController>(
        base::Class::named("MyNearByViewController")->createInstance());
    ASSERT_TRUE(screen_) << "opened by name";
    nav_->pushViewController(screen_, false);
    window_->layoutIfNeeded();
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // The screens are let go and their remaining tasks run while the singletons still exist. The
  // base class comes last because its environment is used until then.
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
  // Valid only after open() has succeeded, as it goes through screen_.
  LoadMoreFooteredView& table() { return *screen_->loadMoreTableView(); }

  std::shared_ptr<LaunchRecorder> recorder_;
  // Stays at the bottom of the stack and keeps the broadcasts it receives in results, even while
  // the menu is on top.
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<MyNearByViewController> screen_;
  std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(MyNearByTest, EachEntryOpensItsFeature) {
  // An empty pushed means that the menu must stay on top, and argValue is then not looked at.
  // argKey is only text for the failure message.
  struct Case {
    const char* name;
    std::size_t section;
    const char* schoolGroup;
    const char* pushed;  // "" for none
    const char* argKey;
    int argValue;
    int launched;  // -1 for none
    bool registration;
  };
  // Section 0 comes twice: school "1001" opens the list with type 3, while "0" opens nothing and
  // broadcasts the registration message. The entries for nearby, common friends and outside
  // accounts run with "0" to show that they work without a school.
  const Case cases[] = {
      {"schoolmates", 0, "1001", "RecommendedFriendListController", "recommendType", 3, -1, false},
      {"no school yet", 0, "0", "", "", 0, -1, true},
      {"nearby", 1, "0", "", "", 0, 30, false},
      {"common friends", 2, "0", "RecommendedFriendListController", "recommendType", 2, -1, false},
      {"outside accounts", 3, "0", "WeiBoFriendController", "weiBoType", 2, -1, false},
      {"invitations", 4, "1001", "", "", 0, 24, false},
      {"past the last section", 5, "1001", "", "", 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.schoolGroup);
    // Cleared after the menu is open, so that messages and launches from opening it are not put
    // down to the tap.
    root_->results.clear();
    recorder_->launched.clear();
    const ui::IndexPath path{c.section, 0};
    // Sections 0 to 4 have a cell and get a real tap. Section 5 has none, so the delegate method
    // is called directly to show that it does nothing.
    if (c.section < table().numberOfSections()) {
      auto cell = table().cellForRowAtIndexPath(path);
      ASSERT_TRUE(cell);
      ASSERT_TRUE(driver_->tap(*cell));
    } else {
      screen_->didSelectRowAtIndexPath(table(), path);
    }
    env_.fastForwardUntilNoTasksRemain(60);
    EXPECT_FALSE(table().indexPathForSelectedRow()) << "deselected";
    if (std::string(c.pushed).empty()) {
      EXPECT_EQ(nav_->topViewController(), screen_);
    } else {
      auto top = nav_->topViewController();
      ASSERT_TRUE(top);
      EXPECT_EQ(top->getClass()->name(), c.pushed);
      EXPECT_EQ(friendFinderArgument(*top), c.argValue) << c.argKey;
    }
    // The whole list is compared, so a second launch fails as much as a wrong one, and an entry
    // without a launch must leave it empty.
    EXPECT_EQ(recorder_->launched, c.launched < 0 ? std::vector<int>{} : std::vector<int>{c.launched});
    int registrations = 0;
    for (const auto& r : root_->results)
      if (r.type == kTaskMsgShowRegistration) {
        ++registrations;
        // The message carries the menu screen itself as its argument.
        EXPECT_EQ(r.arg.objectAs<MyNearByViewController>(), screen_);
      }
    EXPECT_EQ(registrations, c.registration ? 1 : 0);
    // Returns to the recording root so that the next case pushes its menu onto a clean stack.
    nav_->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(MyNearByTest, TheFooterIsHiddenAndNeverLoadsMore) {
  open("1001");
  const auto& footer = table().loadMoreFooter();
  ASSERT_TRUE(footer);
  EXPECT_TRUE(footer->isHidden());
  EXPECT_TRUE(footer->noMoreData());
  EXPECT_EQ(footer->state(), LoadMoreTableFooterView::kNoMoreData);
  // A finger pulls the list far up past its end, twice.
  for (int pull = 0; pull < 2; ++pull) {
    // Taken anew for each pull, in the coordinates the driver's touches use.
    const gfx::Rect frame = table().convertRectToView(table().bounds(), nullptr);
    // The finger goes from 20 points above the table's lower edge to 10 below its upper edge,
    // which drags the content up beyond its end.
    driver_->drag(gfx::Point(frame.midX(), frame.maxY() - 20), gfx::Point(frame.midX(), frame.minY() + 10), 0.4);
    env_.fastForwardUntilNoTasksRemain(60);
    EXPECT_FALSE(footer->isLoading());
    EXPECT_EQ(footer->state(), LoadMoreTableFooterView::kNoMoreData);
    EXPECT_TRUE(footer->isHidden());
    EXPECT_EQ(table().contentInset().bottom, 0) << "no room made for loading";
  }
}

TEST_F(MyNearByTest, FiveOneRowSectionsAndRender) {
  open("1001");
  EXPECT_EQ(screen_->tabrinNavigationItem()->title(), "身边");
  // The order is that of the sections: entry s is the title of section s, and the loop below
  // relies on it.
  const std::vector<std::string> titles = {"同校的人", "附近的人", "有共同好友的人", "邀请新浪微博、腾讯微博、人人好友",
                                           "邀请加入"};
  EXPECT_EQ(screen_->itemArray(), titles);
  const gfx::Rect area = screen_->contentView()->contentArea();
  // The table is the content area less 12 points on each side and 10 at the top, reaching down to
  // the area's lower edge. An area 320 wide gives a table 296 wide.
  EXPECT_EQ(table().frame(), gfx::Rect(area.minX() + 12, area.minY() + 10, area.width() - 24, area.height() - 10));
  EXPECT_TRUE(table().clipsToBounds());
  EXPECT_EQ(table().separatorStyle(), ui::TableViewCellSeparatorStyle::None);
  EXPECT_EQ(ViewAdditions::bgViewColor(table()), gfx::Color::clear());
  ASSERT_EQ(table().numberOfSections(), 5u);
  // One entry per section, in section order. The colours differ from icon to icon, so a swapped
  // picture fails the ink probe too.
  struct Row {
    const char* image;
    int r, g, b;  // the icon's colour
  } rows[] = {{"friendrecom_schoolmates", 0x3a, 0x7b, 0xd5},
              {"friendrecom_nearby", 0x3c, 0xb9, 0x5a},
              {"friendrecom_common_friends", 0x8e, 0x44, 0xad},
              {"friendrecom_thirdparty", 0xe8, 0x50, 0x3a},
              {"friendrecom_recommend_add", 0x48, 0xc9, 0xb0}};
  // Drawn once, before the loop, which only reads the finished picture.
  auto image = controls_test::renderScreen("my-near-by");
  ASSERT_TRUE(image);
  for (std::size_t s = 0; s < 5; ++s) {
    SCOPED_TRACE(titles[s]);
    EXPECT_EQ(table().numberOfRowsInSection(s), 1u);
    EXPECT_DOUBLE_EQ(screen_->heightForHeaderInSection(table(), s), 8);
    auto header = screen_->viewForHeaderInSection(table(), s);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->backgroundColor(), gfx::Color::clear());
    const gfx::Rect rowRect = table().rectForRowAtIndexPath({s, 0});
    EXPECT_DOUBLE_EQ(rowRect.height(), 40);
    // Header and row together take 8 + 40 = 48 points, so the row of section 2 starts at 8 + 2 *
    // 48 = 104.
    EXPECT_DOUBLE_EQ(rowRect.minY(), 8 + s * 48.0) << "each row under its own 8-point header";
    auto cell = std::dynamic_pointer_cast<FriendRecommendActionCell>(table().cellForRowAtIndexPath({s, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), titles[s]);
    EXPECT_EQ(cell->imageView()->image(), gfx::Image::named(rows[s].image));
    const gfx::Rect icon = cell->imageView()->convertRectToView(cell->imageView()->bounds(), nullptr);
    EXPECT_TRUE(controls_test::hasInk(*image, icon, rows[s].r, rows[s].g, rows[s].b, 30))
        << probe(*image, icon.midX(), icon.midY());
    const gfx::Rect title = cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, title, 85, 85, 85, 40)) << "the title";
  }
  // A section past the last has no rows, so asking for one is harmless even though itemArray has
  // no entry for it.
  EXPECT_EQ(screen_->numberOfRowsInSection(table(), 5), 0u);
}

}  // namespace
}  // namespace my_near_by_test
