// The contest's empty-list tip and bordered row base; zone switching with its filters, and a
// zone still to start: the requests they send, the replies they take (only the answer to the
// request sent last, or for the screen's own zone), the footer ending its loading on every
// such reply, and the roads against the demo server with PNGs of both screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PickerView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Controllers/RegionSelectViewController.h"
#include "UI/SingerCompetition/Controllers/SignUpSingerInformationController.h"
#include "UI/SingerCompetition/Controllers/SingeNoneStartController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Controllers/SwitchRegionController.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"
#include "UI/SingerCompetition/Views/RegionCell.h"
#include "UI/SingerCompetition/Views/RegionSelectButton.h"
#include "UI/SingerCompetition/Views/RegionSheet.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_zones_test {
namespace {

using base::Value;

using ContestTabViewsTest = controls_test::ControlsTest;

// The frame asked for is lower than the tip, equal to it and higher. In each case the tip puts its
// own height in place of the one given, and it starts with no texts and no line.
TEST_F(ContestTabViewsTest, TheTipIsAlways150HighWithItsLineHiddenUntilAsked) {
  for (double height : {40.0, 150.0, 400.0}) {
    auto tip = EmptyTipView::create(gfx::Rect(0, 0, 320, height));
    tip->layoutIfNeeded();
    EXPECT_EQ(tip->frame().height(), EmptyTipView::viewHeight()) << height;
    EXPECT_FALSE(tip->topLineShown());
    EXPECT_EQ(tip->label().text(), "");
    EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "");
  }
  auto tip = EmptyTipView::create(gfx::Rect(0, 0, 320, 10));
  tip->showTopLine(true);
  tip->layoutIfNeeded();
  EXPECT_TRUE(tip->topLineShown());
  // The frames follow from 320 by 150 points, not from the height of 10 passed in. The button is
  // centred, (320 - 100) / 2 = 110, and ends at 118 + 22 = 140, ten above the bottom. The label
  // ends at 58 + 60 = 118, where the button begins.
  EXPECT_EQ(tip->btn().frame(), gfx::Rect(110, 118, 100, 22));
  EXPECT_EQ(tip->label().frame(), gfx::Rect(0, 58, 320, 60));
}

// A subclass that indents its separator, as the search and gift rows do.
class IndentedCell : public LineBoundsCell {
 public:
  IndentedCell() : LineBoundsCell(ui::TableViewCellStyle::Default, "indented") {}
  // Moves the start of the bottom line from 0 to 15. Its end stays where it was, so the line gets
  // shorter: 310 - 15 = 295.
  double leftMargin() const override { return 15; }
};

TEST_F(ContestTabViewsTest, TheRowBaseFramesItsLinesAndTheClearStyleDropsThem) {
  struct Case {
    // Each case has a cell of its own; the first one is used again after the loop for the clear
    // style.
    std::shared_ptr<LineBoundsCell> cell;
    bool showBottom;
    gfx::Rect bottom;
  };
  // In a cell of 320 by 60 the bottom line lies on the last point, 60 - 1 = 59, and stops ten
  // points before the right edge. The indent does not apply on that side.
  const Case cases[] = {
      {base::make<LineBoundsCell>(), true, gfx::Rect(0, 59, 310, 1)},
      {base::make<IndentedCell>(), true, gfx::Rect(15, 59, 295, 1)},
      {base::make<IndentedCell>(), false, {}},
  };
  for (const auto& c : cases) {
    // Checked before the setter is called, so this is the cell's initial state. The third case
    // then turns the line off.
    EXPECT_TRUE(c.cell->showBottomLine()) << "shown after creation";
    c.cell->setShowBottomLine(c.showBottom);
    c.cell->setFrame(gfx::Rect(0, 0, 320, 60));
    c.cell->layoutIfNeeded();
    EXPECT_EQ(c.cell->leftLine().frame(), gfx::Rect(0, 0, 1, 60));
    EXPECT_EQ(c.cell->rightLine().frame(), gfx::Rect(319, 0, 1, 60));
    EXPECT_EQ(c.cell->bottomLine().isHidden(), !c.showBottom);
    if (c.showBottom) {
      EXPECT_EQ(c.cell->bottomLine().frame(), c.bottom);
    }
    // The lines hang on the cell itself and not on its content view.
    EXPECT_EQ(c.cell->leftLine().superview(), c.cell.get());
    EXPECT_EQ(c.cell->contentView().backgroundColor(), gfx::Color::white());
  }
  // The cell was already laid out in the loop, so this switches the style of a finished row.
  auto cell = cases[0].cell;
  cell->userClearStyle(true);
  EXPECT_TRUE(cell->leftLine().isHidden());
  EXPECT_TRUE(cell->rightLine().isHidden());
  EXPECT_EQ(cell->contentView().backgroundColor(), gfx::Color::clear());
  // Turning the style off must bring back what it had hidden, so a cell can be switched both ways.
  cell->userClearStyle(false);
  EXPECT_FALSE(cell->rightLine().isHidden());
  EXPECT_EQ(cell->backgroundColor(), gfx::Color::white());
}

