// The timetable screen on a bus that records what it sends and answers the stored-course reads:
// the teaching week from the calendar (mock clock) and the viewer's stored pair, clamped on
// screen, carried over the year's turn; the chooser's choice; the own and another user's bar,
// menu and grid taps; copying another user's timetable (a refused copy, a second copy, an empty
// one); the first page's toasts; the friend list opening a friend's timetable. PNGs of the week,
// the open menu and the week chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/ClassList/Controllers/AddCourseViewController.h"
#include "UI/ClassList/Controllers/ClassListContainerController.h"
#include "UI/ClassList/Controllers/CoursePhotoBrowser.h"
#include "UI/ClassList/Controllers/SelectFirendViewController.h"
#include "UI/ClassList/Views/ChooseWeeksAlert.h"
#include "UI/ClassList/Views/WeekChooseView.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/ClassList/Views/CourseButton.h"
#include "UI/ClassList/Views/DropDownMenu.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/FindFriend/Controllers/SearchFriendController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace timetable_test {
namespace {

using base::Value;
using Screen = ClassListContainerController;

constexpr const char* kMe = "20001";
constexpr const char* kFriend = "20002";

// Builds a row under the store's column names. The weeks text must start and end with a comma, as
// in ",1,3,5,7,", because a week is looked up as ",N,": the commas keep week 1 from matching
// inside 11 or 21.
Value course(const std::string& id, const std::string& owner, int weekDay, int from, int to, const std::string& weeks) {
  return Value::dictionary({{"_course_id", id},
                            {"_course_user_id", owner},
                            {"_course_course_name", "课程" + id},
                            {"_course_teacher", "王老师"},
                            {"_course_addr", "教三201"},
                            {"_course_weekday", weekDay},
                            {"_course_start_classes", from},
                            {"_course_end_classes", to},
                            {"_course_week_count", weeks}});
}

// Records what is sent and answers the synchronous reads from its rows as the store would:
// 800005 an owner's rows, 800016 the rows of an owner whose week list holds ",N,".
class CourseBus : public controls_test::RecordingBus {
 public:
  // The call is recorded before it is answered, so reads show up in the sent list along with other
  // messages. Types without an answer here return an empty Value. A copy, for one, gets no result
  // from this method, so the copy test hands the results to the screen itself through
  // handleMessage.
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, hook);
    Value out = Value::array();
    if (type == kTaskMsgCourseReadAll || type == kTaskMsgCourseReadWeek) {
      // The two reads carry the owner differently: the full read's argument is the owner's id
      // itself, while the week read's is a dictionary with the owner and the week.
      const std::string owner = type == kTaskMsgCourseReadAll ? arg.stringValue() : arg["search_userID_key"].stringValue();
      const std::string week = "," + arg["search_currentWeek_key"].stringValue() + ",";
      for (const Value& row : rows) {
        if (row["_course_user_id"].stringValue() != owner) continue;
        if (type == kTaskMsgCourseReadWeek && row["_course_week_count"].stringValue().find(week) == std::string::npos)
          continue;
        out.append(row);
      }
      return out;
    }
    if (type == kTaskMsgReadFriends) return friends;
    return Value();
  }
  std::vector<Value> rows;
  Value friends = Value::array();
};

// The instant at noon of the first day of a calendar week.
double dayInWeek(int year, int week) {
  base::Calendar calendar;
  // The day runs past 31 with the month left at January, so the calendar has to carry it into
  // later months: day 32 is 1 February. The range goes beyond the year's end, and the year check
  // below turns down days of the next year that share a week number. Noon keeps the date clear of
  // shifts of an hour around midnight.
  for (int day = 1; day <= 400; ++day) {
    base::DateComponents c;
    c.year = year;
    c.month = 1;
    c.day = day;
    c.hour = 12;
    const double t = *calendar.dateFromComponents(c);
    if (calendar.components(t).weekOfYear == week && calendar.components(t).year == year) return t;
  }
  ADD_FAILURE() << "no week " << week << " in " << year;
  return 0;
}

