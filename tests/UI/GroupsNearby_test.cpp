// The groups home's nearby page: sections gathered by place name across pages, the first one
// opened by a list's start, folding that inserts and deletes the section's rows, the texts for
// location services off or refused, the footer on every reply of the list (failures included)
// and no paging of an empty list, the create tip of an empty first page (the login for a
// guest), and, against the demo server, the page reached from component 7 with its folding
// places and a tapped group opening by the user's role. A PNG of the page with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/LocationHelper.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Common/Views/ImageSegmentedControl.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/Controllers/TeamContainerController.h"
#include "UI/Group/Controllers/TeamNearbyViewController.h"
#include "UI/Group/Views/TeamTitleCell.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace groups_nearby_test {
namespace {

using base::Value;
using controls_test::hasInk;
using framework_test::FrameworkTest;

// Notes the nearby list's requests and answers with an empty value. The replies come from the
// tests, which pass them to the page's handleMessage.
class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    // Only the nearby list's requests; the popular page's strip sends recommend=1.
    if (type == kTaskMsgGroupsNearby && arg.stringValue().find("recommend=0") != std::string::npos)
      urls.push_back(arg.stringValue());
    return {};
  }
  // Open to the tests, which clear it between cases to count the requests of one case alone.
  std::vector<std::string> urls;
};

std::string param(const std::string& url, const char* key) {
  return URLComponents(url).paramaterValueForKey(key).value_or("<none>");
}

// Builds a URL for replies that no request came before. The position is fixed; recommend decides
// whose list it is, 0 for the nearby page and 1 for the popular page's strip.
std::string nearbyUrl(int recommend, int index) {
  return ApiURL::user(base::format("/group/tag/loc?recommend=%d&index=%d&limit=20&x=118.781000&y=32.060799",
                                   recommend, index));
}

// A group of the reply by its mark: a place name, "-" for no place at all, "~" for a place
// without a name, "!" before a name for a disabled group.
Value serverGroup(int n, std::string mark) {
  // The "!" is cut off after it has been noted, so the rest is read like any other mark: "!B"
  // becomes a disabled group at place "B".
  const bool disabled = !mark.empty() && mark[0] == '!';
  if (disabled) mark.erase(0, 1);
  Value g = Value::dictionary({{"id", std::to_string(9000 + n)},
                               {"name", base::format("小组%d", n)},
                               {"member_count", "12"},
                               {"max_member", "100"},
                               {"description", "一起玩"},
                               {"logo", ""},
                               {"disabled", disabled}});
  // Leaves before a location is added, so the group has no "loc" at all. That is a different case
  // from "~", where "loc" is there but has no name in it.
  if (mark == "-") return g;
  // The distance is text and grows with the group's number: group 0 is at "1534", group 3 at
  // "1537".
  Value loc = Value::dictionary({{"x", 118.781}, {"y", 32.0608}, {"distance", std::to_string(1534 + n)}});
  if (mark != "~") loc.set("loc_tag", mark);
  g.set("loc", loc);
  return g;
}

// Here refresh marks the start of a list, after is the index the page has to ask for next, and all
// ends the paging. The groups are numbered from first, so a later page can go on counting without
// repeating ids or names.
Value reply(const std::string& url, const std::vector<std::string>& marks, int first, bool refresh, int after,
            bool all) {
  auto list = Value::array();
  for (std::size_t i = 0; i < marks.size(); ++i) list.append(serverGroup(first + static_cast<int>(i), marks[i]));
  return Value::dictionary(
      {{"VxUploadModule_url", url},
       {"refresh_flag", refresh ? "1" : "0"},
       {"groups", Value::dictionary({{"groups", list}, {"all", all}, {"after", after}})}});
}

// Writes the sections as short texts that are easy to compare: "A(2)+" is the place A with two
// groups, opened, and "B(1)" is a folded one. The count is that of the groups, not of the table's
// rows, so it stays the same when a section is folded.
std::vector<std::string> sectionsOf(const TeamNearbyViewController& page) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < page.sectionArray().size(); ++i)
    out.push_back(base::format("%s(%zu)%s", page.sectionArray()[i]->title().c_str(), page.groupsOfSection(i).size(),
                               page.sectionArray()[i]->isUnfolded() ? "+" : ""));
  return out;
}

