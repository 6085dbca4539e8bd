// A school's activity page: what it asks for at opening and on a pull, the counts of the store's
// type rows in the labels (the pull ending with that read), the panel and bar placed by the
// major activities and the own school, the type and major-activity taps, the results it answers
// without claiming them, a PNG with pixel probes, and, against the demo server, the counts and
// major activities the login's requests stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActiveMainPageController.h"
#include "UI/Activity/Views/ActivityTypeListView.h"
#include "UI/CampusSpace/Controllers/SwitchCampusController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_school_page_test {
namespace {

using base::Value;
using controls_test::hasInk;

// Records what the page sends and answers the synchronous read of the major activities.
class SchoolPageBus : public controls_test::RecordingBus {
 public:
  // The message is recorded before it is answered, so tests can check both what was sent and how
  // often. Just the read of the major activities gets a real answer here. A counts read returns an
  // empty Value, which means a test has to deliver the rows itself through the page's
  // handleMessage.
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, hook);
    return type == kTaskMsgReadAllMajorActivities ? majors : Value();
  }
  // The page reads this while it opens, so it has to be filled before the page is shown. Changing
  // it later does not alter a page that is already open.
  Value majors = Value::array();
};

// Builds one major activity in the form the store would return. The server-keyed dictionary fills
// a DMActivity, and converToDBDic then turns that into the stored keys. For id "81006" the name is
// "重大活动81006" and the group id "981006".
Value majorRow(const std::string& id, const std::string& pageLogo, const std::string& attribute,
               const Value& otherInfo = Value::dictionary()) {
  auto activity = base::make<DMActivity>();
  activity->convertFromServerDictionary(Value::dictionary({{"id", Value(id)},
                                                           {"name", Value("重大活动" + id)},
                                                           {"group_id", Value("9" + id)},
                                                           {"school_group_id", "1001"},
                                                           {"type", "6"},
                                                           {"attribute", Value(attribute)},
                                                           {"page_logo", Value(pageLogo)},
                                                           {"otherInfo", otherInfo}}));
  return activity->converToDBDic();
}

// Turns a list of counts into the store's type rows, with the position as the type id: {"7", "8"}
// gives type 0 with 7 and type 1 with 8. The number of rows is free, so a test can send fewer or
// more than the bar's six labels.
Value typeRows(const std::vector<std::string>& counts) {
  Value rows = Value::array();
  for (std::size_t i = 0; i < counts.size(); ++i)
    rows.append(Value::dictionary({{"_activity_type_id", Value(std::to_string(i))},
                                   {"_activity_type_count", Value(counts[i])},
                                   {"_activity_type_school_group_id", "1001"}}));
  return rows;
}