// The editor on top of the navigation, or null.
std::shared_ptr<AddCourseViewController> editorOn(const ui::NavigationController& nav) {
  return std::dynamic_pointer_cast<AddCourseViewController>(nav.topViewController());
}

class TimetableTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session object outlives a single test, so it is released first; otherwise the account
    // and the stored week pair of an earlier test could still be there. The account is set before
    // storePair, which saves the pair for the current user.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The toast is one shared object that keeps its last text. Clearing it lets an empty text mean
    // that nothing was toasted.
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    // Calendar week 40 with the stored pair 5 and 40 puts the viewer in teaching week 5 unless a
    // test changes either.
    setCalendarWeek(2014, 40);
    storePair("5", "40");
    // The order counts: the copy test takes the friend's three rows to be at indices 3 to 5. In
    // week 5 the viewer has c1 and c2 and the friend has f1; week 6 leaves the viewer c2, and week
    // 7 gives c1 and c3.
    bus_->rows = {course("c1", kMe, 2, 0, 1, ",1,3,5,7,"), course("c2", kMe, 4, 2, 3, ",5,6,"),
                  course("c3", kMe, 6, 4, 5, ",7,"), course("f1", kFriend, 3, 0, 1, ",5,"),
                  course("f2", kFriend, 5, 2, 4, ",1,2,"), course("f3", kFriend, 2, 6, 7, ",9,")};
  }
  void TearDown() override {
    screen_.reset();
    FrameworkTest::TearDown();
  }

  void setCalendarWeek(int year, int week) { base::Clock::setVirtualWallTime(dayInWeek(year, week)); }
  // A missing half is stored as an empty Value, which is how the tests stand for a user who has
  // not set a week yet.
  static void storePair(std::optional<std::string> week, std::optional<std::string> num) {
    auto session = CampusSingleton::sharedInstance();
    session->saveCurrentUserData(week ? Value(*week) : Value(), Screen::kCurrentWeekKey);
    session->saveCurrentUserData(num ? Value(*num) : Value(), Screen::kCurrentWeekNumKey);
  }
  static std::string stored(const char* key) {
    return CampusSingleton::sharedInstance()->currentUserDataForKey(key).stringValue();
  }

  std::shared_ptr<Screen> open(const std::string& owner = "") {
    screen_ = base::make<Screen>();
    // The owner has to be set before show brings the screen up, since the first reads already go
    // out for that owner. An empty owner skips the call and leaves the viewer's own timetable.
    if (!owner.empty()) screen_->initWithJS(Value::dictionary({{"user_id", owner}}));
    show(screen_);
    return screen_;
  }
  // The week asked for by the last week read.
  std::string lastWeekAsked() const {
    const auto reads = bus_->of(kTaskMsgCourseReadWeek);
    // With no read on record the answer is an empty string, which matches no week, so a check
    // fails cleanly instead of taking the back of an empty list.
    return reads.empty() ? std::string() : reads.back()["search_currentWeek_key"].stringValue();
  }
  std::vector<std::string> idsShown() const {
    std::vector<std::string> ids;
    const Value& rows = screen_->courseArray();
    for (std::size_t i = 0; i < rows.count(); ++i) ids.push_back(rows[i]["_course_id"].stringValue());
    return ids;
  }
  std::shared_ptr<DropDownMenu> openMenu() {
    screen_->actionDropDown();
    settle();
    return screen_->dropMenu();
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }
  std::vector<std::string> rightTitles() const {
    std::vector<std::string> titles;
    for (const auto& item : screen_->tabrinNavigationItem()->rightBarItems())
      titles.push_back(item->title().empty() ? "(picture)" : item->title());
    return titles;
  }

  std::shared_ptr<CourseBus> bus_ = base::make<CourseBus>();
  std::shared_ptr<Screen> screen_;
};