// Sets the stored position and the helper's current one together, so the two cannot disagree. No
// notification is posted here: a test that wants an open page to notice the change has to post
// "kUpdateLocation" itself.
void setPosition(const char* source, double lat, double lon) {
  base::Settings::set("location_source", Value(source));
  base::Settings::set("location_latitude", Value(base::format("%f", lat)));
  base::Settings::set("location_longitude", Value(base::format("%f", lon)));
  LocationHelper::sharedInstance()->setCurrentLatitude(lat);
  LocationHelper::sharedInstance()->setCurrentLongitude(lon);
}

// Goes back to having no position: 0, 0 in the helper counts as not usable, and the three settings
// are emptied.
void clearPosition() {
  LocationHelper::sharedInstance()->setCurrentLatitude(0);
  LocationHelper::sharedInstance()->setCurrentLongitude(0);
  for (const char* key : {"location_source", "location_latitude", "location_longitude"})
    base::Settings::set(key, Value());
}

// ---- sections, without a view ---------------------------------------------------------

TEST(NearbySectionsTest, RunsOfOnePlaceNameMakeSectionsAcrossPagesAndOnlyTheFirstOpens) {
  // A group joins the last section if the place names match and starts a new one otherwise. In the
  // first case page two begins with B, the name the first page ended on, so B grows to 2. In A, B,
  // A the last section is B when the second A comes, so that A stands alone. Skipped and disabled
  // groups do not break a run.
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> sections;
  } cases[] = {
      {"a page continues the last section", {{"A", "A", "B"}, {"B", "C"}}, {"A(2)+", "B(2)", "C(1)"}},
      {"a name coming back starts anew", {{"A", "B", "A"}}, {"A(1)+", "B(1)", "A(1)"}},
      {"a group without a place is skipped", {{"A", "-", "A"}}, {"A(2)+"}},
      {"a disabled group is left out", {{"A", "!B", "A"}}, {"A(2)+"}},
      {"a place without a name is a section alone", {{"~", "~"}, {"A"}}, {"(1)+", "(1)", "A(1)"}},
      {"an empty later page changes nothing", {{"A"}, {}}, {"A(1)+"}},
  };
  for (const Case& c : cases) {
    // The page is made but never shown, so the sections have to be built without a view or a
    // table.
    auto page = base::make<TeamNearbyViewController>();
    int first = 0;
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      // The first reply alone is marked as a list's start, and that is the one that opens a
      // section. The index to ask for next is given as p + 1, so after two pages the page must
      // hold 2.
      page->handleMessage(kTaskMsgGroupsNearby, 0,
                          reply(nearbyUrl(0, static_cast<int>(p)), c.pages[p], first, p == 0,
                                static_cast<int>(p) + 1, false));
      // Moves the numbering past the groups just sent, whether or not the page kept them.
      first += static_cast<int>(c.pages[p].size());
    }
    EXPECT_EQ(sectionsOf(*page), c.sections) << c.name;
    EXPECT_EQ(page->requestIndex(), static_cast<int>(c.pages.size())) << c.name << ": the server's after";
    // Neither the strip's list nor a failure touches the sections.
    page->handleMessage(kTaskMsgGroupsNearby, 0, reply(nearbyUrl(1, 0), {"Z"}, 90, true, 7, false));
    page->handleMessage(kTaskMsgGroupsNearby, -1, Value::dictionary({{"VxUploadModule_url", nearbyUrl(0, 9)}}));
    EXPECT_EQ(sectionsOf(*page), c.sections) << c.name;
    EXPECT_EQ(page->requestIndex(), static_cast<int>(c.pages.size())) << c.name;
  }
}

// ---- the page in the groups home --------------------------------------------------------

class GroupsNearbyTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // Registered after the session has been asked for, because making the session may put the
    // app's own handler in place, which would push this one out.
    Global::registerMessageHandle(handle_);
  }
  // The position and the login live in shared objects, so they are undone here. This runs before
  // the framework's teardown and also after a test that stopped at an ASSERT.
  void TearDown() override {
    clearPosition();
    // Back to a guest, as the next case expects to start.
    CampusSingleton::sharedInstance()->setStudent(Value());
    CampusSingleton::sharedInstance()->setAccount(Value());
    FrameworkTest::TearDown();
  }
  // Puts an account and a student into the session without a request. Tests that leave this out
  // run as a guest.
  void logIn() {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  // Opens a new groups home and taps the second segment. The failures are EXPECTs, as the function
  // returns a value; the page may be null, so callers check it before use.
  std::shared_ptr<TeamNearbyViewController> openNearby() {
    home_ = base::make<TeamContainerController>();
    show(home_);
    EXPECT_TRUE(driver_->tap(*home_->segmentedControl()->buttons()[1]));
    settle();
    auto page = std::dynamic_pointer_cast<TeamNearbyViewController>(home_->page(1));
    EXPECT_TRUE(page);
    if (page) {
      EXPECT_EQ(home_->currentChildViewController(), page);
    }
    return page;
  }
  // Kept by the fixture, so a test can still reach the home's segments and page area after
  // openNearby() has returned.
  std::shared_ptr<TeamContainerController> home_;
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

TEST_F(GroupsNearbyTest, TheListPagesFromTheServersIndexFoldsItsSectionsAndEndsTheFooterOnEveryReply) {
  logIn();
  // The position has to be set before the page opens; without a usable one the page would not ask
  // for its list.
  setPosition("settings", 32.0608, 118.781);
  auto page = openNearby();
  ASSERT_TRUE(page);
  ASSERT_FALSE(handle_->urls.empty());
  const std::string first = handle_->urls.back();
  EXPECT_EQ(first.rfind(ApiURL::user("/group/tag/loc?"), 0), 0u) << first;
  EXPECT_EQ(param(first, "recommend"), "0");
  EXPECT_EQ(param(first, "index"), "0");
  EXPECT_EQ(param(first, "limit"), "20");
  // The coordinates are printed from single-precision numbers: 118.781 gives 118.780998 and
  // 32.0608 gives 32.060799.
  EXPECT_EQ(param(first, "x"), "118.780998");
  EXPECT_EQ(param(first, "y"), "32.060799");
  auto table = page->loadMoreTableView();
  ASSERT_TRUE(table);
  auto footer = table->loadMoreFooter();

  // Five groups at two places, with 3 as the next index. That number is neither the count of pages
  // nor of groups, so the request that follows shows where the page took it from.
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(first, {"图书馆", "图书馆", "东操场", "东操场", "东操场"}, 0, true, 3, false));
  EXPECT_EQ(sectionsOf(*page), (std::vector<std::string>{"图书馆(2)+", "东操场(3)"}));
  ASSERT_EQ(table->numberOfSections(), 2u);
  // A section's title is its row 0. The open one has 1 + 2 = 3 rows, the folded one its title
  // alone.
  EXPECT_EQ(table->numberOfRowsInSection(0), 3u);
  EXPECT_EQ(table->numberOfRowsInSection(1), 1u);
  EXPECT_TRUE(page->LoadMoreTableShouldBegin(*footer));

  // The next page goes at the server's index; it fails first: the footer ends, nothing changes.
  page->loadMoreTableFooterDidTriggerLoadMore(*footer);
  const std::string next = handle_->urls.back();
  EXPECT_EQ(param(next, "index"), "3");
  EXPECT_EQ(param(next, "recommend"), "0");
  // The footer is set to loading by hand, so that the check after the failure has something to
  // prove.
  footer->startAnimatingWithScrollView(*table);
  ASSERT_TRUE(footer->isLoading());
  page->handleMessage(kTaskMsgGroupsNearby, -1, Value::dictionary({{"VxUploadModule_url", next}}));
  EXPECT_FALSE(footer->isLoading()) << "a failure ends the footer";
  EXPECT_EQ(page->requestIndex(), 3);
  // The strip's reply is not ours: the footer keeps loading.
  footer->startAnimatingWithScrollView(*table);
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(nearbyUrl(1, 0), {"琴房"}, 70, true, 1, true));
  EXPECT_TRUE(footer->isLoading());
  // The page goes on with 东操场, where the last one stopped, so that section grows from 3 to 4 while
  // 琴房 starts a new, folded one. The reply also says that this was all.
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(next, {"东操场", "琴房"}, 5, false, 4, true));
  EXPECT_FALSE(footer->isLoading());
  EXPECT_TRUE(footer->noMoreData());
  EXPECT_EQ(sectionsOf(*page), (std::vector<std::string>{"图书馆(2)+", "东操场(4)", "琴房(1)"}));

  // Folding: the title row inserts and deletes exactly the section's rows and turns its arrow.
  struct Fold {
    std::size_t section;
    std::size_t rows;
  } folds[] = {{1, 5}, {0, 1}, {1, 1}, {2, 2}, {0, 3}};
  for (const Fold& f : folds) {
    page->didSelectRowAtIndexPath(*table, ui::IndexPath(f.section, 0));
    settle();
    // The table's own count and the page's answer are both checked. They must agree after every
    // fold, since the table moves its rows by inserting and deleting and does not simply reload.
    EXPECT_EQ(table->numberOfRowsInSection(f.section), f.rows) << f.section;
    EXPECT_EQ(page->numberOfRowsInSection(*table, f.section), f.rows) << f.section;
    table->layoutIfNeeded();
    // A cell exists only for a row on screen, so the arrow is checked when there is one.
    if (auto title = std::dynamic_pointer_cast<TeamTitleCell>(table->cellForRowAtIndexPath(ui::IndexPath(f.section, 0)))) {
      EXPECT_EQ(title->foldImageView()->transform().isIdentity(), f.rows > 1) << f.section;
    }
  }
  EXPECT_EQ(sectionsOf(*page), (std::vector<std::string>{"图书馆(2)+", "东操场(4)", "琴房(1)+"}));

  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("groups-nearby");
  ASSERT_TRUE(image);
  // The picture shows the whole screen, so the probes are placed relative to the page's area in
  // the window.
  const gfx::Rect area = home_->switchView()->convertRectToView(home_->switchView()->bounds(), nullptr);
  const double x = area.minX(), y = area.minY();
  EXPECT_TRUE(hasInk(*image, gfx::Rect(x + 5, y + 5, 120, 20), 69, 69, 69)) << "the first place's title";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(x + 200, y + 5, 55, 20), 23, 120, 148)) << "its distance";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(x + 72, y + 30 + 5, 150, 30), 0, 0, 0)) << "its first group's name";
  // The second title lies below the first title of 30 points, two group rows of 80 each and the
  // gap of 8: 30 + 160 + 8 = 198 points from the top.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(x + 5, y + 30 + 160 + 8 + 5, 120, 20), 69, 69, 69))
      << "the second place's title under the 8-point gap";
}