TEST_F(ContestTabViewsTest, ZoneRowsShowTheirLevelAndCountOrTheLevelStillToStart) {
  struct Case {
    int level;
    bool started;
    // The count is shown in full up to 9999; from 10000 on the row says "9999+". The first two
    // cases sit on both sides of that limit.
    int praise;
    std::size_t index;
    bool icon;
    std::string right;  // the visible right-hand text
    bool upLine;
  };
  // Levels 4 to 2 have an icon and level 1 has none. A zone still to start shows its level in
  // words, "市级比赛" for level 2, and nothing for level 1. The upper line belongs to index 0 alone.
  const Case cases[] = {
      {4, true, 9999, 0, true, "9999", true},  {3, true, 10000, 1, true, "9999+", false},
      {2, false, 0, 2, true, "市级比赛", false}, {1, false, 0, 3, false, "", false},
  };
  for (const auto& c : cases) {
    auto made = base::make<RegionCell>();
    RegionCell& cell = *made;
    // Both switches are turned on before the update that fills the row.
    cell.setShowLevel(true);
    cell.setShowRightLevel(true);
    DMTelecomZone zone;
    zone.level = c.level;
    zone.start_flag = c.started;
    zone.praise_count = c.praise;
    zone.area_name = "江苏赛区";
    cell.updateWithTelecomZone(zone, c.index);
    EXPECT_EQ(cell.titleLabel().text(), "江苏赛区");
    EXPECT_EQ(cell.iconView().image() != nullptr, c.icon) << c.level;
    EXPECT_EQ(cell.upLine().image() != nullptr, c.upLine) << c.index;
    // The count and the state take turns on the right side: a started zone hides the state, one
    // still to start hides the count. The text check below reads whichever of the two is visible.
    EXPECT_EQ(cell.userCountLabel().isHidden(), !c.started);
    EXPECT_EQ(cell.stateLabel().isHidden(), c.started);
    EXPECT_EQ(c.started ? cell.userCountLabel().textLabel()->text() : cell.stateLabel().text(), c.right) << c.level;
  }
}

// ---- the screens on their own, their requests recorded --------------------------------

class SentZoneRequests : public MessageHandle {
 public:
  // Notes the type and the URL and returns an empty value, so nothing is answered. A reply arrives
  // only when a test passes one to the screen.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.emplace_back(type, arg.stringValue());
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
};

// Both id fields get the same value, and the count of 120 stays below the limit at which a row
// shortens it.
Value zoneJson(const std::string& activityId, int level, bool started, const std::string& name) {
  return Value::dictionary({{"id", activityId},
                            {"activity_id", activityId},
                            {"level", level},
                            {"start_flag", started},
                            {"area_name", name},
                            {"praise_count", 120}});
}