// ---- the teaching week ----------------------------------------------------------------------

TEST_F(TimetableTest, TheWeekShownFollowsTheCalendarFromTheStoredPairClampedWhileThePairStays) {
  // The expected week is the stored week plus the calendar weeks gone by since the stored number:
  // 5 + (42 - 40) = 7. It is then held between 1 and 25, so 30 is shown as 25 while the pair stays
  // 30 and 40. Across a year the weeks left and those begun are added, 3 + 2 + 2 = 7, and here the
  // pair is rewritten to 7 and 2; 22 + 2 + 2 = 26 is capped before it is stored. First use stores
  // week 1 with the present calendar week.
  struct Case {
    const char* name;
    std::optional<std::string> week, num;  // stored before opening
    int year, calendarWeek;                // the date
    const char* asked;                     // the week read, the menu and the chooser
    const char* storedWeek;                // the pair afterwards
    const char* storedNum;
    std::vector<std::string> shown;
  } cases[] = {
      {"set in week 40", "5", "40", 2014, 40, "5", "5", "40", {"c1", "c2"}},
      {"two weeks later", "5", "40", 2014, 42, "7", "5", "40", {"c1", "c3"}},
      {"first use", std::nullopt, std::nullopt, 2014, 40, "1", "1", "40", {"c1"}},
      {"beyond the last week", "30", "40", 2014, 40, "25", "30", "40", {}},
      {"below the first week", "-3", "40", 2014, 40, "1", "-3", "40", {"c1"}},
      // 2014 has 52 weeks (its 31 December lies in week 1 of 2015): 2 left, then 2 of 2015.
      {"the year's turn", "3", "50", 2015, 2, "7", "7", "2", {"c1", "c3"}},
      {"the year's turn, capped", "22", "50", 2015, 2, "25", "25", "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storePair(c.week, c.num);
    setCalendarWeek(c.year, c.calendarWeek);
    // Cleared for each case, so that the last week read found below belongs to this case's screen.
    bus_->sent.clear();
    auto screen = open();
    EXPECT_EQ(lastWeekAsked(), c.asked);
    EXPECT_EQ(bus_->of(kTaskMsgCourseReadWeek).back()["search_userID_key"].stringValue(), kMe);
    EXPECT_EQ(idsShown(), c.shown);
    EXPECT_EQ(stored(Screen::kCurrentWeekKey), c.storedWeek);
    EXPECT_EQ(stored(Screen::kCurrentWeekNumKey), c.storedNum);
    auto menu = openMenu();
    ASSERT_EQ(menu->items().size(), 3u);
    EXPECT_EQ(menu->items()[2]->titleForState(ui::kControlStateNormal), std::string("第") + c.asked + "周");
    menu->items()[2]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    ASSERT_TRUE(screen->weekChooser());
    EXPECT_TRUE(screen->weekChooser()->isSingleTap());
    EXPECT_EQ(screen->weekChooser()->currentWeek(), c.asked);
    screen->weekChooser()->dismissView();
    settle();
  }
}

TEST_F(TimetableTest, TheChoosersWeekIsStoredWithThisCalendarWeekAndShown) {
  setCalendarWeek(2014, 42);
  auto screen = open();
  // The pair from SetUp says week 5 in calendar week 40 and the date is now in week 42, so the
  // screen starts at 7 and choosing 6 is a real change.
  ASSERT_EQ(lastWeekAsked(), "7");
  auto menu = openMenu();
  menu->items()[2]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  auto chooser = screen->weekChooser();
  ASSERT_TRUE(chooser);
  // The week grid's cells are 55 x 30 points: week 6 opens the second row.
  driver_->tap(chooser->weeksChooseView()->convertPointToView(gfx::Point(28, 45), nullptr));
  settle();
  ASSERT_TRUE(chooser->confirmWeeksButton());
  ASSERT_TRUE(driver_->tap(*chooser->confirmWeeksButton()));
  settle();
  // Both halves change together. Had the old number 40 stayed beside the new 6, the next opening
  // in calendar week 42 would show 6 + 2 = 8.
  EXPECT_EQ(stored(Screen::kCurrentWeekKey), "6");
  EXPECT_EQ(stored(Screen::kCurrentWeekNumKey), "42");
  EXPECT_EQ(lastWeekAsked(), "6");
  EXPECT_EQ(idsShown(), std::vector<std::string>{"c2"});
}

// ---- the own and another user's timetable ---------------------------------------------------

TEST_F(TimetableTest, TheOwnTimetableHasTheMenuAndOpensTheEditorFromTheGridAndItsTiles) {
  auto screen = open();
  const auto firsts = bus_->of(kTaskMsgCourseListFirst);
  ASSERT_EQ(firsts.size(), 1u);
  EXPECT_EQ(firsts[0].stringValue(), ApiURL::user("/campus/course/20001?after=1&limit=20"));
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "课程表     ");
  EXPECT_EQ(rightTitles(), (std::vector<std::string>{"(picture)", "课程照"}));
  ASSERT_TRUE(screen->dropDownBtn());
  EXPECT_EQ(screen->dropDownBtn()->superview(), screen->tabrinNavigationBar().get());
  EXPECT_TRUE(screen->view()->ignoreGlobalPanGesture());

  screen->dropDownBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(screen->dropMenu());
  EXPECT_TRUE(screen->dropMenu()->superview()) << "the bar's button opens the menu";
  screen->dropMenu()->hide();

  // The handler for a tap on the empty grid is called directly. An editor with nothing in
  // courseDic stands for a new course; the tap on a tile further down opens the same kind of
  // editor with that tile's row in it.
  screen->gesturePushController();
  settle();
  ASSERT_TRUE(editorOn(*nav_));
  EXPECT_FALSE(editorOn(*nav_)->courseDic().isPresent()) << "a new course";
  nav_->popViewControllerAnimated(false);
  settle();

  // A tap on this week's first tile.
  ASSERT_FALSE(screen->listView()->courseButtons().empty());
  ASSERT_TRUE(driver_->tap(*screen->listView()->courseButtons()[0]));
  settle();
  ASSERT_TRUE(editorOn(*nav_));
  EXPECT_EQ(editorOn(*nav_)->courseDic()["_course_id"].stringValue(), "c1");
}