TEST_F(GroupsNearbyTest, APositionBeforeThePageIsShownLoadsInTheBackgroundAndShowingAsksTheNextIndex) {
  logIn();
  // A position of 0, 0 is not usable, so opening the home must not send the nearby request.
  setPosition("settings", 0, 0);
  home_ = base::make<TeamContainerController>();
  show(home_);
  auto page = std::dynamic_pointer_cast<TeamNearbyViewController>(home_->page(1));
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->isViewLoaded());
  EXPECT_TRUE(handle_->urls.empty()) << "no usable position yet";
  setPosition("settings", 32.0608, 118.781);
  // The page hears the notification although its view has not been loaded, and reads the new
  // position from the helper set just before.
  base::NotificationCenter::defaultCenter().post("kUpdateLocation");
  ASSERT_EQ(handle_->urls.size(), 1u);
  EXPECT_EQ(param(handle_->urls[0], "index"), "0");
  // The reply names 1 as the next index. The page must remember it without a view, as the request
  // made on showing depends on it.
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(handle_->urls[0], {"图书馆", "琴房"}, 0, true, 1, false));
  EXPECT_EQ(sectionsOf(*page), (std::vector<std::string>{"图书馆(1)+", "琴房(1)"}));
  EXPECT_FALSE(page->isViewLoaded()) << "gathered before the view exists";

  ASSERT_TRUE(driver_->tap(*home_->segmentedControl()->buttons()[1]));
  settle();
  ASSERT_EQ(handle_->urls.size(), 2u);
  EXPECT_EQ(param(handle_->urls[1], "index"), "1") << "the index the reply gave";
  auto table = page->loadMoreTableView();
  ASSERT_TRUE(table);
  // The table is made after the reply, so it has to pick up the sections gathered earlier: two of
  // them, the first open with its title and one group.
  EXPECT_EQ(table->numberOfSections(), 2u);
  EXPECT_EQ(table->numberOfRowsInSection(0), 2u);
}