// A zones reply as the engine hands it over: the page plus the request it answers.
Value zonesReply(const std::string& url, std::vector<Value> zones, int index, bool all = false) {
  auto list = Value::array();
  for (auto& z : zones) list.append(std::move(z));
  // The reply names its request twice: in full, and cut before "&index", so that
  // ".../new?type=207&index=0&limit=30" becomes ".../new?type=207". A URL without an index is kept
  // whole, since substr then runs to the end.
  return Value::dictionary(
      {{"telecomZones", Value::dictionary({{"zones", list}, {"index", index}, {"all", all}})},
       {"VxUploadModule_requestUrl", url},
       {"VxUploadModule_url", url.substr(0, url.find("&index"))}});
}
// Carries the same two addresses as a good reply but no zones, so a screen can tell which request
// failed and has nothing to add.
Value failureFor(const std::string& url) {
  return Value::dictionary({{"VxUploadModule_requestUrl", url},
                            {"VxUploadModule_url", url.substr(0, url.find("&index"))},
                            {"VxUploadModule_httpcode", 500}});
}

class ChosenZones : public SwitchRegionControlDelegate {
 public:
  // Keeps the ids in the order they were chosen, so a test also sees a zone reported twice or one
  // reported that should not have been.
  void didSelectZone(const std::shared_ptr<DMTelecomZone>& zone) override { chosen.push_back(zone->activity_id); }
  std::vector<std::string> chosen;
};

// Shows the screens without a server. The requests are recorded, and the tests build the answers
// with the same URL helpers that they check the requests against.
class ContestZonesScreenTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // Registered after the session has been created, so that this recorder is in place when the
    // screens send their requests.
    Global::registerMessageHandle(handler);
    // The toast is one shared object, so a text left by an earlier test could otherwise pass for
    // this test's.
    TabrinToast::instance()->msgLabel().setText("");
    StandInScreen::registerStandIns();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // An account without a student is a guest. The enrol test uses this state first and sets a
    // student halfway through.
    CampusSingleton::sharedInstance()->setStudent(Value());
  }
  void TearDown() override {
    // The screen is released before the base class takes down what it was shown in.
    zones.reset();
    FrameworkTest::TearDown();
  }
  void openZones() {
    zones = base::make<SwitchRegionController>();
    zones->initWithActivityType(207, "26");
    // The delegate is set before the screen is shown, so it is there for any choice the screen
    // reports.
    zones->setM_delegate(delegate);
    show(zones);
  }
  std::shared_ptr<SingeNoneStartController> openNotStarted(const std::string& activityId, int level) {
    auto zone = base::make<DMTelecomZone>();
    // The zone is filled through the server conversion, so the screen gets its fields as it would
    // from a reply, with the start flag off.
    zone->convertFromServerDictionary(zoneJson(activityId, level, false, "无锡赛区"));
    auto screen = base::make<SingeNoneStartController>();
    screen->initWithTelecomZone(zone, 207, "26");
    // Pushed on top when the test already has a navigation controller, otherwise shown as its
    // first screen. The test of late replies clears the controller between its cases for that
    // reason.
    if (nav_) {
      nav_->pushViewController(screen, false);
    } else {
      show(screen);
    }
    settle();
    return screen;
  }
  // Needs at least one recorded request, since back() on an empty vector is undefined; a test
  // should have opened a screen first.
  const std::pair<int, std::string>& last() const { return handler->sent.back(); }
  // The filter becomes part of the format before the index is filled in. With "&province_id=32"
  // and 0 the query is "type=207&province_id=32&index=0&limit=30", and the order matters because
  // whole URLs are compared.
  std::string zonesURL(const std::string& filter, int index) const {
    return ApiURL::user("/telecom/activity/zone/new?type=207" + filter + "&index=%@&limit=30", {std::to_string(index)});
  }
  // The zones below a zone come from another path and in pages of 20, not 30.
  static std::string lowerURL(const std::string& activityId, int index) {
    return ApiURL::user("/telecom/activity/%@/activitys?type=207&index=%@&limit=20", {activityId, std::to_string(index)});
  }
  // The name is the same for whatever id is passed, so provinces "32" and "11" can be told apart
  // by their requests but not by the button's title.
  static std::shared_ptr<DMProvince> province(const std::string& id) {
    auto p = base::make<DMProvince>();
    p->provinceId = id;
    p->name = "江苏";
    return p;
  }
  static std::shared_ptr<DMCity> city(const std::string& id) {
    auto c = base::make<DMCity>();
    c->cityId = id;
    c->name = "无锡";
    return c;
  }

  std::shared_ptr<SentZoneRequests> handler = std::make_shared<SentZoneRequests>();
  std::shared_ptr<ChosenZones> delegate = std::make_shared<ChosenZones>();
  std::shared_ptr<SwitchRegionController> zones;
};