TEST_F(TimetableTest, TheMenuOpensTheFriendListAndTheSearchInTheirCourseMode) {
  open();
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    // A new menu is opened in each round, because a choice closes it. The screen that the choice
    // opened is popped at the end, so the next round begins on the timetable again.
    auto menu = openMenu();
    ASSERT_EQ(menu->items().size(), 3u);
    EXPECT_EQ(menu->items()[0]->titleForState(ui::kControlStateNormal), "好友");
    EXPECT_EQ(menu->items()[1]->titleForState(ui::kControlStateNormal), "找TA");
    menu->items()[index]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    EXPECT_FALSE(menu->superview()) << "a choice closes the menu";
    auto top = nav_->topViewController();
    if (index == 0) {
      auto friends = std::dynamic_pointer_cast<SelectFirendViewController>(top);
      ASSERT_TRUE(friends);
      EXPECT_TRUE(friends->inCourseContext());
    } else {
      auto search = std::dynamic_pointer_cast<SearchFriendController>(top);
      ASSERT_TRUE(search);
      EXPECT_TRUE(search->inCourseContext());
    }
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(TimetableTest, AnotherUsersTimetableCopiesAndShowsPhotosButHasNoMenuAndNoNewCourse) {
  auto screen = open(kFriend);
  EXPECT_EQ(bus_->of(kTaskMsgCourseListFirst).at(0).stringValue(), ApiURL::user("/campus/course/20002?after=1&limit=20"));
  EXPECT_EQ(rightTitles(), (std::vector<std::string>{"拷贝", "课程照"}));
  EXPECT_FALSE(screen->dropDownBtn());
  // Of the friend's courses just f1 is taught in week 5; f2 has weeks 1 and 2, and f3 has week 9.
  // The week comes from the viewer's stored pair, as nothing is stored for the friend.
  EXPECT_EQ(idsShown(), std::vector<std::string>{"f1"}) << "in the viewer's week 5";
  screen->actionDropDown();
  EXPECT_FALSE(screen->dropMenu());

  // The call that opens an empty editor on the viewer's own timetable must leave this one on top,
  // while a tap on an existing tile still opens that course.
  screen->gesturePushController();
  settle();
  EXPECT_EQ(nav_->topViewController(), screen) << "a tap on the empty grid does nothing";
  ASSERT_EQ(screen->listView()->courseButtons().size(), 1u);
  ASSERT_TRUE(driver_->tap(*screen->listView()->courseButtons()[0]));
  settle();
  ASSERT_TRUE(editorOn(*nav_));
  EXPECT_EQ(editorOn(*nav_)->courseDic()["_course_id"].stringValue(), "f1");
  nav_->popViewControllerAnimated(false);
  settle();

  std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(screen->tabrinNavigationItem()->rightBarItems()[1])
      ->invokeWithSender(nullptr);
  settle();
  auto photos = std::dynamic_pointer_cast<CoursePhotoBrowser>(nav_->topViewController());
  ASSERT_TRUE(photos);
  EXPECT_EQ(photos->user_id(), kFriend);
}

// ---- copying --------------------------------------------------------------------------------

TEST_F(TimetableTest, ACopyPostsEveryCourseWithoutItsOwnerAndTheLastResultEndsIt) {
  auto screen = open(kFriend);
  struct Round {
    // The order of the rounds matters. In the first the failure comes in the middle and a success
    // last, so a screen that judged by the last result alone would toast success. The second round
    // runs on the same screen and shows that the failure is not carried over into the next copy.
    std::vector<int> results;
    const char* toast;
  } rounds[] = {{{0, 2, 0}, "拷贝失败"}, {{0, 0, 0}, "拷贝成功"}};
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.toast);
    bus_->sent.clear();
    root_->results.clear();
    TabrinToast::instance()->msgLabel().setText("");
    std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(screen->tabrinNavigationItem()->rightBarItems()[0])
        ->invokeWithSender(nullptr);
    const auto copies = bus_->of(kTaskMsgCourseCopy);
    ASSERT_EQ(copies.size(), 3u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      EXPECT_FALSE(copies[i]["_course_user_id"].isPresent());
      EXPECT_EQ(copies[i]["_course_id"].stringValue(), bus_->rows[3 + i]["_course_id"].stringValue());
    }
    EXPECT_TRUE(bus_->rows[3]["_course_user_id"].isPresent()) << "the stored rows are left as they are";
    settle();
    EXPECT_EQ(rootResults(kTaskMsgCourseCopyQueued), std::vector<int>{0});
    ASSERT_TRUE(screen->progressHUD()->isShowing());
    // Each pass looks at the toast before it hands over a result, so with three results the text
    // has to be empty before the first, the second and the third.
    for (std::size_t i = 0; i < round.results.size(); ++i) {
      EXPECT_EQ(toastText(), "") << "nothing before the last result";
      screen->handleMessage(kTaskMsgCourseCopy, round.results[i], Value());
    }
    settle();
    EXPECT_FALSE(screen->progressHUD()->isShowing());
    EXPECT_EQ(toastText(), round.toast);
  }
  // A result no copy waits for changes nothing.
  screen->handleMessage(kTaskMsgCourseCopy, 2, Value());
  // All three results of the last round are in, so no copy is pending. The stray result carries 2,
  // the failing value of the first round, so a screen that counted it would have raised this flag.
  EXPECT_FALSE(screen->isAnySendFailed());
}