TEST_F(GroupsNearbyTest, LocationServicesOffOrRefusedShowTheirTextUntilAUsableUpdateLoadsTheList) {
  logIn();
  // Both cases use a usable position and differ from the normal one in the source alone. So it is
  // the state of the location services that keeps the page from asking.
  struct Case {
    const char* source;
    const char* text;
  } cases[] = {{"off", TeamNearbyViewController::kServicesOffText},
               {"refused", TeamNearbyViewController::kNotAuthorisedText}};
  for (const Case& c : cases) {
    // The handler is shared by both cases, and the first one ends with a request in the list.
    handle_->urls.clear();
    setPosition(c.source, 32.0608, 118.781);
    auto page = openNearby();
    ASSERT_TRUE(page);
    auto notice = dynamic_cast<ui::Button*>(page->loadMoreTableView()->tableFooterView());
    ASSERT_TRUE(notice) << c.source;
    EXPECT_EQ(notice->titleLabel()->text(), c.text) << c.source;
    // The notice is a button by class but must not react to taps; it is there to be read.
    EXPECT_FALSE(notice->isUserInteractionEnabled());
    EXPECT_TRUE(handle_->urls.empty()) << c.source << ": nothing is asked";
    if (std::string(c.source) == "off") {
      settle();
      page->loadMoreTableView()->layoutIfNeeded();
      auto image = controls_test::renderScreen("groups-nearby-off");
      ASSERT_TRUE(image);
      const gfx::Rect at = notice->convertRectToView(notice->bounds(), nullptr);
      EXPECT_TRUE(hasInk(*image, at, 128, 128, 128)) << "the grey notice";
    }
    // An update that comes while the services are still off or refused must not start the list,
    // even though the helper holds a position.
    base::NotificationCenter::defaultCenter().post("kUpdateLocation");
    EXPECT_TRUE(handle_->urls.empty()) << c.source;

    // Usable now: the text goes and the list loads, once.
    setPosition("settings", 32.0608, 118.781);
    // The first update loads the list, and the other two must not ask again.
    for (int i = 0; i < 3; ++i) base::NotificationCenter::defaultCenter().post("kUpdateLocation");
    EXPECT_FALSE(dynamic_cast<ui::Button*>(page->loadMoreTableView()->tableFooterView())) << c.source;
    ASSERT_EQ(handle_->urls.size(), 1u) << c.source;
    EXPECT_EQ(param(handle_->urls[0], "index"), "0");
    EXPECT_TRUE(page->locationValid());
  }
}

TEST_F(GroupsNearbyTest, AnEmptyFirstPageOffersTheFormDoesNotPageAndAGuestIsSentToTheLogin) {
  // No login comes first, so the page is opened by a guest.
  setPosition("settings", 32.0608, 118.781);
  auto page = openNearby();
  ASSERT_TRUE(page);
  ASSERT_FALSE(handle_->urls.empty());
  // The reply has one group, but it has no place and is skipped. So "empty" here means that no
  // section came out of it, not that the server sent no groups.
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(handle_->urls.back(), {"-"}, 0, true, 1, true));
  auto table = page->loadMoreTableView();
  EXPECT_EQ(table->numberOfSections(), 0u);
  auto tip = dynamic_cast<EmptyTipView*>(table->tableFooterView());
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->label().text(), TeamNearbyViewController::kEmptyText);
  EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), TeamNearbyViewController::kCreateTitle);
  EXPECT_TRUE(tip->topLineShown());
  EXPECT_FALSE(page->LoadMoreTableShouldBegin(*table->loadMoreFooter())) << "an empty list does not page";
  settle();
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("groups-nearby-empty");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, tip->btn().convertRectToView(tip->btn().bounds(), nullptr), 1, 115, 152))
      << "the create button's title";

  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  // The button's action is fired directly, so the result does not depend on where the button lies
  // on the screen.
  tip->btn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);
  // The guest gets the login request and nothing else: the groups home is still the single screen
  // on the stack.
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
  // The tip is the same one as before; just the session has changed. So the role must be checked
  // at the tap.
  logIn();
  tip->btn().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(nav_->topViewController());
  EXPECT_EQ(nav_->topViewController()->className(), "CreateGroupController");
}