TEST_F(ContestZonesScreenTest, ZonesPageFromIndexZeroAndTheFiltersRestartTheList) {
  openZones();
  ASSERT_FALSE(handler->sent.empty());
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestZones, zonesURL("", 0)));
  // Two zones arrive but the reply says index 4. A next page counted from the rows would ask for
  // index 2, so the request below shows which of the two numbers is used.
  zones->handleMessage(kTaskMsgContestZones, 0,
                       zonesReply(zonesURL("", 0), {zoneJson("72070", 4, true, "全国"), zoneJson("72071", 3, true, "江苏")}, 4));
  EXPECT_EQ(zones->regionArray().size(), 2u);
  // Calls the footer's callback directly, in place of a pull at the end of the list.
  zones->loadMoreTableFooterDidTriggerLoadMore(*zones->loadMoreTableView()->loadMoreFooter());
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestZonesMore, zonesURL("", 4))) << "the index the reply gave";

  zones->didSelectProvince(province("32"));
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestProvinceZones, zonesURL("&province_id=32", 0)));
  // The old rows go as soon as the filter changes, before any reply, and the index goes back from
  // 4 to 0.
  EXPECT_TRUE(zones->regionArray().empty());
  EXPECT_FALSE(zones->defaultBtn()->isHidden());
  EXPECT_EQ(zones->provinceSelectBtn()->titleForState(ui::kControlStateNormal), "江苏");
  zones->didSelectCity(city("3202"));
  // The city's request names the city alone; the province chosen before it is not sent along.
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestCityZones, zonesURL("&city_id=3202", 0)));
  zones->didSelectProvince(province("11"));
  EXPECT_FALSE(zones->selectedCity()) << "a new province clears the city";
  EXPECT_EQ(zones->citySelectBtn()->titleForState(ui::kControlStateNormal), SwitchRegionController::kCityTitle);

  // Going back to all zones undoes everything the filters changed: the request, the button that
  // leads back, and the province button's title.
  zones->actionDefaultRegions();
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestZones, zonesURL("", 0)));
  EXPECT_TRUE(zones->defaultBtn()->isHidden());
  EXPECT_EQ(zones->provinceSelectBtn()->titleForState(ui::kControlStateNormal), SwitchRegionController::kProvinceTitle);
}

TEST_F(ContestZonesScreenTest, TheCityButtonWantsAProvinceAndTheProvinceButtonOpensThePicker) {
  openZones();
  // The number of requests so far, to show that the refused tap sent none.
  const std::size_t before = handler->sent.size();
  zones->actionSwitch(*zones->citySelectBtn());
  settle();
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), SwitchRegionController::kNoProvinceToast);
  EXPECT_EQ(handler->sent.size(), before);
  EXPECT_TRUE(zones->childViewControllers().empty());

  zones->actionSwitch(*zones->provinceSelectBtn());
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestProvinces, ApiURL::user("/telecom/activity/province?type=207", {})));
  // The picker is added as a child of the screen and not pushed, so the list stays the top screen
  // under it.
  ASSERT_EQ(zones->childViewControllers().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<RegionSelectViewController>(zones->childViewControllers()[0]));
}