TEST_F(TimetableTest, CopyingATimetableWithoutCoursesSendsNothingAndNeverBlocks) {
  // User 20003 owns no rows on the bus, so the copy reads an empty list. With nothing sent, no
  // result would come to take a progress display down, so none may be left showing and the failure
  // toast has to come without one.
  auto screen = open("20003");
  screen->copyCourses();
  settle();
  EXPECT_TRUE(bus_->of(kTaskMsgCourseCopy).empty());
  EXPECT_TRUE(rootResults(kTaskMsgCourseCopyQueued).empty());
  EXPECT_FALSE(screen->progressHUD()->isShowing());
  EXPECT_EQ(toastText(), "拷贝失败");
}

// ---- results --------------------------------------------------------------------------------

TEST_F(TimetableTest, StoresAndChangesRedrawTheWeekAndTheFirstPageToastsOnlyWhatIsItsOwn) {
  auto screen = open();
  for (int type : {kTaskMsgCourseListStore, kTaskMsgCourseListAdd, kTaskMsgCourseCreate, kTaskMsgCourseChanged,
                   kTaskMsgCourseDelete, kTaskMsgCourseCopy, kTaskMsgCourseUpdate, kTaskMsgCourseCopyQueued}) {
    SCOPED_TRACE(type);
    bus_->sent.clear();
    EXPECT_FALSE(screen->handleMessage(type, -1, Value())) << "never claimed";
    // Six of the eight types cause exactly one new week read, even with the result -1. The count
    // holds for a single type because the sent list is cleared in each round.
    const bool redraws = type != kTaskMsgCourseUpdate && type != kTaskMsgCourseCopyQueued;
    EXPECT_EQ(bus_->of(kTaskMsgCourseReadWeek).size(), redraws ? 1u : 0u);
  }

  // The owner appears in this reply only in the request address, which is built here from the
  // argument; the course records carry just an id. The screen has to tell from the address whose
  // page it got.
  const auto reply = [](const std::string& owner, int courses) {
    Value infos = Value::array();
    for (int i = 0; i < courses; ++i) infos.append(Value::dictionary({{"id", std::to_string(i)}}));
    return Value::dictionary({{"VxUploadModule_url", ApiURL::user("/campus/course/%@", {owner})},
                              {"userCourseInfos", Value::dictionary({{"infos", infos}, {"all", true}})}});
  };
  // The owner "120001" ends in the viewer's "20001", so a screen that looked for its id anywhere
  // in the address would take that page for its own and toast. In these cases an empty page toasts
  // on the viewer's own timetable but not on a friend's, while a failure toasts on both.
  struct Case {
    const char* name;
    const char* screenOwner;
    const char* replyOwner;
    int result;
    int courses;
    const char* toast;
  } cases[] = {
      {"own, empty", kMe, kMe, 0, 0, Screen::kEmptyTimetable},
      {"own, with courses", kMe, kMe, 0, 3, ""},
      {"own, failed", kMe, kMe, -1, 0, Screen::kNetworkToast},
      {"own, another owner's page", kMe, "120001", 0, 0, ""},
      {"another user's, empty", kFriend, kFriend, 0, 0, ""},
      {"another user's, failed", kFriend, kFriend, 2, 0, Screen::kNetworkToast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = open(c.screenOwner == std::string(kMe) ? "" : c.screenOwner);
    TabrinToast::instance()->msgLabel().setText("");
    EXPECT_FALSE(shown->handleMessage(kTaskMsgCourseListFirst, c.result, reply(c.replyOwner, c.courses)));
    settle();
    EXPECT_EQ(toastText(), c.toast);
  }
}

// ---- the friend list ------------------------------------------------------------------------

TEST_F(TimetableTest, AFriendPickedFromTheListOpensThatFriendsTimetableInTheViewersWeek) {
  bus_->friends = Value::array({Value::dictionary({{"_friends_friend", kFriend}, {"_friends_name", "演示同学乙"}}),
                                Value::dictionary({{"_friends_friend", "20003"}, {"_friends_name", "演示同学丙"}})});
  auto list = base::make<SelectFirendViewController>();
  // The context is set before the list is shown, so that the bar, the buttons and the cells are
  // built with it in place.
  list->setInCourseContext(true);
  show(list);
  EXPECT_EQ(list->tabrinNavigationItem()->title(), "好友列表");
  EXPECT_TRUE(list->hideInviteButton());
  EXPECT_FALSE(list->confirmButton());
  auto table = list->friendList();
  ASSERT_EQ(table->numberOfRowsInSection(0), 2u);
  auto cell = std::dynamic_pointer_cast<FriendListViewCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->canNotBeDeleted());
  EXPECT_FALSE(cell->arrowImage() && cell->arrowImage()->superview()) << "no arrow";

  // The messages sent while the list opened are dropped, so that the first page request found at
  // index 0 is the opened timetable's.
  bus_->sent.clear();
  list->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  settle();
  auto timetable = std::dynamic_pointer_cast<Screen>(nav_->topViewController());
  ASSERT_TRUE(timetable);
  EXPECT_EQ(timetable->userID(), kFriend);
  EXPECT_EQ(bus_->of(kTaskMsgCourseListFirst).at(0).stringValue(), ApiURL::user("/campus/course/20002?after=1&limit=20"));
  EXPECT_EQ(lastWeekAsked(), "5");

  // Outside the course context a pick opens nothing.
  nav_->popViewControllerAnimated(false);
  settle();
  list->setInCourseContext(false);
  list->didSelectRowAtIndexPath(*table, ui::IndexPath(1, 0));
  settle();
  EXPECT_EQ(nav_->topViewController(), list);
}