// ---- against the demo server -------------------------------------------------------------

class GroupsNearbyDemoTest : public apptest::DemoAppTest {
 protected:
  // The position is cleared before the app is taken down, so the next test does not start with it.
  void TearDown() override {
    clearPosition();
    apptest::DemoAppTest::TearDown();
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Needs home() to be set, as the result is used without a check; the test waits for that after
  // the login.
  std::shared_ptr<ui::NavigationController> nav() const { return home()->navigationController(); }
  std::string topName() const {
    auto top = nav()->topViewController();
    return top ? top->className() : std::string();
  }
};

TEST_F(GroupsNearbyDemoTest, TheNearbySegmentListsThePlacesAroundTheCampusFoldedAndATapOpensTheGroup) {
  // Set before the login, so the position is already there when the app's screens are made.
  setPosition("settings", 32.0608, 118.781);
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  home()->launcher()->launchAppComponent(7);
  ASSERT_TRUE(waitFor([&] { return topName() == "TeamContainerController"; })) << topName();
  auto groupsHome = std::dynamic_pointer_cast<TeamContainerController>(nav()->topViewController());
  settle();
  tap(*groupsHome->segmentedControl()->buttons()[1]);
  ASSERT_TRUE(waitFor([&] { return groupsHome->currentChildViewController() == groupsHome->page(1); }));
  auto page = std::dynamic_pointer_cast<TeamNearbyViewController>(groupsHome->page(1));
  ASSERT_TRUE(page);
  base::NotificationCenter::defaultCenter().post("kUpdateLocation");
  ASSERT_TRUE(waitFor([&] { return !page->sectionArray().empty(); })) << "the first page came back";
  settle();
  // Nearest first: the three groups of the library share its place and open; the rest fold.
  auto sections = sectionsOf(*page);
  ASSERT_GE(sections.size(), 3u);
  EXPECT_EQ(sections[0], "图书馆(3)+");
  // An open section's text ends in "+", so a last character of ")" means that the section is
  // folded.
  for (std::size_t i = 1; i < sections.size(); ++i) EXPECT_EQ(sections[i].back(), ')') << sections[i];
  std::size_t groups = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) groups += page->groupsOfSection(i).size();
  EXPECT_EQ(groups, 9u) << "every placed group but the disabled one";
  auto table = page->loadMoreTableView();
  EXPECT_TRUE(table->loadMoreFooter()->noMoreData());
  // The title and the library's three groups make four rows. Folding leaves the title, and a
  // second tap brings the four back.
  EXPECT_EQ(table->numberOfRowsInSection(0), 4u);
  page->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  settle();
  EXPECT_EQ(table->numberOfRowsInSection(0), 1u);
  page->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  settle();
  EXPECT_EQ(table->numberOfRowsInSection(0), 4u);

  // A group of the user's own opens its main page, any other its detail.
  const auto library = page->groupsOfSection(0);
  for (std::size_t r = 0; r < library.size(); ++r) {
    if (library[r]->groupId != "50001") continue;
    // Row 0 is the section's title, so the group at position r in the list is found in row r + 1.
    page->didSelectRowAtIndexPath(*table, ui::IndexPath(0, r + 1));
    ASSERT_TRUE(waitFor([&] { return topName() == "GroupMainPageController"; })) << topName();
  }
}

}  // namespace
}  // namespace groups_nearby_test