TEST_F(ContestZonesScreenTest, AStartedZoneGoesBackAndAZoneStillToStartOpensItsScreen) {
  // An empty screen below the list, so that going back after a choice has somewhere to arrive and
  // can be checked.
  auto under = base::make<BaseViewController>();
  show(under);
  zones = base::make<SwitchRegionController>();
  zones->initWithActivityType(207, "26");
  zones->setM_delegate(delegate);
  nav_->pushViewController(zones, false);
  settle();
  zones->handleMessage(kTaskMsgContestZones, 0,
                       zonesReply(zonesURL("", 0), {zoneJson("72071", 3, true, "江苏"), zoneJson("72074", 2, false, "无锡")}, 1));
  auto table = zones->loadMoreTableView();
  // Row 1 is the zone still to start. Choosing it must open a screen and must not reach the
  // delegate, as the empty list of choices confirms below.
  zones->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 1));
  settle();
  auto pushed = std::dynamic_pointer_cast<SingeNoneStartController>(nav_->topViewController());
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->currentZone()->activity_id, "72074");
  // The new screen asks for the zones under its own zone without a further tap.
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestNotStartedZones, lowerURL("72074", 0)));
  EXPECT_TRUE(delegate->chosen.empty());
  // Back to the list by hand, so that the second choice starts from the same screen and the same
  // rows.
  nav_->popViewControllerAnimated(false);
  settle();

  zones->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  settle();
  // One entry in all: the started zone was reported once, and the zone opened before it was not.
  EXPECT_EQ(delegate->chosen, std::vector<std::string>{"72071"});
  EXPECT_EQ(nav_->topViewController(), under);
}

TEST_F(ContestZonesScreenTest, AZoneWithoutLowerZonesInvitesToEnrolNamingItsLevel) {
  // The word is put after "全", so level 1 reads "全校第一个". Level 7 lies above the four named levels
  // and gets the word for the whole world.
  const std::pair<int, std::string> levels[] = {{1, "校"}, {2, "市"}, {3, "省"}, {4, "国"}, {7, "世界"}};
  for (const auto& [level, word] : levels) {
    EXPECT_EQ(SingeNoneStartController::emptyTipText(level),
              "暂无活动，赶紧报名参加吧\n你将会是全" + word + "第一个报名参赛的哦");
  }
  EXPECT_EQ(SingeNoneStartController::popularTitle(3), "全省选手人气榜");
  EXPECT_EQ(SingeNoneStartController::popularTitle(0), "");

  auto screen = openNotStarted("72074", 2);
  auto table = screen->loadMoreTableView();
  // Another zone's answer (a lower-zone screen further up the stack) is left alone.
  screen->handleMessage(kTaskMsgContestNotStartedZones, 0,
                        zonesReply(lowerURL("72077", 0), {zoneJson("72099", 1, false, "别处")}, 1));
  EXPECT_TRUE(screen->regionArray().empty());
  // A table may have no footer view at all, so the pointer is tested before its tag is read.
  EXPECT_FALSE(table->tableFooterView() && table->tableFooterView()->tag() == SingeNoneStartController::kEmptyTipTag);

  // The same empty answer comes twice, and the tip must still stand there as the footer after the
  // second one.
  for (int twice = 0; twice < 2; ++twice) {
    screen->handleMessage(kTaskMsgContestNotStartedZones, 0, zonesReply(lowerURL("72074", 0), {}, 0, true));
  }
  auto tip = dynamic_cast<EmptyTipView*>(table->tableFooterView());
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->tag(), SingeNoneStartController::kEmptyTipTag);
  EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "马上报名");
  EXPECT_EQ(tip->label().text(), SingeNoneStartController::emptyTipText(2));
  EXPECT_TRUE(tip->topLineShown());
  // Without any zone below there is no ranking to offer, so its button is hidden as long as the
  // tip shows.
  EXPECT_TRUE(screen->popularBtn()->isHidden());

  // A guest is asked to log in; a user's tap asks whether the zone takes sign-ups, and only a
  // yes for this zone opens the form.
  const std::size_t before = handler->sent.size();
  // The fixture has set no student, so this tap is a guest's: no request goes out, and the root
  // gets one prompt for a login.
  tip->btn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_EQ(handler->sent.size(), before);
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);
  CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}}));
  tip->btn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  const std::string enrol = ApiURL::user("/telecom/%@/user/enroll", {"72074"});
  EXPECT_EQ(last(), std::make_pair(kTaskMsgContestEnrolCheck, enrol));
  // The screen returns false for an answer it does not act on. Here the result is good but the URL
  // names zone 72077, so the form must stay closed.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgContestEnrolCheck, 0,
                                     Value::dictionary({{"VxUploadModule_url", ApiURL::user("/telecom/%@/user/enroll", {"72077"})}})));
  // The right zone but a result other than 0, so the form is not opened either. Just the third
  // answer meets both conditions.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgContestEnrolCheck, 21, Value::dictionary({{"VxUploadModule_url", enrol}})));
  EXPECT_TRUE(screen->handleMessage(kTaskMsgContestEnrolCheck, 0, Value::dictionary({{"VxUploadModule_url", enrol}})));
  settle();
  auto form = std::dynamic_pointer_cast<SignUpSingerInformationController>(nav_->topViewController());
  ASSERT_TRUE(form);
  // The form starts with the id of the zone whose tip was tapped.
  EXPECT_EQ(form->enrollInfo()->act_id, "72074");

  // A later answer with one zone must undo the empty state: the tip leaves the footer and the
  // ranking button returns, titled for level 2. The screen takes it while the form lies on top of
  // it.
  screen->handleMessage(kTaskMsgContestNotStartedZones, 0,
                        zonesReply(lowerURL("72074", 0), {zoneJson("72075", 1, false, "无锡学院")}, 1));
  EXPECT_EQ(screen->regionArray().size(), 1u);
  EXPECT_FALSE(dynamic_cast<EmptyTipView*>(table->tableFooterView()));
  EXPECT_FALSE(screen->popularBtn()->isHidden());
  EXPECT_EQ(screen->popularBtn()->titleForState(ui::kControlStateNormal), "全市选手人气榜");
}