// ---- what it looks like ---------------------------------------------------------------------

TEST_F(TimetableTest, TheWeekTheMenuAndTheChooserAsTheUserSeesThem) {
  auto screen = open();
  window_->layoutIfNeeded();
  auto week = controls_test::renderScreen("timetable-week");
  ASSERT_TRUE(week);
  // The rectangle is converted to window coordinates, the ones used for looking into the rendered
  // picture. The strip examined is 80 points wide around the bar's middle, where the title's white
  // text should be.
  const gfx::Rect bar = screen->tabrinNavigationBar()->convertRectToView(screen->tabrinNavigationBar()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*week, gfx::Rect(bar.midX() - 40, bar.minY(), 80, bar.height()), 255, 255, 255))
      << "the title";
  const auto tiles = screen->listView()->courseButtons();
  EXPECT_EQ(tiles.size(), 2u) << "this week's two courses";
  for (const auto& tile : tiles) {
    // The point looked at is in the middle of the tile, three points below its top edge. White
    // there would mean that no tile colour was drawn over the grid.
    const gfx::Rect f = tile->convertRectToView(tile->bounds(), nullptr);
    EXPECT_FALSE(controls_test::probe(*week, f.midX(), f.minY() + 3).near(255, 255, 255, 8)) << "a coloured tile";
  }

  auto menu = openMenu();
  window_->layoutIfNeeded();
  auto opened = controls_test::renderScreen("timetable-menu");
  ASSERT_TRUE(opened);
  ASSERT_EQ(menu->items().size(), 3u);
  for (const auto& item : menu->items()) {
    const gfx::Rect f = item->convertRectToView(item->bounds(), nullptr);
    // The title's frame is in the item's own coordinates. It is converted for the look into the
    // picture, but compared as it is with the image's frame and the item's width.
    const gfx::Rect title = item->titleLabel()->frame();
    EXPECT_TRUE(controls_test::hasInk(*opened, item->convertRectToView(title, nullptr), 255, 255, 255))
        << item->titleForState(ui::kControlStateNormal);
    EXPECT_TRUE(title.minX() >= item->imageView()->frame().maxX() && title.maxX() <= f.width())
        << "the title beside its picture, inside the item";
  }

  menu->items()[2]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(screen->weekChooser());
  window_->layoutIfNeeded();
  auto chooser = controls_test::renderScreen("timetable-week-chooser");
  ASSERT_TRUE(chooser);
  const gfx::Rect box = screen->weekChooser()->convertRectToView(screen->weekChooser()->bounds(), nullptr);
  EXPECT_FALSE(controls_test::probe(*chooser, box.midX(), box.midY()).near(255, 255, 255, 8)) << "the chooser covers the grid";
}