class ActivitySchoolPageTest : public framework_test::FrameworkTest {
 protected:
  // The order matters: the session singleton is dropped first and then given its account and
  // student, and the bus is in place before a page opens, because opening already sends messages.
  void SetUp() override {
    FrameworkTest::SetUp();
    StandInScreen::registerStandIns();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // This makes 1001 the user's own school. The tests use 81101 as another school, and whether
    // the create button exists depends on that difference.
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}, {"school_group_id", "1001"}}));
    Global::registerMessageHandle(bus_);
    // The toast is a shared instance, so its label could still hold the text of an earlier test
    // and satisfy or spoil a comparison here.
    TabrinToast::instance()->msgLabel().setText("");
  }
  // The fixture's own hold on the page ends before the base class takes down what its SetUp built.
  void TearDown() override {
    page_.reset();
    FrameworkTest::TearDown();
  }
  // Opens a fresh page for the group with the given number of major activities. The bus's rows are
  // replaced, not added to, so calls in a loop do not pile up. With majors = 3 the ids are 81100,
  // 81101 and 81102, all without a logo or a named screen.
  std::shared_ptr<ActiveMainPageController> open(const std::string& groupId = "1001", std::size_t majors = 0) {
    bus_->majors = Value::array();
    for (std::size_t i = 0; i < majors; ++i) bus_->majors.append(majorRow(std::to_string(81100 + i), "", "0"));
    // The page is created through its registered class name, so this also needs the class to be
    // found by that name. The cast gives null if the result is another type.
    page_ = std::dynamic_pointer_cast<ActiveMainPageController>(
        base::Class::named("ActiveMainPageController")->createInstance());
    // The school has to be set before the page is shown, since the requests made at opening depend
    // on the group id.
    page_->initWithJS(Value::dictionary({{"schoolName", "演示大学"}, {"groupID", Value(groupId)}}));
    show(page_);
    return page_;
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& l : page_->activityTypeListView()->countLbArr()) out.push_back(l->text());
    return out;
  }
  std::string topName() const {
    auto top = nav_ ? nav_->topViewController() : nullptr;
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
  void backToPage() {
    nav_->popToViewController(page_, false);
    settle();
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<SchoolPageBus> bus_ = base::make<SchoolPageBus>();
  std::shared_ptr<ActiveMainPageController> page_;
};

TEST_F(ActivitySchoolPageTest, OpeningReadsTheStoredCountsOnlyForARealSchoolAndDownloadsNothing) {
  // An empty group and "0" both count as no school, so no counts are read for them. 81101 is not
  // the user's own school, yet its counts are read like those of 1001.
  struct Case {
    const char* group;
    bool asks;
  } cases[] = {{"1001", true}, {"81101", true}, {"", false}, {"0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // The bus serves all four cases, so the messages of the previous case must go before the exact
    // numbers below can hold.
    bus_->sent.clear();
    open(c.group);
    EXPECT_EQ(bus_->of(kTaskMsgReadAllMajorActivities).size(), 1u);
    const auto reads = bus_->of(kTaskMsgReadActivityKindCounts);
    const auto downloads = bus_->of(kTaskMsgActivityTypeList);
    ASSERT_EQ(reads.size(), c.asks ? 1u : 0u);
    EXPECT_TRUE(downloads.empty()) << "the switcher that opens the page downloads the counts";
    if (c.asks) {
      EXPECT_EQ(reads[0].stringValue(), c.group);
    }
    EXPECT_EQ(labels(), std::vector<std::string>(6, "现有活动 0"));
  }
}

TEST_F(ActivitySchoolPageTest, TheRowsCountsFillTheLabelsAndEndThePull) {
  struct Case {
    const char* what;
    Value rows;
    std::vector<std::string> labels;
  } cases[] = {
      {"six rows", typeRows({"3", "1", "0", "12", "2", "5"}),
       {"现有活动 3", "现有活动 1", "现有活动 0", "现有活动 12", "现有活动 2", "现有活动 5"}},
      {"fewer rows fill the first labels", typeRows({"7", "8"}),
       {"现有活动 7", "现有活动 8", "现有活动 0", "现有活动 0", "现有活动 0", "现有活动 0"}},
      {"more rows fill six", typeRows({"1", "2", "3", "4", "5", "6", "7"}),
       {"现有活动 1", "现有活动 2", "现有活动 3", "现有活动 4", "现有活动 5", "现有活动 6"}},
      {"an empty read keeps them", Value::array(), std::vector<std::string>(6, "现有活动 0")},
      {"a read without rows keeps them", Value(), std::vector<std::string>(6, "现有活动 0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = open();
    page->egoRefreshTableHeaderDidTriggerRefresh(*page->refreshHeaderView());
    EXPECT_TRUE(page->isReloading());
    // One read comes from opening the page and one from the pull. The number holds because the
    // record is emptied at the end of each case.
    EXPECT_EQ(bus_->of(kTaskMsgReadActivityKindCounts).size(), 2u) << "the pull reads again";
    // The download's answer does not end the pull.
    EXPECT_FALSE(page->handleMessage(kTaskMsgActivityTypeList, 0, Value::dictionary()));
    // Pending work is run before looking again, so a pull that was ended with a delay by the
    // download's answer would be noticed too.
    settle();
    EXPECT_TRUE(page->isReloading());
    // The page uses the rows and still returns false, leaving the message open to other receivers.
    // An empty array or a Value without rows ends the pull as well, though it changes no label.
    EXPECT_FALSE(page->handleMessage(kTaskMsgReadActivityKindCounts, 0, c.rows));
    settle();
    EXPECT_FALSE(page->isReloading());
    // Labels are filled from the front. Rows {"7", "8"} change the first two and leave four at 0,
    // while the seventh of seven rows has no label and is dropped.
    EXPECT_EQ(labels(), c.labels);
    bus_->sent.clear();
  }
}

TEST_F(ActivitySchoolPageTest, ResultsItAnswersWithoutClaimingThem) {
  struct Case {
    const char* what;
    int type;
    int result;
    // Tells whether the message should make the page read the stored counts again. The three saves
    // and deletions do; the download's own answer does not, whether it failed or succeeded.
    bool reads;
    const char* toast;
  } cases[] = {
      {"a failed download", kTaskMsgActivityTypeList, 1, false, "数据请求失败"},
      {"a download", kTaskMsgActivityTypeList, 0, false, ""},
      {"the counts saved", kTaskMsgSaveActivitySummary, 0, true, ""},
      {"an activity saved", kTaskMsgActivityStored, 0, true, ""},
      {"an activity deleted", kTaskMsgActivityDeleted, 0, true, ""},
  };
  // One page goes through all the cases, so the record and the toast are cleared before each
  // message. Otherwise the opening's own read would be counted in the first case.
  auto page = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bus_->sent.clear();
    TabrinToast::instance()->msgLabel().setText("");
    EXPECT_FALSE(page->handleMessage(c.type, c.result, Value::dictionary()));
    settle();
    const auto reads = bus_->of(kTaskMsgReadActivityKindCounts);
    ASSERT_EQ(reads.size(), c.reads ? 1u : 0u);
    if (c.reads) {
      EXPECT_EQ(reads[0].stringValue(), "1001");
    }
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_TRUE(bus_->of(kTaskMsgActivityTypeList).empty()) << "saves do not ask the server again";
  }
}

TEST_F(ActivitySchoolPageTest, ThePanelAndTheBarFollowTheMajorActivitiesAndTheOwnSchool) {
  struct Case {
    const char* group;
    std::size_t majors;
    // Each major activity adds 110 to the panel: 360 with none, and 360 + 3 * 110 = 690 with
    // three. The school makes no difference to the height.
    double panelHeight;
    bool createButton;
  } cases[] = {{"1001", 0, 360, true}, {"1001", 3, 690, true}, {"81101", 0, 360, false}, {"81101", 3, 690, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " with " + std::to_string(c.majors));
    auto page = open(c.group, c.majors);
    auto panel = page->contentView();
    EXPECT_EQ(panel->frame().height(), c.panelHeight);
    EXPECT_EQ(page->majorButtons().size(), c.majors);
    EXPECT_EQ(page->createButton() != nullptr, c.createButton);
    const gfx::Rect area = panel->contentArea();
    // The bar's top is cut to a whole number before the fixed gaps are added. The create button
    // pushes the bar down by 34, and without it the bar moves up into that space.
    EXPECT_EQ(page->activityTypeListView()->frame().minY(),
              static_cast<int>(area.origin.y + 5) + 20 + (c.createButton ? 34 : 0));
    for (std::size_t i = 0; i < page->majorButtons().size(); ++i) {
      // The tag carries the button's index in the list, counted from 3800, and the tap handler
      // finds its activity by it. Tags therefore have to stay in step with the order of the
      // activities.
      EXPECT_EQ(page->majorButtons()[i]->tag(), 3800 + static_cast<int>(i));
      // The first button starts 10 + 50 + 6 = 66 below the bar and the next ones follow at steps
      // of 110, so the third starts at 66 + 220 = 286 below it.
      EXPECT_EQ(page->majorButtons()[i]->frame().minY(), page->activityTypeListView()->frame().maxY() + 10 + 50 + 6 + 110.0 * i);
    }
    // The form opens only from the own school's page.
    page->createActivity();
    settle();
    EXPECT_EQ(topName(), c.createButton ? "CreateActivityControllerNew" : "ActiveMainPageController");
    backToPage();
  }
}

TEST_F(ActivitySchoolPageTest, TypeTapsOpenTheListOfTheirTypeOrSayNotOpenYet) {
  struct Case {
    int index;
    const char* type;  // nullptr: the toast
  } cases[] = {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, nullptr}, {5, nullptr}};
  auto page = open();
  ui::TouchDriver finger(window_);
  for (const auto& c : cases) {
    // The picture, then a finger on the count under it, which does what the picture does.
    for (const bool onCount : {false, true}) {
      SCOPED_TRACE(std::to_string(c.index) + (onCount ? " count" : " picture"));
      TabrinToast::instance()->msgLabel().setText("");
      // List requests pile up on the bus over the whole loop, so the test compares with the number
      // before the tap instead of expecting exactly one.
      const auto before = bus_->of(kTaskMsgActivityListFirst).size();
      if (onCount)
        ASSERT_TRUE(finger.tap(*page->activityTypeListView()->countLbArr()[c.index]));
      else
        page->activityTypeListView()->typeButtons()[c.index]->sendActionsForControlEvents(
            ui::kControlEventTouchUpInside);
      settle();
      // Types 4 and 5 push nothing, so the page is still on top and there is no list request to
      // check or screen to go back from.
      if (!c.type) {
        EXPECT_EQ(toastText(), "暂未开放");
        EXPECT_EQ(topName(), "ActiveMainPageController");
        continue;
      }
      ASSERT_EQ(topName(), "ActiveListController");
      const auto lists = bus_->of(kTaskMsgActivityListFirst);
      ASSERT_EQ(lists.size(), before + 1);
      // The type goes into the path after the school: tapping index 2 asks for
      // /campus/activity/1001/2 with the first page of 30.
      EXPECT_EQ(lists.back().stringValue(),
                ApiURL::user(std::string("/campus/activity/1001/") + c.type + "?after=1&limit=30"));
      backToPage();
    }
  }
}

TEST_F(ActivitySchoolPageTest, AMajorActivityOpensTheScreenItNamesItsWebPageOrItsHub) {
  struct Case {
    const char* what;
    // The lengths sit on both sides of the limit for loading: "/a1.jpg" has exactly seven
    // characters and loads, "/abcde" has six and does not.
    std::string pageLogo;
    const char* attribute;
    // Entry "16" names the screen to open and is looked at before the attribute. An empty name
    // counts as none, so the attribute decides. A name that matches no screen opens nothing at all
    // and does not fall back to the web page or hub.
    Value otherInfo;
    const char* opens;
    bool downloads;
  } cases[] = {
      {"a named screen wins over the web page", "/files/activity/81006.jpg", "1",
       Value::dictionary({{"16", "ActiveListController"}}), "ActiveListController", true},
      {"a web page", "/a1.jpg", "1", Value::dictionary(), "MajorActivityDetailController", true},
      {"the hub", "/a1.jpg", "93", Value::dictionary(), "ActiveDetailNewController", true},
      {"a name that is no screen", "/abcde", "1", Value::dictionary({{"16", "NoSuchController"}}),
       "ActiveMainPageController", false},
      {"an empty name", "", "0", Value::dictionary({{"16", ""}}), "ActiveDetailNewController", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The page is built by hand in this test because open() would replace these rows with its own
    // plain ones.
    bus_->majors = Value::array({majorRow("81006", c.pageLogo, c.attribute, c.otherInfo)});
    page_ = std::dynamic_pointer_cast<ActiveMainPageController>(
        base::Class::named("ActiveMainPageController")->createInstance());
    page_->initWithJS(Value::dictionary({{"schoolName", "演示大学"}, {"groupID", "1001"}}));
    show(page_);
    ASSERT_EQ(page_->majorButtons().size(), 1u);
    const auto& button = page_->majorButtons()[0];
    // Seven characters or more load the picture over the placeholder; fewer show the placeholder
    // as the background and load nothing.
    const auto placeholder = gfx::Image::named(ActiveMainPageController::kMajorPlaceholder);
    EXPECT_EQ(button->imageForState(ui::kControlStateNormal) == placeholder, c.downloads);
    EXPECT_EQ(button->backgroundImageForState(ui::kControlStateNormal) == placeholder, !c.downloads);
    button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    EXPECT_EQ(topName(), c.opens);
    if (std::string(c.opens) == "MajorActivityDetailController") {
      EXPECT_EQ(nav_->topViewController()->title(), "重大活动81006");
    }
  }
  // A tag outside the list opens nothing.
  backToPage();
  // With one activity in the list the valid tag is 3800. 3799 would give index -1 and 3801 index
  // 1, just past the end, so both ends of the range check are tried.
  for (int tag : {3799, 3801}) {
    ui::Button stray;
    stray.setTag(tag);
    page_->actionToMajorActivity(stray);
    settle();
    EXPECT_EQ(topName(), "ActiveMainPageController");
  }
}

TEST_F(ActivitySchoolPageTest, TheSwitcherItemOpensTheActivitiesSwitcher) {
  auto page = open();
  auto item = base::make<TabrinBarActionItem>();
  // Here the page returns true and so claims the tap, unlike the messages above, which it answers
  // with false.
  EXPECT_TRUE(page->handleTabrinBarActionNormalItem(*item));
  settle();
  EXPECT_EQ(topName(), "SwitchCampusController");
}

TEST_F(ActivitySchoolPageTest, ThePageAsSeen) {
  auto page = open("1001", 2);
  page->handleMessage(kTaskMsgReadActivityKindCounts, 0, typeRows({"33", "1", "0", "1", "0", "0"}));
  settle();
  auto image = controls_test::renderScreen("activity-school-page");
  ASSERT_TRUE(image);
  // The picture shows the whole screen, so a view's bounds must be converted from its own
  // coordinates to the window's before its pixels are looked up.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  EXPECT_TRUE(hasInk(*image, onScreen(*page->createButton()->titleLabel()), 255, 255, 255, 40)) << "the create title";
  EXPECT_TRUE(hasInk(*image, onScreen(*page->createButton()), 0x21, 0xb7, 0xcc, 40)) << "the create button's cyan";
  const auto& bar = page->activityTypeListView();
  EXPECT_TRUE(hasInk(*image, onScreen(*bar->typeButtons()[0]), 0x3f, 0xa3, 0x4d, 30)) << "the sport picture";
  EXPECT_TRUE(hasInk(*image, onScreen(*bar->typeButtons()[5]), 0x22, 0xa5, 0xa0, 30)) << "the chat picture";
  EXPECT_TRUE(hasInk(*image, onScreen(*bar->countLbArr()[0]), 85, 85, 85, 40)) << "a count's dark grey";
  const gfx::Rect major = onScreen(*page->majorButtons()[0]);
  // Either colour is enough for the button to count as drawn.
  EXPECT_TRUE(hasInk(*image, major, 57, 57, 57, 6) || hasInk(*image, major, 0x6b, 0x8e, 0xb5, 60))
      << "the first major activity's button";
}

// ---- against the demo server ------------------------------------------------------------

class ActivitySchoolPageRoadTest : public apptest::DemoAppTest {};

TEST_F(ActivitySchoolPageRoadTest, TheOwnSchoolsPageShowsItsCountsAndTheMajorActivities) {
  logIn("20001");
  std::shared_ptr<HomePageViewController> home;
  // The home screen appears some time after the login, so it is looked up repeatedly. The lambda
  // stores what it finds, and the code below goes on with that pointer.
  ASSERT_TRUE(waitFor([&] {
    home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    return home != nullptr;
  }));
  // The login's important activities are stored before the page reads them.
  ASSERT_TRUE(waitFor([&] { return Global::sendMessageSync(kTaskMsgReadAllMajorActivities, Value()).count() >= 5; }));
  // The activities switcher opens the page and downloads the school's counts.
  auto nav = home->navigationController();
  auto switcher = base::make<SwitchCampusController>();
  switcher->initWithJS(Value::dictionary({{"schoolField", 1}}));
  nav->pushViewController(switcher, false);
  auto college = base::make<DMCollege>();
  college->name = "演示大学";
  college->group_id = "1001";
  switcher->switchToColloge(college);
  std::shared_ptr<ActiveMainPageController> page;
  // Until the switcher has opened the page another controller is on top and the cast gives null,
  // so the wait ends once the page itself is there.
  ASSERT_TRUE(waitFor([&] {
    page = std::dynamic_pointer_cast<ActiveMainPageController>(nav->topViewController());
    return page != nullptr;
  }));
  std::vector<std::string> ids;
  for (const auto& a : page->majorActivity()) ids.push_back(a->activityId.description());
  // Each id is looked for on its own, so further major activities in the demo data or another
  // order would not break the test.
  for (const char* id : {"81003", "81004", "81005", "81006", "81010"})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_EQ(page->majorButtons().size(), page->majorActivity().size());
  // Running, enabled activities of 演示大学 by type: sport 2 + 31 of the sports week, music 1, club 1.
  const std::vector<std::string> expected = {"现有活动 33", "现有活动 1", "现有活动 0",
                                             "现有活动 1",  "现有活动 0", "现有活动 0"};
  // Reads the labels afresh at each call, which the wait below needs because the counts arrive
  // after the page has opened.
  auto shown = [&] {
    std::vector<std::string> out;
    for (const auto& l : page->activityTypeListView()->countLbArr()) out.push_back(l->text());
    return out;
  };
  ASSERT_TRUE(waitFor([&] { return shown() == expected; })) << shown()[0];
  // A pull reads the stored counts again and ends with that read.
  page->egoRefreshTableHeaderDidTriggerRefresh(*page->refreshHeaderView());
  ASSERT_TRUE(waitFor([&] { return !page->isReloading(); }));
  // Nothing was saved between the two reads, so the pull must bring back the same counts and not
  // add to them or reset them to 0.
  EXPECT_EQ(shown(), expected);
}

}  // namespace
}  // namespace activity_school_page_test