// Each list screen: a failed page still ends the footer's loading, and the late answer to a
// request the screen no longer waits for (an earlier filter, another zone) changes nothing.
TEST_F(ContestZonesScreenTest, ListScreensEndLoadingOnFailuresAndIgnoreLateReplies) {
  struct Case {
    const char* name;
    // Returns a plain pointer, so the screen has to be owned elsewhere: by the fixture's zones or
    // by notStarted below.
    std::function<BaseTabrinController*()> open;  // leaves the screen waiting for `current`
    int type;
    std::string current;
    std::string stale;
  };
  // Opens the list and then applies the filter, so the request sent last is the filtered one and
  // the request for all zones has become the old one.
  auto zonesUnder = [this](const std::function<void()>& filter) {
    openZones();
    filter();
    return zones.get();
  };
  // Declared outside the table because a case fills it through a reference, and it has to keep the
  // screen alive for the whole round.
  std::shared_ptr<SingeNoneStartController> notStarted;
  // Each case pairs the URL the screen is waiting for with one of the same form that it is not:
  // another filter, the filter chosen just before, or another zone.
  const Case cases[] = {
      {"all zones", [&] { return zonesUnder([] {}); }, kTaskMsgContestZones, zonesURL("", 0),
       zonesURL("&province_id=32", 0)},
      {"a province's zones", [&] { return zonesUnder([&] { zones->didSelectProvince(province("32")); }); },
       kTaskMsgContestProvinceZones, zonesURL("&province_id=32", 0), zonesURL("", 0)},
      {"a city's zones",
       [&] {
         // Two choices in a row leave the province's request open, so its answer is the late one
         // in this case.
         return zonesUnder([&] {
           zones->didSelectProvince(province("32"));
           zones->didSelectCity(city("3202"));
         });
       },
       kTaskMsgContestCityZones, zonesURL("&city_id=3202", 0), zonesURL("&province_id=32", 0)},
      {"a zone still to start",
       [&] {
         notStarted = openNotStarted("72074", 2);
         return notStarted.get();
       },
       kTaskMsgContestNotStartedZones, lowerURL("72074", 0), lowerURL("72077", 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseTabrinController* screen = c.open();
    auto table = screen->loadMoreTableView();
    auto& footer = *table->loadMoreFooter();
    // Asks the table anew on each call, since the number is compared after each of the three
    // replies.
    auto rows = [&] { return table->numberOfRowsInSection(0); };

    // A successful answer with a row in it, so that just the URL can be the reason for leaving it
    // out.
    screen->handleMessage(c.type, 0, zonesReply(c.stale, {zoneJson("72099", 1, true, "旧的")}, 1));
    EXPECT_EQ(rows(), 0u) << "a late answer is not taken";

    // The loading is started by hand, so that the failure has something to end; otherwise the
    // check below could pass without the screen doing anything.
    footer.startAnimatingWithScrollView(*table);
    screen->handleMessage(c.type, -1, failureFor(c.current));
    EXPECT_FALSE(footer.isLoading()) << "a failure ends the loading";
    EXPECT_EQ(rows(), 0u);

    // After the failure the answer to the same request is still accepted, so a failed page does
    // not leave the list stuck.
    screen->handleMessage(c.type, 0, zonesReply(c.current, {zoneJson("72098", 1, true, "新的")}, 1));
    EXPECT_EQ(rows(), 1u);
    // Takes the screen and its navigation controller away, so the next case shows its own from the
    // start instead of pushing it onto this one.
    window_->setRootViewController(nullptr);
    nav_.reset();
    settle();
  }
}

// ---- against the demo server ----------------------------------------------------------

class ContestZonesDemoTest : public apptest::DemoAppTest {
 protected:
  // The home screen is looked up among the registered controllers. Without one the result is null,
  // so the user has to be logged in before this is used.
  std::shared_ptr<ui::NavigationController> homeNav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  // Keeps the order of the list, so comparing the names checks the order of the zones too.
  static std::vector<std::string> names(const std::vector<std::shared_ptr<DMTelecomZone>>& list) {
    std::vector<std::string> out;
    for (const auto& z : list) out.push_back(z->area_name);
    return out;
  }
};

TEST_F(ContestZonesDemoTest, AUserNarrowsTheZonesToAProvinceAndWalksIntoAZoneStillToStart) {
  logIn("20001");
  core.server().clearRequests();
  auto zones = base::make<SwitchRegionController>();
  // Another activity type than in the tests above; the first request must carry it.
  zones->initWithActivityType(208, "26");
  homeNav()->pushViewController(zones, false);
  ASSERT_TRUE(waitFor([&] { return zones->regionArray().size() == 4; }));
  const auto first = requestsTo("/20001/telecom/activity/zone/new");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].queryValue("index"), "0");
  EXPECT_EQ(first[0].queryValue("type"), "208");
  // The school's news tip of the log-in slides in and out again.
  settle(FloatingTip::kSlideDuration * 2 + FloatingTip::kShowDuration + 1);

  auto shot = controls_test::renderScreen("contest-zones");
  ASSERT_TRUE(shot);
  auto table = zones->loadMoreTableView();
  // Converting to a null view gives window coordinates, the ones the rendered picture is measured
  // in.
  auto rowRect = [&](std::size_t row) { return table->convertRectToView(table->rectForRowAtIndexPath({0, row}), nullptr); };
  const gfx::Rect started = rowRect(0);
  // Searches a strip of 60 points that ends ten before the right edge, where the count stands, for
  // the colour of its digits.
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(started.maxX() - 70, started.minY(), 60, started.height()), 212, 100,
                                    102))
      << "the started zone's votes";
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(started.minX(), started.minY(), 20, started.height()), 0xe2, 0x53,
                                    0x5b, 40))
      << "the country icon";
  const gfx::Rect button = zones->provinceSelectBtn()->convertRectToView(zones->provinceSelectBtn()->bounds(), nullptr);
  // Three points in from the left edge, at half the height, lies on the button's ground and not on
  // its title.
  EXPECT_TRUE(controls_test::probe(*shot, button.minX() + 3, button.midY()).near(250, 250, 250, 6)) << "the filter button";

  // The province sheet, Done on its only row.
  zones->actionSwitch(*zones->provinceSelectBtn());
  std::shared_ptr<RegionSelectViewController> picker;
  // The picker appears first and its row comes with the server's reply, so the condition goes step
  // by step and stays false until both are there.
  ASSERT_TRUE(waitFor([&] {
    if (zones->childViewControllers().empty()) return false;
    picker = std::dynamic_pointer_cast<RegionSelectViewController>(zones->childViewControllers()[0]);
    return picker && picker->regionSheet() && picker->rowCount() == 1;
  }));
  EXPECT_EQ(requestsTo("/20001/telecom/activity/province").size(), 1u);
  // Done without moving the wheel takes the row it stands on, the province whose id 32 appears in
  // the next request.
  picker->regionSheet()->done();
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/telecom/activity/zone/new").empty() &&
                                   requestsTo("/20001/telecom/activity/zone/new").back().queryValue("province_id") == "32"; }));
  // The country's zone drops out under the filter, so the four zones become three, in this order.
  ASSERT_TRUE(waitFor([&] { return names(zones->regionArray()) == std::vector<std::string>{"江苏赛区", "南京赛区", "演示大学赛区"}; }));
  EXPECT_EQ(requestsTo("/20001/telecom/activity/zone/new").back().queryValue("index"), "0");

  // The school zone has not started and has no zones under it.
  zones->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 2));
  std::shared_ptr<SingeNoneStartController> notStarted;
  ASSERT_TRUE(waitFor([&] {
    notStarted = std::dynamic_pointer_cast<SingeNoneStartController>(homeNav()->topViewController());
    // The tip comes only after the server has answered with no zones, so waiting for it also waits
    // for the reply.
    return notStarted && dynamic_cast<EmptyTipView*>(notStarted->loadMoreTableView()->tableFooterView());
  }));
  EXPECT_EQ(requestsTo("/20001/telecom/activity/72083/activitys").size(), 1u);
  settle(1.0);
  auto page = controls_test::renderScreen("contest-not-started");
  ASSERT_TRUE(page);
  auto* tip = dynamic_cast<EmptyTipView*>(notStarted->loadMoreTableView()->tableFooterView());
  // The school zone has level 1, so the text must speak of the whole school.
  EXPECT_EQ(tip->label().text(), SingeNoneStartController::emptyTipText(1));
  const gfx::Rect tipButton = tip->btn().convertRectToView(tip->btn().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*page, tipButton, 1, 115, 152)) << "马上报名";
  const gfx::Rect tipRect = tip->convertRectToView(tip->bounds(), nullptr);
  // A square of 48 points in the middle, ten below the tip's top. It ends at 58, where the label
  // begins, so the text cannot be taken for the picture.
  EXPECT_TRUE(controls_test::hasInk(*page, gfx::Rect(tipRect.midX() - 24, tipRect.minY() + 10, 48, 48), 0xc9, 0xc2, 0xb4))
      << "the empty picture";
  // Halfway across the 320 points and 20 below the table's top, a plain white page would be white.
  // Any other colour there means that the picture was drawn.
  EXPECT_FALSE(controls_test::probe(*page, 160, notStarted->loadMoreTableView()->convertRectToView(
                                                    gfx::Rect(0, 20, 1, 1), nullptr).minY())
                   .near(255, 255, 255, 3))
      << "the zone's picture";
}

}  // namespace
}  // namespace contest_zones_test