// ---- against the demo server ----------------------------------------------------------------

class TimetableDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
};

TEST_F(TimetableDemoTest, TheHomeGridOpensTheOwnTimetableWithBothPagesAndThisWeeksTiles) {
  logIn("20001");
  auto grid = home()->quickLaunchView();
  ASSERT_TRUE(grid);
  const std::uint16_t order[] = {14, 28, 11, 1, 7, 13, 0};
  grid->updateWithComponentOrder(order);
  settle();
  // The slot is searched for, not taken from the order given above. If it is not found, -1 stops
  // the test at the ASSERT before a cell is asked for.
  int index = -1;
  for (int i = 0; i < 6; ++i)
    if (grid->displayTypes()[static_cast<std::size_t>(i)] == 14) index = i;
  ASSERT_GE(index, 0) << "the grid shows 课程表";
  ASSERT_TRUE(driver->tap(*grid->cellAtIndex(index)));
  auto top = [this] { return std::dynamic_pointer_cast<Screen>(home()->navigationController()->topViewController()); };
  ASSERT_TRUE(waitFor([&] { return top() != nullptr; }));
  auto screen = top();
  EXPECT_EQ(screen->userID(), "20001");

  // Both pages arrive and are stored; the week read after the last store shows week 1 (first use).
  const auto stored = [] { return Global::sendMessageSync(kTaskMsgCourseReadAll, Value("20001")).count(); };
  // The first request asks for 20 courses, so 30 stored rows take two pages. The count is read
  // again after settling, so rows stored late or twice would be noticed.
  ASSERT_TRUE(waitFor([&] { return stored() == 30u && requestsTo("/20001/campus/course/20001").size() == 2u; }));
  settle(1.0);
  EXPECT_EQ(stored(), 30u);
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserDataForKey(Screen::kCurrentWeekKey).stringValue(), "1");
  // The expected ids are worked out from the stored rows with the same ",1," rule, so the check
  // does not depend on which sample courses the server holds. Comparing the two lists as a whole
  // checks their order as well.
  std::vector<std::string> weekOne;
  Global::sendMessageSync(kTaskMsgCourseReadAll, Value("20001")).forEachItem([&weekOne](const Value& row) {
    if (row["_course_week_count"].stringValue().find(",1,") != std::string::npos)
      weekOne.push_back(row["_course_id"].stringValue());
  });
  ASSERT_FALSE(weekOne.empty());
  std::vector<std::string> shown;
  screen->courseArray().forEachItem([&shown](const Value& row) { shown.push_back(row["_course_id"].stringValue()); });
  EXPECT_EQ(shown, weekOne);
  const auto tiles = screen->listView()->courseButtons();
  ASSERT_FALSE(tiles.empty());
  for (const auto& tile : tiles) {
    EXPECT_NE(std::find(weekOne.begin(), weekOne.end(), tile->course()["_course_id"].stringValue()), weekOne.end());
    EXPECT_FALSE(tile->isHidden());
    EXPECT_TRUE(tile->window()) << "on screen";
  }
  EXPECT_FALSE(toasted(Screen::kEmptyTimetable));
}

}  // namespace
}  // namespace timetable_test
